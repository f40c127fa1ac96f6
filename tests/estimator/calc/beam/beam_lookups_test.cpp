// What the beam step holds in memory for a run: the span sections with their units, the widths
// a beam end rests on, the column types and the slab thickness rows.
#include <gtest/gtest.h>

#include "estimator/calc/beam/beam_run.h"
#include "tests/estimator/calc/beam/beam_fixture.h"
#include "tests/estimator/calc/field_values.h"

namespace {

using estimator::calc::beam::BeamRun;
using estimator::calc::beam::HariDanmen;
using platform::numeric::Currency;
using tests::BeamProject;
using tests::money;

// The index rows go in before BeamRun is built, because its constructor loads the sections. The
// three rows share a mark and differ only in storey, so each find also shows that the storey is
// part of the key.
TEST(BeamSection, PitchesAndToppingInMetresDefaultsForNullAndMissing) {
  BeamProject p;
  p.beamIndex(7, 2, "1", {{"巾止ピッチ", money("999")}, {"スター中央ピッチ", money("150")}, {"二段受ピッチ", money("1.5")},
                          {"トップコン厚", money("80")}, {"梁巾", money("0.3")}, {"主筋１材種", std::string("AB")}});
  p.beamIndex(7, 3, "1", {{"巾止ピッチ", money("1000")}, {"集計部位コード", std::int64_t{9}}});
  p.beamIndex(7, 4, "1", {{"巾止ピッチ", money("998")}});
  BeamRun run(p.conn());
  // The row was stored as "1" and is asked for padded to eight characters; the finds below pass it
  // bare. Both forms have to reach the same section.
  const auto at2 = run.sectionIndex.find(7, 2, "1       ");
  ASSERT_TRUE(at2.found());
  EXPECT_EQ(at2.money(HariDanmen::field("巾止ピッチ")), Currency::fromInt(1));
  EXPECT_EQ(at2.money(HariDanmen::field("スター中央ピッチ")), money("0.15"));
  EXPECT_EQ(at2.money(HariDanmen::field("二段受ピッチ")), money("1.5"));
  EXPECT_EQ(at2.money(HariDanmen::field("トップコン厚")), money("0.08"));
  // "AB" is cut to its first character, and a text column left Null reads as blanks of its full
  // width, four here, not as an empty string.
  EXPECT_EQ(at2.text(HariDanmen::field("主筋１材種")), "A");
  EXPECT_EQ(at2.text(HariDanmen::field("カットオフ上端")), "    ");
  EXPECT_EQ(at2.integer(HariDanmen::field("集計部位コード")), 7);  // Null: the span's element
  EXPECT_EQ(run.sectionIndex.find(7, 3, "1").money(HariDanmen::field("巾止ピッチ")), Currency::fromInt(1));
  EXPECT_EQ(run.sectionIndex.find(7, 3, "1").integer(HariDanmen::field("集計部位コード")), 9);
  // Next to 999, which gives exactly 1 m, 998 is plainly divided by 1000. The pair pins 999 as a
  // value of its own and not a general rounding up.
  EXPECT_EQ(run.sectionIndex.find(7, 4, "1").money(HariDanmen::field("巾止ピッチ")), money("0.998"));

  // A find without a match still returns something that can be read: zero amounts and code 0.
  // Callers may read fields without asking found() first.
  const auto missing = run.sectionIndex.find(0, 2, "1");
  EXPECT_FALSE(missing.found());
  EXPECT_EQ(missing.integer(HariDanmen::field("集計部位コード")), 0);
  EXPECT_EQ(missing.money(HariDanmen::field("梁巾")), Currency());
}

TEST(BeamSupportWidths, ColumnsOnTheStoreyBelowBeamsOnTheirOwn) {
  BeamProject p;
  for (int storey : {1, 2})
    p.insert("柱リスト索引", {{"部位コード", std::int64_t{6}}, {"階コード", std::int64_t{storey}}, {"記号", std::string("1")},
                              {"断面短辺", money(storey == 1 ? "0.5" : "0.6")}, {"断面長辺", money("0.8")}});
  p.beamIndex(3, 2, "12", {{"梁巾", money("0.45")}});
  p.beamIndex(7, 3, "5", {{"梁巾", money("0.35")}});
  BeamRun run(p.conn());
  // The width is optional, and the two empty answers differ: Currency() is a width of zero, while
  // no value at all means that none could be worked out.
  const auto w = [&](const char* letter, const char* mark, int k) { return run.supports.width(letter, mark, k); };
  EXPECT_EQ(w("L", "C1      ", 3), money("0.6"));
  // For a column the letter picks the side: L and M read 断面短辺, D reads 断面長辺. Storey 3 takes the
  // row of storey 2, hence 0.6 and 0.8.
  EXPECT_EQ(w("D", "C1      ", 3), money("0.8"));
  EXPECT_EQ(w("M", "C1      ", 1), money("0.5"));  // storey 1 looks at itself
  EXPECT_EQ(w("L", "C9      ", 3), Currency());
  EXPECT_FALSE(w("X", "C1      ", 3).has_value());
  // For a beam mark the letter has no say, since even X gives a width, and the row is taken from
  // the storey asked for, not the one below.
  EXPECT_EQ(w("X", "FG12    ", 2), money("0.45"));
  EXPECT_EQ(w("L", "G5      ", 3), money("0.35"));
  EXPECT_EQ(w("L", "FX5     ", 3), Currency());
  EXPECT_FALSE(w("L", "450     ", 3).has_value());
}

TEST(BeamLookups, ColumnTypesAndSlabThicknesses) {
  BeamProject p;
  p.insert("柱リスト索引", {{"部位コード", std::int64_t{6}}, {"階コード", std::int64_t{2}}, {"記号", std::string("C1")},
                            {"柱種別コード", std::int64_t{4}}});
  p.insert("柱リスト索引", {{"部位コード", std::int64_t{6}}, {"階コード", std::int64_t{3}}, {"記号", std::string("C1")},
                            {"柱種別コード", std::int64_t{1}}});
  p.insert("床資料計算", {{"部位コード", std::int64_t{9}}, {"記号", std::string("S1")}, {"階コード１", std::int64_t{2}},
                          {"階コード２", std::int64_t{4}}, {"コンクリート厚", money("0.15")}, {"床種別コード", std::int64_t{2}}});
  p.insert("ボイドリスト索引", {{"部位コード", std::int64_t{9}}, {"記号", std::string("S1")}, {"階１コード", std::int64_t{2}},
                               {"階２コード", std::int64_t{4}}, {"ボイド厚", money("0.3")}});
  p.insert("ボイドリスト索引", {{"部位コード", std::int64_t{9}}, {"記号", std::string("V123456789")}, {"階１コード", std::int64_t{1}},
                               {"階２コード", std::int64_t{6}}});
  BeamRun run(p.conn());
  EXPECT_EQ(run.lookups.columnType(2, "C1      "), 4);
  EXPECT_EQ(run.lookups.columnType(3, "C1"), 1);
  // C1 has no row at storey 5, and the type is then 1.
  EXPECT_EQ(run.lookups.columnType(5, "C1"), 1);

  using estimator::calc::beam::YukaAtsu_Find;
  // One row comes from 床資料計算 and two from ボイドリスト索引, in that order. The indexes used below depend
  // on it.
  ASSERT_EQ(run.lookups.slabThicknesses.size(), 3u);
  // Storey 3 lies within 2 to 4 in both S1 rows, so the first in the list wins. Storey 5 lies
  // outside both and finds nothing.
  EXPECT_EQ(YukaAtsu_Find(run.lookups, 9, "S1      ", 3, 3), 0u);  // the floor data before the void
  EXPECT_FALSE(YukaAtsu_Find(run.lookups, 9, "S1", 5, 5).has_value());
  // The mark is cut to eight characters, and the Null thickness of this row is held as zero.
  EXPECT_EQ(run.lookups.slabThicknesses[2].mark, "V1234567");
  EXPECT_EQ(run.lookups.slabThicknesses[2].thickness, Currency());
  EXPECT_EQ(run.lookups.slabThicknesses[2].floorKind, 0);
}

// The run's concretes, read once with its conditions, are the ones the beam step weighs: it does
// not read 物件概要３コンクリート again.
TEST(BeamLookups, LightweightConcretesComeFromTheRunsConditions) {
  BeamProject p;
  auto given = estimator::shell::lookups::ProjectConditions::read(p.conn());
  given.concretes = {{"Z", "", "", true, 1}, {"Y", "", "", false, 0}};
  // The table is emptied after the conditions were read, so the two concretes found below can only
  // have come from the object handed in.
  p.conn().exec("DELETE FROM 物件概要３コンクリート");
  BeamRun run(p.conn(), &given);
  ASSERT_EQ(run.lookups.lightweight.size(), 2u);
  EXPECT_EQ(run.lookups.lightweight[0].strength, "Z");
  EXPECT_EQ(run.lookups.lightweight[0].lightweight, 1);
  EXPECT_EQ(run.lookups.lightweight[1].strength, "Y");
}

}  // namespace
