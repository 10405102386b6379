// Captions, option texts and spin limits by widget number. The captions and the
// popup rows never change after start-up; the option texts follow the game mode
// and the spin limits the number of players and the tiles per player.
#include "startup/tablas_textos.h"

#include "engine/contexto.h"
#include "engine/formato.h"
#include "window_kit/contexto_kit.h"

#include <algorithm>
#include <initializer_list>

namespace tarvelo {
namespace {

// Both ends are included: {9, 12} gives one caption to four widgets, and a single widget repeats
// its number.
struct RangoTitulo {
  int desde;
  int hasta;
  const char* titulo;
};

// Leading blanks and rows of dots are part of the captions.
constexpr RangoTitulo Titulos[] = {
    {1, 4, "Estado del jugador"},
    {5, 8, "Fichas del jugador"},
    {9, 12, "Control del juego"},
    {13, 16, "Carácter del jugador"},
    {22, 22, "Fichas visibles ya jugadas"},
    {23, 23, "Sentido del juego"},
    {24, 24, "Lista de jugadas"},
    {25, 25, "Posición de la ventana de Análisis"},
    {27, 27, "Tipo de diseño"},
    {35, 35, "Jugador con N dobles"},
    {36, 36, "Sistema de reparto"},
    {37, 37, "Primera mano de la partida"},
    {38, 38, "Sistema de anotación"},
    {39, 39, "Puntos que se suman"},
    {40, 40, "Modo de juego"},
    {41, 41, "Pareja que se anota los tantos"},
    {42, 42, "Ganador si hay empate"},
    {43, 43, "En caso de empate sale"},
    {44, 44, "Turno de salida"},
    {46, 46, "Nivel de juego"},
    {51, 51, "Sonidos de la aplicación"},
    {52, 52, "Pausa entre jugadas"},
    {53, 53, "Mostrar ventana de Análisis"},
    {54, 54, "Mostrar botón Colorear fichas"},
    {55, 55, "Parar también si pasa"},
    {56, 56, "Indicador de pensada"},
    {57, 57, "Mostrar botón Tutor de juego"},
    {58, 58, "Zoom sobre fichas pequeñas"},
    {59, 59, "Buscar actualizaciones versión"},
    {60, 60, "Indicador de turno de juego"},
    {61, 61, "Indicador de paso"},
    {62, 62, "Poder continuar con un clic"},
    {63, 63, "Mostrar conclusiones del Tutor"},
    {64, 64, "Mostrar valoración ficha elegida"},
    {66, 66, "  Imprimir Mesa de juego"},
    {67, 67, " Imprimir Desarrollo de la mano"},
    {68, 68, " Imprimir Análisis de la mano"},
    {69, 69, "Solo conectados"},
    {70, 70, "Recordar datos de acceso"},
    {71, 71, "Modalidad Tutorial"},
    {72, 72, "Tantos más la salida"},
    {74, 74, "Resto de fichas al azar"},
    {75, 75, "Cambiar el fondo de la mesa de juego"},
    {76, 76, "Abrir nueva mesa"},
    {77, 79, "Sentarse"},
    {80, 80, "Crear la mesa"},
    {81, 81, "Anular la mesa"},
    {82, 82, "Darme de alta como jugador en red"},
    {83, 83, "Identificarme"},
    {84, 84, "Entrar como invitado"},
    {85, 85, "Enviar mensaje"},
    {86, 86, "Seleccionar normas Federación"},
    {87, 87, "Cambiar los colores de las fichas"},
    {88, 88, "Aplicar los colores estándar"},
    {89, 89, "Antecedentes"},
    {90, 90, "Opciones"},
    {91, 91, "Conclusiones"},
    {93, 96, "Nivel del juego"},
    {97, 97, "Velocidad"},
    {98, 98, "Saturación de color"},
    {101, 103, "Tipo de jugador"},
    {104, 106, "Nivel mínimo"},
    {111, 111, "Tantos de la partida........:"},
    {112, 112, "Fichas por jugador...........:"},
    {113, 113, "Remanentes en montón..:"},
    {114, 114, "  Ancho en mms. . . . . :"},
    {115, 117, "Nivel...:"},
};

// An option text padded with blanks to its fixed width, counted in characters.
std::string TextoFijo(const std::string& utf8) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. "Básico" takes 7
  // bytes but counts as 6 characters, so accented texts get the same visible width as plain ones.
  int caracteres = 0;
  for (unsigned char b : utf8)
    if ((b & 0xC0) != 0x80) ++caracteres;
  // A text longer than the width is kept whole. Without the max, the negative difference would
  // turn into a huge unsigned length.
  return utf8 + std::string(std::size_t(std::max(0, AnchoTextoSelector - caracteres)), ' ');
}

// Writes the same options into each row from desde to hasta, both included. Options are numbered
// from 1, so element 0 is left as it was, and so are the elements past the last option given. The
// indexes are not checked: the table must already have its full size, and a list of five options
// needs rows of at least six elements.
void PonOpciones(Contexto& c, int desde, int hasta, std::initializer_list<const char*> opciones) {
  for (int n = desde; n <= hasta; ++n) {
    int o = 1;
    for (const char* texto : opciones) c.ajustes.TextoSelector[std::size_t(n)][std::size_t(o++)] = TextoFijo(texto);
  }
}

void PonSpin(Contexto& c, int numero, double minimo, double maximo, double incremento, const char* formato) {
  auto& d = c.ajustes.DefSpin[std::size_t(numero)];
  d.Minimo = float(minimo);
  d.Maximo = float(maximo);
  d.Incremento = float(incremento);
  d.Formato = formato;
  d.SinLimite = false;
}

// Tiles of the 28 that are left once everyone has been dealt a hand: 4 players with 7 leave 0, 2
// players with 7 leave 14. The result goes below zero when the hands ask for more than 28, which
// is why AsignaValorSpin puts a floor of 0 under it.
std::int16_t MaximoRemanentes(const Contexto& c) {
  return std::int16_t(28 - c.partida.NumJugadores * c.partida.FichasPorJugador);
}

}  // namespace

