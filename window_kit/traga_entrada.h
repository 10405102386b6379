// A wait that lets the program's events run keeps the person's input out of
// it: while a TragaEntrada lives, the windows keep being painted and timers
// and sockets keep running, but what he types or clicks reaches no window
// yet. EntradaRetenida holds it, in the order made, and once no wait is open
// and the program is back in its event loop hands it over as the window
// system would hand it then: each key to the focus its window has at that
// moment, each press (with its release and double-click) to the control under
// it in its window, taking the focus as a real click does. Moves and the
// wheel act on nothing. The release of a press made before the wait goes
// through at once, so that the control that took the press lets the pointer
// go.
//
// A key the window system still addresses to a message box of the kit once
// it has closed (the key that closed it was the box's) goes where keys go
// without it: to the window under it, or to a newer box, held and handed over
// as any other key for that window.
// Held input for a window that is gone or hidden reaches nothing; input made
// before a modal box appeared waits until the box is closed (no box takes
// it), and for the action that raised it to end: only what was made for a
// box goes while the action runs. A press made during an action on the very
// control whose action runs is dropped, and so is the double-click of a press
// that, handed over, started an action; unless NuevaTrasTeclear names the
// control and a line was typed into its box during that action (then the
// press acts on that line).
// An action that a key starts through PulsaConTecla is its control's, as a
// click on it would make it. A control registered with VigilaFilas takes a held
// press only while the row under it still shows what it showed. While Aparta
// names controls, a press held on one of them stays held, however much else
// is handed over, until SueltaApartadas drops it or lets it go after the rest.
// A press on a control named by EntregaAlFinal goes after the rest held with it.
// What became of a held press that was set apart or dropped is told to
// InformaPulsaciones, for the program's log.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace tarvelo {

class EntradaRetenida final : public QObject {
 public:
  EntradaRetenida();
  ~EntradaRetenida() override;
  EntradaRetenida(const EntradaRetenida&) = delete;
  EntradaRetenida& operator=(const EntradaRetenida&) = delete;

  // An action starts (and ends): a press under way starts it on its control.
  void EmpiezaAccion();
  void AcabaAccion();
  // `pulsa` runs for a key that presses `control` (Enter in a box for the
  // button that sends it): an action it starts is that control's.
  void PulsaConTecla(QWidget* control, const std::function<void()>& pulsa);
  // `boton` sends what `caja` holds (Enter in `caja` presses it). A press on
  // it or Enter in `caja` made during its send, or held behind one that
  // starts a send, acts only when keys were typed into `caja` after the
  // press or Enter before it: a line typed while another was sent goes out
  // after it, and nothing left in the box (a line whose send failed) goes
  // out again.
  void NuevaTrasTeclear(QWidget* boton, QWidget* caja);
  // What the row of `control` at a point (its own coordinates) shows.
  void VigilaFilas(QWidget* control, std::function<QString(QPoint)> queMuestra);
  // Input is held that a hand-over would give now (a press set apart is not).
  bool HayRetenida() const;
  // Keys are held: what they type reaches its box at the hand-over.
  bool HayTeclasRetenidas() const;
  // Keys that write (Enter aside) are held.
  bool HayTecleoRetenido() const;
  // A press on `control`, or inside it, is held.
  bool HayPulsacionRetenida(const QWidget* control) const;
  // With no wait open, hands over now what is held, as the event loop would,
  // inside the action under way (for a step that must not leave it behind,
  // as a window about to close).
  void EntregaAhora();
  // A press on `control`, or inside it (its release and double-click with
  // it), is handed over after everything else held with it: one that closes
  // its window or raises a box over it (an exit) leaves nothing typed
  // meanwhile to a window gone.
  void EntregaAlFinal(QWidget* control);
  // Presses (their releases and double-clicks with them) on the controls
  // `aparta` names, or inside them, stay held until SueltaApartadas: a
  // decision that such a press could undo is taken first.
  void Aparta(std::function<bool(const QWidget*)> aparta);
  // Ends Aparta: what it held is dropped, or handed over after everything
  // else held now.
  void SueltaApartadas(bool descarta);

  // A held press whose fate is known: one set apart, handed over (its action
  // has run) or dropped, or any other dropped; why it went as it did.
  enum class FinPulsacion { Entregada, Descartada, VentanaIda, SegundaEnAccion, DobleTrasAccion, FilaCambiada };
  struct InformePulsacion {
    const QWidget* control;  // under the press; null once it is gone
    QString muestra;         // what its watched row showed when it was made
    bool apartada;
    FinPulsacion fin;
  };
  void InformaPulsaciones(std::function<void(const InformePulsacion&)> informa);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  friend class TragaEntrada;
  void Instala();
  void Abre();
  void Cierra();
  void Entrega();

