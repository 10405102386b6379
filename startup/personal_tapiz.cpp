// The table background panel of the personalisation window: the design type, the
// twelve materials, the flat colour and the strength of the tint, shown on a sample
// whose lower-right half is tinted. The table itself is rebuilt only when the panel is
// left with a choice that differs from the one it had.
#include "engine/contexto.h"
#include "startup/personal.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/deslizador.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/puntero_control.h"
#include "window_kit/selector.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace tarvelo {

namespace {

constexpr int kPunteroMano = 21;
// Lab_Matizada sits at y 393 because in type 3 the sample runs from y 152 to 152 + 240 = 392. A
// new side means moving that label too.
constexpr int kLadoMuestra = 240;

// The yellow square around the chosen material: only its outline paints, and the mouse
// goes through it to the thumbnail under it.
class MarcaTextura final : public QWidget {
 public:
  // The frame is 46 wide for a 42 pixel thumbnail and is placed 2 pixels up and left of it. Its 3
  // pixel bars thus cover 2 pixels of the gap and 1 of the thumbnail's edge.
  explicit MarcaTextura(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(46, 46);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QColor amarillo = ColorBGR(0x00FFFF);
    p.fillRect(0, 0, 46, 3, amarillo);
    p.fillRect(0, 43, 46, 3, amarillo);
    p.fillRect(0, 0, 3, 46, amarillo);
    p.fillRect(43, 0, 3, 46, amarillo);
  }
};

// Six thumbnails to a row, 42 pixels each plus a gap of 5. Material 7 is in column 1 of row 1, at
// (52, 52); material 11 starts at (240, 52) and ends inside the 291 by 102 container.
QPoint EsquinaMiniatura(int i) { return {(i % 6) * 47 + 5, (i / 6) * 47 + 5}; }

// A material number out of range shows the settings file's default.
int Textura(const EstadoAjustes& a) { return a.TexturaTapiz >= 0 && a.TexturaTapiz <= 11 ? a.TexturaTapiz : 1; }

}  // namespace

// Builds the controls and their handlers; DibujaPanelTapiz gives them their final places and
// contents, so this has to run before it.
void VentanaPersonal::CreaPanelTapiz() {
  Pic_PanelTapiz = CreaControl(this, Ancho, Alto, 2141);
  Pic_TapMuestra = CreaControl(Pic_PanelTapiz, kLadoMuestra, kLadoMuestra, 0);
  for (QLabel** l : {&Lab_Original, &Lab_Matizada}) {
    *l = new QLabel(Pic_PanelTapiz);
    (*l)->setFont(FuenteKit(kFuenteSans, 8));
    (*l)->hide();
  }
  Lab_Original->setText(QStringLiteral("Material original"));
  Lab_Matizada->setText(QStringLiteral("Material matizado"));
  Pic_TapTextura = CreaControl(Pic_PanelTapiz, 311, 131, 0);
  Pic_TapTexSel = CreaControl(Pic_TapTextura, 291, 102, 0);
  Pic_TapTexSel->show();
  for (int i = 0; i < 12; ++i) {
    ControlPersonal* t = CreaControl(Pic_TapTexSel, 42, 42, 0);
    t->move(EsquinaMiniatura(i));
    // Without tracking, Qt reports moves only while a button is held, and the pointer would not
    // change on hovering.
    t->setMouseTracking(true);
    t->AlPulsar = [this, i](int, int) { PulsaTextura(i); };
    t->AlMover = [this, i](int, int) { MueveTextura(i); };
    t->show();
    Pic_TapTex[std::size_t(i)] = t;
  }
  // It shares its parent with the thumbnails, so EsquinaMiniatura serves to place both.
  Rec_MarcaTip = new MarcaTextura(Pic_TapTexSel);
  Pic_TapColor = CreaControl(Pic_PanelTapiz, 311, 119, 0);
  Pic_TapColSel = CreaControl(Pic_TapColor, 292, 52, 0);
  Pic_TapColSel->AlPulsar = [this](int x, int y) { PulsaColorTapiz(x, y); };
  Pic_TapColMue = CreaControl(Pic_TapColor, 292, 34, 0);
  Pic_Progreso = CreaControl(Pic_PanelTapiz, 341, 50, 0);
  Pic_BotAyudaPanelTapiz = CreaControl(Pic_PanelTapiz, 48, 48, 0);
  // A click: the release on the button.
  Pic_BotAyudaPanelTapiz->AlSoltar = [this](int x, int y) {
    // Qt sends the release to the control that took the press even if the mouse has left it, so
    // dragging off the button cancels the click.
    if (Pic_BotAyudaPanelTapiz->rect().contains(x, y)) PulsaAyudaPanelTapiz();
  };
  Pic_BotSalirPanelTapiz = CreaControl(Pic_PanelTapiz, 48, 48, 0);
  Pic_BotSalirPanelTapiz->AlPulsar = [this](int, int) { SalPanelTapiz(); };
}

