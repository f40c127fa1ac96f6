#pragma once
// A user at work on another computer, as the server's catalogue sees it: a session on
// ＲＣ基本情報 whose heartbeat is fresh. Tests where another user holds a lock give that user one,
// since a lock of a user without a live session is free for the next taker.
#include <ctime>
#include <filesystem>
#include <string>

#include "estimator/project/connection_state.h"
#include "platform/db/connection.h"
#include "platform/db/server_root.h"

namespace tests {

inline void liveSessionElsewhere(const std::filesystem::path& serverRoot, const std::string& user) {
  platform::db::Connection cat = platform::db::Connection::openFile(platform::db::ServerRoot(serverRoot).catalogueFile());
  cat.exec("INSERT INTO sessions(db, user, host, pid, heartbeat, started) VALUES (?1, ?2, 'another-pc', 4242, ?3, 'b/1')",
           {std::string(estimator::project::kBasicInfo), user, static_cast<std::int64_t>(std::time(nullptr))});
}

}  // namespace tests
