// One computer of a network game in a process of its own, for the tests of
// whole games across processes: the real table window (offscreen), the real
// network layer and the computer player. It connects by hand as the connection
// phase will, plays its own seat with the engine's choice (Continue never
// plays a person's network turn), answers every message box "Aceptar" and
// writes what it saw to "partida.txt" in its data folder, the seats in the
// administrator's numbering, so that the transcripts of all the computers of
// a table can be compared.
//
//   tarvelo_jugador_red --rol administrador|cliente --puesto N --datos DIR --puertos BASE
//                       [--nueva-partida] [--cierra-en-reparto]
//
// --nueva-partida (administrator): at the end of the first hand, once the
// clients wait for the next deal, a new game replaces the game (08).
// --cierra-en-reparto (client): the window is closed while the client waits
// for a deal.
#include "analysis/servicio_analisis.h"
#include "computer_player/eleccion.h"
#include "engine/cola_red.h"
#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/partida_nueva.h"
#include "engine/servicios_headless.h"
#include "engine/turno.h"
#include "network_game/juego_red.h"
#include "table_window/mesa.h"
#include "window_kit/adaptador_kit.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/superficie.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

namespace tarvelo {
namespace {

struct Opciones {
  bool administrador = false;
  int puesto = 0;
  std::string datos;
  int puertos = 0;
  bool nuevaPartida = false;
  bool cierraEnReparto = false;
};

bool LeeOpciones(int argc, char** argv, Opciones& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hayValor = i + 1 < argc;
    if (a == "--rol" && hayValor) o.administrador = std::string(argv[++i]) == "administrador";
    else if (a == "--puesto" && hayValor) o.puesto = std::atoi(argv[++i]);
    else if (a == "--datos" && hayValor) o.datos = argv[++i];
    else if (a == "--puertos" && hayValor) o.puertos = std::atoi(argv[++i]);
    else if (a == "--nueva-partida") o.nuevaPartida = true;
    else if (a == "--cierra-en-reparto") o.cierraEnReparto = true;
    else return false;
  }
  if (o.administrador) o.puesto = 4;
  return o.puesto >= 1 && o.puesto <= 4 && (o.puesto == 4) == o.administrador && !o.datos.empty() &&
         o.puertos > 0 && o.puertos < 65530;
}

class Jugador;

// The program's kit, with message boxes answered "Aceptar" and the seat's own
// turn and every Continue taken as soon as the game waits for them.
class KitJugador final : public ServicioKit {
 public:
  KitJugador(Contexto& c, ContextoKit& k, Jugador& j, std::function<QWidget*(Control)> controles)
      : c_(c), j_(j), real_(c, k, std::move(controles)) {}
  void Pausa(std::int16_t u) override { real_.Pausa(u); }
  void TocaSonido(std::int16_t modo, std::int16_t s) override { real_.TocaSonido(modo, s); }
  void PonCursor(Control control, std::int16_t codigo) override { real_.PonCursor(control, codigo); }
  void MuestraMensaje(const std::string& titulo, const std::string& texto, std::int16_t, std::int16_t,
                      std::int16_t) override;
  void DejaCorrerEventos() override;

 private:
  Contexto& c_;
  Jugador& j_;
  AdaptadorKit real_;
};

class Jugador {
 public:
  Jugador(const Opciones& o) : o_(o) {
    c.reloj = std::make_unique<RelojReal>();
    auto azar = std::make_unique<AzarGenerador>();
    azar->Resiembra(*c.reloj);
    c.azar = std::move(azar);
    c.jugador = &jugador_;
    c.analisis = &analisis_;
    mesa = std::make_unique<Mesa>(c, k);
    mesa->FijaPantalla(1024, 768);
    kit_ = std::make_unique<KitJugador>(c, k, *this, [this](Control control) { return mesa->ControlDe(control); });
    c.kit = kit_.get();
    c.ventana = mesa.get();
    red = std::make_unique<JuegoRed>(c, [this] { return mesa.get(); });
    red->PuertoBase = o.puertos;
    c.red = red.get();
    auto& a = c.ajustes;
    a.RutaDatos = o.datos + "/";
    a.VelocidadJuego = 100;
    a.Sonido = false;
    a.TipoTapiz = 1;
    mesa->DisponeVentanaMesa();
    mesa->PreparaTapizMesa();
    mesa->RedibujaMesa();
    mesa->show();
  }
  ~Jugador() {
    c.red = c.headless.get();
    c.kit = c.headless.get();
    c.ventana = c.headless.get();
  }

