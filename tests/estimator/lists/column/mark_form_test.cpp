// One mark as the one-mark dialog reads and writes it.
#include <gtest/gtest.h>

#include <algorithm>

#include "estimator/lists/column/column_list.h"
#include "estimator/lists/column/mark_form.h"
#include "estimator/shell/records/record_layout.h"

namespace {

using namespace estimator::lists::column;
namespace rec = estimator::shell::records;

// One code point stands for one cell, so the two code letters leave kColumnCells - 2 blanks to
// fill.
std::u32string line(const char* code) { return rec::codePoints(code) + std::u32string(kColumnCells - 2, U' '); }
// Cells count from 1. Characters are overwritten in place and the line doesn't grow, so the text
// must end within it.
void put(std::u32string& l, int cell, std::string_view text) {
  const std::u32string t = rec::codePoints(text);
  for (std::size_t i = 0; i < t.size(); ++i) l[std::size_t(cell - 1) + i] = t[i];
}

TEST(MarkForm, ShowsFieldsAsTheirControlsDo) {
  std::u32string c1 = line("C1"), c2 = line("C2");
  put(c1, 3, " C1");
  put(c1, 11, " 1");
  put(c1, 15, "Z");
  put(c1, 18, "  60");
  // Cells 27-28 hold the diameter and 29-30 the count, so 主筋１本数 reads " 8" out of this one text.
  put(c1, 27, "25 8");
  put(c1, 104, "FG");
  put(c1, 106, "  12");
  put(c2, 3, "X1");
  put(c2, 11, " 2");
  put(c2, 15, "3");
  put(c2, 104, "1");
  const MarkForm f = readMarkForm(c1, c2);
  EXPECT_EQ(f.texts.at("記号"), " C1");        // right-trimmed only
  EXPECT_EQ(f.texts.at("階１"), " 1");         // as stored
  EXPECT_EQ(f.texts.at("コンクリート強度"), "Z");  // the code, shown bare when not offered
  EXPECT_EQ(f.texts.at("断面短辺"), "60");     // trimmed
  EXPECT_EQ(f.texts.at("主筋１本数"), " 8");
  EXPECT_EQ(f.texts.at("柱種別"), "3");
  EXPECT_EQ(f.texts.at("集計部位"), "FG");
  // The reference is the mark padded to eight characters, two spaces and the two-character storey,
  // twelve in all.
  EXPECT_EQ(f.reference, "X1         2");
  EXPECT_TRUE(f.printMark);
  EXPECT_EQ(f.seq, "12");
}

TEST(MarkForm, WritesEveryFieldInItsWidthAndKeepsCodeLettersAndSeq) {
  std::u32string c1 = line("C1"), c2 = line("C2");
  put(c1, 106, "   7");
  put(c1, 60, "X");  // a stray character in a field's cell goes with the rewrite
  // The form's seq stays unset here, so the 7 found in cells 106-109 afterwards comes from the old
  // line and not from the form.
  MarkForm f;
  f.texts["記号"] = "c1";
  f.texts["階１"] = " 1";
  f.texts["コンクリート強度"] = "Z";
  f.texts["形状コード"] = "R 円形";
  f.texts["断面短辺"] = "600";
  f.texts["主筋１本数"] = "12";
  f.texts["主筋１材種"] = "A SD345";
  f.texts["柱種別"] = "3 ハーフPC";
  f.texts["集計部位"] = "FG 基礎梁";
  f.texts["フープ一般長さ"] = "1200";
  f.reference = "X1         2";
  f.printMark = true;
  writeMarkForm(f, c1, c2);
  // A choice such as "R 円形" contributes only its leading code. Sizes are right-aligned, so 600
  // fills cells 18-21 as " 600".
  EXPECT_EQ(rec::utf8Text(c1.substr(0, 30)), "C1c1       1  Z R 600    A  12");
  EXPECT_EQ(rec::utf8Text(c1.substr(60, 5)), " 1200");
  EXPECT_EQ(c1[59], U' ');
  EXPECT_EQ(rec::utf8Text(c1.substr(103, 6)), "FG   7");
  EXPECT_EQ(rec::utf8Text(c2.substr(0, 15)), "C2X1       2  3");
  EXPECT_EQ(c2[103], U'1');
  // Round trip.
  const MarkForm again = readMarkForm(c1, c2);
  EXPECT_EQ(again.texts.at("柱種別"), "3");
  EXPECT_EQ(again.texts.at("コンクリート強度"), "Z");
  EXPECT_EQ(again.reference, "X1         2");
}

// A mark is offered when its first storey is filled and its own reference is blank, so C1 and C4
// pass while C2 and C3 don't. The list opens with an empty entry.
TEST(MarkForm, TheReferenceListOffersMarksWithASectionOfTheirOwn) {
  std::vector<std::u32string> rows;
  const auto mark = [&](const char* m, const char* storey, const char* ref) {
    std::u32string a = line("C1"), b = line("C2");
    put(a, 3, m);
    put(a, 11, storey);
    put(b, 3, ref);
    rows.push_back(a);
    rows.push_back(b);
  };
  mark("C1", " 1", "");
  mark("C2", " 2", "C1");  // a reference itself
  mark("C3", "  ", "");    // no storey
  mark("C4", "B1", "");
  EXPECT_EQ(referenceList(rows), (std::vector<std::string>{"", "C1         1", "C4        B1"}));
}

// Enter reaches every box of the dialog once: each field, then the reference and 記号印刷.
TEST(MarkForm, TheEnterOrderHoldsEveryBoxOnce) {
  std::vector<std::string> expected;
  for (const FormField& f : markFormFields()) expected.emplace_back(f.column);
  expected.emplace_back(kReferenceControl);
  expected.emplace_back(kPrintMarkControl);
  std::vector<std::string> order = dialogEnterOrder();
  // Both ends have to be looked at before the sort below, which loses the walking order.
  EXPECT_EQ(order.front(), "記号");
  EXPECT_EQ(order.back(), std::string(kPrintMarkControl));
  std::sort(order.begin(), order.end());
  std::sort(expected.begin(), expected.end());
  // Comparing the sorted lists ignores order but not number, so a box left out or listed twice
  // fails here.
  EXPECT_EQ(order, expected);
}

}  // namespace
