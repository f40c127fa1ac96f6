// The foundation mark as its dialog shows it: the controls' cells read and written back, the
// shape rule, the keys each control takes, the Enter cycle, the defaults; the shape drawings;
// the haunch list's cards, list rows and dialog fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "estimator/lists/foundation/foundation_form.h"
#include "estimator/lists/foundation/foundation_shape.h"
#include "estimator/lists/foundation/slab_haunch_faces.h"
#include "estimator/shell/records/record_layout.h"

namespace {

namespace fnd = estimator::lists::foundation;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;

// A row image of `cells` blanks with the code letters and texts placed at their first cells.
std::u32string formLine(const char* code, std::vector<std::pair<int, std::string>> at, int cells = 107) {
  // A foundation row has 107 cells, a haunch row 83, which those callers pass themselves. Each
  // text overwrites as many cells as it is long, so the row keeps its length as long as the text
  // ends inside it; one running over the end would lengthen the row.
  std::u32string l(std::size_t(cells), U' ');
  const std::u32string c = rec::codePoints(code);
  l.replace(0, c.size(), c);
  for (const auto& [first, text] : at) {
    const std::u32string t = rec::codePoints(text);
    l.replace(std::size_t(first - 1), t.size(), t);
  }
  return l;
}
using estimator::lists::common::markCellRange;

TEST(FoundationForm, ReadsEveryControlFromItsCellsAndWritesItBack) {
  // Several texts carry leading blanks on purpose, to tell the controls that keep them (" AB", "
  // 3D") from those that trim them ("  600" reads "600").
  const std::u32string b1 = formLine("B1", {{3, " AB"}, {11, " 1"}, {15, "Q"}, {17, "g"}, {18, " 3D"}, {21, "  50"}, {32, "  600"},
                                        {51, "13"}, {56, "200"}, {59, " 8"}, {102, " F"}, {104, "  14"}});
  const std::u32string b2 = formLine("B2", {{3, "1"}, {14, "A"}, {15, "10"}, {17, "1"}, {102, "1"}});
  const common::MarkTexts t = fnd::readFoundationForm(b1, b2);
  EXPECT_EQ(t.at("Text1"), " AB");        // right-trimmed only
  EXPECT_EQ(t.at("Combo5(0)"), " 1");     // as it stands
  EXPECT_EQ(t.at("Combo6"), "Q");
  EXPECT_EQ(t.at("Combo4"), "g");
  EXPECT_EQ(t.at("Text5(0)"), " 3D");
  EXPECT_EQ(t.at("txtCutOff(0)"), "  50");
  EXPECT_EQ(t.at("Text3(0)"), "600");     // sizes trimmed
  EXPECT_EQ(t.at("Combo3(0)"), "13");
  EXPECT_EQ(t.at("Text2(0)"), "200");
  EXPECT_EQ(t.at("Combo1(0)"), " 8");
  EXPECT_EQ(t.at("Cmb_BUI"), " F");
  // The "1" in cell 3 of the second row is shown as the list's entry text and not as the digit.
  // Writing it back has to give the "1" again, which the check of cells 3-13 below covers.
  EXPECT_EQ(t.at("Combo8"), fnd::kSingleEntry);
  EXPECT_EQ(t.at("Combo2(16)"), "A");
  EXPECT_EQ(t.at("Combo3(16)"), "10");
  EXPECT_EQ(t.at("chkHakamaChohuku"), "1");
  EXPECT_EQ(t.at("chkSignOnly"), "1");

  // Written back: the mark left-aligned, numbers right-aligned, combos cut to their width.
  common::MarkTexts edit = t;
  edit["Text1"] = "AB";
  edit["Combo5(0)"] = "3";
  edit["Combo6"] = "Q ｺﾝｸﾘｰﾄ";
  edit["Text3(0)"] = "75";
  edit["Cmb_BUI"] = "F";        // typed: right-aligned
  edit["Combo2(0)"] = "";       // blank
  edit["chkSignOnly"] = "";
  // The rows are written over copies of the originals, so cells that the form leaves alone, such
  // as the SEQ, can be seen to survive.
  std::u32string w1 = b1, w2 = b2;
  w2.replace(4, 3, U"xyz");     // cells 5-7: no field, written blank
  fnd::writeFoundationForm(edit, w1, w2);
  EXPECT_EQ(markCellRange(w1, 1, 2), "B1");
  EXPECT_EQ(markCellRange(w1, 3, 10), "AB      ");
  // A storey is written as the box holds it, "3" as "3 ". It is storeyBoxText, run on leaving the
  // box, that moves a digit to the right, so the writer does not do it a second time.
  EXPECT_EQ(markCellRange(w1, 11, 12), "3 ");
  // A combo's text can be a whole list entry; only the cells of its field are kept, here the one
  // letter "Q".
  EXPECT_EQ(markCellRange(w1, 15, 15), "Q");
  EXPECT_EQ(markCellRange(w1, 32, 36), "   75");
  EXPECT_EQ(markCellRange(w1, 102, 103), " F");
  EXPECT_EQ(markCellRange(w1, 104, 107), "  14");  // SEQ never written
  // The "1" of Combo8 followed by ten blanks: the "xyz" put into cells 5-7 is gone.
  EXPECT_EQ(markCellRange(w2, 3, 13), "1          ");
  EXPECT_EQ(markCellRange(w2, 102, 102), " ");
  // Element "F" chosen from the list reads "F " and keeps its code either way.
  edit["Cmb_BUI"] = "F  基　　礎";
  // The list entry already starts with "F ", so its first two characters are taken as they are.
  // The typed "F" above is one character and was moved right to " F".
  fnd::writeFoundationForm(edit, w1, w2);
  EXPECT_EQ(markCellRange(w1, 102, 103), "F ");
}

TEST(FoundationForm, AnEmptyMarkReadsBlankAndWritesBlanks) {
  const std::u32string b1 = formLine("B1", {}), b2 = formLine("B2", {});
  common::MarkTexts t = fnd::readFoundationForm(b1, b2);
  EXPECT_EQ(t.at("Text1"), "");
  EXPECT_EQ(t.at("Combo8"), "");
  std::u32string w1 = b1, w2 = b2;
  fnd::writeFoundationForm(t, w1, w2);
  // Reading and writing an empty mark must change nothing, the code letters included. A default
  // slipped in on either way would make a blank mark look filled.
  EXPECT_EQ(w1, b1);
  EXPECT_EQ(w2, b2);
}

TEST(FoundationForm, TheShapeRule) {
  const std::vector<std::tuple<std::string, int, std::string, bool>> cases = {
      {"", 0, "独立基礎", false}, {"A", 1, "独立基礎", false}, {"f", 6, "独立基礎", false}, {"G", 7, "連続基礎", true},
      {"h", 8, "連続基礎", true}, {"I", 9, "連続基礎", false}, {"J", 10, "連続基礎", false}, {"K", 0, "独立基礎", false},
      {"AB", 0, "独立基礎", false}};
  for (const auto& [text, entry, family, single] : cases) {
    EXPECT_EQ(fnd::shapeEntry(text), entry) << text;
    EXPECT_EQ(fnd::shapeFamily(entry), family) << text;
    EXPECT_EQ(fnd::singleApplies(entry), single) << text;
  }
}

TEST(FoundationForm, TheKeysEachControlTakes) {
  // An empty `taken` means the key is refused; otherwise it is the character that goes into the
  // control, which may differ from the one typed.
  struct Case {
    const char* control;
    char32_t typed;
    std::optional<char32_t> taken;
  };
  // The mark keeps "a" in lower case and takes half-width kana but not full-width, while the coded
  // fields turn letters into capitals. A blank is refused in Text3(2) but taken in Combo3(5). Code
  // 27 passes even in a box for numbers.
  const std::vector<Case> cases = {
      {"Text1", U'a', U'a'},           {"Text1", U'\'', U'\''},       {"Text1", U'ア', std::nullopt},
      {"Text1", U'ｱ', U'ｱ'},           {"Combo5(0)", U'f', U'F'},     {"Combo5(1)", U'3', U'3'},
      {"Combo5(0)", U'R', std::nullopt}, {"Combo4", U'c', U'C'},      {"Combo4", U'K', std::nullopt},
      {"Combo2(3)", U'x', U'X'},       {"Combo6", U'5', U'5'},        {"Combo3(0)", U'A', std::nullopt},
      {"Combo1(2)", U'7', U'7'},       {"Text5(1)", U'd', U'D'},      {"Text5(1)", U'X', std::nullopt},
      {"txtCutOff(0)", U'S', std::nullopt}, {"Cmb_BUI", U'f', U'F'},  {"Cmb_BUI", U'1', std::nullopt},
      {"Text3(2)", U'5', U'5'},        {"Text3(2)", U' ', std::nullopt}, {"Text2(0)", U'A', std::nullopt},
      {"Text4(1)", 27, 27},            {"Combo3(5)", U' ', U' '},
  };
  // The character is printed as its number, since a narrow stream does not write a char32_t as a
  // character.
  for (const Case& c : cases)
    EXPECT_EQ(fnd::foundationKey(c.control, c.typed), c.taken) << c.control << " " << std::uint32_t(c.typed);
}

// The dialog test presses Enter along the cycle.
TEST(FoundationForm, EnterMovesAlongOneCycleOfEveryFieldButTheInstruction) {
  const auto& cycle = fnd::foundationFocusCycle();
  EXPECT_EQ(std::count(cycle.begin(), cycle.end(), "Combo8"), 0);
  std::set<std::string> onCycle(fnd::foundationFocusCycle().begin(), fnd::foundationFocusCycle().end());
  // A set drops duplicates, so equal sizes prove that no control stands on the cycle twice; Enter
  // would otherwise jump back into the middle of it.
  EXPECT_EQ(onCycle.size(), fnd::foundationFocusCycle().size());
  for (const common::MarkField& f : fnd::foundationFormFields())
    EXPECT_EQ(onCycle.count(f.control), f.control == "Combo8" ? 0u : 1u) << f.control;
}

TEST(FoundationForm, BoxesTidyTheirTextOnLeaving) {
  // A storey of one letter goes to the left cell and one digit to the right cell, whatever blank
  // came with it; two characters stay put. A mark loses its leading blanks and is padded to eight,
  // but a box holding only blanks is left as it is and not padded.
  EXPECT_EQ(common::storeyBoxText("f"), "F ");
  EXPECT_EQ(common::storeyBoxText(" R"), "R ");
  EXPECT_EQ(common::storeyBoxText("3"), " 3");
  EXPECT_EQ(common::storeyBoxText("12"), "12");
  EXPECT_EQ(common::storeyBoxText("B1"), "B1");
  EXPECT_EQ(common::markBoxText(" A1", 8), "A1      ");
  EXPECT_EQ(common::markBoxText("  ", 8), "  ");
}

TEST(FoundationForm, DefaultsForAFloorThatIsNoStoreyAreShownEmpty) {
  // Storey " 9" is not among these defaults. Bar 0 has a diameter (13) but no grade, so Combo2(0)
  // is listed with an empty text. Bar 4 has diameter 16 and grade "S" and is left out, as are the
  // bars without a diameter. The element's default does not depend on the storey.
  common::List_DefDisp none;  // nothing read: no storey, no concrete, no grade
  common::MarkTexts t = fnd::readFoundationForm(formLine("B1", {{11, " 9"}, {51, "13"}, {62, "16"}, {61, "S"}}), formLine("B2", {}));
  const auto shown = fnd::foundationDefaults(t, none);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Combo6", ""}, {"Combo7", ""}, {"Combo2(0)", ""}, {"Cmb_BUI", "F  基　　礎"}};
  // Compared as a vector, so the order of the defaults counts as well as their texts.
  EXPECT_EQ(shown, expected);  // Combo2(4) has its grade: no panel
}

TEST(FoundationShape, EveryDrawingLabelsTheSizesItsShapeUses) {
  for (int entry = 0; entry <= 10; ++entry) {
    const fnd::ShapeDrawing d = fnd::foundationShape(entry);
    std::set<std::string> drawn;
    // Names are gathered into a set because only their presence matters here, not their order or
    // how often a drawing repeats one.
    for (const auto& dim : d.dimensions) drawn.insert(dim.name);
    const auto names = fnd::shapeDimensionNames(entry);
    EXPECT_EQ(drawn, std::set<std::string>(names.begin(), names.end())) << entry;
    EXPECT_FALSE(d.outlines.empty()) << entry;
    EXPECT_EQ(!d.notes.empty(), entry >= 9) << entry;  // 基礎梁 for I and J
    // Drawings use a grid of 0 to 100 both ways, edges included.
    for (const auto& o : d.outlines)
      for (const auto& p : o) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 100);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 100);
      }
  }
  EXPECT_EQ(fnd::shapeDimensionNames(5), (std::vector<std::string>{"長辺①", "短辺①", "高さ①", "長辺②"}));
  // One past the last entry gives a drawing without dimensions.
  EXPECT_TRUE(fnd::foundationShape(11).dimensions.empty());
}

