// The chat: the log and its record, the window's send button and text limit,
// and the window opened by arriving lines: one window for lines arriving
// together, a line arriving while it is open only refreshing it.
#include "red_apoyo.h"

#include "engine/campos.h"
#include "network_game/mensared.h"
#include "table_window/mesa_fixture.h"
#include "window_kit/superficie.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTest>

namespace tarvelo {
namespace {

using prueba::CorreEventos;
using prueba::EsperaQue;

std::string Registro(const std::string& nombre, const std::string& texto) {
  return ComponeRegistroChat(nombre, "12:30", texto);
}

TEST(ChatRed, TheRecordTakesNameTimeAndTextInTheirColumns) {
  // A name of nine characters fills its columns; a shorter one is padded; a
  // character Windows-1252 lacks becomes "?"; line breaks travel as CR LF.
  const std::string r = Registro("Fernández", "Hola\nqué tal ☺");
  ASSERT_EQ(r.size(), LargoRegistroChat);
  EXPECT_EQ(r.substr(0, 14), "Fern\xE1ndez" "12:30");
  EXPECT_EQ(r.substr(14, 15), "Hola\r\nqu\xE9 tal ?");
  EXPECT_EQ(r.substr(29), std::string(214 - 29, ' '));
  EXPECT_EQ(Registro("Ana", "x").substr(0, 9), "Ana      ");
  // The text is cut to its 200 columns.
  EXPECT_EQ(Registro("Ana", std::string(250, 'a')).substr(14), std::string(200, 'a'));
}

TEST(ChatRed, TheLogShowsEachLineUnderItsHeaderAndGrowsByFifty) {
  Contexto c;
  c.flujo.MensajesRed.assign(51, std::string());
  GuardaMensajeRed(c, Registro("Ana", "Primera\nlínea"));
  GuardaMensajeRed(c, Registro("Fernández", "Otra"));
  EXPECT_EQ(TextoMensajesRed(c),
            "<<< Mensaje de Ana a las 12:30 horas. >>>\nPrimera\nlínea\n\n"
            "<<< Mensaje de Fernández a las 12:30 horas. >>>\nOtra\n\n");
  for (int i = 3; i <= 49; ++i) GuardaMensajeRed(c, Registro("Ana", std::to_string(i)));
  EXPECT_EQ(c.flujo.MensajesRed.size(), 51u);
  // The 50th fills the last entry and the log grows; the 51st goes in entry 51.
  GuardaMensajeRed(c, Registro("Ana", "50"));
  EXPECT_EQ(c.flujo.MensajesRed.size(), 101u);
  GuardaMensajeRed(c, Registro("Ana", "51"));
  EXPECT_EQ(RegistroFijo::DesdeBytes(c.flujo.MensajesRed[51], 214).LeeTextoRecortado(15, 200), "51");
  // A blank record shows nothing and takes no entry: the next line goes after the 51st.
  EXPECT_FALSE(GuardaMensajeRed(c, std::string(214, ' ')));
  GuardaMensajeRed(c, Registro("Ana", "52"));
  EXPECT_EQ(RegistroFijo::DesdeBytes(c.flujo.MensajesRed[52], 214).LeeTextoRecortado(15, 200), "52");
}

// The text of each line stored, entry by entry from 1, up to the first free one.
std::vector<int> Lineas(const Contexto& c) {
  std::vector<int> r;
  const auto& log = c.flujo.MensajesRed;
  std::size_t i = 1;
  for (; i < log.size() && !log[i].empty(); ++i)
    r.push_back(std::stoi(RegistroFijo::DesdeBytes(log[i], 214).LeeTextoRecortado(15, 200)));
  for (; i < log.size(); ++i) EXPECT_TRUE(log[i].empty()) << "entry " << i;
  return r;
}

// A flood of lines: the log keeps the most recent ones, in order, never more
// than 500 (its older half goes once it is full), at least the first 50.
TEST(ChatRed, TheLogKeepsTheMostRecentLinesAndStaysBounded) {
  Contexto c;
  c.flujo.MensajesRed.assign(51, std::string());
  std::size_t entradas = 0;
  int recortes = 0;
  for (int i = 1; i <= 2000; ++i) {
    recortes += GuardaMensajeRed(c, Registro("Ana", std::to_string(i))) ? 1 : 0;
    entradas = std::max(entradas, c.flujo.MensajesRed.size());
    if (i == 50) {
      EXPECT_EQ(Lineas(c).size(), 50u);
    }
  }
  EXPECT_LE(entradas, 1u + 500 + 50);
  EXPECT_EQ(recortes, 6);
  const std::vector<int> lineas = Lineas(c);
  ASSERT_GE(lineas.size(), 250u);
  ASSERT_LE(lineas.size(), 500u);
  for (std::size_t i = 0; i < lineas.size(); ++i) EXPECT_EQ(lineas[i], 2001 - static_cast<int>(lineas.size() - i));
}

TEST(ChatRed, ATypedTextIsCutToTwoHundredCharactersALineBreakCountingTwo) {
  EXPECT_EQ(LimitaTextoChat(QString(250, QLatin1Char('a'))), QString(200, QLatin1Char('a')));
  const QString conSaltos = QString(198, QLatin1Char('a')) + QStringLiteral("\nbc");
  EXPECT_EQ(LimitaTextoChat(conSaltos), QString(198, QLatin1Char('a')) + QStringLiteral("\n"));
  EXPECT_EQ(LimitaTextoChat(QStringLiteral("hola")), QStringLiteral("hola"));
}

class VentanaChat : public prueba::MesaFixture {};

TEST_F(VentanaChat, NothingToSendWhileTheTextIsBlank) {
  Prepara(1024, 768);
  std::vector<std::string> enviados;
  c.flujo.MensajesRed.assign(51, std::string());
  GuardaMensajeRed(c, Registro("Ana", "Buenas\ntardes"));
  VentanaMensajesRed v(c, k, [&](const std::string& t) { enviados.push_back(t); });
  v.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
  EXPECT_EQ(v.size(), QSize(424, 461));
  EXPECT_TRUE(v.Pic_Enviar->isHidden());
  QTest::keyClicks(v.Txt_Enviar, QStringLiteral("   "));
  EXPECT_TRUE(v.Pic_Enviar->isHidden());
  QTest::keyClicks(v.Txt_Enviar, QString(250, QLatin1Char('x')));
  EXPECT_FALSE(v.Pic_Enviar->isHidden());
  EXPECT_EQ(v.Txt_Enviar->toPlainText().size(), 200);
  v.grab().save(prueba::CarpetaSalida() + QStringLiteral("/mensared.png"));
  QTest::mouseClick(v.Pic_Enviar, Qt::LeftButton, {}, QPoint(20, 20));
  ASSERT_EQ(enviados.size(), 1u);
  EXPECT_EQ(enviados[0], "   " + std::string(197, 'x'));
  EXPECT_TRUE(v.Txt_Enviar->toPlainText().isEmpty());
  EXPECT_TRUE(v.Pic_Enviar->isHidden());
  EXPECT_TRUE(v.Txt_Recibidos->toPlainText().contains(QStringLiteral("Buenas\ntardes")));
}

// Lines arriving together open one window, once the handler has returned; a
// line arriving while it is open is appended to what it shows.
TEST(ChatEnRed, ArrivingLinesOpenOneWindowAndAreAppendedToAnOpenOne) {
  prueba::MesaRed mesa({2}, {}, true);
  prueba::Ordenador& admin = *mesa.admin;
  prueba::Ordenador& cliente = *mesa.cliente[2];
  for (prueba::Ordenador* o : {&admin, &cliente}) o->c.flujo.MensajesRed.assign(51, std::string());
  int aperturas = 0;
  QString mostrado;
  // Every change to the open window's log: where, and what it took away.
  std::vector<std::pair<int, int>> cambios;
  int largoAntes = 0;
  cliente.red.AlAbrirChat = [&](VentanaMensajesRed& v) {
    ++aperturas;
    largoAntes = static_cast<int>(v.Txt_Recibidos->toPlainText().size());
    QObject::connect(v.Txt_Recibidos->document(), &QTextDocument::contentsChange,
                     [&](int posicion, int quitados, int) { cambios.emplace_back(posicion, quitados); });
    // A third line while the window is open.
    admin.red.EnviaATodos("TRV4620" + Registro("Sur", "Tercera"));
    EXPECT_TRUE(EsperaQue([&] { return v.Txt_Recibidos->toPlainText().contains(QStringLiteral("Tercera")); }));
    mostrado = v.Txt_Recibidos->toPlainText();
    v.close();
  };
  admin.red.EnviaACliente(2, "TRV4620" + Registro("Sur", "Primera") + "TRV4620" + Registro("Sur", "Segunda"));
  ASSERT_TRUE(EsperaQue([&] { return aperturas > 0; }));
  CorreEventos(50);
  EXPECT_EQ(aperturas, 1);
  EXPECT_TRUE(mostrado.contains(QStringLiteral("Primera")));
  EXPECT_TRUE(mostrado.contains(QStringLiteral("Segunda")));
  EXPECT_EQ(cliente.Chat().size(), 3u);
  EXPECT_EQ(cliente.red.VentanaChat(), nullptr);
  // The same text as the whole log, the third line only added at its end.
  EXPECT_EQ(mostrado.toStdString(), TextoMensajesRed(cliente.c));
  ASSERT_FALSE(cambios.empty());
  for (const auto& [posicion, quitados] : cambios) {
    EXPECT_EQ(quitados, 0);
    EXPECT_GE(posicion, largoAntes);
  }
}

// A flood while the window is open: it shows what the log holds, its oldest
// lines gone with the log's.
TEST(ChatEnRed, AnOpenWindowShowsTheLogAsItIsKept) {
  prueba::MesaRed mesa({2}, {}, true);
  prueba::Ordenador& admin = *mesa.admin;
  prueba::Ordenador& cliente = *mesa.cliente[2];
  cliente.c.flujo.MensajesRed.assign(51, std::string());
  QString mostrado;
  cliente.red.AlAbrirChat = [&](VentanaMensajesRed& v) {
    std::string lineas;
    for (int i = 2; i <= 600; ++i) lineas += "TRV4620" + Registro("Sur", std::to_string(i));
    admin.red.EnviaACliente(2, lineas);
    EXPECT_TRUE(EsperaQue([&] { return v.Txt_Recibidos->toPlainText().endsWith(QStringLiteral("\n600\n\n")); }));
    mostrado = v.Txt_Recibidos->toPlainText();
    v.close();
  };
  admin.red.EnviaACliente(2, "TRV4620" + Registro("Sur", "1"));
  ASSERT_TRUE(EsperaQue([&] { return !mostrado.isEmpty(); }));
  EXPECT_LE(cliente.Chat().size(), 500u);
  EXPECT_EQ(mostrado.toStdString(), TextoMensajesRed(cliente.c));
}

}  // namespace
}  // namespace tarvelo
