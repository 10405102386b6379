// What the user does in the history window: the plain exit, continuing a game,
// loading a hand on a copy, deleting and retitling; and the faults built soundly (a
// failed opening save, a copy that cannot be made, a delete that fails, a record that
// names another game). Also Esc, a close from the system, the help and F1.
#include "historico_fixture.h"

#include <QKeyEvent>

namespace tarvelo::prueba {
namespace {

// Adds to the shared fixture the clicks on a row's icons and the readings of folder, sounds and
// controls. The x of a click chooses the action: in the list of games 380 continues, 530 opens the
// hand list and 570 deletes, while in the hand list 570 loads the hand of that row.
class Acciones : public HistoricoTest {
 protected:
  // The centre of a row's icon.
  void ClicIcono(const std::string& nombre, int x) { Clic(x, YFila(MuestraFila(nombre)) + 14); }
  // Sorted because a directory iterator gives no fixed order; without it two snapshots of the same
  // folder could differ. Folders are listed along with files.
  std::vector<std::string> Archivos() const {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(carpeta)) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
  }
  // The sounds played through the engine's seam, in order.
  std::vector<int> SonidosMotor() const {
    // Gathers the calls logged since the log was last cleared, so a test that wants the sounds of
    // one action must call OlvidaLlamadas before it. The sound number is the second argument.
    std::vector<int> r;
    for (const auto& l : c.headless->De("TocaSonido")) r.push_back(std::stoi(l.argumentos[1]));
    return r;
  }
  // Tells whether a call with that state was logged at some time, not whether it was the last one.
  // A false result for "shown" therefore means that no such call was made since the log was
  // cleared. Visible is logged as "-1" and hidden as "0".
  bool Controlado(const char* control, bool visible) const {
    for (const auto& l : c.headless->De("MuestraControl"))
      if (l.argumentos.size() == 2 && l.argumentos[0] == control && l.argumentos[1] == (visible ? "-1" : "0"))
        return true;
    return false;
  }
};

// Opening another game's hand list overwrites the state of the game on the table, so a plain exit
// has to bring that state back. The first exit goes from the hands to the games and the second
// closes the window.
TEST_F(Acciones, PlainExitBringsBackTheTablesGameAndTheRecorderBetweenHands) {
  // An individual game in progress whose last hand ended and whose next is not dealt.
  const std::string mesa = a->enJuego[26];
  PonMesa(mesa);
  // The recorder is expected back only because no hand is being played, so the example game must
  // really be in that state.
  ASSERT_FALSE(c.mesa.ManoEnJuego);
  // A copy by value, taken before the window opens, since the live state is about to be replaced
  // by the other game's.
  const EstadoPartida antes = c.partida;
  Abre();
  ClicIcono(a->finalizadas[3] + ".ddt", 530);  // the hand list of another game
  ASSERT_TRUE(v->VistaManos);
  PulsaSalir();
  EXPECT_TRUE(v->VistaPartidas);
  // Clears the log between the two exits, so that the single redraw counted below belongs to the
  // one that closes the window.
  c.headless->OlvidaLlamadas();
  PulsaSalir();
  EXPECT_FALSE(v->isVisible());
  EXPECT_FALSE(c.partida.CargarDesdeHistorico);
  EXPECT_EQ(c.partida.CodigoPartida, mesa);
  EXPECT_EQ(c.partida.NombreJugador, antes.NombreJugador);
  EXPECT_EQ(c.partida.NumMano, antes.NumMano);
  EXPECT_EQ(c.partida.ResultadosMano, antes.ResultadosMano);
  EXPECT_EQ(c.headless->Cuenta("RedibujaMesa"), 1);
  EXPECT_TRUE(Controlado("Pic_Grabadora", true));
  EXPECT_EQ(SonidosMotor().back(), 9);
}

// Same way out as in the test before, but with a game that has ended: its results and the hands on
// the table must return, and the game must not come back as one in progress.
TEST_F(Acciones, PlainExitWithAFinishedGameReloadsItFromTheEmptyTableFile) {
  const std::string fin = a->finalizadas[27];
  PonMesa(fin);
  const EstadoPartida antes = c.partida;
  const EstadoMesa mesaAntes = c.mesa;
  Abre();
  ClicIcono(a->finalizadas[26] + ".ddt", 530);
  PulsaSalir();
  PulsaSalir();
  EXPECT_EQ(c.partida.CodigoPartida, fin);
  EXPECT_FALSE(c.partida.PartidaEnJuego);
  EXPECT_EQ(c.partida.ResultadosMano, antes.ResultadosMano);
  EXPECT_EQ(c.mesa.Manos, mesaAntes.Manos);
  // The log is not cleared in this test, so this covers the stay in the window and both exits.
  EXPECT_FALSE(Controlado("Pic_Grabadora", true));
}

// Continuing goes on in the archived file itself. The names in the folder and the bytes of the
// file are taken before the click, to show that loading neither adds a copy nor writes to the
// game.
TEST_F(Acciones, ContinueAGameInProgressInPlaceUnderItsOwnCode) {
  PonMesa(a->parejasEnMesa);
  Abre();
  const std::string elegida = a->enJuego[26];
  const auto archivos = Archivos();
  const std::string bytes = Bytes(Ruta(elegida));
  ClicIcono(elegida + ".ddt", 380);
  EXPECT_FALSE(v->isVisible());
  EXPECT_TRUE(c.partida.CargarDesdeHistorico);
  EXPECT_EQ(c.partida.CodigoPartida, elegida);
  EXPECT_TRUE(c.partida.PartidaEnJuego);
  EXPECT_FALSE(c.partida.PartidaArchivadaAbierta);
  // Continuing picks no hand, so the chosen one is the game's current hand.
  EXPECT_EQ(v->ManoElegida, c.partida.NumMano);
  EXPECT_EQ(Archivos(), archivos);  // no copy
  EXPECT_EQ(Bytes(Ruta(elegida)), bytes);
  EXPECT_TRUE(Controlado("Pic_Pulsador74", false));
  EXPECT_EQ(c.headless->Cuenta("DibujaDatosPartida"), 1);
  // Continuing plays no click.
  EXPECT_TRUE(SonidosMotor().empty());
}

// Going back to hand 2 would lose the later results if it were done on the archived file. The test
// checks the state in memory first, then reads the copy back from disk and compares it with the
// original.
TEST_F(Acciones, LoadAnEarlierHandWorksOnACopyCutBackToIt) {
  PonMesa(a->parejasEnMesa);
  Abre();
  const std::string elegida = a->enJuego[1];
  const std::string original = Bytes(Ruta(elegida));
  ClicIcono(elegida + ".ddt", 530);
  ASSERT_TRUE(v->VistaManos);
  EXPECT_EQ(v->Txt_Titulo->isVisible(), true);
  const std::int16_t manos = c.partida.NumMano;
  // Hand 2 must lie before the current one, otherwise nothing would be cut and the checks on
  // cleared results would prove little.
  ASSERT_GE(manos, 3);
  // Rows of the hand list begin at y = 95 and are 45 high. Hand 2 is in the second row, so the
  // click falls at 95 + 45 + 20 = 160.
  Clic(570, 95 + 45 + 20);  // hand 2
  EXPECT_FALSE(v->isVisible());
  const std::string nuevo = "201506011200";  // the first free minute of the test's clock
  EXPECT_TRUE(c.partida.CargarDesdeHistorico);
  EXPECT_EQ(c.partida.CodigoPartida, nuevo);
  EXPECT_TRUE(c.partida.PartidaArchivadaAbierta);
  EXPECT_FALSE(c.partida.PartidaArchivadaModificada);
  EXPECT_EQ(c.partida.CodigoPartidaOriginal, elegida);
  EXPECT_EQ(c.partida.CodigoPartidaNueva, nuevo);
  EXPECT_EQ(c.partida.NumMano, 2);
  EXPECT_TRUE(c.partida.PartidaEnJuego);
  EXPECT_EQ(Bytes(Ruta(elegida)), original);  // the archived game is unchanged
  // The copy's general record: in progress at hand 2, later results cleared, the
  // hand records kept.
  Contexto t;
  // A separate context with the same data folder, so that what is compared comes from the file and
  // not from the state the window left in memory.
  t.ajustes.RutaDatos = c.ajustes.RutaDatos;
  CargaPartida(t, nuevo, true);
  EXPECT_EQ(t.partida.CodigoPartida, nuevo);
  EXPECT_TRUE(t.partida.PartidaEnJuego);
  EXPECT_EQ(t.partida.NumMano, 2);
  EXPECT_EQ(t.partida.GanadorPartida, 0);
  EXPECT_EQ(t.partida.FechaFinPartida, std::string(12, ' '));
  // Entry 2 of the results is blank and entry 1, checked below, still equals the original's: the
  // cut falls between them.
  EXPECT_EQ(t.partida.ResultadosMano[2], RegResultadoMano{});
  Contexto o;
  o.ajustes.RutaDatos = c.ajustes.RutaDatos;
  CargaPartida(o, elegida, true);
  EXPECT_EQ(t.partida.ResultadosMano[1], o.partida.ResultadosMano[1]);
  // The general record may differ in the first 3730 bytes; from there on the copy must match byte
  // for byte, hands after the second included.
  EXPECT_EQ(Bytes(Ruta(nuevo)).substr(3730), original.substr(3730));
}

// A finished game has no hand to continue, so even its last one opens on a copy, which is in
// progress again and has no winner.
TEST_F(Acciones, AnyHandOfAFinishedGameTheLastIncludedMakesACopy) {
  PonMesa(a->parejasEnMesa);
  Abre();
  const std::string elegida = a->finalizadas[1];
  ClicIcono(elegida + ".ddt", 530);
  const int manos = c.partida.NumMano;
  Pagina(4);
  // PrimeraManoPagina is the number of the hand in the top row, and the last hand must be on the
  // page shown. If the page began at hand 7 of 10, the row would be 3 and the click would fall at
  // 95 + 135 + 20 = 250.
  const int fila = manos - v->PrimeraManoPagina;
  Clic(570, 95 + 45 * fila + 20);
  EXPECT_EQ(v->ManoElegida, manos);
  EXPECT_EQ(c.partida.CodigoPartidaOriginal, elegida);
  EXPECT_NE(c.partida.CodigoPartida, elegida);
  EXPECT_TRUE(c.partida.PartidaEnJuego);
  EXPECT_EQ(c.partida.GanadorPartida, 0);
  EXPECT_EQ(c.partida.NumMano, manos);
  // The copy in the list shows "Modificando", its original the pink date.
  const std::string copia = c.partida.CodigoPartida;
  // The window is opened a second time on the same table, now holding the copy, to see how the
  // list marks it.
  c.headless->OlvidaLlamadas();
  Abre();
  const int r = MuestraFila(copia + ".ddt");
  EXPECT_TRUE(Muestra(259, YFila(r), QStringLiteral("Modificando"), QColor(208, 0, 208)));
}

TEST_F(Acciones, TheTablesCurrentHandCannotBeLoadedItsEarlierOnesCan) {
  PonMesa(a->parejasEnMesa);
  const int actual = c.partida.NumMano;
  Abre();
  ClicIcono(a->parejasEnMesa + ".ddt", 530);
  // Puts the table's current hand in the second row and the one before it in the first, so one
  // page shows both the hand that is refused and the one that loads. It needs a current hand of at
  // least 2.
  v->PrimeraManoPagina = actual - 1;
  v->ListaManos();
  const int y = 95 + 45;
  // The refusal shows in three ways: no icon in the row, no change of pointer over it, and a press
  // that leaves the window open.
  EXPECT_FALSE(Icono(257, 0, 558, y + 6));
  Mueve(570, y + 20);
  EXPECT_EQ(v->PunteroActual, 0);
  Envia(*v->Pic_Dat, QEvent::MouseButtonPress, 570, y + 20);
  EXPECT_TRUE(v->isVisible());
  EXPECT_TRUE(Icono(257, 0, 558, y - 45 + 6));
  Clic(570, y - 45 + 20);
  EXPECT_FALSE(v->isVisible());
  EXPECT_EQ(c.partida.NumMano, actual - 1);
  EXPECT_EQ(c.partida.CodigoPartidaOriginal, a->parejasEnMesa);
}

TEST_F(Acciones, AChangedWorkingCopyIsSettledBeforeAnotherGameIsLoaded) {
  PonCopiaEnMesa(true);
  Abre();
  // Answers are queued before the click because the question is asked while the click is being
  // handled; false stands for Cancel.
  c.headless->Respuestas = {false};  // the changes are not kept
  ClicIcono(a->enJuego[26] + ".ddt", 380);
  const auto m = Mensajes();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].argumentos[0], "Modificar partida archivada");
  EXPECT_FALSE(fs::exists(Ruta(a->copia)));  // the rejected copy is deleted
  EXPECT_EQ(c.partida.CodigoPartida, a->enJuego[26]);
  EXPECT_FALSE(c.partida.PartidaArchivadaAbierta);
  // Twelve blanks, the length of a game code, mean that no archived original is linked to the game
  // on the table.
  EXPECT_EQ(c.partida.CodigoPartidaOriginal, std::string(12, ' '));
  EXPECT_TRUE(fs::exists(Ruta(a->original)));
}

