// The game file "<code>.ddt" in the data folder: fixed records of 3730 bytes,
// record 1 the general record and record k + 1 the record of hand k. A save
// writes the general record and the current hand's record, a load reads the
// same two; the other records stay as they were.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tarvelo {

struct Contexto;
struct EstadoMesa;

// Load error numbers, as the load's message shows them.
inline constexpr std::int16_t ErrorNombreArchivo = 52;    // the code may not name a file
inline constexpr std::int16_t ErrorArchivoNoExiste = 53;  // silent: a new game
inline constexpr std::int16_t ErrorSinPermiso = 70;
inline constexpr std::int16_t ErrorAccesoArchivo = 75;
inline constexpr std::int16_t ErrorRutaNoExiste = 76;     // the data folder is missing

// The file of a code: RutaDatos, the code and ".ddt".
std::filesystem::path RutaArchivoPartida(const Contexto& c, const std::string& codigo);

// Loads the game of `codigo`: the general record and, unless `soloGeneral`,
// the record of hand NumMano. A missing file gives a new game's defaults and a
// fresh hand, and has the settings saved; `conservaJugadores` keeps the seats
// and rules on the table instead of resetting them (the network recovery and
// the history ask for that). A hand record that is missing or damaged, or that
// of a hand never dealt whole, leaves no hand on the table: hands and stock cleared and ManoSinRepartir set, so
// that the same hand is dealt again.
void CargaPartida(Contexto& c, const std::string& codigo, bool soloGeneral = false,
                  bool conservaJugadores = false);

// Saves the general record and, unless `soloGeneral` or the game on the table
// is "000000000000", the current hand's record, into the file of `codigo`; a
// hand not dealt whole is written as one never dealt (ManoPorRepartir).
// The file is replaced whole (a complete copy written beside it and renamed
// over it). A failure is shown through the message box and returns false;
// for the recovery file only the first of a run of failures is shown. Without
// `avisaFallo` a failure is not shown (a save that another one soon repeats).
// While the recorder reviews a hand, the hand saved is the one it reviews as it really
// stands, whatever play the recorder shows (HallaManoReal).
bool GrabaPartida(Contexto& c, const std::string& codigo, bool soloGeneral = false, bool avisaFallo = true);

// Settles a copy of an archived game: asks whether to keep the changes when
// there are any, then saves its general record or deletes its file. The
// answer is left in RespuestaMensaje (true: kept).
void GuardaPartidaArchivadaModificada(Contexto& c);

// Deletes the game file of `codigo`; a missing file is no error, any other
// failure is reported ("Error FC en el borrado de la partida"). The reserved
// codes name no game of their own and are left alone. True when deleted.
bool BorraArchivoPartida(Contexto& c, const std::string& codigo);

// Deletes the network game's recovery file "888888888888.ddt", silently: the game
// it held is over or replaced, and no later hand-over may resume it.
void BorraArchivoRecuperacion(Contexto& c);

// A new game's players, rules and game state (every other value stays);
// with `conservaJugadores` the seats and rules stay too.
void EstableceValoresPartidaNueva(Contexto& c, bool conservaJugadores = false);

// No hand on the table: fresh counters, empty hands, stock and play records.
void EstableceManoNueva(Contexto& c);
void EstableceManoNueva(EstadoMesa& m);

// Sets hand NumMano on the table from `registro`, its record as the game's file holds
// it (null when the file has none), as CargaPartida does: a record that is missing,
// damaged or that of a hand never dealt whole leaves no hand on the table and, in a game
// in progress, the hand to deal again under the same number without a result
// (ManoSinRepartir). True when the hand was read.
bool CargaManoActual(Contexto& c, const std::string* registro);

// The hand on the table is not dealt whole (a deal under way, its returns or its
// leader still to come) or was lost on loading: a save keeps it as a hand never
// dealt, so that it is dealt again.
bool ManoPorRepartir(const EstadoMesa& m);

// Reads record `numero` (from 1) of the file of `codigo` into `destino`.
// False when the file cannot be read or ends before the end of that record.
bool LeeRegistroArchivo(const Contexto& c, const std::string& codigo, int numero, std::string& destino);

// The same for a file of the data folder named as its listing gives it, whether
// or not the name is a game code: a plain name ending in ".ddt" (any case) of a
// regular file. A name with a folder part is refused.
bool LeeRegistroListado(const Contexto& c, const std::string& nombre, int numero, std::string& destino);

// Reads the whole file of `codigo` into `contenido` and its general record into
// the game state, as the source of a copy. A file that cannot be read, has no
// whole general record or one that is refused is reported as a failed load
// and returns false, leaving `contenido` as it was.
bool LeeArchivoPartida(Contexto& c, const std::string& codigo, std::string& contenido);

// Places record `numero` (from 1) in a file's bytes; a gap before it is left blank.
void PonRegistroArchivo(std::string& contenido, int numero, const std::string& registro);

// Writes `contenido` as the whole file of `codigo`: complete beside it under a
// temporary name, then renamed into place, so the file is replaced whole or not
// at all (GrabaPartida saves through it). Creates a missing data folder. A
// failure is shown through the message box and returns false.
bool EscribeArchivoPartida(Contexto& c, const std::string& codigo, const std::string& contenido,
                           bool avisaFallo = true);

}  // namespace tarvelo
