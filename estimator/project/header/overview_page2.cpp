/*
 * Loads and saves the standard names, the standard number and the measuring flags, and guards a
 * change of standard with a mark in the lock table. Names and flags are saved together, while the
 * standard number has its own write so that it can come after the tables were copied. The order
 * for a change is to set the mark, copy, store the number and clear the mark.
 */
#include "estimator/project/header/overview_page2.h"

#include "estimator/project/screen_locks.h"
#include "estimator/shell/field_text.h"

namespace estimator::project::header {

namespace {

using platform::db::val;

// 物件排他 columns 1 to 41 by position: the screens and jobs a change of standard must not run
// beside; 概要２ (the page itself) is left out.
bool blocksChange(std::size_t position) { return position >= 1 && position <= 41 && position != 2; }

}  // namespace

Overview2Form readOverview2Form(platform::db::Connection& project) {
  Overview2Form f;
  for (const auto r : project.query("SELECT コード, 名称 FROM 計算基準名称 ORDER BY コード")) {
    if (platform::db::isNull(r[0])) continue;
    const auto code = platform::db::asInt(r[0]);
    if (code >= 0 && code < kStandardCount) f.names[std::size_t(code)] = platform::db::asText(r[1]);
  }
  const auto rows = project.query("SELECT 計算基準コード, コンクリート計測, 型枠計測, 鉄筋計測 FROM 物件概要２ ORDER BY キー");
  // Without a row the names already read are still returned, with no standard chosen and the flags
  // clear.
  if (rows.empty()) return f;
  const auto r = rows[0];
  if (!platform::db::isNull(r[0])) {
    const auto code = platform::db::asInt(r[0]);
    if (code >= 0 && code < kStandardCount) f.standard = int(code);
  }
  f.concrete = platform::db::asInt(r[1]) == 1;
  f.formwork = platform::db::asInt(r[2]) == 1;
  f.rebar = platform::db::asInt(r[3]) == 1;
  return f;
}

int loadedStandard(const Overview2Form& form) { return form.standard < 0 ? 0 : form.standard; }

void saveNamesAndFlags(platform::db::Connection& project, const Overview2Form& form) {
  platform::db::Transaction tx = project.begin(platform::db::TxMode::Immediate);
  // Deleting everything first also removes rows with codes outside 0-4, which the reader passes
  // over.
  project.exec("DELETE FROM 計算基準名称");
  for (int code = 0; code < kStandardCount; ++code)
    project.exec("INSERT INTO 計算基準名称 (コード, 名称) VALUES (?, ?)", {val(code), val(form.names[std::size_t(code)])});
  project.exec("UPDATE 物件概要２ SET コンクリート計測 = ?, 型枠計測 = ?, 鉄筋計測 = ?",
               {val(form.concrete ? 1 : 0), val(form.formwork ? 1 : 0), val(form.rebar ? 1 : 0)});
  tx.commit();
}

std::optional<std::string> markStandardChange(platform::db::Connection& project, const std::string& loginUser) {
  // Immediate takes the write lock before the read, so no other connection can register a screen
  // between the check and the mark.
  platform::db::Transaction tx = project.begin(platform::db::TxMode::Immediate);
  // The test goes by column position, so the column order of this table matters and a column must
  // not be inserted among the first 41.
  const auto rows = project.query("SELECT * FROM 物件排他 ORDER BY キー");
  if (rows.empty()) project.exec("INSERT INTO 物件排他 (キー) VALUES (1)");
  else
    for (std::size_t c = 0; c < rows.columns().size(); ++c) {
      if (!blocksChange(c)) continue;
      const std::string holder = shell::trimSpaces(platform::db::asText(rows[0][c]));
      if (!holder.empty()) return Haita_RefusalText(holder, Haita_ColumnSpelling(rows.columns()[c]), false);  // rolled back
    }
  project.exec("UPDATE 物件排他 SET 計算基準変更 = ?", {val(loginUser)});
  tx.commit();
  return std::nullopt;
}

// Clears the mark whoever set it; the user is not compared.
void clearStandardChange(platform::db::Connection& project) { project.exec("UPDATE 物件排他 SET 計算基準変更 = NULL"); }

void writeStandardCode(platform::db::Connection& project, int standard) {
  project.exec("UPDATE 物件概要２ SET 計算基準コード = ?", {val(standard)});
}

}  // namespace estimator::project::header
