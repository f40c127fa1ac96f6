// The anchorage readers of the beam bars: setting groups in one-component and additive mode,
// 40 diameters on lightweight concrete, the cantilever rule, and the section's anchorage texts.
#include <gtest/gtest.h>

#include <ostream>

#include "estimator/calc/beam/rebar/anchorage.h"
#include "tests/estimator/shell/run/run_fixture.h"
#include "tests/support/scripted_prompt.h"

namespace {

using estimator::calc::beam::LightweightEntry;
using estimator::calc::beam::rebar::AnchorageTables;
using estimator::calc::beam::TeichakuSpec;
using platform::numeric::Currency;
namespace r = estimator::calc::beam::rebar;

Currency m(const char* s) { return Currency::parse(s); }
// The readers return single-precision metres. Turning them into Currency lets the tests compare
// exact decimals.
Currency of(float v) { return r::fromSingle(v); }

// Strength "1", grade "1": S1 25 diameters, S2 0.45 m, S3 the larger of 30d and 0.50 m.
class Anchorage : public testing::Test {
 protected:
  // Leaves exactly one setting row, for strength "1" and grade "1", so any other pair is a missing
  // setting. The row has to be stored before Teichaku_Load, since the readers work from the cache.
  // Besides S1 to S3 it sets La to 35 and Lb to 25 diameters.
  Anchorage() {
    auto& db = project.conn();
    db.exec("DELETE FROM 物件概要４");
    db.exec("INSERT INTO 物件概要４ (コンクリート強度, 材種コード, S1タイプ, S1径倍, S1長さ, S1かつ径倍, S1かつ長さ, S2タイプ, S2径倍, "
            "S2長さ, S2かつ径倍, S2かつ長さ, S3タイプ, S3径倍, S3長さ, S3かつ径倍, S3かつ長さ, S4タイプ, S4径倍, S4長さ, S4かつ径倍, "
            "S4かつ長さ, La径倍, Lb径倍) VALUES ('1', '1', 2, 25, 0, 0, 0, 3, 0, 0.45, 0, 0, 4, 0, 0, 30, 0.5, 0, 0, 0, 0, 0, 35, 25)");
    cache.Teichaku_Load(db);
    light = {{"1", 0}, {"L", 1}};
    // The tables only point at the fixture's cache, list and prompt. These members are declared
    // before t, so they outlive it.
    t.settings = &cache;
    t.lightweight = &light;
    t.prompt = &prompt;
  }
  tests::ProjectCopy project;
  estimator::shell::lookups::TeichakuCache cache;
  std::vector<LightweightEntry> light;
  tests::ScriptedPrompt prompt;
  AnchorageTables t;
};

// Builds an anchorage group from its three components: the setting named by its number (type 1), a
// multiple of the bar diameter (type 2) and a fixed length in metres (type 3).
TeichakuSpec group(int type, const char* symbol, int multiple, const char* length) {
  TeichakuSpec g;
  g.type = type;
  g.mark = symbol;
  g.multiple = multiple;
  g.length = m(length);
  return g;
}

TEST_F(Anchorage, GroupsInOneComponentAndAdditiveMode) {
  // One component by its type: S1 of d 13 is 0.325 → 0.33; 10 diameters; a length in cm cut to
  // three characters (12.5 cm reads as 12).
  EXPECT_EQ(of(r::TeichakuKijun_Len(t, group(1, "1", 10, "0.10"), 13, "1", "1")), m("0.33"));
  // Ten diameters of 13 mm are 0.13; the setting and the fixed length in the same group are
  // ignored, because the type picks one component.
  EXPECT_EQ(of(r::TeichakuKijun_Len(t, group(2, "1", 10, "0.10"), 13, "1", "1")), m("0.13"));
  EXPECT_EQ(of(r::TeichakuKijun_Len(t, group(3, " ", 0, "0.125"), 13, "1", "1")), m("0.12"));
  EXPECT_EQ(of(r::TeichakuKijun_Len(t, group(1, " ", 0, "0"), 13, "1", "1")), m("0"));
  // An unknown type gives 0 even with all three components filled in.
  EXPECT_EQ(of(r::TeichakuKijun_Len(t, group(7, "1", 10, "0.10"), 13, "1", "1")), m("0"));
  // From here on the components are added up and the type no longer chooses between them. The
  // fixed 0.125 is now rounded to 0.13, where the one-component mode cut it to 0.12.
  t.additive = 1;
  // S2 + 10d + 0.10, each rounded: 0.45 + 0.13 + 0.10.
  EXPECT_EQ(of(r::TeichakuKijun_Len(t, group(1, "2", 10, "0.10"), 13, "1", "1")), m("0.68"));
  EXPECT_EQ(of(r::TeichakuKijun_Len(t, group(3, " ", 0, "0.125"), 13, "1", "1")), m("0.13"));
  EXPECT_EQ(of(r::TeichakuKijun_Len(t, group(2, " ", 0, "0"), 13, "1", "1")), m("0"));
  // The type-only flag reads one component whatever the mode.
  EXPECT_EQ(of(r::TeichakuKijun_Len(t, group(2, "2", 10, "0.10"), 13, "1", "1", true)), m("0.13"));
}

TEST_F(Anchorage, MessageGivingTwinRecordsAMissingSetting) {
  // Grade "9" on strength "1": the message names the strength, then the grade.
  EXPECT_EQ(of(r::TeichakuKijun_LenG(t, group(1, "1", 0, "0"), 13, "9", "1")), m("0"));
  // A missing setting returns 0 and also shows one message, so a caller cannot tell it from a real
  // zero by the length alone.
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "コン強度＆材種検索エラー1 9");
  // A fixed length is the stored metres, unrounded.
  EXPECT_EQ(of(r::TeichakuKijun_LenG(t, group(3, " ", 0, "0.125"), 13, "1", "1")), m("0.125"));
}

