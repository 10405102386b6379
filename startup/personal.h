// The personalisation window `personal`: the four seats (name, state, tiles, control,
// character, level) on the players page, the table's switches, selectors, speed and
// direction of play on the table page, and the two panels laid over the whole window
// for the tiles' colours and the table's background. Every change goes straight into
// the shared settings; the exit works out what needs the whole set (number of players,
// a network seat taken back, the configuration sent to the clients) and leaves a new
// game for the opener. The window is modal and lives only while open: its opening runs
// when it is created and its closing when it is destroyed, so every opening starts
// from the settings as they stand.
#pragma once

#include "window_kit/superficie.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QMouseEvent;

namespace tarvelo {

struct Contexto;
struct ContextoKit;
class Mesa;
class Pulsador;
class AyudaContextual;

// A picture control of the window whose presses, moves and releases the window handles.
// A double click is no second press.
class ControlPersonal : public Superficie {
  Q_OBJECT

 public:
  explicit ControlPersonal(QWidget* parent = nullptr);
  std::function<void(int x, int y)> AlPulsar;
  std::function<void(int x, int y)> AlMover;
  std::function<void(int x, int y)> AlSoltar;

 protected:
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseMoveEvent(QMouseEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;
};

class VentanaPersonal : public QDialog {
  Q_OBJECT

 public:
  static constexpr int Ancho = 799;
  static constexpr int Alto = 571;

  // The opening: builds the controls, takes the copies the exit compares against and
  // draws the page of PantallaPersonal.
  VentanaPersonal(Contexto& c, ContextoKit& k, Mesa& mesa, QWidget* parent = nullptr);
  // The closing: the recorder panel and the players' names on the table drawn again.
  ~VentanaPersonal() override;

  // Opens the window modally and destroys it once left (panel button 2, the online room).
  static void Abre(Contexto& c, ContextoKit& k, Mesa& mesa);
  // The federation preset of the rules window: every deactivated seat, in seat order,
  // activated by a press on its state selector in a window that is created for it,
  // never shown, and destroyed again (its opening and closing run, its exit does not).
  static void ActivaPuestosDesactivados(Contexto& c, ContextoKit& k, Mesa& mesa);

  // --- Drawing of the pages ---
  void DibujaBotPantaJOM();
  void DibujaPantalla();
  void DibujaSentido();

  // --- The window's handlers, callable as the events call them ---
  // A press on selector `indice` at (x, y) of it; only the key (4..33, 14..34) counts.
  void Pic_Selector_MouseDown(int indice, int x, int y);
  void PulsaBuleano(int n);
  void PulsaPotenciometro(int n, int x);
  void MuevePotenciometro(int n, int x, int y);
  void SueltaPotenciometro(int n);
  void CambiaNombre(int i);
  void PulsaPagina(int pagina);
  void PulsaAyuda();
  void PulsaPulsador(int n);
  void PulsaSalir();

  // --- Tile colours panel ---
  void DibujaPanelCF();
  void DibujaCFMuestra();
  // The 216-colour palette drawn into `selector` and the strip placed under it.
  void DibujaSelectorColorines(Superficie& selector, Superficie& muestra);
  void PulsaColorCF(int x, int y);
  void MueveMuestraCF(int x, int y);
  void PulsaMuestraCF();
  void PulsaAyudaPanelCF();
  void SalPanelCF();

  // --- Table background panel ---
  void DibujaPanelTapiz();
  void DibujaTapizMuestra();
  void PulsaColorTapiz(int x, int y);
  void PulsaTextura(int i);
  void MueveTextura(int i);
  void PulsaAyudaPanelTapiz();
  void SalPanelTapiz();

  // --- Controls (public for the tests, which press them as a person would) ---
  ControlPersonal* Fondo = nullptr;  // the window's surface
  std::array<ControlPersonal*, 121> Pic_Selector{};
  std::array<ControlPersonal*, 121> Pic_Buleano{};
  std::array<ControlPersonal*, 121> Pic_Potenciometro{};
  std::array<Pulsador*, 121> Pic_Pulsador{};
  std::array<QLineEdit*, 5> Txt_Nombre{};
  ControlPersonal* Pic_PantaJug = nullptr;
  ControlPersonal* Pic_PantaMes = nullptr;
  ControlPersonal* Pic_BotAyuda = nullptr;
  ControlPersonal* Pic_BotSalir = nullptr;
  QImage Pic_BmpSentido;  // "Directo" at x 0, "Inverso" at x 130, each 130 x 98

  ControlPersonal* Pic_PanelCF = nullptr;
  ControlPersonal* Pic_CFColor = nullptr;
  ControlPersonal* Pic_CFColSel = nullptr;
  ControlPersonal* Pic_CFColMue = nullptr;
  ControlPersonal* Pic_CFMuestra = nullptr;
  ControlPersonal* Pic_BotAyudaPanelCF = nullptr;
  ControlPersonal* Pic_BotSalirPanelCF = nullptr;

