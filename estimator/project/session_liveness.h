#pragma once
// Whether a user is still at work: a login keeps a connection to ＲＣ基本情報 open under the
// user's name for as long as the program runs, recorded in the server's catalogue. The locks use
// it to tell a crashed program's left-overs (free for the next taker) from the locks of someone
// still working, and the lock clearing to let anyone clear a crashed user's row.
#include <functional>
#include <string_view>

#include "platform/db/catalogue.h"

namespace estimator::project {

// True when the user (a login name as the lock tables store it) has a live session.
using SessionLiveness = std::function<bool(std::string_view user)>;

// Whether a connection of the user to ＲＣ基本情報 is alive in the server's catalogue.
// otherProcessesOnly leaves this program's own connections out (a login asking whether an
// earlier program of the same user still runs).
bool User_SessionIsLive(platform::db::Catalogue& catalogue, std::string_view user, bool otherProcessesOnly = false);

// The liveness of the users of a server, asked of its catalogue at each call. A catalogue that
// cannot be read counts every user as live: a lock is never taken over on a guess.
SessionLiveness Sessions_Liveness(platform::db::Catalogue& catalogue);

}  // namespace estimator::project
