// The room's two paged lists. The tables list shows four tables a page: who
// administers each, who sits or is awaited in each seat, whether I may take a
// free seat (pale green), the remarks, and the icon that selects the table.
// The users list shows nine users a page, sorted as a sorted list box orders
// names, greyed when not connected, with my mark for each, which a click
// changes. Also their hit tests, pointers, page buttons, the search of a user
// and the room's two switches.
//
// A page left past the end when a list shrinks is brought back to the last
// page. Names and remarks from the room files are drawn as plain text, each
// control character a blank.
#include "engine/contexto.h"
#include "engine/formato.h"
#include "engine/texto1252.h"
#include "online_room/conectar.h"
#include "online_room/sala_interno.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/controles.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/superficie.h"

#include <QCollator>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tarvelo {

namespace {

constexpr int MesasPagina = 4;
constexpr int UsuariosPagina = 9;
constexpr double PuntosLista = 9;  // the lists' type
constexpr std::uint32_t kNegro = 0x000000;
constexpr std::uint32_t kVerdeOscuro = 0x008000;
constexpr std::uint32_t kRojoGranate = 0x000080;
constexpr std::uint32_t kVerdePalido = 0xD0FFD0;
constexpr std::uint32_t kCianPalido = 0xFFFFD0;
constexpr std::uint32_t kGrisClaro = 0xA0A0A0;

// The first entry of the last page of a list of n entries.
int PrimeraDeUltimaPagina(int n, int porPagina) { return n <= 0 ? 1 : (n - 1) / porPagina * porPagina + 1; }

QString Q(const std::string& texto) { return QString::fromStdString(texto); }

// A filled box from (x, y) over w x h, both far edges included, kept inside the
// picture's sunken border.
void Rellena(Superficie& p, int x, int y, int w, int h, std::uint32_t color) {
  const QRect dentro(2, 2, p.width() - 4, p.height() - 4);
  QPainter pintor(&p.Imagen());
  pintor.fillRect(QRect(x, y, w + 1, h + 1).intersected(dentro), ColorBGR(color));
}

// The first entry of the last page of a list of n entries, and the page shown
// brought back within the list (a list that shrank would show nothing).
int AjustaPagina(int& primera, int n, int porPagina) {
  const int ultima = PrimeraDeUltimaPagina(n, porPagina);
  primera = std::clamp(primera, 1, ultima);
  return ultima;
}

// A list picture cleared inside its sunken border, with the grid's outline,
// the line under the header and the column lines in grey.
void PreparaLista(Superficie& p, std::initializer_list<int> columnas) {
  p.Borra();
  DibujaBordeHundido(p);
  p.Fuente = FuenteKit(kFuenteFija, PuntosLista);
  p.TextoTransparente = true;
  const int W = p.width(), H = p.height();
  const QColor gris = ColorBGR(kGris);
  p.Caja(4, 5, W - 7, H - 7, gris);
  p.Linea(4, 35, W - 7, 35, gris);
  for (int x : columnas) p.Linea(x, 5, x, 5 + H - 11, gris);
}

// Names and remarks come from the room files: a control byte shows as a blank.
void Escribe(Superficie& p, int x, int y, const std::string& texto, std::uint32_t color) {
  p.ColorTexto = ColorBGR(color);
  p.Escribe(x, y, Q(sala::UnaLinea(texto)));
}

// The tables list's page counter "page/count", whole inside its cell (from
// the column line to the picture's inner edge), centred on 486 as far as the
// cell allows. One too long for one line goes on two, the page over
// "/count", in a smaller type while even that does not fit.
void EscribeContador(Superficie& m, const std::string& pagina, const std::string& cuenta) {
  const int izquierda = 468, derecha = m.width() - 3;
  auto escribe = [&](const std::string& texto, int y) {
    const int ancho = m.AnchoTexto(Q(texto));
    Escribe(m, std::clamp(486 - ancho / 2, izquierda, std::max(izquierda, derecha - ancho)), y, texto, kNegro);
  };
  auto cabe = [&](const std::string& texto) { return m.AnchoTexto(Q(texto)) <= derecha - izquierda; };
  const std::string linea = pagina + "/" + cuenta;
  if (cabe(linea)) return escribe(linea, 12);
  const QFont fuente = m.Fuente;
  for (double puntos = PuntosLista; puntos > 4 && !(cabe(pagina + "/") && cabe(cuenta));) {
    puntos -= 0.5;
    m.Fuente = FuenteKit(kFuenteFija, puntos);
  }
  escribe(pagina + "/", 6);
  escribe(cuenta, 19);
  m.Fuente = fuente;
}

}  // namespace

