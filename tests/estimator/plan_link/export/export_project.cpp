/*
 * Builds a project database in a temp folder and fills it with rows for the export tests. The
 * constructor makes the tables; storey and row each put together one INSERT, with column names as
 * text and values bound, and threeStoreys and fillEveryList lay down fixed data through them.
 * fillEveryList starts with threeStoreys, so a test calls one or the other, not both.
 */
#include "tests/estimator/plan_link/export/export_project.h"

#include <vector>

#include "estimator/data/schema.h"

namespace tests {

using platform::db::Value;

// file() reads dir_, which the class declares ahead of conn_ and so has ready here. The same order
// closes the connection before the folder object is destroyed.
ExportProject::ExportProject() : conn_(platform::db::Connection::openFile(file(), false)) {
  conn_.execScript(estimator::data::projectScript());
  // Runs after the project script, so a shared table which that script already made is left as it
  // is.
  for (const auto& s : estimator::data::sharedTables())
    if (!conn_.tableExists(s.name)) conn_.execScript(s.statement);
}

void ExportProject::storey(int key, const std::string& vertical, const std::string& horizontal, const std::string& height,
                           std::initializer_list<std::pair<const char*, std::string>> more) {
  // Names, marks and values grow together, one of each per column; if they fell out of step, the
  // values would go to the wrong columns or the statement would fail.
  std::string cols = "キー, 階垂直, 階水平, 階高", marks = "?, ?, ?, ?";
  std::vector<Value> values{std::int64_t{key}, vertical, horizontal, height};
  for (const auto& [c, v] : more) {
    cols += std::string(", ") + c;
    marks += ", ?";
    values.push_back(v);
  }
  conn_.exec("INSERT INTO 階基準 (" + cols + ") VALUES (" + marks + ")", values);
}

void ExportProject::threeStoreys() {
  // Values are given already padded, as the tables hold them: two characters for a storey name,
  // five for a height. The last row has its name in the horizontal column and a blank height.
  storey(1, "F ", "  ", " 1500");
  storey(2, " 1", "  ", " 3500");
  storey(3, " 2", "  ", " 3500");
  storey(4, "  ", "R ", "     ", {{"コンクリート水平", "A"}});
}

// The golden files in plan_export_test.cpp are compared byte for byte with the export of these
// rows, and the kill test updates some of them by key, so a value changed here has to be followed
// there.
void ExportProject::fillEveryList() {
  threeStoreys();
  // 選択区分 is 1, 0 and NULL in turn, so the export meets a row in each state.
  conn_.exec("INSERT INTO 物件概要３型枠 (型枠種別, 変更名称, 選択区分) VALUES ('1', '普通合板', 1), ('2', '打放し', 0), ('3', '化粧', NULL)");
  conn_.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称, 選択区分) VALUES ('A', 'SD295', 1), ('B', 'SD345', 1)");
  conn_.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 変更名称, 選択区分) VALUES ('A', 'Fc21', 1), ('B', 'Fc24', 0)");
  conn_.exec("INSERT INTO 物件概要３ワイヤー (ワイヤーコード, 変更名称, 選択区分) VALUES (1, '6-150', 1), (2, '', 1)");
  conn_.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (1, '本 体', 1), (2, '外構', 0)");
  row("計算情報", {{"高所型枠ボーダー", "4500"}});
  row("物件概要１", {{"工事ＮＯ年", "2020"}, {"工事ＮＯ月", " 4"}, {"工事ＮＯ日", " 1"}, {"工事ＮＯ棟", "2"}});
  row("基礎リスト", {{"記号", "F1"}, {"階１", "F "}, {"形状コード", " "}, {"断面短辺１", " 2000"}, {"断面長辺１", " 2400"},
                  {"断面高さ１", " 800"}});
  row("基礎リスト", {{"記号", "FG1"}, {"階１", "F "}, {"形状コード", "G"}, {"断面短辺１", " 900"}, {"断面短辺２", " 400"},
                  {"断面高さ１", " 900"}, {"断面高さ２", " 300"}});
  row("柱リスト", {{"記号", "C1"}, {"階１", " 1"}, {"階２", " 2"}, {"断面短辺", " 600"}, {"断面長辺", " 600"}, {"柱種別", "2"}});
  row("梁リスト", {{"部位", "G "}, {"記号", "G1"}, {"階１", " 2"}, {"階２", "R "}, {"梁巾", " 400"}, {"梁成", " 700"}});
  row("梁リスト", {{"部位", "FG"}, {"記号", "FG1"}, {"階１", "F "}, {"梁巾", " 450"}, {"梁成", "1200"}});
  row("床一般リスト", {{"部位", " "}, {"記号", "S1"}, {"階１", " 2"}, {"階２", "R "}, {"厚", " 150"}, {"床種別", "5"}});
  row("床一般リスト", {{"部位", "T"}, {"記号", "FS1"}, {"階１", "F "}, {"厚", " 300"}});
  row("壁リスト", {{"記号", "W18"}, {"階１", " 1"}, {"階２", " 2"}, {"厚", " 180"}});
  row("建具開口リスト", {{"記号", "AW1"}, {"寸法Ｗ", "  1800"}, {"寸法Ｈ", "  1200"}});
  row("階段リスト", {{"記号", "K1"}, {"階１", " 1"}, {"厚", " 150"}, {"踊り場厚", " 200"}});
  row("パラペットリスト", {{"記号", "PA1"}, {"階１", " 2"}, {"厚", " 150"}, {"高さ１", " 600"}});
  row("スリーブリスト", {{"記号", "SL1"}, {"直径", " 150"}});
}

void ExportProject::row(const std::string& table, std::initializer_list<std::pair<const char*, std::string>> cols) {
  std::string names, marks;
  std::vector<Value> values;
  bool keyed = false;
  for (const auto& [c, v] : cols) {
    // Compared as a string, since == on two const char* would compare addresses.
    keyed = keyed || std::string(c) == "キー";
    names += (names.empty() ? "" : ", ") + std::string(c);
    marks += marks.empty() ? "?" : ", ?";
    values.push_back(v);
  }
  if (!keyed) {
    // An empty table has no maximum, and ifnull turns that into 0, so its first key is 1. In
    // 基礎リスト, F1 gets 1 and FG1 then gets 2.
    const auto k = conn_.query("SELECT ifnull(max(キー), 0) + 1 FROM " + table);
    // The leading comma relies on the caller having given at least one column.
    names += ", キー";
    marks += ", ?";
    values.push_back(k[0][0]);
  }
  conn_.exec("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", values);
}

}  // namespace tests
