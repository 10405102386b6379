// The analysis window: a small floating window inside the table window that shows the
// play analysis of the player in turn. Its rule of visibility, its automatic placement
// away from the chain, the layout of its parts and its frame: the drag by the title bar,
// the edge handles, minimising and maximising with a short animation, closing, the
// position button, and the three section check boxes with their jump buttons.
#pragma once

#include "table_window/disposicion.h"

#include <QObject>

#include <array>
#include <string>

class QPlainTextEdit;

namespace tarvelo {

class Mesa;

// What the automatic placement reads of the table.
struct DatosPosicionAnalisis {
  int JugadorSalida = 0;
  int NumJugada = 0;
  bool PantallaAncha = false;  // wider than 800 pixels
  LimitesManos Limites;
  int CentroX = 0;
  int CentroY = 0;
  // Chain ends 1 and 2 (element 0 unused).
  std::array<int, 3> DireccionExtremo{};
  std::array<int, 3> XExtremo{};
  std::array<int, 3> YExtremo{};
  std::array<int, 3> FichasRama{};
  bool FlechaDerVisible = false;  // the arrow of end 1
  bool FlechaIzqVisible = false;  // the arrow of end 2
  Rectangulo Actual;              // the full-size rectangle as it stands
};

inline constexpr int AnchoMinimoAnalisis = 332;
inline constexpr int AltoMinimoAnalisis = 130;

// The full-size rectangle the automatic placement gives: the larger free area beside
// the chain for the leader's seat, at least 332 x 130. With no leader yet the rectangle
// as it stands.
Rectangulo PosicionAutomaticaAnalisis(const DatosPosicionAnalisis& d);

// Where a position of the analysis text (characters, a CR LF counting two) falls in the
// text box, which holds each CR LF as one line break.
int PosicionEnCajaAnalisis(const std::string& texto, long posicion);

class VentanaAnalisis : public QObject {
  Q_OBJECT

 public:
  explicit VentanaAnalisis(Mesa& mesa);

  QPlainTextEdit* Tex_Ana = nullptr;
  std::array<QWidget*, 5> Pic_TamaAna{};  // edge handles 1 top, 2 right, 3 bottom, 4 left

  // Title-bar drag and edge drag under way.
  bool MoviendoAnalisis = false;
  int AnaArrastreX = 0;
  int AnaArrastreY = 0;
  bool RedimensionandoAnalisis = false;
  int AgarreBorde = 0;

  // The window placed at a rectangle; its parts follow a change of size.
  void Coloca(int izq, int sup, int ancho, int alto);
  // The handles follow the edges and the window is laid out again.
  void AlCambiarTamano();
  // The text box shows the analysis text of the game state.
  void ActualizaTexto();
  // The check boxes show the sections chosen, and enable their jump buttons.
  void ActualizaCasillas();

  void Cierra();
  void Maximiza();
  void Minimiza();
  void AjustaPosicion();
  void PulsaCasilla(int i);  // 0..2: sections 89, 90, 91
  // The analysis written again for the hands as they now are, and shown.
  void Reanaliza();
  void SaltaASeccion(int i);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  // Moves the window step by step towards a rectangle, laying out the title bar and the
  // text box and refreshing the table at each step.
  void Anima(int izq, int sup, int ancho, int alto, int pasos);
  void MueveCuerpo(int x, int y);
  void PulsaCuerpo(int x, int y, Qt::MouseButton boton);
  void SueltaCuerpo(Qt::MouseButton boton);
  void PulsaBorde(int i, int x, int y);
  void MueveBorde(int i, int x, int y);
  void TerminaRedimension();

  Mesa& mesa_;
  std::string textoMostrado_;
  bool textoPuesto_ = false;
};

}  // namespace tarvelo
