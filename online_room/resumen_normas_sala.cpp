// The rules summary of the room window: sixteen short lines decoded from the
// rules string of the table shown, or of the table being set up (my own
// rules), or a notice for a table that resumes an unfinished game. During a
// set-up a double click on a line opens the window that changes that rule, the
// rules window or the personalisation window, and both panels show the
// changed rules once it has closed.
#include "engine/contexto.h"
#include "engine/formato.h"
#include "engine/texto1252.h"
#include "online_room/conectar.h"
#include "online_room/sala_interno.h"
#include "table_window/botonera.h"
#include "table_window/mesa.h"
#include "window_kit/contexto_kit.h"
#include "window_kit/pausa_sonido_puntero.h"
#include "window_kit/superficie.h"

#include <QPointer>

#include <cmath>

namespace tarvelo {

namespace {

// The window that changes each line's rule: 1 rules, 2 personalisation.
constexpr const char* VentanaDeCadaLinea = "1121111111112211";

// The one-digit rule at position `posicion` (from 1); -1 when it is no digit.
int Digito(const std::string& s, std::size_t posicion) {
  if (posicion > s.size()) return -1;
  const char ch = s[posicion - 1];
  return ch >= '0' && ch <= '9' ? ch - '0' : -1;
}

// The text of digit d among `textos` (from 1); the neutral mark when it has none.
std::string Elige(int d, std::initializer_list<const char*> textos) {
  if (d < 1 || d > int(textos.size())) return MarcaNeutra;
  return *(textos.begin() + (d - 1));
}

// Characters `desde` (from 0) to `desde` + n - 1 of the single-byte form, back
// in UTF-8, as they show (a control byte of a damaged record one blank).
std::string Tramo(const std::string& s, std::size_t desde, std::size_t n) {
  return desde < s.size() ? sala::UnaLinea(Cp1252AUtf8(s.substr(desde, n))) : std::string();
}

}  // namespace

std::array<std::string, 17> ResumenNormas(const std::string& normas,
                                          const std::vector<std::vector<std::string>>& textos) {
  // Positions count characters: one byte each in the file's single-byte form.
  const std::string s = Utf8ACp1252(normas);
  // A settings selector's option text in lower case: nothing for 0, the
  // neutral mark for a digit that names no option.
  auto opcion = [&textos](int numero, int d) -> std::string {
    if (d == 0) return {};
    if (d > 0 && std::size_t(numero) < textos.size() && std::size_t(d) < textos[std::size_t(numero)].size()) {
      const QString t = QString::fromStdString(textos[std::size_t(numero)][std::size_t(d)]).trimmed();
      if (!t.isEmpty()) return t.toLower().toStdString();
    }
    return MarcaNeutra;
  };
  std::array<std::string, 17> l;
  l[1] = "Partida a " + Tramo(s, 0, 3) + " tantos" + (Tramo(s, 3, 1) == "1" ? " más la salida" : "");
  l[2] = "Modalidad " + opcion(40, Digito(s, 5));
  l[3] = "Sentido del juego " + opcion(23, Digito(s, 6));
  l[4] = "Reparto " + opcion(36, Digito(s, 7));
  l[5] = Elige(Digito(s, 8), {"No puede cambiar con N dobles", "Puede cambiar con 4 dobles",
                              "Puede cambiar con 5 dobles", "Puede cambiar con 6 dobles"});
  // 4 and 5 (a pair leads) are the pairs game's texts of selector 44.
  l[6] = Elige(Digito(s, 9), {"Turno de salida rotatorio", "Se elige el jugador que sale",
                              "Sale ganador de mano anterior", "Pareja ganadora", "Pareja perdedora"});
  l[7] =
      "1ra. mano " + Elige(Digito(s, 10), {"se sale con el 6 doble", "se sortea el salidor", "sale quien tiene 6/6"});
  l[8] = Elige(Digito(s, 11), {"Suman los puntos de todos", "Suman puntos de los perdedores"});
  l[9] = "Se anotan tantos " + opcion(38, Digito(s, 12));
  l[10] = "Se anotan tantos los " + Elige(Digito(s, 13), {"ganadores", "perdedores"});
  l[11] = "Si empate " + Elige(Digito(s, 14), {"nadie anota tantos", "anota el que salió", "anota el que cerró",
                                               "anota la que no salió", "anota la que no cerró"});
  l[12] = "Si empate " + Elige(Digito(s, 15), {"sale el mismo jugador", "se pasa el turno"});
  // The flags count from 0.
  l[13] = "Pausa entre jugadas " + Elige(Digito(s, 16) + 1, {"desactivada", "activada"});
  l[14] = Elige(Digito(s, 17) + 1, {"No parar si pasa el jugador", "Parar aunque pase el jugador"});
  l[15] = Tramo(s, 17, 2) + " fichas por jugador ";
  l[16] = Tramo(s, 19, 2) + " fichas remanentes en montón";
  return l;
}

void Conectar::DibujaResumenNormas(const RegMesa& r) {
  Superficie& n = *Pic_N;
  n.ColorTexto = Qt::black;
  n.TextoTransparente = true;
  const bool preparacion = c_.flujo.MesaEnPreparacion;
  if (!preparacion && r.Reanudar != 0) {
    n.Escribe(50, 85, QStringLiteral("Reanudando"));
    n.Escribe(54, 115, QStringLiteral("una partida"));
  } else {
    const auto lineas = ResumenNormas(preparacion ? s_.NormasMesa : r.Normas, c_.ajustes.TextoSelector);
    for (int k = 1; k <= 16; ++k) n.Escribe(4, 5 + 13 * (k - 1), QString::fromStdString(lineas[std::size_t(k)]));
  }
  n.Refresca();
}

void Conectar::MueveSobreNormas(QPointF p) {
  int puntero = 0;
  QString ayuda;
  if (c_.flujo.MesaEnPreparacion && p.y() > 3 && p.y() < 211) {
    puntero = 21;
    const int linea = std::min(16, RedondeaEntero(p.y() - 3) / 13 + 1);
    VentanaNormasPersonal = std::int16_t(VentanaDeCadaLinea[linea - 1] - '0');
    ayuda = QStringLiteral("Doble clic para modificar en ventana ") +
            (VentanaNormasPersonal == 1 ? QStringLiteral("Normas") : QStringLiteral("Personalizar"));
  }
  PonPunteroYAyuda(*Pic_N, puntero, ayuda);
}

void Conectar::DobleClicNormas() {
  if (!c_.flujo.MesaEnPreparacion || (VentanaNormasPersonal != 1 && VentanaNormasPersonal != 2)) return;
  // Already set while the room is open from the table's panel: given back as found.
  const bool auxiliar = k_.VentanaAuxiliarAbierta;
  k_.VentanaAuxiliarAbierta = true;
  if (VentanaNormasPersonal == 2) c_.ajustes.PantallaPersonal = 2;
  const QPointer<Conectar> viva(this);
  {
    // A room operation while it is open: a hand-over waits until it has closed.
    OperacionSala op(s_);
    AbreVentanaMesa(VentanaNormasPersonal == 1 ? 3 : 2);
    if (!viva) return;
    k_.VentanaAuxiliarAbierta = auxiliar;
    if (Terminando() || Cerrada()) return;
    s_.ArchivarNormas();
    ListaGraf();
  }
}

void Conectar::AbreVentanaDeLaMesa(int boton) {
  auto* mesa = qobject_cast<Mesa*>(parentWidget());
  if (!mesa || !mesa->Botonera) return;
  const auto& ventana = mesa->Botonera->Ventanas[std::size_t(boton)];
  if (ventana) ventana();
}

}  // namespace tarvelo
