// The export of a project to version 3.0, 3.5 or 4.0: the rules of the copy at their boundaries
// (the letter rule, the digit filter, the cuts, the fixed rows, the 雑拾いＡ append and its key
// limit), what each version's file holds, the refusals that make nothing, and a kill at any write
// leaving no file under the output's name but the whole one, the project unchanged.
#include <algorithm>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "estimator/data/old_layouts.h"
#include "estimator/project/convert/old_project_export.h"
#include "platform/progress/progress_sink.h"
#include "tests/estimator/project/convert/old_fixture.h"
#include "tests/support/kill_run.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"

namespace old_export_test {

namespace cv = estimator::project::convert;
namespace fs = std::filesystem;
using platform::db::Connection;
using platform::db::Value;
using tests::convert::count;

// The progress steps shown, in order ("ＤＢ複写中 5", "概要 10" …).
class RecordedProgress : public platform::progress::NullProgress {
 public:
  void detail(const std::string& text) override { detail_ = text; }
  void setPercent(int percent) override { steps.push_back(detail_ + " " + std::to_string(percent)); }
  std::vector<std::string> steps;

 private:
  std::string detail_;
};

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

class OldExport : public ::testing::Test {
 protected:
  OldExport() : project(f.project()) {}

  int exportTo(int version, const std::string& workDb = "", bool ask = true, cv::OldExportLeftOut* leftOut = nullptr) {
    cv::ExportRequest r{workDb.empty() ? cv::workNameOf(version) : workDb, "テスト物件", out.path(), "出力", ask};
    cv::ExportEnvironment env{project, [this](int v, const fs::path& file) { cv::copyRootTemplate(f.root(), v, file); }, prompt,
                              progress, {5, 2, 19}};
    return cv::Bukken_ConvOut(r, env, leftOut);
  }
  fs::path file(int version) const { return out.path() / ("Q" + std::to_string(version) + "_出力.mdf"); }
  Connection exported(int version) { return Connection::openReader(file(version)); }
  std::string text(Connection& db, const std::string& sql) {
    const auto r = db.query(sql);
    if (r.empty()) return "(no row)";
    return platform::db::isNull(r[0][0]) ? "(Null)" : platform::db::asText(r[0][0]);
  }
  std::string lastMessage() const { return prompt.shown.empty() ? "" : prompt.shown.back().text; }