TEST_F(Anchorage, FortyDiametersLaAndLb) {
  EXPECT_EQ(r::Teichaku_40D(t, 25, "1"), m("1"));
  EXPECT_EQ(r::Teichaku_40D(t, 25, "L"), m("1.25"));  // lightweight: 50 diameters
  EXPECT_EQ(r::Teichaku_40D(t, 25, "X"), m("1"));     // not listed: 40
  // 35 × 25 mm = 0.875 is rounded to 0.88 and 25 × 25 mm = 0.625 to 0.63. With "2" no setting row
  // matches and the length is 0.
  EXPECT_EQ(r::H22_LaLen(t, "1", 25, "1"), m("0.88"));
  EXPECT_EQ(r::H22_LbLen(t, "1", 25, "1"), m("0.63"));
  EXPECT_EQ(r::H22_LaLen(t, "2", 25, "1"), m("0"));
}

// Inputs of the cantilever rule. Side 0 is the top bar and side 1 the bottom bar; a width of 0
// stands for no column width given.
struct CantileverCase {
  const char* name;
  int flag, side;
  const char* width;
  bool girder;
  const char* expected;
  friend std::ostream& operator<<(std::ostream& os, const CantileverCase& c) { return os << c.name; }
};
// Joins the loaded settings of Anchorage with a case parameter, so each case starts from freshly
// built tables.
class Cantilever : public Anchorage, public testing::WithParamInterface<CantileverCase> {};
TEST_P(Cantilever, RuleByFlagSideAndKind) {
  // Groups of fixed 0.40 (top) and 0.50 (bottom); d 25: 40d 1.00; La 0.88 and Lb 0.63, each
  // with the tail of 10d 0.25; three quarters of a 1.00 support plus the tail, 1.00.
  t.h22Flag = GetParam().flag;
  t.h22Tail = 10;
  const TeichakuSpec top = group(3, " ", 0, "0.40"), bottom = group(3, " ", 0, "0.50");
  r::CantileverBar b;
  b.side = GetParam().side;
  b.columnWidth = m(GetParam().width);
  b.d = 25;
  b.grade = "1";
  b.strength = "1";
  b.girder = GetParam().girder;
  b.leftSupport = m("1.0");
  EXPECT_EQ(r::KatamochiTeichaku_Len(t, top, bottom, b), m(GetParam().expected));
}
// Flag 2 takes the largest candidate for a girder's top bar without a column width: 0.40, 1.00,
// 0.88 + 0.25 = 1.13 and 0.75 + 0.25 = 1.00 give 1.13. With a width the group's 0.40 stands alone.
// The bottom bar takes the largest in either case, here 1.00, since 0.63 + 0.25 is only 0.88. A
// beam that is no girder keeps its group, and a flag or side out of range gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cantilever,
    testing::Values(CantileverCase{"Flag0Group", 0, 0, "0", true, "0.4"}, CantileverCase{"Flag1Forty", 1, 0, "0", true, "1"},
                    CantileverCase{"Flag2TopNoWidthMaxOfFour", 2, 0, "0", true, "1.13"},
                    CantileverCase{"Flag2TopWithWidthGroupOnly", 2, 0, "0.6", true, "0.4"},
                    CantileverCase{"Flag2BottomMaxWhateverWidth", 2, 1, "0.6", true, "1"},
                    CantileverCase{"Flag2BeamGroup", 2, 0, "0", false, "0.4"},
                    CantileverCase{"Flag3NeverForty", 3, 0, "0", true, "1.13"},
                    CantileverCase{"FlagOutOfRange", 5, 0, "0", false, "0"}, CantileverCase{"BadSide", 0, 2, "0", true, "0"}));

