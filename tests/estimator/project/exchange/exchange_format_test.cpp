// The exchange format's pieces: value encoding, names, table lists, column lists, the value rules
// of the old layouts and the reading of lines.
#include <gtest/gtest.h>

#include "estimator/project/exchange/exchange_format.h"
#include "estimator/project/exchange/exchange_writer.h"
#include "platform/text/sjis.h"

namespace {

namespace ex = estimator::project::exchange;
using platform::db::Null;
using platform::db::Value;

TEST(ExchangeFormat, EncodesEachValueByItsTypeCode) {
  struct Case {
    Value value;
    int code;
    std::string expected;
  } cases[] = {
      {Null{}, ex::kVarChar, "Null"},
      {Null{}, ex::kBit, "Null"},
      {Null{}, ex::kInt, "Null"},
      {std::string("Null"), ex::kVarChar, "\"Null\""},
      {std::string("Null"), ex::kNChar, "Null"},
      {std::string("a\"b\"c"), ex::kVarChar, "\"a`b`c\""},
      {std::string("a`b"), ex::kNVarChar, "\"a`b\""},
      {std::string("1,2"), ex::kVarChar, "\"1,2\""},
      {std::string("AB  "), ex::kNChar, "AB  "},
      {std::string("2020/09/30 09:05:03"), ex::kDateTime, "\"2020/09/30 9:05:03\""},
      {std::string("2020-09-30 09:05:03"), ex::kDateTime, "\"2020/09/30 9:05:03\""},
      {std::string("2020/09/30 00:00:00"), ex::kDateTime, "\"2020/09/30\""},
      {std::int64_t{1}, ex::kBit, "1"},
      {std::int64_t{0}, ex::kBit, "0"},
      {std::int64_t{-12}, ex::kSmallInt, "-12"},
      {platform::db::Currency::parse("12.5"), ex::kMoney, "12.5"},
      {platform::db::Currency::parse("3"), ex::kMoney, "3"},
      {0.1, ex::kFloat, "0.1"},
      {0.00001, ex::kFloat, "1E-05"},
      {1.0 / 3.0, ex::kReal, "0.3333333"},
  };
  for (const Case& c : cases) EXPECT_EQ(ex::encodeValue(c.value, c.code), c.expected) << c.expected;
}

TEST(ExchangeFormat, MapsDeclaredTypesToTypeCodes) {
  const std::pair<const char*, int> cases[] = {
      {"smallint", 2}, {"int", 3}, {"real", 4}, {"float", 5}, {"money", 6}, {"bit", 11}, {"tinyint", 17},
      {"bigint", 20}, {"BINARY", 128}, {"char(4)", 129}, {"nchar(4)", 130}, {"numeric(9,2)", 131}, {"datetime", 135},
      {"varchar(20) COLLATE jtext", 200}, {"text", 201}, {"nvarchar(8)", 202}, {"ntext", 203}};
  for (const auto& [t, code] : cases) EXPECT_EQ(ex::typeCodeOf(t), code) << t;
  EXPECT_FALSE(ex::typeCodeOf("blob"));
  EXPECT_EQ(ex::declaredWidth("varchar(20) COLLATE jtext"), 20);
  EXPECT_EQ(ex::declaredWidth("int"), 0);
}

TEST(ExchangeFormat, NamesAreCutToEightyFourBytesWithoutHalfACharacter) {
  const std::string ascii(90, 'a');
  EXPECT_EQ(ex::shortenName(ascii), std::string(84, 'a'));
  // 83 ASCII bytes, then a double-byte character that would take bytes 84 and 85.
  const std::string cut = std::string(83, 'a') + "邸" + "bbb";
  EXPECT_EQ(ex::shortenName(cut), std::string(83, 'a'));
  const std::string whole = std::string(82, 'a') + "邸" + "bbb";
  EXPECT_EQ(platform::text::byteLength(ex::shortenName(whole)), 84u);
  EXPECT_EQ(ex::removeExtension("abc.Q80"), "abc");
  EXPECT_EQ(ex::removeExtension("a.b"), "a");
  EXPECT_EQ(ex::removeExtension("C:\\x\\Q80_邸.Q70"), "Q80_邸");
  EXPECT_EQ(ex::removeExtension("plain"), "plain");
  // A typed name keeps its folder part for the check to refuse; only a last extension goes.
  const std::pair<const char*, const char*> typed[] = {
      {"abc.Q80", "abc"}, {"a.b", "a"},     {"../../x", "../../x"}, {"a/b", "a/b"},   {"c.d/e", "c.d/e"},
      {"a\\b.Q80", "a\\b"}, {"..", "."}, {".Q80", ""},        {"plain", "plain"},
  };
  for (const auto& [in, out] : typed) EXPECT_EQ(ex::typedNameWithoutExtension(in), out) << in;
  EXPECT_TRUE(ex::nameHasForbidden("a|b"));
  EXPECT_FALSE(ex::nameHasForbidden("Q80_物件"));
  EXPECT_EQ(ex::forbiddenNameMessage(), "保存物件名には次の文字は使えません。\r            \\ / : , ; * ? \" < > |");
}

TEST(ExchangeFormat, EachModeLeavesOutItsTables) {
  const std::pair<int, std::size_t> counts[] = {{2, 64}, {3, 65}, {4, 65}, {5, 65}, {6, 97}, {7, 97}, {8, 81}, {9, 81}};
  for (const auto& [mode, n] : counts) EXPECT_EQ(ex::excludedTables(mode).size(), n) << mode;
  for (int mode = 2; mode <= 9; ++mode) EXPECT_EQ(ex::excludedTable(mode, "印刷用部材コード"), mode != 2) << mode;
  EXPECT_TRUE(ex::excludedTable(8, "壁拾い1"));
  EXPECT_TRUE(ex::excludedTable(8, "床1本拾い1"));  // this schema's half-width spelling
  EXPECT_TRUE(ex::excludedTable(8, "土工事基礎CSV"));
  EXPECT_FALSE(ex::excludedTable(8, "床1本拾い"));
  EXPECT_FALSE(ex::excludedTable(8, "壁拾い"));
  EXPECT_TRUE(ex::excludedTable(6, "床フカシ基準"));
  EXPECT_FALSE(ex::excludedTable(8, "床フカシ基準"));
}

TEST(ExchangeFormat, ModesGiveExtensionsTagsAndCaptions) {
  EXPECT_EQ(ex::modeInfo(6).extension, ".Q70");
  EXPECT_EQ(ex::modeInfo(6).exportTag, "[To7.0Down]");
  EXPECT_EQ(ex::modeInfo(6).importTag, "[From7.0Up]");
  EXPECT_EQ(ex::modeInfo(8).exportTag, "[From8.0Up]");
  EXPECT_EQ(ex::modeInfo(8).importTag, "[To8.0Down]");
  EXPECT_EQ(ex::modeInfo(3).extension, ex::modeInfo(5).extension);
  EXPECT_THROW(ex::modeInfo(1), std::out_of_range);
  EXPECT_THROW(ex::modeInfo(10), std::out_of_range);
}

TEST(ExchangeFormat, FixedColumnListsOfTheJointStandards) {
  EXPECT_EQ(ex::fixedColumns("柱基準", 8, false).size(), 87u);
  for (int mode = 2; mode <= 7; ++mode) EXPECT_EQ(ex::fixedColumns("梁基準２", mode, false).size(), 181u) << mode;
  EXPECT_EQ(ex::fixedColumns("梁基準２", 8, false).size(), 219u);
  EXPECT_EQ(ex::fixedColumns("梁基準２", 9, true).size(), 219u);
  EXPECT_EQ(ex::fixedColumns("梁基準２", 9, true)[0].name, "計算基準");
  EXPECT_EQ(ex::fixedColumns("柱基準", 6, false)[0].name, "キー");
  const auto col = ex::fixedColumns("柱基準", 6, false);
  std::vector<int> constants;
  for (const auto& c : col)
    if (c.constant) constants.push_back(*c.constant);
  EXPECT_EQ(constants, (std::vector<int>{6, 16, 19, 32, 35, 51, 0, 1, 2}));
  const auto beam = ex::fixedColumns("梁基準２", 6, false);
  EXPECT_EQ(beam[40].name, "プレ一般終上タイプ");
  EXPECT_EQ(beam[54].name, "プレ一般終上係数１１");
  EXPECT_EQ(beam[55].name, "プレ一般終下タイプ");
  for (const auto& c : beam) EXPECT_NE(c.name, "縦補強１ピッチ");
  EXPECT_TRUE(ex::fixedColumns("柱リスト", 6, false).empty());
}

TEST(ExchangeFormat, TrailingColumnsLeftOutByMode) {
  EXPECT_EQ(ex::droppedColumns(2, "物件概要４"), 5);
  EXPECT_EQ(ex::droppedColumns(4, "物件概要４"), 0);
  EXPECT_EQ(ex::droppedColumns(2, "手拾い０１"), 1);
  EXPECT_EQ(ex::droppedColumns(2, "手拾い０２"), 0);
  EXPECT_EQ(ex::droppedColumns(6, "計算情報"), 46);
  EXPECT_EQ(ex::droppedColumns(7, "計算情報"), 41);
  EXPECT_EQ(ex::droppedColumns(8, "計算情報"), 0);
  EXPECT_EQ(ex::droppedColumns(6, "柱リスト"), 6);
}

TEST(ExchangeFormat, OldLayoutsCutMarks) {
  using Row = std::vector<std::optional<std::string>>;
  const std::vector<std::string> list{"キー", "記号"};
  EXPECT_EQ(ex::applyValueRule(2, "柱リスト", list, Row{"1", "ABCDEFGH"}, 1), "ABCD    ");
  EXPECT_EQ(ex::applyValueRule(4, "柱リスト", list, Row{"1", "A1      "}, 1), "A1      ");
  EXPECT_FALSE(ex::hasValueRule(6, "柱リスト", "記号"));
  EXPECT_FALSE(ex::hasValueRule(2, "柱リスト", "キー"));
  const std::vector<std::string> column{"キー", "記号", "通り名２"};
  EXPECT_EQ(ex::applyValueRule(2, "柱拾い", column, Row{"1", "ABCDEFGH", "X1      "}, 1), "ABCD");
  EXPECT_EQ(ex::applyValueRule(2, "柱拾い", column, Row{"1", "ABCDEFGH", "X1      "}, 2), "EFGHX1  ");
  const std::vector<std::string> footing{"キー", "フラグ", "左端部記号寸法"};
  EXPECT_EQ(ex::applyValueRule(2, "基礎拾い", footing, Row{"1", "F", "ABCD12345678"}, 2), "12345678");
  EXPECT_EQ(ex::applyValueRule(2, "基礎拾い", footing, Row{"1", "G", "ABCD12345678"}, 2), "ABCD");
  EXPECT_EQ(ex::applyValueRule(2, "基礎拾い", footing, Row{"1", std::nullopt, "ABCD12345678"}, 2), "12345678");
  EXPECT_THROW(ex::applyValueRule(2, "基礎拾い", footing, Row{"1", "F", std::nullopt}, 2), ex::ExchangeWriteError);
  const std::vector<std::string> storey{"キー", "前", "大梁記号寸法"};
  EXPECT_EQ(ex::applyValueRule(2, "階基準", storey, Row{"1", "  x", "G1  00450600"}, 2), "00450600");
  EXPECT_THROW(ex::applyValueRule(2, "階基準", storey, Row{"1", std::nullopt, "G1"}, 2), ex::ExchangeWriteError);
  const std::vector<std::string> slab{"キー", "スラブ記号"};
  EXPECT_EQ(ex::applyValueRule(4, "階基準", slab, Row{"1", "   0"}, 1), "");
  EXPECT_EQ(ex::applyValueRule(4, "階基準", slab, Row{"1", "S12345"}, 1), "S123");
  EXPECT_EQ(ex::applyValueRule(2, "手拾い０７", {"キー", "メモ"}, Row{"1", std::string(40, 'm')}, 1), std::string(30, 'm'));
}

TEST(ExchangeFormat, ReadsLinesBack) {
  std::string name;
  EXPECT_EQ(ex::lineKind("[柱リスト]", &name), ex::LineKind::Table);
  EXPECT_EQ(name, "柱リスト");
  EXPECT_EQ(ex::lineKind("<ＲＣ単重マスター>", &name), ex::LineKind::Database);
  EXPECT_EQ(name, "ＲＣ単重マスター");
  EXPECT_EQ(ex::lineKind("1,2"), ex::LineKind::Other);
  EXPECT_EQ(ex::lineKind(""), ex::LineKind::Other);
  EXPECT_EQ(ex::splitRow("1,\"a,b\",\"x`y\",Null"), (std::vector<std::string>{"1", "\"a,b\"", "\"x\"y\"", "Null"}));
  EXPECT_TRUE(ex::splitRow("").empty());
  EXPECT_EQ(ex::splitRow(","), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(ex::splitTypes("3,200,6"), (std::vector<int>{3, 200, 6}));
  EXPECT_FALSE(ex::splitTypes("3,x"));
  EXPECT_FALSE(ex::splitTypes(""));
  EXPECT_EQ(ex::valueText("\"abc\"", ex::kVarChar), "abc");
  EXPECT_EQ(ex::valueText("\"\"", ex::kVarChar), "");
  EXPECT_EQ(ex::valueText("Null", ex::kVarChar), "Null");
  EXPECT_EQ(ex::valueText("AB  ", ex::kNChar), "AB  ");
  EXPECT_EQ(ex::cutToBytes("ＡＢＣＤＥ", 8), "ＡＢＣＤ");
  EXPECT_EQ(ex::cutToBytes("aＡＢＣＤ", 8), "aＡＢＣ");
}

}  // namespace