  tests::ServerFixture f;
  Connection project;
  tests::ScriptedPrompt prompt;
  RecordedProgress progress;
  tests::TempDir out;
};

// One field of a row of its own (キー 1, 2, … in the order of the cases) and what the export
// makes of it.
struct Cell {
  const char* table;
  const char* column;
  const char* value;  // nullptr: Null
  const char* exported;
};

void writeCells(Connection& project, const std::vector<Cell>& cells) {
  std::int64_t key = 0;
  for (const Cell& c : cells)
    project.exec("INSERT INTO \"" + std::string(c.table) + "\" (キー, \"" + c.column + "\") VALUES (?1, ?2)",
                 {Value(++key), c.value ? Value(std::string(c.value)) : Value()});
}

void expectCells(Connection& exported, const std::vector<Cell>& cells) {
  std::int64_t key = 0;
  for (const Cell& c : cells) {
    SCOPED_TRACE(std::string(c.table) + "." + c.column + " " + (c.value ? c.value : "Null"));
    const auto r = exported.query("SELECT \"" + std::string(c.column) + "\" FROM \"" + c.table + "\" WHERE キー = ?1", {Value(++key)});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(platform::db::isNull(r[0][0]) ? "(Null)" : platform::db::asText(r[0][0]), c.exported ? c.exported : "(Null)");
  }
}

// The letter rule: A to K become 0, any other code (a digit, L, an empty text, Null) stays; a
// few columns carry their codes unchanged.
const std::vector<Cell> kCoded = {
    {"基礎リスト", "型枠種別", "C", "0"},          {"基礎リスト", "ベース１短辺材種1", "K", "0"},
    {"基礎リスト", "型枠種別", "3", "3"},          {"基礎リスト", "型枠種別", "", ""},
    {"基礎リスト", "型枠種別", nullptr, nullptr}, {"基礎リスト", "他２材種", "L", "L"},
    {"柱リスト", "フープ一般材種", "A", "0"},       {"梁リスト", "二段受材種", "J", "0"},
    {"壁拾い", "型枠上", "B", "0"},               {"地下壁リスト", "縦筋外端部材種１", "D", "0"},
    {"地下壁リスト", "横筋外端部材種１", "D", "D"}, {"階段リスト", "通し筋上材種", "A", "A"},
    {"階段リスト", "通し筋下材種", "A", "0"},       {"パラペット拾い", "材種", "E", "E"},
    {"雑拾い", "材種", "F", "0"},
};

TEST_F(OldExport, TheLetterRuleRecodesAToKAndKeepsEveryOtherCode) {
  writeCells(project, kCoded);
  ASSERT_EQ(exportTo(40), 0) << lastMessage();
  Connection db = exported(40);
  expectCells(db, kCoded);
}

const std::vector<Cell> kCuts = {
    {"基礎拾い", "通り名", "X1Y2Z3W4", "X1Y2Z3"},  // eight characters: the first six
    {"柱拾い", "通り名２", "Y1  ", "Y1"},
    {"梁拾い", "記号", "G1        ", "G1  "},
    {"床１本拾い", "場所名", "北側の床と庇", "北側の床と庇"},  // six full-width characters fit
    {"壁式拾い", "通り名", "ＡＢＣＤＥＦＧ", "ＡＢＣＤＥＦ"},
};

TEST_F(OldExport, NamesAreCutToTheOldWidths) {
  writeCells(project, kCuts);
  // 変更名称 keeps its first 8 Shift-JIS bytes (10 in the wire table), never half a character.
  project.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 標準名称, 変更名称) VALUES ('1', 'SD295', 'Sあいうえお')");
  project.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 標準名称, 変更名称) VALUES ('2', 'SD345', 'SD345ABCDE')");
  project.exec("INSERT INTO 物件概要３ワイヤー (ワイヤーコード, 変更名称) VALUES (1, 'あいうえおか')");
  project.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 変更名称) VALUES ('1', NULL)");
  ASSERT_EQ(exportTo(30), 0) << lastMessage();
  Connection db = exported(30);
  expectCells(db, kCuts);
  EXPECT_EQ(text(db, "SELECT 変更名称 FROM 物件概要３鉄筋 WHERE 材種コード = '1'"), "Sあいう");  // 7 bytes: the 8th would split え
  EXPECT_EQ(text(db, "SELECT 変更名称 FROM 物件概要３鉄筋 WHERE 材種コード = '2'"), "SD345ABC");
  EXPECT_EQ(text(db, "SELECT 変更名称 FROM 物件概要３ワイヤー"), "あいうえお");
  EXPECT_EQ(text(db, "SELECT 変更名称 FROM 物件概要３コンクリート"), "(Null)");
}

TEST_F(OldExport, CodeTablesKeepTheDigitCodesOnly) {
  for (const char* code : {"1", "9", "A", "K"}) {
    project.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 標準名称) VALUES (?1, 'x')", {std::string(code)});
    project.exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES (?1, 13, 1)", {std::string(code)});
    project.exec("INSERT INTO 物件ロス率 (材種コード, 径, ロス率) VALUES (?1, 13, 1)", {std::string(code)});
    project.exec("INSERT INTO 物件フック１８０ (材種コード, 径, フック長さ) VALUES (?1, 13, 1)", {std::string(code)});
    project.exec("INSERT INTO 物件概要４ (コンクリート強度, 材種コード) VALUES ('1', ?1)", {std::string(code)});
  }
  for (const char* code : {"1", "A", "10"})  // "10": a damaged code of two characters
    project.exec("INSERT INTO 物件概要３型枠 (型枠種別, 標準名称) VALUES (?1, 'x')", {std::string(code)});
  for (std::int64_t key : {23, 24, 30}) project.exec("INSERT INTO 拾い入力画面選択2 (キー, フラグ) VALUES (?1, 1)", {key});
  ASSERT_EQ(exportTo(35), 0) << lastMessage();
  Connection db = exported(35);
  for (const char* table : {"物件概要３鉄筋", "物件単重", "物件ロス率", "物件フック１８０", "物件概要４"}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(count(db, "SELECT count(*) FROM \"" + std::string(table) + "\""), 2);
    EXPECT_EQ(count(db, "SELECT count(*) FROM \"" + std::string(table) + "\" WHERE 材種コード IN ('1', '9')"), 2);
  }
  EXPECT_EQ(text(db, "SELECT group_concat(型枠種別) FROM 物件概要３型枠"), "1");
  EXPECT_EQ(text(db, "SELECT group_concat(キー) FROM 拾い入力画面選択2"), "23");
}

