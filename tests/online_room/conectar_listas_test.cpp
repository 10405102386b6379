// The room's two lists against the test servers: the tables list (where I
// may sit, my seat, the selection, one read of a friends file per row, button
// 76), the users list (sorted selection, "Solo conectados", marks, search),
// their hit tests and page buttons, and a click acting only under the hand.
#include "conectar_apoyo.h"

#include "online_room/sala_interno.h"
#include "window_kit/paginas.h"
#include "window_kit/superficie.h"
#include "window_kit/traga_entrada.h"

#include <QLineEdit>
#include <QTest>
#include <QWindow>

namespace tarvelo::prueba {
namespace {

using Listas = SalaVentana;

// Tables list cells, seats 4, 3, 2, 1 from the left; background just left of
// the text of seat j in row r.
QRgb FondoCelda(const Conectar& w, int fila, int puesto) {
  const int x[] = {0, 218, 148, 78, 8};
  return w.Pic_M->Imagen().pixel(x[puesto] - 2, 36 + 32 * fila + 1);
}

const QRgb kBlancoRgb = ColorBGR(kBlanco).rgb();
const QRgb kVerdePalido = ColorBGR(0xD0FFD0).rgb();
const QRgb kCianPalido = ColorBGR(0xFFFFD0).rgb();

RegMesa Libre(RegMesa m, int puesto, int minimo) {
  m.ClasePuesto[puesto] = 1;
  m.NivelMinimo[puesto] = std::int16_t(minimo);
  return m;
}

RegMesa Amigo(RegMesa m, int puesto, const std::string& reservado) {
  m.ClasePuesto[puesto] = 2;
  m.ReservadoPuesto[puesto] = reservado;
  return m;
}

TEST_F(Listas, TheTablesListShowsWhereICanSitAndReadsOneFriendsFilePerRow) {
  // Juan has marked me his friend, Pepe has excluded me; I am of level 2.
  servidores->Pon("ERAmgJuan12345", "Ana1234561 \r\n");
  servidores->Pon("ERAmgPepe12345", "Ana1234563 \r\n");
  RegMesa juan = Amigo(Libre(Libre(Mesa("Juan12345"), 3, 2), 2, 3), 1, "Cualquier");
  RegMesa pepe = Amigo(Amigo(Libre(Mesa("Pepe12345"), 3, 1), 2, "Ana123456"), 1, "Cualquier");
  RegMesa rosa = Mesa("Rosa12345");
  rosa.UsuarioPuesto[2] = "Luis12345";
  rosa.ClasePuesto[1] = 3;
  rosa.NivelPuesto[1] = 70;
  rosa.ClasePuesto[3] = 4;
  rosa.EstadoMesa = 1;
  rosa.Observaciones = "Partida <b>rápida</b>";
  RegMesa eva = Amigo(Amigo(Mesa("Eva123456"), 2, "Juan12345"), 3, "Cualquier");
  eva.Reanudar = 1;
  eva.Observaciones = "24/12/2025 18:30";
  servidores->Pon("ERMss", FicheroMesas({juan, pepe, rosa, eva, Mesa("Otro12345")}));
  Conectar& w = Dentro();

  struct Caso {
    int fila, puesto;
    QRgb fondo;
  } casos[] = {
      {0, 3, kVerdePalido},  // Libre, Básico o +... my level reaches it
      {0, 2, kBlancoRgb},    // Libre for Avanzado
      {0, 1, kVerdePalido},  // any friend of Juan's
      {1, 3, kBlancoRgb},    // Pepe excluded me
      {1, 2, kVerdePalido},  // kept for me by name
      {1, 1, kBlancoRgb},    // any friend of Pepe's: not me
      {2, 2, kBlancoRgb},    // a player sits there
      {3, 2, kBlancoRgb},    // kept for Juan
      {3, 3, kBlancoRgb},    // any friend of Eva's, who has marked nobody
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::to_string(k.fila) + "/" + std::to_string(k.puesto));
    EXPECT_EQ(FondoCelda(w, k.fila, k.puesto), k.fondo);
  }
  // The table shown (the first) is framed twice; the others carry the icon.
  EXPECT_EQ(s.MesaSeleccionada, 1);
  EXPECT_EQ(w.Pic_M->Imagen().pixel(4, 35), QColor(Qt::black).rgb());
  EXPECT_EQ(w.Pic_M->Imagen().pixel(5, 36), QColor(Qt::black).rgb());
  EXPECT_EQ(w.Pic_M->Imagen().copy(470, 36 + 32 + 1, 29, 29), vario.copy(287, 0, 29, 29));
  EXPECT_TRUE(w.Pic_Pulsador[76]->isVisible());
  Guarda(w, QStringLiteral("sala_listas_mesas.png"));

