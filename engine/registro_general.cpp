// Writer and reader of the general record. The reader fills a copy of the game
// state, repairs it and commits it only when the values that later serve as
// seats, pairs or hand numbers are in range.
#include "engine/registro_general.h"

#include "engine/campos.h"
#include "engine/codigos.h"
#include "engine/contexto.h"
#include "engine/texto1252.h"

namespace tarvelo {
namespace {

// Seat block of seat i, room user block of user i, result of hand k.
constexpr int ColumnaAsiento(int i) { return 12 + 31 * (i - 1) + 1; }
constexpr int ColumnaUsuario(int i) { return 365 + 42 * (i - 1) + 1; }
constexpr int ColumnaResultado(int k) { return 598 + 6 * (k - 1) + 1; }

// One-digit rules and selections, in the order of their columns 153..163; the reader
// repairs a value outside 1..maximo to the default.
struct CampoRegla {
    int columna;
    std::int16_t EstadoPartida::*campo;
    int maximo;
    std::int16_t defecto;
};
constexpr CampoRegla Reglas[] = {
    {153, &EstadoPartida::SentidoJuego, 2, 2},     {154, &EstadoPartida::ModoJuego, 2, 1},
    {155, &EstadoPartida::SistemaReparto, 3, 2},   {156, &EstadoPartida::JugadorConNDobles, 4, 1},
    {157, &EstadoPartida::TurnoSalida, 5, 1},      {158, &EstadoPartida::PrimeraMano, 3, 1},
    {159, &EstadoPartida::SistemaAnotacion, 2, 1}, {160, &EstadoPartida::PuntosQueSeSuman, 2, 1},
    {161, &EstadoPartida::ParejaQueSeAnota, 2, 1}, {162, &EstadoPartida::GanadorSiEmpate, 5, 1},
    {163, &EstadoPartida::SalidaSiEmpate, 2, 1},
};

// Counts and targets of the game, read back as written (the reader repairs them).
struct CampoCantidad {
    int columna;
    int ancho;
    std::int16_t EstadoPartida::*campo;
};
constexpr CampoCantidad Cantidades[] = {
    {178, 3, &EstadoPartida::TantosPartida},    {181, 3, &EstadoPartida::LimitePartida},
    {184, 3, &EstadoPartida::TantosSalida},     {187, 2, &EstadoPartida::FichasPorJugador},
    {189, 2, &EstadoPartida::RemanentesMonton}, {193, 3, &EstadoPartida::NumMano},
};

// A flag whose repair sends any number other than -1 and 0 to `siOtro`.
void LeeIndicadorReparado(const RegistroFijo& r, int columna, bool& variable, bool siOtro) {
    const auto v = r.LeeNumero(columna, 2);
    if (!v) return;
    variable = *v == -1 ? true : *v == 0 ? false : siOtro;
}

void Repara(std::int16_t& v, int minimo, int maximo, std::int16_t defecto) {
    if (v < minimo || v > maximo) v = defecto;
}

bool EsAsiento(int v) { return v >= 0 && v <= 4; }

std::int16_t CuentaJugadores(const EstadoPartida& p) {
    std::int16_t n = 0;
    for (int i = 1; i <= 4; ++i)
        if (p.EstadoJugador[i] == 1) ++n;
    return n;
}

}  // namespace

void ComponeRegistroGeneral(Contexto& c, const RegResultadoMano* resultadoManoActual) {
    const EstadoPartida& p = c.partida;
    RegistroFijo r;
    r.PonTexto(1, 12, p.CodigoPartida);
    for (int i = 1; i <= 4; ++i) {
        const int b = ColumnaAsiento(i);
        r.PonTexto(b, 9, p.NombreJugador[i]);
        r.PonNumero(b + 9, 3, p.NivelJugador[i]);
        r.PonNumero(b + 12, 1, p.EstadoJugador[i]);
        r.PonNumero(b + 13, 1, p.FichasVisibles[i]);
        r.PonNumero(b + 14, 1, p.ControlJugador[i]);
        r.PonNumero(b + 15, 1, p.CaracterJugador[i]);
    }
    for (const CampoRegla& regla : Reglas) r.PonNumero(regla.columna, 1, p.*regla.campo);
    r.PonIndicador(164, p.PausaEntreJugadas);
    r.PonIndicador(166, p.PararSiPasa);
    r.PonIndicador(168, p.TantosMasSalida);
    r.PonIndicador(170, p.ModalidadTutorial);
    for (const CampoCantidad& f : Cantidades) r.PonNumero(f.columna, f.ancho, p.*f.campo);
    r.PonIndicador(191, p.PartidaEnJuego);
    r.PonPrimerCaracter(196, p.JugadorSalidaPartida);
    r.PonPrimerCaracter(197, p.GanadorPartida);
    r.PonTexto(198, 12, p.FechaFinPartida);
    r.PonIndicador(210, p.PartidaImportada);
    r.PonAbsoluto(240, 4, p.AnaIzq);
    r.PonAbsoluto(244, 4, p.AnaSup);
    r.PonAbsoluto(248, 4, p.AnaAncho);
    r.PonAbsoluto(252, 4, p.AnaAlto);
    r.PonNumero(256, 1, c.flujo.PuestoRed);
    r.PonTexto(270, 30, p.TituloPartida);
    r.PonNumero(300, 2, p.NumeroPartidaSala);
    r.PonNumero(302, 3, p.NumeroMesaSala);
    r.PonTexto(305, 30, p.NombrePareja[1]);
    r.PonTexto(335, 30, p.NombrePareja[2]);
    for (int i = 1; i <= 4; ++i) {
        r.PonTexto(ColumnaUsuario(i), 40, p.UsuarioPartida[i]);
        r.PonNumero(ColumnaUsuario(i) + 40, 2, p.NivelUsuarioPartida[i]);
    }
    const int manos = std::min<int>(p.NumMano, ManosEnRegistroGeneral);
    for (int k = 1; k <= manos; ++k) {
        const RegResultadoMano& res = k == p.NumMano && resultadoManoActual
                                          ? *resultadoManoActual
                                          : p.ResultadosMano[static_cast<std::size_t>(k)];
        const int b = ColumnaResultado(k);
        r.PonNumero(b, 1, res.Salidor);
        r.PonNumero(b + 1, 1, res.ParejaVencedora);
        r.PonNumero(b + 2, 1, res.Ganador);
        r.PonNumero(b + 3, 3, res.Tantos);
    }
    c.partida.RegistroGeneral = r.Bytes();
}

bool CargaRegistroGeneral(Contexto& c) {
    const RegistroFijo r = RegistroFijo::DesdeBytes(c.partida.RegistroGeneral);
    EstadoPartida p = c.partida;
    std::int16_t puestoRed = c.flujo.PuestoRed;

    p.CodigoPartida = r.LeeTexto(1, 12);
    for (int i = 1; i <= 4; ++i) {
        const int b = ColumnaAsiento(i);
        p.NombreJugador[i] = r.LeeTextoRecortado(b, 9);
        // Seat fields read their leading number, 0 when there is none, and are
        // repaired below; a one-digit or three-digit field always fits.
        p.NivelJugador[i] = static_cast<std::int16_t>(r.LeeNumeroInicial(b + 9, 3));
        p.EstadoJugador[i] = static_cast<std::int16_t>(r.LeeNumeroInicial(b + 12, 1));
        p.FichasVisibles[i] = static_cast<std::int16_t>(r.LeeNumeroInicial(b + 13, 1));
        p.ControlJugador[i] = static_cast<std::int16_t>(r.LeeNumeroInicial(b + 14, 1));
        p.CaracterJugador[i] = static_cast<std::int16_t>(r.LeeNumeroInicial(b + 15, 1));
    }
    for (const CampoRegla& regla : Reglas) r.LeeNumeroSiHay(regla.columna, 1, p.*regla.campo);
    LeeIndicadorReparado(r, 164, p.PausaEntreJugadas, true);
    LeeIndicadorReparado(r, 166, p.PararSiPasa, true);
    LeeIndicadorReparado(r, 168, p.TantosMasSalida, false);
    LeeIndicadorReparado(r, 170, p.ModalidadTutorial, false);
    for (const CampoCantidad& f : Cantidades) r.LeeNumeroSiHay(f.columna, f.ancho, p.*f.campo);
    r.LeeIndicadorSiHay(191, p.PartidaEnJuego);
    r.LeeNumeroSiHay(196, 1, p.JugadorSalidaPartida);
    r.LeeNumeroSiHay(197, 1, p.GanadorPartida);
    p.FechaFinPartida = r.LeeTexto(198, 12);
    r.LeeIndicadorSiHay(210, p.PartidaImportada);
    r.LeeNumeroSiHay(240, 4, p.AnaIzq);
    r.LeeNumeroSiHay(244, 4, p.AnaSup);
    r.LeeNumeroSiHay(248, 4, p.AnaAncho);
    r.LeeNumeroSiHay(252, 4, p.AnaAlto);
    r.LeeNumeroSiHay(256, 1, puestoRed);
    p.TituloPartida = r.LeeTexto(270, 30);
    r.LeeNumeroSiHay(300, 2, p.NumeroPartidaSala);
    r.LeeNumeroSiHay(302, 3, p.NumeroMesaSala);
    p.NombrePareja[1] = r.LeeTexto(305, 30);
    p.NombrePareja[2] = r.LeeTexto(335, 30);
    for (int i = 1; i <= 4; ++i) {
        p.UsuarioPartida[i] = r.LeeTexto(ColumnaUsuario(i), 40);
        r.LeeNumeroSiHay(ColumnaUsuario(i) + 40, 2, p.NivelUsuarioPartida[i]);
    }

    // Hand 0 is a game not yet dealt (a new or cleared game); beyond 700 there
    // is no result to hold.
    if (p.NumMano < 0 || p.NumMano > MaxManosPartida) return false;
    if (!EsAsiento(p.JugadorSalidaPartida) || !EsAsiento(p.GanadorPartida) || !EsAsiento(puestoRed))
        return false;
    const int manos = std::min<int>(p.NumMano, ManosEnRegistroGeneral);
    for (int k = 1; k <= manos; ++k) {
        RegResultadoMano& res = p.ResultadosMano[static_cast<std::size_t>(k)];
        const int b = ColumnaResultado(k);
        r.LeeNumeroSiHay(b, 1, res.Salidor);
        r.LeeNumeroSiHay(b + 1, 1, res.ParejaVencedora);
        r.LeeNumeroSiHay(b + 2, 1, res.Ganador);
        r.LeeNumeroSiHay(b + 3, 3, res.Tantos);
        if (!EsAsiento(res.Salidor) || res.ParejaVencedora < 0 || res.ParejaVencedora > 2 ||
            !EsAsiento(res.Ganador) || res.Tantos < 0)
            return false;
    }
    // The file keeps 522 results; the rest would be an earlier game's.
    for (int k = ManosEnRegistroGeneral + 1; k <= MaxManosPartida; ++k)
        p.ResultadosMano[static_cast<std::size_t>(k)] = RegResultadoMano{};

    if (p.CodigoPartida != CodigoSinPartida && !EsCodigoFecha(p.CodigoPartida))
        p.CodigoPartida = NuevoCodigoPartida(c);

    for (int i = 1; i <= 4; ++i) {
        p.NombreJugador[i] = NombreTitulado(p.NombreJugador[i]);
        Repara(p.NivelJugador[i], 0, 100, 50);
        Repara(p.EstadoJugador[i], 1, 2, 1);
        Repara(p.FichasVisibles[i], 1, 2, 1);
        Repara(p.ControlJugador[i], 1, 3, 2);
        Repara(p.CaracterJugador[i], 1, 3, 2);
    }

    for (const CampoRegla& regla : Reglas) Repara(p.*regla.campo, 1, regla.maximo, regla.defecto);
    Repara(p.TantosPartida, 5, 995, 30);
    p.TantosPartida = static_cast<std::int16_t>(p.TantosPartida / 5 * 5);
    Repara(p.LimitePartida, 5, 999, 30);
    Repara(p.TantosSalida, 0, 250, 0);
    if (!p.PartidaEnJuego || p.NumMano <= 1) p.TantosSalida = 0;
    Repara(p.FichasPorJugador, 7, 14, 7);
    Repara(p.RemanentesMonton, 0, 14, 0);
    if (p.AnaIzq < 50) p.AnaIzq = 50;
    if (p.AnaSup < 50) p.AnaSup = 50;
    if (p.AnaAncho < 320) p.AnaAncho = 320;
    if (p.AnaAlto < 240) p.AnaAlto = 240;

    // Rules that no deal can serve (pairs without four seats, a lone seat, more
    // tiles than the deck) would hang the game: back to four active seats.
    p.NumJugadores = CuentaJugadores(p);
    if ((p.ModoJuego == 1 && p.NumJugadores != 4) || p.NumJugadores < 2 ||
        p.FichasPorJugador * p.NumJugadores > 28) {
        for (int i = 1; i <= 4; ++i) p.EstadoJugador[i] = 1;
        p.NumJugadores = CuentaJugadores(p);
        if (p.FichasPorJugador * p.NumJugadores > 28) p.FichasPorJugador = 7;
    }
    p.PasoSentido = p.SentidoJuego == 1 ? 1 : -1;
    // The rules window allows Tutorial mode in pairs games only.
    if (p.ModoJuego == 2) p.ModalidadTutorial = false;

    c.partida = std::move(p);
    c.flujo.PuestoRed = puestoRed;
    return true;
}

}  // namespace tarvelo