// A hand of the table's own working copy: the table's copy is settled, and the new copy
// stands for the archived game (the panel's "Modificando" date, the pink row and the save
// question name it), unless the table's copy is kept as a game of its own.
TEST_F(Acciones, AHandOfTheTablesWorkingCopyMakesANewCopyOfTheArchivedGame) {
  // The pair unchanged and kept is left out because an unchanged copy raises no question, so there
  // is no answer that could keep it.
  const struct {
    bool modificada, guardada;
  } casos[] = {{false, false}, {true, false}, {true, true}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::Message() << "changed " << caso.modificada << ", kept " << caso.guardada);
    // Each round starts from a fresh archive, since the one before has added and deleted games.
    // The old window is dropped before the files it lists are removed.
    v.reset();
    fs::remove_all(carpeta);
    fs::copy(a->carpeta, carpeta, fs::copy_options::recursive);
    c.headless->OlvidaLlamadas();
    PonCopiaEnMesa(caso.modificada);
    Abre();
    c.headless->Respuestas = {caso.guardada};
    ClicIcono(a->copia + ".ddt", 530);
    Clic(570, 95 + 45 + 20);  // hand 2 of the copy, now at its hand 3
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(Mensajes().size(), caso.modificada ? 1u : 0u);
    const std::string nuevo = c.partida.CodigoPartida;
    EXPECT_TRUE(fs::exists(Ruta(nuevo)));
    EXPECT_NE(nuevo, a->copia);
    EXPECT_EQ(c.partida.NumMano, 2);
    EXPECT_TRUE(c.partida.PartidaArchivadaAbierta);
    EXPECT_EQ(c.partida.CodigoPartidaNueva, nuevo);
    // The table's copy survives only when the user chose to keep it; unchanged or rejected, its
    // file goes once the new copy has been made.
    EXPECT_EQ(fs::exists(Ruta(a->copia)), caso.guardada);
    EXPECT_TRUE(fs::exists(Ruta(a->original)));
    // Once kept, the old copy is a game of its own and becomes the original of the new one.
    // Otherwise the new copy must point to the archived game, because the file it was really made
    // from no longer exists.
    const std::string original = caso.guardada ? a->copia : a->original;
    EXPECT_EQ(c.partida.CodigoPartidaOriginal, original);

    // Opened again: the archived game's row is the pink one.
    Abre();
    const int r = MuestraFila(original + ".ddt");
    EXPECT_EQ(Pixel(18, YFila(r) + 2), QColor(255, 176, 255).rgb());
    // The question on saving the new copy names it.
    c.partida.PartidaArchivadaModificada = true;
    c.headless->OlvidaLlamadas();
    c.headless->Respuestas = {true};
    GuardaPartidaArchivadaModificada(c);
    ASSERT_EQ(Mensajes().size(), 1u);
    const std::string pregunta = "Ha modificado una partida que está archivada en el Histórico con el código\r\n\r\n" +
                                 std::string(14, ' ') + FechaDeCodigoPartida(original) + "\r\n";
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // message begins and leaves its ending free.
    EXPECT_EQ(Mensajes()[0].argumentos[1].rfind(pregunta, 0), 0u);
  }
}

