// Shared fixtures of the game-file tests: a game and a hand with known values,
// the literal records those values must produce (placed column by column from
// the record layouts, independently of the writers), and field comparisons.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/contexto.h"
#include "engine/mesa.h"

namespace tarvelo::prueba {

// Puts `bytes` at column `col` (from 1) of a record.
inline void Pon(std::string& r, int col, std::string_view bytes) {
    // Columns count from 1, so col must be at least 1; column 13 is offset 12.
    const auto inicio = static_cast<std::size_t>(col - 1);
    // Grows the record with blanks when the bytes end past it. The record builders below start at
    // 3730 blanks and keep that length as long as their fields fit inside.
    if (r.size() < inicio + bytes.size()) r.resize(inicio + bytes.size(), ' ');
    std::copy(bytes.begin(), bytes.end(), r.begin() + static_cast<std::ptrdiff_t>(inicio));
}

// Joins n copies of s; zero or a negative n gives an empty string.
inline std::string Repite(std::string_view s, int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += s;
    return t;
}

// A written record against one laid out by hand, naming the first column that differs.
inline void CompruebaRegistroLiteral(const std::string& escrito, const std::string& esperado) {
    // The length is checked first because the loop indexes escrito by the positions of esperado,
    // which must not be longer than 3730. A failed ASSERT leaves this helper, not the test that
    // called it.
    ASSERT_EQ(escrito.size(), 3730u);
    // Stopping at the first difference keeps one shifted field from being reported again at the
    // columns after it.
    for (std::size_t i = 0; i < esperado.size(); ++i) ASSERT_EQ(escrito[i], esperado[i]) << "column " << i + 1;
}

// A pairs game in its third hand, with accented names and room data.
inline void PonPartidaEjemplo(Contexto& c) {
    // Fields not assigned here keep what c already held, so start from a fresh Contexto.
    // RegistroGeneralEjemplo repeats these values by hand, so a change here needs the same change
    // there.
    EstadoPartida& p = c.partida;
    p.CodigoPartida = "201108021632";
    // Slot 0 is a filler in the per-seat arrays; seats run from 1 to 4. "Ana María" has exactly
    // nine characters and fills the name field with no blank left over.
    p.NombreJugador = {"", "Ñandú", "Pérez", "Juan", "Ana María"};
    p.NivelJugador = {0, 5, 100, 50, 0};
    p.EstadoJugador = {0, 1, 1, 1, 1};
    p.FichasVisibles = {0, 1, 2, 1, 2};
    p.ControlJugador = {0, 2, 1, 2, 1};
    p.CaracterJugador = {0, 3, 1, 2, 2};
    p.NumJugadores = 4;
    p.SentidoJuego = 1;
    p.PasoSentido = 1;
    p.ModoJuego = 1;
    p.SistemaReparto = 3;
    p.JugadorConNDobles = 4;
    p.TurnoSalida = 5;
    p.PrimeraMano = 2;
    p.SistemaAnotacion = 2;
    p.PuntosQueSeSuman = 2;
    p.ParejaQueSeAnota = 2;
    p.GanadorSiEmpate = 3;
    p.SalidaSiEmpate = 2;
    p.PausaEntreJugadas = true;
    p.PararSiPasa = false;
    p.TantosMasSalida = true;
    p.ModalidadTutorial = false;
    p.TantosPartida = 100;
    p.LimitePartida = 125;
    p.TantosSalida = 25;
    p.FichasPorJugador = 7;
    p.RemanentesMonton = 2;
    p.PartidaEnJuego = true;
    p.NumMano = 3;
    p.JugadorSalidaPartida = 2;
    p.GanadorPartida = 0;
    // This text and the title, pair names and user names below are padded to their full field
    // widths (12, 30 or 40), because ExpectPartidaIgual compares whole strings, trailing blanks
    // included.
    p.FechaFinPartida = std::string(12, ' ');
    p.PartidaImportada = true;
    p.AnaIzq = 60;
    p.AnaSup = 70;
    p.AnaAncho = 400;
    p.AnaAlto = 300;
    c.flujo.PuestoRed = 4;
    p.TituloPartida = "Partida de prueba" + std::string(13, ' ');
    p.NumeroPartidaSala = 12;
    p.NumeroMesaSala = 7;
    p.NombrePareja[1] = "Los ases" + std::string(22, ' ');
    p.NombrePareja[2] = "Las damas" + std::string(21, ' ');
    for (int i = 1; i <= 4; ++i) {
        // Eight characters and 32 blanks make 40, which is why the user at column 366 has its
        // level at column 406.
        p.UsuarioPartida[i] = "usuario" + std::to_string(i) + std::string(32, ' ');
        p.NivelUsuarioPartida[i] = static_cast<std::int16_t>(i + 2);
    }
    // The record swaps the middle two values: {2, 4, 1, 27} is written as 2, 1, 4, 027. Hand 3 is
    // the one in play, so it has a starter but no winner or points yet.
    p.ResultadosMano[1] = {2, 4, 1, 27};    // Salidor, Ganador, ParejaVencedora, Tantos
    p.ResultadosMano[2] = {3, 1, 2, 105};
    p.ResultadosMano[3] = {1, 0, 0, 0};
}

// The record the game above must give, written column by column.
inline std::string RegistroGeneralEjemplo() {
    // Columns that no Pon call touches stay blank, and the comparison covers them too, so a writer
    // that puts anything in a gap between fields fails.
    std::string r(3730, ' ');
    Pon(r, 1, "201108021632");
    // Seat blocks at 13, 44, 75, 106: name(9) level(3) state visible control character.
    Pon(r, 13, "\xD1" "and\xFA    " "005" "1" "1" "2" "3");
    Pon(r, 44, "P\xE9rez    " "100" "1" "2" "1" "1");
    Pon(r, 75, "Juan     " "050" "1" "1" "2" "2");
    // The literal is split after \xED because a hex escape swallows the hex digits that follow it,
    // and the letter a is one. "P\xE9rez" needs no split, since r is not a hex digit.
    Pon(r, 106, "Ana Mar\xED" "a" "000" "1" "2" "1" "2");
    // From the third digit on, the values follow the order of the fixture's assignments,
    // SistemaReparto 3, JugadorConNDobles 4, TurnoSalida 5, and so on to SalidaSiEmpate 2.
    Pon(r, 153, "11345222232");  // 153..163
    // A flag takes two columns, -1 for true and 0 with a blank for false: PausaEntreJugadas,
    // PararSiPasa, TantosMasSalida and ModalidadTutorial.
    Pon(r, 164, "-1" "0 " "-1" "0 ");
    // Numbers are filled with zeros to their own widths, so 25 in three columns is 025. The run
    // takes 20 columns, 178 to 197, and the end date follows at 198.
    Pon(r, 178, "100" "125" "025" "07" "02" "-1" "003" "2" "0");
    Pon(r, 198, "            ");
    Pon(r, 210, "-1");
    // The four Ana values take four digits each; the closing 4 is PuestoRed, which lives in flujo
    // and not in EstadoPartida.
    Pon(r, 240, "0060" "0070" "0400" "0300" "4");
    Pon(r, 270, "Partida de prueba             ");
    Pon(r, 300, "12" "007");
    Pon(r, 305, "Los ases                      ");
    Pon(r, 335, "Las damas                     ");
    Pon(r, 366, "usuario1");
    Pon(r, 406, "03");
    Pon(r, 408, "usuario2");
    Pon(r, 448, "04");
    Pon(r, 450, "usuario3");
    Pon(r, 490, "05");
    Pon(r, 492, "usuario4");
    Pon(r, 532, "06");
    // Results in file order: Salidor, ParejaVencedora, Ganador, Tantos.
    Pon(r, 599, "214027" "321105" "100000");
    return r;
}

// A whole deal, before any play: each seat holds the tiles listed for it, in
// hand, and the stock the rest of the set in tile-number order.
inline void Reparte(EstadoMesa& m, const std::array<std::vector<std::pair<int, int>>, 5>& manos) {
    // Has 29 entries so that tile numbers 1 to 28 index it directly; entry 0 is unused.
    std::array<bool, 29> dada{};
    // Hands and stock are emptied first so that no tile of an earlier deal survives. The plays,
    // the ends and the turn are left as they were.
    for (auto& mano : m.Manos) mano.fill(CasillaMano{});
    m.Monton.fill(CasillaMonton{});
    // The list at index 0 is ignored, and a seat with an empty list ends with no tiles and counts
    // of 0.
    for (std::size_t p = 1; p <= 4; ++p) {
        for (std::size_t i = 0; i < manos[p].size(); ++i) {
            const auto [a, b] = manos[p][i];
            // Slots count from 1, so the first listed tile goes to slot 1 and slot 0 stays empty.
            m.Manos[p][i + 1] = {static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), FichaEnMano};
            dada[static_cast<std::size_t>(NumeroDeFicha(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)))] =
                true;
        }
        // Received and held are equal because nothing has been played or drawn yet.
        m.FichasRecibidas[p] = m.FichasEnMano[p] = static_cast<std::int16_t>(manos[p].size());
    }
    std::size_t s = 0;
    // Tiles not marked as dealt fill the stock from slot 1 without gaps. Two hands of seven
    // different tiles leave 14 here, and four leave none.
    for (std::int16_t t = 1; t <= 28; ++t)
        if (!dada[static_cast<std::size_t>(t)]) m.Monton[++s] = {ValorMayorFicha(t), ValorMenorFicha(t)};
    m.FichasMonton = static_cast<std::int16_t>(s);
}

