// Pauses scaled by the game speed, the program's sounds and its mouse pointers.
// None of them lets pending window events run.
#pragma once

#include <QByteArray>
#include <QCursor>

#include <cstdint>

class QWidget;

namespace tarvelo {

struct ContextoKit;

// Waits `unidades` speed-scaled milliseconds, counting from InicioPausa when a
// caller preset it; resets InicioPausa to 0.
void Pausa(ContextoKit& k, int unidades);
// Milliseconds per unit at a game speed, in ten-thousandths (speed 50 gives 10000).
std::int64_t FactorPausa(int velocidadJuego);

// Plays sound `id`: modo 1 returns at once, any other mode when the sound has ended.
void TocaSonido(ContextoKit& k, int modo, int id);
// The WAV image of a sound, empty when the program has no sound of that id.
QByteArray BytesSonido(int id);
// Length of a PCM WAV image in milliseconds, -1 when it is not one.
int DuracionWav(const QByteArray& wav);

// Gives the control the pointer of the code and records it in CursorActual.
void PonCursor(ContextoKit& k, QWidget* control, int codigo);
// Whether the control itself shows the pointer of the code (0: the default one).
// CursorActual is shared by every control; a control that must know its own state
// asks this instead.
bool MuestraPuntero(const ContextoKit& k, const QWidget& control, int codigo);

}  // namespace tarvelo
