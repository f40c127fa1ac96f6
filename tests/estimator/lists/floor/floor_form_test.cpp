// The floor list's one-mark dialog as data: the controls' cells, the keys they take, the Enter
// order with its deck fields, 厚２, and what "基準値表示" shows.
#include <gtest/gtest.h>

#include "estimator/lists/floor/floor_form.h"
#include "estimator/lists/floor/floor_list.h"
#include "estimator/shell/records/record_layout.h"
#include "tests/estimator/lists/floor/floor_rows.h"

namespace {

using namespace estimator::lists::floor;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;

using Cells = tests::FloorCells;

using tests::floorMark;

// Walks the record layout itself, so a column added there without a control fails here under its
// own name. ＳＥＱ is skipped because it has no control in the dialog.
TEST(FloorForm, EveryStoredFieldHasItsControlOnItsCells) {
  // Each stored column but ＳＥＱ is one control on the same line and cells.
  std::size_t matched = 0;
  for (const rec::StoredField& s : rec::storedFields(floorRecordLayout())) {
    if (s.field->column == "ＳＥＱ") continue;
    const auto it = std::find_if(floorFormFields().begin(), floorFormFields().end(),
                                 [&](const common::MarkField& f) { return f.column == s.field->column; });
    // Stops the test instead of going on, because the iterator is dereferenced on the next lines.
    ASSERT_NE(it, floorFormFields().end()) << s.field->column;
    EXPECT_EQ(it->line, s.line) << s.field->column;
    EXPECT_EQ(it->first, s.field->first) << s.field->column;
    EXPECT_EQ(it->width, s.field->width) << s.field->column;
    ++matched;
  }
  // Closes the other direction: a control whose column is not stored, or a second control for the
  // same column, makes the field list longer than the count of matches.
  EXPECT_EQ(matched, floorFormFields().size());
}

// Reads the form and writes it straight back over the same rows. The odd values (a mark with a
// leading blank, codes such as "Q" and "Z") must survive, so opening and closing the dialog cannot
// change a mark.
TEST(FloorForm, ABlankMarkAndAnUnlistedCodeComeBackAsTheyWere) {
  const Cells cells = {{0, 4, " S1"}, {0, 90, "Q"}, {0, 89, "7"}, {0, 93, "Z"}, {1, 90, "Q"}, {0, 18, "8"}};
  for (const Cells& c : {Cells{}, cells}) {
    auto rows = floorMark(c);
    // writeFloorForm changes the rows in place, so the comparison needs this copy.
    const auto before = rows;
    writeFloorForm(readFloorForm(rows[0], rows[1]), rows[0], rows[1]);
    // Compares cells 3 to 132: the code letters in front and the four cells of ＳＥＱ at the end are
    // left out.
    EXPECT_EQ(rows[0].substr(2, 130), before[0].substr(2, 130));
    EXPECT_EQ(rows[1].substr(2, 130), before[1].substr(2, 130));
  }
}

// 厚２ survives when the part is not "T" and 片持指示 is filled. Each row starts with " 150" in cells 8
// to 11 of the second line: "T" with "2" blanks it, a blank part with "2" keeps it, and a blank
// 片持指示 blanks it.
TEST(FloorForm, TheSecondThicknessGoesWhereItDoesNotApply) {
  for (const auto& [part, kata, kept] : {std::tuple{"T", "2", false}, {" ", "2", true}, {" ", " ", false}}) {
    auto rows = floorMark({{0, 3, part}, {1, 17, kata}, {1, 8, " 150"}});
    writeFloorForm(readFloorForm(rows[0], rows[1]), rows[0], rows[1]);
    EXPECT_EQ(rows[1].substr(7, 4), kept ? U" 150" : U"    ") << part << kata;
  }
}

// Cells count from 1 but substr from 0, so cell 30 is read at 29. "20" in three cells becomes "
// 20", while "A1" in eight is padded on its right.
TEST(FloorForm, NumbersGoRightAlignedAndMarksLeft) {
  auto rows = floorMark({});
  common::MarkTexts t = readFloorForm(rows[0], rows[1]);
  t["Text2(0)"] = "20";
  t["Combo3(0)"] = "6";
  t["Text1"] = "A1";
  t["Combo1(0)"] = "B";
  t["cmbHabadomeKei"] = "10";
  writeFloorForm(t, rows[0], rows[1]);
  EXPECT_EQ(rows[0].substr(29, 3), U" 20");
  EXPECT_EQ(rows[0].substr(24, 2), U" 6");
  EXPECT_EQ(rows[0].substr(3, 8), U"A1      ");
  EXPECT_EQ(rows[0].substr(11, 2), U"B ");
  // "10" fills both cells, so this checks the place and not the alignment.
  EXPECT_EQ(rows[0].substr(94, 2), U"10");
}

struct KeyCase {
  const char* control;
  char32_t typed;
  char32_t taken;  // 0: refused
};

class FloorFormKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FloorFormKeys, TakeTheirFieldsCharacters) {
  const KeyCase& c = GetParam();
  // A refused key is an empty result, folded to the 0 the table uses for it.
  EXPECT_EQ(floorKey(c.control, c.typed).value_or(0), c.taken) << c.control;
}

