// The misc take-off step's rules one by one: bar counts by length and pitch, the exterior-works
// test of 部位, the length codes, lap counts in tenths, routing and the ground-slab flag, the
// records the step leaves out, the order of the two sheets, and the fields that stop it.
#include <gtest/gtest.h>

#include "estimator/calc/common/bar_rules.h"
#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/misc/misc_fixture.h"

namespace {

using estimator::calc::misc::exteriorLetters;
using estimator::calc::misc::pitchCount;
using Lines = std::vector<std::string>;
using tests::s;

// A one-line record of 部位 G on storey 1 with these fields.
tests::Fields girder(tests::Fields extra) {
  // Storey name 1 is code 2, since F takes code 1; the expected rows and messages below use the
  // code.
  tests::Fields f{{"部位", s("G ")}, {"記号", s("G1")}, {"階１", s(" 1")}};
  // The extras go after the defaults because some tests repeat a default field, such as 階１ " 9",
  // and rely on the later entry winning.
  f.insert(f.end(), extra.begin(), extra.end());
  return f;
}

struct PitchCase {
  const char* name;
  std::int64_t length, pitch, count;
};
class PitchCounts : public testing::TestWithParam<PitchCase> {};
TEST_P(PitchCounts, CutToTenthsThenUpPlusOne) {
  // The cut to tenths decides the Hundredths case: rounding 4.016 up directly would give 5 + 1 = 6
  // bars instead of 5.
  EXPECT_EQ(pitchCount(GetParam().length, GetParam().pitch), GetParam().count);
}
// 1000 / 300 = 3.33 → 3.3 → 4, + 1; 1205 / 300 = 4.016 → 4.0 stays 4; 1050 / 200 = 5.25 → 5.2 → 6.
INSTANTIATE_TEST_SUITE_P(Misc, PitchCounts,
                         testing::Values(PitchCase{"Third", 1000, 300, 5}, PitchCase{"Hundredths", 1205, 300, 5},
                                         PitchCase{"Quarter", 1050, 200, 7}, PitchCase{"Exact", 1000, 200, 6}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(MiscLetters, OnlyDigitsNotAllZerosAreExteriorWorks) {
  EXPECT_TRUE(exteriorLetters("80"));
  EXPECT_TRUE(exteriorLetters("8"));
  // A 部位 of zeros is not exterior works, so its rows stay in the building's tables, as the first
  // routing test shows.
  EXPECT_FALSE(exteriorLetters("00"));
  EXPECT_FALSE(exteriorLetters("0"));
  EXPECT_FALSE(exteriorLetters("S"));
  EXPECT_FALSE(exteriorLetters("8S"));
  // An empty text has no character that is not a digit, yet it must still be refused.
  EXPECT_FALSE(exteriorLetters(""));
}

struct CodeCase {
  const char* name;
  const char* code;
  int diameter;
  const char* metres;
};
class LengthCodes : public testing::TestWithParam<CodeCase> {};
// In a diameter code the digits before D multiply the bar diameter in millimetres, and a digit
// after D multiplies the result. A code of digits alone is a length in millimetres. A setting that
// does not exist gives 0 and does not stop the step.
TEST_P(LengthCodes, InMetres) {
  tests::MiscProject p;
  // S1 of "A" and "D": a fixed 0.6; S2: 35 d; S3: the larger of 30 d and 0.35.
  p.addAnchorage("A", "D", 3, 0, "0.6");
  // The UPDATE changes rows that already exist, so it has to follow addAnchorage. Both must come
  // before run(), which loads the anchorage table.
  p.conn().exec("UPDATE 物件概要４ SET Ｓ２タイプ = 2, Ｓ２径倍 = 35, Ｓ３タイプ = 4, Ｓ３かつ径倍 = 30, Ｓ３かつ長さ = 0.35");
  auto run = p.run();
  // Both sides are printed from a Currency, so the comparison does not depend on how the expected
  // text is written.
  EXPECT_EQ(run.lengthOf(GetParam().code, "定着長さ", GetParam().diameter, "A", "D").toString(),
            platform::numeric::Currency::parse(GetParam().metres).toString());
}
INSTANTIATE_TEST_SUITE_P(
    Misc, LengthCodes,
    testing::Values(CodeCase{"ThreeDigitDiameters", "040D", 13, "0.52"},  // 13 × 40
                    CodeCase{"TwiceDiameters", "40D2", 13, "1.04"},        // 2 × 0.52
                    CodeCase{"Millimetres", "1500", 13, "1.5"},
                    CodeCase{"FixedSetting", "02S1", 13, "1.2"},     // 2 × 0.6
                    CodeCase{"BlankCountOnce", "  S1", 13, "0.6"},   // a count of 0 or blank is 1
                    CodeCase{"DiameterSetting", " 1S2", 13, "0.46"},  // 13 × 35 = 0.455 → 0.46
                    CodeCase{"LargerOfTwo", " 1S3", 13, "0.39"},      // 13 × 30 = 0.39 > 0.35
                    CodeCase{"NoSuchSetting", " 1S5", 13, "0"}, CodeCase{"Blank", "    ", 13, "0"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(MiscLengthCodes, NoFactorAfterDStopsTheStep) {
  tests::MiscProject p;
  auto run = p.run();
  // With D in the third place the fourth character is the factor, and here it is blank. "040D"
  // above is valid because its D comes last and leaves no place for a factor.
  EXPECT_THROW(run.lengthOf("40D ", "継手長さ", 13, "A", "D"), estimator::calc::common::StepError);
}

struct LapCase {
  const char* name;
  const char* text;
  const char* joints;
};
class LapCounts : public testing::TestWithParam<LapCase> {};
// Read through a gas-pressure joint, whose count 1 is the lap count.
TEST_P(LapCounts, InTenths) {
  tests::MiscProject p;
  // The text has three places: two for whole laps and the last for tenths. " 15" is therefore 1
  // and 5 tenths, "15 " is 15, and "  5" is 0.5. An empty text counts as one lap.
  p.addMisc(girder({{"部材種別", s("G")}, {"径１", s("25")}, {"継手箇所", s(GetParam().text)}}));
  p.runMisc();
  EXPECT_EQ(p.dump("SELECT ガス圧本数１ FROM 計算"), Lines{GetParam().joints});
}
INSTANTIATE_TEST_SUITE_P(Misc, LapCounts,
                         testing::Values(LapCase{"WholeAndTenth", " 15", "1.5"}, LapCase{"WholeOnly", "15 ", "15"},
                                         LapCase{"TenthOnly", "  5", "0.5"}, LapCase{"Empty", "", "1"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(MiscRouting, NumericElementGoesToTheExteriorTablesAndZerosDoNot) {
  tests::MiscProject p;
  // The two records differ only in 部位 and mark, so nothing else can explain which table each one
  // reaches.
  p.addMisc({{"部位", s("80")}, {"記号", s("E1")}, {"階１", s(" 1")}, {"コンクリートＨ", s(" 100")}, {"コンクリートＷ", s(" 1000")},
             {"コンクリートＬ", s(" 1000")}});
  p.addMisc({{"部位", s("00")}, {"記号", s("E2")}, {"階１", s(" 1")}, {"コンクリートＨ", s(" 100")}, {"コンクリートＷ", s(" 1000")},
             {"コンクリートＬ", s(" 1000")}});
  p.runMisc();
  // Each dump covers the whole table, so the two checks also show that neither record is written
  // to both.
  EXPECT_EQ(p.dump("SELECT 部位コード, trim(記号) FROM 外構計算"), Lines{"80|'E1'"});
  EXPECT_EQ(p.dump("SELECT 部位コード, trim(記号) FROM 計算"), Lines{"0|'E2'"});
}

TEST(MiscRouting, GroundSlabIsTheSlabWithItsFlag) {
  tests::MiscProject p;
  // One take-off row feeds two tables: 型枠Ｗ and 型枠Ｌ give the formwork row in 計算, and 部材種別 S with
  // its length gives the slit.
  p.addMisc({{"部位", s("SS")}, {"記号", s("D1")}, {"階１", s(" 1")}, {"型枠Ｗ", s(" 1000")}, {"型枠Ｌ", s(" 1000")},
             {"部材種別", s("S")}, {"鉄筋長さ", s(" 1000")}});
  p.runMisc();
  // "S" is element 9; the slit row carries no such flag (its table has none).
  EXPECT_EQ(p.dump("SELECT 部位コード, 構造土間フラグ FROM 計算"), Lines{"9|1"});
  EXPECT_EQ(p.dump("SELECT 部位コード FROM 壁スリット"), Lines{"9"});
}

TEST(MiscRecords, TheFirstSheetComesFirstAndStoreysAscend) {
  tests::MiscProject p;
  // The row of the second sheet is added first, so the expected order cannot come from the order
  // of insertion.
  p.addMisc({{"部位", s("W ")}, {"記号", s("A1")}, {"階１", s(" 1")}, {"コンクリートＨ", s(" 100")}, {"コンクリートＷ", s(" 1000")},
             {"コンクリートＬ", s(" 1000")}},
            "雑拾いＡ");
  p.addMisc({{"部位", s("W ")}, {"記号", s("Z1")}, {"階１", s(" F")}, {"階２", s(" 2")}, {"コンクリートＨ", s(" 100")},
             {"コンクリートＷ", s(" 1000")}, {"コンクリートＬ", s(" 1000")}});
  p.runMisc();
  // Z1 runs from F to 2, codes 1 to 3, and gives one row per storey. 連番 then carries on into the
  // second sheet. A1 has code 2 after Z1's 3, so storeys ascend within a record and not over the
  // table.
  EXPECT_EQ(p.dump("SELECT 連番, trim(記号), 階コード FROM 計算 ORDER BY 連番"),
            (Lines{"1|'Z1'|1", "2|'Z1'|2", "3|'Z1'|3", "4|'A1'|2"}));
}

TEST(MiscRecords, RowsLeftOutGoToTheErrorList) {
  tests::MiscProject p;
  // A storey the storey table lacks; 階２ below 階１; a pitch of 0 (its concrete is still written).
  p.addMisc(girder({{"階１", s(" 9")}, {"コンクリートＨ", s(" 100")}, {"コンクリートＷ", s(" 100")}, {"コンクリートＬ", s(" 100")}}));
  // Storeys 2 and 1 are codes 3 and 2, so the range runs downwards and the whole record is left
  // out, its concrete included.
  p.addMisc({{"記号", s("G2")}, {"部位", s("G ")}, {"階１", s(" 2")}, {"階２", s(" 1")}, {"コンクリートＨ", s(" 100")},
             {"コンクリートＷ", s(" 100")}, {"コンクリートＬ", s(" 100")}});
  p.addMisc({{"記号", s("G3")}, {"部位", s("G ")}, {"階１", s(" 1")}, {"コンクリートＨ", s(" 100")}, {"コンクリートＷ", s(" 1000")},
             {"コンクリートＬ", s(" 1000")}, {"径１", s("13")}, {"鉄筋長さ", s(" 1000")}, {"真数長さ", s("  1000")},
             {"真数ピッチ", s("   0")}});
  p.runMisc();
  EXPECT_EQ(p.skipped(), (Lines{"'Z9'|'   1'|'Z79900'|'W'", "'Z9'|'   2'|'Z79910'|'W'", "'Z9'|'   3'|'Z79920'|'W'"}));
  // Of G3 only the concrete row, 部材コード 1, remains; the bar line with pitch 0 gives no row.
  EXPECT_EQ(p.dump("SELECT trim(記号), 部材コード FROM 計算"), Lines{"'G3'|1"});
  // Three records have something left out, but the user sees a single message.
  EXPECT_EQ(p.prompt.shown.size(), 1u);
}

struct FaultCase {
  const char* name;
  const char* field;
  const char* text;
  const char* message;
};
class Faults : public testing::TestWithParam<FaultCase> {};
TEST_P(Faults, StopTheStepNamingFieldMarkAndStorey) {
  tests::MiscProject p;
  // The row is valid until the faulty field is laid over it. For 鉄筋長さ this repeats an entry, and
  // the later one has to win.
  p.addMisc(girder({{"径１", s("13")}, {"鉄筋長さ", s(" 1000")}, {GetParam().field, s(GetParam().text)}}));
  try {
    p.runMisc();
    // FAIL returns from the test and does not throw, so the catch below cannot swallow it.
    FAIL() << "no fault";
  } catch (const std::exception& e) {
    // Only a part of the message is compared, so wording around the field and its text may change.
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("記号 G1  階コード 2"), std::string::npos) << e.what();
  }
  // A fault stops the whole step, and no row may be left in 計算.
  EXPECT_EQ(p.dump("SELECT count(*) FROM 計算"), Lines{"0"});
}
INSTANTIATE_TEST_SUITE_P(Misc, Faults,
                         testing::Values(FaultCase{"NotANumber", "鉄筋長さ", "  1x0", "鉄筋長さ「  1x0」が数値ではありません"},
                                         FaultCase{"TooLarge", "真数", "1000", "真数「1000」が範囲 0〜999 の外です"},
                                         FaultCase{"LapNoFactor", "継手長さ", "40D ", "継手長さ「40D 」の倍数が数字ではありません"}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
