#pragma once
// The user's guide's worked project (docs/first-estimate.md) as the guide builds it: made by
// 新規作成 with the first standard, what is measured and the concrete and formwork chosen as its
// 概要 step says, its storey table read from the guide itself and stored as the storey sheet stores
// its rows, the sections of C1, G1 and S1 and its Z1 line, its worked C9, G9 and S7 lines,
// ①床計算 set to １本拾い.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "estimator/project/header/storey_table.h"
#include "estimator/project/new_project/new_project.h"
#include "platform/progress/progress_sink.h"
#include "tests/support/guide_text.h"
#include "tests/support/scripted_prompt.h"

namespace tests {

// 新規作成 of the project with the first standard; what the creation said when it was refused.
inline std::string createGuideProject(estimator::project::ConnectionState& state, platform::db::Catalogue& catalogue,
                                      const std::string& name) {
  namespace np = estimator::project::new_project;
  ScriptedPrompt prompt;
  platform::progress::NullProgress progress;
  np::NewProjectEnvironment env{state, catalogue, prompt, progress};
  np::NewProjectRequest request{name, "", 0};
  request.openWhenMade = false;
  if (np::createNewProject(request, env).status == np::NewProjectStatus::Created) return "";
  std::string said;
  for (const auto& p : prompt.shown) said += p.text + "\n";
  return said.empty() ? "not created" : said;
}

// The guide's input of the project (every step after 新規作成).
inline void fillGuideProject(platform::db::Connection& db) {
  namespace header = estimator::project::header;
  // 物件概要２ ②計測する部材: コンクリート and 型枠, 鉄筋 unticked; 物件概要３: concrete A and formwork 1
  // chosen in コンクリート設定 and 型枠設定.
  db.exec("UPDATE 物件概要２ SET コンクリート計測 = 1, 型枠計測 = 1, 鉄筋計測 = 0");
  db.exec("UPDATE 物件概要３コンクリート SET 選択区分 = 1 WHERE コンクリート強度 = 'A'");
  db.exec("UPDATE 物件概要３型枠 SET 選択区分 = 1 WHERE 型枠種別 = '1'");
  ASSERT_EQ(db.query("SELECT * FROM 物件概要３コンクリート WHERE 選択区分 = 1 AND コンクリート強度 = 'A'").size(), 1u);
  ASSERT_EQ(db.query("SELECT * FROM 物件概要３型枠 WHERE 選択区分 = 1 AND 型枠種別 = '1'").size(), 1u);

  // 階基準: the guide's worked table, each line a record of the sheet (cell 1 its first character).
  const std::vector<std::string> lines = guideStoreyTable();
  ASSERT_EQ(lines.size(), 4u) << "the guide's worked storey table";
  std::vector<std::u32string> records;
  for (const std::string& line : lines) {
    std::u32string record(std::size_t(header::kStoreyRecordCells), U' ');
    for (std::size_t i = 0; i < line.size() && i < record.size(); ++i) record[i] = static_cast<unsigned char>(line[i]);
    records.push_back(record);
  }
  header::writeStoreyTable(db, header::storeyRowsFromRecords(records));

  // The lists: C1 600 x 800 from F to 2, G1 350 x 700 on 1 and 2, S1 150 thick on 1 and 2.
  db.exec("INSERT INTO 柱リスト (キー, ＳＥＱ, 区分Ｃ１, 区分Ｃ２, 記号, 階１, 階２, コンクリート強度, 型枠種別, 断面短辺, 断面長辺) "
          "VALUES (1, '   1', 'C1', 'C2', 'C1      ', 'F ', ' 2', 'A', '1', ' 600', ' 800')");
  db.exec("INSERT INTO 梁リスト (キー, ＳＥＱ, 区分Ｇ１, 区分Ｇ２, 部位, 記号, 階１, 階２, コンクリート強度, 型枠種別, 梁巾, 梁成) "
          "VALUES (1, '   1', 'G1', 'G2', 'G ', 'G1      ', ' 1', ' 2', 'A', '1', ' 350', ' 700')");
  db.exec("INSERT INTO 床一般リスト (キー, ＳＥＱ, 区分Ｓ１, 部位, 記号, 階１, 階２, コンクリート強度, 床種別, 厚, 型枠種別) "
          "VALUES (1, '   1', 'S1', ' ', 'S1      ', ' 1', ' 2', 'A', '1', ' 150', '1')");
  // The miscellaneous data: the guide's worked Z1 line, 1.50 m³ by length on 1.
  db.exec("INSERT INTO 雑資料リスト (キー, ＳＥＱ, 区分Ｚ１, 部位, 記号, 階１, 階２, 単位, 長さ１, 長さ２, コンクリート強度, コンクリート数量) "
          "VALUES (1, '   1', 'Z1', 'W ', 'Z1      ', ' 1', '  ', '1', ' 2500', '     ', 'A', '   150')");
  // The take-offs: the guide's worked C9, G9 and S7 lines.
  db.exec("INSERT INTO 柱拾い (キー, ＳＥＱ, 区分Ｃ９, Ｔ, 記号, 通り名２, 台数) VALUES (1, '   1', 'C9', 'T', 'X1      ', 'Y1  ', ' 2')");
  db.exec("INSERT INTO 柱拾い (キー, ＳＥＱ, 区分Ｃ９, Ｔ, 記号, 階１, 基礎高) VALUES (2, '   2', 'C9', ' ', 'C1      ', 'F ', ' 500')");
  db.exec("INSERT INTO 柱拾い (キー, ＳＥＱ, 区分Ｃ９, Ｔ, 記号, 階１, 階２) VALUES (3, '   3', 'C9', ' ', 'C1      ', ' 1', ' 2')");
  db.exec("INSERT INTO 梁拾い (キー, ＳＥＱ, 区分Ｇ９, Ｔ, 部位, 記号, 階１, スパン長) VALUES (1, '   1', 'G9', 'T', 'G ', 'G1        ', ' 2', ' 6000')");
  db.exec("INSERT INTO 梁拾い (キー, ＳＥＱ, 区分Ｇ９, Ｔ, 部位, 記号, 左端部指示, 左端部記号寸法) "
          "VALUES (2, '   2', 'G9', ' ', 'G ', 'G1        ', 'C', 'CC1     ')");
  db.exec("INSERT INTO 床１本拾い (キー, ＳＥＱ, 区分Ｓ７, 部位, 記号, 階１, 階２, Ｘ方向, Ｙ方向, 個所, Ｘ１寸法記号, Ｘ２寸法記号, Ｙ１寸法記号, "
          "Ｙ２寸法記号) VALUES (1, '   1', 'S7', ' ', 'S1      ', ' 1', ' 2', '  6000', '  4500', ' 1', '     300', '     300', '     300', "
          "'     300')");
  // 条件設定, 共通, ①床計算: １本拾い.
  db.exec("UPDATE 計算情報 SET 床計算 = 3");
}

}  // namespace tests
