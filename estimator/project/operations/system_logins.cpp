/*
 * Turns each row of the shared lock table into display text for the login list, putting one blank
 * wherever a file name or activity would come out empty.
 */
#include "estimator/project/operations/system_logins.h"

#include "estimator/project/shared_lock_table.h"
#include "platform/text/utf8.h"

namespace estimator::project::operations {

namespace {
std::string orBlank(const std::string& s) { return s.empty() ? " " : s; }
}  // namespace

std::string shownFileName(const std::string& stored) {
  // Four characters, not bytes: the list's remarks and colour hold the bare project name here.
  std::size_t pos = 0;
  for (int n = 0; n < 4 && pos < stored.size(); ++n) platform::text::nextCodePoint(stored, pos);
  // "Q80_A" leaves pos at 4 and gives "A"; "Q80_" leaves pos at its end, so the whole text is kept
  // instead of nothing.
  return orBlank(pos < stored.size() ? stored.substr(pos) : stored);
}

std::vector<SystemLoginLine> systemLogins(platform::db::Connection& db) {
  std::vector<SystemLoginLine> out;
  for (auto r : db.query("SELECT ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号 FROM 排他共通 ORDER BY rowid")) {
    const std::string project = platform::db::isNull(r[1]) ? "" : platform::db::asText(r[1]);
    const std::string reference = platform::db::isNull(r[2]) ? "" : platform::db::asText(r[2]);
    // NULL becomes -1, and any negative number skips the name lookup below and shows as a blank.
    const int number = platform::db::isNull(r[3]) ? -1 : static_cast<int>(platform::db::asInt(r[3]));
    out.push_back({platform::db::asText(r[0]), shownFileName(project) + " " + shownFileName(reference),
                   orBlank(number < 0 ? "" : HaitaCommon_ShoriName(number))});
  }
  return out;
}

}  // namespace estimator::project::operations