// The same row is pressed twice, first with Cancel and then with Accept. The list is copied
// beforehand so that the first press can be shown to change nothing and the second to remove a
// single entry.
TEST_F(Acciones, DeleteAsksFirstCancelKeepsEverythingAcceptDeletes) {
  PonMesa(a->parejasEnMesa);
  Abre();
  const std::string borrada = a->importadaConFin;
  const int r = MuestraFila(borrada + ".ddt");
  const auto lista = v->Lis_Partidas;
  c.headless->Respuestas = {false};
  ClicIcono(borrada + ".ddt", 570);
  auto m = Mensajes();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].argumentos[0], "Histórico de partidas");
  // The text is compared whole, double blanks included. The line in parentheses is the game's
  // title and is present only if there is one, which the last part of the test checks with an
  // untitled game.
  const std::string esperado = "Va a borrar todos los datos de la partida con el código\r\n" + std::string(14, ' ') +
                               FechaDeCodigoPartida(borrada) + "\r\n" + CentraEntreParentesis("Torneo de la sala") +
                               "\r\n\r\nPulse el botón  Aceptar  para  confirmar  que desea borrar los  datos.  Si "
                               "pulsa  el  botón Cancelar  seguirá conservando los datos de la partida en el Histórico.";
  EXPECT_EQ(m[0].argumentos[1], esperado);
  EXPECT_EQ(m[0].argumentos[2], "9");
  EXPECT_EQ(m[0].argumentos[3], "2");
  // The help topic of the question, the same one the list of games opens.
  EXPECT_EQ(m[0].argumentos[4], "2181");
  EXPECT_TRUE(fs::exists(Ruta(borrada)));
  EXPECT_EQ(v->Lis_Partidas, lista);
  EXPECT_EQ(SonidosMotor(), std::vector<int>{6});

  c.headless->Respuestas = {true};
  ClicIcono(borrada + ".ddt", 570);
  EXPECT_FALSE(fs::exists(Ruta(borrada)));
  EXPECT_EQ(v->Lis_Partidas.size(), lista.size() - 1);
  EXPECT_EQ(v->PrimeraPartidaPagina, 0);
  EXPECT_NE(v->Filas[std::size_t(r)].Nombre, borrada + ".ddt");
  // A game without a title: no title line.
  c.headless->OlvidaLlamadas();
  c.headless->Respuestas = {false};
  ClicIcono(a->finalizadas[27] + ".ddt", 570);
  EXPECT_EQ(Mensajes()[0].argumentos[1].find("("), std::string::npos);
}

