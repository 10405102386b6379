// The network chat: the log of every chat line of the program run and the
// modal window `mensared` ("Mensajes en red") that shows it and sends a new
// line. Every line travels through the administrator, which relays it to all
// its clients, the sender included.
//
// A chat record is the payload of message 20 as it travels: 214 single-byte
// characters, the sender's name (9), the time "hh:mm" (5) and the text (200,
// its line breaks CR LF). The log keeps the records as they came, so their
// columns stay exact; the window converts them for the eye.
#pragma once

#include "engine/campos.h"

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QPlainTextEdit;

namespace tarvelo {

struct Contexto;
struct ContextoKit;
class Superficie;

inline constexpr int LargoTextoChat = 200;

// Stores a record in MensajesRed after the lines there (from entry 1 on, the
// free entries after them); when that was the last entry the log grows by 50.
// The log keeps the 500 most recent lines: once full, the oldest 250 go
// (true then, for a window showing them to show the log again). A blank
// record is not stored. Each line costs the same, however many came before.
bool GuardaMensajeRed(Contexto& c, const std::string& registro);

// The log as the window shows it: per line a header naming the sender and the
// time, the text, and an empty line. And one record so shown (nothing for a
// blank one).
std::string TextoMensajesRed(const Contexto& c);
std::string TextoMensajeRed(const std::string& registro);

// A chat record from the sender's name, the time and the typed text (UTF-8,
// line breaks "\n"): each part converted to Windows-1252 (a character it
// lacks becomes "?") and cut to its width.
std::string ComponeRegistroChat(const std::string& nombre, const std::string& hora, const std::string& texto);

// A typed text cut to what a record holds: 200 characters, a line break
// counting two.
QString LimitaTextoChat(const QString& texto);

class VentanaMensajesRed : public QDialog {
  Q_OBJECT

 public:
  // `envia` sends a typed text (UTF-8) the way this computer's role sends.
  VentanaMensajesRed(Contexto& c, ContextoKit& k, std::function<void(const std::string& texto)> envia,
                     QWidget* parent = nullptr);

  // Rebuilds the log's text and shows its end.
  void MuestraMensajesRed();
  // Appends one record just stored in the log, and shows the end.
  void MuestraMensajeRed(const std::string& registro);

  QLabel* Tex_Titulo = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label1 = nullptr;
  QPlainTextEdit* Txt_Recibidos = nullptr;
  QPlainTextEdit* Txt_Enviar = nullptr;
  Superficie* Fondo = nullptr;
  Superficie* Pic_BotAyuda = nullptr;
  Superficie* Pic_Enviar = nullptr;
  Superficie* Pic_BotSalir = nullptr;

 protected:
  void showEvent(QShowEvent* evento) override;

 private:
  void CambiaTexto();
  void Envia();

  Contexto& c_;
  ContextoKit& k_;
  std::function<void(const std::string&)> envia_;
  bool limitando_ = false;
};

}  // namespace tarvelo
