#pragma once
// The version export of a project (or of masters): the checks before it, the text written from
// one read snapshot of each database, the archive of its one member NAME ".CSV", and the copy
// into the chosen folder as NAME + the mode's extension, written beside and renamed over an old
// file only when whole. Every work file lives in a private folder of its own, removed however
// the export ends.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "estimator/project/exchange/exchange_writer.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::project::exchange {

enum class ExportEnd { Written, Refused, Stopped, Failed };

// The name as typed: "" when accepted, else the refusal to show (empty, forbidden characters, a
// control character, longer than 84 bytes, a character with no Shift-JIS form).
std::string nameRefusal(const std::string& name);

// The checks of OK before the export of a project in modes 2, 4 and 6 (the old layouts' limits):
// false after a refusal; warnings are shown and the export goes on. The screen and the batch
// both run them, so the batch refuses what the screen refuses.
bool projectExportChecks(platform::db::Connection& project, int mode, shell::UserPrompt& prompt);

// Whether a project may go to 7.0 (mode 6): not when its 物件概要１.国際鉄筋フラグ is 1 (7.0
// cannot calculate international bars), nor when it lacks the flag (it must be calculated
// first); false after the message. The manager asks before its file dialog, and
// projectExportChecks asks again.
bool version70Allowed(platform::db::Connection& project, shell::UserPrompt& prompt);

struct ExportRequest {
  int mode = 8;
  std::string name;                    // the export name, without extension
  std::filesystem::path targetFolder;  // where NAME + extension goes
  std::filesystem::path workFolder;    // a private folder is made below it
  bool askOverwrite = true;            // ask before replacing an existing exchange file
  bool keepWorkFiles = false;          // the text and the archive stay in the work folder
};

// Whether the DEBUG LEVEL setting (its stored text, nullopt when missing) keeps the work files
// of exports and imports: a whole number of 99 or more; missing or not a number counts as 0.
bool keepsWorkFiles(const std::optional<std::string>& level);

// One database written into the text (a master file: the database line first).
struct ExportSource {
  platform::db::Connection* db = nullptr;
  std::string masterName;  // "" for a project
};

// The export run. Messages through prompt; the progress shows tables done / tables and the rows.
ExportEnd exportExchange(const ExportRequest& request, const std::vector<ExportSource>& sources, shell::UserPrompt& prompt,
                         platform::progress::ProgressSink& progress);

// The masters a master export offers, in the order it writes them (names without "Q80_").
const std::vector<std::string>& exportedMasters();
inline constexpr std::string_view kMasterExportName = "RCﾏｽﾀｰ";

// A master export (modes 3, 5, 7, 9): the ticked masters (names of exportedMasters), each read
// on a connection open() gives for its database name. Refused when none is ticked; in mode 7
// the joint warnings run on the standards master when it is ticked.
ExportEnd exportMasters(const ExportRequest& request, const std::vector<std::string>& masters,
                        const std::function<platform::db::Connection(const std::string& dbName)>& open,
                        shell::UserPrompt& prompt, platform::progress::ProgressSink& progress);

// The hand repack of a text file: NAME.CSV of the target folder (an exchange text edited by hand)
// packed into the exchange file NAME.Q80 (mode 8) or NAME.Q8M (every other mode) beside it, an
// existing one asked about and replaced only by a whole new one. Written, Refused (a bad name,
// overwrite declined) or Failed (told why).
ExportEnd repackText(const ExportRequest& request, shell::UserPrompt& prompt);

// The exchange file's path for the request.
std::filesystem::path exchangePath(const ExportRequest& request);

}  // namespace estimator::project::exchange
