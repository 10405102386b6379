#include "kit_fixture.h"

#include <QPixmap>
#include <QWidget>
#include <QtEndian>

#include <chrono>
#include <ctime>

namespace tarvelo::prueba {
namespace {

TEST(FactorPausa, FollowsTheSpeedCurveInFourDecimals) {
  const struct {
    int velocidad;
    std::int64_t factor;
  } casos[] = {{0, 79998}, {25, 33749}, {40, 17279}, {45, 13310}, {50, 10000},
               {60, 7155},  {75, 3536},  {90, 894},   {100, 0},    {-5, 79998}, {120, 0}};
  for (const auto& c : casos) EXPECT_EQ(FactorPausa(c.velocidad), c.factor) << "speed " << c.velocidad;
}

using PausaTest = KitTest;

TEST_F(PausaTest, WaitsScaledUnitsFromItsOwnStart) {
  const struct {
    int velocidad, unidades;
    std::uint32_t transcurrido;  // the first reading past the target
  } casos[] = {{50, 500, 501}, {0, 500, 4000}, {100, 500, 1}, {50, 0, 1}, {50, -20, 1}};
  for (const auto& c : casos) {
    k.VelocidadJuego = c.velocidad;
    const std::uint32_t inicio = reloj_->ahora;
    Pausa(k, c.unidades);
    EXPECT_EQ(reloj_->ahora - 1 - inicio, c.transcurrido) << c.velocidad << " " << c.unidades;
    EXPECT_EQ(k.InicioPausa, 0u);
  }
}

TEST_F(PausaTest, PresetStartWaitsOnlyTheRest) {
  const std::uint32_t inicio = reloj_->ahora;
  k.InicioPausa = inicio;
  reloj_->ahora += 30;
  Pausa(k, 40);
  EXPECT_EQ(reloj_->ahora - 1, inicio + 41);  // about 10 ms more than the drawing
  EXPECT_EQ(k.InicioPausa, 0u);
  const std::uint32_t siguiente = reloj_->ahora;
  Pausa(k, 40);
  EXPECT_EQ(reloj_->ahora - 1, siguiente + 41);
}

TEST_F(PausaTest, LastsTheSameAcrossTheClockWrap) {
  reloj_->ahora = 0xFFFFFF00u;
  Pausa(k, 500);
  EXPECT_EQ(reloj_->ahora - 1, 0xFFFFFF00u + 501u);  // wrapped to 245
}

// The real clock: a pause of one second at the middle speed sleeps through it,
// taking far less than a tenth of a second of the processor, and ends on time: not
// before the second, and well before two (a busy machine may wake it late, never by a
// second; a clock in the wrong unit would be off by far more).
TEST(PausaReal, SleepsInsteadOfSpinning) {
  ContextoKit k;
  k.VelocidadJuego = 50;
  const std::clock_t cpu = std::clock();
  const auto inicio = std::chrono::steady_clock::now();
  Pausa(k, 1000);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio);
  const double cpuSegundos = double(std::clock() - cpu) / CLOCKS_PER_SEC;
  EXPECT_GE(ms.count(), 1000);
  EXPECT_LT(ms.count(), 2000);
  EXPECT_LT(cpuSegundos, 0.05);
  EXPECT_EQ(k.InicioPausa, 0u);
}

using SonidoTest = KitTest;

TEST_F(SonidoTest, EveryResourceHasItsLengthRateAndDepth) {
  const struct {
    int id, ms, hz, bits;
  } sonidos[] = {{1, 100, 22050, 8},  {2, 150, 22050, 8},  {3, 260, 22050, 8}, {4, 150, 24000, 16},
                 {5, 120, 11025, 8},  {6, 20, 22050, 8},   {7, 20, 22050, 8},  {9, 50, 24000, 16},
                 {11, 170, 11025, 8}, {12, 460, 22050, 8}, {14, 3740, 22050, 8}, {15, 2920, 22050, 8}};
  for (const auto& s : sonidos) {
    const QByteArray wav = BytesSonido(s.id);
    ASSERT_GT(wav.size(), 44) << s.id;
    const auto* d = reinterpret_cast<const uchar*>(wav.constData());
    EXPECT_EQ(qFromLittleEndian<quint16>(d + 20), 1) << "PCM " << s.id;
    EXPECT_EQ(qFromLittleEndian<quint16>(d + 22), 1) << "mono " << s.id;
    EXPECT_EQ(int(qFromLittleEndian<quint32>(d + 24)), s.hz) << s.id;
    EXPECT_EQ(qFromLittleEndian<quint16>(d + 34), s.bits) << s.id;
    EXPECT_NEAR(DuracionWav(wav), s.ms, 1) << s.id;
  }
  for (int sinSonido : {0, 8, 10, 13, 16}) EXPECT_TRUE(BytesSonido(sinSonido).isEmpty()) << sinSonido;
}

TEST_F(SonidoTest, DuracionWavRejectsWhatIsNotAPcmWave) {
  EXPECT_EQ(DuracionWav(QByteArray()), -1);
  EXPECT_EQ(DuracionWav(QByteArray("RIFF\0\0\0\0WAVE", 12)), -1);
  EXPECT_EQ(DuracionWav(BytesSonido(6).left(30)), -1);  // cut inside the format chunk
  QByteArray comprimido = BytesSonido(6);
  comprimido[20] = 2;
  EXPECT_EQ(DuracionWav(comprimido), -1);
}

TEST_F(SonidoTest, AsynchronousSoundIsCutByTheNextOne) {
  TocaSonido(k, 1, 14);
  TocaSonido(k, 0, 6);
  EXPECT_EQ(registro, (Registro{"para", "toca 14", "para", "toca 6", "duerme 20"}));
}

TEST_F(SonidoTest, MissingSoundStopsThePlayingOneAndPlaysNothing) {
  TocaSonido(k, 0, 8);
  EXPECT_EQ(registro, (Registro{"para"}));
}

TEST_F(SonidoTest, SoundsOffDoNothingAtAll) {
  k.Sonido = false;
  TocaSonido(k, 0, 9);
  TocaSonido(k, 1, 14);
  EXPECT_TRUE(registro.empty());
}

// No audio device: nothing is played, but a synchronous sound still lasts its
// length (a blink timed by it stays on the screen); an asynchronous one returns.
TEST_F(SonidoTest, NoDeviceIsSilentButKeepsTheLength) {
  altavoz_->disponible = false;
  TocaSonido(k, 0, 12);
  TocaSonido(k, 1, 14);
  TocaSonido(k, 0, 8);
  EXPECT_EQ(registro, (Registro{"duerme 460"}));
}

// The real loudspeaker and clock: whether this machine has an audio output or
// not (CI has none), a synchronous sound takes at least its own length, 460 ms, and
// ends. How much a busy machine adds has no bound worth asserting (two seconds were
// seen under load); that the length is waited once is the headless test's above. The
// device is looked for first: the first look starts the audio system, which is no
// part of the sound's length.
TEST(SonidoReal, SynchronousSoundLastsItsLengthWithOrWithoutADevice) {
  ContextoKit k;
  ASSERT_NE(k.Altavoz, nullptr);
  k.Altavoz->Disponible();
  const auto inicio = std::chrono::steady_clock::now();
  TocaSonido(k, 0, 12);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio);
  EXPECT_GE(ms.count(), 459);
  EXPECT_LT(ms.count(), 460 + 10000);
}