void Conectar::PonPunteroYAyuda(QWidget& control, int puntero, const QString& ayuda) {
  if (puntero != PunteroMostrado) {
    PonCursor(k_, &control, puntero);
    PunteroMostrado = puntero;
  }
  if (control.toolTip() != ayuda) control.setToolTip(ayuda);
}

std::vector<std::size_t> OrdenDeListaOrdenada(const std::vector<QString>& textos) {
  QCollator orden(QLocale(QLocale::Spanish, QLocale::Spain));
  orden.setCaseSensitivity(Qt::CaseInsensitive);
  std::vector<std::size_t> posiciones(textos.size());
  for (std::size_t i = 0; i < posiciones.size(); ++i) posiciones[i] = i;
  std::stable_sort(posiciones.begin(), posiciones.end(),
                   [&](std::size_t a, std::size_t b) { return orden.compare(textos[a], textos[b]) < 0; });
  return posiciones;
}

std::string TextoNivelU(int Valor) {
  switch (Valor) {
    case 1: return "Básico";
    case 2: return "Medio";
    case 3: return "Avanzado";
    default: return MarcaNeutra;
  }
}

// ---------------------------------------------------------------------------
// The tables list.

void Conectar::ListaMesas() {
  if (!dispuesta_) return;
  Superficie& m = *Pic_M;
  const int W = m.width();
  s_.PrimeraMesaUltimaPagina = AjustaPagina(s_.PrimeraMesaPagina, s_.NumMesas, MesasPagina);
  PreparaLista(m, {74, 144, 214, 284, 467});
  for (int y : {67, 99, 131, 163}) m.Linea(5, y, W - 7, y, ColorBGR(kGris));
  Rellena(m, 468, 5, 82, 29, kBlanco);

  Escribe(m, 9, 6, " Adminis   Jugador   Jugador   Jugador", kNegro);
  Escribe(m, 9, 19, "  trador     Este     Norte     Oeste        Observaciones", kNegro);
  EscribeContador(m, FormateaNumero(s_.PrimeraMesaPagina / MesasPagina + 1, "#0"),
                  FormateaNumero(s_.PrimeraMesaUltimaPagina / MesasPagina + 1, "#0"));

  const std::string yo = UsuarioPropio();
  for (int t = s_.PrimeraMesaPagina; t < s_.PrimeraMesaPagina + MesasPagina && t <= s_.NumMesas; ++t) {
    if (std::size_t(t) >= s_.TabMss.size()) break;
    const int y = 36 + 32 * (t - s_.PrimeraMesaPagina);
    // A copy: the read below may not change the row being drawn.
    const RegMesa mesa = s_.TabMss[std::size_t(t)];
    s_.AdminMesaMostrada = mesa.UsuarioPuesto[4];
    s_.FTPLeeFic(FicAmgAdm);
    if (Terminando()) return;

    const int xCelda[] = {0, 218, 148, 78, 8};
    for (int j = 4; j >= 1; --j) {
      const int x = xCelda[j];
      const bool ocupado = !sala::Recorta(mesa.UsuarioPuesto[j]).empty();
      if (EsUsuarioPropio(mesa.UsuarioPuesto[j])) Rellena(m, x - 3, y, 68, 30, kCianPalido);
      std::string linea1, linea2;
      std::uint32_t color = kGris;
      bool disponible = false;
      if (ocupado) {
        linea1 = mesa.UsuarioPuesto[j];
        linea2 = TextoNivelU(mesa.NivelPuesto[j]);
        color = kAzul;
      } else {
        switch (mesa.ClasePuesto[j]) {
          case 4:
            linea1 = "Puesto";
            linea2 = "vacío";
            break;
          case 3:
            linea1 = "Robot";
            linea2 = "Nivel " + FormateaNumero(mesa.NivelPuesto[j] / 10.0, "#0");
            color = kRojoGranate;
            break;
          case 1:
            linea1 = "Libre";
            linea2 = TextoNivelU(mesa.NivelMinimo[j]);
            color = kVerdeOscuro;
            disponible = PuedoSentarme(t, j);
            break;
          case 2: {
            const std::string reservado = sala::Campo(mesa.ReservadoPuesto[j], 9);
            linea1 = "Esperando";
            linea2 = reservado == "Cualquier" ? "un Amigo" : mesa.ReservadoPuesto[j];
            color = kVerdeOscuro;
            disponible = PuedoSentarme(t, j);
            break;
          }
          default:
            // A kind no room writes: a neutral mark, never another seat's text.
            linea1 = MarcaNeutra;
            break;
        }
      }
      if (disponible) Rellena(m, x - 3, y, 68, 30, kVerdePalido);
      Escribe(m, x, y, linea1, color);
      Escribe(m, x, y + 15, linea2, color);
    }

    if (mesa.Reanudar != 0) {
      Escribe(m, 288, y, "Reanudando la partida de", kVerdeOscuro);
      Escribe(m, 288, y + 15, "fecha " + mesa.Observaciones, kVerdeOscuro);
    } else {
      Escribe(m, 288, mesa.EstadoMesa == 0 ? y + 7 : y, mesa.Observaciones, kAzul);
      if (mesa.EstadoMesa == 1) Escribe(m, 288, y + 15, "Mesa completa->Conectando", kRojo);
    }

    if (t != s_.MesaSeleccionada || c_.flujo.MesaEnPreparacion) {
      m.Copia(bmpVario_, 287, 0, 29, 29, XIconoMesa, y + 1);
    } else {
      m.Caja(4, y - 1, 4 + W - 11, y - 1 + 32, Qt::black);
      m.Caja(5, y, 5 + W - 13, y + 30, Qt::black);
    }
  }
  m.Refresca();
  Pic_Pulsador[76]->setVisible(s_.MesaQueOcupa(yo) == 0 && !c_.flujo.MesaEnPreparacion);
}

