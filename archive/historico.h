// The history window `historic`: a modal browser over every game file of the data
// folder. Its views share one data picture, one page button and three buttons: the
// games list (newest first), the hand list of one game, and the two summaries (the
// statistics of one game and the totals over finished games). From the lists the user
// continues a game, reopens one of its hands on a copy, deletes a game or retitles it.
//
// The window works in the engine's shared game state: opening saves the table's game,
// every view reads files into the shared fields, and closing reloads the table's game
// or leaves the chosen one loaded, with CargarDesdeHistorico set, for the button that
// opened the window to resume.
#pragma once

#include "archive/resumenes.h"
#include "engine/estado_mesa.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <array>
#include <string>
#include <vector>

class QLineEdit;

namespace tarvelo {

struct Contexto;
struct ContextoKit;
class AyudaContextual;
class BotonPaginas;
class Superficie;

inline constexpr int FilasPaginaPartidas = 13;
inline constexpr int ManosPaginaManos = 8;
inline constexpr int FilasPaginaTotales = 15;
inline constexpr int LineaNinguna = 99;

// What a listed file is and what its row offers, as the games page found it.
struct FilaPartida {
  std::string Nombre;        // the listed file's name
  std::string Codigo;        // the game code of that name; empty when it is not "<code>.ddt"
  bool Legible = false;      // its general record was read and accepted
  bool EsPartidaMesa = false;  // the table's game (by its name or by its record's code)
  bool PuedeContinuar = false;
  bool PuedeDesarrollar = false;
  bool PuedeBorrar = false;
  QString Ayuda;             // the row's tooltip
};

class VentanaHistorico : public QDialog {
  Q_OBJECT

 public:
  // `bmpVario`: the table window's sheet of icons (left strip and row icons).
  VentanaHistorico(Contexto& c, ContextoKit& k, const QImage& bmpVario, QWidget* parent = nullptr);
  ~VentanaHistorico() override;

  // The opening: saves the table's game, gathers the list of games and draws its first
  // page. False, and nothing else done, when the table's game could not be saved (the
  // save has said so): the window must not be shown, or closing it would put an older
  // copy of that game back on the table.
  bool Abre();

  // The views. Each drawing routine sets its view flag, tooltips, help topic and the
  // summaries button.
  void ListaPartidas();
  void ListaManos();
  // The summary views (statistics of one game, totals over finished games).
  void CargaParciales();
  void ListaParciales();
  void CargaTotales();
  void ListaTotales();

  // Row hit tests: LineaRaton := the games row 0..12 or the hand row 1..8 under y, or 99.
  void HallaLineaPartida(double y);
  void HallaLineaMano(double y);

  // The events, as the controls deliver them.
  void MueveSobreDatos(int x, int y);
  void PulsaDatos(int x, int y);
  void PulsaPagina(int segmento);
  bool PuedePasarPagina(int segmento) const;
  void PulsaAyuda();
  void PulsaResumenes();
  void PulsaSalir();
  void CambiaTitulo(const QString& texto);

  // The topic of the view shown (2181 games, 2182 hands, 2185 one game's statistics,
  // 2184 totals).
  int TemaVista() const;

  // Controls.
  Superficie* Fondo = nullptr;
  Superficie* Pic_Dat = nullptr;
  BotonPaginas* Pic_BotAdeAtr = nullptr;
  Superficie* Pic_BotAyuda = nullptr;
  Superficie* Pic_BotHisTt = nullptr;
  Superficie* Pic_BotSalir = nullptr;
  Superficie* Pic_InformaHis = nullptr;
  QLineEdit* Txt_Titulo = nullptr;

  // The listed file names, in display order, and the rows of the totals view.
  std::vector<std::string> Lis_Partidas;
  std::vector<QString> Lis_Acumu;
  // The statistics of the game of the hand list and their sort keys, ascending.
  EstadisticasPartida Parciales;
  std::vector<std::string> Lis_Trabajo;