const std::array<std::string, NumerosTablaControl>& TitulosControl() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. Numbers that no range covers, such as 26, keep an empty caption. If two ranges
  // overlapped, the later one would win.
  static const std::array<std::string, NumerosTablaControl> tabla = [] {
    std::array<std::string, NumerosTablaControl> t;
    for (const auto& r : Titulos)
      for (int n = r.desde; n <= r.hasta; ++n) t[std::size_t(n)] = r.titulo;
    return t;
  }();
  return tabla;
}

void IniciaTextosSelector(Contexto& c) {
  // The whole table goes back to blanks before it is filled. This lets the function run again
  // after a change of game mode without leaving old options behind, but it also wipes anything
  // written into the table from elsewhere.
  c.ajustes.TextoSelector.assign(NumerosSelector,
                                 std::vector<std::string>(OpcionesSelector, std::string(AnchoTextoSelector, ' ')));
  PonOpciones(c, 1, 4, {"Activado", "Desactivado"});
  PonOpciones(c, 5, 8, {"Ocultas", "Visibles"});
  PonOpciones(c, 9, 11, {"Manual", "Automático", "Remoto"});
  // The local user's own seat is never played from another computer.
  PonOpciones(c, 12, 12, {"Manual", "Automático"});
  PonOpciones(c, 13, 16, {"Conservador", "Medio", "Agresivo"});
  PonOpciones(c, 22, 22, {"Desaparecen", "Cambian de color"});
  PonOpciones(c, 23, 23, {"Directo", "Inverso"});
  PonOpciones(c, 24, 24, {"Siempre visible", "Al conectar la grabadora"});
  PonOpciones(c, 25, 25, {"Ajustarla manualmente", "Ajuste automático"});
  // The order is tied to the design type: options 1, 2 and 3 are the values of TipoTapiz that the
  // table background panel tests. Reordering the texts would make the selector describe another
  // design.
  PonOpciones(c, 27, 27,
              {"Aplicar el color plano seleccionado", "Aplicar el material seleccionado",
               "Matizar el material con un color plano"});
  PonOpciones(c, 35, 35,
              {"Debe jugar con sus fichas", "Puede cambiar con 4 dobles", "Puede cambiar con 5 dobles",
               "Puede cambiar con 6 dobles"});
  PonOpciones(c, 36, 36, {"Manual viendo las fichas", "Aleatorio automático", "Aleatorio eligiendo fichas"});
  PonOpciones(c, 37, 37,
              {"Se sale con el Seis Doble", "Se sortea el jugador que sale", "El Seis Doble elige ficha"});
  PonOpciones(c, 38, 38, {"Por decenas", "Por unidades"});
  PonOpciones(c, 39, 39, {"De todos los jugadores", "De la pareja perdedora"});
  PonOpciones(c, 40, 40, {"Parejas", "Individual"});
  PonOpciones(c, 41, 41, {"La pareja ganadora", "La pareja perdedora"});
  // Mode 1 is "Parejas", the first option of row 40. In the other mode rows 42 and 44 have three
  // options instead of five, and elements 4 and 5 stay blank thanks to the reset above.
  if (c.partida.ModoJuego == 1) {
    PonOpciones(c, 42, 42,
                {"Nadie se anota los puntos", "La pareja que salió", "La pareja que cerró", "La pareja que no salió",
                 "La pareja que no cerró"});
    PonOpciones(c, 44, 44,
                {"Turno rotatorio", "Elegir en cada juego", "Jugador ganador", "Pareja ganadora", "Pareja perdedora"});
  } else {
    PonOpciones(c, 42, 42, {"Nadie se anota los puntos", "El jugador que salió", "El jugador que cerró"});
    PonOpciones(c, 44, 44, {"Turno rotatorio", "Elegir en cada juego", "Jugador ganador"});
  }
  PonOpciones(c, 43, 43, {"El mismo jugador", "Se pasa el turno"});
  PonOpciones(c, 46, 46, {"Básico", "Medio", "Avanzado"});
  PonOpciones(c, 101, 103, {"Libre", "Amigo", "Robot", "Vacío"});
  PonOpciones(c, 104, 106, {"Básico", "Medio", "Avanzado"});
}