  // The connection by hand, then the game.
  void Arranca() {
    if (o_.administrador ? !ConectaAdministrador() : !ConectaCliente()) {
      Anota("# sin conexión");
      QApplication::exit(1);
      return;
    }
    if (c.flujo.SalirPrograma) return;
    ComienzaPartida(c);
  }

  // Run at every pass of the game's waits.
  void Conduce() {
    auto& f = c.flujo;
    if (f.SalirPrograma) return;
    const bool enEsperaDeReparto = PanelDeReparto();
    if (esperabaReparto_ && !c.partida.PartidaEnJuego) Anota("# espera de reparto sustituida");
    esperabaReparto_ = enEsperaDeReparto && c.partida.PartidaEnJuego;
    if (o_.cierraEnReparto && enEsperaDeReparto && !cerrada_) {
      cerrada_ = true;
      Anota("# ventana cerrada en la espera del reparto");
      QTimer::singleShot(0, mesa.get(), &QWidget::close);
      return;
    }
    if (!f.EsperandoContinuar) return;
    if (c.mesa.ManoTerminada) {
      AnotaMano();
      if (o_.nuevaPartida && !nuevaHecha_) {
        nuevaHecha_ = true;
        // A short game replaces this one once the clients wait for the next deal.
        QTimer::singleShot(500, [this] {
          nuevaEnCurso_ = true;
          c.partida.TantosPartida = 5;
          c.partida.LimitePartida = 5;
          red->EnviaATodos("TRV4608");
          ComienzaPartida(c);
        });
        return;
      }
      // This game's last wait lasts until the new game has replaced it.
      if (nuevaHecha_ && !nuevaEnCurso_) return;
    }
    OcultaBotonContinuar(c);
  }

  void Mensaje(const std::string& titulo) {
    if (titulo != "Final de Partida") return;
    const auto& p = c.partida;
    std::ostringstream s;
    s << "fin de partida: tantos " << p.TantosAcumulados[ParejaLocal(1)] << " " << p.TantosAcumulados[ParejaLocal(2)]
      << ", gana la pareja " << ParejaDeRed(c.mesa.ParejaGanadoraMano);
    Anota(s.str());
    terminada = true;
  }

  void Anota(const std::string& linea) { transcripcion_ << linea << "\n"; }
  bool Escribe() const {
    std::ofstream f(o_.datos + "/partida.txt");
    f << transcripcion_.str();
    return bool(f);
  }

  Contexto c;
  ContextoKit k;
  std::unique_ptr<Mesa> mesa;
  std::unique_ptr<JuegoRed> red;
  bool terminada = false;

 private:
  // A seat of this computer in the administrator's numbering, and back.
  int PuestoDeRed(int local) const {
    int v = local + c.flujo.PuestoRed - 4;
    if (v < 1) v += 4;
    return v;
  }
  // Pairs are seats 1 and 3, 2 and 4: turning the table by an odd number of
  // seats swaps them.
  int ParejaDeRed(int pareja) const {
    if (pareja != 1 && pareja != 2) return 0;
    return c.flujo.PuestoRed % 2 == 1 ? 3 - pareja : pareja;
  }
  int ParejaLocal(int parejaDeRed) const { return ParejaDeRed(parejaDeRed); }

  bool PanelDeReparto() const {
    const PanelesEspera& e = mesa->Espera;
    return e.Pic_Info && !e.Pic_Info->isHidden() && e.Tex_Titulo->text() == QStringLiteral("Juego en red") &&
           e.Tex_Mensaje->text().startsWith(QStringLiteral("Está pendiente de la comunicación del Administrador"));
  }

