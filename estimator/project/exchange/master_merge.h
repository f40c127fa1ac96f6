#pragma once
// The version import of the masters (modes 3, 5, 7, 9): the ticked masters of an exchange file
// merged into this installation's masters, row by row by each table's key (found by name);
// only the tables with a key are written, nothing is deleted.
//
// Pass 1 reads the whole text and checks it (field counts, every value of the rows to merge
// against its column) before anything is written. Pass 2 merges each master in one transaction
// of its own, with the 7.0 follow-ups (the joint rows by diameter of the standards master, the
// 99 structure divisions of the names master) inside it; a failure rolls that master back and
// stops, the message naming the masters merged and the one that failed.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::project::exchange {

// The key columns of a master's table; empty when the table is not merged.
std::vector<std::string> mergeKeys(const std::string& master, const std::string& table);

struct MasterImportRequest {
  int mode = 9;                      // 3, 5, 7 or 9
  std::filesystem::path file;        // the exchange file
  std::filesystem::path workFolder;  // a private folder is made below it
  std::vector<std::string> masters;  // the ticked masters (names without "Q80_")
  bool keepWorkFiles = false;        // the extracted text stays in the work folder
};

// kImportLoaded merged ("マスターデータ変換処理が終了しました。" shown); kImportRefused before
// anything was read (no file, no master ticked, the archive not read); kImportFailed once the
// reading began (told why).
int importMasters(const MasterImportRequest& request, const std::function<platform::db::Connection(const std::string& dbName)>& open,
                  shell::UserPrompt& prompt, platform::progress::ProgressSink& progress);

}  // namespace estimator::project::exchange
