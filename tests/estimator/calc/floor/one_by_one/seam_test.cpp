// The seam of the bar passes: which routine is called when, with what of the record, and that
// nothing installed writes no bar rows.
#include "tests/estimator/calc/field_values.h"
#include "tests/estimator/calc/floor/one_by_one/one_by_one_fixture.h"

namespace {

using estimator::calc::floor::one_by_one::OneByOneRebar;
using estimator::calc::floor::one_by_one::OneByOneRun;
using estimator::calc::floor::one_by_one::RebarRecord;
using tests::OneByOneProject;
using V = std::vector<std::string>;
using tests::s;

// Records every call as "routine storey/pass/piece of count"; Yuka_Tekkin also writes a bar row
// through the step's writer.
class FakeRebar : public OneByOneRebar {
 public:
  // Keeps a reference to the caller's list, so the list must outlive this object and can still be
  // read once the step has finished.
  explicit FakeRebar(V& calls) : calls_(calls) {}
  void Read_YukaList(RebarRecord& r) override {
    // A record may come without a list row, which is logged as none.
    calls_.push_back("Read_YukaList " + where(r) + " list " + (r.listRow ? r.listRow->text("記号") : "none") + " SWE " + r.swe);
  }
  // Logs the piece's X size as the step holds it, trailing blanks included, hence the "3000  " in
  // the expected calls. The row it writes carries 部材コード 3, the code the tests below look for, and
  // goes through the run's own writer so that it shares the step's numbering.
  void Yuka_Tekkin(RebarRecord& r) override {
    calls_.push_back("Yuka_Tekkin " + where(r) + " " + r.piece().x);
    auto row = r.run.resultRow(9, 3);
    r.run.results.write(row);
  }
  void Kaikou_Tekkin(RebarRecord& r) override { calls_.push_back("Kaikou_Tekkin " + where(r)); }
  // Needs a list row, because 平均厚 is read straight from it.
  void Read_VoidList(RebarRecord& r) override {
    calls_.push_back("Read_VoidList " + where(r) + " 平均厚 " + platform::db::asCurrency((*r.listRow)["平均厚"]).toString());
  }
  void Void_Tekkin(RebarRecord& r) override { calls_.push_back("Void_Tekkin " + where(r)); }

