// The game table window `mesa`: a full-screen window that draws the table from the
// game's state into a persistent off-screen image the size of the screen. The clean
// table background `Pic_Marmol` is kept aside, and every area (a hand's band, the
// stock, the spot under a moving tile) is erased by copying the same rectangle back
// from it. The window is the engine's table seam and owns the hidden sprite sheets
// that every window draws tiles and icons from.
#pragma once

#include "engine/servicios.h"
#include "table_window/barajado.h"
#include "table_window/cadena.h"
#include "table_window/disposicion.h"
#include "table_window/movimiento.h"
#include "table_window/paneles.h"
#include "table_window/paneles_espera.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;

namespace tarvelo {

struct Contexto;
struct ContextoKit;
class Superficie;
class Pulsador;
class BotoneraMesa;
class RatonMesa;
class TecladoMesa;
class VentanaAnalisis;
class RatonGrabadora;
class PanelDatosPartida;
class AyudaContextual;

// Flags kept by the table window's own handlers.
struct EstadoVentanaMesa {
  bool PanelBotonesOculto = false;
  bool RedibujandoMesa = false;
  bool PersonalAbierto = false;
  // Manual ordering: a tile dragged along its hand, its slot and the slot's state
  // before the drag. Exchanges: a tile or a whole hand dragged to another hand.
  bool ArrastrandoEnMano = false;
  int FichaArrastrada = 0;
  int EstadoFichaArrastrada = 0;
  bool ArrastrandoIntercambio = false;
  int ManoOrigen = 0;
  int FichaOrigen = 0;
  int ManoDestino = 0;
  int FichaDestino = 0;
  // Manual deal: the selection (EstadoFlujo::FichaSeleccionada) being dragged and its
  // size, and the random deal of the rest of the pool running with the tile it drew.
  bool ArrastrandoDelMonton = false;
  int NumFichasSeleccionadas = 0;
  bool RepartiendoAlAzar = false;
  int FichaAlAzar = 0;
  // A tile or a group is in the air: the mouse owns the hands until it is released.
  bool ArrastreEnCurso() const { return ArrastrandoEnMano || ArrastrandoIntercambio || ArrastrandoDelMonton; }
  // The leader-choice panel on show (no lines: none) and its top-left corner.
  std::vector<std::string> LineasPanelSalida;
  int PanelSalidaIzq = 0;
  int PanelSalidaSup = 0;
  // The name box drawn last, for the code that restores its area.
  int PosNombreX = 0;
  int PosNombreY = 0;
  int AnchoNombre = 0;
  int AltoNombre = 0;
};

class Mesa : public QWidget, public ServicioMesa {
  Q_OBJECT

 public:
  Mesa(Contexto& c, ContextoKit& k, QWidget* parent = nullptr);
  ~Mesa() override;

  // The screen the layout works for; by default the primary screen's size.
  void FijaPantalla(int ancho, int alto);

  // Layout.
  void DisponeVentanaMesa();
  void CalculaDisposicionManos() override;
  void HallaZonaManoJugador(std::int16_t jugador);
  void HallaPosicionFichaMano(std::int16_t jugador, std::int16_t casilla) override;
  void HallaPosicionIndicadorTurno(std::int16_t casilla) override;
  void HallaPosicionIconoJugador(std::int16_t jugador) override;

  // Background.
  void PreparaTapizMesa();
  // Tints the top-left ancho x alto pixels of a picture towards ColorTapiz; a picture
  // tagged "Muestra" only below its diagonal. Progress goes to Pic_Progreso when set.
  void MatizaTapizConColor(QImage& imagen, const QString& etiqueta, int ancho, int alto);
  void DibujaMarcoPanelMesa(Superficie& panel);

  // Tiles and hands.
  void DibujaPuntosCara(QImage& destino, int pintas, int x, int y, int fila);
  void DibujaFichaPequena(QImage& superficie, int pintaA, int pintaB, int x, int y,
                          int orientacion, bool invertida);
  void DibujaDorsoFicha(QImage& superficie, int lado, int x, int y, bool dePie);
  void DibujaManoJugador(std::int16_t jugador) override;

  // Stock.
  void BorraZonaMonton();
  void DibujaMonton(bool caraArriba) override;

  // The players' name boxes (nombres.cpp); the last one drawn is restored from the
  // clean table by BorraNombreJugador.
  void DibujaNombresJugadores() override;
  void BorraNombreJugador() override;

  // The leader-choice panel (panel_salida.cpp).
  void DibujaPanelSalida(const std::vector<std::string>& lineas) override;
  void BorraPanelSalida() override;

  // The analysis window (analisis.cpp): its rule of visibility (which also places it),
  // the automatic placement, a move to a rectangle, and its layout (1 in full, 2 only
  // the title bar and the text box).
  bool DebeMostrarseAnalisis() override;
  void CalculaPosicionAnalisis() override;
  void MueveAnalisis(std::int16_t izq, std::int16_t sup, std::int16_t ancho,
                     std::int16_t alto) override;
  void DisponeVentanaAnalisis(int modo);

  void RefrescaMesa() override;
  void LimpiaMesa() override;

