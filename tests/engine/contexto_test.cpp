// The default context and its headless services.
#include "engine/contexto.h"
#include "engine/servicios_headless.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvelo {
namespace {

// Pins what a newly built Contexto holds and how its headless services behave. Calls made through
// kit and ventana go to one ordered log with their arguments as text, while message box answers
// and wait events are taken from queues the test fills. The last test ties the fields of RegJugada
// to their stored index.
TEST(Contexto, DefaultSeamsAreTheRecordingServices) {
    Contexto c;
    c.kit->Pausa(135);
    c.ventana->MuestraControl(Control::Ima_FlechaDer, true);
    c.kit->PonCursor(Control::Mesa, 11);
    ASSERT_EQ(c.headless->Nombres(), (std::vector<std::string>{"Pausa", "MuestraControl", "PonCursor"}));
    EXPECT_EQ(c.headless->Llamadas[0].argumentos, std::vector<std::string>{"135"});
    // A true argument is logged as -1, not 1.
    EXPECT_EQ(c.headless->Llamadas[1].argumentos, (std::vector<std::string>{"Ima_FlechaDer", "-1"}));
    EXPECT_EQ(c.flujo.CursorActual, 11);
}

TEST(Contexto, MessageBoxAnswersComeFromTheScript) {
    Contexto c;
    c.headless->Respuestas = {false, true};
    c.kit->MuestraMensaje("t", "x", 1, 2);
    EXPECT_FALSE(c.flujo.RespuestaMensaje);
    c.kit->MuestraMensaje("t", "x", 1, 1);  // single button: always true, script untouched
    EXPECT_TRUE(c.flujo.RespuestaMensaje);
    // One true is still queued, since the single-button box took nothing. The false goes ahead of
    // it, so the next two boxes answer false, then true.
    c.headless->Respuestas.push_front(false);
    c.kit->MuestraMensaje("t", "x", 1, 3);
    EXPECT_FALSE(c.flujo.RespuestaMensaje);
    c.kit->MuestraMensaje("t", "x", 1, 2);
    EXPECT_TRUE(c.flujo.RespuestaMensaje);
    // The queue is empty by now, so this default answers.
    c.headless->RespuestaPorDefecto = false;
    c.kit->MuestraMensaje("t", "x", 1, 2);
    EXPECT_FALSE(c.flujo.RespuestaMensaje);
}

TEST(Contexto, WaitsRunScriptedEventsAndRefuseToSpinForever) {
    Contexto c;
    c.flujo.EsperandoLado = true;
    c.headless->Eventos.push_back([](Contexto&) {});
    c.headless->Eventos.push_back([](Contexto& k) { k.flujo.EsperandoLado = false; });
    int vueltas = 0;
    while (c.flujo.EsperandoLado) {
        c.kit->DejaCorrerEventos();
        ++vueltas;
    }
    EXPECT_EQ(vueltas, 2);

    c.headless->LimiteEsperaVacia = 5;
    // Both events are used up, so these waits run nothing and must throw before the hundredth
    // pass.
    EXPECT_THROW(
        {
            for (int i = 0; i < 100; ++i) c.kit->DejaCorrerEventos();
        },
        std::runtime_error);
}

TEST(Contexto, FreshContextsShareNothing) {
    Contexto a;
    a.mesa.JugadorTurno = 3;
    a.partida.NumMano = 9;
    a.kit->Pausa(1);
    // Built after a was changed, so any state shared between contexts would show here.
    Contexto b;
    EXPECT_EQ(b.mesa.JugadorTurno, 0);
    EXPECT_EQ(b.partida.NumMano, 1);
    EXPECT_TRUE(b.headless->Llamadas.empty());
    EXPECT_EQ(b.mesa.Jugadas.size(), 11u);
    EXPECT_EQ(b.mesa.Extremos[1], PintaNinguna);
}

TEST(RegJugada, FieldsByStoredIndex) {
    RegJugada r;
    // Each field holds 100 plus its index, so an expected 135 below means stored index 35.
    for (int i = 0; i < RegJugada::NumCampos; ++i) r.Campo(i) = static_cast<std::int16_t>(100 + i);
    EXPECT_EQ(r.Jugador, 100);
    EXPECT_EQ(r.Mixta, 111);
    EXPECT_EQ(r.ExtremosPrevios[0], 112);
    EXPECT_EQ(r.ExtremosPrevios[2], 114);
    EXPECT_EQ(r.OtroExtremo, 115);
    EXPECT_EQ(r.CortaSalidaCompanero, 116);
    EXPECT_EQ(r.JugadorAntesDeMano, 135);
    EXPECT_EQ(r.MontonPrevio, 148);
}

}  // namespace
}  // namespace tarvelo