// Lays out the panel from the stored settings. Type 1 shows the colours, 2 the materials and 3
// both with the saturation, so a change of type needs this whole method again, not just a new
// sample.
void VentanaPersonal::DibujaPanelTapiz() {
  const EstadoAjustes& a = c_.ajustes;
  const int tipo = a.TipoTapiz;
  ControlPersonal& panel = *Pic_PanelTapiz;
  DibujaMarcoPanel(panel, QStringLiteral(" Dibujo de fondo de la mesa de juego "));

  ControlPersonal& selector = *Pic_Selector[27];
  selector.setGeometry(275, 70, 250, 38);
  DibujaSelector(k_, selector, a.TextoSelector, 27, tipo);
  selector.show();

  Pic_TapMuestra->move(465, tipo == 3 ? 152 : 174);
  Pic_TapMuestra->show();
  DibujaTapizMuestra();

  Lab_Original->move(468, 136);
  Lab_Matizada->move(620, 393);
  for (QLabel* l : {Lab_Original, Lab_Matizada}) {
    l->adjustSize();
    l->setVisible(tipo == 3);
    l->raise();
  }

  const bool materiales = tipo == 2 || tipo == 3;
  // In type 3 the two boxes share the column: the materials end at 147 + 131 = 278 and the colours
  // start at 318. Alone, either box sits near mid-height.
  Pic_TapTextura->setGeometry(95, tipo == 3 ? 147 : 225, 311, 131);
  if (materiales) {
    DibujaFondoControl(*Pic_TapTextura, QStringLiteral("  M a t e r i a l e s  "));
    Pic_TapTexSel->setGeometry(10, 18, 291, 102);
    for (int i = 0; i < 12; ++i) {
      ControlPersonal& t = *Pic_TapTex[std::size_t(i)];
      t.setGeometry(QRect(EsquinaMiniatura(i), QSize(42, 42)));
      t.Copia(mesa_.Ima_TexturaMesa[std::size_t(i)], 0, 0, 42, 42, 0, 0);
      t.Refresca();
    }
    Rec_MarcaTip->move(EsquinaMiniatura(Textura(a)) - QPoint(2, 2));
    Rec_MarcaTip->show();
    Rec_MarcaTip->raise();
  }
  Pic_TapTextura->setVisible(materiales);

  const bool colores = tipo == 1 || tipo == 3;
  Pic_TapColor->setGeometry(95, tipo == 3 ? 318 : 230, 311, 119);
  if (colores) {
    DibujaFondoControl(*Pic_TapColor, QStringLiteral("  C o l o r e s   p l a n o s  "));
    DibujaSelectorColorines(*Pic_TapColSel, *Pic_TapColMue);
    // The strip shows the colour in force, so it is painted after the colour selector has been
    // drawn.
    PintaTira(*Pic_TapColMue, a.ColorTapiz);
  }
  Pic_TapColor->setVisible(colores);

  ControlPersonal& saturacion = *Pic_Potenciometro[98];
  saturacion.move(519, 420);
  if (tipo == 3) DibujaPotenciometro(k_, saturacion, 98, a.SaturacionColor);
  saturacion.setVisible(tipo == 3);

  const int alto = panel.height(), ancho = panel.width();
  Pic_BotAyudaPanelTapiz->move(34, alto - 75);
  DibujaBotonHoja(*Pic_BotAyudaPanelTapiz, 294, 49);
  Pic_BotSalirPanelTapiz->move(ancho - 82, alto - 75);
  DibujaBotonHoja(*Pic_BotSalirPanelTapiz, 343, 49);

  // SalPanelTapiz leaves this notice visible inside the hidden panel; without this line it would
  // reappear at the next opening.
  Pic_Progreso->hide();
  panel.show();
  panel.raise();
  panel.setFocus(Qt::OtherFocusReason);
  panel.Refresca();
}

