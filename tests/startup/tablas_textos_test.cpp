// Caption, option-text and spin tables.
#include "startup/tablas_textos.h"

#include "engine/contexto.h"
#include "engine/servicios_headless.h"
#include "window_kit/contexto_kit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tarvelo {
namespace {

// Takes its text by value, so the caller's padded original stays as it was. Only blanks at the end
// go: a caption or option that begins with blanks keeps them, and a text of nothing but blanks
// comes back empty, which Opciones uses as its end mark.
std::string Recorta(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  // The emptiness test in the loop comes before back(), which is undefined on an empty string; a
  // text of 38 blanks runs down to that point.
  return s;
}

// The options of a selector as offered: up to the first blank text.
std::vector<std::string> Opciones(const Contexto& c, int n) {
  // Reads the table as filled at the moment of the call, so a test that changes the game mode has
  // to fill the texts again before calling this once more.
  std::vector<std::string> r;
  // Starts at 1 because option 0 is blank in every selector; from 0 the list would end before its
  // first entry.
  for (int o = 1; o < OpcionesSelector; ++o) {
    const std::string t = Recorta(c.ajustes.TextoSelector[std::size_t(n)][std::size_t(o)]);
    // The first gap ends the list, so a text left behind a blank option does not show in the
    // result. Tests that care about a certain position read TextoSelector directly.
    if (t.empty()) break;
    r.push_back(t);
  }
  return r;
}

// Checks the caption table both ways: each number in the list has exactly its text, and each
// number outside it has none. A caption added to the program therefore needs its row here as well.
TEST(Tablas, CaptionOfEveryWidgetNumber) {
  struct Caso {
    int desde, hasta;
    const char* titulo;
  };
  // Both ends of a row are included, so {77, 79} covers three numbers. Blanks and dots inside the
  // captions are compared too, including the leading blanks of 66 to 68 and 114.
  const Caso casos[] = {
      {1, 4, "Estado del jugador"}, {5, 8, "Fichas del jugador"}, {9, 12, "Control del juego"},
      {13, 16, "Carácter del jugador"}, {22, 22, "Fichas visibles ya jugadas"}, {23, 23, "Sentido del juego"},
      {24, 24, "Lista de jugadas"}, {25, 25, "Posición de la ventana de Análisis"}, {27, 27, "Tipo de diseño"},
      {35, 35, "Jugador con N dobles"}, {36, 36, "Sistema de reparto"}, {37, 37, "Primera mano de la partida"},
      {38, 38, "Sistema de anotación"}, {39, 39, "Puntos que se suman"}, {40, 40, "Modo de juego"},
      {41, 41, "Pareja que se anota los tantos"}, {42, 42, "Ganador si hay empate"},
      {43, 43, "En caso de empate sale"}, {44, 44, "Turno de salida"}, {46, 46, "Nivel de juego"},
      {51, 51, "Sonidos de la aplicación"}, {52, 52, "Pausa entre jugadas"},
      {53, 53, "Mostrar ventana de Análisis"}, {54, 54, "Mostrar botón Colorear fichas"},
      {55, 55, "Parar también si pasa"}, {56, 56, "Indicador de pensada"},
      {57, 57, "Mostrar botón Tutor de juego"}, {58, 58, "Zoom sobre fichas pequeñas"},
      {59, 59, "Buscar actualizaciones versión"}, {60, 60, "Indicador de turno de juego"},
      {61, 61, "Indicador de paso"}, {62, 62, "Poder continuar con un clic"},
      {63, 63, "Mostrar conclusiones del Tutor"}, {64, 64, "Mostrar valoración ficha elegida"},
      {66, 66, "  Imprimir Mesa de juego"}, {67, 67, " Imprimir Desarrollo de la mano"},
      {68, 68, " Imprimir Análisis de la mano"}, {69, 69, "Solo conectados"}, {70, 70, "Recordar datos de acceso"},
      {71, 71, "Modalidad Tutorial"}, {72, 72, "Tantos más la salida"}, {74, 74, "Resto de fichas al azar"},
      {75, 75, "Cambiar el fondo de la mesa de juego"}, {76, 76, "Abrir nueva mesa"}, {77, 79, "Sentarse"},
      {80, 80, "Crear la mesa"}, {81, 81, "Anular la mesa"}, {82, 82, "Darme de alta como jugador en red"},
      {83, 83, "Identificarme"}, {84, 84, "Entrar como invitado"}, {85, 85, "Enviar mensaje"},
      {86, 86, "Seleccionar normas Federación"}, {87, 87, "Cambiar los colores de las fichas"},
      {88, 88, "Aplicar los colores estándar"}, {89, 89, "Antecedentes"}, {90, 90, "Opciones"},
      {91, 91, "Conclusiones"}, {93, 96, "Nivel del juego"}, {97, 97, "Velocidad"},
      {98, 98, "Saturación de color"}, {101, 103, "Tipo de jugador"}, {104, 106, "Nivel mínimo"},
      {111, 111, "Tantos de la partida........:"}, {112, 112, "Fichas por jugador...........:"},
      {113, 113, "Remanentes en montón..:"}, {114, 114, "  Ancho en mms. . . . . :"}, {115, 117, "Nivel...:"},
  };
  Contexto c;
  ContextoKit k;
  // Old text in every slot first: the check for empty captions below then proves that the start
  // clears the unused numbers, and does not merely find them untouched.
  for (auto& t : k.TituloControl) t = QStringLiteral("viejo");
  IniciaTablasYTextos(c, k);
  std::set<int> conTitulo;
  for (const auto& caso : casos)
    for (int n = caso.desde; n <= caso.hasta; ++n) {
      // The literals hold accented letters in UTF-8, hence fromUtf8 for the comparison with a
      // QString.
      EXPECT_EQ(k.TituloControl[std::size_t(n)], QString::fromUtf8(caso.titulo)) << n;
      conTitulo.insert(n);
    }
  // The numbers in the gaps between the rows, such as 0, 17 to 21 and 26, must have lost their old
  // text.
  for (int n = 0; n < NumerosTablaControl; ++n) {
    if (conTitulo.count(n)) continue;
    EXPECT_TRUE(k.TituloControl[std::size_t(n)].isEmpty()) << n;
  }
}

TEST(Tablas, OptionTextsOfEverySelector) {
  using V = std::vector<std::string>;
  struct Caso {
    int desde, hasta;
    V opciones;
  };
  // Shared by selector 46 and selectors 104 to 106, which offer the same three levels.
  const V niveles{"Básico", "Medio", "Avanzado"};
  // Selector 12 has a row apart from 9 to 11 because it does not offer "Remoto". Rows 42 and 44
  // hold the five options of a pairs game; an individual game has three, as the next test shows.
  const std::vector<Caso> casos = {
      {1, 4, {"Activado", "Desactivado"}},
      {5, 8, {"Ocultas", "Visibles"}},
      {9, 11, {"Manual", "Automático", "Remoto"}},
      {12, 12, {"Manual", "Automático"}},
      {13, 16, {"Conservador", "Medio", "Agresivo"}},
      {22, 22, {"Desaparecen", "Cambian de color"}},
      {23, 23, {"Directo", "Inverso"}},
      {24, 24, {"Siempre visible", "Al conectar la grabadora"}},
      {25, 25, {"Ajustarla manualmente", "Ajuste automático"}},
      {27, 27, {"Aplicar el color plano seleccionado", "Aplicar el material seleccionado",
                "Matizar el material con un color plano"}},
      {35, 35, {"Debe jugar con sus fichas", "Puede cambiar con 4 dobles", "Puede cambiar con 5 dobles",
                "Puede cambiar con 6 dobles"}},
      {36, 36, {"Manual viendo las fichas", "Aleatorio automático", "Aleatorio eligiendo fichas"}},
      {37, 37, {"Se sale con el Seis Doble", "Se sortea el jugador que sale", "El Seis Doble elige ficha"}},
      {38, 38, {"Por decenas", "Por unidades"}},
      {39, 39, {"De todos los jugadores", "De la pareja perdedora"}},
      {40, 40, {"Parejas", "Individual"}},
      {41, 41, {"La pareja ganadora", "La pareja perdedora"}},
      {42, 42, {"Nadie se anota los puntos", "La pareja que salió", "La pareja que cerró", "La pareja que no salió",
                "La pareja que no cerró"}},
      {43, 43, {"El mismo jugador", "Se pasa el turno"}},
      {44, 44, {"Turno rotatorio", "Elegir en cada juego", "Jugador ganador", "Pareja ganadora",
                "Pareja perdedora"}},
      {46, 46, niveles},
      {101, 103, {"Libre", "Amigo", "Robot", "Vacío"}},
      {104, 106, niveles},
  };
  Contexto c;
  ContextoKit k;
  // Must be set before the tables are filled, since the texts of selectors 42 and 44 depend on it.
  c.partida.ModoJuego = 1;
  IniciaTablasYTextos(c, k);
  // An assertion that stops the test, because the loops below index the table up to this size.
  ASSERT_EQ(c.ajustes.TextoSelector.size(), std::size_t(NumerosSelector));
  std::set<int> conOpciones;
  for (const auto& caso : casos)
    for (int n = caso.desde; n <= caso.hasta; ++n) {
      EXPECT_EQ(Opciones(c, n), caso.opciones) << n;
      conOpciones.insert(n);
    }
  for (int n = 0; n < NumerosSelector; ++n) {
    ASSERT_EQ(c.ajustes.TextoSelector[std::size_t(n)].size(), std::size_t(OpcionesSelector));
    // A selector without a row must offer nothing, so a new selector with texts fails here until
    // it is listed.
    if (!conOpciones.count(n)) {
      EXPECT_TRUE(Opciones(c, n).empty()) << n;
    }
    // Option 0 stays blank, and every text is 38 characters wide.
    EXPECT_EQ(c.ajustes.TextoSelector[std::size_t(n)][0], std::string(38, ' '));
  }
  // The width counts characters and not bytes: the word has 10 letters but 11 bytes in UTF-8, and
  // 10 + 28 = 38. Padding by bytes would leave only 27 blanks.
  EXPECT_EQ(c.ajustes.TextoSelector[9][2], "Automático" + std::string(28, ' '));
}

// Goes from individual to pairs and back on one Contexto, since the texts are filled more than
// once in its life and each filling must replace what the last one wrote.
TEST(Tablas, TieAndLeadSelectorsFollowTheGameModeOnEveryPass) {
  Contexto c;
  ContextoKit k;
  c.partida.ModoJuego = 2;
  IniciaTablasYTextos(c, k);
  EXPECT_EQ(Opciones(c, 42), (std::vector<std::string>{"Nadie se anota los puntos", "El jugador que salió",
                                                         "El jugador que cerró"}));
  EXPECT_EQ(Opciones(c, 44),
            (std::vector<std::string>{"Turno rotatorio", "Elegir en cada juego", "Jugador ganador"}));
  // The second pass, after a pairs game was loaded, offers five options again.
  c.partida.ModoJuego = 1;
  IniciaTablasYTextos(c, k);
  EXPECT_EQ(Opciones(c, 42).size(), 5u);
  EXPECT_EQ(Opciones(c, 44).size(), 5u);
  // And back: the options beyond the third do not linger.
  c.partida.ModoJuego = 2;
  // The selector texts alone are enough for a change of mode; the full start would also reset
  // flags of the game and of network play.
  IniciaTextosSelector(c);
  EXPECT_EQ(Opciones(c, 42).size(), 3u);
  // In the pairs pass this position held "Pareja ganadora". Blank again, it is what ends the lead
  // selector's list after three options.
  EXPECT_EQ(Recorta(c.ajustes.TextoSelector[44][4]), "");
}

// Every field is first given a value other than its starting one, so that each check below can
// only pass if the start really wrote it.
TEST(Tablas, PopupRowsStepAndResetFlags) {
  Contexto c;
  ContextoKit k;
  c.partida.SentidoJuego = 1;
  // At odds with direction 1 on purpose: the start must work the step out from the direction, 1
  // giving 1 and 2 giving -1, and not keep the one it finds.
  c.partida.PasoSentido = -1;
  c.flujo.JuegoEnRed = true;
  c.ajustes.EstadoActualizacion = 4;
  c.partida.PartidaArchivadaAbierta = true;
  c.partida.CodigoPartidaNueva = "201101011010";
  c.partida.CodigoPartidaOriginal = "201101011011";
  c.flujo.MensajesRed = {"x"};
  k.VentanaAuxiliarAbierta = true;
  c.flujo.EsperandoContinuar = true;
  c.flujo.GrabadoraEncendida = true;
  IniciaTablasYTextos(c, k);
  EXPECT_EQ(c.partida.PasoSentido, 1);
  EXPECT_FALSE(c.flujo.JuegoEnRed);
  EXPECT_EQ(c.ajustes.EstadoActualizacion, 0);
  EXPECT_FALSE(c.partida.PartidaArchivadaAbierta);
  // Twelve blanks, the length of a game code, and not an empty string.
  EXPECT_EQ(c.partida.CodigoPartidaNueva, std::string(12, ' '));
  EXPECT_EQ(c.partida.CodigoPartidaOriginal, std::string(12, ' '));
  // One message before, 51 empty ones after: the list gets its full size back as well as losing
  // its content.
  EXPECT_EQ(c.flujo.MensajesRed, std::vector<std::string>(51));
  EXPECT_FALSE(k.VentanaAuxiliarAbierta);
  EXPECT_FALSE(c.flujo.EsperandoContinuar);
  EXPECT_FALSE(c.flujo.GrabadoraEncendida);
  const std::array<std::string, 9> filas{"",
                                         "Guardar esta partida",
                                         "Imprimir pantalla + datos",
                                         "",
                                         "Ordenar fichas manual",
                                         "Ordenar fichas automático",
                                         "Girar fichas",
                                         "Intercambiar fichas una a una",
                                         "Intercambiar todas las fichas"};
  // Begins at 1, so the first entry of filas only keeps the indices in step and is not compared.
  // Row 3 is compared, and must be empty.
  for (std::size_t i = 1; i < filas.size(); ++i) EXPECT_EQ(c.ajustes.TextoOpcion[i], filas[i]) << i;
  c.partida.SentidoJuego = 2;
  // Same Contexto, other direction: a second start has to follow the new value.
  IniciaTablasYTextos(c, k);
  EXPECT_EQ(c.partida.PasoSentido, -1);
}

TEST(Tablas, SpinLimitsFollowPlayersAndTiles) {
  struct Caso {
    int jugadores, fichas;
    float max112, max113;
  };
  // The limits share out 28 tiles. The most per player is 28 divided by the players, rounded down:
  // 28 / 3 gives 9. The most that can stay in the stock is what the deal leaves: 3 players with 9
  // tiles give 28 - 27 = 1.
  const Caso casos[] = {{4, 7, 7, 0}, {3, 7, 9, 7}, {3, 9, 9, 1}, {2, 10, 14, 8}, {2, 7, 14, 14}};
  for (const auto& caso : casos) {
    // A new Contexto for each case, so no limit can come from the one before.
    Contexto c;
    ContextoKit k;
    c.partida.NumJugadores = std::int16_t(caso.jugadores);
    c.partida.FichasPorJugador = std::int16_t(caso.fichas);
    IniciaTablasYTextos(c, k);
    const auto& d = c.ajustes.DefSpin;
    EXPECT_EQ(d[112].Minimo, 7) << caso.jugadores;
    EXPECT_EQ(d[112].Maximo, caso.max112) << caso.jugadores;
    EXPECT_EQ(d[113].Minimo, 0);
    EXPECT_EQ(d[113].Maximo, caso.max113) << caso.jugadores << " " << caso.fichas;
  }
  Contexto c;
  ContextoKit k;
  IniciaTablasYTextos(c, k);
  // A reference, not a copy: the last check of this test reads through it the limit that
  // IniciaLimitesSpin has just recalculated.
  const auto& d = c.ajustes.DefSpin;
  struct Fijo {
    int n;
    float min, max, paso;
    const char* formato;
  };
  // The maxima of 112 and 113, 7 and 0, are those of a new Contexto, which amount to four players
  // with seven tiles each: 28 / 4 = 7 and 28 - 28 = 0.
  const Fijo fijos[] = {{111, 5, 995, 5, "&&@"}, {112, 7, 7, 1, "&@"}, {113, 0, 0, 1, "&@"}, {114, 100, 190, 5, "##0"},
                        {115, 0, 10, 1, "#0"},   {116, 0, 10, 1, "#0"}, {117, 0, 10, 1, "#0"}};
  for (const auto& f : fijos) {
    EXPECT_EQ(d[std::size_t(f.n)].Minimo, f.min) << f.n;
    EXPECT_EQ(d[std::size_t(f.n)].Maximo, f.max) << f.n;
    EXPECT_EQ(d[std::size_t(f.n)].Incremento, f.paso) << f.n;
    EXPECT_EQ(d[std::size_t(f.n)].Formato, f.formato) << f.n;
    EXPECT_FALSE(d[std::size_t(f.n)].SinLimite) << f.n;
  }
  EXPECT_EQ(d[110].Formato, "");
  // No active seat: no division by zero, an empty range.
  c.partida.NumJugadores = 0;
  IniciaLimitesSpin(c);
  EXPECT_EQ(d[112].Maximo, 0);
}

// Each spin number writes to a variable of its own, and a number that is no spin writes nothing.
TEST(Tablas, SpinValuesGoToTheirVariables) {
  Contexto c;
  ContextoKit k;
  IniciaTablasYTextos(c, k);
  AsignaValorSpin(c, 111, 45.0);
  EXPECT_EQ(c.partida.TantosPartida, 45);
  AsignaValorSpin(c, 113, 2.0);
  EXPECT_EQ(c.partida.RemanentesMonton, 2);
  AsignaValorSpin(c, 114, 152.5);  // halves to the even neighbour
  EXPECT_EQ(c.ajustes.AnchoImpresion, 152);
  AsignaValorSpin(c, 115, 3.0);
  AsignaValorSpin(c, 116, 7.0);
  AsignaValorSpin(c, 117, 10.0);
  // Spins 115 to 117 fill places 1 to 3; place 0 stays at 0.
  EXPECT_EQ(c.ajustes.NivelRobot, (std::array<std::int16_t, 4>{0, 3, 7, 10}));
  const auto antes = c.partida.TantosPartida;
  // Neither 110 nor 42 is a spin with a variable. The 99 differs from the 45 set above, so a stray
  // write to the game's points would show.
  AsignaValorSpin(c, 110, 99.0);
  AsignaValorSpin(c, 42, 99.0);
  EXPECT_EQ(c.partida.TantosPartida, antes);
}

// Spin 112 does more than store its value: it recalculates the limit of spin 113 and lowers a
// stock that no longer fits under it.
TEST(Tablas, MoreTilesPerPlayerLowerTheStockThatMustStay) {
  Contexto c;
  ContextoKit k;
  c.partida.NumJugadores = 2;
  c.partida.FichasPorJugador = 7;
  c.partida.RemanentesMonton = 10;
  IniciaTablasYTextos(c, k);
  EXPECT_EQ(c.ajustes.DefSpin[113].Maximo, 14);
  // Two players with 10 tiles take 20 and leave 8, so the stock of 10 comes down to 8.
  AsignaValorSpin(c, 112, 10.0);
  EXPECT_EQ(c.partida.FichasPorJugador, 10);
  EXPECT_EQ(c.ajustes.DefSpin[113].Maximo, 8);
  EXPECT_EQ(c.partida.RemanentesMonton, 8);
  // Fewer tiles leave it alone.
  AsignaValorSpin(c, 112, 9.0);
  // The limit rises to 28 - 18 = 10, but the stock stays at 8: it is only ever cut to the limit,
  // not put back to the earlier 10.
  EXPECT_EQ(c.partida.RemanentesMonton, 8);
  EXPECT_EQ(c.ajustes.DefSpin[113].Maximo, 10);
  // Never below no tile at all.
  c.partida.NumJugadores = 4;
  // Four players with 9 tiles would need 36, and 28 - 36 = -8; the stock stops at 0.
  AsignaValorSpin(c, 112, 9.0);
  EXPECT_EQ(c.partida.RemanentesMonton, 0);
}

// The headless services record the call instead of showing a window. Exactly one message is
// expected, and its text is compared to the letter, double blanks included.
TEST(Tablas, OnlyTheAdministratorNotice) {
  Contexto c;
  AvisaSoloAdministrador(c);
  const auto m = c.headless->De("MuestraMensaje");
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].argumentos, (std::vector<std::string>{
                                 "Juego en Red",
                                 "Usted no puede modificar este valor. En las partidas en red,  este parámetro solo "
                                 "puede modificarlo el Administrador de la partida.",
                                 "3", "1", "3500"}));
}

}  // namespace
}  // namespace tarvelo
