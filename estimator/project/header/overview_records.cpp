/*
 * Inserts the first rows of a new project's header tables and reads back the settings that other
 * code asks for. The writers use plain INSERTs with キー 1, so they create a row and do not change
 * an existing one. No function here opens a transaction; a caller that wants several rows written
 * together has to provide it.
 */
#include "estimator/project/header/overview_records.h"
#include "estimator/shell/lookups/project_conditions.h"

namespace estimator::project::header {

using platform::db::Connection;
using platform::db::val;

void writeNewVersionRow(Connection& project, const ProgramVersion& v) {
  // The three version numbers are bound twice, first for the 作成 columns and then for the 運用
  // columns.
  project.exec(
      "INSERT INTO バージョン (キー, 作成メジャー, 作成マイナ, 作成リビジョン, 運用メジャー, 運用マイナ, 運用リビジョン, "
      "計算終了年, 計算終了月, 計算終了日, 計算終了時, 計算終了分, チェック計算フラグ) VALUES (1, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0)",
      {val(v.major), val(v.minor), val(v.revision), val(v.major), val(v.minor), val(v.revision)});
}

void writeNewOverview1(Connection& project, const std::array<std::string, 5>& titles,
                       const std::array<std::string, 5>& comments) {
  project.exec(
      "INSERT INTO 物件概要１ (キー, タイトル１, タイトル２, タイトル３, タイトル４, タイトル５, "
      "コメント１, コメント２, コメント３, コメント４, コメント５) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {val(titles[0]), val(titles[1]), val(titles[2]), val(titles[3]), val(titles[4]), val(comments[0]),
       val(comments[1]), val(comments[2]), val(comments[3]), val(comments[4])});
}

void writeNewOverview2(Connection& project, int standard) {
  // The literal 1s are the measuring flags, the same value that readOverview2 tests for.
  project.exec("INSERT INTO 物件概要２ (キー, 計算基準コード, コンクリート計測, 型枠計測, 鉄筋計測) VALUES (1, ?, 1, 1, 1)",
               {val(standard)});
}

void writeNewOverview6(Connection& project, const Overview6& v) {
  using platform::numeric::Currency;
  // concrete goes to 減分コンクリート and concrete2 to 減分コンクリート２, which is the last column. Intervals and
  // thresholds are converted to Currency before binding; the diameters stay integers.
  project.exec(
      "INSERT INTO 物件概要６ (キー, 径小, 鉄筋小, 径大, 鉄筋大, 減分コンクリート, 減分型枠開口, 減分型枠接続, 減分鉄筋, "
      "減分コンクリート２) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {val(v.smallDiameter), val(Currency::fromDouble(v.smallInterval)), val(v.largeDiameter),
       val(Currency::fromDouble(v.largeInterval)), val(Currency::fromDouble(v.concrete)),
       val(Currency::fromDouble(v.formworkOpening)), val(Currency::fromDouble(v.formworkConnection)),
       val(Currency::fromDouble(v.rebar)), val(Currency::fromDouble(v.concrete2))});
}

std::optional<Overview2> readOverview2(Connection& project) {
  const platform::db::Rows rows = project.query("SELECT * FROM 物件概要２ ORDER BY キー LIMIT 1");
  // No row gives no result at all, unlike a row whose standard is Null, which gives a result with
  // an empty standard.
  if (rows.empty()) return std::nullopt;
  const auto r = rows[0];
  Overview2 o;
  if (!platform::db::isNull(r["計算基準コード"])) o.standard = static_cast<int>(r.integer("計算基準コード"));
  // Null is tested before the number is read, and both Null and any number other than 1 mean not
  // measured.
  o.concrete = !platform::db::isNull(r["コンクリート計測"]) && r.integer("コンクリート計測") == 1;
  o.formwork = !platform::db::isNull(r["型枠計測"]) && r.integer("型枠計測") == 1;
  o.rebar = !platform::db::isNull(r["鉄筋計測"]) && r.integer("鉄筋計測") == 1;
  return o;
}

bool readInternationalRebar(Connection& project) {
  return shell::lookups::readInternationalBars(project);
}

std::vector<std::string> standardNames(Connection& conn) {
  std::vector<std::string> out;
  // The codes are not returned, so the ORDER BY is what gives a position in the list its meaning.
  for (const auto r : conn.query("SELECT 名称 FROM 計算基準名称 ORDER BY コード")) out.push_back(r.text("名称"));
  return out;
}

}  // namespace estimator::project::header