void Conectar::HallaLineaMesa(double y) {
  LineaRaton = int(std::floor((y - 34) / 32));
  const int resto = RedondeaEntero(y - 34) % 32;
  if (resto < 3 || resto > 30 || y > 162 || s_.PrimeraMesaPagina + LineaRaton > s_.NumMesas) LineaRaton = 99;
}

void Conectar::MueveSobreMesas(QPointF p) {
  HallaLineaMesa(p.y());
  int puntero = 0;
  QString ayuda;
  if (LineaRaton != 99 && p.x() > XIconoMesa && p.x() < XIconoMesa + 30 &&
      (s_.PrimeraMesaPagina + LineaRaton != s_.MesaSeleccionada || c_.flujo.MesaEnPreparacion)) {
    puntero = 21;
    ayuda = QStringLiteral("Consultar/Modificar datos de esta mesa");
  }
  PonPunteroYAyuda(*Pic_M, puntero, ayuda);
}

void Conectar::PulsaEnMesas(QPointF p) {
  Txt_BuscarU->hide();
  if (PunteroMostrado != 21) return;
  HallaLineaMesa(p.y());
  if (LineaRaton == 99 || p.x() <= XIconoMesa || p.x() >= XIconoMesa + 32) return;
  OperacionSala op(s_);
  TocaSonido(k_, 1, 6);
  PunteroPantalla(11);
  c_.flujo.MesaEnPreparacion = false;
  s_.MesaSeleccionada = s_.PrimeraMesaPagina + LineaRaton;
  ListaMesas();
  if (!Terminando()) ListaGraf();
  PunteroPantalla(0);
}

// ---------------------------------------------------------------------------
// The users list.

void Conectar::RellenaTabUsrSel() {
  // Sorted as a sorted list box sorts the padded name, then the level and the
  // connected flag.
  std::vector<QString> claves;
  std::vector<RegUsuarioSala> usuarios;
  for (std::size_t k = 1; k < s_.TabUsr.size(); ++k) {
    const RegUsuarioSala& u = s_.TabUsr[k];
    if (c_.ajustes.SoloConectados && u.Conectado != 1) continue;
    RegUsuarioSala r{sala::Campo(u.NombreUsuario, 9), std::int16_t(std::clamp<int>(u.NivelUsuario, 0, 9)),
                     std::int16_t(std::clamp<int>(u.Conectado, 0, 9))};
    claves.push_back(Q(r.NombreUsuario + std::to_string(r.NivelUsuario) + std::to_string(r.Conectado)));
    usuarios.push_back(r);
  }
  TabUsrSel.assign(1, {});
  for (std::size_t i : OrdenDeListaOrdenada(claves)) TabUsrSel.push_back(usuarios[i]);
  NumUsuariosSel = int(usuarios.size());
  ListaUsuarios();
}

