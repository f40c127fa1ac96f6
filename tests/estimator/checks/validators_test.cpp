// The field rules, the set helpers and the mark look-up, with the edge cases their callers turn
// into findings (␣ in the comments is one blank).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "estimator/checks/check_state.h"
#include "estimator/checks/mark_tables.h"
#include "estimator/checks/validators.h"

namespace estimator::checks {
namespace {

// Three of the rules answer true for a good field. FractionInvalid is the reverse: its check
// answers true for a bad one, so "1/2" expects false and "3/2" expects true.
enum class Rule { Num, NonZero, Pitch, FractionInvalid };

// One field text, the rule to put it to and the answer expected. The width counts the positions
// the rule reads; Fld_FractionChk takes no width, so its cases write 0.
struct ValidatorCase {
  Rule rule;
  const char* field;
  int width;
  bool result;
};

// gtest prints a failing parameter through this operator. The brackets make leading and trailing
// blanks visible, which is what many of the cases differ in.
std::ostream& operator<<(std::ostream& os, const ValidatorCase& c) {
  return os << static_cast<int>(c.rule) << " [" << c.field << "] w" << c.width;
}

class FieldValidator : public testing::TestWithParam<ValidatorCase> {};

TEST_P(FieldValidator, GivesTheResultItsCallersExpect) {
  const auto& c = GetParam();
  bool r = false;
  switch (c.rule) {
    case Rule::Num: r = Fld_NumChk(c.field, c.width); break;
    case Rule::NonZero: r = Fld_NumChkNonZero(c.field, c.width); break;
    case Rule::Pitch: r = Fld_PitchChk(c.field, c.width); break;
    case Rule::FractionInvalid: r = Fld_FractionChk(c.field); break;
  }
  EXPECT_EQ(r, c.result);
}

// A whole number stands at the right end of its field, with blanks only before it. A single zero
// after blanks is refused, yet " 00" passes Fld_NumChk, so a caller that must not take zero needs
// Fld_NumChkNonZero. At width 0 there is no position to refuse: the empty field passes the first
// rule, but holds nothing other than zero for the second.
INSTANTIATE_TEST_SUITE_P(
    WholeNumbers, FieldValidator,
    testing::Values(ValidatorCase{Rule::Num, "  5", 3, true}, ValidatorCase{Rule::Num, "  0", 3, false},
                    ValidatorCase{Rule::Num, " 00", 3, true}, ValidatorCase{Rule::Num, "5  ", 3, false},
                    ValidatorCase{Rule::Num, "   ", 3, false}, ValidatorCase{Rule::Num, " 5 ", 3, false},
                    ValidatorCase{Rule::Num, " -5", 3, false}, ValidatorCase{Rule::Num, "1 2", 3, false},
                    ValidatorCase{Rule::Num, " 05", 3, true}, ValidatorCase{Rule::Num, "", 0, true},
                    ValidatorCase{Rule::Num, " 5", 3, false},  // a position past the end is no digit
                    ValidatorCase{Rule::NonZero, " 00", 3, false}, ValidatorCase{Rule::NonZero, " 10", 3, true},
                    ValidatorCase{Rule::NonZero, "", 0, false}));

// A pitch is either a right-aligned whole number or a capital S or L, a slash and a number other
// than zero. " 3/4" lacks the letter, "S3  " lacks the slash, and "1S/3" has a digit where only a
// blank may stand.
INSTANTIATE_TEST_SUITE_P(
    Pitches, FieldValidator,
    testing::Values(ValidatorCase{Rule::Pitch, " 200", 4, true}, ValidatorCase{Rule::Pitch, " S/3", 4, true},
                    ValidatorCase{Rule::Pitch, "L/10", 4, true}, ValidatorCase{Rule::Pitch, " S/0", 4, false},
                    ValidatorCase{Rule::Pitch, "S3  ", 4, false}, ValidatorCase{Rule::Pitch, " 3/4", 4, false},
                    ValidatorCase{Rule::Pitch, "1S/3", 4, false}, ValidatorCase{Rule::Pitch, " S/ ", 4, false},
                    ValidatorCase{Rule::Pitch, "   0", 4, false}, ValidatorCase{Rule::Pitch, " s/3", 4, false}));

// Here true means refused. A fraction must be below one, compared as numbers and not as text:
// 10/20 is accepted, 123/4 is not. Leading blanks are allowed, but blanks inside or at the end are
// not, nor are leading zeros. A lone "0" is accepted although "0/2" is refused.
INSTANTIATE_TEST_SUITE_P(
    Fractions, FieldValidator,
    testing::Values(ValidatorCase{Rule::FractionInvalid, "1/2", 0, false}, ValidatorCase{Rule::FractionInvalid, " 1/3", 0, false},
                    ValidatorCase{Rule::FractionInvalid, "3/2", 0, true}, ValidatorCase{Rule::FractionInvalid, "2/2", 0, true},
                    ValidatorCase{Rule::FractionInvalid, "1 /2", 0, true}, ValidatorCase{Rule::FractionInvalid, "1/ 2", 0, true},
                    ValidatorCase{Rule::FractionInvalid, "0/2", 0, true}, ValidatorCase{Rule::FractionInvalid, "1/02", 0, true},
                    ValidatorCase{Rule::FractionInvalid, "1200", 0, false}, ValidatorCase{Rule::FractionInvalid, "1200 ", 0, true},
                    ValidatorCase{Rule::FractionInvalid, "0", 0, false}, ValidatorCase{Rule::FractionInvalid, "012", 0, true},
                    ValidatorCase{Rule::FractionInvalid, "10/20", 0, false},
                    ValidatorCase{Rule::FractionInvalid, "123/4", 0, true}));

// A part of a fraction may be a decimal, compared by its value; a sign is not taken there.
INSTANTIATE_TEST_SUITE_P(
    DecimalFractions, FieldValidator,
    testing::Values(ValidatorCase{Rule::FractionInvalid, "1/2.", 0, false}, ValidatorCase{Rule::FractionInvalid, "1./2", 0, false},
                    ValidatorCase{Rule::FractionInvalid, ".5/1", 0, false}, ValidatorCase{Rule::FractionInvalid, "1/1.5", 0, false},
                    ValidatorCase{Rule::FractionInvalid, "1/2.5", 0, false}, ValidatorCase{Rule::FractionInvalid, "1/1.", 0, true},
                    ValidatorCase{Rule::FractionInvalid, "2/1.5", 0, true}, ValidatorCase{Rule::FractionInvalid, "1/.5", 0, true},
                    ValidatorCase{Rule::FractionInvalid, "1/0.5", 0, true}, ValidatorCase{Rule::FractionInvalid, "1/2..", 0, true},
                    ValidatorCase{Rule::FractionInvalid, "1/.", 0, true}, ValidatorCase{Rule::FractionInvalid, "-1/2", 0, true},
                    ValidatorCase{Rule::FractionInvalid, "1/+2", 0, true}, ValidatorCase{Rule::FractionInvalid, "12/1.3", 0, true},
                    ValidatorCase{Rule::FractionInvalid, "12/12.5", 0, false}));

// Positions count from 1, so 0 is free to mean "not in the set". Of the two equal elements the
// first one's position is given, and blanks count in the comparison: "6" is not " 6".
TEST(Sets, FirstEqualElementCountsExactly) {
  const TextSet s{" 6", "10", " 6"};
  EXPECT_EQ(Ary_Index(s, " 6"), 1);
  EXPECT_EQ(Ary_Index(s, "6"), 0);
  EXPECT_TRUE(Ary_Exists(s, "10"));
  EXPECT_FALSE(Ary_Exists(s, "10 "));
}

// Diameters are held as two characters, a single digit with a blank before it. A caller that trims
// the field first would find no " 6".
TEST(Settings, DiameterSetsFollowTheInternationalFlag) {
  const TextSet national = barDiameters(false), international = barDiameters(true);
  EXPECT_EQ(national.size(), 15u);
  EXPECT_EQ(international.size(), 26u);
  EXPECT_TRUE(Ary_Exists(international, "57"));
  EXPECT_TRUE(Ary_Exists(international, " 8"));
  EXPECT_FALSE(Ary_Exists(national, "57"));
  EXPECT_FALSE(Ary_Exists(national, " 8"));
  EXPECT_TRUE(Ary_Exists(national, "51"));
  EXPECT_TRUE(Ary_Exists(national, " 6"));
  EXPECT_FALSE(Ary_Exists(national, "6"));
}

// The position stands for the height: "F " is 1, "B9" to the basement storey under " 1" take 2 to
// 10, and " 1" to "80" take 11 to 90. The two orders part from 91 on, where the vertical one has
// "P1" and the horizontal one "R ". A name belonging only to the other order gives 0.
TEST(Settings, StoreyOrdersPutEachNameAtItsHeight) {
  const TextSet v = verticalStoreyOrder(), h = horizontalStoreyOrder();
  ASSERT_EQ(v.size(), 95u);
  ASSERT_EQ(h.size(), 96u);
  EXPECT_EQ(Ary_Index(v, "F "), 1);
  EXPECT_EQ(Ary_Index(v, "B9"), 2);
  EXPECT_EQ(Ary_Index(v, " 1"), 11);
  EXPECT_EQ(Ary_Index(v, "80"), 90);
  EXPECT_EQ(Ary_Index(v, "P1"), 91);
  EXPECT_EQ(Ary_Index(v, "R "), 0);
  EXPECT_EQ(Ary_Index(v, "PR"), 0);
  EXPECT_EQ(Ary_Index(h, "R "), 91);
  EXPECT_EQ(Ary_Index(h, "P2"), 92);
  EXPECT_EQ(Ary_Index(h, "PR"), 96);
  EXPECT_EQ(Ary_Index(h, "P1"), 0);
}

TEST(Lookups, ConcreteOfAStoreyAndMaterialOfADiameter) {
  CheckState s;
  // Names and strengths are paired by position. " 1" stands twice on purpose: the first match
  // wins, so the look-up below gives B and not C.
  s.storeys.vertical = {"F ", " 1", " 1"};
  s.storeys.verticalConcrete = {"A", "B", "C"};
  s.storeys.horizontal = {"F ", " 1"};
  s.storeys.horizontalConcrete = {"D", ""};
  // The key is the letter followed by the two-character diameter, so "A" with " 6" finds "A 6"
  // while "A" with "6" does not. The empty code of "B 6" is answered as "0", just like a key that
  // is absent.
  s.settings.materialList = {{"A10", "1"}, {"A 6", "2"}, {"B 6", ""}};
  EXPECT_EQ(s.Get_KaiConcrete(" 1", "V"), "B");
  EXPECT_EQ(s.Get_KaiConcrete(" 1", "H"), "0");  // empty strength
  EXPECT_EQ(s.Get_KaiConcrete("F ", "H"), "D");
  // A direction other than V or H finds nothing, even for a storey both lists hold.
  EXPECT_EQ(s.Get_KaiConcrete("F ", "X"), "0");
  EXPECT_EQ(s.Get_KaiConcrete(" 2", "V"), "0");
  EXPECT_EQ(s.Get_ZaisyuCode("A", " 6"), "2");
  EXPECT_EQ(s.Get_ZaisyuCode("B", " 6"), "0");
  EXPECT_EQ(s.Get_ZaisyuCode("A", "6"), "0");
}

// One record for each of three tables: a girder, an opening and a wall. The index order is not put
// here, so these tests also show that Mark_Seek works on records as they were added.
class Marks : public testing::Test {
 protected:
  void SetUp() override {
    MarkRecord g;
    g.部位コード = 7;
    g.階コード = 2;
    // Stored marks are padded to eight characters. Mark_Seek finds them with or without the
    // padding.
    g.記号 = "G1      ";
    g.梁成 = 800;
    g.梁種別 = "1";
    t.add(g);
    MarkRecord opening;
    opening.部位コード = 10;
    // The opening and the wall share 部位コード 10; 区分 decides which table each goes to.
    opening.区分 = "W5";
    opening.記号 = "SD1     ";
    t.add(opening);
    MarkRecord wall = opening;
    wall.区分 = "W1";
    wall.階コード = 3;
    wall.記号 = "W15     ";
    t.add(wall);
  }
  MarkTables t;
};

// Each refused look-up changes one part of the key: element, storey or the case of the mark. The
// fourth argument picks the value to hand back: 6 gives 梁成 and 13 gives 梁種別, while 0 and 14 still
// report the mark as found but leave the caller's value as it was.
TEST_F(Marks, GirderIsFoundByItsCodeAndStorey) {
  platform::db::Value v = std::string("untouched");
  EXPECT_TRUE(t.Mark_Seek(7, 2, "G1", 6, &v));
  EXPECT_EQ(platform::db::asInt(v), 800);
  EXPECT_FALSE(t.Mark_Seek(8, 2, "G1", 0, nullptr));
  EXPECT_FALSE(t.Mark_Seek(7, 3, "G1", 0, nullptr));
  EXPECT_FALSE(t.Mark_Seek(7, 2, "g1", 0, nullptr));
  // Set afresh, since the 800 read above would hide whether the next look-ups write to it.
  v = std::string("untouched");
  EXPECT_TRUE(t.Mark_Seek(7, 2, "G1      ", 0, &v));
  EXPECT_EQ(platform::db::asText(v), "untouched");
  EXPECT_TRUE(t.Mark_Seek(7, 2, "G1", 14, &v));
  EXPECT_EQ(platform::db::asText(v), "untouched");
  EXPECT_TRUE(t.Mark_Seek(7, 2, "G1", 13, &v));
  EXPECT_EQ(platform::db::asText(v), "1");
}

TEST_F(Marks, OpeningsMatchOnAnyStoreyAndWallsStayApart) {
  // Element 55 looks among the openings and ignores the storey: 9 matches a record that was given
  // none. Element 10 looks among the walls, where the storey counts.
  EXPECT_TRUE(t.Mark_Seek(55, 9, "SD1", 0, nullptr));
  EXPECT_FALSE(t.Mark_Seek(10, 0, "SD1", 0, nullptr));
  EXPECT_TRUE(t.Mark_Seek(10, 3, "W15", 0, nullptr));
  EXPECT_FALSE(t.Mark_Seek(55, 3, "W15", 0, nullptr));
  EXPECT_FALSE(t.Mark_Seek(12, 3, "W15", 0, nullptr));
  EXPECT_EQ(t.size(MarkTable::W5), 1u);
  EXPECT_EQ(t.size(MarkTable::W), 1u);
}

// The records come in stored order and are put in the index's: 部位コード, 階コード, 記号 as the
// text collation compares, records of equal keys as added.
TEST(MarkOrder, EachTableTakesTheIndexOrderTiesAsAdded) {
  MarkTables t;
  // "G1" and the full-width "ｇ１" at storey 2 are one key, because the order ignores case and
  // width; b therefore stays before d only because it was added first. The record of element 9
  // goes to the slab table S, which leaves seven letters for G.
  const struct {
    int element, storey;
    const char* mark;
    const char* depth;  // tells the records apart
  } added[] = {{7, 3, "g2", "a"}, {7, 2, "G1", "b"}, {3, 2, "Z1", "c"}, {7, 2, "ｇ１", "d"}, {7, 3, "G2  ", "e"},
               {7, 3, "_1", "f"}, {7, 3, "a1", "g"}, {9, 1, "S1", "h"}};
  for (const auto& a : added) {
    MarkRecord r;
    r.部位コード = a.element;
    r.階コード = a.storey;
    r.記号 = a.mark;
    r.ハンチ長 = a.depth;
    t.add(r);
  }
  t.putInIndexOrder();
  std::string beams;
  for (std::size_t i = 0; i < t.size(MarkTable::G); ++i) beams += t.record(MarkTable::G, i).ハンチ長;
  EXPECT_EQ(beams, "cbdgaef") << "3 before 7, storey 2 before 3, A before G before _, g2 before G2 as added";
  EXPECT_EQ(t.size(MarkTable::S), 1u);
  // The order treats g2 and G2 as equal, but the look-up still tells them apart by case.
  EXPECT_TRUE(t.Mark_Seek(7, 3, "g2", 0, nullptr));
  t.reset();
  EXPECT_EQ(t.heldBytes(), 0u) << "a reset lets go of the records' room too";
  EXPECT_FALSE(t.Mark_Seek(7, 3, "g2", 0, nullptr));
}

// List rows written storey by storey, as the index build adds them: each row's records at the
// storeys of its range, in index order among the other rows' at each storey.
TEST(MarkOrder, ListRowsOverStoreysTakeTheirPlaceAtEachStorey) {
  MarkTables t;
  const struct {
    int element;
    std::vector<int> storeys;
    const char* mark;
    const char* depth;
  } rows[] = {{7, {1, 2, 3}, "G1", "a"}, {7, {2, 3, 4}, "g1", "b"}, {7, {3}, "G0", "c"},
              {6, {1, 2, 1}, "C1", "d"},  // a storey name twice in the storey list: its range twice
              {7, {3, 5}, "G1", "e"}};
  // One record is changed and added again for each storey, so the table has to keep the values as
  // they stood at each call.
  for (const auto& row : rows) {
    MarkRecord r;
    r.部位コード = row.element;
    r.記号 = row.mark;
    r.ハンチ長 = row.depth;
    for (const int s : row.storeys) {
      r.階コード = s;
      t.add(r);
    }
  }
  // 3 + 3 + 1 + 3 + 2 records; the three of element 6 go to another table, which leaves 9 in G.
  EXPECT_EQ(t.total(), 12u);
  EXPECT_EQ(t.size(MarkTable::G), 9u);
  // Value 7 is ハンチ長, the letter of the row. A miss gives "-", so five look-ups can be compared as
  // one string: G1 at storey 4 is the miss, as only g1 reaches that storey.
  const auto seek = [&](int element, int storey, const char* mark) {
    platform::db::Value v;
    return t.Mark_Seek(element, storey, mark, 7, &v) ? platform::db::asText(v) : std::string("-");
  };
  // Before the order is put, as added; the first record of a mark at a storey is found.
  EXPECT_EQ(seek(7, 3, "G1") + seek(7, 5, "G1") + seek(7, 4, "G1") + seek(7, 4, "g1") + seek(6, 1, "C1"), "ae-bd");
  t.putInIndexOrder();
  std::string order;
  for (std::size_t i = 0; i < t.size(MarkTable::G); ++i) {
    const MarkRecord r = t.record(MarkTable::G, i);
    order += std::to_string(r.階コード) + r.ハンチ長 + " ";
  }
  EXPECT_EQ(order, "1a 2a 2b 3c 3a 3b 3e 4b 5e ") << "G0 before G1 and g1 (one key), equal keys as added";
  std::string walked;
  // The walk runs over all the tables in key order. The flag is set on each entry whose key
  // another entry shares, the first of them included: at 7/3, G0 stands alone, and the two G1 and
  // the g1 after it are all marked.
  EXPECT_TRUE(t.each([&](const MarkEntry& e, bool repeated) {
    walked += std::to_string(e.部位コード) + "/" + std::to_string(e.階コード) + (repeated ? "+" : "") + " ";
    return true;
  }));
  EXPECT_EQ(walked, "6/1+ 6/1+ 6/2 7/1 7/2+ 7/2+ 7/3 7/3+ 7/3+ 7/3+ 7/4 7/5 ");
  // A visitor that returns false ends the walk at once, and the walk then returns false itself:
  // the third entry is seen, the fourth is not.
  std::size_t seen = 0;
  EXPECT_FALSE(t.each([&](const MarkEntry&, bool) { return ++seen < 3; }));
  EXPECT_EQ(seen, 3u);
  // The same look-ups as before the ordering must give the same rows. At storey 3 both a and e
  // carry G1, and a is found because equal keys keep the order they were added in.
  EXPECT_EQ(seek(7, 3, "G1") + seek(7, 5, "G1") + seek(7, 4, "G1") + seek(7, 4, "g1") + seek(6, 1, "C1"), "ae-bd");
}

}  // namespace
}  // namespace estimator::checks