// The rows pair what is taken with what is refused. Text1 keeps "a" as typed while Combo4 turns
// "t" into "T". Character 8 is Backspace, which cmbUke lets through although it refuses the
// characters typed. Cases are named by index because controls repeat.
INSTANTIATE_TEST_SUITE_P(Controls, FloorFormKeys,
                         ::testing::Values(KeyCase{"Text1", U'a', U'a'}, KeyCase{"Text1", U'床', 0},
                                           KeyCase{"Combo4", U'x', 0}, KeyCase{"Combo4", U't', U'T'},
                                           KeyCase{"Combo8", U's', U'S'}, KeyCase{"cmbHabadomeZai", U'a', U'A'},
                                           KeyCase{"cmbHabadomeZai", U'0', 0}, KeyCase{"cmbHabadomeKei", U'1', U'1'},
                                           KeyCase{"Combo9", U'6', 0}, KeyCase{"CmbWire", U'5', U'5'},
                                           KeyCase{"txt_Tanbuhani", U'l', U'L'}, KeyCase{"Text2(3)", U'A', 0},
                                           // 受筋有無 is chosen from its list, never typed.
                                           KeyCase{"cmbUke", U'x', 0}, KeyCase{"cmbUke", U'1', 0},
                                           KeyCase{"cmbUke", U'0', 0}, KeyCase{"cmbUke", 8, 8}),
                         [](const auto& info) { return "k" + std::to_string(info.index); });

TEST(FloorForm, TheSlabKindOpensItsDeckFields) {
  // The argument is the 床種別 code. Kinds 3 and 5 both open the bearing field, but 3 adds the
  // reduction and 5 the plank; 6, 1 and -1 leave the bearing closed.
  EXPECT_TRUE(deckFields(3).bearing && deckFields(3).reduction && !deckFields(3).plank);
  EXPECT_TRUE(deckFields(5).plank && !deckFields(5).reduction);
  EXPECT_FALSE(deckFields(6).bearing || deckFields(1).bearing || deckFields(-1).bearing);
  // Enter goes 床種別 → オムニア厚 → かかり代 → 減厚分 → 端部範囲: the closed ones are passed over.
  const auto& c = floorFocusCycle();
  // A name that is not in the cycle gives the cycle's size, which cannot pass for a neighbour here
  // because the last entry is pinned to chkSignOnly below.
  const auto pos = [&c](const char* n) { return std::find(c.begin(), c.end(), n) - c.begin(); };
  EXPECT_EQ(pos("txtOmuniaThick"), pos("cmbSlbType") + 1);
  EXPECT_EQ(pos("txtKakari"), pos("txtOmuniaThick") + 1);
  EXPECT_EQ(pos("txtMinusThick"), pos("txtKakari") + 1);
  EXPECT_EQ(pos("txt_Tanbuhani"), pos("txtMinusThick") + 1);
  EXPECT_EQ(pos("Text5"), pos("Text4") + 1);
  EXPECT_EQ(c.front(), "Combo4");
  EXPECT_EQ(c.back(), "chkSignOnly");
}

TEST(FloorForm, StandardValuesFollowTheElementAndTheSlabKind) {
  const common::List_DefDisp tables;
  common::FloorDeckDefaults deck;
  // Filled for kind 5 alone, so the 50 and 60 expected below can come from no other entry.
  deck.bearing[5] = "50";
  deck.plank[5] = "60";
  const std::vector<std::string> grades{"", "1 SD295", "2 SD345"};
  // Collects the defaults by control name. Indexing the map with a name that got no default adds
  // an empty entry, so the checks for absence use count.
  auto shown = [&](common::MarkTexts t) {
    std::map<std::string, std::string> m;
    for (auto& [k, v] : floorDefaults(t, tables, deck, grades)) m[k] = v;
    return m;
  };
  auto footing = shown({{"Combo4", "T 礎版"}});
  EXPECT_EQ(footing["Combo7"], "0 底型枠なし");
  EXPECT_EQ(footing["Cmb_BUI"], "FS 礎　　版");
  EXPECT_EQ(footing["cmbSlbType"], "1 RC");
  EXPECT_EQ(footing["cmbHabadomeZai"], "1 SD295");  // a blank kind acts as kind 1
  auto slab = shown({{"Combo4", "  ｽﾗﾌﾞ"}, {"cmbSlbType", "5 ｵﾑﾆｱ板"}, {"Combo3(3)", "13"}});
  EXPECT_EQ(slab["Cmb_BUI"], "S  スラブ　");
  EXPECT_EQ(slab["txtKakari"], "50");
  EXPECT_EQ(slab["txtOmuniaThick"], "60");
  // Kind 5 has no reduction field, so it is offered no default for one.
  EXPECT_EQ(slab.count("txtMinusThick"), 0u);
  EXPECT_EQ(slab.count("Combo2(3)"), 1u);  // a diameter without its grade
  // The diameter box with index 2 was left blank, so its grade gets no default; index 3 held "13"
  // and did.
  EXPECT_EQ(slab.count("Combo2(2)"), 0u);
  EXPECT_EQ(shown({{"cmbSlbType", "7"}}).count("cmbHabadomeSW"), 0u);
}

}  // namespace
