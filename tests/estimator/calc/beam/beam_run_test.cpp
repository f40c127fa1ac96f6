// The beam step's run: the take-off records and their values, the lines and storeys in their
// order, the gates of the span steps, cancelling, the notes of what could not be calculated, and
// the columns every beam row of 計算 shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "estimator/calc/beam/beam_run.h"
#include "estimator/calc/beam/beam_steps.h"
#include "estimator/shell/lookups/chars.h"
#include "tests/estimator/calc/beam/beam_fixture.h"

namespace {

using estimator::calc::beam::BeamRun;
using estimator::calc::beam::FieldValue;
using estimator::calc::beam::HariDanmen;
using estimator::calc::beam::HariSpan;
using estimator::calc::beam::HariTori;
using estimator::calc::beam::SpanSteps;
using estimator::calc::beam::SpanStep;
using platform::numeric::Currency;
using tests::BeamProject;

struct ValueCase {
  const char* text;
  FieldValue kind;
  const char* value;
  // The quotes keep trailing blanks visible in the test output, where "150" and "150     " would
  // look alike.
  friend std::ostream& operator<<(std::ostream& os, const ValueCase& c) { return os << "'" << c.text << "'"; }
};
class FieldValues : public testing::TestWithParam<ValueCase> {};
TEST_P(FieldValues, TurnTheTakeOffTextsIntoMetres) {
  EXPECT_EQ(estimator::calc::beam::fieldValue(GetParam().text, GetParam().kind), Currency::parse(GetParam().value));
}
// A length is rounded to whole millimetres, while a thickness must be digits with nothing but
// blanks after them: "150.0" gives 0. The same field can hold a slab mark such as S1, which also
// counts as no thickness.
INSTANTIATE_TEST_SUITE_P(Cases, FieldValues,
                         testing::Values(ValueCase{"6000", FieldValue::LengthMm, "6"},
                                         ValueCase{"600.5", FieldValue::LengthMm, "0.6"},  // halves to even
                                         ValueCase{"601.5", FieldValue::LengthMm, "0.602"},
                                         ValueCase{"x", FieldValue::LengthMm, "0"},
                                         ValueCase{"     ", FieldValue::LengthMm, "0"},
                                         ValueCase{"150     ", FieldValue::ThicknessMm, "0.15"},
                                         ValueCase{"S1      ", FieldValue::ThicknessMm, "0"},
                                         ValueCase{"150.0", FieldValue::ThicknessMm, "0"},
                                         ValueCase{"120", FieldValue::LengthCm, "1.2"},
                                         ValueCase{"1200", FieldValue::LengthMm, "1.2"}));

// A blank structure division and a zero both mean division 1, but an unreadable one gives 0, so
// the two cases stay apart.
TEST(BeamRecords, CountsAndStructureDivisions) {
  using estimator::calc::beam::structureValue;
  EXPECT_EQ(structureValue("  "), 1);
  EXPECT_EQ(structureValue(" 0"), 1);
  EXPECT_EQ(structureValue("2 "), 2);
  EXPECT_EQ(structureValue("x "), 0);
  EXPECT_EQ(estimator::calc::beam::countValue("x "), 0);
  EXPECT_EQ(estimator::calc::beam::countValue(" 3"), 3);
}

TEST(BeamRecords, ASpanRowIsCutToItsWidthsAndPaddedWithSpaces) {
  BeamProject p;
  p.span("G", "G123456789AB", {{"スパン長", std::string("6000")}, {"スラブ記号厚", std::string("150")}});
  BeamRun run(p.conn());
  const auto rows = p.conn().query("SELECT * FROM 梁拾い");
  HariSpan s;
  // The column positions are worked out once from the result set and passed to each load, so they
  // must come from the same query as the row.
  s.load(rows[0], HariSpan::positions(rows));
  EXPECT_EQ(s.text(HariSpan::field("部位")), "G ");
  EXPECT_EQ(s.text(HariSpan::field("記号")), "G1234567");
  EXPECT_EQ(s.text(HariSpan::field("端部タイプ左")), " ");  // Null
  EXPECT_EQ(s.value(HariSpan::field("スパン長")), Currency::fromInt(6));
  EXPECT_EQ(s.value(HariSpan::field("スラブ記号厚")), Currency::parse("0.15"));
}

// Records the span steps as "step storey span".
struct StepLog {
  std::vector<std::string> calls;
  // The returned steps hold a pointer to this log, so the log must outlive them. run.span counts
  // from zero and is logged one higher.
  SpanSteps steps() {
    SpanSteps s;
    const auto rec = [this](const char* name) {
      return [this, name](BeamRun& run) {
        calls.push_back(std::string(name) + " " + std::to_string(run.kaiCode) + " " +
                        std::to_string(run.span + 1));
      };
    };
    s.geometry = rec("geometry");
    s.concrete = rec("concrete");
    s.formwork = rec("formwork");
    s.derived = rec("derived");
    s.endFormwork = rec("end");
    s.rebar = rec("rebar");
    s.rebarStands = rec("stands");
    s.hairpins = rec("hairpins");
    s.highPlace = rec("high");
    return s;
  }
  std::vector<std::string> only(const std::string& step) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind(step + " ", 0) == 0) out.push_back(c);
    return out;
  }
};