TEST_F(Acciones, DeletingTheOnlyRowOfTheLastPageShowsThePreviousPage) {
  PonMesa(a->enJuego[27]);
  // Drop games until the last page holds one.
  Abre();
  // A page has 13 rows, so a remainder of 1 leaves one game on the last page, as with 27 games:
  // 13, 13 and 1. File and list entry are removed together to keep the list true to the folder.
  while (v->Lis_Partidas.size() % 13 != 1) {
    fs::remove(carpeta / v->Lis_Partidas.back());
    v->Lis_Partidas.pop_back();
  }
  const int ultima = int(v->Lis_Partidas.size()) - 1;
  // The table's own game cannot be deleted, so it must not be the one left alone on the page.
  ASSERT_NE(v->Lis_Partidas[std::size_t(ultima)], a->parejasEnMesa + ".ddt");
  v->PrimeraPartidaPagina = ultima;
  v->ListaPartidas();
  c.headless->Respuestas = {true};
  Clic(570, YFila(0) + 14);
  EXPECT_EQ(int(v->Lis_Partidas.size()), ultima);
  // With 27 games the last page began at index 26; after the delete that index is past the end,
  // and the page must start at 13.
  EXPECT_EQ(v->PrimeraPartidaPagina, ultima - 13);
}

TEST_F(Acciones, AFailedDeleteIsReportedAndTheRowStays) {
  PonMesa(a->parejasEnMesa);
  Abre();
  const std::string nombre = a->finalizadas[27] + ".ddt";
  MuestraFila(nombre);
  // Something that cannot be deleted took the file's place after the listing.
  fs::remove(carpeta / nombre);
  // A folder that is not empty cannot be removed by a plain delete, which makes the failure
  // certain on any platform. It bears the file's name, so the row still points to it.
  fs::create_directories(carpeta / nombre / "dentro");
  c.headless->Respuestas = {true};
  ClicIcono(nombre, 570);
  const auto m = Mensajes();
  // The first message is the question and the second the error.
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1].argumentos[0], "Error FC en el borrado de la partida");
  EXPECT_NE(std::find(v->Lis_Partidas.begin(), v->Lis_Partidas.end(), nombre), v->Lis_Partidas.end());
}