  struct Retenido {
    QPointer<QWidget> ventana;
    // In the window's coordinates, as the window system hands it.
    std::unique_ptr<QEvent> evento;
    // The modal box on show when it was made, if any.
    QPointer<QWidget> modal;
    bool descartado = false;
    bool doble = false;  // the press of a double-click
    QPointer<QWidget> fila;
    QString muestra;
    // The control under the press (a release's or double-click's, of its press).
    QPointer<QWidget> bajo;
    // Set apart by Aparta and let go after the rest.
    bool apartada = false;
    // How many actions had begun when it was made.
    int acciones = 0;
    // The control whose action ran when it was made.
    QPointer<QWidget> durante;
    // Made for a message box of the kit, of the window `duena`.
    bool caja = false;
    QPointer<QWidget> duena;
  };
  // A send button and its box (NuevaTrasTeclear).
  struct Envio {
    QPointer<QWidget> boton;
    QPointer<QWidget> caja;
    // Keys typed into the box since the last press or Enter that sends.
    bool tecleado = false;
    // The last action of the button begun (0 none).
    int accion = 0;
  };
  bool Retiene(const QWidget* ventana) const;
  bool Toma(QObject* objeto, QEvent* e);
  void Anota(QWidget* ventana, std::unique_ptr<QEvent> e);
  void EntregaUno(Retenido& r);
  // The window `r` goes to: a key made for a box that has closed goes where
  // keys go now, by the rule a key the window system hands over follows.
  static QWidget* VentanaDe(const Retenido& r);
  void Informa(const Retenido& r, FinPulsacion fin) const;
  QWidget* VigiladaEn(QWidget* ventana, QPoint p, QString* muestra) const;
  bool Apartado(const Retenido& r) const;
  bool AlFinal(const Retenido& r) const;
  // Whether `r` is a press (or its release or double-click) on a control
  // `nombra` names, or inside one.
  static bool EnControl(const Retenido& r, const std::function<bool(const QWidget*)>& nombra);
  Envio* EnvioDeBoton(const QWidget* w);
  Envio* EnvioDeCaja(const QWidget* w);
  // Whether `r`, a press on a send button or Enter in its box, was made
  // during a send of it or held behind one that started a send.
  static bool EnEnvio(const Retenido& r, const Envio& envio);
  // Notes a key reaching `destino`: typed into a send box, or its Enter.
  void AnotaTecleo(const QEvent& e, const QWidget* destino);

  std::deque<Retenido> retenidos_;
  int esperas_ = 0;
  // A hand-over is due: input made before it goes behind what is held.
  bool entregaPedida_ = false;
  // The modal box on show as each hand-over under way began (nested when a
  // press handed over raises a box).
  std::vector<const QWidget*> entregando_;
  QPointer<QWidget> modalAlAbrir_;
  const QEvent* reenviada_ = nullptr;
  bool instalado_ = false;
  // Buttons whose press is held: their releases are held with them.
  Qt::MouseButtons botonesRetenidos_;
  // The control taking the press under way (until its release), and the one
  // whose action runs.
  QPointer<QWidget> pulsado_;
  QPointer<QWidget> accion_;
  // The control whose key (PulsaConTecla) is being handled.
  QPointer<QWidget> porTecla_;
  int acciones_ = 0;
  int accionesAbiertas_ = 0;
  // The modal box on show as each open action began.
  std::vector<QPointer<QWidget>> modalesAccion_;
  // The actions open when EntregaAhora was asked for (their input goes inside them).
  int accionesQueEntregan_ = 0;
  // Handed over after a press that started an action: its double-click goes.
  bool sinDoble_ = false;
  // The last press handed over was dropped: its release and double-click go too.
  bool descartada_ = false;
  std::vector<std::pair<QPointer<QWidget>, std::function<QString(QPoint)>>> filas_;
  std::function<bool(const QWidget*)> aparta_;
  std::vector<QPointer<QWidget>> alFinal_;
  std::vector<Envio> envios_;
  std::function<void(const InformePulsacion&)> informa_;
  QPointer<QWidget> bajoUltimaPulsacion_;
  // Tries the hand-over again while a newer modal box stands over it.
  QTimer reintento_;
};

class TragaEntrada final {
 public:
  explicit TragaEntrada(EntradaRetenida& retenida) : r_(retenida) { r_.Abre(); }
  ~TragaEntrada() { r_.Cierra(); }
  TragaEntrada(const TragaEntrada&) = delete;
  TragaEntrada& operator=(const TragaEntrada&) = delete;

 private:
  EntradaRetenida& r_;
};

}  // namespace tarvelo