TEST_F(OldExport, TheVersionAndLockTablesGetOneFreshRowWhateverTheProjectHeld) {
  project.exec("DELETE FROM バージョン");
  project.exec("INSERT INTO バージョン (キー, 作成メジャー, 計算終了年) VALUES (1, 9, 2024)");
  project.exec("INSERT INTO バージョン (キー, 作成メジャー) VALUES (2, 8)");
  project.exec("DELETE FROM 物件排他");
  project.exec("INSERT INTO 物件排他 (キー, 計算) VALUES (1, 'someone')");
  ASSERT_EQ(exportTo(40), 0) << lastMessage();
  Connection db = exported(40);
  const auto v = db.query("SELECT * FROM バージョン");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].integer("キー"), 1);
  EXPECT_EQ(v[0].integer("作成メジャー"), 5);
  EXPECT_EQ(v[0].integer("運用リビジョン"), 19);
  EXPECT_EQ(v[0].integer("計算終了年"), 0);
  EXPECT_EQ(count(db, "SELECT count(*) FROM 物件排他"), 1);
  EXPECT_EQ(count(db, "SELECT count(*) FROM 物件排他 WHERE キー = 1 AND 計算 IS NULL"), 1);
}

TEST_F(OldExport, TheBeamListWritesTheBlankCellsOfItsSecondLineAndNothingShifts) {
  project.exec("INSERT INTO 梁リスト (キー, 二段受径, 二段受ピッチ, 主筋１外端上３) VALUES (1, '13', '200', ' 2')");
  ASSERT_EQ(exportTo(30), 0) << lastMessage();
  Connection db = exported(30);
  const auto r = db.query("SELECT 二段受径, 空白１, 二段受ピッチ FROM 梁リスト");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].text("二段受径"), "13");
  EXPECT_EQ(r[0].text("空白１"), "  ");
  EXPECT_EQ(r[0].text("二段受ピッチ"), "200");
  EXPECT_FALSE(db.columnExists("梁リスト", "主筋１外端上３"));  // a later release's column leaves no trace
}

// 3.0 and 3.5 read 雑拾いＡ from neither table: its rows are appended to 雑拾い after the highest
// key, renumbered, up to key 9999 (a warning, once, for the rest); 4.0 reads it and gets it copied.
TEST_F(OldExport, MiscTakeoffAIsAppendedToMiscTakeoffUpToKey9999ForTheVersionsWithoutIt) {
  project.exec("INSERT INTO 雑拾い (キー, 名称) VALUES (9990, 'ABC')");
  for (int i = 1; i <= 20; ++i)
    project.exec("INSERT INTO 雑拾いＡ (キー, 名称, 型枠種別, 材種, 場所名, 記号) VALUES (?1, ?2, 'B', '7', '北側の床と庇の上', NULL)",
                 {std::int64_t{i}, std::string(i == 1 ? "O'K" : "X")});
  ASSERT_EQ(exportTo(35), 0) << lastMessage();
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "警告");
  EXPECT_EQ(prompt.shown[0].text, "雑拾いデータが 9999件以上あります.\n9999件までしか変換されません");
  Connection db = exported(35);
  EXPECT_EQ(text(db, "SELECT min(キー) || '-' || max(キー) || ' ' || count(*) FROM 雑拾い WHERE キー > 9990"), "9991-9999 9");
  const auto first = db.query("SELECT 名称, 型枠種別, 材種, 場所名, 記号 FROM 雑拾い WHERE キー = 9991");
  EXPECT_EQ(first[0].text("名称"), "O'K");
  EXPECT_EQ(first[0].text("型枠種別"), "0");
  EXPECT_EQ(first[0].text("材種"), "7");
  EXPECT_EQ(first[0].text("場所名"), "北側の床と庇");
  EXPECT_TRUE(platform::db::isNull(first[0]["記号"]));  // a Null is written as Null
  EXPECT_EQ(count(db, "SELECT count(*) FROM 雑拾いＡ"), 0);

  prompt.shown.clear();
  ASSERT_EQ(exportTo(40), 0) << lastMessage();
  EXPECT_TRUE(prompt.shown.empty()) << lastMessage();
  Connection v40 = exported(40);
  EXPECT_EQ(count(v40, "SELECT count(*) FROM 雑拾い"), 1);
  EXPECT_EQ(count(v40, "SELECT count(*) FROM 雑拾いＡ"), 20);
  EXPECT_EQ(text(v40, "SELECT 型枠種別 FROM 雑拾いＡ WHERE キー = 1"), "0");
}

