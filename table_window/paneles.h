// The table's small displays: the Continue button's caption, the game-data panel,
// the running score on panel button 5, the info box beside a player, and the play
// recorder's panel. The captions and the info box's wrapping are plain functions of
// the game state; the window's side draws them (paneles.cpp, grabadora_panel.cpp).
#pragma once

#include "table_window/disposicion.h"
#include "table_window/grabadora_panel.h"

#include <QImage>
#include <QString>

#include <utility>

class QLineEdit;
class QPlainTextEdit;

namespace tarvelo {

struct Contexto;
class Superficie;

// Controls and sheet of the panels, children of the table window.
struct PanelesMesa {
  QPlainTextEdit* Tex_TextoInfo = nullptr;  // a click on it hides it
  QLineEdit* Txt_DPTitulo = nullptr;        // the game's title on the game-data panel
  Superficie* Pic_Grabadora = nullptr;
  QImage Pic_BmpGraba;
  EstadoPanelGrabadora Grabadora;
};

// The back colour of the title box while the user types in it (&HBBGGRR).
inline constexpr long kColorTituloEditando = 0x042484;
// Whether the title box is being edited: its back colour says so.
bool TituloEnEdicion(const PanelesMesa& p);

// The name box of a seat 1..4 around the table, by the hand bounds and whether the
// seat's tiles are face down (`fichasVisibles` 1).
Rectangulo CajaNombreJugador(const DisposicionMesa& d, int jugador, int fichasVisibles);

// The two lines of the Continue button's caption (the second empty for one line).
std::pair<QString, QString> TextoBotonContinuar(const Contexto& c);

// The info box's text with "  Orden de preferencia" (first time, any case) cut to
// "Orden".
QString AcortaTextoInfo(const QString& texto);

// Lines the info box needs at `porLinea` characters a line: a line ends after a line
// break, else at the last blank that fits, else hard after `porLinea` characters.
int CuentaLineasTextoInfo(const QString& texto, int porLinea);

}  // namespace tarvelo
