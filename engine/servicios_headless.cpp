// The recording services: each call leaves its name and arguments in Llamadas;
// waits and message boxes take their answers from the test's script.
#include "engine/servicios_headless.h"

#include "engine/contexto.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tarvelo {

namespace {
// Takes a long so that the int16_t and int arguments of the services widen into it without loss; a
// test compares against plain decimal text such as "-3".
std::string Num(long v) { return std::to_string(v); }
// A true argument is recorded as "-1", not "1" or "true", so an expected call such as DibujaMonton
// with caraArriba set has to be written with "-1".
std::string Flag(bool v) { return v ? "-1" : "0"; }
}  // namespace

// There is no default case, so a compiler that warns about incomplete switches can point out a new
// enumerator; "?" is the result for a value without a case. The table surface is spelled "mesa" in
// lower case, while the other texts repeat their enumerator exactly.
const char* NombreControl(Control control) {
    switch (control) {
        case Control::Mesa: return "mesa";
        case Control::Pic_BotoneraContinuar: return "Pic_BotoneraContinuar";
        case Control::Pic_BotContinuar: return "Pic_BotContinuar";
        case Control::Pic_TexTurno: return "Pic_TexTurno";
        case Control::Pic_BotoneraTutor: return "Pic_BotoneraTutor";
        case Control::Tex_TextoInfo: return "Tex_TextoInfo";
        case Control::Pic_Analisis: return "Pic_Analisis";
        case Control::Pic_Grabadora: return "Pic_Grabadora";
        case Control::Pic_BotoneraColorear: return "Pic_BotoneraColorear";
        case Control::Pic_Pulsador74: return "Pic_Pulsador74";
        case Control::Pic_Mover: return "Pic_Mover";
        case Control::Ima_Mover: return "Ima_Mover";
        case Control::Ima_FlechaDer: return "Ima_FlechaDer";
        case Control::Ima_FlechaIzq: return "Ima_FlechaIzq";
        case Control::Pic_Info: return "Pic_Info";
    }
    return "?";
}

// Entries are added before any callback of the same call runs, so the calls a callback makes stand
// after the call that started it.
void ServiciosHeadless::Anota(std::string nombre, std::vector<std::string> argumentos) {
    Llamadas.push_back({std::move(nombre), std::move(argumentos)});
}

// Adds each comparison as 0 or 1. The match is exact, so a misspelt name gives 0 and not an error.
int ServiciosHeadless::Cuenta(const std::string& nombre) const {
    int n = 0;
    for (const auto& l : Llamadas) n += l.nombre == nombre;
    return n;
}

std::vector<std::string> ServiciosHeadless::Nombres() const {
    std::vector<std::string> r;
    r.reserve(Llamadas.size());
    for (const auto& l : Llamadas) r.push_back(l.nombre);
    return r;
}

// Returns copies, which stay valid after OlvidaLlamadas clears the list or later calls make it
// grow.
std::vector<LlamadaServicio> ServiciosHeadless::De(const std::string& nombre) const {
    std::vector<LlamadaServicio> r;
    for (const auto& l : Llamadas)
        if (l.nombre == nombre) r.push_back(l);
    return r;
}

// --- window kit ---

void ServiciosHeadless::Pausa(std::int16_t unidades) { Anota("Pausa", {Num(unidades)}); }

// Returns at once whatever modo says, as no sound is played.
void ServiciosHeadless::TocaSonido(std::int16_t modo, std::int16_t sonido) {
    Anota("TocaSonido", {Num(modo), Num(sonido)});
}

// One cursor code is kept for all the controls, so the last call wins; which control it was for
// can be read only from the recorded call.
void ServiciosHeadless::PonCursor(Control control, std::int16_t codigo) {
    c_.flujo.CursorActual = codigo;
    Anota("PonCursor", {NombreControl(control), Num(codigo)});
}

