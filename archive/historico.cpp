// The history window: its controls, its opening over the table's game, the page
// button, pointers and tooltips over the data picture in every view, the help and
// summaries buttons, and the exit button, which steps back through the views and at
// last closes the window with the table's game reloaded or the chosen game loaded.
#include "archive/historico.h"

#include "archive/archivos_datos.h"
#include "engine/archivo_partida.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/registro_general.h"
#include "window_kit/ayuda_contextual.h"
#include "window_kit/colores.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/dibujo_panel.h"
#include "window_kit/filtro_titulo.h"
#include "window_kit/paginas.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/superficie.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>

namespace tarvelo {

namespace {

constexpr int kAncho = 614;
constexpr int kAlto = 570;
constexpr int kPunteroMano = 21;

}  // namespace

VentanaHistorico::VentanaHistorico(Contexto& c, ContextoKit& k, const QImage& bmpVario, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), c_(c), k_(k), vario_(bmpVario) {
  setWindowTitle(QStringLiteral("Fichero Histórico de resultados"));
  setModal(true);
  setFixedSize(kAncho, kAlto);
  setFont(FuenteKit(kFuenteSans, 8.25, true));

  Fondo = new Superficie(this);
  Fondo->setGeometry(0, 0, kAncho, kAlto);
  Fondo->ColorFondo = ColorBGR(kGrisPanel);
  Fondo->Borra();
  DibujaBordeSaliente(*Fondo);

  Pic_Dat = new Superficie(this);
  Pic_Dat->setGeometry(8, 8, 597, 458);
  Pic_Dat->ColorFondo = Qt::white;
  Pic_Dat->Fuente = FuenteKit(kFuenteFija, 9);
  Pic_Dat->TextoTransparente = true;
  Pic_Dat->setMouseTracking(true);
  Pic_Dat->installEventFilter(this);
  connect(Pic_Dat, &Superficie::Pulsado, this, [this](QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    PulsaDatos(p.x(), p.y());
  });

  Pic_BotAdeAtr = new BotonPaginas(k_, this);
  Pic_BotAdeAtr->move(kAncho / 2 - 53, kAlto - 100);
  Pic_BotAdeAtr->PuedeActuar = [this](int segmento) { return PuedePasarPagina(segmento); };
  connect(Pic_BotAdeAtr, &BotonPaginas::Pagina, this, &VentanaHistorico::PulsaPagina);

  auto boton = [this](int xHoja, int x, int y) { return CreaBotonHoja(k_, this, xHoja, x, y, QString()); };
  Pic_BotAyuda = boton(294, 14, kAlto - 58);
  Pic_BotHisTt = boton(245, kAncho / 2 - 24, kAlto - 56);
  Pic_BotSalir = boton(343, kAncho - 62, kAlto - 58);
  connect(Pic_BotAyuda, &Superficie::Pulsado, this, [this] { PulsaAyuda(); });
  connect(Pic_BotHisTt, &Superficie::Pulsado, this, [this] { PulsaResumenes(); });
  connect(Pic_BotSalir, &Superficie::Pulsado, this, [this] { PulsaSalir(); });

  Pic_InformaHis = new Superficie(Pic_Dat);
  Pic_InformaHis->ColorFondo = Qt::white;
  Pic_InformaHis->Fuente = FuenteKit(kFuenteFija, 8.25);
  Pic_InformaHis->TextoTransparente = true;
  // The data picture below goes on seeing the moves that hide it again.
  Pic_InformaHis->setAttribute(Qt::WA_TransparentForMouseEvents);
  Pic_InformaHis->hide();

  Txt_Titulo = new QLineEdit(Pic_Dat);
  Txt_Titulo->setMaxLength(30);
  Txt_Titulo->setFrame(false);
  Txt_Titulo->setFont(FuenteKit(kFuenteFija, 9));
  QPalette pt = Txt_Titulo->palette();
  pt.setColor(QPalette::Base, QColor(240, 240, 240));
  pt.setColor(QPalette::Text, QColor(0, 0, 255));
  Txt_Titulo->setPalette(pt);
  Txt_Titulo->setToolTip(QStringLiteral("Título identificativo de la partida"));
  FiltraTitulo(*Txt_Titulo);
  Txt_Titulo->hide();
  connect(Txt_Titulo, &QLineEdit::textEdited, this, &VentanaHistorico::CambiaTitulo);

  ayuda_ = new AyudaContextual(k_, *this);
}

VentanaHistorico::~VentanaHistorico() = default;

bool VentanaHistorico::Abre() {
  EstadoPartida& p = c_.partida;
  CodigoPartidaRestaurar = p.PartidaEnJuego ? p.CodigoPartida : std::string(CodigoSinPartida);
  if (!GrabaPartida(c_, CodigoPartidaRestaurar)) return false;
  MesaAlAbrir = c_.mesa;

  CodigoPartidaAlAbrir = p.CodigoPartida;
  ArchivadaAlAbrir = p.PartidaArchivadaAbierta;
  OriginalAlAbrir = p.CodigoPartidaOriginal;
  ManoAlAbrir = p.NumMano;
  p.CargarDesdeHistorico = false;
  CodigoPartidaMesa = p.CodigoPartida;
  ManoElegida = -1;
  XIconoContinuar = 368;
  XIconoDesarrollo = 516;
  XIconoBorrar = 557;
  XIconoCargarMano = 557;

  PonCursor(k_, this, 0);
  const QWidget* sobre = parentWidget();
  if (const QScreen* pantalla = sobre ? sobre->screen() : screen()) {
    const QRect g = pantalla->geometry();
    move(g.x() + (g.width() - kAncho) / 2, g.y() + (g.height() - kAlto) / 2);
  }

  Lis_Partidas.clear();
  const std::vector<std::string> nombres = ArchivosDeCarpeta(c_.ajustes.RutaDatos, ".ddt");
  const std::string mesaVacia = std::string(CodigoSinPartida) + ".ddt";
  const std::string recuperacion = std::string(CodigoRecuperacion) + ".ddt";
  for (auto it = nombres.rbegin(); it != nombres.rend(); ++it)
    if (*it != recuperacion && *it != mesaVacia) Lis_Partidas.push_back(*it);

  VistaManos = false;
  VistaTotales = false;
  VistaParciales = false;
  PrimeraPartidaPagina = 0;
  ListaPartidas();
  return true;
}

int VentanaHistorico::TemaVista() const {
  if (VistaPartidas) return 2181;
  if (VistaManos) return 2182;
  if (VistaTotales) return 2184;
  if (VistaParciales) return 2185;
  return tema_;
}

void VentanaHistorico::PonVista(const QString& salir, const QString& ayuda, int tema, bool resumenes,
                                const QString& consejoResumenes) {
  Pic_BotSalir->setToolTip(salir);
  Pic_BotAyuda->setToolTip(ayuda);
  tema_ = tema;
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(Pic_Dat), static_cast<QWidget*>(Pic_BotAdeAtr)})
    PonTemaAyuda(w, tema);
  Pic_BotHisTt->setVisible(resumenes);
  Pic_BotHisTt->setToolTip(consejoResumenes);
}