TEST_F(Acciones, ActionsWorkOnTheListedFileNotOnTheCodeItsRecordCarries) {
  PonMesa(a->parejasEnMesa);
  Abre();
  // The record of `ajena` names finalizadas[0]: deleting it deletes itself only.
  c.headless->Respuestas = {true};
  ClicIcono(a->ajena + ".ddt", 570);
  EXPECT_FALSE(fs::exists(Ruta(a->ajena)));
  EXPECT_TRUE(fs::exists(Ruta(a->finalizadas[0])));
  // The question, too, must quote the code of the listed file, or the user would be asked about
  // another game than the one deleted.
  EXPECT_NE(Mensajes()[0].argumentos[1].find(FechaDeCodigoPartida(a->ajena)), std::string::npos);
}

TEST_F(Acciones, AGameWhoseRecordNamesTheTablesGameIsProtectedToo) {
  PonMesa(a->parejasEnMesa);
  Generador g(carpeta);
  // The file has a code of its own, but its record carries that of the game on the table. The row
  // must then be marked as the table's game and refuse deletion.
  g.Copia(Generador::Ejemplos()[3], "201501011111",
          [&](EstadoPartida& q) { q.CodigoPartida = a->parejasEnMesa; });
  Abre();
  const int r = MuestraFila("201501011111.ddt");
  EXPECT_TRUE(v->Filas[std::size_t(r)].EsPartidaMesa);
  EXPECT_FALSE(v->Filas[std::size_t(r)].PuedeBorrar);
}