TEST(HaunchFaces, CardsAndListRows) {
  const std::u32string a1 = formLine("S4", {{3, "A1"}, {11, " 1"}, {13, " 3"}, {17, "300"}, {20, "150"}, {24, "13"},
                                        {26, "200"}, {30, "10"}, {32, " 4"}, {80, "   7"}},
                                 83);
  // The number comes from the caller, not from the row: the mark is number 23 while its SEQ is 7.
  fnd::HaunchCard c = fnd::haunchCard(a1, 23);
  EXPECT_EQ(c.number, 23);
  EXPECT_EQ(c.seq, "7");
  EXPECT_EQ(c.markLabel, "FS A1");
  EXPECT_EQ(c.floors, " 1階～ 3階");
  EXPECT_EQ(c.height, "150");
  EXPECT_EQ(c.base, "300");
  // Put together from the diameter in cells 24-25 and the pitch in cells 26-28. The sub-bars take
  // a count in place of the pitch and keep its blank, so " 4" gives "D10- 4". With no diameter, as
  // for the long side below, the text stays empty.
  EXPECT_EQ(c.shortBars, "D13-@200");
  EXPECT_EQ(c.shortSubBars, "D10- 4");
  EXPECT_EQ(c.longBars, "");
  // A storey without a mark counts as filled in: the label is empty but is not the "not entered"
  // text. The next card shows that a SEQ alone does not count, so that mark is reported as
  // missing.
  const fnd::HaunchCard noMark = fnd::haunchCard(formLine("S4", {{11, " 1"}}, 83), 1);
  EXPECT_EQ(noMark.markLabel, "");
  EXPECT_EQ(noMark.floors, " 1階");
  const fnd::HaunchCard blank = fnd::haunchCard(formLine("S4", {{80, "   1"}}, 83), 2);
  EXPECT_EQ(blank.markLabel, "未 入 力");
  EXPECT_TRUE(blank.markMissing);
  // Ten cards to a page, so 23 lies on the page that starts at 21, 10 is the last of the first
  // page and 11 opens the second.
  EXPECT_EQ(fnd::haunchPageFirstRow(23), 21);
  EXPECT_EQ(fnd::haunchPageFirstRow(10), 1);
  EXPECT_EQ(fnd::haunchPageFirstRow(11), 11);

  // The list's mark is empty when its first four cells are.
  const auto rows = fnd::haunchMarkList({a1, formLine("S4", {{7, "XY"}}, 83)});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].mark, "A1");
  EXPECT_EQ(rows[0].from, " 1");
  EXPECT_EQ(rows[0].to, " 3");
  EXPECT_EQ(rows[0].seq, "7");
  EXPECT_EQ(rows[1].mark, "");
  EXPECT_EQ(rows[1].number, 2);
}

