// The running program left at the end of a hand, as a person leaves it, and started
// again: closed by the window manager while the game waits for Continue after hand 1,
// then killed just after Continue at the end of hand 2, during the picking deal of hand
// 3. Each time the next start takes the game up at the end of the hand it was left at
// (its Continue button on the table), Continue deals the next hand, and no result is
// lost or scored anew. Every seat is a computer's, so the hands play themselves and the
// Continue button shows only at a hand's end. Skipped where there is no Xvfb or the
// program has not been built.
#include "mesa_programa_apoyo.h"

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace tarvelo::prueba {
namespace {

namespace fs = std::filesystem;

// The game `codigo` as its file holds it: its hand number, whether that hand has ended,
// and its results.
struct Guardada {
  int mano = 0;
  bool terminada = false;
  std::array<RegResultadoMano, 4> resultados{};
};
Guardada Lee(const fs::path& datos, const std::string& codigo) {
  Guardada g;
  if (codigo.empty() || !fs::exists(datos / (codigo + ".ddt"))) return g;
  Contexto c;
  c.ajustes.RutaDatos = datos.string() + "/";
  CargaPartida(c, codigo);
  g.mano = c.partida.NumMano;
  g.terminada = c.partida.PartidaEnJuego && !c.mesa.ManoEnJuego && !ManoPorRepartir(c.mesa);
  for (int k = 1; k <= 3; ++k) g.resultados[std::size_t(k)] = c.partida.ResultadosMano[std::size_t(k)];
  return g;
}

class FinManoPrograma : public MesaPrograma {
 protected:
  // Answers every box until none has come for three seconds.
  void Calma() {
    PersonaX& persona = *p.persona;
    for (int quieto = 0, i = 0; quieto < 12 && i < 400; ++i) {
      Espera(250);
      if (persona.Ventanas() >= 2) {
        persona.CierraMensajes(p.centro);
        quieto = 0;
      } else {
        ++quieto;
      }
    }
  }
  // Plays on, answering boxes, until the end of a hand waits for Continue with its boxes
  // answered. False when it never did.
  bool EsperaFinDeMano() {
    return Sondea(
        [&] {
          if (p.persona->Ventanas() >= 2 || !ContinuarALaVista()) {
            p.persona->CierraMensajes(p.centro);
            return false;
          }
          Calma();
          return ContinuarALaVista();
        },
        12 * kLimiteX);
  }
  // Continue pressed until its button goes.
  bool Continua() {
    for (int i = 0; i < 5; ++i) {
      p.persona->Clic(p.Continuar(), 0);
      if (Sondea([&] { return !ContinuarALaVista(); }, 4000)) return true;
    }
    return false;
  }

};

TEST_F(FinManoPrograma, AGameLeftAtTheEndOfAHandGoesOnAtTheNextStart) {
  // Four computer seats dealing by picking, at a speed whose pauses between plays
  // alone keep a hand going for seconds.
  p.Prepara = [](const fs::path& datos) { PreparaMesaSinPartida(datos, {0, 2, 2, 2, 2}, 3, 75); };
  TARVELO_ARRANCA_EN_X(p);
  PersonaX& persona = *p.persona;
  alArrancar = Partidas(p.Datos);

  // A new game, played by the computers to the end of hand 1, its boxes answered.
  persona.Clic(p.Boton(1));
  ASSERT_TRUE(EsperaFinDeMano()) << "hand 1 did not end";
  p.Guarda(p.FotoQuieta(), QStringLiteral("programa_fin_mano_1.png"));

  // (a) Closed by the window manager while Continue is awaited (the exit button is not
  // offered then).
  ASSERT_TRUE(persona.CierraPorSistema());
  ASSERT_TRUE(p.programa.waitForFinished(Plazo(3 * kLimiteX))) << "the window's close did not end the program";
  const std::string codigo = PartidaNueva();
  const Guardada fin1 = Lee(p.Datos, codigo);
  ASSERT_EQ(fin1.mano, 1);
  ASSERT_TRUE(fin1.terminada);
  ASSERT_NE(fin1.resultados[1], RegResultadoMano{});

  // Started again: the end of hand 1 waits for Continue, which deals hand 2.
  std::string motivo;
  ASSERT_TRUE(p.Rearranca(motivo)) << motivo;
  Calma();
  p.Guarda(p.FotoQuieta(), QStringLiteral("programa_fin_mano_1_reanudada.png"));
  ASSERT_TRUE(ContinuarALaVista()) << "the start did not take the game up at the end of hand 1";
  EXPECT_EQ(Lee(p.Datos, codigo).resultados, fin1.resultados);
  ASSERT_TRUE(Continua()) << "Continue did nothing";
  ASSERT_TRUE(EsperaFinDeMano()) << "hand 2 did not end";
  const Guardada fin2 = Lee(p.Datos, codigo);
  EXPECT_EQ(fin2.mano, 2);
  EXPECT_EQ(fin2.resultados[1], fin1.resultados[1]);
  EXPECT_NE(fin2.resultados[2], RegResultadoMano{});

  // (b) Continue after hand 2, and the program killed within 1.5 s, during the deal of
  // hand 3 (the screen changes as it begins).
  const QImage final2 = p.FotoQuieta();
  persona.Clic(p.Continuar(), 0);
  ASSERT_TRUE(p.EsperaCambio(final2)) << "the screen did not change after Continue at the end of hand 2";
  p.programa.kill();
  ASSERT_TRUE(p.programa.waitForFinished(Plazo(kLimiteX)));
  const Guardada muerta = Lee(p.Datos, codigo);
  EXPECT_EQ(muerta.mano, 2);
  EXPECT_TRUE(muerta.terminada);
  EXPECT_EQ(muerta.resultados, fin2.resultados);

  // Started again: the end of hand 2 waits for Continue, which deals hand 3.
  ASSERT_TRUE(p.Rearranca(motivo)) << motivo;
  Calma();
  ASSERT_TRUE(ContinuarALaVista()) << "the start did not take the game up at the end of hand 2";
  ASSERT_TRUE(Continua()) << "Continue did nothing";
  ASSERT_TRUE(EsperaFinDeMano()) << "hand 3 did not end";
  ASSERT_TRUE(persona.CierraPorSistema());
  ASSERT_TRUE(p.programa.waitForFinished(Plazo(3 * kLimiteX))) << "the window's close did not end the program";
  const Guardada fin3 = Lee(p.Datos, codigo);
  EXPECT_EQ(fin3.mano, 3);
  EXPECT_TRUE(fin3.terminada);
  EXPECT_EQ(fin3.resultados[1], fin1.resultados[1]);
  EXPECT_EQ(fin3.resultados[2], fin2.resultados[2]);
  EXPECT_NE(fin3.resultados[3], RegResultadoMano{});
}

}  // namespace
}  // namespace tarvelo::prueba
