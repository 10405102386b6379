// The games list: thirteen games a page, each row drawn from its file's general
// record and current hand (start date, players, end date or state, winners, result
// and the icons of what the row offers), its row hit test, and the clicks on a row:
// continue, show the development, delete.
//
// Every action works on the listed file itself, under the code its name gives,
// whatever code its record carries; a name that is no game code is shown but offers
// nothing, and a file whose record cannot be read shows only its start date and
// offers only its deletion.
#include "archive/historico.h"

#include "archive/dibujo_historico.h"
#include "engine/archivo_partida.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/formato.h"
#include "engine/registro_general.h"
#include "engine/registro_mano.h"
#include "engine/totales.h"
#include "window_kit/superficie.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {

using namespace historico;

const std::string kSalto = "\r\n";

}  // namespace

bool VentanaHistorico::LeeGeneralListado(const std::string& nombre) {
  std::string registro;
  if (!LeeRegistroListado(c_, nombre, 1, registro)) return false;
  // A refused record leaves the shared state as it was: the saved copy goes back.
  const std::string anterior = c_.partida.RegistroGeneral;
  c_.partida.RegistroGeneral = registro;
  if (CargaRegistroGeneral(c_)) return true;
  c_.partida.RegistroGeneral = anterior;
  return false;
}

bool VentanaHistorico::LeeManoListada(const std::string& nombre, int k) {
  std::string registro;
  const bool leido = k >= 1 && LeeRegistroListado(c_, nombre, k + 1, registro);
  bool usada = false;
  if (k == c_.partida.NumMano) {
    // The current hand as loading the game would leave it: one that cannot be read is
    // to deal again in a game in progress.
    usada = CargaManoActual(c_, leido ? &registro : nullptr);
  } else if (leido) {
    c_.partida.RegistroMano = registro;
    usada = CargaRegistroMano(c_);
    if (!usada) EstableceManoNueva(c_);
  } else {
    EstableceManoNueva(c_);
  }
  // No hand is read: none is on the table, none was dealt.
  if (!usada) c_.mesa.FichasRecibidas.fill(0);
  return usada;
}

int VentanaHistorico::CuentaManosTerminadas(const std::string& nombre) {
  LeeManoListada(nombre, c_.partida.NumMano);
  return ManosTerminadas(c_.partida, c_.mesa);
}

FilaPartida VentanaHistorico::ExaminaListado(const std::string& nombre, bool legible) {
  const EstadoPartida& p = c_.partida;
  FilaPartida f;
  f.Nombre = nombre;
  f.Legible = legible;
  if (nombre.size() == 16 && nombre.compare(12, 4, ".ddt") == 0 && EsCodigoFecha(nombre.substr(0, 12)))
    f.Codigo = nombre.substr(0, 12);
  // The table's game is protected whether its name or its record names it.
  const bool mesa = EsCodigoFecha(CodigoPartidaMesa) &&
                    (f.Codigo == CodigoPartidaMesa || (legible && p.CodigoPartida == CodigoPartidaMesa));
  f.EsPartidaMesa = mesa;
  const bool actua = !f.Codigo.empty();
  f.PuedeBorrar = actua && !mesa;
  f.PuedeDesarrollar = actua && legible;
  f.PuedeContinuar = actua && legible && p.PartidaEnJuego && !mesa;
  if (legible) {
    f.Ayuda = Q(p.TituloPartida).trimmed();
    if (p.NumeroPartidaSala != 0) f.Ayuda += QStringLiteral("  Partida: ") + QString::number(p.NumeroPartidaSala);
    if (p.NumeroMesaSala != 0) f.Ayuda += QStringLiteral("  Mesa: ") + QString::number(p.NumeroMesaSala);
  }
  return f;
}

