// A beam line on the figure screen: span insert and paste, what a span takes from its line, the
// stored and loaded forms, the line check, the beam total and the span page.
#include <gtest/gtest.h>

#include "estimator/takeoff/beam_figure/beam_line.h"
#include "estimator/takeoff/beam_figure/beam_sheet.h"

namespace {

namespace bf = estimator::takeoff::beam_figure;
namespace fg = estimator::takeoff::figure;

// Kind and mark are padded to 2 and 10 characters, the text standing left. The length goes in
// exactly as given; left out, it keeps the blank of a new span, so that fillSpanDefaults can take
// the line's length and the span does not count as having its own.
bf::Span span(std::string kind, std::string mark, std::string length = "") {
  bf::Span s;
  s.at("部位") = fg::storeText(kind, 2, fg::Store::Left);
  s.at("記号") = fg::storeText(mark, 10, fg::Store::Left);
  if (!length.empty()) s.at("スパン長") = length;
  return s;
}

bf::BeamLine lineOf(std::string spanLength = " 6000") {
  bf::BeamLine l;
  l.key = 7;
  l.name = "X1";
  l.storey1 = " 2";
  l.spanLength = spanLength;
  l.slabJoin = " ";
  l.footJoin = " ";
  // Only the first of the eight sizes is filled. It is the left end's Ｈ, which the LinesH case
  // below expects in the header as "  5".
  l.haunch = {"0.05", " ", " ", " ", " ", " ", " ", " "};
  return l;
}

// The spans already carry the line's values, as they would on the screen, so an insert is tested
// against spans that follow their line.
std::vector<bf::Span> fourSpans(const bf::BeamLine& line) {
  std::vector<bf::Span> v = {span("G", "G1"), span("G", "G2"), span("G", "G3"), span("G", "G4")};
  for (bf::Span& s : v) bf::fillSpanDefaults(line, s);
  return v;
}

std::vector<std::string> marks(const std::vector<bf::Span>& v) {
  std::vector<std::string> out;
  for (const bf::Span& s : v) {
    std::string m = s.at("記号");
    // For a mark of blanks only, find_last_not_of returns npos and adding 1 wraps to 0, so the
    // whole text is erased and the mark compares as "".
    m.erase(m.find_last_not_of(' ') + 1);
    out.push_back(m);
  }
  return out;
}

// The position counts from 0 although the case names count from 1: BlankAt2to4 starts at position
// 1. `count` matters for Blank only; Paste and Copies take their number from the buffer, whose
// size is `buffer`.
struct InsertCase {
  const char* name;
  bf::InsertMode mode;
  int position, count, buffer;
  std::vector<std::string> marks;
  friend void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }
};

class SpanInsert : public ::testing::TestWithParam<InsertCase> {};

TEST_P(SpanInsert, PlacesTheSpans) {
  const InsertCase& c = GetParam();
  const bf::BeamLine line = lineOf();
  std::vector<bf::Span> spans = fourSpans(line);
  std::vector<bf::Span> buffer;
  for (int i = 0; i < c.buffer; ++i) buffer.push_back(span("B", "C" + std::to_string(i + 1)));
  // An empty buffer is also a success: the call returns true and leaves the four spans as they
  // were.
  ASSERT_TRUE(bf::insertSpans(line, spans, c.position, c.mode, c.count, buffer));
  EXPECT_EQ(marks(spans), c.marks);
}