  // One read of the administrator's friends file per row drawn.
  servidores->Olvida();
  w.ListaMesas();
  EXPECT_EQ(Pedidos(),
            (std::vector<std::string>{"ERAmgJuan12345", "ERAmgPepe12345", "ERAmgRosa12345", "ERAmgEva123456"}));

  // Seated at Juan's table: my seat pale cyan, no seat offered, no new table.
  s.TabMss[1].UsuarioPuesto[3] = "Ana123456";
  w.ListaMesas();
  EXPECT_EQ(FondoCelda(w, 0, 3), kCianPalido);
  EXPECT_EQ(FondoCelda(w, 0, 1), kBlancoRgb);
  EXPECT_EQ(FondoCelda(w, 1, 2), kBlancoRgb);
  EXPECT_FALSE(w.Pic_Pulsador[76]->isVisible());

  // While a table is set up every row carries its icon and none is framed.
  s.TabMss[1].UsuarioPuesto[3] = "         ";
  c.flujo.MesaEnPreparacion = true;
  w.ListaMesas();
  EXPECT_EQ(w.Pic_M->Imagen().copy(470, 37, 29, 29), vario.copy(287, 0, 29, 29));
  EXPECT_FALSE(w.Pic_Pulsador[76]->isVisible());
  c.flujo.MesaEnPreparacion = false;
}

TEST_F(Listas, HitTestsFindRowsOnlyInsideThem) {
  c.ajustes.SoloConectados = false;
  servidores->Pon("ERMss", FicheroMesas({Mesa("Juan12345"), Mesa("Pepe12345"), Mesa("Rosa12345"), Mesa("Eva123456")}));
  Conectar& w = Dentro();
  for (const auto& [y, fila] : std::vector<std::pair<double, int>>{
           {20, 99}, {36, 99}, {37, 0}, {64, 0}, {65, 99}, {68, 99}, {69, 1}, {160, 3}, {161, 99}, {170, 99}}) {
    w.HallaLineaMesa(y);
    EXPECT_EQ(w.LineaRaton, fila) << "tables, y " << y;
  }
  s.NumMesas = 2;  // rows past the last table are none
  w.HallaLineaMesa(101);
  EXPECT_EQ(w.LineaRaton, 99);

  for (int i = 0; i < 10; ++i) s.TabUsr.push_back({"Usu" + std::to_string(100000 + i), 1, 0});
  w.RellenaTabUsrSel();
  ASSERT_EQ(w.NumUsuariosSel, 12);
  for (const auto& [y, fila] : std::vector<std::pair<double, int>>{
           {30, 99}, {37, 99}, {38, 0}, {49, 0}, {50, 99}, {54, 1}, {166, 8}, {177, 8}, {178, 99}, {185, 99}}) {
    w.HallaLineaUsuario(y);
    EXPECT_EQ(w.LineaRaton, fila) << "users, y " << y;
  }
}

// Moves over segment `segmento` of a page button and presses it when it offers the hand.
QString PasaSobre(BotonPaginas& b, int segmento) {
  const int x = 29 * segmento - 28 + 10;
  Envia(b, QEvent::MouseMove, x, 10);
  return b.toolTip();
}

TEST_F(Listas, PageButtonsActOnlyWhereTheyCanAndAShrunkListShowsItsLastPage) {
  std::vector<RegMesa> nueve;
  for (int i = 1; i <= 9; ++i) nueve.push_back(Mesa("Admin" + std::to_string(1000 + i)));
  servidores->Pon("ERMss", FicheroMesas(nueve));
  Conectar& w = Dentro();
  BotonPaginas& b = *w.Pic_BotAdeAtrM;
  struct Caso {
    int primera;
    std::array<bool, 5> actua;
  } casos[] = {{1, {false, false, false, true, true}},
               {5, {false, true, true, true, true}},
               {9, {false, true, true, false, false}}};
  for (const Caso& k : casos) {
    s.PrimeraMesaPagina = std::int16_t(k.primera);
    w.ListaMesas();
    for (int segmento = 1; segmento <= 4; ++segmento)
      EXPECT_EQ(!PasaSobre(b, segmento).isEmpty(), k.actua[std::size_t(segmento)])
          << "page from " << k.primera << ", segment " << segmento;
  }
  EXPECT_EQ(PasaSobre(b, 2), QStringLiteral(" Retroceder una página "));
  Envia(b, QEvent::MouseButtonPress, 29 * 2 - 28 + 10, 10);
  EXPECT_EQ(s.PrimeraMesaPagina, 5);
  // A segment that cannot act has no hand, and a press there does nothing.
  s.PrimeraMesaPagina = 1;
  w.ListaMesas();
  PasaSobre(b, 1);
  Envia(b, QEvent::MouseButtonPress, 29 - 28 + 10, 10);
  EXPECT_EQ(s.PrimeraMesaPagina, 1);
  PasaSobre(b, 4);
  Envia(b, QEvent::MouseButtonPress, 29 * 4 - 28 + 10, 10);
  EXPECT_EQ(s.PrimeraMesaPagina, 9);

  // The list shrinks to four tables: the last page is shown, not an empty one.
  servidores->Pon("ERMss", FicheroMesas({nueve.begin(), nueve.begin() + 4}));
  s.FTPLeeFic(FicMss);
  w.ListaMesas();
  EXPECT_EQ(s.PrimeraMesaPagina, 1);
  EXPECT_EQ(w.Pic_M->Imagen().copy(470, 36 + 32 + 1, 29, 29), vario.copy(287, 0, 29, 29));
}

TEST_F(Listas, ThePageCounterShowsWholeInItsCell) {
  Conectar& w = Dentro();
  const QImage& imagen = w.Pic_M->Imagen();
  const int W = imagen.width();
  // From past the remarks' header to the picture's edge: the counter's ink,
  // and nothing of it outside its cell (468 to the inner edge).
  for (const int mesas : {0, 9, 40, 33000, 39400}) {
    SCOPED_TRACE(mesas);
    s.NumMesas = mesas;
    s.PrimeraMesaPagina = 1 << 30;  // the last page
    w.ListaMesas();
    int izquierda = W, derecha = -1;
    for (int y = 5; y <= 34; ++y)
      for (int x = 440; x < W; ++x) {
        if (qGray(imagen.pixel(x, y)) >= 100) continue;
        izquierda = std::min(izquierda, x);
        derecha = std::max(derecha, x);
      }
    ASSERT_LE(izquierda, derecha);
    EXPECT_GE(izquierda, 468);
    EXPECT_LE(derecha, W - 4);
    // A short one centred on 486, as ever.
    if (mesas <= 9) {
      EXPECT_NEAR((izquierda + derecha) / 2.0, 486, 2);
    }
  }
  Guarda(*w.Pic_M, QStringLiteral("sala_contador_paginas.png"));
}

TEST_F(Listas, ATableIconSelectsOnlyUnderTheHand) {
  servidores->Pon("ERMss", FicheroMesas({Mesa("Juan12345"), Mesa("Pepe12345")}));
  Conectar& w = Dentro();
  ASSERT_EQ(s.MesaSeleccionada, 1);
  Superficie& m = *w.Pic_M;
  // No move has set the hand: the press does nothing.
  Envia(m, QEvent::MouseButtonPress, 480, 80);
  EXPECT_EQ(s.MesaSeleccionada, 1);
  // The icon of the table already shown offers nothing.
  Envia(m, QEvent::MouseMove, 480, 50);
  EXPECT_EQ(m.toolTip(), QString());
  EXPECT_EQ(w.PunteroMostrado, 0);
  Envia(m, QEvent::MouseMove, 480, 80);
  EXPECT_EQ(m.toolTip(), QStringLiteral("Consultar/Modificar datos de esta mesa"));
  EXPECT_EQ(w.PunteroMostrado, 21);
  // Leaving the list gives the hand back.
  QEvent sale(QEvent::Leave);
  QCoreApplication::sendEvent(&m, &sale);
  Envia(m, QEvent::MouseButtonPress, 480, 80);
  EXPECT_EQ(s.MesaSeleccionada, 1);

  c.flujo.MesaEnPreparacion = true;
  Envia(m, QEvent::MouseMove, 480, 80);
  w.Txt_BuscarU->show();
  Envia(m, QEvent::MouseButtonPress, 480, 80);
  EXPECT_EQ(s.MesaSeleccionada, 2);
  EXPECT_FALSE(c.flujo.MesaEnPreparacion);  // the set-up is given up
  EXPECT_FALSE(w.Txt_BuscarU->isVisible());
  EXPECT_TRUE(w.Pic_G->isVisible());
  EXPECT_EQ(m.Imagen().pixel(4, 67), QColor(Qt::black).rgb());
}

// A click on a table's icon held during a wait, while a read of the tables
// puts another table on its row: it selects nothing, as it would have
// selected the table it was made on.
TEST_F(Listas, AHeldClickOnATablesRowActsOnlyWhileTheRowShowsTheSameTable) {
  for (const bool cambia : {false, true}) {
    SCOPED_TRACE(cambia ? "Pepe's table gone, Rosa's on its row" : "the same tables read again");
    servidores->Pon("ERMss", FicheroMesas({Mesa("Juan12345"), Mesa("Pepe12345"), Mesa("Rosa12345")}));
    Conectar& w = Dentro();
    w.Tim_Conectar->stop();
    ASSERT_EQ(s.MesaSeleccionada, 1);
    {
      TragaEntrada traga(s.TeclasRetenidas());
      QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, w.Pic_M->mapTo(&w, QPoint(480, 80)));
      if (cambia) servidores->Pon("ERMss", FicheroMesas({Mesa("Juan12345"), Mesa("Rosa12345")}));
      ASSERT_TRUE(s.FTPLeeFic(FicMss));
      w.ListaMesas();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(s.MesaSeleccionada, cambia ? 1 : 2);
    EXPECT_EQ(s.TabMss[std::size_t(s.MesaSeleccionada)].UsuarioPuesto[4], cambia ? "Juan12345" : "Pepe12345");
  }
}

TEST_F(Listas, TheUsersListIsSortedFilteredMarkedAndSearched) {
  // Spanish order, case ignored: Ñ after N; Bea and I connected.
  servidores->Pon("ERUsr", Utf8ACp1252(Usuario("Oscar1234") + Usuario("alba12345") + Usuario("Ana123456", 2) +
                                       Usuario("Ñandu1234") + Usuario("Bea123456", 3, 1) + Usuario("Nuria1234")));
  c.ajustes.SoloConectados = false;
  Conectar& w = Dentro();
  std::vector<std::string> nombres;
  for (int i = 1; i <= w.NumUsuariosSel; ++i) nombres.push_back(w.TabUsrSel[std::size_t(i)].NombreUsuario);
  EXPECT_EQ(nombres,
            (std::vector<std::string>{"alba12345", "Ana123456", "Bea123456", "Nuria1234", "Ñandu1234", "Oscar1234"}));
  // Users not connected are written in grey, connected ones in black.
  const QImage& u = w.Pic_U->Imagen();
  auto tinta = [&u](int fila, QRgb color) {
    for (int y = 36 + 16 * fila; y < 36 + 16 * fila + 14; ++y)
      for (int x = 9; x < 135; ++x)
        if (u.pixel(x, y) == color) return true;
    return false;
  };
  const QRgb gris = ColorBGR(0xA0A0A0).rgb(), negro = QColor(Qt::black).rgb();
  EXPECT_TRUE(tinta(0, gris));
  EXPECT_FALSE(tinta(0, negro));
  EXPECT_TRUE(tinta(1, negro));
  EXPECT_FALSE(tinta(1, gris));
  // My row has no mark squares; the others have three, normal ticked.
  EXPECT_EQ(u.pixel(148, 36 + 16 + 2), kBlancoRgb);
  EXPECT_EQ(u.pixel(148, 36 + 2), QColor(Qt::black).rgb());
  EXPECT_EQ(u.pixel(183, 36 + 7), ColorBGR(0x00FF00).rgb());
  EXPECT_EQ(u.pixel(153, 36 + 7), kBlancoRgb);
  Guarda(w, QStringLiteral("sala_listas_usuarios.png"));

  // Bea's row (third): her normal square offers nothing, the friend square the hand.
  Superficie& p = *w.Pic_U;
  Envia(p, QEvent::MouseMove, 183, 36 + 32 + 6);
  EXPECT_EQ(p.toolTip(), QStringLiteral("Usuario normal"));
  EXPECT_EQ(w.PunteroMostrado, 0);
  Envia(p, QEvent::MouseMove, 153, 36 + 32 + 6);
  EXPECT_EQ(p.toolTip(), QStringLiteral("Usuario amigo"));
  EXPECT_EQ(w.PunteroMostrado, 21);
  Envia(p, QEvent::MouseButtonPress, 153, 36 + 32 + 6);
  EXPECT_EQ(s.BuscaEstadoEnAmg("Bea123456"), 1);
  EXPECT_TRUE(s.AmigosModificados);
  EXPECT_EQ(p.Imagen().pixel(153, 36 + 32 + 7), ColorBGR(0x00FF00).rgb());
  // My own row offers nothing.
  Envia(p, QEvent::MouseMove, 153, 36 + 16 + 6);
  EXPECT_EQ(p.toolTip(), QString());

  // "Solo conectados": Bea and I, from the first page.
  s.PrimerUsuarioPagina = 4;
  w.Txt_BuscarU->show();
  Envia(*w.Pic_Buleano[69], QEvent::MouseButtonPress, 5, 5);
  EXPECT_TRUE(c.ajustes.SoloConectados);
  EXPECT_FALSE(w.Txt_BuscarU->isVisible());
  EXPECT_EQ(w.NumUsuariosSel, 2);
  EXPECT_EQ(s.PrimerUsuarioPagina, 1);
  EXPECT_EQ(w.TabUsrSel[2].NombreUsuario, "Bea123456");
  Envia(*w.Pic_Buleano[69], QEvent::MouseButtonPress, 5, 5);
  EXPECT_EQ(w.NumUsuariosSel, 6);
}

TEST_F(Listas, TheSearchShowsThePageOfTheFirstNameAtOrAfterTheText) {
  std::string usuarios;
  for (char ch = 'A'; ch <= 'K'; ++ch) usuarios += Usuario(std::string(1, ch) + "bcdefgh1");
  usuarios += Usuario("Juan12345") + Usuario("Mario1234") + Usuario("Zoe123456");
  servidores->Pon("ERUsr", usuarios);
  c.ajustes.SoloConectados = false;
  Conectar& w = Dentro("Juan12345", "secreto12");
  ASSERT_EQ(w.NumUsuariosSel, 14);  // and Juan
  EXPECT_FALSE(w.Txt_BuscarU->isVisible());
  Envia(*w.Pic_BuscarU, QEvent::MouseButtonPress, 5, 5);
  ASSERT_TRUE(w.Txt_BuscarU->isVisible());
  w.Txt_BuscarU->setText(QStringLiteral("M"));
  EXPECT_EQ(s.PrimerUsuarioPagina, 10);
  w.Txt_BuscarU->setText(QStringLiteral("zz"));  // after every name: nothing changes
  EXPECT_EQ(s.PrimerUsuarioPagina, 10);
  // Shown again, the box is emptied, which goes back to the first page.
  Envia(*w.Pic_BuscarU, QEvent::MouseButtonPress, 5, 5);
  EXPECT_FALSE(w.Txt_BuscarU->isVisible());
  Envia(*w.Pic_BuscarU, QEvent::MouseButtonPress, 5, 5);
  EXPECT_TRUE(w.Txt_BuscarU->text().isEmpty());
  EXPECT_EQ(s.PrimerUsuarioPagina, 1);
  // The users list's page button hides the box.
  Envia(*w.Pic_BotAdeAtrU, QEvent::MouseButtonPress, 5, 5);
  EXPECT_FALSE(w.Txt_BuscarU->isVisible());
}

TEST_F(Listas, AGuestChangesNoMarkAndSwitchSeventyIsKept) {
  c.ajustes.RecordarDatosAcceso = false;
  Conectar& w = Abierta();
  Envia(*w.Pic_Buleano[70], QEvent::MouseButtonPress, 5, 5);
  EXPECT_TRUE(c.ajustes.RecordarDatosAcceso);
  EXPECT_TRUE(w.Pic_Buleano[70]->Valor());

  c.ajustes.SoloConectados = false;
  c.ajustes.UsuarioSala = "Ana123456";
  w.PulsaPulsador(84);
  ASSERT_EQ(s.ModoAcceso, 2);
  c.headless->OlvidaLlamadas();
  // A guest's remembered name is not his: Ana's row has its squares too.
  ASSERT_EQ(w.TabUsrSel[1].NombreUsuario, "Ana123456");
  EXPECT_EQ(w.Pic_U->Imagen().pixel(148, 36 + 2), QColor(Qt::black).rgb());
  Envia(*w.Pic_U, QEvent::MouseMove, 153, 36 + 16 + 6);
  Envia(*w.Pic_U, QEvent::MouseButtonPress, 153, 36 + 16 + 6);
  EXPECT_EQ(Titulos(), (std::vector<std::string>{"Usuario no identificado"}));
  EXPECT_EQ(s.BuscaEstadoEnAmg("Juan12345"), 2);
  EXPECT_FALSE(s.AmigosModificados);
}

// Whether the ink of `color` in the line of w pixels at (x, y) of a list's
// picture is exactly that of `texto` written there alone in the lists' font.
bool Escrito(Superficie& lista, int x, int y, int w, const QString& texto, std::uint32_t color) {
  Superficie solo;
  solo.resize(lista.size());
  solo.Fuente = FuenteKit(kFuenteFija, 9);
  solo.ColorTexto = ColorBGR(color);
  solo.Escribe(x, y, texto);
  const QRgb tinta = ColorBGR(color).rgb();
  for (int j = y; j < y + 14; ++j)
    for (int i = x; i < x + w; ++i)
      if ((lista.Imagen().pixel(i, j) == tinta) != (solo.Imagen().pixel(i, j) == tinta)) return false;
  return true;
}

// A seat kind or a level no room writes shows the neutral mark, never another
// seat's text, in both lists.
TEST_F(Listas, AKindOrALevelNoRoomWritesShowsTheNeutralMark) {
  RegMesa rara = Libre(Mesa("Juan12345"), 3, 0);  // a minimum level below 1
  rara.UsuarioPuesto[2] = "Luis12345";
  rara.NivelPuesto[2] = 7;  // a player's level past 3
  rara.ClasePuesto[1] = 9;  // no kind of seat
  servidores->Pon("ERMss", FicheroMesas({rara}));
  servidores->Pon("ERUsr", Usuario("Ana123456", 2) + Usuario("Bea123456", 0, 1) + Usuario("Juan12345", 2, 1) + "\r\n");
  c.ajustes.SoloConectados = false;
  Conectar& w = Dentro();
  const std::uint32_t verde = 0x008000, negro = 0x000000;
  struct Linea {
    int x, y;
    const char* texto;
    std::uint32_t color;
  } mesas[] = {
      {218, 36, "?", kGris},     {218, 51, "", kGris},       // seat 1
      {148, 36, "Luis12345", kAzul}, {148, 51, "?", kAzul},  // seat 2
      {78, 36, "Libre", verde},  {78, 51, "?", verde},       // seat 3
  };
  for (const Linea& l : mesas) {
    SCOPED_TRACE(std::to_string(l.x) + "," + std::to_string(l.y));
    EXPECT_TRUE(Escrito(*w.Pic_M, l.x, l.y, 64, QString::fromUtf8(l.texto), l.color));
  }
  // Users: Ana, Bea, Juan; the level column.
  ASSERT_EQ(w.TabUsrSel[2].NombreUsuario, "Bea123456");
  EXPECT_TRUE(Escrito(*w.Pic_U, 79, 36 + 16, 58, QStringLiteral("?"), negro));
  EXPECT_TRUE(Escrito(*w.Pic_U, 79, 36 + 32, 58, QStringLiteral("Medio"), negro));
}

// Control bytes in the names and remarks of the room files show as blanks in
// both lists, the table panel and the status panel: each is drawn exactly as
// the same room with blanks in their place.
TEST_F(Listas, ControlBytesInNamesAndRemarksShowAsBlanks) {
  struct Textos {
    std::string admin, sentado, reservado, observaciones;
  };
  const Textos con{"Pe\x01" "e12345", "Lu\x1f" "s12345", "Ro\x7f" "a12345", "Mesa\tr\xC3\xA1pida\x01\xC2\x81" "fin"};
  const Textos blancos{"Pe e12345", "Lu s12345", "Ro a12345", "Mesa r\xC3\xA1pida  fin"};
  // Seat 1 kept for me (the status panel names the table), seat 2 taken,
  // seat 3 kept for another by name.
  RegMesa mesa = Amigo(Amigo(Mesa(con.admin), 1, "Ana123456"), 3, con.reservado);
  mesa.UsuarioPuesto[2] = con.sentado;
  mesa.NivelPuesto[2] = 1;
  mesa.Observaciones = con.observaciones;
  servidores->Pon("ERMss", FicheroMesas({mesa}));
  servidores->Pon("ERUsr", Usuario("Ana123456", 2) + Usuario(con.sentado, 1, 1) + "\r\n");
  Conectar& w = Dentro();
  ASSERT_EQ(s.NumMesas, 1);
  ASSERT_EQ(s.TabMss[1].Observaciones, sala::Campo(con.observaciones, 25));
  auto dibujos = [&w] {
    return std::vector<QImage>{w.Pic_M->Imagen(), w.Pic_U->Imagen(), w.Pic_G->Imagen(), w.Pic_Estado->Imagen()};
  };
  const auto vistos = dibujos();

  RegMesa& leida = s.TabMss[1];
  leida.UsuarioPuesto[4] = blancos.admin;
  leida.UsuarioPuesto[2] = blancos.sentado;
  leida.ReservadoPuesto[3] = blancos.reservado;
  leida.Observaciones = sala::Campo(blancos.observaciones, 25);
  for (auto& u : s.TabUsr)
    if (u.NombreUsuario == con.sentado) u.NombreUsuario = blancos.sentado;
  ASSERT_EQ(w.SituacionActual(), "Le esperan como Amigo en la mesa de " + blancos.admin);
  w.ListaMesas();
  w.RellenaTabUsrSel();
  w.ListaGraf();
  w.ListaEstado();
  const auto esperados = dibujos();
  const char* const nombres[] = {"tables list", "users list", "table panel", "status panel"};
  for (std::size_t i = 0; i < esperados.size(); ++i) EXPECT_TRUE(vistos[i] == esperados[i]) << nombres[i];
  // Each text is there to compare: the names in the lists, the remarks.
  EXPECT_TRUE(Escrito(*w.Pic_M, 8, 36, 64, QStringLiteral("Pe e12345"), kAzul));
  EXPECT_TRUE(Escrito(*w.Pic_M, 148, 36, 64, QStringLiteral("Lu s12345"), kAzul));
  EXPECT_TRUE(Escrito(*w.Pic_M, 288, 43, 170, QString::fromStdString(leida.Observaciones), kAzul));
  ASSERT_EQ(w.NumUsuariosSel, 2);
  EXPECT_TRUE(Escrito(*w.Pic_U, 9, 36 + 16, 64, QStringLiteral("Lu s12345"), 0x000000));
}

}  // namespace
}  // namespace tarvelo::prueba
