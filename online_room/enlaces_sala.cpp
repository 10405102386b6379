// The room's mouse, key and focus events routed to their handlers: the lists,
// their page buttons and the search, the table panel, the rules summary, the
// level selector and the set-up selectors, and Enter in the chat box.
//
// The lists, their page buttons and the rules summary share one remembered
// pointer (PunteroMostrado); leaving one of them puts its pointer back to the
// default, so that the control the mouse enters next sets its own again.
#include "engine/contexto.h"
#include "online_room/conectar.h"
#include "online_room/sala_interno.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/controles.h"
#include "window_kit/paginas.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/selector.h"
#include "window_kit/superficie.h"
#include "window_kit/traga_entrada.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace tarvelo {

std::string Conectar::UsuarioPropio() const {
  return s_.ModoAcceso == 2 ? std::string(9, ' ') : sala::Campo(c_.ajustes.UsuarioSala, 9);
}

bool Conectar::EsUsuarioPropio(const std::string& nombre) const {
  const std::string yo = UsuarioPropio();
  return !sala::Recorta(yo).empty() && sala::Campo(nombre, 9) == yo;
}

bool Conectar::OtroPuestoPropio(int mesa, int puesto) const {
  return s_.ModoAcceso != 2 && s_.TieneOtroPuestoAsignado(mesa, puesto);
}

std::int16_t Conectar::MarcaDelAdministrador() const {
  const std::string yo = UsuarioPropio();
  return sala::Recorta(yo).empty() ? std::int16_t(2) : s_.BuscaEstadoEnAmgAdm(yo);
}

void Conectar::EnlazaPaneles() {
  for (QWidget* w : std::initializer_list<QWidget*>{Pic_M, Pic_U, Pic_G, Pic_N}) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  for (BotonPaginas* b : {Pic_BotAdeAtrM, Pic_BotAdeAtrU}) {
    const bool mesas = b == Pic_BotAdeAtrM;
    b->PunteroMostradoComun = &PunteroMostrado;
    b->PuedeActuar = [this, mesas](int segmento) { return SegmentoPuedeActuar(mesas, segmento); };
    connect(b, &BotonPaginas::Pagina, this, [this, mesas](int segmento) { PasaPagina(mesas, segmento); });
    b->installEventFilter(this);
  }
  for (auto& [n, selector] : Pic_Selector) selector->installEventFilter(this);
  // The level is published when its selector loses the focus, as a click on
  // any other control of the room takes it.
  Pic_Selector[46]->setFocusPolicy(Qt::ClickFocus);
  for (QWidget* w : std::initializer_list<QWidget*>{Pic_M, Pic_U, Pic_G, Pic_N, Pic_BotAdeAtrM, Pic_BotAdeAtrU,
                                                    Pic_BuscarU, Pic_Buleano[69], Pic_BotAyuda, Pic_BotSalir})
    w->setFocusPolicy(Qt::ClickFocus);
  for (int n : {76, 77, 78, 79, 80, 81, 85}) Pic_Pulsador[n]->setFocusPolicy(Qt::ClickFocus);
  for (int n = 101; n <= 106; ++n) Pic_Selector[n]->setFocusPolicy(Qt::ClickFocus);
  // The exit held during a wait goes after whatever else was held with it:
  // it closes the room, which would leave a line typed after it unsent.
  s_.TeclasRetenidas().EntregaAlFinal(Pic_BotSalir);
  // "Enviar mensaje" pressed again during its send, with nothing typed since,
  // repeats it; after a line typed into the chat box it sends that line next.
  s_.TeclasRetenidas().NuevaTrasTeclear(Pic_Pulsador[85], Txt_ChatEnv);
  // A press held during a wait acts only on the table or user it was made on.
  s_.TeclasRetenidas().VigilaFilas(Pic_M, [this](QPoint p) {
    const int antes = LineaRaton;
    HallaLineaMesa(p.y());
    const std::size_t t = std::size_t(s_.PrimeraMesaPagina + LineaRaton);
    const bool hay = LineaRaton != 99 && t < s_.TabMss.size();
    LineaRaton = antes;
    return hay ? QString::fromStdString(s_.TabMss[t].UsuarioPuesto[4]) : QString();
  });
  s_.TeclasRetenidas().VigilaFilas(Pic_U, [this](QPoint p) {
    const int antes = LineaRaton;
    HallaLineaUsuario(p.y());
    const std::size_t v = std::size_t(s_.PrimerUsuarioPagina + LineaRaton);
    const bool hay = LineaRaton != 99 && v < TabUsrSel.size();
    LineaRaton = antes;
    return hay ? QString::fromStdString(TabUsrSel[v].NombreUsuario) : QString();
  });
  // And one on the table panel only while it shows the table (by its
  // administrator) or the set-up it was made on, on the same button: a tick
  // that turns the panel to another table turns "Sentarse" into another seat.
  s_.TeclasRetenidas().VigilaFilas(Pic_G, [this](QPoint p) {
    QString muestra = QStringLiteral("-");
    const int t = s_.MesaSeleccionada;
    if (c_.flujo.MesaEnPreparacion)
      muestra = QStringLiteral("preparación");
    else if (t >= 1 && t <= s_.NumMesas && std::size_t(t) < s_.TabMss.size())
      muestra = QString::fromStdString(s_.TabMss[std::size_t(t)].UsuarioPuesto[4]);
    const QWidget* bajo = Pic_G->childAt(p);
    for (const auto& [n, boton] : Pic_Pulsador)
      if (bajo && (boton == bajo || boton->isAncestorOf(bajo)))
        muestra += QStringLiteral("|%1 %2").arg(n).arg(k_.TituloControl[std::size_t(n)]);
    return muestra;
  });
  // What became of a press held during a wait that a tick set apart or that
  // was dropped goes to the log: it may have been meant for another table.
  s_.TeclasRetenidas().InformaPulsaciones([&s = s_, ventana = QPointer<Conectar>(this)](
                                              const EntradaRetenida::InformePulsacion& p) {
    using Fin = EntradaRetenida::FinPulsacion;
    std::string sobre = p.muestra.toStdString();
    if (sobre.empty()) sobre = ventana && p.control == ventana->Pic_BotSalir ? "salida" : "otro control";
    std::string fin;
    switch (p.fin) {
      case Fin::Entregada: fin = "entregada"; break;
      case Fin::Descartada: fin = "descartada: la mesa se entrega al juego en red"; break;
      case Fin::VentanaIda: fin = "descartada: su ventana ya no se muestra"; break;
      case Fin::SegundaEnAccion: fin = "descartada: repite la acción en curso"; break;
      case Fin::DobleTrasAccion: fin = "descartada: doble pulsación de una acción"; break;
      case Fin::FilaCambiada: fin = "descartada: su fila ya no muestra lo mismo"; break;
    }
    s.AnotaEnRegistro("Pulsación retenida" + std::string(p.apartada ? " durante el refresco" : "") + " sobre «" +
                      sala::UnaLinea(sobre) + "»: " + fin);
  });
  connect(Pic_BuscarU, &Superficie::Pulsado, this, [this] { PulsaBuscarU(); });
  connect(Txt_BuscarU, &QLineEdit::textChanged, this, [this](const QString& texto) { BuscaUsuario(texto); });
  Txt_ChatEnv->installEventFilter(this);
}