TEST_F(Acciones, ContinuingAFileWhoseRecordNamesAnotherGameTakesTheListedCode) {
  PonMesa(a->parejasEnMesa);
  Generador g(carpeta);
  g.Copia(Generador::Ejemplos()[0], "201501011112");
  g.PonEnJuego("201501011112", 2, 5);
  CargaPartida(g.Ctx(), "201501011112", true);
  g.Ctx().partida.PartidaEnJuego = true;
  // Changes the code inside the record and saves it under the old file name, so name and record
  // disagree. If the record's code were kept on continuing, later saves would go to
  // finalizadas[5].
  g.Ctx().partida.CodigoPartida = a->finalizadas[5];
  GrabaPartida(g.Ctx(), "201501011112", true);
  Abre();
  ClicIcono("201501011112.ddt", 380);
  EXPECT_TRUE(c.partida.CargarDesdeHistorico);
  EXPECT_EQ(c.partida.CodigoPartida, "201501011112");
}

TEST_F(Acciones, RetitleIsSavedOnceOnLeavingTheHandListNotForBlanksAlone) {
  PonMesa(a->parejasEnMesa);
  Abre();
  const std::string elegida = a->finalizadas[4];
  ClicIcono(elegida + ".ddt", 530);
  const std::string leido = c.partida.TituloPartida;
  const auto contenido = [&] { return Bytes(Ruta(elegida)); };
  const std::string antes = contenido();

  // Blanks at the ends only: nothing written.
  QTest::keyClicks(v->Txt_Titulo, QStringLiteral(" "));
  v->Txt_Titulo->home(false);
  QTest::keyClicks(v->Txt_Titulo, QStringLiteral("  "));
  // The time of writing is compared and not the bytes, because a save with the same content would
  // leave the bytes equal. It is read after the typing and before leaving, where a save would take
  // place.
  const auto ultimaEscritura = fs::last_write_time(Ruta(elegida));
  PulsaSalir();
  EXPECT_EQ(fs::last_write_time(Ruta(elegida)), ultimaEscritura);

  // A real change: not written while the hand list is paged, written on leaving it.
  ClicIcono(elegida + ".ddt", 530);
  v->Txt_Titulo->selectAll();
  QTest::keyClicks(v->Txt_Titulo, QStringLiteral("Final del torneo"));
  // The title has a fixed width of 30 characters: 16 typed and 14 blanks. Typing updates the state
  // in memory at once, while the file waits until the hand list is left.
  EXPECT_EQ(c.partida.TituloPartida, "Final del torneo" + std::string(14, ' '));
  Pagina(3);
  EXPECT_EQ(contenido(), antes);
  EXPECT_EQ(v->Txt_Titulo->text(), QStringLiteral("Final del torneo"));
  PulsaSalir();
  Contexto t;
  t.ajustes.RutaDatos = c.ajustes.RutaDatos;
  CargaPartida(t, elegida, true);
  EXPECT_EQ(t.partida.TituloPartida, "Final del torneo" + std::string(14, ' '));
  EXPECT_EQ(contenido().substr(3730), antes.substr(3730));  // the hand records untouched
  EXPECT_NE(leido, t.partida.TituloPartida);
  EXPECT_TRUE(v->VistaPartidas);
}