void VentanaHistorico::DibujaMarcoPartidas() {
  Superficie& d = *Pic_Dat;
  const int W = d.width(), H = d.height();
  d.GrosorLapiz = 1;
  for (int y = 0; y <= 437; y += 23) d.Copia(vario_, 77, 65, 14, 23, 0, y);
  d.Caja(16, 5, W - 5, H - 7, kGris);
  d.Linea(16, 35, W - 5, 35, kGris);
  for (int x : {100, 254, 340, 425, 510, 551}) d.Linea(x, 5, x, H - 6, kGris);
  CajaLlena(d, 511, 5, 593, 34, Qt::white);
  for (int y = 67; y <= 419; y += 32) d.Linea(17, y, W - 5, y, kGris);
  d.ColorTexto = kNegro;
  d.Escribe(21, 6, QStringLiteral(" Fecha de") + QString(28, QLatin1Char(' ')) + QStringLiteral("Fecha") +
                       QString(23, QLatin1Char(' ')));
  d.Escribe(21, 19, QStringLiteral("  inicio") + QString(10, QLatin1Char(' ')) + QStringLiteral("Jugadores") +
                        QString(10, QLatin1Char(' ')) + QStringLiteral("final") + QString(5, QLatin1Char(' ')) +
                        QStringLiteral("Ganadores") + QString(4, QLatin1Char(' ')) + QStringLiteral("Resultado"));
}

void VentanaHistorico::ListaPartidas() {
  VistaPartidas = true;
  const int entradas = int(Lis_Partidas.size());
  UltimaPaginaPartidas = entradas > 0 ? (entradas - 1) / FilasPaginaPartidas * FilasPaginaPartidas : 0;
  PonVista(QStringLiteral("Salir del Histórico"), QStringLiteral("Ayuda sobre el Histórico"), 2181, true,
           QStringLiteral("Acumulados de las partidas finalizadas"));
  Pic_Dat->setGeometry(8, 8, 597, 458);
  Pic_Dat->Borra();
  Txt_Titulo->hide();
  Pic_InformaHis->hide();
  DibujaMarcoPartidas();

  Filas.fill(FilaPartida{});
  for (int r = 0; r < FilasPaginaPartidas; ++r) {
    const int i = PrimeraPartidaPagina + r;
    if (i < 0 || i >= entradas) break;
    const std::string& nombre = Lis_Partidas[std::size_t(i)];
    const bool legible = LeeGeneralListado(nombre);
    Filas[std::size_t(r)] = ExaminaListado(nombre, legible);
    DibujaFilaPartida(r, Filas[std::size_t(r)]);
  }
  Pic_Dat->Refresca();
}

