/*
 * Checks how a bar's anchorage length is worked out from a rule text, the bar diameter and the
 * settings stored for a pair of strength and grade codes. The Anchorage fixture creates the
 * settings table, inserts two rows and only then loads the cache, because the length functions are
 * given the cache and not the connection. The parameterised tests send each rule through one of
 * three functions, which differ in units, in rounding and in whether a missing setting is
 * reported. Later tests free, reload and refuse settings, and the last namespace runs the
 * arithmetic variants on settings built in memory.
 */
#include "estimator/shell/lookups/anchorage.h"

#include <gtest/gtest.h>

#include <ostream>

#include "estimator/shell/lookups/lookup_error.h"
#include "tests/estimator/shell/lookups/project_db.h"
#include "tests/support/scripted_prompt.h"

namespace estimator::shell::lookups {
namespace {

// The two code columns are followed by four groups of five, so a full VALUES row needs 2 + 4 × 5 =
// 22 values. Each group runs type, multiple, length, "and" multiple, "and" length, and the INSERT
// statements below rely on that order.
void createAnchorageTable(platform::db::Connection& c) {
  std::string cols;
  for (int j = 1; j <= 4; ++j) {
    // The digits in the column names are full-width, several bytes each in the string, so they are
    // picked as whole strings; adding j to '0' would name a different column.
    const std::string s = "Ｓ" + std::string(j == 1 ? "１" : j == 2 ? "２" : j == 3 ? "３" : "４");
    cols += ", " + s + "タイプ tinyint, " + s + "径倍 tinyint, " + s + "長さ money, " + s + "かつ径倍 tinyint, " + s +
            "かつ長さ money";
  }
  // No column is NOT NULL and there is no key, which lets a test store a Null multiple and see the
  // load refuse it.
  c.execScript("CREATE TABLE 物件概要４ (コンクリート強度 varchar(1) COLLATE jtext, 材種コード varchar(1) COLLATE jtext" +
               cols + ");");
}

// Strength A, grade B: S1 40 diameters; S2 the larger of 40 diameters and 1.0 m; S3 0.45 m;
// S4 no length (type 0). Strength A, grade C: S1 35 diameters.
class Anchorage : public testing::Test {
 protected:
  void SetUp() override {
    createAnchorageTable(db.conn());
    // S2 is of type 4 and keeps its figures in the "and" columns, with its plain multiple and
    // length left at 0; S1 (type 2) and S3 (type 3) use the plain columns.
    db.conn().exec(
        "INSERT INTO 物件概要４ VALUES ('A','B', 2,40,0,0,0, 4,0,0,40,1.0, 3,0,0.45,0,0, 0,0,0,0,0)");
    db.conn().exec(
        "INSERT INTO 物件概要４ VALUES ('A','C', 2,35,0,0,0, 0,0,0,0,0, 0,0,0,0,0, 0,0,0,0,0)");
    // The load must follow the inserts: a change made to the table afterwards shows in the cache
    // only after another Teichaku_Load.
    cache.Teichaku_Load(db.conn());
  }
  tests::ProjectDb db;
  TeichakuCache cache;
};

enum class Fn { Len, Len2, LenG };
struct LengthCase {
  Fn fn;
  const char* rule;
  int d;
  const char* strength;
  const char* grade;
  float metres;
  bool message = false;  // Teichaku_LenG's "setting not found" box
};
// Google Test prints a failing case through this operator. The names are indexed by the value of
// Fn, so they must stay in the order of its enumerators.
std::ostream& operator<<(std::ostream& os, const LengthCase& c) {
  static const char* names[] = {"Teichaku_Len", "Teichaku_Len2", "Teichaku_LenG"};
  return os << names[static_cast<int>(c.fn)] << "(\"" << c.rule << "\", d " << c.d << ", " << c.strength << c.grade
            << ")";
}

// Taking the database fixture as a base gives each parameter its own freshly loaded cache, so no
// case can affect the next.
class AnchorageLength : public Anchorage, public testing::WithParamInterface<LengthCase> {};

TEST_P(AnchorageLength, GivesTheLengthInMetres) {
  const auto& c = GetParam();
  tests::ScriptedPrompt prompt;
  // The diameter is passed as one byte; a case with d above 255 would wrap here without a word and
  // test another bar.
  const auto d = static_cast<std::uint8_t>(c.d);
  float got = 0;
  switch (c.fn) {
    case Fn::Len: got = Teichaku_Len(cache, c.rule, d, c.strength, c.grade); break;
    case Fn::Len2: got = Teichaku_Len2(cache, c.rule, d, c.strength, c.grade); break;
    case Fn::LenG: got = Teichaku_LenG(cache, prompt, c.rule, d, c.strength, c.grade); break;
  }
  EXPECT_FLOAT_EQ(got, c.metres);
  // Checked for every case, so a function that should stay silent fails if it shows a box. ASSERT
  // stops the test before shown[0] is read from an empty list.
  ASSERT_EQ(prompt.shown.size(), c.message ? 1u : 0u);
  if (c.message) {
    EXPECT_EQ(prompt.shown[0].text, std::string("コン強度＆材種検索エラー") + c.strength + " " + c.grade);
  }
}

// The form nD is n times the diameter in millimetres, given in metres. For "4D" at 13 mm that is
// 52 mm: Teichaku_Len and Teichaku_Len2 round it to 0.05, while Teichaku_LenG keeps 0.052.
INSTANTIATE_TEST_SUITE_P(
    MultipleOfTheDiameter, AnchorageLength,
    testing::Values(LengthCase{Fn::Len, "40D", 22, "A", "B", 0.88f}, LengthCase{Fn::Len, "4D", 13, "A", "B", 0.05f},
                    LengthCase{Fn::LenG, "4D", 13, "A", "B", 0.052f},
                    LengthCase{Fn::Len, "25D", 13, "A", "B", 0.33f},  // 0.325 rounds half up
                    LengthCase{Fn::Len2, "100D", 10, "A", "B", 1.0f},
                    LengthCase{Fn::Len2, "  100D  ", 10, "A", "B", 1.0f},
                    LengthCase{Fn::Len2, "4D", 13, "A", "B", 0.05f},
                    // Teichaku_Len reads at most two digits before the D: "100D" is neither
                    // form, and not a number either.
                    LengthCase{Fn::Len, "100D", 10, "A", "B", 0.0f}));

// A number without a letter has no unit of its own, so the function decides: "75" for Teichaku_Len
// and "750" for the other two are the same 0.75 m.
INSTANTIATE_TEST_SUITE_P(
    PlainNumber, AnchorageLength,
    testing::Values(LengthCase{Fn::Len, "75", 22, "A", "B", 0.75f},     // centimetres
                    LengthCase{Fn::Len2, "750", 22, "A", "B", 0.75f},   // millimetres
                    LengthCase{Fn::LenG, "750", 22, "A", "B", 0.75f},
                    LengthCase{Fn::Len2, "755", 22, "A", "B", 0.76f},   // rounded to centimetres
                    LengthCase{Fn::LenG, "755", 22, "A", "B", 0.755f},  // not rounded
                    LengthCase{Fn::Len, "75cm", 22, "A", "B", 0.0f},    // not numeric text
                    LengthCase{Fn::Len, "", 22, "A", "B", 0.0f}, LengthCase{Fn::Len2, "", 22, "A", "B", 0.0f},
                    LengthCase{Fn::LenG, "", 22, "A", "B", 0.0f}));

// In nSk, n is the factor and k the setting. A multiple is rounded before the factor is applied,
// so the order shows: 35 × 13 = 455 mm becomes 0.46 and then 0.92, where rounding last would give
// 0.91. For S2 the diameter decides which part wins: 40 × 22 = 880 mm is below 1.0 m, 40 × 32 =
// 1280 mm is above it.
INSTANTIATE_TEST_SUITE_P(
    Setting, AnchorageLength,
    testing::Values(LengthCase{Fn::Len, "2S1", 22, "A", "B", 1.76f},   // 0.88 × 2
                    LengthCase{Fn::Len2, "2S1", 22, "A", "B", 1.76f},
                    LengthCase{Fn::LenG, "2S1", 22, "A", "B", 1.76f},
                    LengthCase{Fn::Len, "2S1", 13, "A", "C", 0.92f},   // 0.455 → 0.46, × 2
                    LengthCase{Fn::LenG, "2S1", 13, "A", "C", 0.91f},  // 0.455 × 2, never rounded
                    LengthCase{Fn::Len, "1S2", 22, "A", "B", 1.0f},    // larger of 0.88 and 1.0
                    LengthCase{Fn::Len, "2S2", 22, "A", "B", 2.0f},
                    LengthCase{Fn::Len, "2S2", 32, "A", "B", 2.56f},   // 1.28 is the larger
                    LengthCase{Fn::Len, "2S3", 22, "A", "B", 0.9f},    // 2 × 0.45 m
                    LengthCase{Fn::Len2, "12S3", 22, "A", "B", 5.4f},  // a factor of two digits
                    LengthCase{Fn::Len2, "S1", 22, "A", "B", 0.88f},   // no factor
                    LengthCase{Fn::Len, "0S1", 22, "A", "B", 0.88f},   // factor 0 counts as 1
                    LengthCase{Fn::Len, "XS1", 22, "A", "B", 0.88f},   // so does a letter
                    LengthCase{Fn::Len, "2S5", 22, "A", "B", 0.0f},    // no setting 5
                    LengthCase{Fn::Len, "1S4", 22, "A", "B", 0.0f},    // type 0: no length
                    LengthCase{Fn::Len2, "S", 22, "A", "B", 0.0f},     // a lone S names no setting
                    LengthCase{Fn::Len, "1S1", 22, "Z", "B", 0.0f},    // no setting for Z/B
                    LengthCase{Fn::Len2, "1S1", 22, "Z", "B", 0.0f},
                    LengthCase{Fn::LenG, "1S1", 22, "Z", "B", 0.0f, true},
                    LengthCase{Fn::Len, "1S1", 22, "a", "B", 0.0f}));  // codes compare exactly

TEST_F(Anchorage, FreedCacheFindsNoSetting) {
  cache.Teichaku_Free();
  tests::ScriptedPrompt prompt;
  EXPECT_EQ(Teichaku_Len(cache, "2S1", 22, "A", "B"), 0.0f);
  EXPECT_EQ(Teichaku_LenG(cache, prompt, "2S1", 22, "A", "B"), 0.0f);
  // Only Teichaku_LenG takes the prompt, so the single box is its own; a freed cache is reported
  // just as an unknown pair is.
  EXPECT_EQ(prompt.shown.size(), 1u);
  // The multiple form needs no setting.
  EXPECT_FLOAT_EQ(Teichaku_Len(cache, "40D", 22, "A", "B"), 0.88f);
}

TEST_F(Anchorage, LoadKeepsTheFirstRowOfAPairAndTheCodeOrder) {
  EXPECT_EQ(cache.size(), 2u);
  // ASSERT, because the next line dereferences the pointer that find returns, and that is null for
  // an unknown pair.
  ASSERT_NE(cache.find("A", "C"), nullptr);
  // The settings array counts from 0: S1 is settings[0] and S2 is settings[1].
  EXPECT_EQ(cache.find("A", "C")->settings[0].multiple, Currency::fromInt(35));
  EXPECT_EQ(cache.find("A", "B")->settings[1].andLength, Currency::fromInt(1));
  // The two codes are matched each as a whole.
  for (const auto& [strength, grade] : {std::pair{"AC", ""}, std::pair{"", "AC"}, std::pair{"A", "C "}, std::pair{"C", "A"}})
    EXPECT_EQ(cache.find(strength, grade), nullptr) << strength << "/" << grade;
}

// The beams' La/Lb multiples come with the settings: a Null, or a table without them, reads 0.
TEST_F(Anchorage, LaAndLbMultiplesComeWithTheSettings) {
  // The fixture's table has no La or Lb column at this point, and its load in SetUp still
  // succeeded.
  EXPECT_EQ(cache.find("A", "B")->la, 0);
  EXPECT_EQ(cache.find("A", "B")->lb, 0);
  db.conn().execScript("ALTER TABLE 物件概要４ ADD La径倍 tinyint; ALTER TABLE 物件概要４ ADD Lb径倍 tinyint;"
                       "UPDATE 物件概要４ SET La径倍 = 35, Lb径倍 = 25 WHERE 材種コード = 'B';"
                       "UPDATE 物件概要４ SET La径倍 = 40 WHERE 材種コード = 'C';");
  // The second load has to replace what the first one left: if the old entry for A/B were still
  // found, la would read 0 instead of 35.
  cache.Teichaku_Load(db.conn());
  EXPECT_EQ(cache.find("A", "B")->la, 35);
  EXPECT_EQ(cache.find("A", "B")->lb, 25);
  EXPECT_EQ(cache.find("A", "C")->la, 40);
  EXPECT_EQ(cache.find("A", "C")->lb, 0);  // Null
}

TEST(AnchorageLoad, EmptyTableGivesAnEmptyCache) {
  tests::ProjectDb db;
  createAnchorageTable(db.conn());
  TeichakuCache cache;
  EXPECT_NO_THROW(cache.Teichaku_Load(db.conn()));
  EXPECT_EQ(cache.size(), 0u);
}

// A Null here is an error, unlike one in La or Lb, which reads as 0.
TEST(AnchorageLoad, NullSettingValueIsRefusedNamingTheRow) {
  tests::ProjectDb db;
  createAnchorageTable(db.conn());
  db.conn().exec("INSERT INTO 物件概要４ VALUES ('A','B', 2,NULL,0,0,0, 0,0,0,0,0, 0,0,0,0,0, 0,0,0,0,0)");
  TeichakuCache cache;
  try {
    cache.Teichaku_Load(db.conn());
    FAIL() << "loaded a Null multiple";
  } catch (const LookupError& e) {
    // The message has to name both the column and the strength code, so that the row can be found
    // in the table.
    EXPECT_NE(std::string(e.what()).find("S1径倍"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("コンクリート強度 A"), std::string::npos) << e.what();
  }
  // A refused load leaves no entries behind.
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace estimator::shell::lookups

// One setting read by each arithmetic variant: they part where one rounds a part to centimetres
// (13 × 35 = 455 mm) or works in float, and the exact variant keeps four decimals unrounded.
namespace setting_variants {

using estimator::shell::lookups::settingLength;
using estimator::shell::lookups::SettingArithmetic;
using estimator::shell::lookups::TeichakuSetting;
using platform::numeric::Currency;

// The plain and the "and" fields get the same figures, so the type alone decides which of them
// count towards the result.
TeichakuSetting setting(int type, const char* multiple, const char* length) {
  TeichakuSetting s;
  s.type = type;
  s.multiple = s.andMultiple = Currency::parse(multiple);
  s.length = s.andLength = Currency::parse(length);
  return s;
}

struct VariantCase {
  const char* name;
  int type;
  SettingArithmetic arithmetic;
  double expected;  // 13 mm bars, twice the setting
};

class SettingVariant : public testing::TestWithParam<VariantCase> {};

// With 35 × 13 = 455 mm, twice the multiple is 0.92 if rounded to centimetres first and 0.91 if
// not. Type 4 takes the larger of 0.455 and 0.4, so it gives the same as type 2; type 3 gives 2 ×
// 0.4 = 0.8.
TEST_P(SettingVariant, TwiceTheSettingOfA13Bar) {
  const auto& c = GetParam();
  EXPECT_DOUBLE_EQ(settingLength(setting(c.type, "35", "0.4"), 13, 2, c.arithmetic), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, SettingVariant,
    testing::Values(VariantCase{"RoundedFloatMultiple", 2, SettingArithmetic::RoundedFloat, static_cast<float>(0.92)},
                    VariantCase{"UnroundedFloatMultiple", 2, SettingArithmetic::UnroundedFloat, static_cast<float>(0.91)},
                    VariantCase{"RoundedDoubleMultiple", 2, SettingArithmetic::RoundedDouble, 0.92},
                    VariantCase{"PlainDoubleMultiple", 2, SettingArithmetic::PlainDouble, 0.91},
                    VariantCase{"RoundedDoubleLarger", 4, SettingArithmetic::RoundedDouble, 0.92},
                    VariantCase{"PlainDoubleLength", 3, SettingArithmetic::PlainDouble, 0.8},
                    VariantCase{"MillimetreMultiple", 2, SettingArithmetic::MillimetreDouble, 0.91},
                    VariantCase{"MillimetreLarger", 4, SettingArithmetic::MillimetreDouble, 0.91},
                    VariantCase{"MillimetreLength", 3, SettingArithmetic::MillimetreDouble, 0.8},
                    VariantCase{"NoType", 1, SettingArithmetic::RoundedFloat, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Called without a factor or an arithmetic, settingLength returns a Currency for a single length,
// compared here without tolerance. For type 4 the length is now 0.5, so this time it beats the
// multiple's 0.455.
TEST(SettingVariant, ExactCurrencyUnrounded) {
  EXPECT_EQ(settingLength(setting(2, "35", "0.4"), 13), Currency::parse("0.455"));
  EXPECT_EQ(settingLength(setting(4, "35", "0.5"), 13), Currency::parse("0.5"));
  EXPECT_EQ(settingLength(setting(3, "35", "0.4"), 13), Currency::parse("0.4"));
  EXPECT_EQ(settingLength(setting(0, "35", "0.4"), 13), Currency());
}

}  // namespace setting_variants
