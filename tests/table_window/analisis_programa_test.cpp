// The analysis as a person meets it in the program itself, on a virtual X display. A
// pairs game is played here by the computer player with the whole analysis, a person
// at seat 4, and left at one of that person's turns as the program leaves a game in
// progress when it ends: the program takes the game up at that turn. The analysis
// window's text is read through the text box's own menu (select all, copy) and the
// X clipboard; what stands at the top of the box after a jump button, through a mouse
// selection; the Tutor's box, by the words of its lines read off the screen. The
// photographs go into test-output/ for a person to look at.
#include <gtest/gtest.h>

#include "analysis/servicio_analisis.h"
#include "computer_player/eleccion.h"
#include "engine/archivo_partida.h"
#include "engine/contexto.h"
#include "engine/partida_nueva.h"
#include "engine/flujo_apoyo.h"
#include "startup/configuracion.h"

#include <fstream>
#include <functional>
#include <iostream>
#include <optional>

// After gtest, Qt and the program's headers: Xlib's macros would break them.
#include "table_window/programa_x.h"

namespace tarvelo::prueba {
namespace {

namespace fs = std::filesystem;

// Where the game keeps the analysis window (placed by hand, not beside the chain).
const QRect kVentanaAnalisis(150, 90, 600, 430);
const QRgb kFondoTexto = qRgb(255, 255, 231);  // the text boxes' light yellow

struct Guardada {
  bool hecha = false;
  std::string texto;  // the analysis text of the turn it was left at
  std::string codigo;
  int jugada = 0;
  int opciones = 0;
};

// Plays a seeded pairs game, computer players at level 100 and a person at seat 4 who
// presses Continue, and leaves it at the first wait of the person that `para` accepts:
// the game file as the program writes it when it ends there, and the settings that name
// it. `ventana`: whether the analysis window is on.
Guardada DejaPartida(const fs::path& datos, const std::function<bool(const Contexto&)>& para, bool ventana) {
  Guardada r;
  Contexto c;
  Guion g;
  CarpetaDatos trabajo;
  JugadorComputadora jugador;
  AnalisisDelPrograma analisis;
  PreparaMesa(c, g, trabajo);
  c.ajustes.RutaDatos = datos.string() + "/";
  static_cast<RelojFijo&>(*c.reloj).Fija(FechaHora{2012, 3, 14, 17, 45, 0, 0});
  c.jugador = &jugador;
  c.analisis = &analisis;
  PonJugadores(c, 1, 4);
  auto& p = c.partida;
  p.NombreJugador = {"", "Andrés", "Lola", "Tomás", "Nieves"};
  for (int s = 1; s <= 4; ++s) p.NivelJugador[std::size_t(s)] = 100;
  p.ControlJugador[4] = 1;
  p.TantosPartida = p.LimitePartida = 100;
  c.flujo.Chk_AnaActivar = {1, 1, 1};
  c.ajustes.MostrarConclusionesTutor = true;
  g.antes = [&](Contexto& cc) {
    const auto& m = cc.mesa;
    if (r.hecha || !cc.flujo.EsperandoContinuar || m.JugadorTurno != 4 || !m.ManoEnJuego || m.ManoTerminada ||
        !para(cc))
      return false;
    cc.partida.AnaIzq = std::int16_t(kVentanaAnalisis.x());
    cc.partida.AnaSup = std::int16_t(kVentanaAnalisis.y());
    cc.partida.AnaAncho = std::int16_t(kVentanaAnalisis.width());
    cc.partida.AnaAlto = std::int16_t(kVentanaAnalisis.height());
    r.hecha = GrabaPartida(cc, cc.partida.CodigoPartida);
    r.texto = cc.eleccion.Tex_Ana;
    r.codigo = cc.partida.CodigoPartida;
    r.jugada = m.NumJugada;
    r.opciones = cc.eleccion.NumOpciones;
    cc.flujo.SalirPrograma = true;  // the program ends at this wait
    return true;
  };
  ComienzaPartida(c);
  if (!r.hecha) return r;

  Contexto ini;
  EstableceConfiguracionPorDefecto(ini);
  ini.partida.CodigoPartida = r.codigo;
  ini.ajustes.BuscarActualizaciones = false;
  ini.ajustes.Sonido = false;
  ini.ajustes.VelocidadJuego = 100;
  ini.ajustes.MostrarVentanaAnalisis = ventana;
  ini.ajustes.PosicionAnalisis = 1;  // where the game keeps it
  ini.ajustes.MostrarBotonTutor = true;
  ini.ajustes.MostrarConclusionesTutor = true;
  ini.flujo.Chk_AnaActivar = {1, 1, 1};
  std::ofstream f(datos / "Tarv36.ini", std::ios::binary | std::ios::trunc);
  f << '"' << ComponeLineaIni(ini) << "\"\r\n";
  r.hecha = bool(f);
  return r;
}

// The game of DejaPartida put into the program's data folder before it starts.
void PreparaPartida(ProgramaEnX& programa, Guardada& g, std::function<bool(const Contexto&)> para, bool ventana) {
  programa.Prepara = [&g, para = std::move(para), ventana](const fs::path& datos) {
    g = DejaPartida(datos, para, ventana);
  };
}

// The text as a text box shows it: one line break for each CR LF.
QString EnCaja(const std::string& texto) {
  QString q = QString::fromStdString(texto);
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return q;
}

// The part of the text after the line of "=" that closes a section header, without the
// empty lines that follow it: where the section's own words begin.
std::string TrasCabecera(const std::string& texto, const std::string& titulo) {
  std::size_t i = texto.find(titulo);
  if (i == std::string::npos) return {};
  i = texto.find("=\r\n", i);
  if (i == std::string::npos) return {};
  i += 3;
  while (texto.compare(i, 2, "\r\n") == 0) i += 2;
  return texto.substr(i);
}

// The analysis window's text box and its parts on the screen.
QPoint EnTexto(int x, int y) { return kVentanaAnalisis.topLeft() + QPoint(4 + x, 28 + y); }
QPoint SaltoA(int seccion) {
  const int W = kVentanaAnalisis.width(), H = kVentanaAnalisis.height();
  const int g = std::max(5, (W - 312) / 4);
  return kVentanaAnalisis.topLeft() + QPoint(g * (seccion + 1) + 104 * seccion + 16 + 44, H - 28 + 11);
}
QPoint CierraVentana() { return kVentanaAnalisis.topLeft() + QPoint(kVentanaAnalisis.width() - 25 + 9, 6 + 9); }

// A point of the analysis window's body that nothing takes: left of the jump buttons.
QPoint Neutro() { return kVentanaAnalisis.topLeft() + QPoint(30, kVentanaAnalisis.height() - 17); }

// An entry of the box's own menu: the menu opened with the right button, the entry
// reached with the key `tecla` and taken with Return; the menu followed until it came
// and until it went. Shown, the menu takes the keyboard a moment later, and a key before
// that goes to the window under the pointer (on a busy machine the game was seen to play
// on past the turn): no key is typed until the menu is seen on show and holding the
// keyboard in one look (the windows counted before and after the question: a right
// click made while the last menu was closing was seen to show a window for a moment and
// leave the keyboard held with no menu on show), and Return only once it still is after
// the entry's key. A menu that is not so within ten seconds is closed with a left click
// outside it (a key might go anywhere) and opened again, four times at most. A right
// click that comes while the last menu is still closing is mostly lost: the click is
// repeated while no menu has come. False, the failure named, when the entry could not
// be taken.
bool EntradaDeMenu(PersonaX& persona, unsigned long tecla) {
  const int antes = persona.Ventanas();
  auto lista = [&] {
    return persona.Ventanas() == antes + 1 && persona.TecladoTomado() && persona.Ventanas() == antes + 1;
  };
  constexpr int kAperturas = 4;
  for (int apertura = 1; apertura <= kAperturas; ++apertura) {
    bool abierto = false;
    for (int intento = 0; intento < 5 && !abierto; ++intento) {
      persona.ClicDerecho(EnTexto(150, 150), 0);
      abierto = persona.EsperaVentanas(antes + 1, 4000);
    }
    if (!abierto) return ADD_FAILURE() << "the box's menu did not open", false;
    if (Sondea(lista, 10000)) {
      persona.Pulsa(tecla);
      if (lista()) {
        persona.Pulsa(0xff0d);  // Return
        const bool cerrado = persona.EsperaVentanas(antes);
        EXPECT_TRUE(cerrado) << "the box's menu did not close";
        return cerrado;
      }
    }
    std::cerr << "[ menu ] opening " << apertura << " was not seen on show holding the keyboard" << std::endl;
    if (persona.Ventanas() > antes) persona.Clic(Neutro(), 0);
    if (!persona.EsperaVentanas(antes))
      return ADD_FAILURE() << "the box's menu, without the keyboard, did not close on a click outside it", false;
  }
  return ADD_FAILURE() << "the box's menu did not take the keyboard in " << kAperturas << " openings", false;
}

// The whole text of the box, through its menu: "select all", then "copy"; none when an
// entry could not be taken.
std::optional<QString> CopiaTexto(PersonaX& persona) {
  if (!EntradaDeMenu(persona, 0xff52)) return std::nullopt;  // Up: the menu's last entry, select all
  if (!EntradaDeMenu(persona, 0xff54)) return std::nullopt;  // Down: the first entry, copy
  QString texto;
  EXPECT_TRUE(Sondea([&] { return !(texto = persona.Seleccion("CLIPBOARD")).isEmpty(); })) << "nothing copied";
  persona.Clic(EnTexto(150, 150));  // the selection let go
  return texto;
}

// The first lines standing in the box, selected with the mouse: what the selection
// holds once it is no longer what it held before the drag.
QString LineasDeArriba(PersonaX& persona, int lineas) {
  const QString antes = persona.Seleccion("PRIMARY");
  persona.Arrastra(EnTexto(3, 4), EnTexto(kVentanaAnalisis.width() - 40, 4 + 13 * lineas));
  QString texto;
  EXPECT_TRUE(Sondea([&] { return (texto = persona.Seleccion("PRIMARY")) != antes; })) << "the drag selected nothing new";
  return texto;
}

// The rectangle of the Tutor's box: the light yellow area over the Tutor's panel.
QRect CajaTutor(const QImage& foto, const Rectangulo& panel) {
  QRect caja;
  for (int y = std::max(0, panel.Sup - 300); y < panel.Sup; ++y)
    for (int x = 0; x < foto.width(); ++x)
      if (foto.pixel(x, y) == kFondoTexto) caja |= QRect(x, y, 1, 1);
  return caja;
}

// The text as the Tutor's box shows it: one line break for each CR LF, "  Orden de
// preferencia" shortened to "Orden", and without the blanks and breaks that end it.
QString EnCajaTutor(const std::string& texto) {
  QString t = EnCaja(texto);
  t.replace(QStringLiteral("  Orden de preferencia"), QStringLiteral("Orden"), Qt::CaseInsensitive);
  while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
  return t;
}

// The lines of a text in a box `columnas` characters wide: a line breaks at its last
// blank that lets it fit (the blanks there end it unseen), a word longer than a line
// where the line is full.
QStringList Renglones(const QString& texto, int columnas) {
  QStringList r;
  for (QString resto : texto.split(QLatin1Char('\n'))) {
    while (resto.size() > columnas) {
      const qsizetype blanco = resto.lastIndexOf(QLatin1Char(' '), columnas);
      const qsizetype corte = blanco > 0 ? blanco : columnas;
      r << resto.left(corte);
      resto = resto.mid(corte);
      while (resto.startsWith(QLatin1Char(' '))) resto.remove(0, 1);
    }
    r << resto;
  }
  return r;
}

// A line of the box read off the photograph: its cells, `ancho` wide after a margin of
// 2, on the rows from `y0` to the next line's: '#' for a cell whose middle has ink, ' '
// for a cell clear to its edges, '?' for one with ink at its edges only (a character
// out of its place). Its first and last rows are left out: accents reach into them.
QString LeeRenglon(const QImage& foto, const QRect& caja, int y0, int alto, int ancho, int columnas) {
  QString leido;
  for (int i = 0; i < columnas; ++i) {
    const int x0 = caja.left() + 2 + ancho * i;
    bool medio = false, borde = false;
    for (int y = y0 + 1; y <= y0 + alto - 2; ++y)
      for (int x = x0; x < x0 + ancho; ++x)
        if (foto.pixel(x, y) != kFondoTexto) (x >= x0 + 2 && x <= x0 + ancho - 3 && y <= y0 + alto - 3 ? medio : borde) = true;
    leido += medio ? QLatin1Char('#') : borde ? QLatin1Char('?') : QLatin1Char(' ');
  }
  return leido;
}

// The Tutor's button pressed: its box, photographed as `nombre`, is the light yellow
// area ending two rows above the Tutor's panel, and shows the text's section `titulo`
// whole, from its first word to its last character: in the box's fixed font, 7 pixels a
// character after a margin of 2, every line as the box wraps it has ink in the middle of
// the cell of each of its characters and leaves the cells of its blanks clear. The
// height of a line is the font's, found as the one that reads so.
void PulsaTutor(ProgramaEnX& programa, const std::string& texto, const std::string& titulo, const QString& nombre) {
  programa.persona->Clic(programa.Boton(11));
  EXPECT_TRUE(Sondea([&] {
    return !CajaTutor(programa.persona->Foto(ProgramaEnX::Ancho, ProgramaEnX::Alto), programa.disp.BotoneraTutor).isEmpty();
  })) << "the Tutor's box did not open";
  const QImage foto = programa.FotoQuieta();
  programa.Guarda(foto, nombre + QStringLiteral(".png"));
  const QRect caja = CajaTutor(foto, programa.disp.BotoneraTutor);
  ASSERT_FALSE(caja.isEmpty()) << "no Tutor's box";
  EXPECT_EQ(caja.bottom(), programa.disp.BotoneraTutor.Sup - 3);
  const QString seccion = EnCajaTutor(TrasCabecera(texto, titulo));
  ASSERT_FALSE(seccion.isEmpty());
  const int ancho = 7, columnas = (caja.width() - 4) / ancho;
  ASSERT_GT(columnas, 10);
  const QStringList renglones = Renglones(seccion, columnas);
  QStringList esperados;
  for (const QString& r : renglones) {
    QString e;
    for (int i = 0; i < columnas; ++i) e += i < r.size() && r[i] != QLatin1Char(' ') ? QLatin1Char('#') : QLatin1Char(' ');
    esperados << e;
  }
  // The box read with each height of a line from 9 to 20; the closest reading is shown.
  QStringList mejor;
  int aciertosMejor = -1, altoMejor = 0;
  for (int alto = 9; alto <= 20; ++alto) {
    QStringList leidos;
    int aciertos = 0;
    for (int r = 0; r < int(renglones.size()); ++r) {
      const int y0 = caja.top() + 2 + alto * r;
      leidos << (y0 + alto > caja.bottom() - 1 ? QStringLiteral("(below the box)")
                                               : LeeRenglon(foto, caja, y0, alto, ancho, columnas));
      aciertos += leidos.back() == esperados[r];
    }
    if (aciertos > aciertosMejor) aciertosMejor = aciertos, mejor = leidos, altoMejor = alto;
  }
  EXPECT_EQ(mejor.join(QLatin1Char('|')).toStdString(), esperados.join(QLatin1Char('|')).toStdString())
      << "the Tutor's box does not show (lines " << altoMejor << " pixels high): " << seccion.toStdString();
  int azul = 0;
  for (int y = caja.top() + 2; y < caja.top() + 15; ++y)
    for (int x = caja.left(); x <= caja.right(); ++x) azul += foto.pixel(x, y) == qRgb(0, 0, 192);
  EXPECT_GT(azul, 50) << "the first line is not in the box's dark blue";
  for (int x = caja.left(); x <= caja.right(); ++x) {  // the top and bottom margins
    ASSERT_EQ(foto.pixel(x, caja.top()), kFondoTexto) << x;
    ASSERT_EQ(foto.pixel(x, caja.bottom()), kFondoTexto) << x;
  }
}

// The program left through its exit button, ending well.
void Sale(ProgramaEnX& programa) {
  int codigo = -1;
  EXPECT_TRUE(programa.Sal(codigo, QStringLiteral("analisis_sin_salir.png")))
      << programa.programa.readAllStandardError().toStdString();
  EXPECT_EQ(codigo, 0);
}

TEST(AnalisisEnPrograma, TheWindowShowsTheTurnAndTheTutorItsConclusions) {
  ProgramaEnX programa;
  Guardada g;
  PreparaPartida(
      programa, g,
      [](const Contexto& c) {
        const std::string& t = c.eleccion.Tex_Ana;
        return c.mesa.NumJugada >= 5 && c.eleccion.NumOpciones >= 3 &&
               t.find("Palos que fallan") != std::string::npos &&
               t.find("Orden de preferencia") != std::string::npos;
      },
      true);
  TARVELO_ARRANCA_EN_X(programa);
  ASSERT_TRUE(g.hecha) << "the seeded game never came to such a turn";
  PersonaX& persona = *programa.persona;

  // (a) The window on show where the game keeps it, with this turn's whole analysis:
  // the hand's history with its tables, the options, the conclusions and the order.
  const QImage foto = programa.FotoQuieta();
  programa.Guarda(foto, QStringLiteral("analisis_antecedentes.png"));
  EXPECT_EQ(foto.pixel(kVentanaAnalisis.x() + 200, kVentanaAnalisis.y() + 10), qRgb(0, 0, 128)) << "no title bar";
  EXPECT_EQ(foto.pixel(EnTexto(300, 300)), kFondoTexto) << "no text box";
  const std::optional<QString> copiado = CopiaTexto(persona);
  ASSERT_TRUE(copiado) << "the text could not be copied";
  const QString& texto = *copiado;
  EXPECT_EQ(texto, EnCaja(g.texto)) << "the window shows another text than the turn's analysis";
  for (const char* parte :
       {"ANTECEDENTES DEL JUEGO", "Jugada  1 - ", "Palos que fallan", "OPCIONES DE JUGADA",
        "CONCLUSIONES DEL ANÁLISIS", "  Orden de preferencia: "})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte;
  EXPECT_TRUE(texto.contains(QStringLiteral("Jugada %1 - ").arg(g.jugada - 1, 2)));

  // (b) "Opciones" brings its section to the top of the box.
  QImage antes = programa.FotoQuieta();
  persona.Clic(SaltoA(1));
  EXPECT_TRUE(programa.EsperaCambio(antes)) << "\"Opciones\" moved nothing";
  programa.Guarda(programa.FotoQuieta(), QStringLiteral("analisis_opciones.png"));
  const QString arriba = LineasDeArriba(persona, 3).trimmed();
  EXPECT_TRUE(arriba.startsWith(QStringLiteral("=")) && arriba.contains(QStringLiteral("OPCIONES DE JUGADA")))
      << "the top of the box reads: " << arriba.toStdString();

  // (c) "Conclusiones" shows the conclusions and the order of preference (at the end of
  // the text, they come as near the top as the text lets them).
  antes = programa.FotoQuieta();
  persona.Clic(SaltoA(2));
  EXPECT_TRUE(programa.EsperaCambio(antes)) << "\"Conclusiones\" moved nothing";
  programa.Guarda(programa.FotoQuieta(), QStringLiteral("analisis_conclusiones.png"));
  const QString vistas = LineasDeArriba(persona, (kVentanaAnalisis.height() - 80) / 13);
  EXPECT_TRUE(vistas.contains(QString::fromUtf8("CONCLUSIONES DEL ANÁLISIS")) &&
              vistas.contains(QStringLiteral("  Orden de preferencia: ")) &&
              !vistas.contains(QStringLiteral("ANTECEDENTES")))
      << "the box shows: " << vistas.toStdString();

  // (d) With the window closed, the Tutor's box shows the conclusions from their first
  // word, though accented words come before them in the text.
  persona.Clic(CierraVentana());
  EXPECT_TRUE(Sondea([&] {
    return persona.Foto(ProgramaEnX::Ancho, ProgramaEnX::Alto).pixel(EnTexto(300, 300)) != kFondoTexto;
  })) << "the analysis window did not close";
  PulsaTutor(programa, g.texto, "CONCLUSIONES DEL AN", QStringLiteral("tutor_conclusiones"));

  Sale(programa);
}

TEST(AnalisisEnPrograma, TheTutorAtAnOpeningLeadShowsTheAdvice) {
  ProgramaEnX programa;
  Guardada g;
  PreparaPartida(
      programa, g,
      [](const Contexto& c) {
        return c.mesa.NumJugada == 1 && c.partida.NumMano >= 2 &&
               c.eleccion.Tex_Ana.find("ANALISIS DE LA SALIDA") != std::string::npos;
      },
      false);
  TARVELO_ARRANCA_EN_X(programa);
  ASSERT_TRUE(g.hecha) << "the seeded game never came to such a turn";
  // With the window off, the Tutor's box shows the advice after its header.
  PulsaTutor(programa, g.texto, "ANALISIS DE LA SALIDA", QStringLiteral("tutor_salida"));

  Sale(programa);
}

}  // namespace
}  // namespace tarvelo::prueba