  ControlPersonal* Pic_PanelTapiz = nullptr;
  ControlPersonal* Pic_TapMuestra = nullptr;
  QLabel* Lab_Original = nullptr;
  QLabel* Lab_Matizada = nullptr;
  ControlPersonal* Pic_TapTextura = nullptr;
  ControlPersonal* Pic_TapTexSel = nullptr;
  std::array<ControlPersonal*, 12> Pic_TapTex{};
  QWidget* Rec_MarcaTip = nullptr;
  ControlPersonal* Pic_TapColor = nullptr;
  ControlPersonal* Pic_TapColSel = nullptr;
  ControlPersonal* Pic_TapColMue = nullptr;
  ControlPersonal* Pic_Progreso = nullptr;
  ControlPersonal* Pic_BotAyudaPanelTapiz = nullptr;
  ControlPersonal* Pic_BotSalirPanelTapiz = nullptr;

  // --- The window's own state ---
  // Copies taken at the opening, compared by the exit.
  std::array<std::string, 5> NombreJugadorInicial{};
  std::array<std::int16_t, 5> EstadoJugadorInicial{};
  std::array<std::int16_t, 5> ControlJugadorInicial{};
  std::array<bool, 5> ConectadoRedInicial{};
  std::array<std::int16_t, 5> CaracterJugadorInicial{};
  std::array<std::int16_t, 5> NivelJugadorInicial{};
  std::int16_t SentidoJuegoInicial = 0;
  std::int16_t TipoTapizInicial = 0;
  bool PausaEntreJugadasInicial = false;
  bool PararSiPasaInicial = false;
  // The table background when button 75 opened its panel.
  std::int32_t ColorTapizPrevio = 0;
  std::int16_t TexturaTapizPrevia = 0;
  std::int16_t SaturacionColorPrevia = 0;
  // Players page: the corner of each seat's block.
  std::array<int, 5> XBloqueJugador{};
  std::array<int, 5> YBloqueJugador{};
  // Tile colours panel.
  std::array<int, 5> XFichaMuestra{};
  std::array<int, 5> YFichaMuestra{};
  int JugadorEditado = 4;
  int JugadorApuntado = 0;
  // The mouse x at the last step of a slider's drag.
  int XArrastre = 0;

 public slots:
  // The window is left only through its exit button: Esc and the system's close do nothing.
  void reject() override;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  // This opening holds the rules in force apart while it shows those chosen.
  bool retiene_ = false;
  // This opening keeps the controls the other computers know (EstadoFlujo::
  // ControlesEnVigor) until its exit confirms the window's own.
  bool controlesPropios_ = false;
  void SueltaControles();
  // Seat s's connection was lost while the window was open: its control is that
  // loss's answer, not the window's.
  bool PuestoPerdido(std::size_t s) const;
  void CreaControles();
  void CreaPanelCF();
  void CreaPanelTapiz();
  ControlPersonal* CreaControl(QWidget* padre, int ancho, int alto, int tema);
  void DibujaPaginaJugadores();
  void DibujaPaginaMesa();
  void DibujaBloqueJugador(int n);
  void AjustaPuestosRed();
  // The panels' help and exit buttons and the window's, drawn from the button sheet.
  void DibujaBotonHoja(Superficie& boton, int x, int y);
  // A panel over the whole window: grey, raised, an etched frame and its title.
  void DibujaMarcoPanel(Superficie& panel, const QString& titulo);
  // The colour of a palette's pixel, written &HBBGGRR; the strip painted with one.
  static std::int32_t ColorEnPunto(const QImage& imagen, int x, int y);
  static void PintaTira(Superficie& tira, std::int32_t bgr);
  // The big face-up tile with its pips on a sample, coloured or not.
  void DibujaFichaMuestra(QImage& imagen, int x, int y, int pintaA, int pintaB);
  // One press of a selector on its setting.
  void MueveSelector(int n, std::int16_t& valor);
  // The setting each widget shows (null for a number the window does not have).
  std::int16_t* ValorSelector(int n);
  bool* ValorBuleano(int n);
  std::int16_t* ValorPotenciometro(int n);
  bool CompruebaTutorial();
  bool EsClienteRed() const;
  int PuestoAdministrador() const;
  // The closing, run once, by the exit or by the destruction.
  void Descarga();
  // The window gives up at once when the program is ending.
  bool Terminando();

  Contexto& c_;
  ContextoKit& k_;
  Mesa& mesa_;
  AyudaContextual* ayuda_ = nullptr;
  bool descargada_ = false;
};

}  // namespace tarvelo
