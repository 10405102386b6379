// The scoreboard `marcador`: the result of every finished hand of the game on the
// table, eighteen hands a page, opening on the last page, with the game's target and,
// on the last page, the totals. Pairs games show a handwritten score card on a spiral
// notebook page, one column per pair; individual games a report on continuous paper
// that slides out of a printer, one column per seated player. It rebuilds the totals
// TantosAcumulados when it opens and changes nothing else.
#pragma once

#include "scoreboard/ventana_auxiliar.h"

#include <QImage>

namespace tarvelo {

class BotonPaginas;

inline constexpr int ManosPorPagina = 18;

class Marcador : public VentanaAuxiliar {
  Q_OBJECT

 public:
  // Runs the whole set-up and draws the last page; the caller then shows it modally.
  Marcador(Contexto& c, ContextoKit& k, QWidget* parent = nullptr);

  // Draws the page that begins at PrimeraManoPagina in the mode of the game.
  void ListaPag();
  // The paper coming out of the printer (individual mode only).
  void AlimentaPapel();
  // Whether page key s (1 first, 2 previous, 3 next, 4 last) can act on the page shown.
  bool SegmentoUtil(int segmento) const;

  int ManosListadas = 0;
  int PrimeraManoPagina = 1;
  int UltimaManoPagina = 0;
  int PrimeraManoUltimaPagina = 1;

  Superficie* Pic_Puntos = nullptr;
  Superficie* Pic_Informe = nullptr;
  Superficie* Pic_Papel = nullptr;
  BotonPaginas* Pic_BotAdeAtr = nullptr;
  QImage Pic_Numeros;
  QImage ImagenTarjeta;

  // The texts of the page on show, in the order printed.
  std::vector<TextoEscrito> Escritos;

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void ListaParejas();
  void ListaIndividual();
  void Escribe(Superficie& s, int x, int y, const QString& texto);
  void CambiaPagina(int segmento);

  bool alimentado_ = false;
};

// The hand number as the rows print it: one leading blank, two for hands 1 to 9.
QString TextoNumeroMano(int mano);

}  // namespace tarvelo