VentanaHistorico::Paginado VentanaHistorico::PaginadoVista() const {
  if (VistaTotales)
    return {&VentanaHistorico::PrimeraFilaTotales, 0, FilasPaginaTotales, int(Lis_Acumu.size()) - 1,
            UltimaPaginaTotales};
  if (VistaManos)
    return {&VentanaHistorico::PrimeraManoPagina, 1, ManosPaginaManos, ManosListadas, UltimaPaginaManos};
  if (VistaPartidas)
    return {&VentanaHistorico::PrimeraPartidaPagina, 0, FilasPaginaPartidas, int(Lis_Partidas.size()) - 1,
            UltimaPaginaPartidas};
  return {};
}

bool VentanaHistorico::PuedePasarPagina(int segmento) const {
  // The statistics of one game have two pages; the other views page through a list.
  if (VistaParciales) return segmento <= 2 ? PaginaParciales == 2 : PaginaParciales == 1;
  const Paginado g = PaginadoVista();
  if (!g.primera) return false;
  const int primera = this->*g.primera;
  switch (segmento) {
    case 1: return primera > g.inicio;
    case 2: return primera - g.paso >= 0;
    case 3: return primera + g.paso <= g.tope;
    case 4: return g.ultima >= primera + g.paso;
    default: return false;
  }
}

void VentanaHistorico::PulsaPagina(int segmento) {
  if (!PuedePasarPagina(segmento)) return;
  if (VistaParciales) {
    PaginaParciales = segmento <= 2 ? 1 : 2;
    ListaParciales();
    return;
  }
  const Paginado g = PaginadoVista();
  int& primera = this->*g.primera;
  const int destino[5] = {0, g.inicio, primera - g.paso, primera + g.paso, g.ultima};
  primera = destino[segmento];
  if (VistaTotales)
    ListaTotales();
  else if (VistaManos)
    ListaManos();
  else
    ListaPartidas();
}

void VentanaHistorico::PonPunteroDatos(int codigo, const QString& consejo) {
  if (codigo != PunteroActual) {
    PonCursor(k_, Pic_Dat, codigo);
    PunteroActual = codigo;
  }
  if (Pic_Dat->toolTip() != consejo) Pic_Dat->setToolTip(consejo);
}

