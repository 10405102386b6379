// The program's one message window: a title, a text, one of three sets of
// buttons and an optional help button. Modal; the answer comes back in
// RespuestaMensaje. Boxes stack: a box opened while another shows (a network
// event can do that) lies over it, and each call returns with its own answer.
#pragma once

#include <QDialog>
#include <QString>

class QKeyEvent;
class QLabel;

namespace tarvelo {

struct ContextoKit;
class Superficie;

// clase: 1 information (exit button), 2 "Aceptar" / "Cancelar", 3 "Guardar" / "Borrar".
// tema 0: no help button.
void MuestraMensaje(ContextoKit& k, const QString& titulo, const QString& texto, int lineas, int clase,
                    int tema = 0);
// The boxes open now, one over another.
int CajasAbiertas(const ContextoKit& k);
// Closes the boxes open over the first `quedan`, the topmost first: a question
// as its "Cancelar", an information box as its exit; a "Guardar" / "Borrar"
// box stays. Each MuestraMensaje call of them returns once its loop runs again.
void CierraCajas(ContextoKit& k, int quedan);

class VentanaMensaje : public QDialog {
  Q_OBJECT

 public:
  // Lays the window out; MuestraMensaje then shows it modally.
  VentanaMensaje(ContextoKit& k, const QString& titulo, const QString& texto, int lineas, int clase, int tema,
                 QWidget* parent = nullptr);

  bool Respuesta() const { return respuesta_; }
  // Closed by its caller's side, as "Cancelar" (an information box as its exit);
  // false for a "Guardar" / "Borrar" box, which only a person answers.
  bool CierraSinRespuesta();
  // Whether `e` lets go of the key that closed it: that key is the box's.
  bool SueltaSuTecla(const QKeyEvent& e) const;

  QLabel* Tex_Titulo = nullptr;
  QLabel* Tex_Mensaje = nullptr;
  Superficie* Fondo = nullptr;
  Superficie* Pic_BotAceptar = nullptr;
  Superficie* Pic_BotCancelar = nullptr;
  Superficie* Pic_BotGuardar = nullptr;
  Superficie* Pic_BotBorrar = nullptr;
  Superficie* Pic_BotAyuda = nullptr;
  Superficie* Pic_BotSalir = nullptr;

 public slots:
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void closeEvent(QCloseEvent* evento) override;

 private:
  Superficie* CreaBoton(int xHoja, const QString& consejo);
  void ColocaBoton(Superficie* boton, int x, int y);
  void Contesta(bool respuesta);  // sound 9, the answer, close
  void Cierra();

  ContextoKit& k_;
  int clase_;
  int tema_;
  bool respuesta_;
  bool cerrando_ = false;
  int teclaCierre_ = 0;
};

}  // namespace tarvelo