void VentanaHistorico::DibujaFilaPartida(int r, const FilaPartida& fila) {
  Superficie& d = *Pic_Dat;
  EstadoPartida& p = c_.partida;
  const int y = 36 + 32 * r;
  // Whether this row is the game of a code: by its name, or by its record when read.
  auto es = [&](const std::string& codigo) {
    return EsCodigoFecha(codigo) && (fila.Codigo == codigo || (fila.Legible && p.CodigoPartida == codigo));
  };
  const bool alAbrir = es(CodigoPartidaAlAbrir);

  if (fila.Legible) CalculaClasificacion(c_, std::int16_t(CuentaManosTerminadas(fila.Nombre)));

  // Start date.
  if (alAbrir) CajaLlena(d, 17, y, 99, y + 30, kAmarillo);
  if (es(p.CodigoPartidaOriginal)) CajaLlena(d, 17, y, 99, y + 30, kRosa);
  d.ColorTexto = kAzul;
  const std::string codigo = !fila.Codigo.empty() ? fila.Codigo : (fila.Legible ? p.CodigoPartida : std::string());
  const QString inicio = Q(FechaDeCodigoPartida(codigo));
  d.Escribe(20, y, inicio.left(11));
  d.Escribe(41, y + 15, inicio.right(5));

  if (fila.Legible) {
    const auto& cl = p.Clasificacion;
    const bool parejas = p.ModoJuego == 1;
    // Players.
    QString linea1, linea2;
    if (parejas) {
      linea1 = Nombre(p, 2) + QStringLiteral(" y ") + Nombre(p, 4);
      linea2 = Nombre(p, 3) + QStringLiteral(" y ") + Nombre(p, 1);
    } else {
      linea1 = Nombre(p, cl[1]) + QStringLiteral(", ") + Nombre(p, cl[2]);
      if (cl[3] != 0) {
        linea1 += QStringLiteral(",");
        linea2 = Nombre(p, cl[3]);
        if (cl[4] != 0) linea2 += QStringLiteral(", ") + Nombre(p, cl[4]);
      }
    }
    Centra(d, 178, y, linea1);
    Centra(d, 178, y + 15, linea2);

    // End date or state.
    if (p.PartidaImportada && Q(p.FechaFinPartida).trimmed().isEmpty()) {
      d.ColorTexto = kRojo;
      d.Escribe(273, y, QStringLiteral("Partida"));
      d.Escribe(266, y + 15, QStringLiteral("importada"));
    } else if (p.PartidaArchivadaAbierta && es(p.CodigoPartidaNueva)) {
      d.ColorTexto = kPurpura;
      d.Escribe(259, y, QStringLiteral("Modificando"));
      d.Escribe(273, y + 15, QStringLiteral("partida"));
    } else if (p.PartidaEnJuego) {
      d.ColorTexto = kGris;
      d.Escribe(286, y, QStringLiteral("Sin"));
      d.Escribe(266, y + 15, QStringLiteral("finalizar"));
    } else {
      d.ColorTexto = kAzul;
      const QString fin = Q(FechaDeCodigoPartida(p.FechaFinPartida));
      d.Escribe(259, y, fin.left(11));
      d.Escribe(278, y + 15, fin.right(5));
    }

    // Winners.
    d.ColorTexto = kAzul;
    if (p.PartidaEnJuego) {
      if (alAbrir) {
        d.ColorTexto = kGris;
        d.Escribe(361, y, QStringLiteral("Partida"));
        d.Escribe(356, y + 15, QStringLiteral("en juego"));
      } else if (fila.PuedeContinuar) {
        d.Copia(vario_, 257, 0, 29, 29, 369, y + 1);
      }
    } else {
      const int primero = cl[1];
      Centra(d, 381, y, Nombre(p, primero) + (parejas ? QStringLiteral(" y") : QString()));
      if (parejas && primero >= 1 && primero <= 4) Centra(d, 381, y + 15, Nombre(p, Companero[std::size_t(primero)]));
    }

    // Result.
    d.ColorTexto = kAzul;
    Centra(d, 466, y, Numero(cl[6], "##0"));
    QString segunda;
    if (parejas) {
      segunda = Numero(cl[7], "##0");
    } else {
      for (int pos = 2; pos <= 4 && cl[std::size_t(pos)] != 0; ++pos) {
        if (!segunda.isEmpty()) segunda += QStringLiteral("-");
        segunda += Numero(cl[std::size_t(pos + 5)], "##0");
      }
    }
    Centra(d, 466, y + 15, segunda);
  }

  // Icons.
  if (fila.PuedeDesarrollar) d.Copia(vario_, 257, 30, 29, 29, 517, y + 1);
  if (fila.PuedeBorrar) d.Copia(vario_, 227, 30, 29, 29, 557, y + 1);
}

void VentanaHistorico::HallaLineaPartida(double y) {
  const double desde = y - 34;
  const int r = int(std::floor(desde / 32));
  const int m = RedondeaEntero(desde) % 32;
  if (m < 3 || m > 30 || y > 450 || PrimeraPartidaPagina + r > int(Lis_Partidas.size()) - 1) {
    LineaRaton = LineaNinguna;
    return;
  }
  LineaRaton = r;
}

