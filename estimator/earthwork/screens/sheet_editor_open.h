#pragma once
// The way into the sheet editor for what fills sheets from elsewhere (the pile sheet, the
// ground-work rows …): the sheet's lock taken by check and take, the editor opened on the sheet,
// calculated first when asked; the main screen, when it is open, hidden while the editor is and
// shown again with a fresh list when it closes.
#include <QString>
#include <string>

#include "estimator/project/screens/screen_context.h"

namespace estimator::earthwork::screens {

class Form_A08;

// Check and take of the sheet's lock for the user (his own counts as free); a refusal shows who
// holds the sheet, a database error is shown; false then.
bool takeSheetLock(platform::db::Connection& project, int key, const std::string& loginUser);

// The editor on the sheet, or nullptr when its lock was refused (nothing opened).
Form_A08* openSheetEditor(project::screens::ScreenContext& ctx, int key, const QString& name, bool calculate);

}  // namespace estimator::earthwork::screens