// The seated seats' FichasPorJugador tiles each in tile-number order from seat 1.
inline void RepartoEnOrden(Contexto& c) {
    std::array<std::vector<std::pair<int, int>>, 5> manos;
    // The tile number runs on from one seat to the next, so no tile is dealt twice. With seats 2
    // and 4 seated and 7 tiles each, seat 2 gets 1 to 7, seat 4 gets 8 to 14, and 15 to 28 go to
    // the stock.
    std::int16_t t = 1;
    for (std::size_t p = 1; p <= 4; ++p) {
        // A seat whose state is not 1 takes no tiles and uses up no numbers.
        if (c.partida.EstadoJugador[p] != 1) continue;
        // Nothing stops t at 28, so seated players times FichasPorJugador must not exceed the 28
        // tiles of the set.
        for (int i = 0; i < c.partida.FichasPorJugador; ++i, ++t) manos[p].push_back({ValorMayorFicha(t), ValorMenorFicha(t)});
    }
    Reparte(c.mesa, manos);
}

// A two-player hand (seats 2 and 4) in its fourth play: seat 2 led 6-4 on
// end 1, seat 4 drew 3-2 and laid 6-1 on end 2 with many facts recorded.
inline void PonManoEjemplo(Contexto& c) {
    // Changes just the game fields that a two-player hand needs, so it can be applied on top of
    // PonPartidaEjemplo; the other game fields stay as they are.
    EstadoPartida& p = c.partida;
    p.ModoJuego = 2;
    // State 1 marks the two seats that play; seats 1 and 3 have state 2 and receive no tiles.
    p.EstadoJugador = {0, 2, 1, 2, 1};
    p.NumJugadores = 2;
    p.FichasPorJugador = 7;
    p.NumMano = 5;

    EstadoMesa& m = c.mesa;
    // Each row is the two pips and the state of the tile, where 1 marks the one tile each seat has
    // laid: 6-4 here and 6-1 for seat 4.
    const int mano2[7][3] = {{6, 4, 1}, {5, 5, 0}, {3, 3, 0}, {2, 0, 0}, {1, 1, 0}, {6, 6, 0}, {4, 3, 0}};
    const int mano4[8][3] = {{0, 0, 0}, {6, 1, 1}, {5, 2, 0}, {4, 4, 0}, {1, 0, 0}, {2, 2, 0}, {6, 5, 0}, {3, 2, 0}};
    // Slots beyond the listed tiles keep the default CasillaMano, which the record shows as 999.
    for (auto& mano : m.Manos) mano.fill(CasillaMano{});
    for (int s = 0; s < 7; ++s)
        m.Manos[2][static_cast<std::size_t>(s + 1)] = {static_cast<std::int16_t>(mano2[s][0]),
                                                       static_cast<std::int16_t>(mano2[s][1]),
                                                       static_cast<std::int16_t>(mano2[s][2])};
    for (int s = 0; s < 8; ++s)
        m.Manos[4][static_cast<std::size_t>(s + 1)] = {static_cast<std::int16_t>(mano4[s][0]),
                                                       static_cast<std::int16_t>(mano4[s][1]),
                                                       static_cast<std::int16_t>(mano4[s][2])};
    // The last entry, 3-2, is the tile seat 4 has drawn. It stays in slot 14 while FichasMonton
    // drops to 13, so the count and not the slots says what is left; the record still writes all
    // 14.
    const int monton[14][2] = {{2, 1}, {3, 0}, {3, 1}, {4, 0}, {4, 1}, {4, 2}, {5, 0},
                               {5, 1}, {5, 3}, {5, 4}, {6, 0}, {6, 2}, {6, 3}, {3, 2}};
    for (int s = 0; s < 14; ++s)
        m.Monton[static_cast<std::size_t>(s + 1)] = {static_cast<std::int16_t>(monton[s][0]),
                                                     static_cast<std::int16_t>(monton[s][1])};
    m.FichasMonton = 13;
    // Seat 4 received 7 tiles and drew one, so 8; with one laid it holds 7, and seat 2 holds 6 of
    // its 7. Those 13, the 2 laid and the 13 in stock make the 28 of the set.
    m.FichasRecibidas = {0, 0, 7, 0, 8};
    m.FichasEnMano = {0, 0, 6, 0, 7};
    // End 1 still shows the 4 of 6-4. End 2 shows 1, because 6-1 covered the 6 and left its 1
    // open.
    m.Extremos = {0, 4, 1};
    m.FichasRama = {0, 1, 1};
    m.NumJugada = 4;
    m.JugadorTurno = 2;
    m.JugadorSalida = 2;
    m.ManoEnJuego = true;
    m.ManoTerminada = false;
    m.ParejaGanadoraMano = 0;
    m.JugadorGanadorMano = 0;
    m.AzarMano = 42;
    m.PintaSalida1 = 9;
    m.PintaSalida2 = 9;
    m.ResultadoCierre = 0;
    // Three plays are recorded while NumJugada is 4: the fourth belongs to seat 2 and has not been
    // made.
    m.UltimaJugadaGrabada = 3;
    c.flujo.EsperandoContinuar = true;

    // Plays are indexed from 1, so 15 entries hold plays 1 to 14 and entry 0 is unused.
    m.Jugadas.assign(15, RegJugada{});
    m.GeometriaJugadas.assign(15, RegGeometriaJugada{});
    RegJugada& j1 = m.Jugadas[1];
    j1.Jugador = 2; j1.CaraCubre = 6; j1.CaraAbre = 4; j1.Accion = 1;
    j1.ManoGeneral = 2; j1.ManoPropia = 2; j1.ManoRival = 4; j1.MontonPrevio = 14;
    // Mixta, ExtremosPrevios and OtroExtremo do not show in this play's block of
    // RegistroManoEjemplo, so a reader has to work them out from the rest.
    j1.Mixta = -1; j1.ExtremosPrevios = {0, 4, 6}; j1.OtroExtremo = 6;
    RegJugada& j2 = m.Jugadas[2];
    // A draw, not a laid tile: the pips are those of the 3-2 taken from the stock of 14, and the
    // ends stay 4 and 6 for the next play.
    j2.Jugador = 4; j2.CaraCubre = 3; j2.CaraAbre = 2; j2.Accion = 8; j2.MontonPrevio = 14;
    j2.ExtremosPrevios = {0, 4, 6};
    RegJugada& j3 = m.Jugadas[3];
    j3.Jugador = 4; j3.CaraCubre = 6; j3.CaraAbre = 1; j3.Accion = 2; j3.FuePensada = -1; j3.Tiempo = 7;
    j3.ManoGeneral = 4; j3.ManoPropia = 4; j3.ManoRival = 2; j3.DuenoOtroExtremo = 2;
    j3.Mixta = -1; j3.ExtremosPrevios = {0, 4, 6}; j3.OtroExtremo = 4;
    const int hechos[] = {1, 1, 0, 3, 1, 0, 1, 0, 1, 2, 19, 4, 2, 7, 1, 1, 28,
                          0, 1, 2, 0, 1, 0, 1, 5, 6, 3, 2, 0, 1, 2, 3, 13};  // fields 16..48
    // Field i takes hechos[i - 16], so the 33 values must match fields 16 to 48 one for one; field
    // 48, the last, gets 13.
    for (int i = 16; i <= 48; ++i) j3.Campo(i) = static_cast<std::int16_t>(hechos[i - 16]);
}

