/*
 * Parses layout texts and checks what comes out: the sections, controls and margins of the fake
 * layout, the line number carried by a LayoutError, and the complaints fitProblems makes about a
 * layout that parses but does not fit its page. Parsing and fitting are separate steps, so the fit
 * test can change a parsed Layout in place and ask again.
 */
#include "platform/report/core/layout.h"

#include <gtest/gtest.h>

#include "tests/platform/report/fake_report.h"

namespace platform::report::core {
namespace {

TEST(ReportLayout, ReadsSectionsControlsAndNamedMargins) {
  const Layout l = parseLayout(tests::report::kFakeLayout, "fake");
  EXPECT_EQ(l.name, "試験帳票");
  EXPECT_EQ(l.width, 15421);
  EXPECT_EQ(l.linesPerPage, 37);
  EXPECT_EQ(l.margins.bottom, 907);
  EXPECT_EQ(l.margins.left, 1134);
  EXPECT_EQ(l.margins.right, 283);
  EXPECT_EQ(l.margins.top, 283);
  const Section& h = l.section(SectionKind::PageHeader);
  EXPECT_EQ(h.height, 1500);
  // Five texts out of six controls: the ruled line of the header is kept apart, in lines.
  ASSERT_EQ(h.texts.size(), 5u);
  EXPECT_EQ(h.texts[1].name, "ActTitle");
  EXPECT_EQ(h.texts[1].align, Align::Center);
  // The fake layout names no font for ActHead, so this is the default one.
  EXPECT_EQ(h.texts[0].font, "ＭＳ 明朝");
  EXPECT_DOUBLE_EQ(h.texts[0].size, 12);
  const Section& d = l.section(SectionKind::Detail);
  ASSERT_EQ(d.lines.size(), 1u);
  EXPECT_EQ(d.lines[0].style, LineStyle::Dotted);
  EXPECT_FALSE(d.lines[0].visible);
  EXPECT_EQ(d.lines[0].weight, 0);
  EXPECT_FALSE(l.section(SectionKind::PageFooter).texts[0].visible);
}

TEST(ReportLayout, FontAndTextValuesKeepTheirBlanks) {
  // A value runs on over blanks until the next key: font ends where size= begins, and text, the
  // last key, takes the rest of the line.
  const Layout l = parseLayout(
      "layout x\npaper A4 landscape\nwidth 100\nmargin bottom 1\nmargin left 1\nmargin right 1\nmargin top 1\n"
      "section PageHeader 100\ntext A 0 0 50 50 font=ＭＳ ゴシック size=8 text=Ｏ Ｋ\n"
      "section Detail 10\nsection PageFooter 10\n",
      "x");
  const TextControl& t = l.section(SectionKind::PageHeader).texts.at(0);
  EXPECT_EQ(t.font, "ＭＳ ゴシック");
  EXPECT_EQ(t.text, "Ｏ Ｋ");
  EXPECT_DOUBLE_EQ(t.size, 8);
}

// The line is counted from 1 over the whole text, head included; 0 stands for an error that
// belongs to no single line, such as missing sections.
struct BadLayout {
  const char* what;
  const char* text;
  int line;
};

class ReportLayoutErrors : public ::testing::TestWithParam<BadLayout> {};

constexpr const char* kHead =
    "layout x\npaper A4 landscape\nwidth 100\nmargin bottom 1\nmargin left 1\nmargin right 1\nmargin top 1\n";

TEST_P(ReportLayoutErrors, NameTheLine) {
  const std::string text = std::string(kHead) + GetParam().text;
  try {
    parseLayout(text, "bad.layout");
    FAIL() << GetParam().what;
  } catch (const LayoutError& e) {
    EXPECT_EQ(e.line(), GetParam().line) << e.what();
    EXPECT_NE(std::string(e.what()).find("bad.layout"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportLayoutErrors,
    ::testing::Values(
        BadLayout{"control before a section", "text A 0 0 1 1\n", 8},
        BadLayout{"unknown item", "colour red\n", 8},
        BadLayout{"margin twice", "margin top 5\n", 8},
        BadLayout{"no such margin", "margin inner 5\n", 8},
        BadLayout{"section twice", "section Detail 1\nsection Detail 2\n", 9},
        BadLayout{"name twice", "section Detail 100\ntext A 0 0 1 1\nline A 0 0 1 1\n", 10},
        BadLayout{"bad number", "section Detail 1x\n", 8},
        BadLayout{"bad style", "section Detail 100\nline L 0 0 1 1 style=wavy\n", 9},
        BadLayout{"empty text box", "section Detail 100\ntext A 0 0 0 1\n", 9},
        BadLayout{"missing sections", "section Detail 100\n", 0}));

TEST(ReportLayout, PaperIsA4Landscape) {
  EXPECT_THROW(parseLayout("layout x\npaper A4 portrait\n", "x"), LayoutError);
}

TEST(ReportLayout, TheFakeLayoutFits) {
  const Layout l = parseLayout(tests::report::kFakeLayout, "fake");
  EXPECT_TRUE(fitProblems(l).empty());
}

TEST(ReportLayout, FitNamesWhatDoesNotFit) {
  Layout l = parseLayout(tests::report::kFakeLayout, "fake");
  // 39 lines need 10794 and 38 need 10568, of the 10716 between the top and bottom margins.
  EXPECT_EQ(fitProblems(l, 39).size(), 1u);  // 1500 + 39 × 226 + 480 > 10716
  EXPECT_TRUE(fitProblems(l, 38).empty());
  // With the left margin at 1134 the width fits to the unit, 16838 - 1134 - 283 = 15421, so any
  // wider margin is too much.
  l.margins.left = 1200;  // 15421 > 16838 - 1200 - 283
  EXPECT_EQ(fitProblems(l).size(), 1u);
  // Put back first, so that the text moved next is the only problem reported.
  l.margins.left = 1134;
  l.section(SectionKind::Detail).texts[0].top = 100;  // 100 + 206 > 226
  const auto p = fitProblems(l);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_NE(p[0].find("DT_fld見出し"), std::string::npos);
}

}  // namespace
}  // namespace platform::report::core
