// The table panel (where "Sentarse" and "Levantarse" are offered, the refusal
// icons and their tooltips, buttons 80 and 81), the set-up form (seat types,
// minimum levels, robot levels, friend lists, remarks), and the rules summary
// of a table and of a set-up with its double click.
#include "conectar_apoyo.h"

#include "table_window/botonera.h"
#include "table_window/mesa.h"
#include "window_kit/selector.h"
#include "window_kit/spin.h"
#include "window_kit/superficie.h"
#include "window_kit/traga_entrada.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWindow>

namespace tarvelo::prueba {
namespace {

using Panel = SalaVentana;

// What the panel offers at seats 1 to 3: "Sentarse", "Levantarse", "excluido"
// (the exclusion icon), "reservado" (the reserved-seat icon) or "".
std::array<std::string, 4> Ofertas(Conectar& w, const ContextoKit& k, const QImage& vario) {
  std::array<std::string, 4> r;
  for (int i = 1; i <= 3; ++i) {
    if (w.Pic_Pulsador[76 + i]->isVisible()) {
      r[std::size_t(i)] = k.TituloControl[std::size_t(76 + i)].toStdString();
      continue;
    }
    const int x = w.XPuesto[std::size_t(i)] + 48, y = w.YPuesto[std::size_t(i)] + 59;
    const QImage icono = w.Pic_G->Imagen().copy(x, y, 28, 28);
    if (icono == vario.copy(317, 60, 28, 28)) r[std::size_t(i)] = "excluido";
    if (icono == vario.copy(287, 60, 28, 28)) r[std::size_t(i)] = "reservado";
  }
  return r;
}

RegMesa Con(RegMesa m, int puesto, int clase, const std::string& reservado = "         ", int minimo = 1) {
  m.ClasePuesto[puesto] = std::int16_t(clase);
  m.ReservadoPuesto[puesto] = reservado;
  m.NivelMinimo[puesto] = std::int16_t(minimo);
  return m;
}

TEST_F(Panel, SeatsAreOfferedOnlyWhereICanSit) {
  // I am Ana, of level 2. Juan has marked nobody, Pepe excluded me, Luis has me as a friend.
  servidores->Pon("ERAmgPepe12345", "Ana1234563 \r\n");
  servidores->Pon("ERAmgLuis12345", "Ana1234561 \r\n");
  const RegMesa juan = Con(Con(Con(Mesa("Juan12345"), 3, 1, "         ", 2), 2, 1, "         ", 3), 1, 2, "Cualquier");
  const RegMesa pepe = Con(Con(Con(Mesa("Pepe12345"), 3, 1), 2, 2, "Ana123456"), 1, 2, "Cualquier");
  const RegMesa luis = Con(Con(Con(Mesa("Luis12345"), 3, 1), 2, 3), 1, 2, "Cualquier");
  // Seat 2 kept for me by name: only that seat is mine to take.
  const RegMesa nombre = Con(Con(Mesa("Luis12345"), 2, 2, "Ana123456"), 1, 4);
  RegMesa sentada = Con(Mesa("Rosa12345"), 2, 2, "Cualquier");
  sentada.UsuarioPuesto[1] = "Ana123456";
  RegMesa completa = sentada;
  completa.EstadoMesa = 1;
  RegMesa aplazada = Con(Con(Con(Mesa("Eva123456"), 2, 2, "Juan12345"), 1, 4), 3, 4);
  aplazada.Reanudar = 1;
  servidores->Pon("ERMss", FicheroMesas({juan, pepe, luis, nombre, sentada}));
  Conectar& w = Dentro();

  using O = std::array<std::string, 4>;
  const std::pair<RegMesa, O> casos[] = {
      {juan, {"", "reservado", "", "Sentarse"}},
      {pepe, {"", "reservado", "Sentarse", "excluido"}},
      {luis, {"", "Sentarse", "", "Sentarse"}},
      {nombre, {"", "", "Sentarse", ""}},
      // Seated: nothing offered but my own seat's "Levantarse".
      {sentada, {"", "Levantarse", "reservado", ""}},
      {completa, {"", "", "reservado", ""}},
      {aplazada, {"", "", "reservado", ""}},
  };
  int n = 0;
  for (const auto& [mesa, esperado] : casos) {
    SCOPED_TRACE(n++);
    s.TabMss.assign(1, {});
    s.TabMss.push_back(mesa);
    s.NumMesas = 1;
    s.MesaSeleccionada = 1;
    w.ListaGraf();
    EXPECT_EQ(Ofertas(w, k, vario), esperado);
    EXPECT_TRUE(w.Pic_G->isVisible());
    EXPECT_FALSE(w.Pic_Pulsador[80]->isVisible());
    EXPECT_FALSE(w.Pic_Pulsador[81]->isVisible());
  }
  Guarda(w, QStringLiteral("sala_panel_aplazada.png"));

  // The icons explain themselves; the place of an icon not drawn says nothing.
  auto ayuda = [&](int puesto) {
    Envia(*w.Pic_G, QEvent::MouseMove, w.XPuesto[std::size_t(puesto)] + 60, w.YPuesto[std::size_t(puesto)] + 70);
    return w.Pic_G->toolTip().toStdString();
  };
  EXPECT_EQ(ayuda(2), "Este puesto está reservado para el jugador que lo ocupaba en la partida que se va a reanudar");
  EXPECT_EQ(ayuda(3), "");
  s.TabMss[1] = pepe;
  w.ListaGraf();
  EXPECT_EQ(ayuda(3), "El Administrador de esta mesa le ha excluido en su lista de usuarios");
  EXPECT_EQ(ayuda(1), "El Administrador de la mesa ha seleccionado a un amigo para este puesto");
  Guarda(w, QStringLiteral("sala_panel_excluido.png"));

  // My own table: button 81.
  s.TabMss[1] = Mesa("Ana123456");
  w.ListaGraf();
  EXPECT_TRUE(w.Pic_Pulsador[81]->isVisible());
  EXPECT_EQ(Ofertas(w, k, vario), (O{"", "", "", ""}));

  // Nothing selected: the panel hidden and the rules summary blank.
  s.MesaSeleccionada = 0;
  w.ListaGraf();
  EXPECT_FALSE(w.Pic_G->isVisible());
  const QImage n0 = w.Pic_N->Imagen();
  EXPECT_EQ(n0.copy(3, 3, n0.width() - 6, n0.height() - 6), [&] {
    QImage blanco(n0.width() - 6, n0.height() - 6, n0.format());
    blanco.fill(ColorBGR(kBlanco));
    return blanco;
  }());
}

// A seat of a kind no room writes shows nothing at all: no text, no offer,
// no icon.
// "Sentarse" clicked during a wait while a read of the tables turns the panel
// to another table (the one shown gone), which offers "Sentarse" at the same
// place: the click seats me nowhere. While the panel still shows the table it
// was made on, it seats me there.
TEST_F(Panel, AHeldClickOnThePanelActsOnlyWhileItShowsTheSameTable) {
  const RegMesa carmen = Mesa("Carmen123"), relleno = Mesa("Relleno01");
  for (const bool quitada : {false, true}) {
    SCOPED_TRACE(quitada ? "Carmen's table gone" : "Carmen's table read again");
    servidores->Pon("ERMss", FicheroMesas({carmen, relleno}));
    Conectar& w = Dentro();
    w.Tim_Conectar->stop();
    ASSERT_EQ(Ofertas(w, k, vario)[1], "Sentarse");
    {
      TragaEntrada traga(s.TeclasRetenidas());
      QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, w.Pic_Pulsador[77]->mapTo(&w, QPoint(40, 11)));
      servidores->Pon("ERMss", quitada ? FicheroMesas({relleno}) : FicheroMesas({carmen, relleno}));
      ASSERT_TRUE(s.FTPLeeFic(FicMss));
      w.ListaGraf();
      ASSERT_EQ(Ofertas(w, k, vario)[1], "Sentarse");
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(w.SituacionActual(), quitada ? "A la espera de sentarse o abrir una nueva mesa"
                                           : "Sentado en silla Oeste de la mesa de Carmen123");
    EXPECT_EQ(servidores->Toma("ERMss").value_or("").find("Ana123456") != std::string::npos, !quitada);
  }
}

TEST_F(Panel, ASeatOfAKindNoRoomWritesShowsNothing) {
  Conectar& w = Dentro();
  RegMesa rara = Con(Mesa("Juan12345"), 1, 9);
  s.TabMss.assign(1, {});
  s.TabMss.push_back(rara);
  s.NumMesas = 1;
  s.MesaSeleccionada = 1;
  w.ListaGraf();
  EXPECT_EQ(Ofertas(w, k, vario)[1], "");
  // Seat 1's block inside its edge, clear of the blocks laid over its corners.
  const QRect dentro(w.XPuesto[1] + 2, w.YPuesto[1] + 4, 112, 92);
  QImage gris(dentro.size(), w.Pic_G->Imagen().format());
  gris.fill(ColorBGR(kGrisPanel));
  EXPECT_EQ(w.Pic_G->Imagen().copy(dentro), gris);
}

// Whether a combo box's closed face has room for its current entry whole.
bool MuestraEntera(const QComboBox& lista) {
  QStyleOptionComboBox o;
  o.initFrom(&lista);
  o.currentText = lista.currentText();
  o.subControls = QStyle::SC_All;
  const QRect campo = lista.style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, &lista);
  return lista.fontMetrics().horizontalAdvance(lista.currentText()) + 2 <= campo.width();
}

TEST_F(Panel, TheSetUpFormShowsTheControlOfEachSeatType) {
  Conectar& w = Dentro();
  c.flujo.MesaEnPreparacion = true;
  w.TipoPuesto = {0, 1, 2, 3};
  w.NivelMinPuesto = {0, 1, 3, 1};
  w.Cbo_Amigos[2]->addItems({QStringLiteral("Cualquier Amigo"), QStringLiteral("Juan12345")});
  w.Cbo_Amigos[2]->setCurrentIndex(1);
  w.ListaGraf();
  EXPECT_TRUE(w.Pic_G->isVisible());
  EXPECT_TRUE(w.Pic_Pulsador[80]->isVisible());
  EXPECT_FALSE(w.Pic_Pulsador[81]->isVisible());
  EXPECT_TRUE(w.Pic_Observa->isVisible());
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(w.Pic_Selector[100 + i]->isVisible());
  EXPECT_TRUE(w.Pic_Selector[104]->isVisible());
  EXPECT_FALSE(w.Pic_Selector[105]->isVisible());
  EXPECT_TRUE(w.Cbo_Amigos[2]->isVisible());
  EXPECT_TRUE(w.Pic_Spin[117]->isVisible());
  EXPECT_FALSE(w.Pic_Spin[115]->isVisible());
  // Every friend list shows its first entry whole in its 100 pixels.
  w.Cbo_Amigos[2]->setCurrentIndex(0);
  EXPECT_EQ(w.Cbo_Amigos[2]->width(), 100);
  EXPECT_TRUE(MuestraEntera(*w.Cbo_Amigos[2]));
  Guarda(w, QStringLiteral("sala_preparacion.png"));
  w.Cbo_Amigos[2]->setCurrentIndex(1);

  // A click anywhere on a selector steps it: the minimum level of seat 1, then
  // its type, Libre -> Amigo,
  // whose list keeps its entry; Amigo -> Robot shows the spin at the level it had.
  Envia(*w.Pic_Selector[104], QEvent::MouseButtonPress, 90, 5);
  EXPECT_EQ(w.NivelMinPuesto[1], 2);
  EXPECT_EQ(w.Pic_Selector[104]->Opcion(), 2);
  Envia(*w.Pic_Selector[101], QEvent::MouseButtonPress, 90, 5);
  EXPECT_EQ(w.TipoPuesto[1], 2);
  EXPECT_TRUE(w.Cbo_Amigos[1]->isVisible());
  EXPECT_FALSE(w.Pic_Selector[104]->isVisible());
  c.ajustes.NivelRobot[2] = 4;
  Envia(*w.Pic_Selector[102], QEvent::MouseButtonPress, 90, 5);
  EXPECT_EQ(w.TipoPuesto[2], 3);
  EXPECT_TRUE(w.Pic_Spin[116]->isVisible());
  EXPECT_EQ(w.Pic_Spin[116]->Tex_Spin()->text(), QStringLiteral("4"));

  // Robot levels: typed values are held within 0-10, the arrows step within them.
  Spin& spin = *w.Pic_Spin[117];
  for (const auto& [tecleado, nivel] : {std::pair{"15", 10}, std::pair{"-3", 0}, std::pair{"7", 7}}) {
    spin.Tex_Spin()->setText(QString::fromLatin1(tecleado));
    emit spin.Tex_Spin()->editingFinished();
    EXPECT_EQ(c.ajustes.NivelRobot[3], nivel) << tecleado;
  }
  Envia(spin, QEvent::MouseMove, spin.width() - 12, 6);
  Envia(spin, QEvent::MouseButtonPress, spin.width() - 12, 6);  // held up to the top
  EXPECT_EQ(c.ajustes.NivelRobot[3], 10);
  EXPECT_EQ(spin.Tex_Spin()->text(), QStringLiteral("10"));
  c.flujo.MesaEnPreparacion = false;
}

TEST_F(Panel, TheRulesSummaryDecodesEachPosition) {
  Contexto x;
  ContextoKit kx;
  IniciaTablasYTextos(x, kx);
  const auto l = ResumenNormas("050111213212111100701", x.ajustes.TextoSelector);
  const std::vector<std::string> esperado{"",
                                          "Partida a 050 tantos más la salida",
                                          "Modalidad parejas",
                                          "Sentido del juego directo",
                                          "Reparto aleatorio automático",
                                          "No puede cambiar con N dobles",
                                          "Sale ganador de mano anterior",
                                          "1ra. mano se sortea el salidor",
                                          "Suman los puntos de todos",
                                          "Se anotan tantos por unidades",
                                          "Se anotan tantos los ganadores",
                                          "Si empate nadie anota tantos",
                                          "Si empate sale el mismo jugador",
                                          "Pausa entre jugadas activada",
                                          "No parar si pasa el jugador",
                                          "07 fichas por jugador ",
                                          "01 fichas remanentes en montón"};
  EXPECT_EQ(std::vector<std::string>(l.begin(), l.end()), esperado);
  // A character of the file is one position, however many bytes it takes here.
  const auto u = ResumenNormas("ñé€11121321211110" "0ñé€", x.ajustes.TextoSelector);
  std::vector<std::string> conLetras = esperado;
  conLetras[1] = "Partida a ñé€ tantos más la salida";
  conLetras[15] = "0ñ fichas por jugador ";
  conLetras[16] = "é€ fichas remanentes en montón";
  EXPECT_EQ(std::vector<std::string>(u.begin(), u.end()), conLetras);
  // Other digits: a pair leads (4, 5), a selector's 0 leaves its fixed part,
  // and what no line knows shows the neutral mark.
  const auto m = ResumenNormas("100009794561x53750703", x.ajustes.TextoSelector);
  const std::pair<int, std::string> lineas[] = {{1, "Partida a 100 tantos"},
                                                {2, "Modalidad "},
                                                {3, "Sentido del juego ?"},
                                                {4, "Reparto ?"},
                                                {5, "?"},
                                                {6, "Pareja ganadora"},
                                                {7, "1ra. mano ?"},
                                                {8, "?"},
                                                {10, "Se anotan tantos los ?"},
                                                {11, "Si empate anota la que no cerró"},
                                                {12, "Si empate ?"},
                                                {13, "Pausa entre jugadas ?"},
                                                {14, "?"}};
  for (const auto& [k, texto] : lineas) EXPECT_EQ(m[std::size_t(k)], texto) << k;
  EXPECT_EQ(ResumenNormas("000000005000000000000", x.ajustes.TextoSelector)[6], "Pareja perdedora");
  EXPECT_EQ(ResumenNormas("", x.ajustes.TextoSelector)[15], " fichas por jugador ");
}

TEST_F(Panel, ADoubleClickDuringASetUpOpensTheWindowOfTheLineAndShowsTheChangedRules) {
  RegMesa aplazada = Mesa("Eva123456");
  aplazada.Reanudar = 1;
  servidores->Pon("ERMss", FicheroMesas({aplazada}));
  c.partida.TantosPartida = 100;
  Conectar& w = Dentro();
  Superficie& n = *w.Pic_N;
  // A table resuming a game: the notice only, and no pointer nor tooltip.
  auto escrito = [&](int x, int y, int ancho, int alto) {
    const QImage zona = n.Imagen().copy(x, y, ancho, alto);
    for (int j = 0; j < zona.height(); ++j)
      for (int i = 0; i < zona.width(); ++i)
        if (zona.pixel(i, j) != ColorBGR(kBlanco).rgb()) return true;
    return false;
  };
  EXPECT_TRUE(escrito(50, 85, 60, 45));
  EXPECT_FALSE(escrito(4, 5, 160, 70));
  std::vector<int> abiertas;
  w.AbreVentanaMesa = [&](int boton) {
    abiertas.push_back(boton);
    EXPECT_TRUE(k.VentanaAuxiliarAbierta);
    c.partida.TantosPartida = 250;
  };
  Envia(n, QEvent::MouseMove, 20, 30);
  EXPECT_EQ(n.toolTip(), QString());
  DobleClic(n, 20, 30);
  EXPECT_TRUE(abiertas.empty());

  // During a set-up the summary is of my rules, whatever the table selected.
  c.flujo.MesaEnPreparacion = true;
  w.ListaGraf();
  EXPECT_TRUE(escrito(4, 5, 160, 70));
  DobleClic(n, 20, 30);  // before any line was pointed at
  EXPECT_TRUE(abiertas.empty());
  for (const auto& [y, ayuda] :
       std::vector<std::pair<int, QString>>{{3, QString()},
                                            {4, QStringLiteral("Doble clic para modificar en ventana Normas")},
                                            {30, QStringLiteral("Doble clic para modificar en ventana Personalizar")},
                                            {211, QString()}}) {
    Envia(n, QEvent::MouseMove, 20, y);
    EXPECT_EQ(n.toolTip(), ayuda) << y;
    EXPECT_EQ(w.PunteroMostrado, ayuda.isEmpty() ? 0 : 21) << y;
  }
  // The last line pointed at (line 3) leads to the personalisation window's table page.
  c.ajustes.PantallaPersonal = 1;
  DobleClic(n, 20, 230);
  EXPECT_EQ(abiertas, std::vector<int>{2});
  EXPECT_EQ(c.ajustes.PantallaPersonal, 2);
  EXPECT_EQ(s.NormasMesa.substr(0, 3), "250");
  Envia(n, QEvent::MouseMove, 20, 8);
  DobleClic(n, 20, 8);
  EXPECT_EQ(abiertas, (std::vector<int>{2, 3}));
  Guarda(w, QStringLiteral("sala_normas_preparacion.png"));
  c.flujo.MesaEnPreparacion = false;

  // Over the table window, the windows are those of its panel's buttons 3 and 2.
  tarvelo::Mesa mesa(c, k);
  std::vector<int> botones;
  for (int b : {2, 3}) mesa.Botonera->Ventanas[std::size_t(b)] = [&botones, b] { botones.push_back(b); };
  Conectar sobreMesa(c, k, s, vario, &mesa);
  sobreMesa.AbreVentanaMesa(3);
  sobreMesa.AbreVentanaMesa(2);
  EXPECT_EQ(botones, (std::vector<int>{3, 2}));
}

}  // namespace
}  // namespace tarvelo::prueba
