// The running program's room window on a virtual X display, pointed at the
// test servers by its data folder's ConexionSala.ini: button 7 opens it on the
// access panel (photographed), the sign-up face (photographed) registers a
// user, the log-in lets him in (the room with its tables, users and chat
// photographed), a table's icon shows it in the table panel (photographed),
// and the exit button leaves. Skipped where there is no Xvfb, no built program or no network
// interface up (the opening would refuse with no Internet connection).
#include "conectar_apoyo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// After gtest: Xlib's macros (None, Bool, True) would break its headers.
#include "table_window/programa_x.h"

namespace tarvelo::prueba {
namespace {

using SalaPrograma = ConServidores<>;

// The users record of a user as the server holds it now.
std::string RegistroDe(const ServidoresSala& sv, const std::string& nombre) {
  const std::string texto = sv.Toma("ERUsr").value_or("");
  const auto i = texto.find(nombre);
  return i == std::string::npos ? std::string() : texto.substr(i, 11);
}

TEST_F(SalaPrograma, ButtonSevenOpensTheRoomSignUpLogInEnterAndLeave) {
  if (!HayInterfazActiva()) GTEST_SKIP() << "no network interface up";
  ProgramaEnX px;
  const int ancho = ProgramaEnX::Ancho, alto = ProgramaEnX::Alto;

  // An empty room on the test servers, and the program's pointer to them.
  Contexto c;
  Sala s(c);
  servidores->Prepara(c, s);  // the servers' account, as the parameter file gives it
  // Two tables, two other users and a chat line for the lists and panels to show.
  px.Prepara = [&](const std::filesystem::path& datos) {
    PreparaSala(*servidores, s.ConfigSala, datos, Usuario("Rosa12345", 3, 1) + Usuario("Luis12345"), "");
    RegMesa rosa = Mesa("Rosa12345");
    rosa.UsuarioPuesto[2] = "Luis12345";
    rosa.NivelPuesto[2] = 1;
    rosa.ClasePuesto[1] = 3;
    rosa.NivelPuesto[1] = 80;
    rosa.Observaciones = "Partida tranquila";
    RegMesa luis = Mesa("Luis12345");
    luis.ClasePuesto[3] = 2;
    luis.ReservadoPuesto[3] = "Cualquier";
    servidores->Pon("ERMss", FicheroMesas({rosa, luis}));
    servidores->Pon("ERCha", "0101261000Rosa12345Buenas tardes" + std::string(77, ' ') + " \r\n");
  };
  TARVELO_ARRANCA_EN_X(px);
  PersonaX& persona = *px.persona;
  const QPoint boton7 = px.Boton(7);
  const QPoint centro(ancho / 2, alto / 2);  // where the room and its boxes stand

  // Button 7: the room opens on its access panel, 500 x 500 in the middle.
  persona.Clic(boton7);
  ASSERT_TRUE(persona.EsperaVentanas(2)) << "the room window did not open; "
                                         << px.programa.readAllStandardError().toStdString();
  const QPoint acceso((ancho - 500) / 2, (alto - 500) / 2);
  auto en = [&](QPoint origen, int x, int y) { return origen + QPoint(x, y); };
  const QImage fotoAcceso = px.FotoQuieta();
  EXPECT_TRUE(fotoAcceso.save(px.salida + QStringLiteral("/") + QStringLiteral("sala_programa_acceso.png")));

  // The sign-up face, a new user registered, its box answered.
  persona.Clic(en(acceso, 144 + 106, 400 + 11));
  EXPECT_TRUE(px.EsperaCambio(fotoAcceso)) << "no sign-up face";
  EXPECT_TRUE(px.FotoQuieta().save(px.salida + QStringLiteral("/") + QStringLiteral("sala_programa_alta.png")));
  const std::pair<int, const char*> casillas[] = {{52, "Jugador01"}, {82, "Clave2026"}, {112, "Clave2026"}};
  for (const auto& [y, texto] : casillas) {
    persona.Clic(en(acceso, 262 + 47, y + 10), 200);
    persona.Teclea(texto);
  }
  persona.Clic(en(acceso, 142 + 107, 180 + 11));
  EXPECT_TRUE(persona.EsperaVentanas(3)) << "no box after the sign-up";
  persona.CierraMensajes(centro, 2);
  EXPECT_EQ(RegistroDe(*servidores, "Jugador01"), "Jugador0110");

  // The log-in face again: the name and password typed over what the boxes hold.
  for (const auto& [y, texto] : {std::pair{47, "Jugador01"}, std::pair{72, "Clave2026"}}) {
    persona.Clic(en(acceso, 261 + 47, y + 10), 200);
    persona.Pulsa(0xff50);        // Home
    persona.Pulsa(0xff57, true);  // Shift+End
    persona.Teclea(texto);
  }
  persona.Clic(en(acceso, 256 + 50, 101 + 11));
  // Entered: the room, 798 x 598 in the middle, the user marked connected.
  EXPECT_TRUE(Sondea([&] { return RegistroDe(*servidores, "Jugador01") == "Jugador0111"; }))
      << RegistroDe(*servidores, "Jugador01");
  persona.CierraMensajes(centro, 2);
  EXPECT_EQ(persona.Ventanas(), 2);
  EXPECT_TRUE(px.FotoQuieta().save(px.salida + QStringLiteral("/") + QStringLiteral("sala_programa_dentro.png")));

  // The second table's icon shows it in the table panel.
  const QPoint sala((ancho - 798) / 2, (alto - 598) / 2);
  const QImage antes = px.FotoQuieta();
  persona.Clic(en(sala, 16 + 470 + 15, 67 + 36 + 32 + 15));
  EXPECT_TRUE(px.EsperaCambio(antes)) << "the table panel did not change";
  const QImage mesa = px.FotoQuieta();
  EXPECT_NE(mesa, antes) << "the table panel did not change";
  EXPECT_TRUE(mesa.save(px.salida + QStringLiteral("/") + QStringLiteral("sala_programa_mesa.png")));

  // The exit button: the room left, the user no longer connected.
  persona.Clic(en(sala, 736 + 24, 540 + 24));
  EXPECT_TRUE(persona.EsperaVentanas(1)) << "the room did not close";
  EXPECT_TRUE(Sondea([&] { return RegistroDe(*servidores, "Jugador01") == "Jugador0110"; }))
      << RegistroDe(*servidores, "Jugador01");
  EXPECT_EQ(px.programa.state(), QProcess::Running) << px.programa.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace tarvelo::prueba
