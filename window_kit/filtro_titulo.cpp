// The title boxes' filter: a validator that cleans the text instead of refusing it,
// so a paste keeps whatever of it the title can hold.
#include "window_kit/filtro_titulo.h"

#include "engine/texto1252.h"

#include <QLineEdit>
#include <QValidator>

namespace tarvelo {

namespace {

class ValidadorTitulo final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& texto, int& pos) const override {
    QString limpio;
    int nuevaPos = pos;
    for (qsizetype i = 0; i < texto.size(); ++i) {
      if (CaracterTituloValido(texto[i]))
        limpio += texto[i];
      else if (i < pos)
        --nuevaPos;
    }
    texto = limpio;
    pos = nuevaPos;
    return Acceptable;
  }
};

}  // namespace

bool CaracterTituloValido(QChar c) {
  if (c.isSurrogate() || c.category() == QChar::Other_Control) return false;
  if (c == QLatin1Char('?')) return true;
  return Utf8ACp1252(QString(c).toStdString()) != "?";
}

void FiltraTitulo(QLineEdit& caja) { caja.setValidator(new ValidadorTitulo(&caja)); }

}  // namespace tarvelo