using PunteroTest = KitTest;

TEST_F(PunteroTest, StandardCodesUseTheToolkitsPointers) {
  QWidget ventana;
  QWidget w(&ventana);
  const struct {
    int codigo;
    Qt::CursorShape forma;
  } casos[] = {{1, Qt::ArrowCursor}, {7, Qt::SizeVerCursor}, {9, Qt::SizeHorCursor},
               {11, Qt::WaitCursor}, {12, Qt::ForbiddenCursor}};
  for (const auto& c : casos) {
    PonCursor(k, &w, c.codigo);
    EXPECT_EQ(w.cursor().shape(), c.forma) << c.codigo;
    EXPECT_EQ(k.CursorActual, c.codigo);
  }
  PonCursor(k, &w, 0);
  EXPECT_FALSE(w.testAttribute(Qt::WA_SetCursor));
  EXPECT_EQ(k.CursorActual, 0);
}

TEST_F(PunteroTest, ProgramCodesLoadTheirPictureAndHotSpot) {
  QWidget w;
  for (const auto& p : PunterosPrograma) {
    PonCursor(k, &w, p.Codigo);
    EXPECT_EQ(w.cursor().shape(), Qt::BitmapCursor) << p.Codigo;
    EXPECT_EQ(w.cursor().pixmap().size(), QSize(32, 32)) << p.Codigo;
    EXPECT_EQ(w.cursor().hotSpot(), QPoint(p.X, p.Y)) << p.Codigo;
    EXPECT_EQ(k.CursorActual, p.Codigo);
  }
  // The pointing hand's hot spot is on its finger, not on a clear pixel.
  PonCursor(k, &w, 21);
  EXPECT_GT(qAlpha(w.cursor().pixmap().toImage().pixel(13, 2)), 0);
}

TEST_F(PunteroTest, CodeWithoutPictureGivesTheDefaultPointer) {
  QWidget ventana;
  QWidget w(&ventana);
  PonCursor(k, &w, 21);
  PonCursor(k, &w, 24);
  EXPECT_FALSE(w.testAttribute(Qt::WA_SetCursor));
  EXPECT_EQ(k.CursorActual, 24);
  PonCursor(k, nullptr, 26);
  EXPECT_EQ(k.CursorActual, 26);
}

}  // namespace
}  // namespace tarvelo::prueba