TEST(BeamRunOrder, LinesStoreysAndSpansInOrderCommentRowsLeftOut) {
  BeamProject p;
  // Storey names run one behind the codes because F is code 1: names 2 to 4 are codes 3 to 5.
  p.header("2", "4");  // storeys 3 to 5
  p.span("G ", "1");
  p.insert("梁拾い", {{"キー", std::int64_t{3}}, {"Ｔ", std::string("*")}, {"部位", std::string("*c")}});
  p.span("G ", "2");
  p.span("B ", "1");
  p.header("1", "  ");  // storey 2 only
  p.span("G ", "1");
  p.header("4", "2");  // a range downwards: nothing
  p.span("G ", "1");
  // Marks G1, G2 (element 7) and B1 (element 8) get a section on each storey, so that the check
  // for empty notes at the end holds.
  for (int storey = 1; storey <= 6; ++storey)
    for (const char* m : {"1", "2"}) p.beamIndex(7, storey, m);
  for (int storey = 1; storey <= 6; ++storey) p.beamIndex(8, storey, "1");
  tests::Log log;
  tests::RecordingProgress progress(log);
  BeamRun run(p.conn());
  StepLog steps;
  EXPECT_TRUE(Hari_Keisan(run, progress, steps.steps()));
  // The comment row between the spans ends nothing and is no span.
  EXPECT_EQ(steps.only("geometry"),
            (std::vector<std::string>{"geometry 3 1", "geometry 3 2", "geometry 3 3", "geometry 4 1", "geometry 4 2",
                                      "geometry 4 3", "geometry 5 1", "geometry 5 2", "geometry 5 3", "geometry 2 1"}));
  // The first nine calls all belong to storey 3, span 1: a span goes through its whole chain of
  // steps before the next one starts. The order within the chain is fixed here too.
  EXPECT_EQ(std::vector<std::string>(steps.calls.begin(), steps.calls.begin() + 9),
            (std::vector<std::string>{"geometry 3 1", "concrete 3 1", "formwork 3 1", "derived 3 1", "end 3 1", "rebar 3 1",
                                      "stands 3 1", "hairpins 3 1", "high 3 1"}));
  EXPECT_TRUE(run.notes.empty());
}