void ServiciosHeadless::MuestraMensaje(const std::string& titulo, const std::string& texto,
                                       std::int16_t lineas, std::int16_t clase, std::int16_t ayuda) {
    Anota("MuestraMensaje", {titulo, texto, Num(lineas), Num(clase), Num(ayuda)});
    bool respuesta = true;
    // Only boxes with a real choice use up a scripted answer. With Respuestas holding one false, a
    // box of clase 1 followed by one of clase 2 gives true for the first, leaving the queue alone,
    // and false for the second.
    if (clase == 2 || clase == 3) {
        if (!Respuestas.empty()) {
            respuesta = Respuestas.front();
            Respuestas.pop_front();
        } else {
            respuesta = RespuestaPorDefecto;
        }
    }
    // Stored before the callback runs, so AlMostrarMensaje can read it or replace it; its value
    // stands unless the box is closed meanwhile.
    c_.flujo.RespuestaMensaje = respuesta;
    // The box must be on the stack before the callback, so that CajasAbiertas counts it and
    // CierraCajas can mark it. A box opened from inside the callback goes on top and is gone again
    // when its own call returns, which makes back() this box once more.
    cajas_.emplace_back(clase, false);
    if (AlMostrarMensaje) AlMostrarMensaje(c_, titulo, texto);
    const bool cerrada = cajas_.back().second;
    cajas_.pop_back();
    // A closed box overrides both the script and whatever the callback wrote: clase 1 ends as
    // true, its single button, and clase 2 as false, its "Cancelar".
    if (cerrada) c_.flujo.RespuestaMensaje = clase == 1;
}

// Only marks the boxes; each is removed by its own MuestraMensaje, so CajasAbiertas is unchanged
// right after this call. With three boxes open and quedan 1, indexes 1 and 2 are marked. A
// negative quedan counts as 0, and clase 3 boxes are passed over.
void ServiciosHeadless::CierraCajas(int quedan) {
    Anota("CierraCajas", {Num(quedan)});
    for (std::size_t i = std::size_t(std::max(quedan, 0)); i < cajas_.size(); ++i)
        if (cajas_[i].first != 3) cajas_[i].second = true;
}

// Each call runs at most one thing: the next of Eventos, or CadaEvento once that queue is empty.
// Any pass that finds either one restarts the count of empty waits.
void ServiciosHeadless::DejaCorrerEventos() {
    Anota("DejaCorrerEventos");
    if (!Eventos.empty()) {
        // The event leaves the queue before it runs, so it may add to Eventos or enter another
        // wait without being run a second time.
        auto evento = std::move(Eventos.front());
        Eventos.pop_front();
        esperasVacias_ = 0;
        // An empty function in the queue uses up one pass and does nothing, without counting as an
        // empty wait.
        if (evento) evento(c_);
        return;
    }
    if (CadaEvento) {
        esperasVacias_ = 0;
        CadaEvento(c_);
        return;
    }
    // With the limit at 10000, the 10001st empty pass in a row throws, which ends a waiting loop
    // that would otherwise spin for ever. The count is cleared first, so a test that catches the
    // exception starts afresh.
    if (++esperasVacias_ > LimiteEsperaVacia) {
        esperasVacias_ = 0;
        throw std::runtime_error("headless: a wait found no scripted event");
    }
}

// --- table window ---