// Paste overwrites from the position on and lengthens the line if the buffer runs past its end:
// three spans at position 2 replace G3 and G4 and add a fifth. Copies pushes spans back instead,
// so two at position 3 land before G4 and none is lost. Blank also pushes back, here by three.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpanInsert,
    ::testing::Values(
        InsertCase{"BlankAt2to4", bf::InsertMode::Blank, 1, 3, 0, {"G1", "", "", "", "G2", "G3", "G4"}},
        InsertCase{"PasteThreeAt3", bf::InsertMode::Paste, 2, 0, 3, {"G1", "G2", "C1", "C2", "C3"}},
        InsertCase{"PasteOneAt1", bf::InsertMode::Paste, 0, 0, 1, {"C1", "G2", "G3", "G4"}},
        InsertCase{"InsertTwoAt4", bf::InsertMode::Copies, 3, 0, 2, {"G1", "G2", "G3", "C1", "C2", "G4"}},
        InsertCase{"EmptyBuffer", bf::InsertMode::Paste, 1, 0, 0, {"G1", "G2", "G3", "G4"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpanInsertRules, NewSpansTakeTheLinesValuesAndTheFirstKind) {
  const bf::BeamLine from = lineOf(" 7000"), to = lineOf(" 5400");
  std::vector<bf::Span> spans = fourSpans(to);
  // One span followed its old line's length, one had its own.
  bf::Span follows = span("G", "A"), owns = span("G", "B", " 3300");
  // Filling from the old line first gives `follows` the length " 7000" without making it the
  // span's own. The insert must therefore go by the own flag and not by whether the length is
  // blank, or 7000 would be carried into a line of 5400.
  bf::fillSpanDefaults(from, follows);
  bf::fillSpanDefaults(from, owns);
  ASSERT_EQ(follows.at("スパン長"), " 7000");
  ASSERT_TRUE(bf::insertSpans(to, spans, 0, bf::InsertMode::Copies, 0, {follows, owns}));
  EXPECT_EQ(spans[0].at("スパン長"), " 5400");
  EXPECT_FALSE(spans[0].own[bf::kSpanLength]);
  EXPECT_EQ(spans[1].at("スパン長"), " 3300");
  EXPECT_TRUE(spans[1].own[bf::kSpanLength]);
  // Blank spans after a first span "G " are "G "; after any other kind blank.
  ASSERT_TRUE(bf::insertSpans(to, spans, 2, bf::InsertMode::Blank, 2, {}));
  EXPECT_EQ(spans[2].at("部位"), "G ");
  EXPECT_EQ(spans[2].at("スパン長"), " 5400");
  spans[0].at("部位") = "X ";
  // The kind is read from the first span as it stood before the insert. The new span then takes
  // index 0 and the "X " span moves to index 1.
  ASSERT_TRUE(bf::insertSpans(to, spans, 0, bf::InsertMode::Blank, 1, {}));
  EXPECT_EQ(spans[0].at("部位"), "  ");
  // A position outside the line is the index error: nothing changes.
  const std::size_t n = spans.size();
  // The position must name an existing span, so n, one past the last, is already refused; an
  // insert cannot append behind the last span.
  EXPECT_FALSE(bf::insertSpans(to, spans, int(n), bf::InsertMode::Blank, 1, {}));
  EXPECT_EQ(spans.size(), n);
}

TEST(SpanInsertRules, ResizeKeepsTheSpansBelowTheCount) {
  const bf::BeamLine line = lineOf();
  std::vector<bf::Span> spans = fourSpans(line);
  bf::resizeSpans(spans, 3, false);
  // Growing again does not bring G4 back: a span cut off by a smaller count is gone, and the added
  // ones are blank.
  bf::resizeSpans(spans, 5, false);
  EXPECT_EQ(marks(spans), (std::vector<std::string>{"G1", "G2", "G3", "", ""}));
  // resizeSpans is not given the line, so an added span has a blank length of five characters, not
  // the line's 6000, and is not flagged as having its own.
  EXPECT_EQ(spans[4].at("スパン長"), "     ");
  EXPECT_TRUE(spans[4].slabMark);
  EXPECT_FALSE(spans[4].own[bf::kSpanLength]);
  bf::resizeSpans(spans, 3, false);
  EXPECT_EQ(marks(spans), (std::vector<std::string>{"G1", "G2", "G3"}));
  bf::resizeSpans(spans, 0, true);
  EXPECT_TRUE(spans.empty());
}

// One stored column of a line of one span after the span (or line) was given a value.
struct SaveCase {
  const char* name;
  // Runs on the line and the span before the defaults are filled in, so what it sets on the span
  // is there first and the rest still follows the line.
  std::function<void(bf::BeamLine&, bf::Span&)> edit;
  bool header;
  const char* column;
  const char* stored;
  friend void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }
};

class SaveForms : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveForms, StoresTheColumn) {
  const SaveCase& c = GetParam();
  bf::BeamLine line = lineOf();
  bf::Span s = span("G", "G1");
  // Type B lets the span's own left sizes reach the record; under type A the same "1.50" is stored
  // as blanks, as OwnHAtTypeA shows.
  s.at("端部タイプ左") = "B";
  c.edit(line, s);
  // This has to come after the edit: a value already typed is kept as the span's own, while
  // untouched columns take the line's value and are stored blank, as in FollowedLength.
  bf::fillSpanDefaults(line, s);
  const fg::FigureLine stored = bf::storedLine(line, {s}, 3, false);
  const fg::FigureRecord& r = c.header ? stored.header : stored.rows.at(0);
  EXPECT_EQ(bf::beamTables().value(r, c.column), c.stored);
}