// The record the hand above must give, written column by column.
inline std::string RegistroManoEjemplo() {
    std::string r(3730, ' ');
    // Carries the received counts 00 07 00 08 and the stock count 13, but not FichasEnMano,
    // Extremos or FichasRama. Those can be derived: seat 4 received 8 and laid 1, so it holds 7.
    Pon(r, 1, "005" "2" "2" "04" "-1" "-1" "0" "0" "00" "07" "00" "08" "13");
    Pon(r, 46, "42" "9" "9" "0");
    // Hands from column 70: 21 slots of (pip A, pip B, state) per seat.
    Pon(r, 70, Repite("999", 21) +
                   "641" "550" "330" "200" "110" "660" "430" + Repite("999", 14) +
                   Repite("999", 21) +
                   "000" "611" "520" "440" "100" "220" "650" "320" + Repite("999", 13));
    // Stock from column 322: 14 slots of (pip A, pip B).
    Pon(r, 322, "21" "30" "31" "40" "41" "42" "50" "51" "53" "54" "60" "62" "63" "32");
    // Play blocks of 60 columns from 371. Relative columns: 1-4 player, covered,
    // open, action; 5-6 flag; 7-8 time; 9-12 manos and owner; 13-19 blank; 20
    // field 30; 21-30 fields 16-25; 31-32 f26; 33 f27; 34 f28; 35-36 f29;
    // 37 f31; 38-39 f32; 40-54 fields 33-47; 55-56 f48; 57-60 blank.
    Pon(r, 371, "2641" "0 " "00" "2240" "       " "0" "0000000000" "00" "0" "0" "00" "0" "00"
                "000000000000000" "14" "    ");
    // Play j starts at column 371 + 60 * (j - 1), so play 2 is at 431. Being a draw, it has zeros
    // for the manos and the owner.
    Pon(r, 431, "4328" "0 " "00" "0000" "       " "0" "0000000000" "00" "0" "0" "00" "0" "00"
                "000000000000000" "14" "    ");
    // Field 30 is written ahead of field 16, so the lone 1 after the blanks is field 30 and
    // 1103101012 are fields 16 to 25.
    Pon(r, 491, "4612" "-1" "07" "4422" "       " "1" "1103101012" "19" "4" "2" "07" "1" "28"
                "012010156320123" "13" "    ");
    // Everything from column 551 stays blank, which includes the block of the pending play 4.
    return r;
}

