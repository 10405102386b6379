// A whole start of a hand across computers, in one process: the
// administrator's table and its clients' tables each run their own start of
// a hand on a thread of their own, and a pair of test seams carries every
// message from one table to another, saying which seat's connection it came
// from. A table takes what was sent to it only while one of its waits lets
// events run, as a real one takes socket events.
#include <gtest/gtest.h>

#include "engine/contexto.h"
#include "engine/mesa.h"
#include "engine/reparto.h"
#include "engine/reparto_red.h"
#include "engine/servicios_headless.h"
#include "flujo_apoyo.h"

#include <chrono>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace tarvelo {
namespace {

using Reloj = std::chrono::steady_clock;

class Red;

// One computer: its table, its person's script and what reached it.
struct Mesa {
    explicit Mesa(int puesto) : puesto(puesto) {}
    const int puesto;  // its seat in the administrator's numbering (4 the administrator)
    Contexto c;
    prueba::Guion g;
    prueba::CarpetaDatos carpeta;
    std::unique_ptr<ServicioRed> red;
    std::mutex cerrojo;
    std::deque<std::pair<std::int16_t, std::string>> buzon;  // (connection, message)
    std::exception_ptr error;
    // Recorded by its network seam (touched only by its own thread).
    std::vector<std::pair<std::string, std::string>> paneles;
    std::vector<std::pair<int, std::string>> enviados;  // (client seat or 4 for the administrator, message)
    std::vector<std::string> incidencias;
};

class Red {
public:
    // Persons sit at these administrator seats; the others are computers.
    Red(std::vector<int> clientes, std::vector<int> personas) : personas_(std::move(personas)) {
        mesas_[4] = std::make_unique<Mesa>(4);
        for (int k : clientes) mesas_[k] = std::make_unique<Mesa>(k);
        for (auto& [puesto, m] : mesas_) Prepara(*m);
    }
    Mesa& operator[](int puesto) { return *mesas_.at(puesto); }
    bool Hay(int puesto) const { return mesas_.count(puesto) != 0; }

    void Entrega(int destino, std::int16_t conexion, const std::string& mensaje) {
        if (!Hay(destino)) return;
        Mesa& m = *mesas_.at(destino);
        std::lock_guard<std::mutex> l(m.cerrojo);
        m.buzon.emplace_back(conexion, mensaje);
    }

    // Every table starts its hand at once; returns when all have finished.
    void ComienzanMano() {
        std::vector<std::thread> hilos;
        for (auto& [puesto, m] : mesas_) {
            Mesa* mesa = m.get();
            hilos.emplace_back([mesa] {
                try {
                    ComienzaMano(mesa->c);
                } catch (...) {
                    mesa->error = std::current_exception();
                }
            });
        }
        for (auto& h : hilos) h.join();
        for (auto& [puesto, m] : mesas_) {
            if (!m->error) continue;
            try {
                std::rethrow_exception(m->error);
            } catch (const std::exception& ex) {
                ADD_FAILURE() << "table at seat " << puesto << ": " << ex.what();
            }
        }
    }

