/*
 * Loads and stores the ground-work settings of a project: standards, options and slab marks. The
 * readers leave zeros where rows are missing, so an empty project still gives a full set of
 * values. Both saves go through the same helpers for the slab ticks and the options row, each
 * inside its own transaction. Reading and updating pick the options row separately, by the lowest
 * キー, and the two choices must stay in step.
 */
#include "estimator/earthwork/groundwork/settings.h"

#include <cmath>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"
#include "platform/db/transaction_scope.h"

namespace estimator::earthwork::groundwork {

namespace db = platform::db;

std::array<StandardMillimetres, kPartCount> readStandards(db::Connection& project) {
  std::array<StandardMillimetres, kPartCount> out{};
  std::size_t i = 0;
  // Rows fill the array in キー order, whatever the key values are. The false returned once the last
  // place is filled ends the reading, so a surplus row cannot write past the array.
  project.each("SELECT 捨てコンクリート厚, 砂利地業厚, 出幅 FROM 地業基準 ORDER BY キー", {}, [&](const db::RowView& v) {
    for (std::size_t c = 0; c < 3; ++c) out[i][c] = static_cast<int>(db::asInt(v[c], 0));
    return ++i < out.size();
  });
  return out;
}

EarthworkOptions readOptions(db::Connection& project) {
  const auto rows = project.query(
      "SELECT 根切り詳細式, 根切りまるめ, 根切り深さ別, 根切り部位別, 地業部位別, 止め型枠有無, ＲＣ礎版取込, 雑拾い基礎検索,"
      " ＧＢ選択指示, 建設発生土, 根切りラップル FROM 土工事オプション ORDER BY キー LIMIT 1");
  if (rows.empty()) return {};
  auto at = [&](std::size_t c) { return static_cast<int>(db::asInt(rows[0][c], 0)); };
  // Filled by position: the SELECT list and the members of EarthworkOptions must keep the same
  // order, or a value lands in the wrong option unnoticed.
  return {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9), at(10)};
}

std::vector<SlabMark> readSlabMarks(db::Connection& project) {
  std::vector<SlabMark> out;
  project.each("SELECT 記号, 記号印刷 FROM 床資料計算 WHERE 部位コード = 9 ORDER BY 部位コード, 記号", {},
               [&](const db::RowView& v) {
                 const std::string mark = db::asText(v[0]);
                 // The first row of a mark wins, so its 記号印刷 decides how the mark is shown.
                 for (const SlabMark& s : out)
                   if (s.mark == mark) return true;
                 out.push_back({mark, 0, db::asText(v[1]) == "1"});
                 return true;
               });
  project.each("SELECT 記号, 地業部位 FROM 地業部位スラブ ORDER BY 記号", {}, [&](const db::RowView& v) {
    // Both sides are compared without trailing blanks. A stored tick whose mark is not in the
    // floor data is passed over.
    const std::string mark = shell::trimRight(db::asText(v[0]));
    for (SlabMark& s : out)
      if (shell::trimRight(s.mark) == mark) {
        s.part = static_cast<int>(db::asInt(v[1], 0));
        break;
      }
    return true;
  });
  return out;
}

int standardCell(const std::string& text) {
  const auto v = shell::parseNumericText(text);
  // The range is tested before rounding because a larger value would not fit an int; it gives 0,
  // as text does. 12.5 gives 13 and -12.5 gives -13.
  if (!v || std::fabs(*v) > 2147483647.0) return 0;
  return static_cast<int>(std::lround(*v));
}

namespace {

// Rewrites the whole table, so it belongs inside the caller's transaction: an error after the
// DELETE would otherwise lose the old ticks.
void saveSlabMarks(db::Connection& project, const std::vector<SlabMark>& slabs) {
  project.exec("DELETE FROM 地業部位スラブ");
  auto insert = project.prepare("INSERT INTO 地業部位スラブ (記号, 地業部位) VALUES (?1, ?2)");
  for (const SlabMark& s : slabs)
    insert.executeWith({db::Value(shell::lookups::leftChars(s.mark, 8)), db::val(s.part == 1 ? 1 : 0)});
}

// The first row of 土工事オプション, made when the table has none, so the options are kept.
void ensureOptionsRow(db::Connection& project) {
  if (project.query("SELECT キー FROM 土工事オプション LIMIT 1").empty())
    project.exec(
        "INSERT INTO 土工事オプション (キー, 根切り詳細式, 根切りまるめ, 根切り深さ別, 根切り部位別, 地業部位別, 止め型枠有無,"
        " ＲＣ礎版取込, 雑拾い基礎検索, ＧＢ選択指示, 建設発生土, 根切りラップル) VALUES (1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
}

// The key of the first row (the options are that row's).
const char* const kFirstOptionsRow = " WHERE rowid = (SELECT rowid FROM 土工事オプション ORDER BY キー LIMIT 1)";

// Any value other than 1, such as 2 or -1, is stored as 0.
int bit(int v) { return v == 1 ? 1 : 0; }

}  // namespace

void saveGroundworkSettings(db::Connection& project, const std::array<StandardMillimetres, kPartCount>& standards,
                            const std::vector<SlabMark>& slabs, const EarthworkOptions& o) {
  db::TransactionScope tx(project);
  project.exec("DELETE FROM 地業基準");
  auto insert = project.prepare("INSERT INTO 地業基準 (キー, 項目名称, 捨てコンクリート厚, 砂利地業厚, 出幅) VALUES (?1, ?2, ?3, ?4, ?5)");
  for (std::size_t i = 0; i < standards.size(); ++i)
    insert.executeWith({db::val(static_cast<int>(i + 1)), db::Value(std::string(kStandardNames[i])), db::val(standards[i][0]),
                        db::val(standards[i][1]), db::val(standards[i][2])});
  saveSlabMarks(project, slabs);
  // Must come before the UPDATE, which would match no row in an empty table and lose the options
  // without an error.
  ensureOptionsRow(project);
  project.exec(std::string("UPDATE 土工事オプション SET 地業部位別 = ?1, 雑拾い基礎検索 = ?2, ＧＢ選択指示 = ?3, 止め型枠有無 = ?4") +
                   kFirstOptionsRow,
               {db::val(bit(o.beddingByPart)), db::val(bit(o.miscFootings)), db::val(bit(o.storeyOneBeams)), db::val(bit(o.formwork))});
  tx.commit();
}

void savePlanImportSettings(db::Connection& project, const std::vector<SlabMark>& slabs, const EarthworkOptions& o) {
  db::TransactionScope tx(project);
  saveSlabMarks(project, slabs);
  ensureOptionsRow(project);
  project.exec(std::string("UPDATE 土工事オプション SET 根切り詳細式 = ?1, 根切りまるめ = ?2, 根切り深さ別 = ?3, 根切り部位別 = ?4,"
                           " 地業部位別 = ?5, 止め型枠有無 = ?6, ＲＣ礎版取込 = 0, 建設発生土 = ?7, 根切りラップル = ?8") +
                   kFirstOptionsRow,
               {db::val(bit(o.detailed)), db::val(bit(o.rounding)), db::val(bit(o.byDepth)), db::val(bit(o.byPart)),
                db::val(bit(o.beddingByPart)), db::val(bit(o.formwork)), db::val(bit(o.surplus)), db::val(bit(o.rubbleExcavation))});
  tx.commit();
}

}  // namespace estimator::earthwork::groundwork