TEST_F(OldExport, AnEmptyMiscTakeoffTakesTheAppendedRowsFromKeyOne) {
  for (int i = 1; i <= 3; ++i) project.exec("INSERT INTO 雑拾いＡ (キー) VALUES (?1)", {std::int64_t{i * 10}});
  ASSERT_EQ(exportTo(30), 0) << lastMessage();
  Connection db = exported(30);
  EXPECT_EQ(text(db, "SELECT group_concat(キー) FROM (SELECT キー FROM 雑拾い ORDER BY キー)"), "1,2,3");
}

// What each version's file holds of the parapet tables, 雑基準 and the further tables.
TEST_F(OldExport, EachVersionsFileHoldsWhatItsImportReads) {
  project.exec("INSERT INTO パラペットリスト (キー, 型枠種別) VALUES (1, 'A')");
  project.exec("INSERT INTO パラペット拾い (キー) VALUES (1)");
  project.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 変更名称) VALUES (14, 1, '縦主筋'), (1, 1, 'ﾍﾞｰｽ筋')");
  project.exec("INSERT INTO 梁フカシ基準 (キー, 主筋名称, 主筋継手長さ) VALUES (1, 'RB', '900')");
  for (int version : {40, 35, 30}) {  // a 3.5 and 3.0 export after a 4.0 one hold no 雑基準
    SCOPED_TRACE(version);
    ASSERT_EQ(exportTo(version), 0) << lastMessage();
    Connection db = exported(version);
    EXPECT_EQ(db.tableExists("雑基準"), version == 40);
    EXPECT_EQ(count(db, "SELECT count(*) FROM パラペットリスト"), version == 40 ? 1 : 0);
    EXPECT_EQ(count(db, "SELECT count(*) FROM パラペット拾い"), version == 40 ? 1 : 0);
    EXPECT_EQ(db.tableExists("計算書鉄筋名称"), version != 30);
    if (version == 30) continue;
    // 3.5's import adds the parapet's names itself; 4.0's reads them from the file.
    EXPECT_EQ(count(db, "SELECT count(*) FROM 計算書鉄筋名称 WHERE 部位コード = 14"), version == 40 ? 1 : 0);
    EXPECT_EQ(count(db, "SELECT count(*) FROM 計算書鉄筋名称 WHERE 部位コード = 1"), 1);
    EXPECT_EQ(text(db, "SELECT 主筋名称 FROM 梁フカシ基準"), "RB");
    EXPECT_FALSE(db.columnExists("梁フカシ基準", "主筋継手長さ"));
  }
}

TEST_F(OldExport, TheProgressShowsTheTemplateCopyThenEachGroup) {
  ASSERT_EQ(exportTo(35), 0) << lastMessage();
  const std::vector<std::string> want = {"ＤＢ複写中 5", "概要 10", "基準 10", "基礎 20", "柱 30", "梁 40",
                                         "床 50",       "壁 60",   "階段 70", "雑 80",   "その他 90"};
  EXPECT_EQ(progress.steps, want);
}

TEST_F(OldExport, AnotherWorkNameIsRefusedAndNothingIsMade) {
  for (const char* name : {"Q40_TEMPV3CONV ", "Q40_TEMPV40CONV", "Q30_TEMPV3CONV", ""}) {
    SCOPED_TRACE(name);
    prompt.shown.clear();
    cv::ExportRequest r{name, "テスト物件", out.path(), "出力"};
    cv::ExportEnvironment env{project, [&](int v, const fs::path& file) { cv::copyRootTemplate(f.root(), v, file); }, prompt, progress};
    EXPECT_EQ(cv::Bukken_ConvOut(r, env), 1);
    EXPECT_EQ(lastMessage(), "ZAV/RC Ver5.0の形式ではありません。");
    EXPECT_TRUE(namesIn(out.path()).empty());
  }
}

