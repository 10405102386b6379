// The table panel of the room window: the table selected in the tables list
// as four seat blocks around the small table (who sits where, what each free
// seat accepts, "Sentarse" on every seat I may take, "Levantarse" on mine, an
// icon where I am refused), or, while I set up a table, the set-up form (seat
// types, minimum levels, robot levels, friend lists, remarks). It only draws
// and shows controls; the push buttons act. The rule of a free seat I may take
// is kept here alone: the tables list and the seat press use it too.
#include "engine/contexto.h"
#include "engine/formato.h"
#include "online_room/conectar.h"
#include "online_room/sala_interno.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/controles.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/selector.h"
#include "window_kit/spin.h"
#include "window_kit/superficie.h"

#include <QComboBox>
#include <QPainter>
#include <QRegion>

namespace tarvelo {

namespace {

constexpr std::uint32_t kVerdeOscuro = 0x008000;
constexpr std::uint32_t kRojoGranate = 0x000080;

// One line of pieces in their own fonts and colours, centred on the block.
struct Trozo {
  QString texto;
  QFont fuente;
  std::uint32_t color;
};

int AnchoTrozos(Superficie& g, const std::vector<Trozo>& trozos) {
  int ancho = 0;
  for (const Trozo& t : trozos) {
    g.Fuente = t.fuente;
    ancho += g.AnchoTexto(t.texto);
  }
  return ancho;
}

void EscribeLinea(Superficie& g, int xBloque, int anchoBloque, int y, const std::vector<Trozo>& trozos) {
  int x = xBloque + (anchoBloque - AnchoTrozos(g, trozos)) / 2;
  for (const Trozo& t : trozos) {
    g.Fuente = t.fuente;
    g.ColorTexto = ColorBGR(t.color);
    g.Escribe(x, y, t.texto);
    x += g.AnchoTexto(t.texto);
  }
}

QFont Grande() { return FuenteKit(kFuenteFija, 11, true); }
QFont Normal() { return FuenteKit(kFuenteFija, 9); }
QFont Negrita() { return FuenteKit(kFuenteFija, 9, true); }

}  // namespace

void Conectar::DibujaJugador(int puesto, const std::string& nombre, int nivel, bool propio) {
  Superficie& g = *Pic_G;
  const int x = XPuesto[std::size_t(puesto)], y = YPuesto[std::size_t(puesto)];
  EscribeLinea(g, x, AnchoPuesto, y + (propio ? 14 : 24),
               {{QString::fromStdString(sala::Recorta(sala::UnaLinea(nombre))), Grande(), kAzul}});
  EscribeLinea(
      g, x, AnchoPuesto, y + (propio ? 36 : 57),
      {{QStringLiteral("Nivel: "), Normal(), 0}, {QString::fromStdString(TextoNivelU(nivel)), Negrita(), kAzul}});
  if (!propio || puesto > 3) return;
  Pulsador& b = *Pic_Pulsador[76 + puesto];
  k_.TituloControl[std::size_t(76 + puesto)] = QStringLiteral("Levantarse");
  DibujaPulsador(k_, b, 76 + puesto, false, false, 0);
  b.show();
}

void Conectar::ListaGraf() {
  if (!dispuesta_) return;
  Superficie& g = *Pic_G;
  const bool preparacion = c_.flujo.MesaEnPreparacion;
  // 1. Every control hidden, every block emptied inside its sunken edge.
  for (int i = 1; i <= 3; ++i) {
    Pic_Pulsador[76 + i]->hide();
    Pic_Selector[100 + i]->hide();
    Pic_Selector[103 + i]->hide();
    Pic_Spin[114 + i]->hide();
    Cbo_Amigos[std::size_t(i)]->hide();
  }
  Pic_Observa->hide();
  {
    // The blocks overlap at their corners, where the one laid out later lies
    // on top: a block's inside stops short of the blocks after it.
    QPainter pintor(&g.Imagen());
    for (int j = 1; j <= 4; ++j) {
      QRegion dentro(XPuesto[std::size_t(j)] + 2, YPuesto[std::size_t(j)] + 2, 122, 97);
      for (int k = j + 1; k <= 4; ++k)
        dentro -= QRegion(XPuesto[std::size_t(k)], YPuesto[std::size_t(k)], AnchoPuesto + 1, AltoPuesto + 1);
      pintor.setClipRegion(dentro);
      pintor.fillRect(dentro.boundingRect(), ColorBGR(kGrisPanel));
    }
  }
  rechazo_ = {};
  Pic_N->Borra();
  DibujaBordeHundido(*Pic_N);
  Pic_N->Refresca();

  // 2. Nothing to show.
  const bool valida = s_.MesaSeleccionada >= 1 && s_.MesaSeleccionada <= s_.NumMesas &&
                      std::size_t(s_.MesaSeleccionada) < s_.TabMss.size();
  if (!valida && !preparacion) {
    Pic_Pulsador[80]->hide();
    Pic_Pulsador[81]->hide();
    g.hide();
    return;
  }
  // 3. The table selected (during a set-up only its administrator counts).
  const RegMesa r = valida ? s_.TabMss[std::size_t(s_.MesaSeleccionada)] : RegMesa{};

  if (preparacion) {
    // 4. The set-up form.
    for (int i = 1; i <= 3; ++i) {
      const std::size_t n = std::size_t(i);
      Pic_Selector[100 + i]->FijaOpcion(TipoPuesto[n]);
      Pic_Selector[100 + i]->show();
      switch (TipoPuesto[n]) {
        case 1:
          Pic_Selector[103 + i]->FijaOpcion(NivelMinPuesto[n]);
          Pic_Selector[103 + i]->show();
          break;
        case 2: Cbo_Amigos[n]->show(); break;
        case 3:
          Pic_Spin[114 + i]->FijaValor(float(c_.ajustes.NivelRobot[n]));
          Pic_Spin[114 + i]->show();
          break;
        default: break;
      }
    }
    DibujaJugador(4, c_.ajustes.UsuarioSala, s_.NivelUsuarioSala, false);
    Pic_Observa->Borra();
    EscribeRelieve(*Pic_Observa, 1, 1, QStringLiteral("Observaciones:"), true);
    Pic_Observa->Refresca();
    Pic_Observa->show();
  } else {
    // 5. The table shown: its administrator's marks, then the seats.
    s_.AdminMesaMostrada = r.UsuarioPuesto[4];
    s_.FTPLeeFic(FicAmgAdm);
    if (Terminando() || Cerrada()) return;
    const std::int16_t marca = MarcaDelAdministrador();
    for (int i = 1; i <= 3; ++i) {
      const std::size_t n = std::size_t(i);
      const int x = XPuesto[n], y = YPuesto[n];
      if (!sala::Recorta(r.UsuarioPuesto[n]).empty()) {
        DibujaJugador(i, r.UsuarioPuesto[n], r.NivelPuesto[n],
                      EsUsuarioPropio(r.UsuarioPuesto[n]) && r.EstadoMesa == 0);
        continue;
      }
      const bool sentarse = PuedoSentarme(s_.MesaSeleccionada, i);
      int icono = 0;
      switch (r.ClasePuesto[n]) {
        case 4: {
          g.Fuente = Grande();
          EscribeLinea(g, x, AnchoPuesto, y + 50 - g.AltoTexto() / 2, {{QStringLiteral("Vacío"), Grande(), kGris}});
          break;
        }
        case 3:
          EscribeLinea(g, x, AnchoPuesto, y + 24, {{QStringLiteral("Robot"), Grande(), kRojoGranate}});
          EscribeLinea(g, x, AnchoPuesto, y + 57,
                       {{QStringLiteral("Nivel: "), Normal(), 0},
                        {QString::fromStdString(FormateaNumero(r.NivelPuesto[n] / 10.0, "#0")), Negrita(), kAzul}});
          break;
        case 1: {
          const int minimo = r.NivelMinimo[n];
          EscribeLinea(g, x, AnchoPuesto, y + 14, {{QStringLiteral("Libre"), Grande(), kVerdeOscuro}});
          const QString nivel =
              QString::fromStdString(TextoNivelU(minimo) + (minimo == 1 || minimo == 2 ? " o +" : ""));
          // "Nivel" and the level a blank apart.
          EscribeLinea(
              g, x, AnchoPuesto, y + 42,
              {{QStringLiteral("Nivel"), Normal(), 0}, {QStringLiteral(" "), Normal(), 0}, {nivel, Negrita(), kAzul}});
          if (!sentarse && marca == 3) icono = 1;
          break;
        }
        case 2: {
          const std::string reservado = sala::Campo(r.ReservadoPuesto[n], 9);
          EscribeLinea(g, x, AnchoPuesto, y + 14, {{QStringLiteral("Esperando a"), Grande(), kVerdeOscuro}});
          EscribeLinea(g, x, AnchoPuesto, y + 32,
                       {{reservado == "Cualquier" ? QStringLiteral("un Amigo")
                                                  : QString::fromStdString(sala::Recorta(sala::UnaLinea(reservado))),
                         Grande(), kVerdeOscuro}});
          if (!sentarse) icono = 2;
          break;
        }
        default: break;  // a kind no room writes: nothing
      }
      if (sentarse) {
        Pulsador& b = *Pic_Pulsador[76 + i];
        k_.TituloControl[std::size_t(76 + i)] = QStringLiteral("Sentarse");
        DibujaPulsador(k_, b, 76 + i, false, false, 0);
        b.show();
      } else if (icono != 0) {
        g.Copia(bmpVario_, icono == 1 ? 317 : 287, 60, 28, 28, x + 48, y + 59);
        rechazo_[n] = icono;
      }
    }
    DibujaJugador(4, r.UsuarioPuesto[4], r.NivelPuesto[4], false);
  }

  // 7. The create and cancel buttons, the panel, the rules summary. They
  // share one place: cancel is never shown over create, nor for a table
  // gone to a network game, which is nobody's.
  Pic_Pulsador[80]->setVisible(preparacion);
  Pic_Pulsador[81]->setVisible(!preparacion && valida && s_.AdministraMesa(r, UsuarioPropio()));
  g.Fuente = Normal();
  g.ColorTexto = Qt::black;
  g.Refresca();
  g.show();
  DibujaResumenNormas(r);
}

bool Conectar::PuedoSentarme(int mesa, int puesto) {
  if (mesa < 1 || mesa > s_.NumMesas || std::size_t(mesa) >= s_.TabMss.size() || puesto < 1 || puesto > 3)
    return false;
  const RegMesa& r = s_.TabMss[std::size_t(mesa)];
  const std::size_t n = std::size_t(puesto);
  const std::int16_t clase = r.ClasePuesto[n];
  if (!sala::Recorta(r.UsuarioPuesto[n]).empty() || (clase != 1 && clase != 2)) return false;
  // One seat for each person in the whole room; a seat kept for me by name is the one I take.
  if (s_.MesaQueOcupa(UsuarioPropio()) != 0 || OtroPuestoPropio(mesa, puesto)) return false;
  const std::int16_t marca = MarcaDelAdministrador();
  if (clase == 1) return s_.NivelUsuarioSala >= r.NivelMinimo[n] && marca != 3;
  const std::string reservado = sala::Campo(r.ReservadoPuesto[n], 9);
  return (reservado == "Cualquier" && marca == 1) || EsUsuarioPropio(reservado);
}

void Conectar::MueveSobrePanelMesa(QPoint p) {
  QString ayuda;
  for (int i = 1; i <= 3; ++i) {
    const int x = XPuesto[std::size_t(i)], y = YPuesto[std::size_t(i)];
    if (rechazo_[std::size_t(i)] == 0 || p.x() < x + 48 || p.x() > x + 76 || p.y() <= y + 59 || p.y() >= y + 87)
      continue;
    if (rechazo_[std::size_t(i)] == 1)
      ayuda = QStringLiteral("El Administrador de esta mesa le ha excluido en su lista de usuarios");
    else if (s_.MesaSeleccionada >= 1 && std::size_t(s_.MesaSeleccionada) < s_.TabMss.size() &&
             s_.TabMss[std::size_t(s_.MesaSeleccionada)].Reanudar != 0)
      ayuda = QStringLiteral(
          "Este puesto está reservado para el jugador que lo ocupaba en la partida que se va a reanudar");
    else
      ayuda = QStringLiteral("El Administrador de la mesa ha seleccionado a un amigo para este puesto");
  }
  if (Pic_G->toolTip() != ayuda) Pic_G->setToolTip(ayuda);
}

}  // namespace tarvelo
