// Loading and saving a game file. Only codes that are a date or a reserved
// code build a path. A save never edits the file in place: the old file with
// the two records replaced is written complete beside it and renamed over it,
// so a failure leaves the old file whole; failures go to the message box.
#include "engine/archivo_partida.h"

#include <cctype>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "engine/campos.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/grabadora.h"
#include "engine/registro_general.h"
#include "engine/registro_mano.h"
#include "engine/reglas_mano.h"

namespace tarvelo {
namespace {

namespace fs = std::filesystem;

const std::string Blancos12(12, ' ');

// The largest game file a save writes: the general record and one per hand.
constexpr std::uintmax_t TamanoMaximoArchivo = std::uintmax_t{MaxManosPartida + 1} * LongitudRegistro;
constexpr const char* Crlf = "\r\n";

// Error number of a file that could not be opened for reading.
std::int16_t ErrorDeApertura(const fs::path& ruta) {
    std::error_code ec;
    const fs::file_status st = fs::status(ruta, ec);
    if (fs::exists(st)) return fs::is_regular_file(st) ? ErrorSinPermiso : ErrorAccesoArchivo;
    const fs::path carpeta = ruta.parent_path();
    if (!carpeta.empty() && !fs::is_directory(carpeta, ec)) return ErrorRutaNoExiste;
    return ErrorArchivoNoExiste;
}

// Error number of a failed write, from what the system left in errno.
std::int16_t ErrorDeEscritura(int e) {
    switch (e) {
        case ENOSPC: return 61;  // disk full
        case EACCES:
        case EPERM:
        case EROFS: return ErrorSinPermiso;
        case ENOENT: return ErrorRutaNoExiste;
        default: return ErrorAccesoArchivo;
    }
}

// A failed load; a missing file is silent (a new game) unless `siempre`.
void AvisaErrorCarga(Contexto& c, std::int16_t error, bool siempre = false) {
    c.partida.ErrorCarga = error;
    if (!siempre && (error == ErrorArchivoNoExiste || error == 6)) return;
    const std::string texto = error == ErrorRutaNoExiste
                                  ? "FC ERROR 76: No existe el fichero de inicialización de la partida"
                                  : "FC ERROR " + std::to_string(error);
    c.kit->MuestraMensaje("Error FC en la carga de la partida", texto, 3, 1);
}

void AvisaErrorGrabacion(Contexto& c, const std::string& codigo, std::int16_t error, bool avisa = true) {
    if (!avisa) return;
    // The recovery file is saved at every turn: one message per run of failures.
    if (codigo == CodigoRecuperacion) {
        if (c.partida.ErrorRecuperacionAvisado) return;
        c.partida.ErrorRecuperacionAvisado = true;
    }
    c.kit->MuestraMensaje("Error FC en la grabación de la partida", "FC ERROR " + std::to_string(error), 3, 1);
}

void AvisaErrorBorrado(Contexto& c, std::int16_t error) {
    c.kit->MuestraMensaje("Error FC en el borrado de la partida", "FC ERROR " + std::to_string(error), 3, 1);
}

bool LeeRegistro(std::ifstream& f, int numero, std::string& destino) {
    if (numero < 1) return false;
    std::string bytes(LongitudRegistro, ' ');
    f.clear();
    f.seekg(static_cast<std::streamoff>(numero - 1) * static_cast<std::streamoff>(LongitudRegistro));
    if (!f) return false;
    f.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (f.gcount() != static_cast<std::streamsize>(bytes.size())) return false;
    destino = std::move(bytes);
    return true;
}

// The data folder of a file, created when missing; false when it cannot be.
bool PreparaCarpeta(const fs::path& ruta) {
    const fs::path carpeta = ruta.parent_path();
    std::error_code ec;
    if (carpeta.empty() || fs::is_directory(carpeta, ec)) return true;
    fs::create_directories(carpeta, ec);
    return fs::is_directory(carpeta, ec);
}

// A whole game file into `contenido`; 0, or the error number. Only a regular
// file of a size the program can have written is taken: anything else (a pipe
// would block the read) is refused.
std::int16_t LeeContenido(const fs::path& ruta, std::string& contenido) {
    std::error_code ec;
    const fs::file_status estado = fs::status(ruta, ec);
    if (!fs::exists(estado)) return ErrorDeApertura(ruta);
    const std::uintmax_t tamano = fs::is_regular_file(estado) ? fs::file_size(ruta, ec) : 0;
    if (!fs::is_regular_file(estado) || ec || tamano > TamanoMaximoArchivo) return ErrorAccesoArchivo;
    std::ifstream f(ruta, std::ios::binary);
    std::string bytes;
    if (f) {
        bytes.resize(static_cast<std::size_t>(tamano));
        f.read(bytes.data(), static_cast<std::streamsize>(tamano));
    }
    if (!f || f.gcount() != static_cast<std::streamsize>(tamano)) return ErrorDeApertura(ruta);
    contenido = std::move(bytes);
    return 0;
}

// A plain name of a file in the data folder, as its listing gives it: no
// folder part, nothing that walks out of the folder, and the game files' extension.
bool EsNombreListado(const std::string& nombre) {
    if (nombre.size() <= 4 || nombre.find_first_of("/\\") != std::string::npos ||
        nombre.find('\0') != std::string::npos)
        return false;
    std::string extension = nombre.substr(nombre.size() - 4);
    for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return extension == ".ddt";
}

void CargaFallida(Contexto& c, bool conservaJugadores) {
    EstableceValoresPartidaNueva(c, conservaJugadores);
    EstableceManoNueva(c);
    c.config->GuardaConfiguracion();
}

}  // namespace

bool CargaManoActual(Contexto& c, const std::string* registro) {
    if (registro && c.partida.NumMano >= 1) {
        c.partida.RegistroMano = *registro;
        if (CargaRegistroMano(c)) {
            c.mesa.ManoSinRepartir = false;
            return true;
        }
    }
    // Nothing of a hand that cannot be used stays on the table, and in a game in
    // progress it is dealt again with the same number.
    EstableceManoNueva(c);
    const int k = c.partida.NumMano;
    if (c.partida.PartidaEnJuego && k >= 1 && k <= MaxManosPartida) {
        c.partida.ResultadosMano[static_cast<std::size_t>(k)] = RegResultadoMano{};
        c.mesa.ManoSinRepartir = true;
    }
    return false;
}

bool ManoPorRepartir(const EstadoMesa& m) { return m.ManoSinRepartir || (!m.ManoEnJuego && m.NumJugada == 0); }

fs::path RutaArchivoPartida(const Contexto& c, const std::string& codigo) {
    return fs::path(c.ajustes.RutaDatos) / (codigo + ".ddt");
}

void EstableceValoresPartidaNueva(Contexto& c, bool conservaJugadores) {
    EstadoPartida& p = c.partida;
    p.CodigoPartida = CodigoDeFechaHora(c.reloj->Ahora());
    if (!conservaJugadores) {
        p.NombreJugador = {"", "Jugador1", "Jugador2", "Jugador3", "Jugador4"};
        p.NivelJugador = {0, 50, 50, 50, 100};
        p.EstadoJugador = {0, 1, 1, 1, 1};
        p.FichasVisibles = {0, 1, 1, 1, 2};
        p.ControlJugador = {0, 2, 2, 2, 1};
        p.CaracterJugador = {0, 2, 3, 1, 2};
        p.SentidoJuego = 2;
        p.ModoJuego = 1;
        p.SistemaReparto = 2;
        p.JugadorConNDobles = 1;
        p.TurnoSalida = 1;
        p.PrimeraMano = 1;
        p.SistemaAnotacion = 1;
        p.PuntosQueSeSuman = 1;
        p.ParejaQueSeAnota = 1;
        p.GanadorSiEmpate = 1;
        p.SalidaSiEmpate = 1;
        p.TantosPartida = 30;
        p.FichasPorJugador = 7;
        p.RemanentesMonton = 0;
    }
    p.PartidaEnJuego = false;
    p.NumMano = 1;
    p.JugadorSalidaPartida = 1;
    p.GanadorPartida = 0;
    p.FechaFinPartida = Blancos12;
    p.TituloPartida = std::string(30, ' ');
    p.PartidaImportada = false;
    p.AnaIzq = 50;
    p.AnaSup = 50;
    p.AnaAncho = 320;
    p.AnaAlto = 240;
    p.ResultadosMano.fill(RegResultadoMano{});
    c.flujo.ManoExtendida = {false, false, false, false, true};
    p.PasoSentido = p.SentidoJuego == 1 ? 1 : -1;
    p.NumJugadores = 0;
    for (int i = 1; i <= 4; ++i)
        if (p.EstadoJugador[i] == 1) ++p.NumJugadores;
}

void EstableceManoNueva(Contexto& c) {
    c.flujo.EsperandoContinuar = false;
    EstableceManoNueva(c.mesa);
}

void EstableceManoNueva(EstadoMesa& m) {
    m.JugadorTurno = 1;
    m.JugadorSalida = 1;
    m.NumJugada = 1;
    m.ManoEnJuego = false;
    m.ManoSinRepartir = false;
    m.ManoRecortada = false;
    m.FinRevisado = {};
    m.ParejaGanadoraMano = 0;
    m.JugadorGanadorMano = 0;
    m.FichasRecibidas = {0, 7, 7, 7, 7};
    m.FichasMonton = 0;
    // No tile of an earlier hand may stay on the table to be played or scored.
    for (auto& mano : m.Manos) mano.fill(CasillaMano{});
    m.Monton.fill(CasillaMonton{});
    m.FichasEnMano.fill(0);
    m.Extremos = {0, PintaNinguna, PintaNinguna};
    m.FichasRama.fill(0);
    // Empty records rather than none, so that a reader of play 1 finds a record.
    m.Jugadas.assign(11, RegJugada{});
    m.GeometriaJugadas.assign(11, RegGeometriaJugada{});
    m.ManoTerminada = true;
}

void PonRegistroArchivo(std::string& contenido, int numero, const std::string& registro) {
    if (numero < 1) return;
    const std::size_t inicio = static_cast<std::size_t>(numero - 1) * LongitudRegistro;
    if (contenido.size() < inicio + LongitudRegistro) contenido.resize(inicio + LongitudRegistro, ' ');
    contenido.replace(inicio, LongitudRegistro, registro, 0, LongitudRegistro);
}

bool LeeRegistroArchivo(const Contexto& c, const std::string& codigo, int numero, std::string& destino) {
    if (!CodigoPermiteRuta(codigo)) return false;
    std::ifstream f(RutaArchivoPartida(c, codigo), std::ios::binary);
    return f && LeeRegistro(f, numero, destino);
}

bool LeeRegistroListado(const Contexto& c, const std::string& nombre, int numero, std::string& destino) {
    if (!EsNombreListado(nombre)) return false;
    const fs::path ruta = fs::path(c.ajustes.RutaDatos) / nombre;
    // Only a regular file: a pipe or a device under a game's name would block.
    std::error_code ec;
    if (!fs::is_regular_file(ruta, ec)) return false;
    std::ifstream f(ruta, std::ios::binary);
    return f && LeeRegistro(f, numero, destino);
}

bool LeeArchivoPartida(Contexto& c, const std::string& codigo, std::string& contenido) {
    c.partida.ErrorCarga = 0;
    std::string bytes;
    std::int16_t error = CodigoPermiteRuta(codigo) ? LeeContenido(RutaArchivoPartida(c, codigo), bytes)
                                                   : ErrorNombreArchivo;
    // A game file holds at least a general record that can be used.
    if (error == 0) {
        if (bytes.size() < LongitudRegistro) {
            error = ErrorAccesoArchivo;
        } else {
            c.partida.RegistroGeneral = bytes.substr(0, LongitudRegistro);
            if (!CargaRegistroGeneral(c)) error = ErrorAccesoArchivo;
        }
    }
    if (error != 0) {
        AvisaErrorCarga(c, error, true);
        return false;
    }
    contenido = std::move(bytes);
    return true;
}

void CargaPartida(Contexto& c, const std::string& codigo, bool soloGeneral, bool conservaJugadores) {
    c.partida.ErrorCarga = 0;
    // Rules held for the next deal or game belonged to the game this one replaces.
    c.partida.ReglasRetenidas.reset();
    c.flujo.ConfiguracionRetenida.clear();
    // So were the deal's sizes an open rules window found it dealt with.
    c.flujo.RepartoEnVigor.reset();
    if (!CodigoPermiteRuta(codigo)) {
        AvisaErrorCarga(c, ErrorNombreArchivo);
        CargaFallida(c, conservaJugadores);
        return;
    }
    const fs::path ruta = RutaArchivoPartida(c, codigo);
    // Something other than a file in its place (a folder opens but reads
    // nothing) is a failed open, reported, not a silent new game.
    std::error_code ec;
    std::ifstream f;
    if (!fs::exists(ruta, ec) || fs::is_regular_file(ruta, ec)) f.open(ruta, std::ios::binary);
    if (!f.is_open()) {
        AvisaErrorCarga(c, ErrorDeApertura(ruta));
        CargaFallida(c, conservaJugadores);
        return;
    }

    std::string registro;
    if (LeeRegistro(f, 1, registro)) {
        c.partida.RegistroGeneral = registro;
        if (!CargaRegistroGeneral(c)) EstableceValoresPartidaNueva(c, conservaJugadores);
    } else {
        EstableceValoresPartidaNueva(c, conservaJugadores);
    }
    if (soloGeneral) return;

    if (c.partida.CodigoPartida == CodigoSinPartida) {
        c.mesa.ManoEnJuego = false;
        c.mesa.ManoTerminada = true;
        c.mesa.ManoSinRepartir = false;
        c.partida.ResultadosMano.fill(RegResultadoMano{});
        return;
    }
    const int k = c.partida.NumMano;
    const bool leido = k >= 1 && LeeRegistro(f, k + 1, registro);
    CargaManoActual(c, leido ? &registro : nullptr);
}

bool GrabaPartida(Contexto& c, const std::string& codigo, bool soloGeneral, bool avisaFallo) {
    if (!CodigoPermiteRuta(codigo)) {
        AvisaErrorGrabacion(c, codigo, ErrorNombreArchivo, avisaFallo);
        return false;
    }
    const fs::path ruta = RutaArchivoPartida(c, codigo);
    std::error_code ec;

    // The old file whole, so that every record not written now stays as it was.
    std::string contenido;
    if (fs::exists(fs::status(ruta, ec))) {
        const std::int16_t error = LeeContenido(ruta, contenido);
        if (error != 0) {
            AvisaErrorGrabacion(c, codigo, error, avisaFallo);
            return false;
        }
    }

    // While the recorder shows an earlier play, what is saved is the game as it stands.
    EstadoMesa real;
    RegResultadoMano resultadoReal;
    const bool revisada = HallaManoReal(c, real, resultadoReal);
    // The rules in force, also while a window shows others.
    ComponeConfiguracionEnVigor(c, revisada ? &resultadoReal : nullptr);
    PonRegistroArchivo(contenido, 1, c.partida.RegistroGeneral);
    const int k = c.partida.NumMano;
    if (c.partida.CodigoPartida != CodigoSinPartida && !soloGeneral && k >= 1 && k <= MaxManosPartida) {
        if (revisada) {
            c.partida.RegistroMano = RegistroDeMano(real, c.partida.NumMano, c.flujo.EsperandoContinuar);
        } else if (ManoPorRepartir(c.mesa)) {
            // A hand not dealt whole goes into the file as a hand never dealt: no tile,
            // and a first play without action, which every reader, this one and those
            // before it, refuses and so deals the hand again.
            EstadoMesa vacia;
            EstableceManoNueva(vacia);
            c.partida.RegistroMano = RegistroDeMano(vacia, c.partida.NumMano, false);
        } else {
            ComponeRegistroMano(c);
        }
        PonRegistroArchivo(contenido, k + 1, c.partida.RegistroMano);
    }
    return EscribeArchivoPartida(c, codigo, contenido, avisaFallo);
}

bool EscribeArchivoPartida(Contexto& c, const std::string& codigo, const std::string& contenido, bool avisaFallo) {
    if (!CodigoPermiteRuta(codigo)) {
        AvisaErrorGrabacion(c, codigo, ErrorNombreArchivo, avisaFallo);
        return false;
    }
    const fs::path ruta = RutaArchivoPartida(c, codigo);
    std::error_code ec;
    if (!PreparaCarpeta(ruta)) {
        AvisaErrorGrabacion(c, codigo, ErrorRutaNoExiste, avisaFallo);
        return false;
    }
    // A temporary left by an interrupted save goes first, whatever it is.
    fs::path temporal = ruta;
    temporal += ".tmp";
    if (fs::symlink_status(temporal, ec).type() != fs::file_type::not_found) fs::remove(temporal, ec);

    errno = 0;
    {
        std::ofstream f(temporal, std::ios::binary | std::ios::trunc);
        if (f) f.write(contenido.data(), static_cast<std::streamsize>(contenido.size()));
        if (f) f.flush();
        if (f) f.close();
        if (!f) {
            const int e = errno;
            fs::remove(temporal, ec);
            AvisaErrorGrabacion(c, codigo, ErrorDeEscritura(e), avisaFallo);
            return false;
        }
    }
    fs::rename(temporal, ruta, ec);
    if (ec) {
        fs::remove(temporal, ec);
        AvisaErrorGrabacion(c, codigo, ErrorAccesoArchivo, avisaFallo);
        return false;
    }
    if (codigo == CodigoRecuperacion) c.partida.ErrorRecuperacionAvisado = false;
    return true;
}

bool BorraArchivoPartida(Contexto& c, const std::string& codigo) {
    if (!CodigoPermiteRuta(codigo)) {
        AvisaErrorBorrado(c, ErrorNombreArchivo);
        return false;
    }
    if (EsCodigoReservado(codigo)) return false;
    std::error_code ec;
    fs::remove(RutaArchivoPartida(c, codigo), ec);
    if (!ec) return true;
    AvisaErrorBorrado(c, ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
                                 ec == std::errc::read_only_file_system
                             ? ErrorSinPermiso
                             : ErrorAccesoArchivo);
    return false;
}

void BorraArchivoRecuperacion(Contexto& c) {
    std::error_code ec;
    fs::remove(RutaArchivoPartida(c, std::string(CodigoRecuperacion)), ec);
}

void GuardaPartidaArchivadaModificada(Contexto& c) {
    EstadoPartida& p = c.partida;
    c.flujo.RespuestaMensaje = false;
    if (p.PartidaArchivadaModificada) {
        const std::string b14(14, ' ');
        std::string texto = "Ha modificado una partida que está archivada en el Histórico con el código";
        texto += Crlf;
        texto += Crlf;
        texto += b14 + FechaDeCodigoPartida(p.CodigoPartidaOriginal);
        const std::string titulo = CentraEntreParentesis(p.TituloPartida);
        if (!titulo.empty()) texto += Crlf + titulo;
        texto += Crlf;
        texto += Crlf;
        texto += "Si pulsa el botón  Aceptar  se guardará esta partida modificada con el nuevo código";
        texto += Crlf;
        texto += Crlf;
        texto += b14 + FechaDeCodigoPartida(p.CodigoPartida);
        texto += Crlf;
        texto += Crlf;
        texto += "Si pulsa el botón  Cancelar, no se guardarán los cambios.";
        c.kit->MuestraMensaje("Modificar partida archivada", texto, 13, 2, 2181);
    }
    if (c.flujo.RespuestaMensaje) {
        GrabaPartida(c, p.CodigoPartida, true);
    } else {
        BorraArchivoPartida(c, p.CodigoPartida);
    }
    p.PartidaArchivadaAbierta = false;
    p.CodigoPartidaOriginal = Blancos12;
    p.CodigoPartidaNueva = Blancos12;
}

}  // namespace tarvelo
