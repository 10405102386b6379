// The seams between the core libraries and the rest of the program: every
// window, sound, settings, network and analysis service that the engine and
// the computer player call goes through one of these interfaces. The program
// implements them with its windows and sockets; the tests use the headless
// implementation (servicios_headless.h), which records every call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvelo {

struct Contexto;

// Controls of the table window that the engine shows, hides or points at.
enum class Control {
    Mesa,  // the table's own surface
    Pic_BotoneraContinuar,
    Pic_BotContinuar,
    Pic_TexTurno,
    Pic_BotoneraTutor,
    Tex_TextoInfo,
    Pic_Analisis,
    Pic_Grabadora,
    Pic_BotoneraColorear,
    Pic_Pulsador74,  // "Resto de fichas al azar"
    Pic_Mover,
    Ima_Mover,
    Ima_FlechaDer,
    Ima_FlechaIzq,
    Pic_Info,
};

// Window kit: message box, pauses, sounds, pointers and the event pump.
class ServicioKit {
public:
    virtual ~ServicioKit() = default;
    // Speed-scaled pause; lets no event run.
    virtual void Pausa(std::int16_t unidades) = 0;
    // The same length of pause with the program's events running meanwhile, the
    // person's input among them: a caller that keeps it for after the pause holds
    // it (as the room's waits do). It ends early once the program is ending. A kit
    // without events to run makes it a Pausa.
    virtual void PausaDejandoEventos(std::int16_t unidades) { Pausa(unidades); }
    // modo 1 returns at once, any other mode when the sound has ended.
    virtual void TocaSonido(std::int16_t modo, std::int16_t sonido) = 0;
    virtual void PonCursor(Control control, std::int16_t codigo) = 0;
    // Modal box; the answer is left in EstadoFlujo::RespuestaMensaje.
    // clase: 1 single button, 2 "Aceptar"/"Cancelar", 3 "Guardar"/"Borrar".
    virtual void MuestraMensaje(const std::string& titulo, const std::string& texto,
                                std::int16_t lineas, std::int16_t clase, std::int16_t ayuda = 0) = 0;
    // How many boxes are open now, one over another (calls of MuestraMensaje
    // that have not returned).
    virtual int CajasAbiertas() const { return 0; }
    // Closes the boxes open over the first `quedan`, the topmost first, as a
    // "Cancelar" closes a question and the exit an information box: each of
    // those calls returns with that answer once its own wait runs again, and
    // its caller acts on the state it reads then. A "Guardar" / "Borrar" box is
    // never closed so. A kit without boxes of its own has none to close.
    virtual void CierraCajas(int quedan) { (void)quedan; }
    // Lets pending events run once (the waiting loops call it on every pass).
    virtual void DejaCorrerEventos() = 0;
    // Lets every event already made run now, without waiting for more: what the
    // person did before one of his waits opens acts while nothing waits for it.
    // A kit without events to run does nothing.
    virtual void DejaCorrerEventosPendientes() {}
};

// Game table window: layout, drawing, animations and control visibility.
class ServicioMesa {
public:
    virtual ~ServicioMesa() = default;
    // Layout and positions (results in EstadoFlujo and EstadoMesa::GeometriaJugadas).
    virtual void CalculaDisposicionManos() = 0;
    virtual void CalculaPosicionesCarro(std::int16_t ultimaJugada) = 0;
    virtual void HallaPosicionFichaMano(std::int16_t jugador, std::int16_t casilla) = 0;
    virtual void HallaPosicionIconoJugador(std::int16_t jugador) = 0;
    virtual void HallaPosicionIndicadorTurno(std::int16_t casilla) = 0;
    virtual void HallaPosicionCeldaBarajado(std::int16_t celda) = 0;
    virtual void LocalizaCeldaBarajado(std::int16_t x, std::int16_t y) = 0;
    virtual void CalculaPosicionAnalisis() = 0;
    // Moves the analysis window to that rectangle.
    virtual void MueveAnalisis(std::int16_t izq, std::int16_t sup, std::int16_t ancho, std::int16_t alto) = 0;
    virtual void ColocaFlechasExtremos() = 0;

    // Drawing.
    virtual void DibujaManoJugador(std::int16_t jugador) = 0;
    virtual void DibujaMonton(bool caraArriba) = 0;
    virtual void DibujaTableroManual(bool conSonido) = 0;
    virtual void DibujaNombresJugadores() = 0;
    virtual void DibujaMarcadorEnBoton() = 0;
    virtual void DibujaDatosPartida() = 0;
    virtual void RedibujaMesa() = 0;
    virtual void DibujaBotonContinuar(std::int16_t estado) = 0;
    virtual void DibujaGrabadora() = 0;
    // Draws the 32x32 turn pointer of that seat at PosIndicadorX/Y.
    virtual void DibujaIndicadorTurno(std::int16_t jugador) = 0;
    // The 32x32 domino icon at PosX/Y (left by HallaPosicionIconoJugador).
    virtual void DibujaIconoDomino() {}
    // The leader-choice panel: a 300 x 80 dark-green box with the table
    // centre at (150, 45) inside it, and its one line (at 40, 30) or three
    // lines (at 10 and 9, 31, 53) in white bold 12 points. Borrar restores
    // its 301 x 81 area from the clean table background.
    virtual void DibujaPanelSalida(const std::vector<std::string>& lineas) { (void)lineas; }
    virtual void BorraPanelSalida() {}
    // Picking deal: hides the name box drawn last (restored from the clean
    // table); lifts the tile of the cell last located into Pic_Mover, in that
    // cell's orientation, erasing the cell; erases every cell still holding a tile.
    virtual void BorraNombreJugador() {}
    virtual void LevantaFichaBarajado() {}
    virtual void BorraCeldasBarajado() {}
    // The text may come back shortened.
    virtual void MuestraTextoInfo(std::string& texto, std::int16_t lugar) = 0;
    virtual bool DebeMostrarseAnalisis() = 0;
    virtual void RefrescaMesa() = 0;
    virtual void LimpiaMesa() = 0;
    virtual void MuestraControl(Control control, bool visible) = 0;

