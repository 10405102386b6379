// The rules window `normas`: the rules of play of the game on the table (game mode,
// Tutorial mode, scoring, dealing, leads, closings and ties, the points that win and
// the tiles of the deal). Every control writes straight into the shared rules; the
// exit button settles what needs the whole set (a new game, the rules re-sent to the
// clients of a network game or, during its hand, held for the next deal, the first
// lead, the analysis window). The window never
// starts a game: it leaves a request for the panel press that opened it.
#pragma once

#include "engine/reglas_mano.h"
#include "window_kit/spin.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

class QLineEdit;

namespace tarvelo {

struct Contexto;
struct ContextoKit;
class Mesa;
class Superficie;
class Selector;
class Buleano;
class Pulsador;
class Spin;

inline constexpr int AnchoNormas = 705;
inline constexpr int AltoNormas = 440;

// Opens the rules window modally over the table (which may be null) and returns once
// it has closed; panel button 3's window.
void AbreNormas(Contexto& c, ContextoKit& k, Mesa* mesa);

// The rules whose opening values the exit compares against: a hand's rules (the limit
// left out: it follows the points and the flag) and the sizes of the deal.
struct ReglasNormas : ReglasMano {
  std::int16_t FichasPorJugador = 0;
  std::int16_t RemanentesMonton = 0;
  bool operator==(const ReglasNormas&) const = default;
};
ReglasNormas ReglasActuales(const Contexto& c);

class Normas : public QDialog {
  Q_OBJECT

 public:
  Normas(Contexto& c, ContextoKit& k, Mesa* mesa, QWidget* parent = nullptr);
  ~Normas() override;

  // Draws the whole window from the rules and works out the game's limit.
  void DibujaNormas();

  // The presses, as the mouse gives them (x, y within the control). The federation
  // preset presses selector 40 at (5, 15).
  void PulsaSelectorNormas(int numero, int x, int y);
  void PulsaTutorial();         // switch 71
  void PulsaTantosMasSalida();  // switch 72
  void PulsaFederacion();       // push button 86, between its drawing down and up
  void PulsaSpinNormas(int numero, int y);
  // The typed value of a spin's text box checked and stored, as on leaving the box.
  void ValidaSpin(int numero);
  void PulsaAyuda();
  void PulsaSalir();

  Spin* SpinDe(int numero) const { return Pic_Spin[std::size_t(numero - 111)]; }

  // The window's drawing surface, covering it whole, and its controls.
  Superficie* Fondo = nullptr;
  std::array<Selector*, 45> Pic_Selector{};  // 35..44
  Buleano* Pic_Buleano71 = nullptr;
  Buleano* Pic_Buleano72 = nullptr;
  Pulsador* Pic_Pulsador86 = nullptr;
  std::array<Spin*, 3> Pic_Spin{};  // 111, 112, 113
  QLineEdit* Txt_MasSalida = nullptr;
  Superficie* Pic_BotAyuda = nullptr;
  Superficie* Pic_BotSalir = nullptr;
  EnlaceSpin Enlace;

  // The rules as the window found them.
  const ReglasNormas& Iniciales() const { return inicial_; }

 public slots:
  // Esc does not close the window: only its exit button does.
  void reject() override;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;

 private:
  void CreaControles();
  bool EsClienteRed() const;
  // A message box; false when the program is ending meanwhile (the caller returns).
  bool Mensaje(const char* titulo, const std::string& texto, int lineas, int clase, int tema);
  // One step of selector n with its clicks, the variable written back.
  void PasaSelector(int numero);
  std::int16_t& VariableSelector(int numero);
  std::int16_t& VariableSpin(int numero);
  void PulsaModoJuego();
  void DejaTutorial();
  void EntraTutorial();
  void CambiosEsenciales();
  // In a network game before the game's first lead: a changed first-hand rule put off.
  void AplazaPrimeraMano();
  void MueveSalidaInicial();
  // Closes the window; focus changes on the way out store nothing.
  void Cierra();
  // The deal's sizes shown are settled: saves and configurations carry them from now on.
  void SueltaReparto();

  Contexto& c_;
  ContextoKit& k_;
  Mesa* mesa_;
  ReglasNormas inicial_;
  // This opening holds the rules in force apart while it shows those chosen.
  bool retiene_ = false;
  // This opening keeps the deal's sizes it found as those in force until its exit.
  bool reparto_ = false;
  bool cerrando_ = false;
};

}  // namespace tarvelo
