#pragma once
// The end of the desktop session (the user logging off, the machine shutting down) closes the
// program as its own exit command does: `close` runs that exit and says whether the program's
// windows went (false: one of them stayed, a refusal said or Cancel chosen). Where the session
// lets the program ask, the exit asks what it asks and a window that stays cancels the end of
// the session, so nothing open goes unstored; where it does not, nothing runs that could ask, and
// the session ends the program as it would without this.
#include <functional>

namespace ui {

void closeWhenTheSessionEnds(std::function<bool()> close);

// A modal window of the program is shown (a dialog, a box being answered): the routine that
// opened it still runs under it and has not yet taken what was typed there, so an exit run now
// would go on without it. A program's `close` refuses the end of the session then.
bool modalWindowOpen();

}  // namespace ui
