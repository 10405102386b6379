// Every help topic the program can open has a page of its own. The topics are read
// from the program's sources, so a topic added anywhere is checked without a list to
// keep: the arguments that functions take as `tema` or `ayuda` (a literal, or both
// sides of a choice), whatever is named after a topic (TemaNormas, kTemasBotones,
// TemaControl's body, tema_ = ...), and the `ayuda` column of message tables.
#include "kit_fixture.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>

namespace tarvelo::prueba {
namespace {

// Folders of the source tree that hold no code of the program: tests and benchmarks
// pass topics of their own making. A build folder is known by its CMakeCache.txt.
const char* const kAjenas[] = {"tests", "bench", "resources", "scripts", "cmake"};

// The text without comments and with every string or character literal emptied, so
// that neither a number in a text nor a comma in one counts.
QString SinComentariosNiTextos(const QString& s) {
  QString r;
  r.reserve(s.size());
  const qsizetype n = s.size();
  for (qsizetype i = 0; i < n;) {
    if (s.mid(i, 2) == QLatin1String("//")) {
      const qsizetype j = s.indexOf(QLatin1Char('\n'), i);
      i = j < 0 ? n : j;
    } else if (s.mid(i, 2) == QLatin1String("/*")) {
      const qsizetype j = s.indexOf(QLatin1String("*/"), i + 2);
      i = j < 0 ? n : j + 2;
    } else if (s.mid(i, 2) == QLatin1String("R\"") && (i == 0 || !s[i - 1].isLetterOrNumber())) {
      const qsizetype abre = s.indexOf(QLatin1Char('('), i);
      const QString cierre = QLatin1Char(')') + s.mid(i + 2, abre - i - 2) + QLatin1Char('"');
      const qsizetype j = s.indexOf(cierre, abre);
      r += QLatin1String("\"\"");
      i = j < 0 ? n : j + cierre.size();
    } else if (s[i] == QLatin1Char('"') || s[i] == QLatin1Char('\'')) {
      const QChar q = s[i];
      qsizetype j = i + 1;
      while (j < n && s[j] != q) j += s[j] == QLatin1Char('\\') ? 2 : 1;
      r += q;
      r += q;
      i = j + 1;
    } else {
      r += s[i++];
    }
  }
  return r;
}

// Index just past the bracket that closes the one at `i`.
qsizetype Cierra(const QString& s, qsizetype i) {
  const QChar abre = s[i];
  const QChar cierra = abre == QLatin1Char('(') ? QLatin1Char(')') : abre == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('}');
  int nivel = 0;
  for (qsizetype j = i; j < s.size(); ++j) {
    if (s[j] == abre) ++nivel;
    else if (s[j] == cierra && --nivel == 0) return j + 1;
  }
  return s.size();
}

// The items of a list, split at the commas outside brackets.
QStringList Elementos(const QString& lista) {
  QStringList r;
  QString actual;
  int nivel = 0;
  for (const QChar ch : lista) {
    if (QStringLiteral("([{<").contains(ch)) ++nivel;
    else if (QStringLiteral(")]}>").contains(ch)) --nivel;
    if (ch == QLatin1Char(',') && nivel == 0) {
      r << actual;
      actual.clear();
    } else {
      actual += ch;
    }
  }
  r << actual;
  return r;
}

// A parameter or member declared as an integer named tema or ayuda.
bool EsDeclaracionDeTema(QString declaracion) {
  declaracion = declaracion.section(QLatin1Char('='), 0, 0).trimmed();
  const QRegularExpression tema(QStringLiteral(R"(\bint\w*\s+(tema|ayuda)$)"));
  return tema.match(declaracion).hasMatch();
}

qsizetype SaltaBlancos(const QString& s, qsizetype i) {
  while (i < s.size() && s[i].isSpace()) ++i;
  return i;
}

class Temas {
 public:
  void Lee(const QString& raiz) {
    const QDir arbol(raiz);
    for (const QString& carpeta : arbol.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      if (std::find(std::begin(kAjenas), std::end(kAjenas), carpeta.toStdString()) != std::end(kAjenas)) continue;
      if (QFile::exists(arbol.filePath(carpeta + QStringLiteral("/CMakeCache.txt")))) continue;
      QDirIterator it(arbol.filePath(carpeta), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                      QDirIterator::Subdirectories);
      while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly)) fuentes_[f.fileName()] = SinComentariosNiTextos(QString::fromUtf8(f.readAll()));
      }
    }
    BuscaFuncionesConTema();
    LeeLlamadas();
    LeeNombradosTema();
    LeeTablasDeMensajes();
  }
  const std::map<int, QString>& Halladas() const { return temas_; }
  std::size_t Fuentes() const { return fuentes_.size(); }

 private:
  // Topic numbers are four digits; widget numbers, lines and kinds beside them are not.
  void Anota(const QString& texto, const QString& donde) {
    const QRegularExpression numero(QStringLiteral(R"((?<![\w.])([1-9]\d{3})(?![\w.]))"));
    for (auto it = numero.globalMatch(texto); it.hasNext();) temas_.try_emplace(it.next().captured(1).toInt(), donde);
  }

  void BuscaFuncionesConTema() {
    const QRegularExpression llamada(QStringLiteral(R"(\b(\w+)\s*\()"));
    for (const auto& [ruta, s] : fuentes_)
      for (auto it = llamada.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        const qsizetype abre = m.capturedEnd(0) - 1;
        const QString lista = s.mid(abre + 1, Cierra(s, abre) - abre - 2);
        if (!lista.contains(QLatin1String("tema")) && !lista.contains(QLatin1String("ayuda"))) continue;
        const QStringList p = Elementos(lista);
        for (int i = 0; i < p.size(); ++i)
          if (EsDeclaracionDeTema(p[i])) posiciones_[m.captured(1)].insert(i);
      }
  }

  void LeeLlamadas() {
    QStringList nombres;
    for (const auto& [nombre, posiciones] : posiciones_) nombres << nombre;
    const QRegularExpression llamada(QStringLiteral(R"(\b(%1)\s*\()").arg(nombres.join(QLatin1Char('|'))));
    for (const auto& [ruta, s] : fuentes_)
      for (auto it = llamada.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        const qsizetype abre = m.capturedEnd(0) - 1;
        const QStringList a = Elementos(s.mid(abre + 1, Cierra(s, abre) - abre - 2));
        for (int i : posiciones_.at(m.captured(1)))
          if (i < a.size()) Anota(a[i], ruta + QStringLiteral(": ") + m.captured(1));
      }
  }

  // TemaNormas = ..., kTemasBotones[13] = {...}, TemasSelector{...}, tema_ = ...,
  // int TemaControl(int n) {...}. "Sistema" is no topic.
  void LeeNombradosTema() {
    const QRegularExpression nombre(QStringLiteral(R"(\b(?:[Tt]ema|\w*[a-z_]Tema)\w*)"));
    const QRegularExpression cola(QStringLiteral(R"(^\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?\{)"));
    for (const auto& [ruta, s] : fuentes_)
      for (auto it = nombre.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        const QString donde = ruta + QStringLiteral(": ") + m.captured(0);
        qsizetype j = SaltaBlancos(s, m.capturedEnd(0));
        if (j < s.size() && s[j] == QLatin1Char('[')) j = SaltaBlancos(s, Cierra(s, j));
        if (j >= s.size()) continue;
        if (s[j] == QLatin1Char('=') && s.mid(j, 2) != QLatin1String("==")) {
          Anota(s.mid(j, s.indexOf(QLatin1Char(';'), j) - j), donde);
        } else if (s[j] == QLatin1Char('{')) {
          Anota(s.mid(j, Cierra(s, j) - j), donde);
        } else if (s[j] == QLatin1Char('(')) {
          const qsizetype tras = Cierra(s, j);
          const auto c = cola.match(s.mid(tras, 40));
          if (!c.hasMatch()) continue;
          const qsizetype cuerpo = tras + c.capturedEnd(0) - 1;
          Anota(s.mid(cuerpo, Cierra(s, cuerpo) - cuerpo), donde);
        }
      }
  }

  // A table of a struct that has an `ayuda` member: that column of every row.
  void LeeTablasDeMensajes() {
    const QRegularExpression estructura(QStringLiteral(R"(\bstruct\s+(\w+)\s*\{)"));
    for (const auto& [ruta, s] : fuentes_)
      for (auto it = estructura.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        const qsizetype abre = m.capturedEnd(0) - 1;
        const QStringList miembros = s.mid(abre + 1, Cierra(s, abre) - abre - 2).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (int i = 0; i < miembros.size(); ++i)
          if (EsDeclaracionDeTema(miembros[i].trimmed())) LeeTabla(m.captured(1), i);
      }
  }

  void LeeTabla(const QString& tipo, int columna) {
    const QRegularExpression tabla(
        QStringLiteral(R"(\b%1\s+\w+\s*\[[^\]]*\]\s*=\s*\{|<\s*%1\s*,[^>]*>\s*\w+\s*\{)").arg(tipo));
    for (const auto& [ruta, s] : fuentes_)
      for (auto it = tabla.globalMatch(s); it.hasNext();) {
        const qsizetype abre = it.next().capturedEnd(0) - 1;
        for (QString fila : Elementos(s.mid(abre + 1, Cierra(s, abre) - abre - 2))) {
          fila = fila.trimmed();
          if (!fila.startsWith(QLatin1Char('{'))) continue;
          const QStringList campos = Elementos(fila.mid(1, fila.size() - 2));
          if (columna < campos.size()) Anota(campos[columna], ruta + QStringLiteral(": ") + tipo);
        }
      }
  }

  std::map<QString, QString> fuentes_;
  std::map<QString, std::set<int>> posiciones_;
  std::map<int, QString> temas_;
};

