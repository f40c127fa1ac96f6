#pragma once
// Database administration of a server: attaching and detaching databases by folder kind,
// shrinking, sweeping idle connections, finding master files and looking up where a database
// is attached. A thin layer over the catalogue that keeps the system's status codes and
// messages; the catalogue does the work.
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/connection_state.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/catalogue.h"

namespace estimator::project {

class DbAdmin {
 public:
  DbAdmin(ConnectionState& state, platform::db::Catalogue& catalogue, shell::UserPrompt& prompt)
      : state_(state), catalogue_(catalogue), prompt_(prompt) {}

  // Attaches a database from the folder of its kind: "0" the current folder, "1" the masters,
  // "2" the server work folder, "40" the server archive work folder, "3" and "39" this
  // workstation's work folders. 0: attached, or already attached from the same file. -1 after
  // the message name + "のアタッチに失敗しました" (also when the name is attached from another
  // file: that is a failure, not the database being there), with the right this user lacks on
  // its next line where the file is one it may not open. The older layouts "30" and "35"
  // give -1. check: how the file is checked first (AttachCheck::Header for a file known whole).
  int DB_Attach(std::string_view dbName, std::string_view kind,
                platform::db::AttachCheck check = platform::db::AttachCheck::Open);
  // 0: detached, or nothing to detach. -1, silently, while another process still uses it or
  // the file cannot be closed cleanly. Kinds "0", "1" and "2".
  int DB_Detach(std::string_view dbName, std::string_view kind, const platform::db::WaitHooks& hooks = {});
  // Why the last DB_Attach or DB_Detach failed where the file is one this user may not open
  // (another user's for that user alone, of a group this user is not of): the right missing in
  // the user's words ("「Q80_x.mdf」を操作する権限がありません。"), which a repair or a restart would
  // not give; "" otherwise.
  const std::string& refusal() const { return refusal_; }
  // Several databases of the current folder detached together (their catalogue rows go in one
  // commit), each waiting up to hooks.timeout for its own sessions: per name, whether it is
  // detached (or was not attached). Those not detached are attached as before.
  std::vector<bool> DB_DetachAll(const std::vector<std::string>& dbNames, const platform::db::WaitHooks& hooks);
  // Of each name of the last DB_DetachAll, in its order, as refusal() of one: the right this user
  // lacks where its file is one it may not open; "" otherwise.
  const std::vector<std::string>& refusals() const { return refusals_; }
  // Closing the project's connection releases its file; nothing more is needed.
  void Set_AutoClose() {}
  // 0 when the database was compacted, -1 on any failure.
  int DB_Shrink(std::string_view dbName);
  // Removes the session records of processes that have ended; live connections are never cut.
  void Kill_SleepingProcs(std::string_view dbName);
  // The master file matching fileName ("Q80_…​.mdf") in letter case and width, less ".mdf";
  // "" when none.
  std::string Find_MstFileName(std::string_view fileName) const;
  // 1 and the folder of its file (relative to the server root, no "\" at the end) when the
  // database of fileName ("Q80_x.mdf") is attached; 0 when not, or after showing an error.
  int MDFDirChk(std::string_view fileName, std::string& folder);

 private:
  // The folder of a kind in the catalogue's form; empty for kinds that have none here.
  std::string folderOf(std::string_view kind, platform::db::FolderKind& out) const;

  ConnectionState& state_;
  platform::db::Catalogue& catalogue_;
  shell::UserPrompt& prompt_;
  std::string refusal_;
  std::vector<std::string> refusals_;
};

}  // namespace estimator::project