// The take-off is read a piece at a time: lines that cross from one piece to the next (a line
// every three rows, the pieces 1,024 rows) keep their spans in order.
TEST(BeamRunOrder, LinesAcrossThePiecesOfTheTakeOffKeepTheirSpans) {
  BeamProject p;
  // 420 lines of three rows make 1,260 rows, more than one piece. Since 341 lines fill 1,023 rows,
  // row 1,024 is the header of L341 and its two spans open the next piece. Fewer than 342 lines
  // would leave the crossing untested.
  constexpr int kLines = 420;
  {
    // One transaction holds the 1,680 inserts, which would otherwise each be committed on their
    // own.
    auto tx = p.conn().begin();
    for (int i = 0; i < kLines; ++i) {
      const std::string mark = "L" + std::to_string(i);
      p.header("1", "  ");  // storey 2
      p.span("G ", mark);
      p.span("G ", mark);
      p.beamIndex(7, 2, mark);
    }
    tx.commit();
  }
  tests::Log log;
  tests::RecordingProgress progress(log);
  BeamRun run(p.conn());
  std::vector<std::string> calls, expected;
  // Only geometry is set. Steps left empty are passed over by Hari_Keisan.
  SpanSteps steps;
  steps.geometry = [&calls](BeamRun& r) {
    // The mark is read from the current span record, so a span attached to the wrong line would
    // show up here even if the number of calls were right.
    calls.push_back(r.currentSpan().text(HariSpan::field("記号")) + " " + std::to_string(r.kaiCode) + " " +
                    std::to_string(r.span + 1));
  };
  EXPECT_TRUE(Hari_Keisan(run, progress, steps));
  // Marks are held padded to eight characters in the span record, so the expected text is padded
  // in the same way.
  for (int i = 0; i < kLines; ++i)
    for (const char* n : {"1", "2"}) expected.push_back(estimator::shell::lookups::fixedChars("L" + std::to_string(i), 8) + " 2 " + n);
  EXPECT_EQ(calls, expected);
  EXPECT_TRUE(run.notes.empty());
  // A span that lost its header at the crossing would be listed here as left out.
  EXPECT_TRUE(run.skipped.empty());
}

struct GateCase {
  const char* name;
  const char* setting;  // an UPDATE of one switch
  // The steps expected not to run under the setting; those not named must run.
  std::vector<std::string> closed;
  friend std::ostream& operator<<(std::ostream& os, const GateCase& c) { return os << c.name; }
};
class BeamRunGates : public testing::TestWithParam<GateCase> {};
TEST_P(BeamRunGates, AStepRunsOnlyUnderItsSwitch) {
  BeamProject p;
  // One line on one storey with one span: an open step is logged exactly once, which the check
  // below relies on.
  p.header("1", "  ");
  p.span("G ", "1");
  p.beamIndex(7, 2, "1");
  // The switch is changed before the run is built, so the run cannot hold the earlier value.
  p.conn().exec(GetParam().setting);
  tests::Log log;
  tests::RecordingProgress progress(log);
  BeamRun run(p.conn());
  StepLog steps;
  Hari_Keisan(run, progress, steps.steps());
  // All nine steps are checked in each case, so a switch that closes a step it has no hold over
  // fails as well.
  for (const char* step : {"geometry", "concrete", "formwork", "derived", "end", "rebar", "stands", "hairpins", "high"}) {
    const bool closed = std::find(GetParam().closed.begin(), GetParam().closed.end(), step) != GetParam().closed.end();
    EXPECT_EQ(steps.only(step).size(), closed ? 0u : 1u) << step;
  }
}
// Only floor mode 2 opens derived; 1, 3 and Null all close it. A Null switch or a missing row
// counts as off. Geometry, concrete and high are in none of the lists: they run even without a row
// in 物件概要２. SELECT 1 changes nothing and stands for the untouched settings.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeamRunGates,
    testing::Values(GateCase{"AllOpen", "SELECT 1", {}},
                    GateCase{"NoFormwork", "UPDATE 物件概要２ SET 型枠計測 = 0", {"formwork", "end"}},
                    GateCase{"NoBars", "UPDATE 物件概要２ SET 鉄筋計測 = NULL", {"rebar"}},
                    GateCase{"NoOverviewRow", "DELETE FROM 物件概要２", {"formwork", "end", "rebar"}},
                    GateCase{"FloorMode1", "UPDATE 計算情報 SET 床計算 = 1", {"derived"}},
                    GateCase{"FloorMode3", "UPDATE 計算情報 SET 床計算 = 3", {"derived"}},
                    GateCase{"FloorModeNull", "UPDATE 計算情報 SET 床計算 = NULL", {"derived"}},
                    GateCase{"NoStands", "UPDATE 計算情報 SET 鉄筋架台自動計算 = 0", {"stands"}},
                    GateCase{"NoHairpins", "UPDATE 計算情報 SET かんざし筋自動計算 = NULL", {"hairpins"}},
                    GateCase{"NoCalculationInfoRow", "DELETE FROM 計算情報", {"derived", "stands", "hairpins"}}));

