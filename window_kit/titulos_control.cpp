// The caption of every owner-drawn control by its widget number. Leading blanks
// and rows of dots are part of the captions.
#include "window_kit/contexto_kit.h"

namespace tarvelo {

// Fills the caption table that drawing code such as DibujaSpin reads by widget number. The whole
// table is emptied first, so numbers given no caption, such as 17 to 21, hold an empty string and
// the function can be run again on a filled table. The ranges do not overlap, so their order has
// no effect; if two did, the later one would win.
void IniciaTitulosControl(std::array<QString, NumerosControl>& t) {
  for (auto& s : t) s.clear();
  auto rango = [&t](int desde, int hasta, const char* titulo) {
    // Both ends are included: rango(1, 4, ...) sets t[1] to t[4]. The index is not checked against
    // the table's size. Accented captions come out right only while the source is stored as UTF-8.
    for (int n = desde; n <= hasta; ++n) t[n] = QString::fromUtf8(titulo);
  };
  rango(1, 4, "Estado del jugador");
  rango(5, 8, "Fichas del jugador");
  rango(9, 12, "Control del juego");
  rango(13, 16, "Carácter del jugador");
  rango(22, 22, "Fichas visibles ya jugadas");
  rango(23, 23, "Sentido del juego");
  rango(24, 24, "Lista de jugadas");
  rango(25, 25, "Posición de la ventana de Análisis");
  rango(27, 27, "Tipo de diseño");
  rango(35, 35, "Jugador con N dobles");
  rango(36, 36, "Sistema de reparto");
  rango(37, 37, "Primera mano de la partida");
  rango(38, 38, "Sistema de anotación");
  rango(39, 39, "Puntos que se suman");
  rango(40, 40, "Modo de juego");
  rango(41, 41, "Pareja que se anota los tantos");
  rango(42, 42, "Ganador si hay empate");
  rango(43, 43, "En caso de empate sale");
  rango(44, 44, "Turno de salida");
  rango(46, 46, "Nivel de juego");
  rango(51, 51, "Sonidos de la aplicación");
  rango(52, 52, "Pausa entre jugadas");
  rango(53, 53, "Mostrar ventana de Análisis");
  rango(54, 54, "Mostrar botón Colorear fichas");
  rango(55, 55, "Parar también si pasa");
  rango(56, 56, "Indicador de pensada");
  rango(57, 57, "Mostrar botón Tutor de juego");
  rango(58, 58, "Zoom sobre fichas pequeñas");
  rango(59, 59, "Buscar actualizaciones versión");
  rango(60, 60, "Indicador de turno de juego");
  rango(61, 61, "Indicador de paso");
  rango(62, 62, "Poder continuar con un clic");
  rango(63, 63, "Mostrar conclusiones del Tutor");
  rango(64, 64, "Mostrar valoración ficha elegida");
  // fromUtf8 keeps leading blanks, and they shift the words to the right wherever a caption is
  // drawn from a fixed x.
  rango(66, 66, "  Imprimir Mesa de juego");
  rango(67, 67, " Imprimir Desarrollo de la mano");
  rango(68, 68, " Imprimir Análisis de la mano");
  rango(69, 69, "Solo conectados");
  rango(70, 70, "Recordar datos de acceso");
  rango(71, 71, "Modalidad Tutorial");
  rango(72, 72, "Tantos más la salida");
  rango(74, 74, "Resto de fichas al azar");
  rango(75, 75, "Cambiar el fondo de la mesa de juego");
  rango(76, 76, "Abrir nueva mesa");
  // Several controls can share one caption, so only the number tells them apart.
  rango(77, 79, "Sentarse");
  rango(80, 80, "Crear la mesa");
  rango(81, 81, "Anular la mesa");
  rango(82, 82, "Darme de alta como jugador en red");
  rango(83, 83, "Identificarme");
  rango(84, 84, "Entrar como invitado");
  rango(85, 85, "Enviar mensaje");
  rango(86, 86, "Seleccionar normas Federación");
  rango(87, 87, "Cambiar los colores de las fichas");
  rango(88, 88, "Aplicar los colores estándar");
  rango(89, 89, "Antecedentes");
  rango(90, 90, "Opciones");
  rango(91, 91, "Conclusiones");
  rango(93, 96, "Nivel del juego");
  rango(97, 97, "Velocidad");
  rango(98, 98, "Saturación de color");
  rango(101, 103, "Tipo de jugador");
  rango(104, 106, "Nivel mínimo");
  // A surface's default font is proportional, so captions with the same number of characters
  // differ in width; changing the words moves the colon unless the dots are adjusted too.
  rango(111, 111, "Tantos de la partida........:");
  rango(112, 112, "Fichas por jugador...........:");
  rango(113, 113, "Remanentes en montón..:");
  rango(114, 114, "  Ancho en mms. . . . . :");
  // 117 is the highest number written, so NumerosControl must be at least 118.
  rango(115, 117, "Nivel...:");
}

}  // namespace tarvelo