bool Conectar::eventFilter(QObject* objeto, QEvent* evento) {
  const QEvent::Type tipo = evento->type();
  auto raton = [evento] { return static_cast<QMouseEvent*>(evento)->position(); };
  // A press of any button, as the kit's own controls take it.
  const bool pulsa = tipo == QEvent::MouseButtonPress;

  // The pictures that share the remembered pointer give it back on leaving.
  const bool compartido =
      objeto == Pic_M || objeto == Pic_U || objeto == Pic_N || objeto == Pic_BotAdeAtrM || objeto == Pic_BotAdeAtrU;
  if (compartido && tipo == QEvent::Leave) {
    PonCursor(k_, static_cast<QWidget*>(objeto), 0);
    PunteroMostrado = 0;
    return false;
  }
  if (objeto == Pic_M) {
    if (tipo == QEvent::MouseMove) MueveSobreMesas(raton());
    if (pulsa) PulsaEnMesas(raton());
    return false;
  }
  if (objeto == Pic_U) {
    if (tipo == QEvent::MouseMove) MueveSobreUsuarios(raton());
    if (pulsa) PulsaEnUsuarios(raton());
    return false;
  }
  if (objeto == Pic_BotAdeAtrU && pulsa) {
    Txt_BuscarU->hide();
    return false;
  }
  if (objeto == Pic_G) {
    if (tipo == QEvent::MouseMove) MueveSobrePanelMesa(raton().toPoint());
    if (pulsa) Txt_BuscarU->hide();
    return false;
  }
  if (objeto == Pic_N) {
    if (tipo == QEvent::MouseMove) MueveSobreNormas(raton());
    if (pulsa) Txt_BuscarU->hide();
    if (tipo == QEvent::MouseButtonDblClick) DobleClicNormas();
    return false;
  }
  if (objeto == Txt_ChatEnv && tipo == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Enter sends; the box takes no line break, so it is left empty for the
    // next line. A send by Enter is "Enviar mensaje"'s as one by a click.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      s_.TeclasRetenidas().PulsaConTecla(Pic_Pulsador[85], [this] { PulsaPulsador(85); });
      return true;
    }
    return false;
  }
  for (auto& [n, selector] : Pic_Selector) {
    if (objeto != selector) continue;
    if (pulsa) {
      // Any click on a room selector counts, not only one on its key.
      PulsaSelectorSala(n);
      return true;
    }
    if (n == 46 && tipo == QEvent::FocusOut) {
      // Another window coming up takes no focus from inside the room.
      const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
      if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) ConfirmaNivel();
    }
    return false;
  }
  return QDialog::eventFilter(objeto, evento);
}

}  // namespace tarvelo