 private:
  // Gives, for example, "2/1/2 of 2 ×1" for storey 2, pass 1, the second of two pieces. An opening
  // counts as a piece but not in the multiplier, so the two figures can differ.
  static std::string where(const RebarRecord& r) {
    return std::to_string(r.storey) + "/" + std::to_string(r.precastPass) + "/" + std::to_string(r.pieceIndex) + " of " +
           std::to_string(r.pieceCount()) + " ×" + std::to_string(r.record.multiplier);
  }
  V& calls_;
};

// Turns bar measuring on and lists S1 with SWE W and S2 with SWE X over storeys 1 to 6. Floor data
// is left to each test, since the calls depend on it as well.
class Seam : public ::testing::Test {
 protected:
  Seam() {
    p.setMeasuring(1, 0, 1);
    p.insert("床一般リスト索引", {{"キー", std::int64_t{1}}, {"部位コード", std::int64_t{9}}, {"記号", s("S1")},
                                   {"階１コード", std::int64_t{1}}, {"階２コード", std::int64_t{6}}, {"SWE", s("W")}});
    p.insert("床一般リスト索引", {{"キー", std::int64_t{2}}, {"部位コード", std::int64_t{9}}, {"記号", s("S2")},
                                   {"階１コード", std::int64_t{1}}, {"階２コード", std::int64_t{6}}, {"SWE", s("X")}});
  }
  // Each routine object made here logs into the same list, so the calls of successive runs add up.
  estimator::calc::floor::one_by_one::RebarFactory fake() {
    return [this](OneByOneRun&) { return std::make_unique<FakeRebar>(calls); };
  }
  OneByOneProject p;
  V calls;
};

// Two storeys × two passes × (one list read + two pieces) gives 12 calls. The list is read again
// in each pass, and the opening gets its own bar call. In the table each pass has three concrete
// rows (total, piece, opening) and then two bar rows, ten in all for storey 2.
TEST_F(Seam, AnOmniaPlankSlabCallsThePassTwicePerStorey) {
  p.addFloorData("S1", 1, 6, {{"床種別コード", std::int64_t{5}}, {"オムニア厚", OneByOneProject::money("0.06")}});
  p.addLine("S1", "2", "3", "3000", "2000");
  p.addLine("", "", "", "1000", "1000", {{"符号", s("-")}});
  p.run(fake());
  EXPECT_EQ(calls, (V{"Read_YukaList 2/0/1 of 2 ×1 list S1 SWE W", "Yuka_Tekkin 2/0/1 of 2 ×1 3000  ", "Yuka_Tekkin 2/0/2 of 2 ×1 1000  ",
                      "Read_YukaList 2/1/1 of 2 ×1 list S1 SWE W", "Yuka_Tekkin 2/1/1 of 2 ×1 3000  ", "Yuka_Tekkin 2/1/2 of 2 ×1 1000  ",
                      "Read_YukaList 3/0/1 of 2 ×1 list S1 SWE W", "Yuka_Tekkin 3/0/1 of 2 ×1 3000  ", "Yuka_Tekkin 3/0/2 of 2 ×1 1000  ",
                      "Read_YukaList 3/1/1 of 2 ×1 list S1 SWE W", "Yuka_Tekkin 3/1/1 of 2 ×1 3000  ", "Yuka_Tekkin 3/1/2 of 2 ×1 1000  "}));
  // The bar rows follow the step's own rows in one numbering: concrete, bars, per pass.
  EXPECT_EQ(p.dump("SELECT 連番, 部材コード FROM 計算 WHERE 階コード = 2 ORDER BY 連番"),
            (V{"1|1", "2|1", "3|1", "4|3", "5|3", "6|1", "7|1", "8|1", "9|3", "10|3"}));
}

// SWE X still has the list read first, but then Kaikou_Tekkin takes the place of Yuka_Tekkin.
TEST_F(Seam, SweXCallsTheOpeningBarsOnly) {
  p.addFloorData("S2", 1, 6);
  p.addLine("S2", "2", "", "3000", "2000");
  p.run(fake());
  EXPECT_EQ(calls, (V{"Read_YukaList 2/0/1 of 1 ×1 list S2 SWE X", "Kaikou_Tekkin 2/0/1 of 1 ×1"}));
}

// The list row is read once, at the first piece, and Void_Tekkin then runs for each of the two.
// The multiplier is 2 because both pieces are ordinary ones.
TEST_F(Seam, AVoidSlabReadsItsListRow) {
  p.addVoid("V1", 2, 2);
  p.addLine("V1", "2", "", "3000", "2000");
  p.addLine("", "", "", "3000", "2000");
  p.run(fake());
  EXPECT_EQ(calls, (V{"Read_VoidList 2/0/1 of 2 ×2 平均厚 0.25", "Void_Tekkin 2/0/1 of 2 ×2", "Void_Tekkin 2/0/2 of 2 ×2"}));
}

TEST_F(Seam, NoCallsWithoutBarsMeasuredOrFloorData) {
  p.setMeasuring(1, 0, 0);
  p.addFloorData("S1", 2, 2);
  p.addLine("S1", "2", "3", "3000", "2000");
  p.run(fake());
  // The log must be empty here, as the count after the second run includes whatever it already
  // holds.
  EXPECT_TRUE(calls.empty());
  p.clearResults();
  p.setMeasuring(1, 0, 1);
  p.run(fake());
  EXPECT_EQ(calls.size(), 2u);  // storey 2 only: storey 3 has no floor data
}

// Bars are measured, but run() passes an empty factory. The two concrete rows, total and piece,
// show that the step itself still ran.
TEST_F(Seam, NothingInstalledWritesNoBarRows) {
  p.addFloorData("S1", 1, 6);
  p.addLine("S1", "2", "", "3000", "2000");
  p.run();
  EXPECT_EQ(p.dump("SELECT COUNT(*) FROM 計算 WHERE 部材コード = 3"), V{"0"});
  EXPECT_EQ(p.dump("SELECT COUNT(*) FROM 計算 WHERE 部材コード = 1"), V{"2"});
}

}  // namespace