  // The window's variables.
  bool VistaPartidas = false;
  bool VistaManos = false;
  bool VistaParciales = false;
  bool VistaTotales = false;
  int PrimeraPartidaPagina = 0;
  int UltimaPaginaPartidas = 0;
  int PrimeraManoPagina = 1;
  int UltimaPaginaManos = 1;
  // The hands with a row in the hand list: up to NumMano, but for a hand to deal again.
  int ManosListadas = 0;
  int PaginaParciales = 1;
  int PrimeraFilaTotales = 0;
  int UltimaPaginaTotales = 0;
  std::string CodigoPartidaMesa;
  std::string CodigoPartidaAlAbrir;
  std::string CodigoPartidaRestaurar;
  bool ArchivadaAlAbrir = false;
  // The archived game that working copy came from (CodigoPartidaOriginal at opening).
  std::string OriginalAlAbrir;
  int ManoAlAbrir = 0;
  // The table's hand when the window opened: its record keeps neither a deal under
  // way nor the recorder's plays after the one shown.
  EstadoMesa MesaAlAbrir;
  int ManoElegida = -1;
  std::string TituloLeido;
  int PunteroActual = 0;
  int XIconoContinuar = 368;
  int XIconoDesarrollo = 516;
  int XIconoBorrar = 557;
  int XIconoCargarMano = 557;
  std::array<FilaPartida, 16> Filas{};
  int ColumnaOrden = 1;
  int ColumnaApuntada = 0;
  int XColumnasResumen = 0;
  int YCabeceraResumen = 0;
  int AltoCabeceraResumen = 0;
  int AnchoColumnaResumen = 1;
  int LineaRaton = LineaNinguna;
  // The game of the hand list and the summaries: its listed row as the games page found it.
  FilaPartida Listada;

 protected:
  // Only the exit button closes the window: Esc and a close from the system do nothing.
  void reject() override;
  void closeEvent(QCloseEvent* evento) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  // Reads the general record of a listed file into the shared state; false when it
  // cannot be read or is refused (the shared state is then unchanged).
  bool LeeGeneralListado(const std::string& nombre);
  // Reads hand k of a listed file into the shared hand state; a hand that cannot be
  // read leaves no hand (false), and the current hand of a game in progress to deal
  // again, as loading that game would leave it.
  bool LeeManoListada(const std::string& nombre, int k);
  // The finished hands of the listed game whose general record is in the shared state
  // (ManosTerminadas): its current hand read as above.
  int CuentaManosTerminadas(const std::string& nombre);
  // What the row of a listed file offers, from the record just read.
  FilaPartida ExaminaListado(const std::string& nombre, bool legible);
  void DibujaMarcoPartidas();
  void DibujaFilaPartida(int r, const FilaPartida& fila);
  void DibujaCabeceraManos();
  void DibujaFilaMano(int i, int y);
  void DibujaInformaHis();
  // How the view shown pages through its list: its first row or hand shown, the first
  // one of all, a page's step, the last one and the first of the last page.
  struct Paginado {
    int VentanaHistorico::*primera = nullptr;
    int inicio = 0;
    int paso = 1;
    int tope = 0;
    int ultima = 0;
  };
  Paginado PaginadoVista() const;
  // Tooltips, help topic and summaries button of a view.
  void PonVista(const QString& salir, const QString& ayuda, int tema, bool resumenes, const QString& consejoResumenes);
  void PonPunteroDatos(int codigo, const QString& consejo);
  // The row's file deleted after the question; `fila` as its record reads now.
  void BorraPartida(int i, const FilaPartida& fila);
  // The exit with a load request, or the plain exit; then the window closes.
  void SalidaConCarga();
  void SalidaSinCarga();
  void Cierra();

  Contexto& c_;
  ContextoKit& k_;
  QImage vario_;
  AyudaContextual* ayuda_ = nullptr;
  int tema_ = 2181;
  bool cerrando_ = false;
};

// Button 6's window: opens the history over the table's game. Nothing is shown when
// the table's game could not be saved first.
void AbreHistorico(Contexto& c, ContextoKit& k, const QImage& bmpVario, QWidget* mesa);

}  // namespace tarvelo