void ServiciosHeadless::CalculaDisposicionManos() { Anota("CalculaDisposicionManos"); }
void ServiciosHeadless::CalculaPosicionesCarro(std::int16_t ultimaJugada) {
    Anota("CalculaPosicionesCarro", {Num(ultimaJugada)});
}
void ServiciosHeadless::HallaPosicionFichaMano(std::int16_t jugador, std::int16_t casilla) {
    Anota("HallaPosicionFichaMano", {Num(jugador), Num(casilla)});
}
void ServiciosHeadless::HallaPosicionIconoJugador(std::int16_t jugador) {
    Anota("HallaPosicionIconoJugador", {Num(jugador)});
}
void ServiciosHeadless::HallaPosicionIndicadorTurno(std::int16_t casilla) {
    Anota("HallaPosicionIndicadorTurno", {Num(casilla)});
}
// The picking grid without a window: cell (row r, column k) has its tile's
// corner at (100 + 57 (k - 1), 100 + 57 (r - 1)), the tile 49 pixels square.
void ServiciosHeadless::HallaPosicionCeldaBarajado(std::int16_t celda) {
    Anota("HallaPosicionCeldaBarajado", {Num(celda)});
    // A cell outside 1..49 leaves PosX and PosY as they were.
    if (celda < 1 || celda > 49) return;
    // Cells run by rows of seven. Cell 10 has remainder 2 and quotient 1 from 9, so its corner is
    // (214, 157).
    c_.flujo.PosX = static_cast<std::int16_t>(100 + 57 * ((celda - 1) % 7));
    c_.flujo.PosY = static_cast<std::int16_t>(100 + 57 * ((celda - 1) / 7));
}
void ServiciosHeadless::LocalizaCeldaBarajado(std::int16_t x, std::int16_t y) {
    Anota("LocalizaCeldaBarajado", {Num(x), Num(y)});
    auto& f = c_.flujo;
    // A point off the 399-pixel grid changes nothing, so the cell located before stays in place; a
    // point in a gap does reset it. The check also keeps negative offsets out of the divisions
    // below.
    if (x < 100 || y < 100 || x >= 100 + 7 * 57 || y >= 100 + 7 * 57) return;
    const int k = (x - 100) / 57 + 1, r = (y - 100) / 57 + 1;
    // Each step of 57 is 49 of tile and 8 of gap. For x = 150 the offset is 50, past the tile, so
    // the result is row 9, column 9 and cell 0. PosX and PosY keep their old values here.
    if ((x - 100) % 57 >= 49 || (y - 100) % 57 >= 49) {
        f.FilaBarajado = 9;
        f.ColumnaBarajado = 9;
        f.CeldaBarajado = 0;
        return;
    }
    f.FilaBarajado = static_cast<std::int16_t>(r);
    f.ColumnaBarajado = static_cast<std::int16_t>(k);
    // Inverse of HallaPosicionCeldaBarajado: the point (214, 157) gives row 2 and column 3, and 2
    // * 7 + 3 - 7 is cell 10 again.
    f.CeldaBarajado = static_cast<std::int16_t>(r * 7 + k - 7);
    // The position becomes the tile's corner, not the point asked about, just as
    // HallaPosicionCeldaBarajado would leave it.
    f.PosX = static_cast<std::int16_t>(100 + 57 * (k - 1));
    f.PosY = static_cast<std::int16_t>(100 + 57 * (r - 1));
}
void ServiciosHeadless::CalculaPosicionAnalisis() { Anota("CalculaPosicionAnalisis"); }
void ServiciosHeadless::MueveAnalisis(std::int16_t izq, std::int16_t sup, std::int16_t ancho, std::int16_t alto) {
    Anota("MueveAnalisis", {Num(izq), Num(sup), Num(ancho), Num(alto)});
}
void ServiciosHeadless::ColocaFlechasExtremos() { Anota("ColocaFlechasExtremos"); }
void ServiciosHeadless::DibujaManoJugador(std::int16_t jugador) {
    Anota("DibujaManoJugador", {Num(jugador)});
}
void ServiciosHeadless::DibujaMonton(bool caraArriba) { Anota("DibujaMonton", {Flag(caraArriba)}); }
void ServiciosHeadless::DibujaTableroManual(bool conSonido) {
    Anota("DibujaTableroManual", {Flag(conSonido)});
}
void ServiciosHeadless::DibujaNombresJugadores() { Anota("DibujaNombresJugadores"); }
void ServiciosHeadless::DibujaMarcadorEnBoton() { Anota("DibujaMarcadorEnBoton"); }
void ServiciosHeadless::DibujaDatosPartida() { Anota("DibujaDatosPartida"); }
void ServiciosHeadless::RedibujaMesa() { Anota("RedibujaMesa"); }
void ServiciosHeadless::DibujaBotonContinuar(std::int16_t estado) {
    Anota("DibujaBotonContinuar", {Num(estado)});
}
void ServiciosHeadless::DibujaGrabadora() { Anota("DibujaGrabadora"); }
void ServiciosHeadless::DibujaIndicadorTurno(std::int16_t jugador) {
    Anota("DibujaIndicadorTurno", {Num(jugador)});
}
void ServiciosHeadless::DibujaIconoDomino() { Anota("DibujaIconoDomino"); }
// The lines themselves are the recorded arguments, so their number tells a one-line panel from a
// three-line one.
void ServiciosHeadless::DibujaPanelSalida(const std::vector<std::string>& lineas) {
    Anota("DibujaPanelSalida", lineas);
}
void ServiciosHeadless::BorraPanelSalida() { Anota("BorraPanelSalida"); }
// The text is recorded as it came in and goes back unchanged; shortening by a real window is not
// imitated.
void ServiciosHeadless::MuestraTextoInfo(std::string& texto, std::int16_t lugar) {
    Anota("MuestraTextoInfo", {texto, Num(lugar)});
}
bool ServiciosHeadless::DebeMostrarseAnalisis() {
    Anota("DebeMostrarseAnalisis");
    return MostrarAnalisis;
}
void ServiciosHeadless::RefrescaMesa() { Anota("RefrescaMesa"); }
void ServiciosHeadless::LimpiaMesa() { Anota("LimpiaMesa"); }
void ServiciosHeadless::MuestraControl(Control control, bool visible) {
    Anota("MuestraControl", {NombreControl(control), Flag(visible)});
}
void ServiciosHeadless::AnimaJugadaAMesa() { Anota("AnimaJugadaAMesa"); }
void ServiciosHeadless::AnimaJugadaAMano() { Anota("AnimaJugadaAMano"); }
void ServiciosHeadless::AnimaRobo() { Anota("AnimaRobo"); }
void ServiciosHeadless::PreparaDorsoEnMovimiento(std::int16_t modo, std::int16_t mantener) {
    Anota("PreparaDorsoEnMovimiento", {Num(modo), Num(mantener)});
}
void ServiciosHeadless::MueveFicha(bool conSonido, bool redibuja) {
    Anota("MueveFicha", {Flag(conSonido), Flag(redibuja)});
}
// Deck positions 1..28 lie in cells 1..28, in order.
void ServiciosHeadless::AnimaBarajado() {
    Anota("AnimaBarajado");
    auto& celdas = c_.mesa.CeldasBarajado;
    // Clears what an earlier shuffle or pick left, so element 0 and those beyond 28 end as 0,
    // which means no tile there.
    celdas.fill(0);
    for (int j = 1; j <= 28; ++j) celdas[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(j);
}
void ServiciosHeadless::SenalaPase() { Anota("SenalaPase"); }
void ServiciosHeadless::ParpadeaManoTurno() { Anota("ParpadeaManoTurno"); }
void ServiciosHeadless::AnimaPensando() { Anota("AnimaPensando"); }

// --- settings ---

void ServiciosHeadless::GuardaConfiguracion() { Anota("GuardaConfiguracion"); }

// --- network ---

void ServiciosHeadless::EnviaATodos(const std::string& mensaje) { Anota("EnviaATodos", {mensaje}); }
void ServiciosHeadless::EnviaConfiguracionRed() { Anota("EnviaConfiguracionRed"); }
bool ServiciosHeadless::ClienteConectado(std::int16_t k) {
    Anota("ClienteConectado", {Num(k)});
    // The range check comes first to protect the four-element array. Seat 0 is never connected,
    // even if a test sets element 0.
    return k >= 1 && k <= 3 && ClientesConectados[static_cast<std::size_t>(k)];
}
void ServiciosHeadless::EnviaACliente(std::int16_t k, const std::string& mensaje) {
    Anota("EnviaACliente", {Num(k), mensaje});
}
void ServiciosHeadless::EnviaAlAdministrador(const std::string& mensaje) {
    Anota("EnviaAlAdministrador", {mensaje});
}
void ServiciosHeadless::MuestraPanelEspera(const std::string& titulo, std::string& texto,
                                           std::int16_t lineas) {
    Anota("MuestraPanelEspera", {titulo, texto, Num(lineas)});
}
void ServiciosHeadless::MuestraEsperandoJugada() { Anota("MuestraEsperandoJugada"); }
void ServiciosHeadless::AnotaIncidenciaRed(const std::string& texto) { Anota("AnotaIncidenciaRed", {texto}); }
void ServiciosHeadless::AplicaConfiguracionRed(const std::string& registro) {
    Anota("AplicaConfiguracionRed", {registro});
}
// Only recorded: ClientesConectados keeps what the test put there, so ClienteConectado goes on
// answering true until the test changes it.
void ServiciosHeadless::CierraConexionPuesto(std::int16_t puesto) {
    Anota("CierraConexionPuesto", {Num(puesto)});
}
void ServiciosHeadless::RechazaAdministrador(const std::string& titulo, const std::string& texto,
                                             std::int16_t lineas) {
    Anota("RechazaAdministrador", {titulo, texto, Num(lineas)});
}

// --- analysis ---

void ServiciosHeadless::RepasaAntecedentes(Contexto&) { Anota("RepasaAntecedentes"); }
void ServiciosHeadless::ConcluyeAnalisis(Contexto&) { Anota("ConcluyeAnalisis"); }
// The data are recorded with their values on entry and never written, so the caller's variables
// keep them; the other writers below do the same.
void ServiciosHeadless::EscribeAntecedentes(Contexto&, std::int16_t codigo, std::int16_t& dato1,
                                            std::int16_t& dato2) {
    Anota("EscribeAntecedentes", {Num(codigo), Num(dato1), Num(dato2)});
}
void ServiciosHeadless::EscribeOpciones(Contexto&, std::int16_t codigo, std::int16_t& dato1,
                                        std::int16_t& dato2, std::int16_t& dato3, std::int16_t& dato4) {
    Anota("EscribeOpciones", {Num(codigo), Num(dato1), Num(dato2), Num(dato3), Num(dato4)});
}
void ServiciosHeadless::EscribeConclusiones(Contexto&, std::int16_t codigo, std::int16_t& dato1,
                                            std::int16_t& dato2) {
    Anota("EscribeConclusiones", {Num(codigo), Num(dato1), Num(dato2)});
}
void ServiciosHeadless::EscribeAnalisisSalida(Contexto&, std::int16_t codigo, std::int16_t& dato1,
                                              std::int16_t& dato2) {
    Anota("EscribeAnalisisSalida", {Num(codigo), Num(dato1), Num(dato2)});
}

// --- computer player ---

void ServiciosHeadless::EligeJugada(Contexto& c) {
    // Seat and play number are taken before the callback, which may change both. Without
    // AlElegirJugada no play is chosen and the context stays as it was.
    Anota("EligeJugada", {Num(c.mesa.JugadorTurno), Num(c.mesa.NumJugada)});
    if (AlElegirJugada) AlElegirJugada(c);
}
void ServiciosHeadless::AtribuyeFichas(Contexto& c) {
    Anota("AtribuyeFichas", {Num(c.mesa.JugadorTurno)});
    if (AlAtribuirFichas) AlAtribuirFichas(c);
}

}  // namespace tarvelo
