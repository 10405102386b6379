// The room's fixed layout, drawn once per window when the user enters: the
// frames, the status panel, the two lists with their page buttons, the table
// panel with its seat blocks and the controls of a table's set-up (created
// here, hidden until a table needs them), the rules summary, the chat, and the
// help and exit pictures. It shows no data: the lists and panels fill
// themselves afterwards.
#include "engine/contexto.h"
#include "online_room/conectar.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/controles.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/paginas.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/selector.h"
#include "window_kit/spin.h"
#include "window_kit/superficie.h"

#include <QComboBox>
#include <QPainter>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace tarvelo {

namespace {

// A picture with the standard sunken frame of a framed picture box.
void Enmarca(Superficie& p) {
  p.Borra();
  DibujaBordeHundido(p);
  p.Refresca();
}

}  // namespace

void Conectar::PosicionaObjetosConectar() {
  Superficie& v = *Fondo;
  v.ColorFondo = ColorBGR(kGrisPanel);
  v.Borra();
  // 1. The window's raised border.
  DibujaBordeSaliente(v);

  // 2. The run-time elements, once: copies of the hidden design elements, in the table panel.
  if (!dispuesta_) {
    for (int i = 0; i <= 2; ++i) {
      for (int n : {101 + i, 104 + i}) {
        Pic_Selector[n] = new Selector(k_, c_.ajustes.TextoSelector, n, 1, Pic_G);
        Pic_Selector[n]->hide();
      }
      Pic_Pulsador[77 + i] = new Pulsador(k_, 77 + i, Pic_G);
      Pic_Pulsador[77 + i]->hide();
      QComboBox& amigos = *(Cbo_Amigos[std::size_t(1 + i)] = new QComboBox(Pic_G));
      // The room's small font and a narrow arrow, so that "Cualquier Amigo"
      // shows whole in the list's 100 pixels.
      amigos.setFont(FuenteKit(kFuenteSans, 8.25));
      amigos.setStyleSheet(
          QStringLiteral("QComboBox { padding: 1px 1px 1px 2px; } QComboBox::drop-down { width: 14px; }"));
      amigos.hide();
    }
    for (int n : {80, 81}) {
      Pic_Pulsador[n] = new Pulsador(k_, n, Pic_G);
      Pic_Pulsador[n]->hide();
    }
    for (int n = 77; n <= 81; ++n) connect(Pic_Pulsador[n], &Pulsador::Accion, this, [this, n] { AccionPulsador(n); });
    EnlazaPaneles();
  }
  dispuesta_ = true;

  // 3. The list columns.
  XIconoMesa = 470;
  XMarcaAmigo = 139;
  XMarcaNormal = 169;
  XMarcaExcluido = 199;

  // 4. The status panel.
  Superficie& e = *Pic_Estado;
  e.setGeometry(5, 8, 524, 42);
  e.ColorFondo = ColorBGR(kGrisPanel);
  e.Borra();
  DibujaMarcoSeccion(e, 5, 6, 92, 30, QStringLiteral(" Usuario  "));
  Selector& nivel = *Pic_Selector[46];
  nivel.setGeometry(103, 0, 100, 38);
  nivel.FijaOpcion(s_.NivelUsuarioSala >= 1 && s_.NivelUsuarioSala <= 3 ? s_.NivelUsuarioSala : 1);
  nivel.setToolTip(QStringLiteral("Elija aquí su nivel de juego"));
  DibujaMarcoSeccion(e, 207, 6, 315, 30, QStringLiteral(" Estado actual  "));
  e.Refresca();
  e.show();

  // 5. The tables list.
  DibujaMarcoSeccion(v, 10, 59, 517, 211, QStringLiteral(" Lista de mesas  "));
  Pic_M->setGeometry(16, 67, 507, 170);
  Enmarca(*Pic_M);
  Pic_M->show();
  Pic_BotAdeAtrM->move(213, 240);
  DibujaBotAdeAtr(k_, *Pic_BotAdeAtrM);
  Pic_BotAdeAtrM->show();
  Pulsador& b76 = *Pic_Pulsador[76];
  b76.resize(123, 23);
  DibujaPulsador(k_, b76, 76, false, false, 0);
  b76.move(400, 242);
  b76.show();

  // 6. The users list.
  DibujaMarcoSeccion(v, 541, 14, 245, 256, QStringLiteral(" Lista de usuarios  "));
  Pic_U->setGeometry(547, 22, 235, 186);
  Enmarca(*Pic_U);
  Pic_U->show();
  Pic_BotAdeAtrU->move(608, 210);
  DibujaBotAdeAtr(k_, *Pic_BotAdeAtrU);
  Pic_BotAdeAtrU->show();
  Buleano& s69 = *Pic_Buleano[69];
  s69.setGeometry(610, 242, 110, 23);
  s69.FijaValor(c_.ajustes.SoloConectados);
  s69.setToolTip(QStringLiteral("Si está marcado, sólo se muestran los usuarios conectados actualmente"));
  PonCursor(k_, &s69, 21);
  s69.show();
  Pic_BuscarU->setGeometry(738, 210, 29, 29);
  Pic_BuscarU->Copia(bmpVario_, 347, 30, 29, 29, 0, 0);
  Pic_BuscarU->setToolTip(QStringLiteral("Buscar un nombre de Usuario"));
  PonCursor(k_, Pic_BuscarU, 21);
  Pic_BuscarU->show();
  Txt_BuscarU->setGeometry(721, 244, 63, Txt_BuscarU->height());
  Txt_BuscarU->setToolTip(QStringLiteral("Nombre de Usuario a buscar"));

  // 7, 8. The table panel: the seat blocks, sunken, around the table picture.
  Superficie& g = *Pic_G;
  g.ColorFondo = ColorBGR(kGrisPanel);
  g.setGeometry(217, 287, 357, 296);
  g.Borra();
  XPuesto = {0, 1, 116, 231, 116};
  YPuesto = {0, 97, 0, 97, 194};
  AnchoPuesto = 125;
  AltoPuesto = 100;
  Pic_BmpMesita->move(XPuesto[2] + 11, YPuesto[1] + 4);
  for (int j = 1; j <= 4; ++j) {
    const int x = XPuesto[std::size_t(j)], y = YPuesto[std::size_t(j)], w = AnchoPuesto, h = AltoPuesto;
    {
      QPainter pintor(&g.Imagen());
      pintor.fillRect(x, y, w + 1, h + 1, ColorBGR(kGrisPanel));
    }
    // Boxes and fills reach their far corner (x + w, y + h); lines stop short of their end.
    g.Caja(x, y, x + w, y + h, ColorBGR(kBlanco));
    g.Caja(x + 1, y + 1, x + 1 + w - 2, y + 1 + h - 2, ColorBGR(kBlanco));
    g.Linea(x, y, x + w, y, ColorBGR(kGris));
    g.Linea(x + 1, y + 1, x + 1 + w - 2, y + 1, ColorBGR(kGris));
    g.Linea(x, y, x, y + h, ColorBGR(kGris));
    g.Linea(x + 1, y + 1, x + 1, y + 1 + h - 2, ColorBGR(kGris));
  }

  // 9. Each seat's set-up controls (seat 4 is the administrator's: none).
  for (int i = 1; i <= 3; ++i) {
    const int x = XPuesto[std::size_t(i)], y = YPuesto[std::size_t(i)];
    Pic_Selector[100 + i]->setGeometry(x + 10, y + 10, 107, 36);
    Pic_Selector[103 + i]->setGeometry(x + 10, y + 53, 107, 36);
    Spin& spin = *Pic_Spin[114 + i];
    spin.setGeometry(x + 10, y + 60, 107, 32);
    c_.ajustes.NivelRobot[std::size_t(i)] = 10;
    spin.FijaValor(10);
    Cbo_Amigos[std::size_t(i)]->setGeometry(x + 13, y + 64, 100, Cbo_Amigos[std::size_t(i)]->height());
    Pulsador& b = *Pic_Pulsador[76 + i];
    b.setGeometry(x + 21, y + 66, 83, 23);
  }

  // 10. Create and cancel share one place.
  for (int n : {80, 81}) {
    Pulsador& b = *Pic_Pulsador[n];
    b.setGeometry(248, 272, 107, 23);
    b.Dibuja();
  }

  // 11. The remarks.
  Pic_Observa->setGeometry(255, 12, 103, 60);
  Txt_Observa->setGeometry(1, 16, 100, 38);
  g.Refresca();

  // 12. The rules summary.
  DibujaMarcoSeccion(v, 10, 288, 180, 237, QStringLiteral(" Normas de juego de la partida  "));
  Pic_N->setGeometry(16, 296, 170, 224);
  Enmarca(*Pic_N);
  Pic_N->show();

  // 13. The chat.
  DibujaMarcoSeccion(v, 606, 288, 180, 237, QStringLiteral(" Mensajes  "));
  Pic_Chat->setGeometry(612, 296, 170, 226);
  Pic_Chat->ColorFondo = ColorBGR(kGrisPanel);
  Pic_Chat->Borra();
  Txt_ChatRec->setGeometry(0, 0, Pic_Chat->width(), 166);
  Txt_ChatEnv->setGeometry(0, 168, Pic_Chat->width(), 32);
  Pic_Chat->show();
  Pulsador& b85 = *Pic_Pulsador[85];
  b85.setGeometry(27, 203, 116, 23);
  b85.Dibuja();
  b85.show();

  // 14. Help and exit at the bottom corners of the window's client area.
  Pic_BotAyuda->move(15, height() - 58);
  Pic_BotSalir->move(width() - 62, height() - 58);
  PonCursor(k_, Pic_BotAyuda, 21);
  PonCursor(k_, Pic_BotSalir, 21);
  Pic_BotAyuda->show();
  Pic_BotSalir->show();
  v.Refresca();
}

}  // namespace tarvelo