// The fields the general record carries.
inline void ExpectPartidaIgual(const Contexto& a, const Contexto& b) {
    // EXPECT is used throughout so that one run reports all the fields that differ, not just the
    // first.
    const EstadoPartida& x = a.partida;
    const EstadoPartida& y = b.partida;
    EXPECT_EQ(x.CodigoPartida, y.CodigoPartida);
    // Slot 0 of the per-seat arrays is not compared.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(x.NombreJugador[i], y.NombreJugador[i]) << i;
        EXPECT_EQ(x.NivelJugador[i], y.NivelJugador[i]) << i;
        EXPECT_EQ(x.EstadoJugador[i], y.EstadoJugador[i]) << i;
        EXPECT_EQ(x.FichasVisibles[i], y.FichasVisibles[i]) << i;
        EXPECT_EQ(x.ControlJugador[i], y.ControlJugador[i]) << i;
        EXPECT_EQ(x.CaracterJugador[i], y.CaracterJugador[i]) << i;
        EXPECT_EQ(x.UsuarioPartida[i], y.UsuarioPartida[i]) << i;
        EXPECT_EQ(x.NivelUsuarioPartida[i], y.NivelUsuarioPartida[i]) << i;
    }
    EXPECT_EQ(x.NumJugadores, y.NumJugadores);
    EXPECT_EQ(x.SentidoJuego, y.SentidoJuego);
    EXPECT_EQ(x.PasoSentido, y.PasoSentido);
    EXPECT_EQ(x.ModoJuego, y.ModoJuego);
    EXPECT_EQ(x.SistemaReparto, y.SistemaReparto);
    EXPECT_EQ(x.JugadorConNDobles, y.JugadorConNDobles);
    EXPECT_EQ(x.TurnoSalida, y.TurnoSalida);
    EXPECT_EQ(x.PrimeraMano, y.PrimeraMano);
    EXPECT_EQ(x.SistemaAnotacion, y.SistemaAnotacion);
    EXPECT_EQ(x.PuntosQueSeSuman, y.PuntosQueSeSuman);
    EXPECT_EQ(x.ParejaQueSeAnota, y.ParejaQueSeAnota);
    EXPECT_EQ(x.GanadorSiEmpate, y.GanadorSiEmpate);
    EXPECT_EQ(x.SalidaSiEmpate, y.SalidaSiEmpate);
    EXPECT_EQ(x.PausaEntreJugadas, y.PausaEntreJugadas);
    EXPECT_EQ(x.PararSiPasa, y.PararSiPasa);
    EXPECT_EQ(x.TantosMasSalida, y.TantosMasSalida);
    EXPECT_EQ(x.ModalidadTutorial, y.ModalidadTutorial);
    EXPECT_EQ(x.TantosPartida, y.TantosPartida);
    EXPECT_EQ(x.LimitePartida, y.LimitePartida);
    EXPECT_EQ(x.TantosSalida, y.TantosSalida);
    EXPECT_EQ(x.FichasPorJugador, y.FichasPorJugador);
    EXPECT_EQ(x.RemanentesMonton, y.RemanentesMonton);
    EXPECT_EQ(x.PartidaEnJuego, y.PartidaEnJuego);
    EXPECT_EQ(x.NumMano, y.NumMano);
    EXPECT_EQ(x.JugadorSalidaPartida, y.JugadorSalidaPartida);
    EXPECT_EQ(x.GanadorPartida, y.GanadorPartida);
    EXPECT_EQ(x.FechaFinPartida, y.FechaFinPartida);
    EXPECT_EQ(x.PartidaImportada, y.PartidaImportada);
    EXPECT_EQ(x.AnaIzq, y.AnaIzq);
    EXPECT_EQ(x.AnaSup, y.AnaSup);
    EXPECT_EQ(x.AnaAncho, y.AnaAncho);
    EXPECT_EQ(x.AnaAlto, y.AnaAlto);
    EXPECT_EQ(a.flujo.PuestoRed, b.flujo.PuestoRed);
    EXPECT_EQ(x.TituloPartida, y.TituloPartida);
    EXPECT_EQ(x.NumeroPartidaSala, y.NumeroPartidaSala);
    EXPECT_EQ(x.NumeroMesaSala, y.NumeroMesaSala);
    EXPECT_EQ(x.NombrePareja[1], y.NombrePareja[1]);
    EXPECT_EQ(x.NombrePareja[2], y.NombrePareja[2]);
    // Compares the whole container, including the hands not yet played, so a reader must leave
    // those at the values the other game has.
    EXPECT_TRUE(x.ResultadosMano == y.ResultadosMano);
}

