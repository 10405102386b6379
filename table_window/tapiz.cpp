// The cloth of the table: a flat colour, a material, or a material tinted with the
// colour, built once into Pic_Marmol, which then stays as the clean table from which
// every drawing erases its area.
#include "engine/contexto.h"
#include "engine/formato.h"
#include "table_window/lamina.h"
#include "table_window/mesa.h"
#include "window_kit/colores.h"
#include "window_kit/superficie.h"

#include <QString>

#include <algorithm>

namespace tarvelo {

void Mesa::PreparaTapizMesa() {
  const DisposicionMesa& d = Disposicion;
  const EstadoAjustes& a = c.ajustes;
  if (Pic_Marmol.isNull() || Pic_Marmol.size() != QSize(d.Marmol.Ancho, d.Marmol.Alto))
    Pic_Marmol = QImage(std::max(1, d.Marmol.Ancho), std::max(1, d.Marmol.Alto),
                        QImage::Format_RGB32);
  Pic_Marmol.fill(ColorDeBgr(a.ColorTapiz));
  if (a.TipoTapiz == 2 || a.TipoTapiz == 3) {
    // A material number out of range takes the settings file's default.
    const int t = (a.TexturaTapiz >= 0 && a.TexturaTapiz <= 11) ? a.TexturaTapiz : 1;
    const QImage& textura = Ima_TexturaMesa[t];
    CopiaOpaca(Pic_Marmol, 0, 0, textura, 0, 0, 640, 512);
    if (a.TipoTapiz == 3) MatizaTapizConColor(Pic_Marmol, QString(), 640, 512);
    for (int x = 640; x < d.AnchoPantalla; x += 640)
      CopiaOpaca(Pic_Marmol, x, 0, Pic_Marmol, 0, 0, 640, 512);
    for (int y = 512; y < d.AltoPantalla; y += 512)
      CopiaOpaca(Pic_Marmol, 0, y, Pic_Marmol, 0, 0, d.AnchoPantalla, 512);
  }
  LimpiaMesa();
}

void Mesa::MatizaTapizConColor(QImage& imagen, const QString& etiqueta, int ancho, int alto) {
  const long C = c.ajustes.ColorTapiz;
  const long B = C / 65536;
  const long G = (C - B * 65536) / 256;
  const long R = C - B * 65536 - G * 256;
  const int s = c.ajustes.SaturacionColor;
  const int k100 = 100 - s;
  const bool muestra = etiqueta == QStringLiteral("Muestra");
  // Settings out of range (a damaged settings file) give a clamped colour, never garbage.
  auto canal = [&](int v, long objetivo) {
    return std::clamp(RedondeaEntero((double(v) * k100 + double(objetivo) * s) / 100.0), 0, 255);
  };
  const int w = std::min(ancho, imagen.width());
  const int h = std::min(alto, imagen.height());
  for (int x = 0; x < w; ++x) {
    const int y0 = muestra ? std::max(0, alto - 1 - x) : 0;
    for (int y = y0; y < h; ++y) {
      const QRgb p = imagen.pixel(x, y);
      imagen.setPixel(x, y, qRgb(canal(qRed(p), R), canal(qGreen(p), G), canal(qBlue(p), B)));
    }
    if (x % 6 == 0 && isVisible() && !muestra && Pic_Progreso) {
      Superficie& pr = *Pic_Progreso;
      const int p = RedondeaEntero(x / 640.0 * 100);
      QImage& img = pr.Imagen();
      RellenaCaja(img, 20, 20, 20 + 300, 20 + 20, ColorDeBgr(0x808080));
      pr.GrosorLapiz = 1;
      pr.Caja(20, 20, 20 + 300, 20 + 20, Qt::black);
      pr.Linea(20, 40, 20 + 300, 40, ColorBGR(0xEAEAEA));
      pr.Linea(320, 20, 320, 20 + 21, ColorBGR(0xEAEAEA));
      RellenaCaja(img, 21, 21, 21 + 3 * p, 21 + 18, ColorDeBgr(0xFF0000));
      pr.ColorTexto = ColorBGR(0x00FFFF);
      pr.TextoTransparente = true;
      pr.Escribe(165, 23, QString::number(p) + QStringLiteral(" %"));
      pr.Refresca();
    }
  }
}

}  // namespace tarvelo