// A four-character anchorage text of a section and what each of the two readers makes of it. They
// are listed side by side because they disagree on some texts.
struct TextCase {
  const char* text;
  int d;
  const char* width;
  const char* len2;  // ListTeichaku_Len2
  const char* len;   // ListTeichaku_Len
  friend std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << "'" << c.text << "'"; }
};
class SectionText : public Anchorage, public testing::WithParamInterface<TextCase> {};
TEST_P(SectionText, BothReaders) {
  const auto& c = GetParam();
  EXPECT_EQ(of(r::ListTeichaku_Len2(t, c.text, c.d, "1", "1", m(c.width))), m(c.len2));
  EXPECT_EQ(of(r::ListTeichaku_Len(t, c.text, c.d, "1", "1", m(c.width))), m(c.len));
}
// "40D " with its blank at the end is read only by ListTeichaku_Len, and " 2S1", twice 25 × 20 mm
// = 1.0, only by ListTeichaku_Len2. "C1 2" is one half of the 0.80 width and "C0 0" the whole of
// it. A bare 650 is millimetres, but 650D is 650 × 25 mm = 16.25. For d 20, S3 compares 30 × 20 mm
// = 0.60 with 0.50 and takes the larger.
INSTANTIATE_TEST_SUITE_P(Cases, SectionText,
                         testing::Values(TextCase{" 40D", 25, "0", "1", "1"}, TextCase{"40D ", 25, "0", "0", "1"},
                                         TextCase{"  S1", 20, "0", "0.5", "0.5"}, TextCase{" 2S1", 20, "0", "1", "0"},
                                         TextCase{"C1 2", 25, "0.80", "0.4", "0.4"}, TextCase{"C0 0", 25, "0.80", "0.8", "0.8"},
                                         TextCase{"650 ", 25, "0", "0.65", "0.65"}, TextCase{"650D", 25, "0", "16.25", "16.25"},
                                         TextCase{"  S3", 20, "0", "0.6", "0.6"}, TextCase{"ABCD", 25, "0", "0", "0"}));

// Grade "9" has no setting, so both readers return 0. The silent one runs first, so the prompt can
// be checked as still empty before the other adds its message.
TEST_F(Anchorage, SettingFormWithoutSettingIsSilentInOneReaderOnly) {
  EXPECT_EQ(of(r::ListTeichaku_Len2(t, "  S1", 25, "9", "1", Currency())), m("0"));
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(of(r::ListTeichaku_Len(t, " S1 ", 25, "9", "1", Currency())), m("0"));
  EXPECT_EQ(prompt.shown.size(), 1u);
}

// These texts need neither settings nor a prompt, only the diameter. A number followed by D is a
// multiple of it, 10 × 25 mm = 0.25, and a bare number is millimetres rounded to the centimetre,
// so 12 gives 0.01.
TEST(AnchorageExtra, ExtraLengthTexts) {
  EXPECT_EQ(r::ListYochou_Len("10D", 25), Currency::parse("0.25"));
  EXPECT_EQ(r::ListYochou_Len(" 10D", 25), Currency::parse("0.25"));
  EXPECT_EQ(r::ListYochou_Len("1000D", 25), Currency());  // five characters ending in D
  EXPECT_EQ(r::ListYochou_Len("    ", 25), Currency());
  EXPECT_EQ(r::ListYochou_Len("150", 25), Currency::parse("0.15"));
  EXPECT_EQ(r::ListYochou_Len("12ab", 25), Currency::parse("0.01"));  // the leading number
}

}  // namespace