// An output name holding a control character (C0, DEL or C1, as the exchange export refuses
// them) is refused with what is wrong, and no file is made.
TEST_F(OldExport, AnOutputNameWithAControlCharacterIsRefused) {
  for (const char* name : {"a\x01" "b", "a\tb", "a\x7f", "a\xc2\x85" "b", "a\xc2\x9f"}) {
    SCOPED_TRACE(name);
    prompt.shown.clear();
    cv::ExportRequest r{cv::workNameOf(40), "テスト物件", out.path(), name};
    cv::ExportEnvironment env{project, [&](int v, const fs::path& file) { cv::copyRootTemplate(f.root(), v, file); }, prompt, progress};
    EXPECT_EQ(cv::Bukken_ConvOut(r, env), 1);
    EXPECT_EQ(lastMessage(), "出力ファイル名に制御文字（タブ、改行など）は使えません。");
    EXPECT_TRUE(namesIn(out.path()).empty());
  }
}

// A value the old column cannot hold (a text longer than its width, which only a damaged or
// outside-written project has) stops the export naming table, key and column; no file is made.
// The old columns count Shift-JIS bytes: a full-width character takes two, a half-width kana one.
TEST_F(OldExport, AValueTheOldColumnCannotHoldIsRefusedNamingTableKeyAndColumn) {
  struct Case {
    const char* insert;  // one row of the project
    const char* refusal;  // the parts of the refusal; nullptr: written
  };
  const Case cases[] = {
      {"INSERT INTO 柱リスト (キー, 記号) VALUES (5, 'C1234567890')", "「柱リスト」|キー 5|「記号」|8 バイトまで|11 バイト"},
      {"INSERT INTO 柱リスト (キー, 記号) VALUES (5, '大梁大梁大')", "「柱リスト」|キー 5|「記号」|8 バイトまで|10 バイト"},
      {"INSERT INTO 柱リスト (キー, 記号) VALUES (5, '大梁大梁')", nullptr},
      {"INSERT INTO 柱リスト (キー, 記号) VALUES (5, 'ｱｲｳｴｵｶｷｸ')", nullptr},
      {"INSERT INTO 物件概要３鉄筋 (材種コード, 標準名称) VALUES ('1', 'あいうえおかきくけこさしすせそたちつてと')",
       "「物件概要３鉄筋」|材種コード 1|「標準名称」|32 バイトまで|40 バイト"},
      {"INSERT INTO 物件概要３鉄筋 (材種コード, 標準名称) VALUES ('1', 'あいうえおかきくけこさしすせそた')", nullptr},  // 32 bytes
      // Cut to six characters, a name of full-width characters fills the old column's 12 bytes.
      {"INSERT INTO 基礎拾い (キー, 通り名) VALUES (5, '通り芯ＡＢＣＤ')", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.insert);
    prompt.shown.clear();
    project.exec("DELETE FROM 柱リスト");
    project.exec("DELETE FROM 物件概要３鉄筋");
    project.exec("DELETE FROM 基礎拾い");
    fs::remove(file(30));
    project.exec(c.insert);
    if (!c.refusal) {
      EXPECT_EQ(exportTo(30), 0) << lastMessage();
      continue;
    }
    EXPECT_EQ(exportTo(30), 1);
    const std::string m = lastMessage();
    for (std::string_view parts = c.refusal; !parts.empty();) {
      const std::size_t bar = std::min(parts.find('|'), parts.size());
      EXPECT_NE(m.find(parts.substr(0, bar)), std::string::npos) << parts.substr(0, bar) << "\n" << m;
      parts.remove_prefix(std::min(bar + 1, parts.size()));
    }
    EXPECT_TRUE(namesIn(out.path()).empty());
  }
}