  // The hand just ended: the tiles each seat received, every play, the result.
  void AnotaMano() {
    const auto& m = c.mesa;
    const auto& p = c.partida;
    const std::string clave = p.CodigoPartida + "/" + std::to_string(p.NumMano);
    if (clave == ultimaMano_) return;
    ultimaMano_ = clave;
    std::ostringstream s;
    s << "mano " << p.NumMano << "\n";
    for (int v = 1; v <= 4; ++v) {
      const int l = JugadorLocalDeRed(c, static_cast<std::int16_t>(v));
      std::set<int> fichas;
      for (int i = 1; i <= m.FichasRecibidas[l] && i <= MaxCasillasMano; ++i)
        fichas.insert(NumeroDeFicha(m.Manos[l][i].PintaA, m.Manos[l][i].PintaB));
      s << "  puesto " << v << ":";
      for (int t : fichas) s << " " << t;
      s << "\n";
    }
    for (int j = 1; j <= m.NumJugada && j < static_cast<int>(m.Jugadas.size()); ++j) {
      const RegJugada& r = m.Jugadas[static_cast<std::size_t>(j)];
      // The chain's ends, and which way the opening tile lies, are each
      // computer's own (they follow where the seats sit on its screen): only
      // the tile and the pip it covers are compared.
      const char* accion = r.Accion == 8 ? "roba" : r.Accion == 9 ? "pasa" : "juega";
      s << "  jugada " << j << ": puesto " << PuestoDeRed(r.Jugador) << " " << accion << " ";
      if (j == 1) s << std::min(r.CaraCubre, r.CaraAbre) << "-" << std::max(r.CaraCubre, r.CaraAbre) << "\n";
      else s << r.CaraCubre << "-" << r.CaraAbre << "\n";
    }
    const auto& res = p.ResultadosMano[static_cast<std::size_t>(p.NumMano)];
    s << "  resultado: pareja " << ParejaDeRed(res.ParejaVencedora) << ", tantos " << res.Tantos;
    Anota(s.str());
  }

  bool ConectaAdministrador() {
    auto& f = c.flujo;
    auto& p = c.partida;
    f.RolRed = 1;
    f.PuestoRed = 4;
    const std::array<std::string, 5> nombres{"", "Oeste", "Norte", "Este", "Sur"};
    for (int s = 1; s <= 4; ++s) {
      p.NombreJugador[s] = nombres[s];
      p.NivelJugador[s] = 10;
      p.EstadoJugador[s] = 1;
      p.ControlJugador[s] = s == 4 ? 1 : 3;
      p.CaracterJugador[s] = 2;
      p.FichasVisibles[s] = s == 4 ? 2 : 1;
    }
    p.ModoJuego = 1;
    p.SistemaReparto = 2;
    p.JugadorConNDobles = 1;
    p.TurnoSalida = 1;
    p.PrimeraMano = 1;
    p.PausaEntreJugadas = false;
    p.PararSiPasa = false;
    p.TantosMasSalida = false;
    p.FichasPorJugador = 7;
    p.RemanentesMonton = 0;
    // A game that a first hand cannot end, when a new one is to replace it.
    p.TantosPartida = o_.nuevaPartida ? 200 : 5;
    p.LimitePartida = p.TantosPartida;
    CalculaValoresDerivados(c);

    QTcpServer servidor;
    if (!servidor.listen(QHostAddress::LocalHost, static_cast<quint16>(red->PuertoAdministrador()))) return false;
    f.EsperandoConexiones = true;
    int conectados = 0;
    if (!Espera([&] {
          while (QTcpSocket* s = servidor.nextPendingConnection()) {
            const int puesto = s->peerPort() - red->PuertoBase;
            if (puesto < 1 || puesto > 3 || f.ConectadoRed[puesto]) {
              s->deleteLater();
              continue;
            }
            s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            red->PonSocketPuesto(puesto, s);
            f.ConectadoRed[puesto] = true;
            ++conectados;
          }
          return conectados == 3 && f.RespuestasClientes == 3;
        }))
      return false;
    f.EsperandoConexiones = false;
    f.JuegoEnRed = true;
    red->EnviaConfiguracionRed();
    red->EnviaATodos("TRV46021");
    return true;
  }