TEST(HaunchFaces, TheDialogsFieldsKeysAndCycle) {
  // The "xx" in cells 45-46 belongs to no field of the dialog, so only the extra range handed to
  // the write below can clear it.
  std::vector<std::u32string> lines{formLine("S4", {{3, "A1"}, {15, "Z"}, {20, "150"}, {24, "13"}, {45, "xx"}, {80, "   7"}}, 83)};
  common::MarkTexts t = common::readMarkFields(fnd::haunchFormFields(), lines);
  EXPECT_EQ(t.at("Text1"), "A1");
  EXPECT_EQ(t.at("Text3(0)"), "150");
  EXPECT_EQ(t.at("Combo6"), "Z");
  t["Combo1(0)"] = "F ";
  t["Text3(1)"] = "3";
  // 83 is the row's width; {0, 45, 46} names row 0 and its cells 45 to 46 to be blanked. Storey "F
  // " goes in as it is, the size "3" is moved right to "  3", and the SEQ in cells 80-83 is not
  // touched.
  common::writeMarkFields(fnd::haunchFormFields(), t, lines, 83, {{0, 45, 46}});
  EXPECT_EQ(markCellRange(lines[0], 11, 12), "F ");
  EXPECT_EQ(markCellRange(lines[0], 17, 19), "  3");
  EXPECT_EQ(markCellRange(lines[0], 45, 46), "  ");
  EXPECT_EQ(markCellRange(lines[0], 80, 83), "   7");
  // "R" is taken as a storey here, although the foundation dialog's Combo5(0) refuses it.
  EXPECT_EQ(fnd::haunchKey("Combo1(1)", U'r'), U'R');
  EXPECT_EQ(fnd::haunchKey("Combo4(0)", U'A'), std::nullopt);
  EXPECT_EQ(fnd::haunchKey("Text2(1)", U' '), std::nullopt);
}

}  // namespace