// Sizes are stored without their decimal point: Ｈ in hundredths, so 1.50 becomes "150", and Ｉ in
// thousandths, so 0.250 becomes " 250". A span's own blank slab code depends on the line: under
// "1" it is stored as "2", under "3" as a blank. The second storey is compared without its
// padding, so "2" repeats " 2" and is left blank. A beam count of 120 is held to 99, the largest
// that fits two characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveForms,
    ::testing::Values(
        SaveCase{"OwnH", [](auto&, auto& s) { s.at("左端Ｈ") = "1.50"; }, false, "左端Ｈ", "150"},
        SaveCase{"OwnHAtTypeA", [](auto&, auto& s) { s.at("左端Ｈ") = "1.50", s.at("端部タイプ左") = "A"; }, false,
                 "左端Ｈ", "   "},
        SaveCase{"OwnI", [](auto&, auto& s) { s.at("左端Ｉ") = "0.250"; }, false, "左端Ｉ", " 250"},
        SaveCase{"LinesH", [](auto&, auto&) {}, true, "左端Ｈ", "  5"},
        SaveCase{"LinesHNotOnSpan", [](auto&, auto&) {}, false, "左端Ｈ", "   "},
        SaveCase{"SecondStoreyRepeats", [](auto& l, auto&) { l.storey2 = "2"; }, true, "階２", "  "},
        SaveCase{"NoSlabCode", [](auto& l, auto&) { l.slabJoin = "2", l.slab = "S1"; }, true, "スラブ取合", " "},
        SaveCase{"NoSlabValue", [](auto& l, auto&) { l.slabJoin = "2", l.slab = "S1"; }, true, "スラブ記号厚",
                 "       0"},
        SaveCase{"DefaultSlabNotStored", [](auto& l, auto&) { l.slab = "S1"; }, true, "スラブ記号厚", "        "},
        SaveCase{"FollowedLength", [](auto&, auto&) {}, false, "スパン長", "     "},
        SaveCase{"OwnLength", [](auto&, auto& s) { s.at("スパン長") = "3300"; }, false, "スパン長", " 3300"},
        SaveCase{"OwnBlankCodeUnderOne",
                 [](auto& l, auto& s) { l.slabJoin = "1", s.at("スラブ取合") = "0"; }, false, "スラブ取合", "2"},
        SaveCase{"OwnBlankCodeUnderThree",
                 [](auto& l, auto& s) { l.slabJoin = "3", s.at("スラブ取合") = "0"; }, false, "スラブ取合", " "},
        SaveCase{"FirstSpanCantilever",
                 [](auto&, auto& s) { s.at("端部タイプ左") = "F", s.at("左端部指示") = "C", s.at("左端部記号寸法") = "C1"; },
                 false, "左端部記号寸法", "        "},
        SaveCase{"FirstSpanEnd",
                 [](auto&, auto& s) { s.at("左端部指示") = "C", s.at("左端部記号寸法") = "C1"; }, false,
                 "左端部記号寸法", "C1      "},
        SaveCase{"BeamsAbove99", [](auto& l, auto&) { l.beams = "120"; }, true, "梁数", "99"},
        SaveCase{"BeamsNotANumber", [](auto& l, auto&) { l.beams = "x"; }, true, "梁数", "  "},
        // The name is cut by the record's bytes: a half-width kana one, any other character two;
        // the blanks typed in it stay.
        SaveCase{"NameCutByBytes", [](auto& l, auto&) { l.name = "G 通X12"; }, true, "記号", "通X12      "},
        SaveCase{"NameHalfWidthKana", [](auto& l, auto&) { l.name = "ｱ1B2"; }, true, "部位", "ｱ1"},
        SaveCase{"NameHalfWidthKanaMark", [](auto& l, auto&) { l.name = "X1ｱ"; }, true, "記号", "ｱ         "},
        SaveCase{"NameKeepsItsBlanks", [](auto& l, auto&) { l.name = "X1 A"; }, true, "記号", " A        "},
        SaveCase{"NameDoubleByteKind", [](auto& l, auto&) { l.name = "通X1"; }, true, "部位", "通 "},
        SaveCase{"SpanMarkEight", [](auto&, auto&) {}, false, "記号", "G1      "},
        // A value is stored as it is held; typed shorter than its column, a mark or a code stands
        // left, a width or thickness right (a half-precast slab by what is typed).
        SaveCase{"TypedSleeveLeft", [](auto&, auto& s) { s.at("スリーブ記号１") = "S1"; }, false, "スリーブ記号１", "S1      "},
        SaveCase{"HeldSleeveKept", [](auto&, auto& s) { s.at("スリーブ記号２") = "      S2"; }, false, "スリーブ記号２",
                 "      S2"},
        SaveCase{"TypedPcMarkLeft", [](auto&, auto& s) { s.at("ＰＣ記号右") = "C1"; }, false, "ＰＣ記号右", "C1      "},
        SaveCase{"ChosenPcPartLeft", [](auto&, auto& s) { s.at("ＰＣ部位左") = "C "; }, false, "ＰＣ部位左", "C "},
        SaveCase{"PcPartLeft", [](auto&, auto& s) { s.at("ＰＣ部位右") = "G"; }, false, "ＰＣ部位右", "G "},
        SaveCase{"ChosenReductionKept", [](auto&, auto& s) { s.at("左減分小口種別") = "C "; }, false, "左減分小口種別",
                 "C "},
        SaveCase{"TypedPlateWidthRight", [](auto&, auto& s) { s.at("プレ柱巾左") = "600"; }, false, "プレ柱巾左", " 600"},
        SaveCase{"HeldPlateWidthKept", [](auto&, auto& s) { s.at("プレ柱巾右") = " 450"; }, false, "プレ柱巾右", " 450"},
        SaveCase{"TypedHalfPcThicknessRight", [](auto&, auto& s) { s.at("ハーフPC用スラブ記号厚左") = "150"; }, false,
                 "ハーフPC用スラブ記号厚左", "     150"},
        SaveCase{"TypedHalfPcMarkLeft", [](auto&, auto& s) { s.at("ハーフPC用スラブ記号厚左") = "S12"; }, false,
                 "ハーフPC用スラブ記号厚左", "S12     "},
        SaveCase{"HeldHalfPcMarkKept", [](auto&, auto& s) { s.at("ハーフPC用スラブ記号厚右") = "HS1     "; }, false,
                 "ハーフPC用スラブ記号厚右", "HS1     "},
        SaveCase{"DivisionRight", [](auto&, auto& s) { s.at("躯体区分") = "1"; }, false, "躯体区分", " 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The faults are added in the reverse of the order they are checked. The span's size is reported
// while it is the only fault, then the line's own size takes its place, and last the beam total
// comes before both. One call reports one fault.
TEST(LineCheck, RefusesTheBeamTotalAndTheHeadersSizesBeforeTheSpans) {
  bf::BeamLine line = lineOf();
  std::vector<bf::Span> spans = {span("G", "G1")};
  spans[0].at("右端Ｊ") = "10.00";
  // Both values sit exactly on their limits and must pass: 99 beams, and 9.99 for the first size.
  line.beams = "99";
  line.haunch[0] = "9.99";
  bf::LineVerdict v = bf::checkLine(line, spans);
  EXPECT_EQ(v.kind, bf::LineVerdict::Refuse);
  // The span is named after a carriage return by its kind and mark with their padding: "G "
  // followed by "G1" and eight blanks.
  EXPECT_EQ(v.message, "プロパティの［端部接続寸法 右端部ｊ］は 9.99 以下にして下さい。\r梁記号：G G1        ");
  // The second size has three decimals and a limit of 9.999, so 10.000 is the first value over it.
  line.haunch[1] = "10.000";
  v = bf::checkLine(line, spans);
  EXPECT_EQ(v.message, "代表スパン情報の［端部接続寸法 左端部ｉ］は 9.999 以下にして下さい。");
  EXPECT_EQ(v.title, "梁拾い　代表スパン情報");
  line.beams = "100";
  EXPECT_EQ(bf::checkLine(line, spans).title, "梁拾い　プロパティ");
  // Nothing but a SEQ and no spans: nothing to store.
  bf::BeamLine empty;
  empty.seq = "  12";
  EXPECT_EQ(bf::checkLine(empty, {}).kind, bf::LineVerdict::Empty);
  // One storey is enough to make the line worth storing, even with no spans.
  empty.storey1 = "1";
  EXPECT_EQ(bf::checkLine(empty, {}).kind, bf::LineVerdict::Store);
}

TEST(LoadForms, SizesCodesAndTheBeamTotal) {
  fg::FigureLine stored;
  stored.header = bf::beamTables().blankRecord();
  // Writes by column name into a blank record, so columns not set keep their blanks at full width.
  const auto set = [](fg::FigureRecord& r, const char* c, const char* v) {
    r.values[std::size_t(bf::beamTables().indexOf(c))] = v;
  };
  set(stored.header, "Ｔ", "T");
  set(stored.header, "左端Ｈ", "150");
  set(stored.header, "右端Ｉ", " 250");
  set(stored.header, "スラブ記号厚", "       0");
  // Blank counts as one beam, so the three rows add up to 1 + 2 + 1 = 4. The loaded line shows
  // this sum as " 4", although the header's own count is blank.
  for (const char* n : {"  ", " 2", "  "}) {
    fg::FigureRecord r = bf::beamTables().blankRecord();
    set(r, "梁数", n);
    stored.rows.push_back(r);
  }
  set(stored.rows[1], "スラブ取合", "2");
  set(stored.rows[1], "スラブ記号厚", "S3      ");
  const bf::LoadedLine l = bf::loadedLine(4, stored, {});
  // The reverse of the stored form: "150" gets two decimals and " 250" three, while a size never
  // filled in stays blank and does not become zero.
  EXPECT_EQ(l.line.haunch[0], "1.50");
  EXPECT_EQ(l.line.haunch[5], "0.250");
  EXPECT_EQ(l.line.haunch[1], "     ");
  // A header with a blank code and the slab value "       0" means no slab. It loads as code "2"
  // with a blank slab, the counterpart of the NoSlabCode and NoSlabValue cases.
  EXPECT_EQ(l.line.slabJoin, "2");
  EXPECT_EQ(l.line.slab, "        ");
  EXPECT_EQ(l.line.beams, " 4");
  // A stored "2" with a slab of its own is a blank code of the span's own.
  EXPECT_EQ(l.spans[1].at("スラブ取合"), " ");
  EXPECT_TRUE(l.spans[1].own[bf::kSlabJoin]);
  // This row's code is blank in the record, so it shows the line's "2" without owning it.
  EXPECT_EQ(l.spans[0].at("スラブ取合"), "2");
  EXPECT_FALSE(l.spans[0].own[bf::kSlabJoin]);
  // A key with no header: an empty line.
  const bf::LoadedLine none = bf::loadedLine(9, std::nullopt, {});
  EXPECT_TRUE(none.spans.empty());
  EXPECT_EQ(none.line.key, 9);
  EXPECT_EQ(none.line.beams, "  ");
}

// The result is the mark of the entry listed before the matching storey: " 2" matches "2" despite
// its blank and gives S1, the mark of R. The first storey has no entry before it and gets S1 as
// long as the list holds others, but nothing when it stands alone. A storey not in the list gives
// an empty mark.
TEST(LoadForms, DefaultSlabIsThePreviousStoreys) {
  const std::vector<std::pair<std::string, std::string>> storeys = {{"R", "S1"}, {"2", "S2"}, {"1", "S3"}};
  EXPECT_EQ(bf::defaultSlabMark(storeys, " 2"), "S1");
  EXPECT_EQ(bf::defaultSlabMark(storeys, "R"), "S1");
  EXPECT_EQ(bf::defaultSlabMark(storeys, "9"), "");
  EXPECT_EQ(bf::defaultSlabMark({{"R", "S1"}}, "R"), "");
}

// `first` and `wantFirst` are the 0-based index of the leftmost span shown, and `wantColumn` is
// the 0-based place on the page. In each case wantFirst + wantColumn equals the chosen span's
// index, column - 1.
struct PageCase {
  const char* name;
  int spans, first, column;  // column on the span bar, 1 first
  int wantFirst, wantColumn;
  friend void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }
};

class SpanPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(SpanPages, ChoosingOnTheBar) {
  const PageCase& c = GetParam();
  const bf::SpanPage p = bf::pageFor(c.spans, c.first, c.column - 1);
  EXPECT_EQ(p.first, c.wantFirst);
  EXPECT_EQ(p.column, c.wantColumn);
}

// A page holds four spans and never starts so late that it would run past the last one. With nine
// spans the latest start is 5, so span 7 (index 6) gives first 5 and column 1. With ten the latest
// is 6, so span 6 (index 5) can stand first. A span already on the page leaves the page where it
// is.
INSTANTIATE_TEST_SUITE_P(Cases, SpanPages,
                         ::testing::Values(PageCase{"SevenOfNine", 9, 0, 7, 5, 1}, PageCase{"SixOfTen", 10, 0, 6, 5, 0},
                                           PageCase{"OnPage", 9, 2, 4, 2, 1}, PageCase{"LeftOfPage", 9, 5, 2, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The right arrow shows while spans remain beyond the four on the page: five spans from 0 leave
// one, from 1 none. The left arrow needs a first span above 0.
TEST(SpanPagesArrows, AndBarWidths) {
  EXPECT_TRUE(bf::showsRightArrow(5, 0));
  EXPECT_FALSE(bf::showsRightArrow(5, 1));
  EXPECT_FALSE(bf::showsRightArrow(4, 0));
  EXPECT_TRUE(bf::showsLeftArrow(1));
  // Eight spans are 12 wide each, not the 15.5 or so that equal shares would give. Two spans do
  // share equally: 15000 / 121.2 / 2, about 61.9 each.
  EXPECT_EQ(bf::spanBarWidths(8, 15000), std::vector<double>(8, 12.0));
  // The size is asserted first because taking element 0 of an empty vector is undefined.
  ASSERT_EQ(bf::spanBarWidths(2, 15000).size(), 2u);
  EXPECT_NEAR(bf::spanBarWidths(2, 15000)[0], 15000 / 121.2 / 2, 1e-9);
}

// The blank count and the text " x" each add one and " 2" adds two, which makes " 4". The sum
// stands right in two characters, and without spans it is two blanks, not a zero.
TEST(BeamTotal, BlankZeroAndTextCountOne) {
  std::vector<bf::Span> v(3);
  v[1].at("梁数") = " 2";
  v[2].at("梁数") = " x";
  EXPECT_EQ(bf::beamTotal(v), " 4");
  EXPECT_EQ(bf::beamTotal({}), "  ");
  v[1].at("記号") = "G1";
  v[1].at("部位") = "G ";
  v[1].at("ＳＥＱ") = "12";
  // The caption joins the kind without its blank, the mark, an x, the beam count with its padding,
  // and the ＳＥＱ set right in four characters between brackets.
  EXPECT_EQ(bf::spanCaption(v[1]), "GG1x 2[  12]");
}

}  // namespace