  bool ConectaCliente() {
    auto& f = c.flujo;
    f.RolRed = 2;
    f.PuestoRed = static_cast<std::int16_t>(o_.puesto);
    QTcpSocket* socket = nullptr;
    // The administrator may not listen yet: try again.
    if (!Espera([&] {
          if (socket && socket->state() == QAbstractSocket::ConnectedState) return true;
          if (!socket || socket->state() == QAbstractSocket::UnconnectedState) {
            if (socket) socket->deleteLater();
            socket = new QTcpSocket();
            socket->bind(QHostAddress::LocalHost, static_cast<quint16>(red->PuertoCliente(o_.puesto)),
                         QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
            socket->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(red->PuertoAdministrador()));
            QThread::msleep(50);
          }
          return false;
        }))
      return false;
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    red->PonSocketCliente(socket);
    red->EnviaAlAdministrador("TRV4604" + std::string(17, '9'));
    f.EsperandoConexiones = true;
    bool nueva = false;
    if (!Espera([&] {
          const EntradaColaRed h = CabezaColaRed(c);
          if (h.codigo != "02") return false;
          nueva = h.dato == "1";
          QuitaCabezaColaRed(c);
          return true;
        }))
      return false;
    f.EsperandoConexiones = false;
    f.JuegoEnRed = true;
    return nueva;
  }

  bool Espera(const std::function<bool()>& hecho) {
    QElapsedTimer t;
    t.start();
    while (!hecho()) {
      if (t.elapsed() > 30000 || c.flujo.SalirPrograma) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(2);
    }
    return true;
  }

  Opciones o_;
  JugadorComputadora jugador_;
  AnalisisDelPrograma analisis_;
  std::unique_ptr<KitJugador> kit_;
  std::ostringstream transcripcion_;
  std::string ultimaMano_;
  bool esperabaReparto_ = false;
  bool cerrada_ = false;
  bool nuevaHecha_ = false;
  bool nuevaEnCurso_ = false;
};

void KitJugador::MuestraMensaje(const std::string& titulo, const std::string&, std::int16_t, std::int16_t,
                                std::int16_t) {
  c_.flujo.RespuestaMensaje = true;
  j_.Mensaje(titulo);
}

void KitJugador::DejaCorrerEventos() {
  real_.DejaCorrerEventos();
  j_.Conduce();
}

}  // namespace
}  // namespace tarvelo

int main(int argc, char** argv) {
  using namespace tarvelo;
  QApplication app(argc, argv);
  Opciones o;
  if (!LeeOpciones(argc, argv, o)) {
    std::cerr << "uso: tarvelo_jugador_red --rol administrador|cliente --puesto N --datos DIR --puertos BASE "
                 "[--nueva-partida] [--cierra-en-reparto]\n";
    return 64;
  }
  Jugador j(o);
  // A game that does not end in time is reported, whatever loop it hangs in.
  QTimer reloj;
  QObject::connect(&reloj, &QTimer::timeout, [&j] {
    j.Anota("# tiempo agotado");
    j.Escribe();
    std::_Exit(3);
  });
  reloj.start(120000);
  QTimer fin;
  QObject::connect(&fin, &QTimer::timeout, [&j] {
    if (j.terminada && !j.c.partida.PartidaEnJuego) QApplication::quit();
  });
  fin.start(100);
  QTimer::singleShot(0, [&j] { j.Arranca(); });
  const int r = app.exec();
  j.Escribe();
  return r != 0 ? r : (j.terminada || j.c.flujo.SalirPrograma) ? 0 : 1;
}
