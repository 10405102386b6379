// What the history window's views draw with: its colours, texts from the game state,
// the filled box, the centred and the following text and the pressed header cell of
// the data picture.
#pragma once

#include "engine/estado_partida.h"
#include "engine/formato.h"
#include "window_kit/superficie.h"

#include <QColor>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <string>

namespace tarvelo::historico {

inline const QColor kNegro(0, 0, 0);
inline const QColor kGris(128, 128, 128);
inline const QColor kPlata(192, 192, 192);
inline const QColor kPalido(234, 234, 234);
inline const QColor kOliva(128, 128, 0);
inline const QColor kAzul(0, 0, 255);
inline const QColor kRojo(255, 0, 0);
inline const QColor kVerde(0, 128, 0);
inline const QColor kPurpura(208, 0, 208);
inline const QColor kMorado(128, 0, 128);
inline const QColor kAmarillo(255, 255, 0);
inline const QColor kRosa(255, 176, 255);

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline QString Numero(int n, const char* patron) { return Q(FormateaNumero(n, patron)); }
// The name of seat j, empty for no seat.
inline QString Nombre(const EstadoPartida& p, int j) {
  return j >= 1 && j <= 4 ? Q(p.NombreJugador[std::size_t(j)]).trimmed() : QString();
}

// A box filled from (x1, y1) to (x2, y2), both corners included.
inline void CajaLlena(Superficie& s, int x1, int y1, int x2, int y2, const QColor& color) {
  QPainter p(&s.Imagen());
  p.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))), color);
}

// Text centred on x: its width halved with the remainder dropped.
inline void Centra(Superficie& s, int x, int y, const QString& texto) {
  s.Escribe(x - s.AnchoTexto(texto) / 2, y, texto);
}

// Texts printed one after the other, as a print that goes on where the last ended.
inline void Sigue(Superficie& s, int& x, int y, const QColor& color, const QString& texto) {
  s.ColorTexto = color;
  s.Escribe(x, y, texto);
  x += s.AnchoTexto(texto);
}

// The header cell of the column a summary is sorted by, drawn pressed: light grey,
// a white outline, dark top and left edges.
inline void CeldaPulsada(Superficie& s, int x, int y, int ancho, int alto) {
  CajaLlena(s, x, y, x + ancho, y + alto, QColor(240, 240, 240));
  s.Caja(x, y, x + ancho, y + alto, Qt::white);
  s.Linea(x, y, x + ancho, y, kNegro);
  s.Linea(x, y, x, y + alto, kNegro);
}

// Bold text on or off in the picture's font.
inline void Negrita(Superficie& s, bool negrita) { s.Fuente.setBold(negrita); }

}  // namespace tarvelo::historico
