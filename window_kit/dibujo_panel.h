// The panel drawing shared by the controls and the windows: the control panel
// with its etched frame, embossed text, raised and sunken borders, section and
// text-box frames. They draw on a Superficie and leave its text colour,
// transparency and pen width as their last step set them.
#pragma once

#include <QString>

class QRect;
class QWidget;

namespace tarvelo {

class Superficie;
struct ContextoKit;

void DibujaFondoControl(Superficie& superficie, const QString& titulo);
void EscribeRelieve(Superficie& superficie, int x, int y, const QString& texto, bool transparente);
void DibujaBordeSaliente(Superficie& superficie);
void DibujaBordeHundido(Superficie& superficie);
// The sunken frame of a window's title or text label at `r`: a light grey box
// from 6 pixels left of it, its top and left edges grey.
void DibujaMarcoHundido(Superficie& superficie, const QRect& r);
void DibujaMarcoSeccion(Superficie& superficie, int x, int y, int ancho, int alto, const QString& titulo);
// The text box is a sibling of the window's surface, which covers the window from (0, 0).
void DibujaMarcoTexto(Superficie& ventana, QWidget& cajaTexto, int x, int y, const QString& titulo, int ancho);
// A window's 48 x 48 picture button at (x, y): the image at column `xHoja` of the
// button sheet's second row, its tooltip and the pointing hand.
Superficie* CreaBotonHoja(ContextoKit& k, QWidget* padre, int xHoja, int x, int y, const QString& consejo);

}  // namespace tarvelo
