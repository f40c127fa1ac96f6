/*
 * These tests cover loading the print settings row and the zoom into a `PrintState`, and writing
 * both back. The small text rules for dates and zoom are tested directly with tables of cases. The
 * rest goes through `Prt_Read`, `storePrintSettings`, `keepZoom` and `Get_Title` against a project
 * database and a settings file in a temporary folder. The load takes its row from the database but
 * the zoom from the file, so a test that skips the file must expect a warning.
 */
#include "estimator/output/print/print_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/estimator/output/print/print_fixture.h"

namespace estimator::output::print {
namespace {

// The five columns in the order `dateText` takes them, with the text and result expected. `with` 0
// means no date is printed.
struct DateCase {
  int with, type, year, month, day;
  const char* text;
  bool ok;
};

class PrintDateText : public ::testing::TestWithParam<DateCase> {};

TEST_P(PrintDateText, FromTheFiveColumns) {
  std::string out;
  const DateCase& c = GetParam();
  EXPECT_EQ(dateText(c.with, c.type, c.year, c.month, c.day, out), c.ok);
  EXPECT_EQ(out, c.text);
}

// Month and day are padded with a space to two places, so March 5 gives " 3" and " 5". With the
// date switched off, the invalid type 4 is not looked at and the result is still true; switched
// on, types 0 and 4 both give "Error." and false.
INSTANTIATE_TEST_SUITE_P(Cases, PrintDateText,
                         ::testing::Values(DateCase{1, 1, 2026, 3, 5, "2026. 3. 5", true},
                                           DateCase{1, 2, 2026, 12, 25, "2026/12/25", true},
                                           DateCase{1, 3, 2026, 3, 15, "2026年 3月15日", true},
                                           DateCase{0, 4, 2026, 3, 15, "", true},
                                           DateCase{1, 4, 2026, 3, 15, "Error.", false},
                                           DateCase{1, 0, 2026, 3, 15, "Error.", false}));

struct ZoomCase {
  const char* text;
  bool ok;
  int zoom;
};

class PrintZoomText : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(PrintZoomText, ANumberWithinRange) {
  // The zoom is compared only when the text is accepted; what a refused text leaves in `z` is not
  // fixed by this test.
  int z = -1;
  EXPECT_EQ(zoomFromText(GetParam().text, z), GetParam().ok);
  if (GetParam().ok) {
    EXPECT_EQ(z, GetParam().zoom);
  }
}

// Surrounding spaces are allowed and fractions are rounded, so " 120.6 " gives 121. The limits are
// uneven: -32767 is accepted but 32767 is not.
INSTANTIATE_TEST_SUITE_P(Cases, PrintZoomText,
                         ::testing::Values(ZoomCase{"85", true, 85}, ZoomCase{" 120.6 ", true, 121},
                                           ZoomCase{"-32767", true, -32767}, ZoomCase{"32767", false, 0},
                                           ZoomCase{"&H8000000F", false, 0}, ZoomCase{"", false, 0},
                                           ZoomCase{"85x", false, 0}));

using PrintRead = tests::print::PrintProject;

TEST_F(PrintRead, NoRowIsNothingToPrint) {
  PrintState s;
  EXPECT_EQ(Prt_Read(db, names, guide, prompt, s), ReadOutcome::NoRow);
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(PrintRead, FlagsReadByTheirRule) {
  // A readable zoom keeps the load quiet, which the empty prompt list at the end relies on.
  guide.Guide_Write("画面", "ズーム", "120");
  row("日付有無, 日付タイプ, 日付年, 日付月, 日付日, 予備文字１, 予備文字２, 予備数字９, 階別部位別集計表, ＰＣ集計表, "
      "部位別集計表, プルーフリスト",
      {1, 2, 2026, 7, 4, "1", "0", 2, 2, 1, -1, 0});
  PrintState s;
  ASSERT_EQ(Prt_Read(db, names, guide, prompt, s), ReadOutcome::Loaded);
  EXPECT_EQ(s.settings.dateText, "2026/ 7/ 4");
  // Flags are indexed by report code, and the rule differs by column: the same stored 2 sets flag
  // 4 but not flag 24.
  const auto& f = s.settings.flags;
  EXPECT_TRUE(f[16]);   // "1"
  EXPECT_FALSE(f[17]);  // "0"
  EXPECT_TRUE(f[4]);    // 2: not 0
  EXPECT_FALSE(f[24]);  // 2: not 1
  EXPECT_TRUE(f[25]);
  EXPECT_TRUE(f[6]);    // -1: not 0
  EXPECT_FALSE(f[5]);
  EXPECT_EQ(s.zoom, 120);
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(PrintRead, RangesDefaultsAndElementCodes) {
  // Two of the three divisions are selected, which is where the `divisionCount` of 2 comes from.
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 選択区分) VALUES (1, 1), (2, 1), (3, 0)");
  row("日付有無, 躯体区分範囲, 躯体区分Ｓ, 躯体区分Ｅ, 外構躯体区分範囲, 外構躯体区分Ｓ, 外構躯体区分Ｅ, 階記号１部位, "
      "階記号２部位, 記号別階別１部位, 外構計算書１部位, 予備数字８",
      {0, 0, 5, 6, 1, 3, 4, 2, 3, 1, 85, 12});
  PrintState s;
  ASSERT_EQ(Prt_Read(db, names, guide, prompt, s), ReadOutcome::Loaded);
  const PrintSettings& p = s.settings;
  EXPECT_EQ(p.dateText, "");
  // The range switch is 0, so the stored 5 and 6 are ignored and the full 1 to 99 applies. The
  // exterior switch is 1, so its stored 3 and 4 are used. The proof range has no stored values and
  // falls back to 1 to 9999.
  EXPECT_EQ(p.divisionFrom, 1);
  EXPECT_EQ(p.divisionTo, 99);
  EXPECT_EQ(p.exteriorDivisionFrom, 3);
  EXPECT_EQ(p.exteriorDivisionTo, 4);
  EXPECT_EQ(p.proofFrom, 1);
  EXPECT_EQ(p.proofTo, 9999);
  // The fixture gives code 6 display order 2 and code 9 display order 3, so the stored 2 and 3
  // become 6 and 9.
  EXPECT_EQ(p.floorSymbol.element1, 6) << "display order 2 is the column";
  EXPECT_EQ(p.floorSymbol.element2, 9);
  EXPECT_EQ(p.signFloor.element1, 1);
  EXPECT_EQ(p.exteriorCalculation.element1, 85) << "taken as stored";
  EXPECT_EQ(p.stockBits, 12);
  EXPECT_EQ(s.divisionCount, 2);
  // no settings file: the zoom warning, once, then 85
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, kZoomWarning);
  EXPECT_EQ(prompt.shown[0].title, "ｴﾗｰﾒｯｾｰｼﾞ");
  EXPECT_EQ(s.zoom, 85);
}

// The settings file as a broken installation or a user's editor leaves it: a zoom that cannot be
// read (no file, no key, an empty one, not a number, no file to read) is warned of once and 85
// used; the file is read, never written, by the load.
struct SettingsFileCase {
  const char* name;
  const char* text;  // the file's text; nullptr: no file; "/": a folder in its place
  bool warned;
  int zoom;
};

class PrintSettingsFile : public tests::print::PrintProject, public ::testing::WithParamInterface<SettingsFileCase> {};

TEST_P(PrintSettingsFile, WarnsWhenTheZoomCannotBeRead) {
  const SettingsFileCase& c = GetParam();
  const auto file = dir / "VODIRIDA.ini";
  // A folder under the file's name exists but cannot be read as a file, so this case differs from
  // having no file.
  if (c.text && std::string_view(c.text) == "/") std::filesystem::create_directory(file);
  else if (c.text) std::ofstream(file) << c.text;
  row("日付有無", {0});
  PrintState s;
  ASSERT_EQ(Prt_Read(db, names, guide, prompt, s), ReadOutcome::Loaded);
  EXPECT_EQ(s.zoom, c.zoom);
  ASSERT_EQ(prompt.shown.size(), c.warned ? 1u : 0u);
  if (c.warned) {
    EXPECT_EQ(prompt.shown[0].text, kZoomWarning);
    EXPECT_EQ(prompt.shown[0].title, "ｴﾗｰﾒｯｾｰｼﾞ");
    EXPECT_EQ(prompt.shown[0].icon, estimator::shell::PromptIcon::Critical);
  }
  if (!c.text) {
    EXPECT_FALSE(std::filesystem::exists(file)) << "no file is made";
  }
  if (c.text && std::string_view(c.text) != "/") {
    // The whole file is compared, so an added key or a changed line ending would show up as well.
    std::ifstream in(file);
    const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(now, c.text) << "the file is left as it was";
  }
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintSettingsFile,
    ::testing::Values(SettingsFileCase{"None", nullptr, true, 85},
                      SettingsFileCase{"NoKey", "[画面]\n入力ﾓｰﾄﾞ=1\n[G柱ﾘｽﾄ]\n柱種別=説明\n", true, 85},
                      SettingsFileCase{"EmptyKey", "[画面]\nズーム=\n", true, 85},
                      SettingsFileCase{"NotANumber", "[画面]\nズーム=大\n", true, 85},
                      SettingsFileCase{"Complete", "[画面]\n入力ﾓｰﾄﾞ=1\n簡易ﾁｪｯｸ=0\nズーム=140\n[G柱ﾘｽﾄ]\n柱種別=説明\n", false, 140},
                      SettingsFileCase{"Unreadable", "/", true, 85}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintRead, AnInvalidDateTypeEndsTheLoad) {
  row("日付有無, 日付タイプ, 日付年, 日付月, 日付日", {1, 4, 2026, 1, 1});
  PrintState s;
  EXPECT_EQ(Prt_Read(db, names, guide, prompt, s), ReadOutcome::BadDateType);
  // The error text stays in the state, so callers must go by the returned outcome and not use the
  // date.
  EXPECT_EQ(s.settings.dateText, "Error.");
}

TEST_F(PrintRead, TheStoreReplacesTheRowInOneTransaction) {
  row("日付有無, 部位別集計表", {1, 1});
  // The store replaces the whole row rather than updating columns, so the map must carry every
  // value that is to be kept, the key included.
  storePrintSettings(db, {{"キー", 1}, {"日付有無", 0}, {"部位別集計表", 0}, {"階別集計表", 1}});
  auto rows = db.query("SELECT 日付有無, 部位別集計表, 階別集計表 FROM 印刷情報");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(platform::db::asInt(rows[0][2]), 1);
  // A failing store (a column the table lacks) keeps the row as it was.
  EXPECT_ANY_THROW(storePrintSettings(db, {{"キー", 1}, {"無い列", 1}}));
  rows = db.query("SELECT 日付有無, 部位別集計表, 階別集計表 FROM 印刷情報");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(platform::db::asInt(rows[0][2]), 1);
  EXPECT_FALSE(db.inTransaction());
}

TEST_F(PrintRead, TheZoomIsKeptInTheSettingsFile) {
  PrintState s;
  EXPECT_TRUE(keepZoom(guide, prompt, s, 140));
  EXPECT_EQ(s.zoom, 140);
  EXPECT_EQ(guide.Guide_Read("画面", "ズーム"), "140");
  // The folder does not exist, so the write fails; the caller gets false and the user is told
  // once.
  const estimator::shell::guide::GuideSettings nowhere("/nonexistent-folder/VODIRIDA.ini");
  EXPECT_FALSE(keepZoom(nowhere, prompt, s, 90));
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, kIniWriteFailed);
  EXPECT_EQ(prompt.shown[0].title, "確認");
}

TEST_F(PrintRead, TheTitleIsTheProjectName) {
  // With no project row the title is empty text and not an error.
  EXPECT_EQ(Get_Title(db), "");
  db.exec("INSERT INTO 物件概要１ (キー, 工事名称) VALUES (1, ?)", {"試験工事"});
  EXPECT_EQ(Get_Title(db), "試験工事");
}

}  // namespace
}  // namespace estimator::output::print