void Conectar::ListaUsuarios() {
  if (!dispuesta_) return;
  Superficie& u = *Pic_U;
  const int W = u.width();
  PrimerUsuarioUltimaPagina = AjustaPagina(s_.PrimerUsuarioPagina, NumUsuariosSel, UsuariosPagina);
  PreparaLista(u, {75, 138, 168, 198, 228});
  for (int y = 51; y <= 163; y += 16) u.Linea(5, y, W - 7, y, ColorBGR(kGris));
  Escribe(u, 9, 12, " Nombre    Nivel", kNegro);
  u.Copia(bmpVario_, 317, 0, 28, 28, XMarcaAmigo, 6);
  u.Copia(bmpVario_, 317, 30, 28, 28, XMarcaNormal, 6);
  u.Copia(bmpVario_, 287, 30, 28, 28, XMarcaExcluido, 6);

  for (int v = s_.PrimerUsuarioPagina; v < s_.PrimerUsuarioPagina + UsuariosPagina && v <= NumUsuariosSel; ++v) {
    const RegUsuarioSala& r = TabUsrSel[std::size_t(v)];
    if (sala::Recorta(r.NombreUsuario).empty()) continue;
    const int y = 36 + 16 * (v - s_.PrimerUsuarioPagina);
    const std::int16_t marca = s_.BuscaEstadoEnAmg(r.NombreUsuario);
    const std::uint32_t color = r.Conectado == 1 ? kNegro : kGrisClaro;
    Escribe(u, 9, y, r.NombreUsuario, color);
    Escribe(u, 79, y, TextoNivelU(r.NivelUsuario), color);
    if (EsUsuarioPropio(r.NombreUsuario)) continue;
    for (int i = 1; i <= 3; ++i) {
      const int x = 148 + 30 * (i - 1);
      Rellena(u, x, y + 2, 10, 10, i == marca ? kVerdeClaro : kBlanco);
      u.Caja(x, y + 2, x + 10, y + 12, Qt::black);
    }
  }
  u.Refresca();
}

void Conectar::HallaLineaUsuario(double y) {
  const int v = RedondeaEntero(y - 34);
  LineaRaton = v / 16;
  const int resto = v % 16;
  if (resto < 4 || resto > 15 || y > 178 || s_.PrimerUsuarioPagina + LineaRaton > NumUsuariosSel) LineaRaton = 99;
}

namespace {

// The mark column (1 friend, 2 normal, 3 excluded) under x; 0 none.
int ZonaMarca(const Conectar& w, double x) {
  const int columnas[] = {w.XMarcaAmigo, w.XMarcaNormal, w.XMarcaExcluido};
  for (int k = 1; k <= 3; ++k)
    if (x >= columnas[k - 1] + 10 && x <= columnas[k - 1] + 19) return k;
  return 0;
}

}  // namespace

void Conectar::MueveSobreUsuarios(QPointF p) {
  HallaLineaUsuario(p.y());
  int puntero = 0;
  QString ayuda;
  if (LineaRaton != 99) {
    const std::string& nombre = TabUsrSel[std::size_t(s_.PrimerUsuarioPagina + LineaRaton)].NombreUsuario;
    const int k = ZonaMarca(*this, p.x());
    if (!EsUsuarioPropio(nombre) && k != 0) {
      static const char* const textos[] = {"", "Usuario amigo", "Usuario normal", "Usuario excluido"};
      ayuda = QString::fromUtf8(textos[k]);
      if (s_.BuscaEstadoEnAmg(nombre) != k) puntero = 21;
    }
  }
  PonPunteroYAyuda(*Pic_U, puntero, ayuda);
}