// Needs NumJugadores and FichasPorJugador already set, and has to run again whenever either
// changes, since the maximums of 112 and 113 are computed here and then stored.
void IniciaLimitesSpin(Contexto& c) {
  PonSpin(c, 111, 5, 995, 5, "&&@");
  // The largest equal hand that 28 tiles allow: 14 for 2 players, 9 for 3 and 7 for 4. With 4
  // players minimum and maximum meet, so the value cannot move.
  PonSpin(c, 112, 7, double(DivideEntero(28, c.partida.NumJugadores)), 1, "&@");
  PonSpin(c, 113, 0, MaximoRemanentes(c), 1, "&@");
  PonSpin(c, 114, 100, 190, 5, "##0");
  for (int n = 115; n <= 117; ++n) PonSpin(c, n, 0, 10, 1, "#0");
}

// Stores a spin's value in the setting it stands for. The limits in DefSpin are not applied here,
// so the caller has to pass a value already within them.
void AsignaValorSpin(Contexto& c, int numero, double valor) {
  // Clamped while still a wide integer, because narrowing first could wrap: 40000 becomes 32767
  // and not a negative number.
  const auto v = std::int16_t(std::clamp(RedondeaEntero(valor), -32768, 32767));
  auto& p = c.partida;
  switch (numero) {
    case 111: p.TantosPartida = v; break;
    case 112:
      p.FichasPorJugador = v;
      // The new hand size must be stored before this, since the limits are computed from it. With
      // 2 players going from 7 to 10 tiles, the maximum stock falls from 14 to 28 - 20 = 8, and a
      // stock of 14 is then cut to 8. A smaller hand raises the maximum but leaves the stock
      // alone.
      IniciaLimitesSpin(c);
      // The rules window, when open, redraws spin 113 when it closes its own
      // change; a stock can never be asked to keep fewer than no tiles.
      if (p.RemanentesMonton > MaximoRemanentes(c)) p.RemanentesMonton = std::max<std::int16_t>(0, MaximoRemanentes(c));
      break;
    case 113: p.RemanentesMonton = v; break;
    case 114: c.ajustes.AnchoImpresion = v; break;
    case 115:
    case 116:
    // Spins 115, 116 and 117 go to elements 1, 2 and 3; element 0 is not written here.
    case 117: c.ajustes.NivelRobot[std::size_t(numero - 114)] = v; break;
    default: break;
  }
}

// Shows the notice and nothing more. The caller has to leave the value unchanged itself.
void AvisaSoloAdministrador(Contexto& c) {
  c.kit->MuestraMensaje("Juego en Red",
                        "Usted no puede modificar este valor. En las partidas en red,  este parámetro solo puede "
                        "modificarlo el Administrador de la partida.",
                        3, 1, 3500);
}

// Puts the tables and the session flags in their starting state. The game mode, the direction, the
// number of players and the tiles per player are read here, so they must be loaded beforehand.
void IniciaTablasYTextos(Contexto& c, ContextoKit& k) {
  // Partners and pairs are constant tables of the engine.
  c.partida.PasoSentido = c.partida.SentidoJuego == 1 ? 1 : -1;
  // The position in the list is the number of the entry: "Girar fichas" is 6. The empty texts hold
  // their places, and removing one would shift those after it.
  c.ajustes.TextoOpcion = {"",
                           "Guardar esta partida",
                           "Imprimir pantalla + datos",
                           "",
                           "Ordenar fichas manual",
                           "Ordenar fichas automático",
                           "Girar fichas",
                           "Intercambiar fichas una a una",
                           "Intercambiar todas las fichas",
                           "",
                           ""};
  IniciaTextosSelector(c);
  const auto& titulos = TitulosControl();
  // Stops at the shorter of the two tables, so their sizes may differ. fromStdString reads the
  // text as UTF-8, which keeps the accents.
  for (std::size_t n = 0; n < k.TituloControl.size() && n < titulos.size(); ++n)
    k.TituloControl[n] = QString::fromStdString(titulos[n]);
  IniciaLimitesSpin(c);
  // Pip, suit and month names are constant tables of the engine.

  c.flujo.JuegoEnRed = false;
  c.ajustes.EstadoActualizacion = 0;
  c.partida.PartidaArchivadaAbierta = false;
  // Both codes start as twelve blanks rather than as empty strings, so code that tests for a
  // missing code must not rely on empty().
  c.partida.CodigoPartidaNueva = std::string(12, ' ');
  c.partida.CodigoPartidaOriginal = std::string(12, ' ');
  // Gives 51 empty messages, with valid indexes from 0 to 50, and discards those of an earlier
  // session.
  c.flujo.MensajesRed.assign(51, std::string());
  k.VentanaAuxiliarAbierta = false;
  c.flujo.EsperandoContinuar = false;
  c.flujo.GrabadoraEncendida = false;
}

}  // namespace tarvelo