TEST(BeamRunNotes, MissingSectionsUnknownStoreysAndSpansWithoutAHeaderAreListedOnce) {
  BeamProject p;
  // The fixture numbers rows from 1 in the order written, and a span takes its ＳＥＱ from that
  // number: this span is 1, G1 is 3 and the span under Z is 5. Headers get no ＳＥＱ.
  p.span("G ", "9");  // before the first header
  p.header("1", "2");  // storeys 2 and 3
  p.span("G ", "1");
  p.header("Z", "  ");  // no such storey
  p.span("G ", "1");
  p.beamIndex(7, 2, "1");  // G1 at storey 2 only
  tests::Log log;
  tests::RecordingProgress progress(log);
  BeamRun run(p.conn());
  StepLog steps;
  EXPECT_TRUE(Hari_Keisan(run, progress, steps.steps()));
  // Three notes face four skipped rows: the unknown storey is noted once, for its header, while
  // the header and its span are both listed as left out.
  EXPECT_EQ(run.notes, (std::vector<std::string>{"見出し行のない梁の行 1 行は計算しません",
                                                 "部位コード 7  記号 1         階コード 3 のリストがありません",
                                                 "通り名 X 1          の階 「Z 」「  」 が階基準にありません"}));
  // The span without a section is still calculated, on an empty section.
  EXPECT_EQ(steps.only("geometry"), (std::vector<std::string>{"geometry 2 1", "geometry 3 1"}));
  // Each row left out once, for the error list: the span before any header, the span without a
  // section at storey 3, the header on an unknown storey and its span.
  std::vector<std::string> skipped;
  // The code tells the reason: G91510 for a span without a header, G91500 for a missing section
  // and G91520 for an unknown storey. The header's sequence is blank because it has none.
  for (const auto& r : run.skipped) skipped.push_back(r.sheet + "|" + r.seq + "|" + r.code);
  EXPECT_EQ(skipped, (std::vector<std::string>{"G9|1   |G91510", "G9|3   |G91500", "G9|    |G91520", "G9|5   |G91520"}));

  // Of 25 notes the message spells out 20 and sums up the other 5 in its last part, so it stays
  // short however many there are. With no notes it is empty.
  std::vector<std::string> many(25, "x");
  const std::string text = estimator::calc::beam::beamRunMessage(many);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 20);
  EXPECT_NE(text.find("他 5 件"), std::string::npos);
  EXPECT_EQ(estimator::calc::beam::beamRunMessage({}), "");
}

