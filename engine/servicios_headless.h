// Services without any window: every call is recorded (name and arguments) and
// the waits are answered from a script, so that a whole game runs in a test.
#pragma once

#include "engine/servicios.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tarvelo {

// One recorded call: the service's name and its arguments as text.
struct LlamadaServicio {
    std::string nombre;
    std::vector<std::string> argumentos;
};

class ServiciosHeadless final : public ServicioKit,
                                public ServicioMesa,
                                public ServicioAjustes,
                                public ServicioRed,
                                public ServicioAnalisis,
                                public ServicioJugador {
public:
    explicit ServiciosHeadless(Contexto& c) : c_(c) {}

    // --- what a test reads ---
    std::vector<LlamadaServicio> Llamadas;
    // Number of recorded calls with that name.
    int Cuenta(const std::string& nombre) const;
    // Names of the recorded calls, in order.
    std::vector<std::string> Nombres() const;
    // Recorded calls of that name.
    std::vector<LlamadaServicio> De(const std::string& nombre) const;
    void OlvidaLlamadas() { Llamadas.clear(); }

    // --- the script ---
    // Run one per call of DejaCorrerEventos, in order; then CadaEvento if set.
    std::deque<std::function<void(Contexto&)>> Eventos;
    std::function<void(Contexto&)> CadaEvento;
    // A wait that finds nothing to run more than this many times in a row is a
    // test that forgot its script: DejaCorrerEventos throws.
    int LimiteEsperaVacia = 10000;
    // Answers of the message boxes with two buttons, in order; then RespuestaPorDefecto.
    std::deque<bool> Respuestas;
    bool RespuestaPorDefecto = true;
    // Run inside MuestraMensaje after the answer is set (a test may look at the box).
    std::function<void(Contexto&, const std::string& titulo, const std::string& texto)> AlMostrarMensaje;
    // The computer player's stand-ins.
    std::function<void(Contexto&)> AlElegirJugada;
    std::function<void(Contexto&)> AlAtribuirFichas;
    bool MostrarAnalisis = false;
    std::array<bool, 4> ClientesConectados{};

    // ServicioKit
    void Pausa(std::int16_t unidades) override;
    void TocaSonido(std::int16_t modo, std::int16_t sonido) override;
    void PonCursor(Control control, std::int16_t codigo) override;
    void MuestraMensaje(const std::string& titulo, const std::string& texto, std::int16_t lineas,
                        std::int16_t clase, std::int16_t ayuda = 0) override;
    // A box is open while its AlMostrarMensaje runs; one closed then (recorded as
    // "CierraCajas") returns its "Cancelar".
    int CajasAbiertas() const override { return int(cajas_.size()); }
    void CierraCajas(int quedan) override;
    void DejaCorrerEventos() override;

    // ServicioMesa
    void CalculaDisposicionManos() override;
    void CalculaPosicionesCarro(std::int16_t ultimaJugada) override;
    void HallaPosicionFichaMano(std::int16_t jugador, std::int16_t casilla) override;
    void HallaPosicionIconoJugador(std::int16_t jugador) override;
    void HallaPosicionIndicadorTurno(std::int16_t casilla) override;
    void HallaPosicionCeldaBarajado(std::int16_t celda) override;
    void LocalizaCeldaBarajado(std::int16_t x, std::int16_t y) override;
    void CalculaPosicionAnalisis() override;
    void MueveAnalisis(std::int16_t izq, std::int16_t sup, std::int16_t ancho, std::int16_t alto) override;
    void ColocaFlechasExtremos() override;
    void DibujaManoJugador(std::int16_t jugador) override;
    void DibujaMonton(bool caraArriba) override;
    void DibujaTableroManual(bool conSonido) override;
    void DibujaNombresJugadores() override;
    void DibujaMarcadorEnBoton() override;
    void DibujaDatosPartida() override;
    void RedibujaMesa() override;
    void DibujaBotonContinuar(std::int16_t estado) override;
    void DibujaGrabadora() override;
    void DibujaIndicadorTurno(std::int16_t jugador) override;
    void DibujaIconoDomino() override;
    void DibujaPanelSalida(const std::vector<std::string>& lineas) override;
    void BorraPanelSalida() override;
    void MuestraTextoInfo(std::string& texto, std::int16_t lugar) override;
    bool DebeMostrarseAnalisis() override;
    void RefrescaMesa() override;
    void LimpiaMesa() override;
    void MuestraControl(Control control, bool visible) override;
    void AnimaJugadaAMesa() override;
    void AnimaJugadaAMano() override;
    void AnimaRobo() override;
    void PreparaDorsoEnMovimiento(std::int16_t modo, std::int16_t mantener) override;
    void MueveFicha(bool conSonido, bool redibuja) override;
    void AnimaBarajado() override;
    void SenalaPase() override;
    void ParpadeaManoTurno() override;
    void AnimaPensando() override;

    // ServicioAjustes
    void GuardaConfiguracion() override;

    // ServicioRed
    void EnviaATodos(const std::string& mensaje) override;
    void EnviaConfiguracionRed() override;
    bool ClienteConectado(std::int16_t k) override;
    void EnviaACliente(std::int16_t k, const std::string& mensaje) override;
    void EnviaAlAdministrador(const std::string& mensaje) override;
    void MuestraPanelEspera(const std::string& titulo, std::string& texto, std::int16_t lineas) override;
    void MuestraEsperandoJugada() override;
    void AnotaIncidenciaRed(const std::string& texto) override;
    void AplicaConfiguracionRed(const std::string& registro) override;
    void CierraConexionPuesto(std::int16_t puesto) override;
    void RechazaAdministrador(const std::string& titulo, const std::string& texto, std::int16_t lineas) override;

    // ServicioAnalisis
    void RepasaAntecedentes(Contexto& c) override;
    void ConcluyeAnalisis(Contexto& c) override;
    void EscribeAntecedentes(Contexto& c, std::int16_t codigo, std::int16_t& dato1,
                             std::int16_t& dato2) override;
    void EscribeOpciones(Contexto& c, std::int16_t codigo, std::int16_t& dato1, std::int16_t& dato2,
                         std::int16_t& dato3, std::int16_t& dato4) override;
    void EscribeConclusiones(Contexto& c, std::int16_t codigo, std::int16_t& dato1,
                             std::int16_t& dato2) override;
    void EscribeAnalisisSalida(Contexto& c, std::int16_t codigo, std::int16_t& dato1,
                               std::int16_t& dato2) override;

    // ServicioJugador
    void EligeJugada(Contexto& c) override;
    void AtribuyeFichas(Contexto& c) override;

private:
    void Anota(std::string nombre, std::vector<std::string> argumentos = {});
    Contexto& c_;
    int esperasVacias_ = 0;
    // The boxes open, the topmost last: the kind of each, and whether CierraCajas closed it.
    std::vector<std::pair<std::int16_t, bool>> cajas_;
};

// Name of a control as the recorded calls show it.
const char* NombreControl(Control control);

}  // namespace tarvelo