TEST(TemasAyudaTest, EveryTopicTheSourcesNameHasItsOwnPage) {
  Temas t;
  t.Lee(QStringLiteral(TARVELO_FUENTES));
  ASSERT_GT(t.Fuentes(), 100u) << "the program's sources are not under " << TARVELO_FUENTES;
  const auto& temas = t.Halladas();
  // The scan finds each way the program names a topic: a call's literal, both sides of
  // a choice, a table of buttons, a function of topics, a message table, a member.
  for (int tema : {1020, 2000, 2105, 2112, 2121, 2151, 2155, 2158, 2171, 2181, 2185, 2600, 2700, 3500})
    EXPECT_TRUE(temas.count(tema)) << tema;
  // Nothing that is not a topic: the record length, the years, the code page.
  for (int otro : {1252, 1440, 1946, 3730, 4096}) EXPECT_FALSE(temas.count(otro)) << otro;

  const QString plana = AyudaQt::PaginaTema(4321).replace(QStringLiteral("4321"), QString());
  for (const auto& [tema, donde] : temas) {
    QString pagina = AyudaQt::PaginaTema(tema);
    EXPECT_NE(pagina.replace(QString::number(tema), QString()), plana)
        << "topic " << tema << " (" << donde.toStdString() << ") has no help page";
  }
}

}  // namespace
}  // namespace tarvelo::prueba