void VentanaHistorico::MueveSobreDatos(int x, int y) {
  int deseado = 0;
  QString consejo;
  if (VistaParciales || VistaTotales) {
    ColumnaApuntada = 0;
    const int columnas = VistaTotales ? 3 : 7;
    // The sortable header spans the view's columns: no column past the last one.
    if (AnchoColumnaResumen > 0 && x > XColumnasResumen && x < XColumnasResumen + AnchoColumnaResumen * columnas &&
        y > YCabeceraResumen && y < YCabeceraResumen + AltoCabeceraResumen) {
      ColumnaApuntada = (x - XColumnasResumen) / AnchoColumnaResumen + 1;
      if (VistaParciales && PaginaParciales == 2) ColumnaApuntada += 7;
      if (ColumnaApuntada != ColumnaOrden) {
        deseado = kPunteroMano;
        consejo = QStringLiteral(" Clasificar por esta columna ");
      }
    }
  } else if (VistaManos) {
    HallaLineaMano(y);
    if (LineaRaton != LineaNinguna) {
      ManoElegida = PrimeraManoPagina + LineaRaton - 1;
      const bool manoDeMesa = Listada.EsPartidaMesa && ManoElegida == ManoAlAbrir;
      if (x > 557 && x < 587 && !manoDeMesa) {
        deseado = kPunteroMano;
        consejo = QStringLiteral(" Cargar esta mano ");
      }
    } else if (x >= 17 && x <= 291 && y >= 11 && y <= 85 && c_.partida.PartidaImportada) {
      if (!Pic_InformaHis->isVisible()) DibujaInformaHis();
    } else {
      Pic_InformaHis->hide();
    }
  } else if (VistaPartidas) {
    HallaLineaPartida(y);
    if (LineaRaton != LineaNinguna) {
      const FilaPartida& f = Filas[std::size_t(LineaRaton)];
      if ((f.PuedeContinuar && x > 368 && x < 398) || (f.PuedeDesarrollar && x > 516 && x < 546) ||
          (f.PuedeBorrar && x > 557 && x < 587)) {
        deseado = kPunteroMano;
        consejo = x > 557   ? QStringLiteral(" Borrar la partida ")
                  : x > 516 ? QStringLiteral(" Mostrar el desarrollo de la partida ")
                            : QStringLiteral(" Continuar jugando esta partida ");
      } else {
        consejo = f.Ayuda.trimmed();
      }
    }
  }
  PonPunteroDatos(deseado, consejo);
}

bool VentanaHistorico::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == Pic_Dat && evento->type() == QEvent::MouseMove) {
    const QPoint p = static_cast<QMouseEvent*>(evento)->position().toPoint();
    MueveSobreDatos(p.x(), p.y());
  }
  return QDialog::eventFilter(objeto, evento);
}

void VentanaHistorico::PulsaAyuda() {
  c_.kit->TocaSonido(0, 9);
  if (k_.Ayuda) k_.Ayuda->AbreTema(TemaVista());
}

void VentanaHistorico::PulsaResumenes() {
  if (Pic_BotHisTt->isHidden()) return;
  c_.kit->TocaSonido(0, 9);
  ColumnaOrden = 1;
  if (VistaManos) {
    VistaManos = false;
    tema_ = 2185;
    PonTemaAyuda(this, tema_);
    PonTemaAyuda(Pic_BotAdeAtr, tema_);
    CargaParciales();
    PaginaParciales = 1;
    ListaParciales();
  } else if (VistaPartidas) {
    CargaTotales();
    PrimeraFilaTotales = 0;
    ListaTotales();
    // With no finished game the totals are not shown and the games list stays.
    if (VistaTotales) {
      VistaPartidas = false;
      tema_ = 2184;
      PonTemaAyuda(this, tema_);
      PonTemaAyuda(Pic_BotAdeAtr, tema_);
    }
  }
}

void VentanaHistorico::CambiaTitulo(const QString& texto) {
  // 30 columns, padded with blanks or cut.
  QString t = texto.left(30);
  t = t.leftJustified(30, QLatin1Char(' '));
  c_.partida.TituloPartida = t.toStdString();
}

void VentanaHistorico::PulsaSalir() {
  EstadoPartida& p = c_.partida;
  if (VistaTotales) {
    c_.kit->TocaSonido(0, 9);
    VistaTotales = false;
    ListaPartidas();
    return;
  }
  if (VistaParciales) {
    c_.kit->TocaSonido(0, 9);
    VistaParciales = false;
    ListaManos();
    return;
  }
  if (VistaManos && !p.CargarDesdeHistorico) {
    c_.kit->TocaSonido(0, 9);
    VistaManos = false;
    // The title is saved once, when the hand list is left, and only when more than
    // blanks at its ends changed.
    if (QString::fromStdString(p.TituloPartida).trimmed() != QString::fromStdString(TituloLeido).trimmed())
      GrabaPartida(c_, p.CodigoPartida, true);
    ListaPartidas();
    return;
  }
  if (p.CargarDesdeHistorico) {
    SalidaConCarga();
  } else {
    c_.kit->TocaSonido(0, 9);
    SalidaSinCarga();
  }
}

