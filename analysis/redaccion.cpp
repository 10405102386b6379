// Wordings of the commentary as data: choosing a wording, filling its parts.
#include "analysis/redaccion.h"

#include "analysis/analisis.h"
#include "analysis/texto_analisis.h"

namespace tarvelo {

const Redaccion* EligeRedaccion(const ListaRedacciones& lista, int valor) {
    if (lista.textos.empty()) return nullptr;
    // Below a threshold is at most the threshold less one: the bands' own rule.
    auto i = static_cast<std::size_t>(IndiceBanda(valor + 1, lista.umbrales));
    // With thresholds 25, 50 and 75, a value of 25 is looked up as 26 and takes the second
    // wording. The cap covers a list with too few wordings for its thresholds.
    if (i >= lista.textos.size()) i = lista.textos.size() - 1;
    return &lista.textos[i];
}

// Setting a key again replaces its value, and setting it to nullopt removes it.
Variables& Variables::Pon(std::string clave, std::optional<std::string> valor) {
    for (auto it = partes_.begin(); it != partes_.end(); ++it) {
        if (it->first == clave) {
            // Erasing invalidates the iterator, so the loop must stop here; one match is enough
            // because keys are not repeated.
            partes_.erase(it);
            break;
        }
    }
    if (valor) partes_.emplace_back(std::move(clave), std::move(*valor));
    return *this;
}

const std::string* Variables::Busca(std::string_view clave) const {
    for (const auto& [k, v] : partes_)
        if (k == clave) return &v;
    return nullptr;
}

std::optional<std::string> Rellena(std::string_view texto, const Variables& v) {
    std::string r;
    r.reserve(texto.size() + 32);
    std::size_t i = 0;
    while (i < texto.size()) {
        const std::size_t abre = texto.find('{', i);
        if (abre == std::string_view::npos) {
            r.append(texto.substr(i));
            break;
        }
        const std::size_t cierra = texto.find('}', abre);
        if (cierra == std::string_view::npos) return std::nullopt;
        r.append(texto.substr(i, abre - i));
        // The name is whatever stands between the braces, blanks included, and must equal the key
        // exactly. The value is copied without being searched again, so braces inside it stay as
        // text.
        const std::string* parte = v.Busca(texto.substr(abre + 1, cierra - abre - 1));
        if (parte == nullptr) return std::nullopt;
        r.append(*parte);
        i = cierra + 1;
    }
    return r;
}

std::optional<std::string> Nombrada(std::string nombre) {
    if (nombre.empty()) return std::nullopt;
    return nombre;
}

void ContinuaFrase(Contexto& c, std::string_view clausula) {
    QuitaUltimoCaracterAnalisis(c);
    // The clause brings its own comma and full stop, since the old stop is already gone.
    AgregaTextoAna(c, std::string(clausula));
}

}  // namespace tarvelo