    // Animations and signals; all block until they end.
    virtual void AnimaJugadaAMesa() = 0;
    virtual void AnimaJugadaAMano() = 0;
    virtual void AnimaRobo() = 0;
    virtual void PreparaDorsoEnMovimiento(std::int16_t modo, std::int16_t mantener) = 0;
    virtual void MueveFicha(bool conSonido, bool redibuja) = 0;
    virtual void AnimaBarajado() = 0;
    virtual void SenalaPase() = 0;
    virtual void ParpadeaManoTurno() = 0;
    virtual void AnimaPensando() = 0;
};

// Start-up and settings.
class ServicioAjustes {
public:
    virtual ~ServicioAjustes() = default;
    // Writes the settings file, then saves the game on the table.
    virtual void GuardaConfiguracion() = 0;
};

// Network game: sending, waiting panels and the clients' sockets.
class ServicioRed {
public:
    virtual ~ServicioRed() = default;
    virtual void EnviaATodos(const std::string& mensaje) = 0;
    virtual void EnviaConfiguracionRed() = 0;
    // Administrator: socket k (1..3) serves seat k of its numbering.
    virtual bool ClienteConectado(std::int16_t k) = 0;
    virtual void EnviaACliente(std::int16_t k, const std::string& mensaje) = 0;
    // Client: to the administrator.
    virtual void EnviaAlAdministrador(const std::string& mensaje) = 0;
    // The text may come back changed.
    virtual void MuestraPanelEspera(const std::string& titulo, std::string& texto, std::int16_t lineas) = 0;
    virtual void MuestraEsperandoJugada() = 0;
    // A received message that was refused or dropped (bad, stale or from the
    // wrong connection), for the program's log.
    virtual void AnotaIncidenciaRed(const std::string& texto) { (void)texto; }
    // Client: applies a configuration (11) that waited in the received queue
    // until everything before it had been taken.
    virtual void AplicaConfiguracionRed(const std::string& registro) { (void)registro; }
    // The hands of a deal are on this computer's table (the administrator sent
    // that deal before drawing it): the start of the hand is out here.
    virtual void ManosPresentadasRed() {}
    // Administrator: the connection of remote seat 1..3 is closed, as when it
    // is lost. With CierreVoluntario set (the personalisation window took the
    // seat away from its person) nothing is asked: the computer plays the seat.
    virtual void CierraConexionPuesto(std::int16_t puesto) { (void)puesto; }
    // Client: a message of the administrator that this computer refuses ends
    // network play as a lost administrator does: the connection is closed at
    // once (the administrator asks about this seat), a box says why and what
    // comes, and the person is asked as when the administrator is lost.
    virtual void RechazaAdministrador(const std::string& titulo, const std::string& texto, std::int16_t lineas) {
        (void)titulo;
        (void)texto;
        (void)lineas;
    }
};

// Play analysis: the history replay, the conclusions and the text writers.
class ServicioAnalisis {
public:
    virtual ~ServicioAnalisis() = default;
    virtual void RepasaAntecedentes(Contexto& c) = 0;
    virtual void ConcluyeAnalisis(Contexto& c) = 0;
    // History of the hand, codes 1-299.
    virtual void EscribeAntecedentes(Contexto& c, std::int16_t codigo, std::int16_t& dato1,
                                     std::int16_t& dato2) = 0;
    // The fourth datum is never read.
    virtual void EscribeOpciones(Contexto& c, std::int16_t codigo, std::int16_t& dato1,
                                 std::int16_t& dato2, std::int16_t& dato3, std::int16_t& dato4) = 0;
    virtual void EscribeConclusiones(Contexto& c, std::int16_t codigo, std::int16_t& dato1,
                                     std::int16_t& dato2) = 0;
    virtual void EscribeAnalisisSalida(Contexto& c, std::int16_t codigo, std::int16_t& dato1,
                                       std::int16_t& dato2) = 0;
};

// The computer player, as the engine's turn loop calls it. Implemented by the
// computer player library so that the engine does not depend on it.
class ServicioJugador {
public:
    virtual ~ServicioJugador() = default;
    // Candidates, choice and analysis text for JugadorTurno.
    virtual void EligeJugada(Contexto& c) = 0;
    // Rebuilds the inference tables for the seat in turn.
    virtual void AtribuyeFichas(Contexto& c) = 0;
};

}  // namespace tarvelo