// The order of the layers matters: flat colour, material over it, tint, and then the sample tile
// and the border, which the tint must not touch. In type 1 the first fill is the whole background.
void VentanaPersonal::DibujaTapizMuestra() {
  const EstadoAjustes& a = c_.ajustes;
  Superficie& m = *Pic_TapMuestra;
  QImage& img = m.Imagen();
  img.fill(ColorDeBgr(a.ColorTapiz));
  if (a.TipoTapiz == 2 || a.TipoTapiz == 3) {
    CopiaOpaca(img, 0, 0, mesa_.Ima_TexturaMesa[std::size_t(Textura(a))], 0, 0, m.width(), m.height());
    if (a.TipoTapiz == 3) mesa_.MatizaTapizConColor(img, QStringLiteral("Muestra"), m.width(), m.height());
  }
  DibujaFichaMuestra(img, 70, 97, 4, 6);
  DibujaBordeSaliente(m);
  m.Refresca();
}

void VentanaPersonal::PulsaColorTapiz(int x, int y) {
  c_.kit->TocaSonido(0, 6);
  // The colour is read from the selector's own image at the pressed point, so whatever is drawn
  // there is what can be chosen. It goes into the settings at once; the table waits for
  // SalPanelTapiz.
  c_.ajustes.ColorTapiz = ColorEnPunto(Pic_TapColSel->Imagen(), x, y);
  PintaTira(*Pic_TapColMue, c_.ajustes.ColorTapiz);
  DibujaTapizMuestra();
}

void VentanaPersonal::PulsaTextura(int i) {
  EstadoAjustes& a = c_.ajustes;
  // Compared before the assignment below, or the sound would never play.
  if (i != a.TexturaTapiz) c_.kit->TocaSonido(0, 6);
  a.TexturaTapiz = std::int16_t(i);
  Rec_MarcaTip->move(EsquinaMiniatura(i) - QPoint(2, 2));
  // The thumbnail is now the chosen one, so it loses the hand that MueveTextura gives to the
  // others.
  PonCursor(k_, Pic_TapTex[std::size_t(i)], 0);
  DibujaTapizMuestra();
}

void VentanaPersonal::MueveTextura(int i) {
  ControlPersonal& t = *Pic_TapTex[std::size_t(i)];
  // Moves arrive in a stream; the second test avoids setting the pointer again at each one.
  if (i != c_.ajustes.TexturaTapiz && !TienePunteroPropio(t)) PonCursor(k_, &t, kPunteroMano);
}

void VentanaPersonal::PulsaAyudaPanelTapiz() {
  c_.kit->TocaSonido(0, 9);
  if (k_.Ayuda) k_.Ayuda->AbreTema(2141);
}

void VentanaPersonal::SalPanelTapiz() {
  const EstadoAjustes& a = c_.ajustes;
  c_.kit->TocaSonido(0, 9);
  // The saturation counts too: a change of it alone would otherwise show only in the sample.
  const bool cambiado = a.ColorTapiz != ColorTapizPrevio || a.TexturaTapiz != TexturaTapizPrevia ||
                        a.TipoTapiz != TipoTapizInicial || a.SaturacionColor != SaturacionColorPrevia;
  // The clicks have already changed the settings, so leaving neither saves nor cancels anything.
  // The four earlier values must therefore be taken before the user can change a setting, or a
  // real change would go unnoticed and the table would keep its old cloth.
  if (cambiado) {
    Pic_Progreso->setGeometry(228, 509, 341, 50);
    DibujaFondoControl(*Pic_Progreso, QStringLiteral("Matizando el material de la mesa de juego"));
    Pic_Progreso->show();
    Pic_Progreso->raise();
    Pic_Progreso->Refresca();
    // The notice is refreshed before this call so that it is painted ahead of the work, and the
    // cloth must be ready before the table is redrawn.
    mesa_.PreparaTapizMesa();
    c_.ventana->RedibujaMesa();
  }
  DibujaSentido();
  Pic_PanelTapiz->hide();
}

}  // namespace tarvelo