TEST_F(Acciones, TheTitleBoxTakesOnlyWhatTheGameFileCanHold) {
  PonMesa(a->parejasEnMesa);
  Abre();
  const std::string elegida = a->finalizadas[4];
  ClicIcono(elegida + ".ddt", 530);
  v->Txt_Titulo->selectAll();
  // Typed key by key (Qt's test keys know only ASCII).
  for (const QChar ch : QStringLiteral("Łódź 2€")) {
    QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(v->Txt_Titulo, &tecla);
  }
  EXPECT_EQ(v->Txt_Titulo->text(), QStringLiteral("ód 2€"));
  const std::string titulo = "ód 2€" + std::string(25, ' ');
  EXPECT_EQ(c.partida.TituloPartida, titulo);
  PulsaSalir();
  Contexto t;
  t.ajustes.RutaDatos = c.ajustes.RutaDatos;
  CargaPartida(t, elegida, true);
  EXPECT_EQ(t.partida.TituloPartida, titulo);
}

TEST_F(Acciones, AFailedOpeningSaveKeepsTheWindowShut) {
  PonMesa(a->parejasEnMesa);
  // Its file cannot be written: a folder took its place.
  fs::remove(Ruta(a->parejasEnMesa));
  // The folder has something inside so that it cannot simply be replaced by the file being saved.
  fs::create_directories(Ruta(a->parejasEnMesa) / "dentro");
  const std::int16_t mano = c.partida.NumMano;
  // Builds the window here instead of using the fixture's Abre, because the result of a failed
  // opening is what is being checked.
  VentanaHistorico ventana(c, k, vario);
  EXPECT_FALSE(ventana.Abre());
  EXPECT_TRUE(ventana.Lis_Partidas.empty());
  const auto m = Mensajes();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].argumentos[0], "Error FC en la grabación de la partida");
  EXPECT_FALSE(c.partida.CargarDesdeHistorico);
  EXPECT_EQ(c.partida.CodigoPartida, a->parejasEnMesa);
  EXPECT_EQ(c.partida.NumMano, mano);
  // The window never took the table's place, so there is nothing to draw again.
  EXPECT_EQ(c.headless->Cuenta("RedibujaMesa"), 0);
}