// What the old layout has no place for is counted for the end message, by table and column with
// the first keys: a value of a column the old table lacks, the rows of a table the version reads
// none of (the parapet tables for 3.0 and 3.5, the hand take-off sheets for 3.0, the lists no old
// version has). What comes back with the file is not: Null, blanks, 0, the fill the upgrade gives
// an older project's column, and the rows the layout's rule leaves out (a letter-coded material),
// which the import makes again. The file is made all the same.
TEST_F(OldExport, WhatTheOldLayoutHasNoPlaceForIsNamedWithTheFirstKeys) {
  for (const char* sql : {
           "INSERT INTO 雑拾い (キー, 真数長さ, 真数ピッチ, 行色属性) VALUES (1, '  1200', ' 200', 0)",
           "INSERT INTO 雑拾い (キー, 真数長さ, 真数ピッチ, 行色属性) VALUES (2, '   900', '    ', NULL)",
           "INSERT INTO 雑拾い (キー, 真数長さ, 真数ピッチ) VALUES (3, '      ', NULL)",
           "INSERT INTO 雑拾い (キー, 真数長さ) VALUES (4, '1500')",
           "INSERT INTO 雑拾い (キー, 真数長さ) VALUES (5, '1600')",
           "INSERT INTO 雑拾いＡ (キー, 真数長さ) VALUES (7, '　 ')",
           "INSERT INTO 雑拾いＡ (キー, 真数ピッチ) VALUES (8, '300')",
           "DELETE FROM 基礎基準",
           "INSERT INTO 基礎基準 (キー, コーナー定着1) VALUES (1, 'S2')",  // the upgrade's fill
           "INSERT INTO 基礎基準 (キー, コーナー定着1) VALUES (2, 'S3')",
           "DELETE FROM 計算情報",
           "INSERT INTO 計算情報 (キー, 鉄筋集計単位) VALUES (1, 2)",
           "INSERT INTO 物件概要３鉄筋 (材種コード, 標準名称, 変更名称) VALUES ('A', 'SD390', 'SD390')",
           "INSERT INTO パラペットリスト (キー, 記号) VALUES (1, 'R1')",
           "INSERT INTO パラペットリスト (キー, 記号) VALUES (2, 'R2')",
           "INSERT INTO 手拾い０１ (キー, 計算式) VALUES (1, '1+2')",
           "INSERT INTO スリーブリスト (キー, 記号) VALUES (1, 'SL1')",
       })
    project.exec(sql);
  struct Place {
    const char* table;
    const char* column;
    std::size_t rows;
    std::vector<std::string> keys;
  };
  const std::vector<Place> everyVersion = {
      {"雑拾い", "真数長さ", 4, {"キー 1", "キー 2", "キー 4"}},
      {"雑拾い", "真数ピッチ", 1, {"キー 1"}},
      {"基礎基準", "コーナー定着1", 1, {"キー 2"}},
      {"計算情報", "鉄筋集計単位", 1, {"キー 1"}},
  };
  struct Case {
    int version;
    std::vector<Place> more;
  };
  const Case cases[] = {
      {30, {{"雑拾いＡ", "真数ピッチ", 1, {"キー 8"}}, {"パラペットリスト", "", 2, {"キー 1", "キー 2"}}, {"スリーブリスト", "", 1, {"キー 1"}},
            {"手拾い０１", "", 1, {"キー 1"}}}},
      {35, {{"雑拾いＡ", "真数ピッチ", 1, {"キー 8"}}, {"パラペットリスト", "", 2, {"キー 1", "キー 2"}}, {"スリーブリスト", "", 1, {"キー 1"}}}},
      {40, {{"雑拾いＡ", "真数ピッチ", 1, {"キー 8"}}, {"スリーブリスト", "", 1, {"キー 1"}}}},
  };
  const auto text = [](const std::string& table, const std::string& column, std::size_t rows, const std::vector<std::string>& keys) {
    std::string k;
    for (const std::string& key : keys) k += (k.empty() ? "" : ", ") + key;
    return table + "." + column + " " + std::to_string(rows) + " (" + k + ")";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    cv::OldExportLeftOut leftOut;
    ASSERT_EQ(exportTo(c.version, "", false, &leftOut), 0) << lastMessage();
    EXPECT_TRUE(fs::is_regular_file(file(c.version)));
    std::set<std::string> want, got;
    for (const auto* list : {&everyVersion, &c.more})
      for (const Place& p : *list) want.insert(text(p.table, p.column, p.rows, p.keys));
    for (const cv::LeftOutPlace& p : leftOut.places()) got.insert(text(p.table, p.column, p.rows, p.firstKeys));
    EXPECT_EQ(got, want);
  }
  // The end message's lines: a column, whole rows; three keys at most, "…" for the rest.
  cv::OldExportLeftOut leftOut;
  ASSERT_EQ(exportTo(40, "", false, &leftOut), 0) << lastMessage();
  const std::string t = leftOut.text();
  EXPECT_TRUE(t.starts_with("旧バージョンの形式にないため出力しなかった値があります:\n")) << t;
  for (const char* line : {"\n「雑拾い」の「真数長さ」 4 行（キー 1、キー 2、キー 4 …）", "\n「スリーブリスト」 1 行（キー 1）"})
    EXPECT_NE(t.find(line), std::string::npos) << t;
}