void VentanaHistorico::SalidaConCarga() {
  EstadoPartida& p = c_.partida;
  // The shared state holds the chosen game's general record, read at the click.
  const bool copia = !p.PartidaEnJuego || ManoElegida < p.NumMano;
  std::string nuevo;
  if (copia) {
    // The copy is made first and whole: when it cannot be, nothing else has changed
    // and the window closes as on a plain exit.
    nuevo = NuevoCodigoPartida(c_);
    std::string contenido;
    bool hecha = LeeArchivoPartida(c_, CodigoPartidaMesa, contenido);
    if (hecha) {
      p.CodigoPartida = nuevo;
      p.PartidaEnJuego = true;
      const int desde = std::max(ManoElegida, 1);
      for (int k = desde; k <= p.NumMano && k <= MaxManosPartida; ++k) p.ResultadosMano[std::size_t(k)] = {};
      p.NumMano = std::int16_t(ManoElegida);
      p.GanadorPartida = 0;
      p.FechaFinPartida = std::string(12, ' ');
      ComponeRegistroGeneral(c_);
      PonRegistroArchivo(contenido, 1, p.RegistroGeneral);
      hecha = EscribeArchivoPartida(c_, nuevo, contenido);
    }
    if (!hecha) {
      p.CargarDesdeHistorico = false;
      SalidaSinCarga();
      return;
    }
  }
  // A hand of the table's own working copy: that copy is settled below, so the new one
  // stands for the archived game it came from, unless the table's copy is kept there as
  // a game of its own.
  const bool deCopiaEnMesa = copia && ArchivadaAlAbrir && CodigoPartidaMesa == CodigoPartidaAlAbrir;
  bool copiaEnMesaGuardada = false;
  if (ArchivadaAlAbrir) {
    CargaPartida(c_, CodigoPartidaAlAbrir, true);
    GuardaPartidaArchivadaModificada(c_);
    copiaEnMesaGuardada = c_.flujo.RespuestaMensaje;
    if (c_.flujo.SalirPrograma) {
      Cierra();
      return;
    }
  }
  c_.partida.ResultadosMano.fill({});
  CargaPartida(c_, copia ? nuevo : CodigoPartidaMesa);
  // The game is the listed file, whatever code its record carries.
  if (!copia) p.CodigoPartida = CodigoPartidaMesa;
  c_.ventana->MuestraControl(Control::Pic_Pulsador74, false);
  if (copia) {
    p.CodigoPartidaOriginal = deCopiaEnMesa && !copiaEnMesaGuardada ? OriginalAlAbrir : CodigoPartidaMesa;
    p.CodigoPartidaNueva = nuevo;
    p.PartidaArchivadaAbierta = true;
    p.PartidaArchivadaModificada = false;
  }
  c_.ventana->DibujaDatosPartida();
  Cierra();
}

// The views leave other games' results past the last hand of the game they read: the
// game that comes back gets none but its own.
void VentanaHistorico::SalidaSinCarga() {
  c_.partida.ResultadosMano.fill({});
  CargaPartida(c_, CodigoPartidaRestaurar);
  // The reload brings back the game; its hand comes back from memory, so that a deal
  // under way goes on with the tiles dealt so far and the rest in the pool or on the
  // grid, and the recorder keeps every play it held.
  if (c_.partida.CodigoPartida == CodigoPartidaAlAbrir && c_.partida.NumMano == ManoAlAbrir) c_.mesa = MesaAlAbrir;
  c_.ventana->RedibujaMesa();
  const EstadoMesa& m = c_.mesa;
  if (c_.partida.PartidaEnJuego && m.ManoTerminada && !m.ManoEnJuego)
    c_.ventana->MuestraControl(Control::Pic_Grabadora, true);
  Cierra();
}

void VentanaHistorico::Cierra() {
  cerrando_ = true;
  done(QDialog::Accepted);
}

void VentanaHistorico::reject() {}

void VentanaHistorico::closeEvent(QCloseEvent* evento) {
  if (cerrando_)
    QDialog::closeEvent(evento);
  else
    evento->ignore();
}

void AbreHistorico(Contexto& c, ContextoKit& k, const QImage& bmpVario, QWidget* mesa) {
  VentanaHistorico ventana(c, k, bmpVario, mesa);
  if (!ventana.Abre()) return;
  ventana.exec();
}

}  // namespace tarvelo
