// The filter of the boxes where a game's title is typed (the table's game-data panel
// and the history's hand list): the title is stored in the game file's single-byte
// code page, so only what that page holds goes in.
#pragma once

#include <QChar>

class QLineEdit;

namespace tarvelo {

// Whether a character can go into a game's title: one the game file's code page holds,
// and no control character.
bool CaracterTituloValido(QChar c);

// Gives the box a validator that drops from every typed or pasted text each character
// a title cannot hold, keeping the cursor where it was among the others.
void FiltraTitulo(QLineEdit& caja);

}  // namespace tarvelo