    // The administrator's seat v as the table at `puesto` numbers it.
    int Local(int puesto, int v) { return JugadorLocalDeRed((*this)[puesto].c, static_cast<std::int16_t>(v)); }

private:
    void Prepara(Mesa& m);
    std::map<int, std::unique_ptr<Mesa>> mesas_;
    std::vector<int> personas_;
};

class RedDePrueba final : public ServicioRed {
public:
    RedDePrueba(Red& red, Mesa& mesa) : red_(red), mesa_(mesa) {}
    void EnviaATodos(const std::string& mensaje) override {
        for (std::int16_t k = 1; k <= 3; ++k) {
            if (ClienteConectado(k)) EnviaACliente(k, mensaje);
        }
    }
    void EnviaConfiguracionRed() override {}
    bool ClienteConectado(std::int16_t k) override { return mesa_.puesto == 4 && red_.Hay(k); }
    void EnviaACliente(std::int16_t k, const std::string& mensaje) override {
        mesa_.enviados.emplace_back(k, mensaje);
        red_.Entrega(k, 0, mensaje);
    }
    void EnviaAlAdministrador(const std::string& mensaje) override {
        mesa_.enviados.emplace_back(4, mensaje);
        red_.Entrega(4, static_cast<std::int16_t>(mesa_.puesto), mensaje);
    }
    void MuestraPanelEspera(const std::string& titulo, std::string& texto, std::int16_t) override {
        if (mesa_.paneles.empty() || mesa_.paneles.back() != std::make_pair(titulo, texto)) {
            mesa_.paneles.emplace_back(titulo, texto);
        }
    }
    void MuestraEsperandoJugada() override {}
    void AnotaIncidenciaRed(const std::string& texto) override { mesa_.incidencias.push_back(texto); }

private:
    Red& red_;
    Mesa& mesa_;
};

void Red::Prepara(Mesa& m) {
    Contexto& c = m.c;
    prueba::PreparaMesa(c, m.g, m.carpeta);
    prueba::PonJugadores(c, 1, 4);
    c.flujo.JuegoEnRed = true;
    c.flujo.RolRed = m.puesto == 4 ? 1 : 2;
    c.flujo.PuestoRed = static_cast<std::int16_t>(m.puesto);
    for (int v = 1; v <= 4; ++v) {
        const int l = JugadorLocalDeRed(c, static_cast<std::int16_t>(v));
        const bool persona = std::find(personas_.begin(), personas_.end(), v) != personas_.end();
        c.partida.ControlJugador[l] = v == m.puesto ? 1 : persona ? 3 : 2;
        c.partida.NombreJugador[l] = "J" + std::to_string(v);
    }
    c.partida.SistemaReparto = 2;
    c.partida.JugadorConNDobles = 1;
    c.partida.PrimeraMano = 1;
    c.partida.TurnoSalida = 1;
    c.partida.PartidaEnJuego = true;
    c.partida.NumMano = 0;
    c.mesa.JugadorSalida = 0;
    m.red = std::make_unique<RedDePrueba>(*this, m);
    c.red = m.red.get();
    const auto limite = Reloj::now() + std::chrono::seconds(20);
    Mesa* mesa = &m;
    c.headless->CadaEvento = [mesa, limite](Contexto& cc) {
        // One message per pass, so that each wait sees every message it is
        // owed before the next one can overwrite the deal buffer.
        std::pair<std::int16_t, std::string> llegado{0, ""};
        {
            std::lock_guard<std::mutex> l(mesa->cerrojo);
            if (!mesa->buzon.empty()) {
                llegado = std::move(mesa->buzon.front());
                mesa->buzon.pop_front();
            }
        }
        if (!llegado.second.empty()) RecibeMensajeRed(cc, llegado.first, llegado.second);
        prueba::Responde(cc, mesa->g);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (Reloj::now() > limite) throw std::runtime_error("a wait never ended");
    };
}

std::vector<LlamadaServicio> Mensajes(Mesa& m, const std::string& titulo) {
    std::vector<LlamadaServicio> r;
    for (const auto& l : m.c.headless->De("MuestraMensaje"))
        if (l.argumentos[0] == titulo) r.push_back(l);
    return r;
}

// Every table holds the administrator's hands and stock in its own numbering,
// has the same opening tile and the same leader.
void CompruebaIguales(Red& red, const std::vector<int>& clientes) {
    const Contexto& a = red[4].c;
    for (int k : clientes) {
        SCOPED_TRACE("client at seat " + std::to_string(k));
        const Contexto& c = red[k].c;
        for (int v = 1; v <= 4; ++v) {
            const int l = red.Local(k, v);
            EXPECT_EQ(c.mesa.FichasEnMano[l], a.mesa.FichasEnMano[v]);
            for (int i = 1; i <= MaxCasillasMano; ++i) EXPECT_EQ(c.mesa.Manos[l][i], a.mesa.Manos[v][i]) << v << "/" << i;
        }
        EXPECT_EQ(c.mesa.Monton, a.mesa.Monton);
        EXPECT_EQ(c.mesa.FichasMonton, a.mesa.FichasMonton);
        EXPECT_EQ(c.mesa.JugadorSalida, red.Local(k, a.mesa.JugadorSalida));
        EXPECT_EQ(c.mesa.PintaSalida1, a.mesa.PintaSalida1);
        EXPECT_EQ(c.mesa.PintaSalida2, a.mesa.PintaSalida2);
        EXPECT_EQ(c.partida.NumMano, a.partida.NumMano);
        EXPECT_TRUE(c.mesa.ManoEnJuego);
        // The client presented the hands and announced the first leader like the administrator.
        EXPECT_GE(c.headless->Cuenta("DibujaManoJugador"), 4);
        EXPECT_EQ(Mensajes(red[k], "Comienza la Partida").size(), 1u);
        EXPECT_TRUE(red[k].incidencias.empty());
        EXPECT_TRUE(c.flujo.ColaMensajesRed.empty());
    }
}

const std::pair<std::string, std::string> PanelReparto{
    "Juego en red",
    "Está pendiente de la comunicación del Administrador informando del reparto inicial de fichas. Permanezca a la "
    "espera.\r\n"};

TEST(RedComienzoMano, DealAndLeaderReachTheClient) {
    Red red({2}, {4, 2});
    red.ComienzanMano();
    CompruebaIguales(red, {2});
    EXPECT_EQ(red[2].paneles.front(), PanelReparto);
    ASSERT_EQ(red[4].enviados.size(), 2u);
    EXPECT_EQ(red[4].enviados[0].second.substr(0, 10), "TRV4612001");
    EXPECT_EQ(red[4].enviados[1].second, "TRV4601" + std::to_string(red[4].c.mesa.JugadorSalida));
    // The client's seat 4 is the administrator's seat 2.
    EXPECT_EQ(red.Local(2, 2), 4);
}

// A manual deal on the administrator giving seat `asiento` four doubles; the
// deal after a return fills the hands from the pool, with no seat at four.
void CuatroDoblesPara(Red& red, int asiento) {
    auto& a = red[4];
    a.c.partida.SistemaReparto = 1;
    for (int t : {1, 3, 6, 10, 22, 23, 24}) {
        a.g.repartoManual.push_back({static_cast<std::int16_t>(asiento), static_cast<std::int16_t>(t)});
    }
}

TEST(RedComienzoMano, ClientsPersonReturnsTheTiles) {
    Red red({2, 1}, {4, 2, 1});
    for (int p : {4, 2, 1}) red[p].c.partida.JugadorConNDobles = 2;  // four doubles
    CuatroDoblesPara(red, 2);
    red[2].c.headless->Respuestas = {false};  // "Cancelar": return them
    red.ComienzanMano();

    // The deciding client asked its person and told the administrator only.
    const auto pregunta = Mensajes(red[2], "Opción de devolver fichas");
    ASSERT_EQ(pregunta.size(), 1u);
    EXPECT_EQ(pregunta[0].argumentos,
              (std::vector<std::string>{"Opción de devolver fichas",
                                        "Tiene 4 dobles  entre sus fichas iniciales. ¿Desea seguir jugando con ellas "
                                        "(Aceptar) o rechazarlas y repetir la mano (Cancelar)?",
                                        "3", "2", "2158"}));
    EXPECT_EQ(red[2].enviados, (std::vector<std::pair<int, std::string>>{{4, "TRV46051"}}));
    // The administrator relayed it to the other client and announced nothing.
    int relevos = 0;
    for (auto& [k, mensaje] : red[4].enviados) {
        if (mensaje.rfind("TRV4605", 0) == 0) {
            EXPECT_EQ(k, 1);
            EXPECT_EQ(mensaje, "TRV46051");
            ++relevos;
        }
    }
    EXPECT_EQ(relevos, 1);
    EXPECT_TRUE(Mensajes(red[4], "Opción de devolver fichas").empty());
    // The other client waited with its panel and then announced the return.
    EXPECT_EQ(red[1].paneles.at(0), PanelReparto);
    EXPECT_EQ(red[1].paneles.at(1),
              (std::pair<std::string, std::string>{"Opción de devolver fichas",
                                                   "El jugador J2 tiene 4 dobles entre sus fichas iniciales y debe "
                                                   "decidir si las acepta o las rechaza. Permanezca a la espera.\r\n"}));
    const auto anuncio = Mensajes(red[1], "Opción de devolver fichas");
    ASSERT_EQ(anuncio.size(), 1u);
    EXPECT_EQ(anuncio[0].argumentos[1],
              "El jugador J2 tiene 4 dobles entre sus fichas iniciales y ha optado por rechazarlas y repetir el juego.");
    EXPECT_EQ(anuncio[0].argumentos[3], "1");
    // Dealt again under the same number, and all agree on the new deal.
    int repartos = 0;
    for (auto& [k, mensaje] : red[4].enviados) repartos += k == 2 && mensaje.rfind("TRV4612", 0) == 0;
    EXPECT_EQ(repartos, 2);
    EXPECT_EQ(red[4].c.partida.NumMano, 1);
    CompruebaIguales(red, {2, 1});
}

TEST(RedComienzoMano, ComputerSeatReturnsAndThePersonKeepsThem) {
    Red red({2}, {4, 2});
    for (int p : {4, 2}) red[p].c.partida.JugadorConNDobles = 2;
    CuatroDoblesPara(red, 3);  // a computer seat
    red.ComienzanMano();
    const auto anuncioAdmin = Mensajes(red[4], "Opción de devolver fichas");
    ASSERT_EQ(anuncioAdmin.size(), 1u);
    EXPECT_EQ(anuncioAdmin[0].argumentos[1],
              "El jugador J3 tiene 4 dobles entre sus fichas iniciales y ha optado por rechazarlas y repetir el juego.");
    EXPECT_EQ(Mensajes(red[2], "Opción de devolver fichas").size(), 1u);  // the client announces it too
    CompruebaIguales(red, {2});

    // The administrator's own person keeps four doubles: "0" travels, nothing is announced.
    Red otra({2}, {4, 2});
    for (int p : {4, 2}) otra[p].c.partida.JugadorConNDobles = 2;
    CuatroDoblesPara(otra, 4);
    otra[4].c.headless->Respuestas = {true};
    otra.ComienzanMano();
    EXPECT_EQ(otra[4].enviados.at(1), (std::pair<int, std::string>{2, "TRV46050"}));
    EXPECT_TRUE(Mensajes(otra[2], "Opción de devolver fichas").empty());
    CompruebaIguales(otra, {2});
}

}  // namespace
}  // namespace tarvelo