TEST_F(OldExport, AnOutputFileOfTheNameIsReplacedOnlyWhenTheUserAgrees) {
  { std::ofstream(file(30)) << "kept"; }
  prompt.answers = {tests::ScriptedPrompt::Answer::No};
  EXPECT_EQ(exportTo(30), 1);
  EXPECT_EQ(bytesOf(file(30)), "kept");
  prompt.answers = {tests::ScriptedPrompt::Answer::Yes};
  ASSERT_EQ(exportTo(30), 0) << lastMessage();
  Connection db = exported(30);
  EXPECT_TRUE(estimator::data::old_layout::matchesTemplate(db, 30));
  EXPECT_EQ(namesIn(out.path()), std::vector<std::string>{"Q30_出力.mdf"});
}

// An export killed at any of its writes leaves under the output's name nothing, or the whole
// file (an old file of the name until then), and the project as it was; the next export to the
// folder removes the killed run's work folder.
class KilledOldExport : public OldExport, public ::testing::WithParamInterface<std::string> {};

TEST_P(KilledOldExport, LeavesNoFileUnderTheOutputsNameButTheWholeOne) {
  project.exec("INSERT INTO 柱リスト (キー, 記号) VALUES (1, 'C1')");
  project.exec("INSERT INTO 雑拾いＡ (キー, 名称) VALUES (1, 'X')");
  project.close();
  const fs::path projectFile = f.catalogue().fileOf(*f.catalogue().find(f.projectDbName()));
  const std::string before = bytesOf(projectFile);
  { std::ofstream(file(35)) << "old"; }
  const auto end = tests::runKilledAt(GetParam(), [&] {
    platform::db::Catalogue catalogue(platform::db::ServerRoot(f.root()), "killed");
    Connection p = catalogue.open(f.projectDbName());
    tests::ScriptedPrompt childPrompt;
    childPrompt.answers = {tests::ScriptedPrompt::Answer::Yes};
    platform::progress::NullProgress childProgress;
    cv::ExportRequest r{cv::workNameOf(35), "テスト物件", out.path(), "出力"};
    cv::ExportEnvironment env{p, [&](int v, const fs::path& to) { cv::copyRootTemplate(f.root(), v, to); }, childPrompt,
                              childProgress};
    if (cv::Bukken_ConvOut(r, env) != 0) throw 1;
  });
  ASSERT_EQ(end, tests::ChildEnd::Killed);
  EXPECT_EQ(bytesOf(projectFile), before);
  if (bytesOf(file(35)) != "old") {
    Connection db = Connection::openReader(file(35));
    EXPECT_TRUE(estimator::data::old_layout::matchesTemplate(db, 35));
    EXPECT_EQ(count(db, "SELECT count(*) FROM 柱リスト"), 1);
    EXPECT_EQ(count(db, "SELECT count(*) FROM 雑拾い"), 1);
  }
  for (const std::string& n : namesIn(out.path()))
    EXPECT_TRUE(n == "Q35_出力.mdf" || n.starts_with("oldexport-")) << n;
  // The next export there takes the killed run's folder away.
  project = f.project();
  prompt.answers = {tests::ScriptedPrompt::Answer::Yes};
  ASSERT_EQ(exportTo(35), 0) << lastMessage();
  EXPECT_EQ(namesIn(out.path()), std::vector<std::string>{"Q35_出力.mdf"});
}

INSTANTIATE_TEST_SUITE_P(Writes, KilledOldExport,
                         ::testing::Values("owned_folder.made", "old_export.template", "old_export.table", "old_export.table#26",
                                           "old_export.table#52", "old_export.table#90", "old_export.before_placing",
                                           "old_export.placed"),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           std::string n = i.param.starts_with("old_export.") ? i.param.substr(i.param.find('.') + 1) : i.param;
                           std::replace(n.begin(), n.end(), '.', '_');
                           std::replace(n.begin(), n.end(), '#', '_');
                           return n;
                         });

}  // namespace old_export_test
