// A text in a number column of a settings table the calculation takes numbers from (the overview
// tables, the element standards, the anchorage rules, the unit weights, the options) stops the
// program's run before the checks, naming the table, the column and the text, where the value
// read as 0 without a word: the embedded engine keeps a text there, the server refuses one. A
// number stored as a text with blanks about it is a number. Each case starts from a project of
// the golden dumps.
#include <gtest/gtest.h>

#include "tests/estimator/calc/dumps/calc_dump_cases.h"
#include "tests/estimator/calc/dumps/calc_dump_run.h"

namespace {

using namespace tests::calc_dumps;

struct TextCase {
  const char* name;
  const char* project;  // of the golden dumps
  const char* sql;      // what puts the text there
  const char* table;    // the failing stage, and the table the failure names
  const char* named;    // the failure after the stage; "" the run calculates
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

const TextCase kTextCases[] = {
    {"Measures", "column", "UPDATE 物件概要２ SET 鉄筋計測 = 'abc'", "物件概要２", "物件概要２の鉄筋計測「abc」が数値ではありません"},
    {"StockLength", "beam_bars", "UPDATE 物件概要６ SET 鉄筋大 = 'abc'", "物件概要６", "物件概要６の鉄筋大「abc」が数値ではありません"},
    {"BarClass", "column", "INSERT INTO 物件概要３鉄筋 (材種コード, 鉄筋区分, 選択区分) VALUES ('Z', 'abc', 1)", "物件概要３鉄筋",
     "物件概要３鉄筋の鉄筋区分「abc」が数値ではありません"},
    {"Anchorage", "beam_bars", "INSERT INTO 物件概要４ (コンクリート強度, 材種コード, Ｓ１径倍) VALUES ('Z', 'Z', 'abc')", "物件概要４",
     "物件概要４のＳ１径倍「abc」が数値ではありません"},
    {"UnitWeight", "beam_bars", "INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('1', 99, 'abc')", "物件単重",
     "物件単重の重量「abc」が数値ではありません"},
    {"Options", "column", "INSERT INTO オプション (MainKey, Flg01) VALUES (1, 'abc')", "オプション", "オプションのFlg01「abc」が数値ではありません"},
    {"ColumnStandard", "column", "INSERT INTO 柱基準 (キー, 主筋タイプ) VALUES (1, 'abc')", "柱基準", "柱基準の主筋タイプ「abc」が数値ではありません"},
    {"BeamStandard", "beam_bars", "UPDATE 梁基準 SET 大上定着終径倍 = 'abc'", "梁基準", "梁基準の大上定着終径倍「abc」が数値ではありません"},
    {"BeamStandard2", "beam_bars", "UPDATE 梁基準２ SET 継手梁長2 = 'abc'", "梁基準２", "梁基準２の継手梁長2「abc」が数値ではありません"},
    {"FoundationStandard", "foundation", "UPDATE 基礎基準 SET 勾配２ = 'abc'", "基礎基準", "基礎基準の勾配2「abc」が数値ではありません"},
    {"FloorStandard", "floor_one_by_one", "UPDATE 床基準 SET 継手箇所2 = 'abc'", "床基準", "床基準の継手箇所2「abc」が数値ではありません"},
    {"VoidStandard", "floor_one_by_one", "UPDATE ボイド基準 SET ボ上定着径倍 = 'abc'", "ボイド基準",
     "ボイド基準のボ上定着径倍「abc」が数値ではありません"},
    {"WallStandard", "wall", "UPDATE 壁基準 SET 普通主定着径倍 = 'abc'", "壁基準", "壁基準の普通主定着径倍「abc」が数値ではありません"},
    {"StairStandard", "stairs", "UPDATE 階段基準 SET 二通上定着径倍 = 'abc'", "階段基準", "階段基準の二通上定着径倍「abc」が数値ではありません"},
    {"MiscStandard", "parapet", "UPDATE 雑基準 SET 縦筋定着径倍 = 'abc'", "雑基準", "雑基準の縦筋定着径倍「abc」が数値ではありません"},
    {"Empty", "wall", "UPDATE 壁基準 SET 普通主定着径倍 = ''", "壁基準", "壁基準の普通主定着径倍「」が数値ではありません"},
    {"Blanks", "wall", "UPDATE 壁基準 SET 普通主定着径倍 = '   '", "壁基準", "壁基準の普通主定着径倍「   」が数値ではありません"},
    {"PaddedNumber", "wall", "UPDATE 壁基準 SET 普通主定着径倍 = ' 40 '", "壁基準", ""},
};

class SettingTexts : public testing::TestWithParam<TextCase> {};

TEST_P(SettingTexts, StopTheRunNamingTableColumnAndText) {
  const TextCase& c = GetParam();
  tests::ProjectCopy project;
  dumpCase(c.project).fill(project.conn());
  project.conn().exec(c.sql);
  const tests::CalcDump d = tests::runAndDump(project.conn());
  if (!*c.named) {
    EXPECT_TRUE(d.outcome == "1" || d.outcome == "2") << d.outcome;
    return;
  }
  EXPECT_EQ(d.outcome.rfind("4 " + std::string(c.table) + ": " + c.named, 0), 0u) << d.outcome;
  EXPECT_EQ(platform::db::asInt(project.conn().query("SELECT count(*) FROM 計算")[0][0]), 0);
}

INSTANTIATE_TEST_SUITE_P(Tables, SettingTexts, testing::ValuesIn(kTextCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