void Conectar::PulsaEnUsuarios(QPointF p) {
  Txt_BuscarU->hide();
  if (PunteroMostrado != 21) return;
  TocaSonido(k_, 1, 6);
  HallaLineaUsuario(p.y());
  if (LineaRaton == 99) return;
  const std::string nombre = TabUsrSel[std::size_t(s_.PrimerUsuarioPagina + LineaRaton)].NombreUsuario;
  const int k = ZonaMarca(*this, p.x());
  if (k == 0 || k == s_.BuscaEstadoEnAmg(nombre) || EsUsuarioPropio(nombre)) return;
  if (s_.ModoAcceso == 2) return SacaMensajeInvitado();
  // My marks go back to the server whole: a change is made only on top of
  // those read from it, never on a table that a failed read left empty.
  if (s_.Lectura[FicAmg] == EstadoLectura::Fallida) {
    OperacionSala op(s_);
    const bool leidas = s_.FTPLeeFic(FicAmg);
    if (Terminando() || Cerrada()) return;
    ListaUsuarios();
    if (!leidas || k == s_.BuscaEstadoEnAmg(nombre)) return;
  }
  s_.AmigosModificados = true;
  bool hallado = false;
  for (std::size_t i = 1; i < s_.TabAmg.size(); ++i) {
    if (sala::Campo(s_.TabAmg[i].UsuarioMarcado, 9) != sala::Campo(nombre, 9)) continue;
    s_.TabAmg[i].MarcaAmigo = std::int16_t(k);
    hallado = true;
  }
  if (!hallado) s_.TabAmg.push_back({sala::Campo(nombre, 9), std::int16_t(k)});
  ListaUsuarios();
}

// ---------------------------------------------------------------------------
// Page buttons, search, switches.

bool Conectar::SegmentoPuedeActuar(bool mesas, int segmento) const {
  const int P = mesas ? s_.PrimeraMesaPagina : s_.PrimerUsuarioPagina;
  const int N = mesas ? s_.NumMesas : NumUsuariosSel;
  const int L = mesas ? s_.PrimeraMesaUltimaPagina : PrimerUsuarioUltimaPagina;
  const int S = mesas ? MesasPagina : UsuariosPagina;
  switch (segmento) {
    case 1: return P != 1;
    case 2: return P - S >= 0;
    case 3: return P + S <= N;
    case 4: return P + S <= L;
    default: return false;
  }
}

void Conectar::PasaPagina(bool mesas, int segmento) {
  OperacionSala op(s_);
  PunteroPantalla(11);
  int& P = mesas ? s_.PrimeraMesaPagina : s_.PrimerUsuarioPagina;
  const int S = mesas ? MesasPagina : UsuariosPagina;
  switch (segmento) {
    case 1: P = 1; break;
    case 2: P = P - S; break;
    case 3: P = P + S; break;
    case 4: P = mesas ? s_.PrimeraMesaUltimaPagina : PrimerUsuarioUltimaPagina; break;
    default: break;
  }
  if (mesas)
    ListaMesas();
  else
    ListaUsuarios();
  PunteroPantalla(0);
}

void Conectar::PulsaBuscarU() {
  TocaSonido(k_, 1, 6);
  if (Txt_BuscarU->isVisible()) {
    Txt_BuscarU->hide();
    return;
  }
  Txt_BuscarU->show();
  Txt_BuscarU->clear();
}

void Conectar::BuscaUsuario(const QString& texto) {
  // Ordinal comparison of the single-byte names, as the file holds them.
  const std::string buscado = Utf8ACp1252(texto.toStdString());
  for (int i = 1; i <= NumUsuariosSel; ++i) {
    if (Utf8ACp1252(sala::Campo(TabUsrSel[std::size_t(i)].NombreUsuario, 9)) < buscado) continue;
    s_.PrimerUsuarioPagina = (i - 1) / UsuariosPagina * UsuariosPagina + 1;
    ListaUsuarios();
    return;
  }
}

void Conectar::PulsaBuleano(int numero, bool valor) {
  if (numero == 69) {
    c_.ajustes.SoloConectados = valor;
    Txt_BuscarU->hide();
    s_.PrimerUsuarioPagina = 1;
    RellenaTabUsrSel();
  } else if (numero == 70) {
    c_.ajustes.RecordarDatosAcceso = valor;
  }
}

}  // namespace tarvelo