// The state the hand record carries or the reader rebuilds.
inline void ExpectManoIgual(const Contexto& a, const Contexto& b) {
    const EstadoMesa& x = a.mesa;
    const EstadoMesa& y = b.mesa;
    // Empty slots take part in the comparison, so a reader has to turn 999 back into the same
    // empty slot.
    EXPECT_TRUE(x.Manos == y.Manos);
    EXPECT_TRUE(x.Monton == y.Monton);
    EXPECT_EQ(x.FichasMonton, y.FichasMonton);
    EXPECT_TRUE(x.FichasRecibidas == y.FichasRecibidas);
    EXPECT_TRUE(x.FichasEnMano == y.FichasEnMano);
    EXPECT_TRUE(x.Extremos == y.Extremos);
    EXPECT_TRUE(x.FichasRama == y.FichasRama);
    EXPECT_EQ(x.NumJugada, y.NumJugada);
    EXPECT_EQ(x.JugadorTurno, y.JugadorTurno);
    EXPECT_EQ(x.JugadorSalida, y.JugadorSalida);
    EXPECT_EQ(x.ManoEnJuego, y.ManoEnJuego);
    EXPECT_EQ(x.ManoTerminada, y.ManoTerminada);
    EXPECT_EQ(x.ParejaGanadoraMano, y.ParejaGanadoraMano);
    EXPECT_EQ(x.JugadorGanadorMano, y.JugadorGanadorMano);
    EXPECT_EQ(x.AzarMano, y.AzarMano);
    EXPECT_EQ(x.PintaSalida1, y.PintaSalida1);
    EXPECT_EQ(x.PintaSalida2, y.PintaSalida2);
    EXPECT_EQ(x.ResultadoCierre, y.ResultadoCierre);
    EXPECT_EQ(x.UltimaJugadaGrabada, y.UltimaJugadaGrabada);
    EXPECT_EQ(a.flujo.EsperandoContinuar, b.flujo.EsperandoContinuar);
    // Must be an ASSERT: the loop below uses the size of x to index y as well. GeometriaJugadas is
    // not compared.
    ASSERT_EQ(x.Jugadas.size(), y.Jugadas.size());
    for (std::size_t j = 1; j < x.Jugadas.size(); ++j) EXPECT_TRUE(x.Jugadas[j] == y.Jugadas[j]) << "play " << j;
}

}  // namespace tarvelo::prueba