void VentanaHistorico::PulsaDatos(int x, int y) {
  if (PunteroActual != 21) return;
  EstadoPartida& p = c_.partida;
  if (VistaParciales || VistaTotales) {
    if (ColumnaApuntada == 0 || ColumnaApuntada == ColumnaOrden) return;
    ColumnaOrden = ColumnaApuntada;
    if (VistaParciales) {
      CargaParciales();
      ListaParciales();
    } else {
      CargaTotales();
      ListaTotales();
    }
    c_.kit->TocaSonido(1, 4);
    Pic_Dat->Refresca();
    return;
  }
  if (VistaManos) {
    HallaLineaMano(y);
    if (x <= XIconoCargarMano || x >= XIconoCargarMano + 32 || LineaRaton == LineaNinguna) return;
    ManoElegida = PrimeraManoPagina + LineaRaton - 1;
    if (Listada.EsPartidaMesa && ManoElegida == ManoAlAbrir) return;
    CodigoPartidaMesa = Listada.Codigo;
    p.CargarDesdeHistorico = true;
    PulsaSalir();
    return;
  }
  if (!VistaPartidas) return;
  HallaLineaPartida(y);
  if (LineaRaton == LineaNinguna) return;
  const int i = PrimeraPartidaPagina + LineaRaton;
  const std::string nombre = Lis_Partidas[std::size_t(i)];
  // The file is read again: what it offers is judged on what it holds now.
  const bool legible = LeeGeneralListado(nombre);
  const FilaPartida fila = ExaminaListado(nombre, legible);
  if (legible && !fila.Codigo.empty()) p.CodigoPartida = fila.Codigo;
  if (x > XIconoContinuar && x < XIconoContinuar + 32) {
    if (!fila.PuedeContinuar) return;
    CodigoPartidaMesa = fila.Codigo;
    ManoElegida = p.NumMano;
    p.CargarDesdeHistorico = true;
    PulsaSalir();
  } else if (x > XIconoDesarrollo && x < XIconoDesarrollo + 32) {
    if (!fila.PuedeDesarrollar) return;
    c_.kit->TocaSonido(0, 6);
    TituloLeido = p.TituloPartida;
    Listada = fila;
    PrimeraManoPagina = 1;
    VistaPartidas = false;
    ListaManos();
  } else if (x > XIconoBorrar && x < XIconoBorrar + 32) {
    if (!fila.PuedeBorrar) return;
    BorraPartida(i, fila);
  }
}

void VentanaHistorico::BorraPartida(int i, const FilaPartida& fila) {
  EstadoPartida& p = c_.partida;
  c_.kit->TocaSonido(0, 6);
  std::string texto = "Va a borrar todos los datos de la partida con el código" + kSalto + std::string(14, ' ') +
                      FechaDeCodigoPartida(fila.Codigo);
  const std::string titulo = fila.Legible ? CentraEntreParentesis(p.TituloPartida) : std::string();
  if (!titulo.empty()) texto += kSalto + titulo;
  texto += kSalto + kSalto +
           "Pulse el botón  Aceptar  para  confirmar  que desea borrar los  datos.  Si pulsa  el  botón Cancelar  "
           "seguirá conservando los datos de la partida en el Histórico.";
  c_.flujo.RespuestaMensaje = true;
  c_.kit->MuestraMensaje("Histórico de partidas", texto, 9, 2, 2181);
  if (c_.flujo.SalirPrograma || !c_.flujo.RespuestaMensaje) return;
  // A file that could not be deleted has been reported and keeps its row.
  if (!BorraArchivoPartida(c_, fila.Codigo)) return;
  Lis_Partidas.erase(Lis_Partidas.begin() + i);
  if (PrimeraPartidaPagina > int(Lis_Partidas.size()) - 1 && PrimeraPartidaPagina >= FilasPaginaPartidas)
    PrimeraPartidaPagina -= FilasPaginaPartidas;
  ListaPartidas();
}

}  // namespace tarvelo
