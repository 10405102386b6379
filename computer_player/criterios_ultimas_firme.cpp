// What a candidate does for or against a player down to his last tile, and
// who is left holding the firme (the last mixed tile) of the suit it opens.
#include "computer_player/cierre.h"
#include "computer_player/criterios_fase.h"

namespace tarvelo {
namespace {

using i16 = std::int16_t;

// The first seat after the player in turn whose single unknown tile can only
// be of suit A (and how many tiles he may hold), or 0 when somebody before him
// may cover A with a mixed tile.
i16 BuscaUltimaForzada(OpcionEnCurso& o, int& posibles) {
  Contexto& c = o.c;
  posibles = 0;
  i16 p = o.siguiente;
  // The step limit ends the walk even if the turn never comes back to the player.
  for (int paso = 0; paso < 4 && OpcionEnCurso::EsPuesto(p) && p != o.turno; ++paso) {
    if (o.EnMano(p) == 1 && o.Ultima(p) == 0) {
      int cuenta = 0;
      bool otraPinta = false;
      for (int t = 1; t <= 28; ++t) {
        // Only possible tiles (grade 2) are examined, and a single one without suit A rules the
        // seat out. If 4-1 and 4-4 are all he may hold and A is 4, he is returned with a count of
        // 2.
        if (o.Grado(p, t) != 2) continue;
        ++cuenta;
        if (!OpcionEnCurso::Lleva(t, o.A)) {
          otraPinta = true;
          break;
        }
      }
      if (!otraPinta) {
        posibles = cuenta;
        return p;
      }
    }
    // A possible or certain mixed tile of A could change that end before later seats play, so the
    // search stops. Doubles do not count, since they leave A showing.
    for (int t = 1; t <= 28; ++t) {
      if (OpcionEnCurso::Lleva(t, o.A) && !OpcionEnCurso::EsFichaDoble(t) && o.Grado(p, t) >= 2) return 0;
    }
    AvanzaJugador(c, p);
  }
  return 0;
}

// The seat holds for certain a tile carrying one of these pips.
bool TieneSeguraDe(const OpcionEnCurso& o, int jugador, int pinta1, int pinta2) {
  // Only grade 3 counts here; a merely possible tile does not.
  for (int t = 1; t <= 28; ++t) {
    if (o.Grado(jugador, t) == 3 && (OpcionEnCurso::Lleva(t, pinta1) || OpcionEnCurso::Lleva(t, pinta2))) return true;
  }
  return false;
}

// Criterion 413.
void UltimaFichaAlPaloAbierto(OpcionEnCurso& o) {
  // Seats are examined in playing order and the first match decides. Column 219 records the
  // reason: 1 for equal ends, 2 for a last tile that fits both ends, 3 for a next seat lacking A,
  // 4 for a deduced tile. Columns 113 and 219 also hold back later criteria.
  Contexto& c = o.c;
  const int A = o.A, O = o.O;
  const i16 enlace = OpcionEnCurso::Ficha(A, O);
  int posibles = 0;
  const i16 deducido = BuscaUltimaForzada(o, posibles);
  if (deducido != 0) o.Pon(220, posibles);

  if (OpcionEnCurso::Lleva(o.Ultima(o.siguiente), A) || (deducido != 0 && deducido == o.siguiente)) {
    o.Pon(219, A == O ? 1 : o.Ultima(o.siguiente) == enlace ? 2 : 0);
    if (deducido == o.siguiente) o.Pon(219, 4);
    o.Pon(113, -500);
    o.Pon(218, o.siguiente);
    Comenta(c, 413);
    return;
  }
  if (OpcionEnCurso::Lleva(o.Ultima(o.companero), A) || (deducido != 0 && deducido == o.companero)) {
    // The next seat would go out before the partner had his turn, so the partner's last tile earns
    // nothing.
    if (o.EnMano(o.siguiente) == 1 && TieneSeguraDe(o, o.siguiente, A, O)) return;
    int motivo = A == O ? 1 : o.Ultima(o.companero) == enlace ? 2 : o.Falla(o.siguiente, A) ? 3 : 0;
    if (deducido == o.companero) motivo = 4;
    o.Pon(219, motivo);
    // Reason 0 means the next seat may still cover A, so no weight is given.
    if (motivo == 0) return;
    // Without pairs this seat is one more rival, hence the opposite sign.
    o.Pon(113, o.parejas ? 600 : -500);
    o.Pon(218, o.companero);
    Comenta(c, 413);
    return;
  }
  // A seat "might cover" the open end: he does not lack A and cannot hold its double.
  auto podriaTapar = [&](int p) { return !o.Falla(p, A) && o.Grado(p, OpcionEnCurso::Doble(A)) < 2; };
  // A deduced seat needs no podriaTapar test, because BuscaUltimaForzada has already stopped at
  // any earlier seat that might cover A with a mixed tile.
  const bool deducidoOtro = deducido != 0 && deducido == o.otro;
  if (deducidoOtro ||
      (OpcionEnCurso::Lleva(o.Ultima(o.otro), A) && !podriaTapar(o.siguiente) && !podriaTapar(o.companero))) {
    if (deducidoOtro) o.Pon(219, 4);
    o.Pon(113, -300);
    o.Pon(218, o.otro);
    Comenta(c, 413);
  }
}

// Criterion 418.
void TapaUltimaFichaConocida(OpcionEnCurso& o) {
  Contexto& c = o.c;
  const int T = o.T;
  const bool doble = c.eleccion.EsDoble;
  if (OpcionEnCurso::Lleva(o.Ultima(o.siguiente), T)) {
    // A mixed tile removes suit T from the end and blocks the last tile, while a double leaves T
    // there for it. That is why the sign flips with the kind of tile, and flips again for a
    // partner in pairs.
    o.Pon(118, doble ? -600 : 600);
    o.Pon(217, o.siguiente);
    Comenta(c, 418);
  } else if (OpcionEnCurso::Lleva(o.Ultima(o.companero), T) && o.Falla(o.siguiente, T) && o.V(106) == 0) {
    if (o.parejas) {
      o.Pon(118, doble ? 600 : -600);
    } else {
      o.Pon(118, doble ? -500 : 500);
    }
    o.Pon(217, o.companero);
    Comenta(c, 418);
  } else if (OpcionEnCurso::Lleva(o.Ultima(o.otro), T) && o.Falla(o.siguiente, T) && o.Falla(o.companero, T)) {
    // The third seat matters only if both seats before him lack T; otherwise one of them could
    // change the end first.
    o.Pon(118, doble ? -400 : 400);
    o.Pon(217, o.otro);
    Comenta(c, 418);
  }
}

// Criteria 420 and 421.
void AbreCaminoAlCompanero(OpcionEnCurso& o) {
  Contexto& c = o.c;
  const i16 ultima = static_cast<i16>(o.Ultima(o.companero));
  const int alta = ValorMayorFicha(ultima);
  const int baja = ValorMenorFicha(ultima);
  const int pintas[2] = {alta, baja};
  // A double has one pip, so it is tried once. For a partner's last tile 6-2 and A = 4, the tiles
  // looked for in the next hand are 4-6 and 4-2: covering A with either opens a pip the partner
  // can use. If both are possible, column 120 reaches 100.
  for (int n = 0; n < (alta == baja ? 1 : 2); ++n) {
    const int x = pintas[n];
    const i16 t = OpcionEnCurso::Ficha(o.A, x);
    if (o.EnMano(o.siguiente) > 1 && o.Grado(o.siguiente, t) == 2) {
      o.Suma(120, o.parejas ? 50 : -50);
      o.Pon(221, o.A);
      o.Pon(222, x);
      Comenta(c, 420);
    }
    if (o.EnMano(o.siguiente) > 1 && o.Grado(o.siguiente, t) == 3) {
      o.Suma(121, o.parejas ? 200 : -200);
      o.Pon(221, o.A);
      o.Pon(222, x);
      Comenta(c, 421);
    }
  }
}

// Criterion 423.
void QuienQuedaConLaFirme(OpcionEnCurso& o) {
  Contexto& c = o.c;
  const EstadoConocimiento& k = c.conocimiento;
  EstadoEleccion& e = c.eleccion;
  // The call fills both PoseedorFicha and NumPosiblesPoseedores, which are read below; holder 0
  // means unknown.
  NombraPoseedorFicha(c, e.FichaFirmePaloAbierto, o.turno);
  const int poseedor = e.PoseedorFicha;
  o.Pon(216, poseedor);
  int valor = 0;
  bool comenta = false;
  if (o.parejas) {
    const int contraria = k.ManoContraria;
    const int companeroContraria = OpcionEnCurso::EsPuesto(contraria) ? Companero[contraria] : 0;
    // The tests against 0 keep an unknown holder from matching a seat variable that is itself 0.
    if (poseedor != 0 && poseedor == o.turno) {
      valor = o.EsManoPareja() ? 80 : 25;
    } else if (poseedor != 0 && poseedor == o.companero) {
      valor = o.companero == k.ManoPareja ? 80 : 45;
      comenta = true;
    } else if (poseedor != 0 && poseedor == contraria) {
      valor = -60;
      comenta = true;
    } else if (poseedor != 0 && poseedor == companeroContraria) {
      valor = -20;
      comenta = true;
    } else if (poseedor == 0 && (e.NumPosiblesPoseedores == 2 || e.NumPosiblesPoseedores == 3)) {
      comenta = true;
    }
  } else if (poseedor != 0) {
    if (poseedor == o.turno) {
      valor = 80;
    } else if (poseedor == o.Rival(1)) {
      valor = -80;
    } else if (poseedor == o.Rival(2)) {
      valor = -60;
    } else if (poseedor == o.Rival(3)) {
      valor = -40;
    }
  }
  o.Pon(123, valor);
  if (comenta) Comenta(c, 423);
}

}  // namespace

// Order matters: the first step sets columns 113 and 219, which decide whether the last two run,
// and the second reads column 106 from ValoraUltimasFichasEnlace, which must come earlier.
void ValoraUltimasFichasFirme(Contexto& c, std::int16_t i) {
  OpcionEnCurso o(c, i);
  if (!o.Valida()) return;
  const EstadoEleccion& e = c.eleccion;

  if (o.nivel > 90 && e.EsMixta && !e.EnlaceCierra) UltimaFichaAlPaloAbierto(o);

  // Four tiles out pass only if the double is one of them; with five or more the step is skipped.
  const bool tapadoVivo = o.Fuera(o.T) <= 3 || (o.Fuera(o.T) == 4 && e.DobleTapadaJugada);
  if (o.nivel > 90 && !e.AhorcaDobleTapada && tapadoVivo) TapaUltimaFichaConocida(o);

  if (o.nivel > 95 && o.Ultima(o.companero) != 0 && o.V(219) == 0) AbreCaminoAlCompanero(o);

  if ((e.FirmeAjenaPaloAbierto || e.FirmePaloAbierto) && !e.EnlaceCierra && o.V(113) == 0 && o.nivel > 75) {
    QuienQuedaConLaFirme(o);
  }
}

}  // namespace tarvelo
