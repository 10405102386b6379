// The import of ".dim" files: finished pairs games played elsewhere (in the online
// room) dropped into the data folder. At start-up the user is asked once whether to
// import them all; each file is then checked whole and, when every line passes,
// becomes a game file of the archive marked as imported, and is deleted. A file that
// fails a check is reported, left in place and offered again at the next start-up.
#pragma once

#include <string>

class QWidget;

namespace tarvelo {

struct Contexto;

// Asks and imports, as start-up does before the settings are read. Nothing is asked
// when the data folder holds no ".dim" file; otherwise the splash `careta`, when it
// is still up, is closed before the question. The shared game state is not used as
// the work area: each file is turned into records in a state of its own.
void ImportaPartidasDim(Contexto& c, QWidget* careta = nullptr);

}  // namespace tarvelo