TEST_F(Acciones, ACopyThatCannotBeMadeIsReportedAndTheWindowClosesAsOnAPlainExit) {
  PonMesa(a->parejasEnMesa);
  const EstadoPartida antes = c.partida;
  Abre();
  // The temporary of the copy's code is something that cannot be replaced.
  fs::create_directories(carpeta / "201506011200.ddt.tmp" / "dentro");
  // Taken after the obstacle is in place, so an equal list at the end means that the failed copy
  // left nothing behind.
  const auto archivos = Archivos();
  ClicIcono(a->finalizadas[1] + ".ddt", 530);
  // The first row of the hand list. Making the copy of hand 1 fails on its temporary file, and the
  // table must get back the game it had before the window opened.
  Clic(570, 95 + 20);
  const auto m = Mensajes();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].argumentos[0], "Error FC en la grabación de la partida");
  EXPECT_FALSE(v->isVisible());
  EXPECT_FALSE(c.partida.CargarDesdeHistorico);
  EXPECT_EQ(Archivos(), archivos);
  EXPECT_EQ(c.partida.CodigoPartida, antes.CodigoPartida);
  EXPECT_EQ(c.partida.NumMano, antes.NumMano);
  EXPECT_FALSE(c.partida.PartidaArchivadaAbierta);
  EXPECT_EQ(c.headless->Cuenta("RedibujaMesa"), 1);
}

TEST_F(Acciones, EscAndACloseFromTheSystemDoNothingHelpAndF1OpenTheViewsTopic) {
  PonMesa(a->parejasEnMesa);
  Abre();
  v->activateWindow();
  QTest::keyClick(v.get(), Qt::Key_Escape);
  EXPECT_TRUE(v->isVisible());
  v->close();
  EXPECT_TRUE(v->isVisible());
  Envia(*v->Pic_BotAyuda, QEvent::MouseButtonPress, 10, 10);
  EXPECT_EQ(registro.back(), "ayuda 2181");
  // The one sound is that of the help button; Esc and the refused close are silent.
  EXPECT_EQ(SonidosMotor(), std::vector<int>{9});
  v->Pic_Dat->setFocus();
  QTest::keyClick(v->Pic_Dat, Qt::Key_F1);
  EXPECT_EQ(registro.back(), "ayuda 2181");
  ClicIcono(a->finalizadas[4] + ".ddt", 530);
  EXPECT_EQ(v->Pic_BotSalir->toolTip(), QStringLiteral("Salir de la Lista de manos"));
  EXPECT_EQ(v->Pic_BotAyuda->toolTip(), QStringLiteral("Ayuda sobre la Lista de manos"));
  // The focus is on a child of the window, so F1 has to reach the window from there. The topic
  // follows the view: 2181 for the games and 2182 for the hands.
  v->Pic_BotAdeAtr->setFocus();
  QTest::keyClick(v->Pic_BotAdeAtr, Qt::Key_F1);
  EXPECT_EQ(registro.back(), "ayuda 2182");
  Envia(*v->Pic_BotAyuda, QEvent::MouseButtonPress, 10, 10);
  EXPECT_EQ(registro.back(), "ayuda 2182");
}

TEST_F(Acciones, ADoubleClickOnAnIconIsOnePress) {
  PonMesa(a->parejasEnMesa);
  Abre();
  // Two answers are queued although one question is expected: if the double click counted as two
  // presses, the second question would be answered as well and show up in the count.
  c.headless->Respuestas = {false, false};
  const int r = MuestraFila(a->finalizadas[27] + ".ddt");
  Mueve(570, YFila(r) + 14);
  // Qt reports the second press of a pair as a double click event of its own, which must not start
  // the delete again.
  DobleClic(*v->Pic_Dat, 570, YFila(r) + 14);
  EXPECT_EQ(Mensajes().size(), 1u);
}

}  // namespace
}  // namespace tarvelo::prueba
