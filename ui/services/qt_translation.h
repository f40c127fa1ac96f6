#pragma once
// Qt's own texts (the print, page set-up and file dialogs, the standard buttons) in Japanese, as
// every screen of both programs is, whatever the locale the program runs under.
#include <QString>

namespace ui {

// Installs Qt's Japanese translation into the application once (later calls do nothing);
// false when the translation is not installed (scripts/setup.sh installs it), and Qt's own
// texts then stay English. Call after the application object is made.
bool installQtTranslation();

// The folder Qt's translations are looked for in.
QString qtTranslationFolder();

}  // namespace ui
