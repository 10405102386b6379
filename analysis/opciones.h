// The writer of the options section: one remark per code about the candidate
// being described, for the player in turn. Shared by the files of the section
// (opciones*.cpp), each of which writes a group of codes.
#pragma once

#include "analysis/texto_analisis.h"
#include "engine/contexto.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvelo::opciones {

// Wordings of a remark: fixed ones, and ones built with variable parts.
template <std::size_t N>
using Lista = std::array<std::string_view, N>;
template <std::size_t N>
using Frases = std::array<std::string, N>;

// The wording choices the remarks share.
inline int CadaPinta(int pinta) { return GrupoPinta(pinta, {0, 1, 2, 3, 4, 5}); }  // one per pip
inline int TresGrupos(int pinta) { return GrupoPinta(pinta, {2, 4}); }           // 0-2, 3-4, 5-6
inline int TresBandas(int azar) { return IndiceBanda(azar, {32, 65}); }
inline int CuatroBandas(int azar) { return IndiceBanda(azar, {24, 49, 74}); }
inline int CincoBandas(int azar) { return IndiceBanda(azar, {19, 39, 59, 79}); }

class Escritor {
public:
    Escritor(Contexto& c, std::int16_t dato1, std::int16_t dato2, std::int16_t dato3);
    // The prologue, then the body of the code if it has one.
    void Escribe(int codigo);

private:
    // Text.
    void Agrega(std::string_view fragmento);
    // Continues the sentence just written: its last character goes first.
    void Continua(std::string_view fragmento);
    void AgregaEstimacionCierre();

    // Checked reads: anything out of range reads as 0, false or empty.
    int Columna(int columna) const;  // of the candidate being described
    int FichasDePalo(int jugador, int palo) const;
    int PalosJugados(int palo) const;
    bool FichaJugada(int ficha) const;
    int DuenoExtremo(int lado) const;
    bool ExtremoSinPensar(int lado) const;
    bool PalosIgualados(int jugador, int palo) const;
    bool UltimaFichaJugable(int jugador) const;
    int FichasEnMano(int jugador) const;
    // Play record n, or a record of no pips when there is none.
    const RegJugada& Jugada(int n) const;
    bool SalidaDoble() const;
    bool EsPintaDeSalida(int pinta) const;
    bool Tiene(int pinta1, int pinta2) const;  // the player in turn holds that tile
    std::string Nombre(int jugador) const;
    std::string Designa(int jugador) const;
    bool EsContrario(int jugador) const;  // JugadorSiguiente or OtroContrario

    // Whether what the code states as a fact about the hidden hands (a lack,
    // a last tile, who holds the rest of a suit) is settled by the facts: the
    // computer player sends it on its own tables, which may rest on a
    // judgement of how a seat played, and a remark is better left out than false.
    bool Cierto(int codigo) const;

    // Bodies, by code.
    void Cabecera();   // 300
    void Codigo301();
    void Codigo499();
    // Strong suits, opening suits and doubles of the first rounds.
    void Codigo315();
    void Codigo316();
    void Codigo318();
    void Codigo323();
    void Codigo324();
    void Codigo359();
    void Codigo362();
    void Codigo380();
    // Matching the chain ends.
    void Codigo319();
    void Codigo320();
    void Codigo321();
    void Codigo322();
    void Codigo340();
    void Codigo346();
    void Codigo367();
    void Codigo376();
    // The suits of the opening lead.
    void Codigo350();
    void Codigo354();
    void Codigo356();
    void Codigo357();
    // Cutting and covering a suit.
    void Codigo388();
    void Codigo392();
    // The suit a play covers and the suit it opens.
    void Codigo401();
    void TapaPalo401();
    void IgualaCadena401();
    void AbrePalo401();
    bool MejorPaloDestacado() const;
    // A player's last tile and the double key.
    void Codigo406();
    void Codigo410();
    void Codigo413();
    void Codigo418();
    void Codigo420y421(int codigo);
    // The firme, passes and strong suits.
    void Codigo423();
    void Codigo425();
    void Codigo426();
    void Codigo435();
    void Codigo440();
    void Codigo442();
    // Doubles.
    void Codigo445();
    void Codigo446();
    void Codigo450();
    void Codigo451();
    void Codigo456();
    void Codigo457();
    void Codigo463();
    void Codigo464();
    void Codigo470();
    void Codigo471();
    // Closing the hand.
    void Codigo480y483(int codigo);
    void Codigo487();
    void Codigo490();

    Contexto& c;
    const EstadoEleccion& e;
    const EstadoConocimiento& k;
    const EstadoMesa& m;
    int a1, a2, a3;
    int turno, companero;
    int azar;           // AzarMano
    int T, A, O;        // covered, open and other-end pips of the candidate
    std::string NomT, NomA, NomO;  // their suit names
};

}  // namespace tarvelo::opciones