// A count or span length of the take-off that is not one stops the step by name, where it
// counted 0 beams or measured a span of 0 or less before; so do the line's multiplier and beam
// count, which would make every quantity of the line 0.
TEST(BeamRunFields, ACountOrSpanThatIsNotOneFailsTheStep) {
  struct Case {
    tests::BeamFields header, span;
    const char* message;
  };
  // Each case spoils one field. 梁数 occurs in the header and in the span, and both are tried. The
  // storey in the messages is code 2, for the header's name 1. The value is quoted as the record
  // holds it, so "x" appears padded to two characters.
  const Case cases[] = {
      {{}, {{"梁数", std::string("ab")}}, "梁数「ab」が数値ではありません（記号 1  階コード 2）"},
      {{}, {{"スパン長", std::string("-6000")}}, "スパン長「-6000」が範囲 0〜99999 の外です（記号 1  階コード 2）"},
      {{}, {{"スパン長", std::string("abcde")}}, "スパン長「abcde」が数値ではありません（記号 1  階コード 2）"},
      {{{"通り倍数", std::string("x")}}, {}, "通り倍数「x 」が数値ではありません（記号 1  階コード 2）"},
      {{{"梁数", std::string("3x")}}, {}, "梁数「3x」が数値ではありません（記号 1  階コード 2）"}};
  for (const auto& [header, fields, message] : cases) {
    // Each case gets a fresh project, so a row from one cannot stop the next.
    BeamProject p;
    p.header("1", "  ", header);
    p.span("G ", "1", fields);
    p.beamIndex(7, 2, "1");
    tests::Log log;
    tests::RecordingProgress progress(log);
    BeamRun run(p.conn());
    try {
      // The program's own steps run here instead of a StepLog, so the checks they make on the
      // fields take part.
      Hari_Keisan(run, progress, estimator::calc::beam::builtSpanSteps());
      // Reached only when nothing was thrown. An error of another type is not caught below and
      // fails the test by itself.
      ADD_FAILURE() << message;
    } catch (const estimator::calc::common::StepError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

TEST(BeamRunCancel, IsSeenInTheLastLineToo) {
  BeamProject p;
  p.header("1", "3");
  p.span("G ", "1");
  p.span("G ", "1");
  tests::Log log;
  tests::RecordingProgress progress(log);
  BeamRun run(p.conn());
  StepLog steps;
  SpanSteps s = steps.steps();
  // This replaces the logging concrete step and raises the flag in the middle of the first span on
  // storey 3, with the steps after it still to come.
  s.concrete = [&](BeamRun& r) {
    if (r.kaiCode == 3 && r.span == 0) progress.setCancelFlag(1);
  };
  EXPECT_FALSE(Hari_Keisan(run, progress, s));
  // The span in hand is finished to its last step, and the second span of storey 3 never starts.
  // The flag is looked at between spans, not between steps, so no span is left half calculated.
  EXPECT_EQ(steps.only("high").back(), "high 3 1");
  EXPECT_EQ(steps.only("geometry").size(), 3u);  // storey 2 twice, storey 3 once
}

TEST(BeamRunCancel, AfterATakeOffRowTheNextLineIsNotCalculated) {
  BeamProject p;
  p.header("1", "  ");
  p.span("G ", "1");
  p.span("G ", "1");
  // The header's storey is named 2, code 3, so a call for this line would appear in the log as
  // "geometry 3 1".
  p.header("2", "  ");  // its reading calculates the first line, then the flag is seen
  p.span("G ", "1");
  tests::Log log;
  tests::RecordingProgress progress(log);
  BeamRun run(p.conn());
  StepLog steps;
  SpanSteps s = steps.steps();
  // The logging step is copied before it is replaced, so the new one can still call it and the log
  // stays complete.
  const SpanStep high = s.highPlace;
  s.highPlace = [&](BeamRun& r) {
    high(r);
    // Span 1 is the second one, as spans count from zero. The flag goes up when nothing of the
    // first line remains to be done, so only the change to the next line can notice it.
    if (r.span == 1) progress.setCancelFlag(1);  // the first line's last step
  };
  EXPECT_FALSE(Hari_Keisan(run, progress, s));
  EXPECT_EQ(steps.only("geometry"), (std::vector<std::string>{"geometry 2 1", "geometry 2 2"}));
  EXPECT_EQ(steps.only("high"), (std::vector<std::string>{"high 2 1", "high 2 2"}));
}

// The title and item lines of the progress window, in the order they were set.
class OrderedProgress : public tests::RecordingProgress {
 public:
  using RecordingProgress::RecordingProgress;
  // Both overrides pass the call on to the base, which keeps its own record, and then add to the
  // one list. That list alone shows how titles and items follow each other.
  void begin(const std::string& title, int max, bool cancellable) override {
    RecordingProgress::begin(title, max, cancellable);
    lines.push_back("title " + title);
  }
  void item(const std::string& text) override {
    RecordingProgress::item(text);
    lines.push_back(text);
  }
  std::vector<std::string> lines;
};

// The step shows its title, then each table of its settings as it reads them, before the first
// line's storey.
TEST(BeamRunProgress, ShowsEachSettingsTable) {
  BeamProject p;
  p.header("1", "  ");
  p.span("G ", "1");
  p.beamIndex(7, 2, "1");
  tests::Log log;
  OrderedProgress progress(log);
  tests::ScriptedPrompt prompt;
  // The whole step is run, not Hari_Keisan, because the title and the settings lines are shown
  // before the lines are calculated.
  estimator::calc::runBeamStep(p.conn(), progress, prompt);
  // This has to be an ASSERT: the next check takes the first nine entries, and begin() + 9 would
  // run past the end of a shorter list.
  ASSERT_GE(progress.lines.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(progress.lines.begin(), progress.lines.begin() + 9),
            (std::vector<std::string>{"title 梁計算 処理", "概要２", "床一般  概要３鉄筋ﾃｰﾌﾞﾙ", "概要６", "階基準", "基礎基準", "梁基準",
                                      "梁基準２", "階ｺｰﾄﾞ：2 記号：         通り名：X 1         "}));
  // The title is set once for the whole step; the calculation that follows the settings does not
  // start the window anew.
  EXPECT_EQ(std::count(progress.lines.begin(), progress.lines.end(), "title 梁計算 処理"), 1);
}

// expected is the storey the row is counted on, and origin the storey it comes from before any 集計階
// is applied.
struct RowStoreyCase {
  const char* name;
  int element;            // 集計部位コード of the section
  int storey;             // the storey calculated
  const char* totalOn;    // 集計階
  int option;             // オプション.Flg06
  int expected, origin;
  friend std::ostream& operator<<(std::ostream& os, const RowStoreyCase& c) { return os << c.name; }
};
class BeamRowStorey : public testing::TestWithParam<RowStoreyCase> {};
TEST_P(BeamRowStorey, FollowsTheIndicatorTheTotalStoreyAndTheFoundationOption) {
  BeamProject p;
  // The option row must be there before the run is built.
  p.conn().exec("INSERT INTO オプション (MainKey, Flg06) VALUES (1, ?1)", {std::int64_t{GetParam().option}});
  // A storey whose name begins with a blank, as a two-character name may.
  p.conn().exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平) VALUES (7, '   7', ' 7', ' 7')");
  BeamRun run(p.conn());
  // The header field, one span with its section, and the storey are set by hand, in place of what
  // Hari_Keisan would have set for a line.
  run.tori.setText(HariTori::field("集計階"), GetParam().totalOn);
  run.spans.emplace_back();
  run.sections.emplace_back(GetParam().element);
  run.kaiCode = GetParam().storey;
  // No storey has code -1, so an origin that was not written would show.
  int origin = -1;
  EXPECT_EQ(run.rowStorey(&origin), GetParam().expected);
  EXPECT_EQ(origin, GetParam().origin);
}
// With indicator 0 the storey drops by one, but not below 1: 5 gives 4, and 1 stays 1. A total
// storey is lowered in the same way, so name 2 is code 3 and gives 2, while origin remains 4. An
// unknown name falls back to the own storey. With option 0, element 3 goes to storey 1 whatever
// 集計階 says; with option 1 it follows the usual rule, 4 giving 3.
INSTANTIATE_TEST_SUITE_P(Cases, BeamRowStorey,
                         testing::Values(RowStoreyCase{"GirderOneStoreyLower", 7, 5, "  ", 1, 4, 4},
                                         RowStoreyCase{"GirderOnTheFirstStorey", 7, 1, "  ", 1, 1, 1},
                                         RowStoreyCase{"VerticalIndicator", 6, 5, "  ", 1, 5, 5},
                                         RowStoreyCase{"TotalledOnStorey2Name", 7, 5, "2 ", 1, 2, 4},
                                         RowStoreyCase{"TotalStoreyFoundByVerticalName", 7, 5, "3 ", 1, 3, 4},
                                         RowStoreyCase{"UnknownTotalStorey", 7, 5, "Q ", 1, 4, 4},
                                         RowStoreyCase{"TotalStoreyNamedWithALeadingBlank", 7, 5, " 7", 1, 6, 4},
                                         RowStoreyCase{"ALeadingBlankIsPartOfTheName", 7, 5, "7 ", 1, 4, 4},
                                         RowStoreyCase{"FoundationOnOwnStorey", 3, 4, "5 ", 0, 1, 3},
                                         RowStoreyCase{"FoundationOptionOn", 3, 4, "  ", 1, 3, 3}));

TEST(BeamResultRow, CommonColumnsOfTheSpan) {
  BeamProject p;
  p.header("1", "  ", {{"通り倍数", std::string("2")}});
  p.span("G ", "1", {{"梁数", std::string("3")}, {"ＩＤ", std::string("  123")}, {"躯体区分", std::string("2")}});
  p.span("FB", "1", {{"ＩＤ", std::string("12x")}});
  // Only G1 has a section. FB1 is calculated without one, so its 記号印刷 comes out blank.
  p.beamIndex(7, 2, "1", {{"記号印刷", std::string("P")}});
  // The result table is emptied so that the query below sees this run's rows alone.
  p.conn().exec("DELETE FROM 計算");
  tests::Log log;
  tests::RecordingProgress progress(log);
  BeamRun run(p.conn());
  SpanSteps s;
  s.concrete = [](BeamRun& r) {
    // resultRow fills the columns all beam rows share, and a step adds its own before writing. As
    // only concrete is set, each span gives one row.
    auto row = r.resultRow();
    row[estimator::calc::result::col("部材コード")] = std::int64_t{1};
    r.results.write(row);
  };
  Hari_Keisan(run, progress, s);
  std::vector<std::string> got;
  for (const auto r : p.conn().query("SELECT 連番, 集計元部位コード, 部位コード, 階コード, 階コード元, 記号, 通り名称, 通り連数, 通り倍数, "
                                     "拾い用紙番号, 記号印刷, ＩＤコード, 躯体区分コード, length(鉄筋名称), コンクリート強度 FROM 計算 "
                                     "ORDER BY 連番")) {
    std::string line;
    for (std::size_t i = 0; i < r.size(); ++i) line += (i ? "|" : "") + (platform::db::isNull(r[i]) ? "NULL" : platform::db::asText(r[i]));
    got.push_back(line);
  }
  // The multiplier is the line's 2 times the span's count: 2 × 3 = 6 for G1, and 2 × 1 = 2 for
  // FB1, whose count is Null. Storey 2 is counted on 1. The identifier "  123" becomes 123, while
  // "12x" is not a number and becomes NULL. A Null 躯体区分 gives 1.
  EXPECT_EQ(got, (std::vector<std::string>{"1|7|7|1|1|1       |X 1         |1|6|3|P|123|2|14| ",
                                           "2|4|4|1|1|1       |X 1         |1|2|3| |NULL|1|14| "}));
}

}  // namespace
