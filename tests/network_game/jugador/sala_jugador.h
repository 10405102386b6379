// The person in the room window, for the test program's room mode: logs in
// through the access panel, then either sets up and creates a table or waits
// for a given administrator's table, selects it with a click on its icon and
// takes a seat, pressing the room's own push buttons; he may chat, leave and
// come back. Each step runs from a
// timer inside the room's modal loop, between the room's own operations; the
// window's refresh tick does the rest (reads, the hand-over, the closing).
#pragma once

#include "online_room/sala.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace tarvelo {

struct Contexto;
struct ContextoKit;
class Conectar;

struct OpcionesSala {
  std::string web;  // the room's web server, "http://host:port"
  int ftp = 0;      // its FTP port
  std::string usuario;
  std::string clave;
  // Set up and create a table whose seats 1 to 3 have these kinds (1 Libre,
  // 2 Amigo, 3 Robot, 4 Vacío); empty: create none.
  std::string creaMesa;
  std::array<int, 4> niveles{0, 20, 20, 20};  // a robot seat's level, 0 to 100
  // Take this seat (1 to 3) at the table of this administrator.
  int sienta = 0;
  std::string mesaDe;
  // Once the table I sit at is complete, the room is held (its tick waits)
  // until the file "fotografiada" shows up in the data folder.
  bool foto = false;
  // "Crear la mesa" is pressed at this moment of the system clock (ms since
  // 1970), the set-up made before; 0 at once.
  long long creaEnMs = 0;
  // Once the file "sustituye-mesa" shows up in the data folder, the
  // administrator cancels his table and creates one of the same set-up.
  bool sustituyeMesa = false;
  // The room's exit pressed as soon as my table is created, or my seat taken.
  bool saleTrasCrear = false;
  bool saleAlSentarse = false;
  // "Anular la mesa" pressed as soon as my table is created.
  bool anulaTrasCrear = false;
  // Seconds this computer waits for the others of its table once the room has
  // handed it over, in place of the room's own limit (0: the room's).
  int esperaRed = 0;
  // Typed into the chat box and entered once my table is created or my seat
  // taken and the file "chat" is in the data folder.
  std::string chat;
  // The same at once, even while a room operation is under way (the room
  // then holds the keys and hands them over between its waits).
  std::string chatEnEspera;
  // The room's exit pressed once the file "sale" is in the data folder.
  bool saleAlArchivo = false;
  // A room closed without handing a table over opens again, once, when the
  // file "vuelve" is in the data folder.
  bool vuelveASala = false;
  // Milliseconds one transfer of the room may take, in place of the
  // program's own limit (0: its own).
  int limiteTransferencia = 0;
};

class ConductorSala : public QObject {
 public:
  ConductorSala(Contexto& c, ContextoKit& k, Sala& s, OpcionesSala o, std::string datos,
                std::function<void(const std::string&)> anota, std::function<void()> escribe);

  // Button 7's window: opened, driven while it is shown, and back once closed.
  void AbreSala(const QImage& bmpVario, QWidget* padre);

 protected:
  // Counts the keys and button presses the window system hands the program
  // (its room may hold them: seen before the room's own filter).
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void Paso();
  void Accede();
  void CreaMesa();
  void Sienta();
  void RetieneParaFoto();
  void SustituyeMesa();
  // Writes down the status panel's line on where I stand when it changes,
  // and, once after each seat taken, a read of the tables that shows it mine.
  void AnotaSituacion();
  // Writes down the administrators of the tables in my list when they changed.
  void AnotaMesas();
  // Writes down the status panel's notice (its title, then its text), whether
  // the chat box takes typing and what it holds, and how many keys and
  // presses the window system has handed the program, when they change (what
  // they read changes nothing: safe during an operation of the room).
  void AnotaAvisoYChat();
  // The room's exit pressed, as its picture's press calls it.
  void Sale();
  // A chat line typed and entered, once (OpcionesSala::chat or chatEnEspera).
  void EnviaChat(const std::string& texto);
  // The room window, opened and driven until it closes; false (the program
  // ending) when its opening failed.
  bool AbreVentana(const QImage& bmpVario, QWidget* padre);
  // The table administered by `admin` (0 none).
  std::int16_t MesaDe(const std::string& admin) const;
  // The table I sit at (0 none).
  std::int16_t MesaPropia() const;
  // A click on the icon of table t in the tables list, as the mouse makes it.
  void ClicEnMesa(std::int16_t t);

  Contexto& c_;
  ContextoKit& k_;
  Sala& s_;
  OpcionesSala o_;
  std::string datos_;
  std::function<void(const std::string&)> anota_;
  std::function<void()> escribe_;
  Conectar* ventana_ = nullptr;
  QTimer reloj_;
  bool enPaso_ = false;
  bool accesoIntentado_ = false;
  bool creada_ = false;
  std::string mesasAnotadas_;  // the administrators of the tables I last wrote down
  bool sentado_ = false;
  bool lecturaPendiente_ = false;  // a seat taken that no read has shown yet
  bool sustituida_ = false;
  std::string situacion_;
  bool completa_ = false;
  std::optional<OperacionSala> retencion_;
  std::string aviso_;
  std::string textoAviso_;
  bool chatAbierto_ = true;
  std::string cajaChat_;
  int pulsaciones_ = 0;
  int pulsacionesAnotadas_ = 0;
  bool chatEnviado_ = false;
  bool salido_ = false;
  bool vuelto_ = false;
};

}  // namespace tarvelo