  // The chain, the shuffle grid, the panels and the redraws the engine asks for.
  void CalculaPosicionesCarro(std::int16_t ultimaJugada) override;
  void HallaPosicionCeldaBarajado(std::int16_t celda) override;
  void LocalizaCeldaBarajado(std::int16_t x, std::int16_t y) override;
  void ColocaFlechasExtremos() override;
  void DibujaTableroManual(bool conSonido) override;
  void DibujaMarcadorEnBoton() override;
  void DibujaDatosPartida() override;
  void RedibujaMesa() override;
  void DibujaBotonContinuar(std::int16_t estado) override;
  void DibujaGrabadora() override;
  void DibujaIndicadorTurno(std::int16_t jugador) override;
  void MuestraTextoInfo(std::string& texto, std::int16_t lugar) override;
  void MuestraControl(Control control, bool visible) override;
  // The control the engine names; null for one the window does not have.
  QWidget* ControlDe(Control control);
  void AnimaJugadaAMesa() override;
  void AnimaJugadaAMano() override;
  void AnimaRobo() override;
  void PreparaDorsoEnMovimiento(std::int16_t modo, std::int16_t mantener) override;
  void MueveFicha(bool conSonido, bool redibuja) override;
  void AnimaBarajado() override;
  void SenalaPase() override;
  void ParpadeaManoTurno() override;
  void AnimaPensando() override;

  // The chain, flights, turn signals and shuffle grid (cadena_mesa.cpp,
  // movimiento_mesa.cpp, senales_mesa.cpp, barajado_mesa.cpp).
  void DibujaCarro(std::int16_t ultimaJugada);
  void MueveFicha(int conSonido, int redibujo);
  void PreparaFichaEnMovimiento(int modo);
  // The picked tile of the picking deal: composed face down in Pic_Mover from the cell
  // last located, its cell erased from the table.
  void LevantaFichaBarajado() override;
  // At the end of the picking deal, the cells still holding a tile are cleared.
  void BorraCeldasBarajado() override;
  EstadoCadena Cadena;
  // The last layout moved tiles already on the table: the chain is drawn again before
  // the next tile flies to it.
  bool CadenaMovida = false;
  ControlesMoviles Moviles;
  // The Continue button, game-data panel, info box and recorder panel (paneles.cpp,
  // grabadora_panel.cpp, redibujo.cpp).
  PanelesMesa Paneles;
  // The network game's waiting panel and turn text (paneles_espera.cpp).
  PanelesEspera Espera;
  GirosBarajado GiroCeldas{};
  CeldaBarajado CeldaPulsada;  // left by LocalizaCeldaBarajado

  // The persistent image of the table, the size of the screen.
  QImage& Lienzo() { return lienzo_; }

  // Shared state of the table window.
  Contexto& c;
  ContextoKit& k;
  DisposicionMesa Disposicion;
  EstadoVentanaMesa Estado;
  int LadoMonton = 0;
  std::array<int, 3> FichasPorFilaMonton{};

  // Hidden pictures.
  QImage Pic_Marmol;
  QImage Pic_Fichas;
  QImage Pic_Puntitos;
  QImage Pic_PunNeg;
  QImage Pic_BmpVario;
  QImage Pic_Mover;
  std::array<QImage, 12> Ima_TexturaMesa;
  // The personalisation window's progress box, while that window is open.
  Superficie* Pic_Progreso = nullptr;

  // Panels and buttons.
  Superficie* Pic_Botonera = nullptr;
  Superficie* Pic_DatosPartida = nullptr;
  Superficie* Pic_BotoneraContinuar = nullptr;
  Superficie* Pic_BotContinuar = nullptr;
  Superficie* Pic_BotoneraMensaRed = nullptr;
  Superficie* Pic_BotoneraTutor = nullptr;
  Superficie* Pic_BotoneraColorear = nullptr;
  std::array<Superficie*, 13> Pic_Boton{};  // 1..12
  Pulsador* Pic_Pulsador74 = nullptr;

  // The panel's presses and Continue (botonera.cpp); the table's mouse (raton.cpp); the
  // keys and their status panel (teclas.cpp); the recorder panel's mouse
  // (grabadora_raton.cpp); the game-data panel and title box (datos_partida.cpp); the
  // analysis window's events (analisis.cpp); F1 on the window's controls.
  BotoneraMesa* Botonera = nullptr;
  RatonMesa* Raton = nullptr;
  TecladoMesa* Teclado = nullptr;
  RatonGrabadora* RatonPanelGrabadora = nullptr;
  PanelDatosPartida* DatosPartida = nullptr;
  VentanaAnalisis* Analisis = nullptr;
  AyudaContextual* AyudaControles = nullptr;

  // The analysis window.
  Superficie* Pic_Analisis = nullptr;
  Superficie* Pic_AnaBotCerrar = nullptr;
  Superficie* Pic_AnaBotMini = nullptr;
  Superficie* Pic_AnaBotMaxi = nullptr;
  Superficie* Pic_AnaBotSitu = nullptr;
  std::array<Pulsador*, 3> Pic_PulsadorAna{};   // widgets 89, 90, 91
  std::array<QCheckBox*, 3> Chk_AnaActivar{};  // 89, 90, 91

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  DatosDisposicion Datos() const;
  // The position helpers' results, where the engine reads them.
  void PublicaPosiciones();
  void CreaControles();
  void PonTemasAyuda();
  void CreaControlesMoviles();
  void CreaPaneles();
  void CargaLaminas();
  // A face-down tile, standing or lying, in Pic_Mover; the grid cell it leaves goes
  // back to the clean table.
  void LevantaDorsoDeCelda(const CeldaBarajado& celda, bool dePie);
  // Parts of the whole-table redraw (redibujo.cpp): the manual deal's pool and hands,
  // the picking deal's grid and hands, and the wait in course (a chain end, the leader).
  void RedibujaRepartoManual();
  void RedibujaRejillaBarajado();
  void RedibujaEspera();

  QImage lienzo_;
  int anchoFisico_ = 0;
  int altoFisico_ = 0;
};

}  // namespace tarvelo
