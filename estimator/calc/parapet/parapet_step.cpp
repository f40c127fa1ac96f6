/*
 * Works out the parapets line by line, with the one ParapetRun as the state that everything
 * shares. Parapet_Keisan gathers a marked take-off row and the blank-mark rows after it into
 * run.line, then goes through the line's storeys. For each storey it sets the storey and section,
 * and for each row the current row and its ends, before the concrete, formwork and bar routines,
 * which receive nothing but the run. runParapetStep lends the caches to a run that lives for one
 * step, and passes on the skipped rows and notes that the run has collected.
 */
#include "estimator/calc/parapet/parapet_step.h"

#include <cmath>

#include "estimator/calc/common/element_step.h"
#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::parapet {

using platform::db::asText;

namespace {

constexpr std::size_t kNoteLines = 20;

// A count or size of the take-off row: blank nothing; a number its field holds, else the step fails.
std::optional<std::int64_t> number(const platform::db::Rows::Row& r, const char* field, int width, const ParapetRun& run) {
  // The field's width sets the upper limit and 0 the lower one. What comes back is rounded to a
  // whole number by nearbyint, which by default takes halves to the even neighbour (2.5 gives 2).
  const auto n = common::fieldNumber(r.text(field), field, 0, common::widthLimit(width), [&] { return run.where(); });
  if (!n) return std::nullopt;
  return static_cast<std::int64_t>(std::nearbyint(*n));
}

TakeoffRow takeoffRow(const platform::db::Rows::Row& r, const ParapetRun& run) {
  TakeoffRow t;
  t.seq = r.text("ＳＥＱ");
  // The field holds thousandths: 12345 becomes 12.345.
  t.span = Currency::fromInt(number(r, "スパン長", 5, run).value_or(0)) / Currency::fromInt(1000);
  t.leftMark = r.text("接続記号左");
  t.rightMark = r.text("接続記号右");
  const std::int64_t places = number(r, "パラ個所", 2, run).value_or(0);
  t.places = places == 0 ? 1 : static_cast<int>(places);
  t.corners = static_cast<int>(number(r, "コーナー個所", 2, run).value_or(0));
  t.stops = static_cast<int>(number(r, "止め型枠", 1, run).value_or(0));
  TakeoffRow::Extra& e = t.extra;
  e.diameter = static_cast<int>(number(r, "径１", 2, run).value_or(0));
  // Without a diameter the row has no extra bar: the remaining fields keep their defaults and are
  // not even read, so a bad number in them cannot fail the step.
  if (e.diameter != 0) {
    e.name = r.text("名称");
    e.material = r.text("材種");
    e.deduct = shell::trimSpaces(r.text("鉄筋符号")) == "-";
    e.length = Currency::fromInt(number(r, "鉄筋長さ", 4, run).value_or(0)) / Currency::fromInt(100);
    e.anchorage = r.text("定着長さ");
    e.lap = r.text("継手長さ");
    // Tenths, blanks read as zeros: " 15" is 1.5, "15 " 15.0.
    std::string joints = r.text("継手箇所");
    // Blanks must become zeros before the number is read, because the position of a digit decides
    // its value.
    for (char& c : joints) c = c == ' ' ? '0' : c;
    e.joints = Currency::fromInt(common::fieldNumber(joints, "継手箇所", 0, common::widthLimit(3), [&] { return run.where(); }).value_or(0)) /
               Currency::fromInt(10);
    e.count = static_cast<int>(number(r, "真数", 3, run).value_or(0));
    e.places = static_cast<int>(number(r, "個所", 2, run).value_or(0));
  }
  return t;
}

}  // namespace

void Parapet_Keisan(ParapetRun& run, platform::progress::ProgressSink& progress) {
  // The coalesce keeps rows whose mark is null: a bare comparison with null is not true and would
  // drop them, though they may continue a line. The order by キー keeps such rows behind the row
  // they belong to.
  const auto takeoff =
      run.project.query("SELECT * FROM パラペット拾い WHERE substr(coalesce(記号, ''), 1, 2) <> '**' ORDER BY キー");
  const std::size_t n = takeoff.size();
  progress.begin("パラペット計算 処理", 100, true);
  progress.setValue(0);
  std::size_t i = 0;
  while (i < n) {
    const auto first = takeoff[i];
    Line& g = run.line;
    g = Line{};
    g.mark = first.text("記号");
    g.seq = first.text("ＳＥＱ");
    g.name = first.text("通り名");
    const int from = run.storeys.Kai_No(first.text("階１"));
    const std::string upper = shell::trimSpaces(first.text("階２"));
    const int to = upper.empty() ? from : run.storeys.Kai_No(upper);
    run.storey = from;
    g.aggregateStorey = run.storeys.Kai_No(first.text("集計階"));
    if (const auto id = number(first, "ＩＤ", 5, run)) g.id = *id;
    g.structure = number(first, "躯体区分", 2, run).value_or(1);
    // The first row is taken whatever its mark, so i moves on in every pass of the outer loop.
    // Marks P1, blank, blank, P2 make one line of three rows and one of a single row.
    do {
      g.rows.push_back(takeoffRow(takeoff[i], run));
      // A blank パラ個所 counts one parapet, "0" none (its rows still count once).
      g.count += shell::trimSpaces(takeoff[i].text("パラ個所")).empty() ? 1 : number(takeoff[i], "パラ個所", 2, run).value_or(0);
      ++i;
    } while (i < n && common::blankMark(takeoff[i]));
    progress.setValue(static_cast<int>(i * 100 / n));
    // A cancel drops the line just gathered but still goes through the closing resets, so the run
    // is not left holding it.
    if (progress.cancelled()) break;
    for (int s = from; s <= to; ++s) {
      run.storey = s;
      run.section = run.index.find(kParapetElement, s, g.mark);
      if (!run.section) {
        run.notes.push_back("部位コード 14  記号 " + g.mark + "  階コード " + std::to_string(s) + " のリストがありません");
        for (const TakeoffRow& t : g.rows) run.skip("R9", t.seq, kNoListCode);
        continue;
      }
      progress.item("階ｺｰﾄﾞ：" + std::to_string(s) + " 記号：" + g.mark + " 通り名：" + g.name);
      for (const TakeoffRow& t : g.rows) {
        // Points into g.rows, which is complete by now; adding a row later could move the elements
        // and leave the pointer dangling.
        run.row = &t;
        run.findEnds();
        if (run.measures.concrete == 1) Con_Keisan(run);
        if (run.measures.formwork == 1) Para_Katawaku(run);
        if (run.measures.rebar == 1) Para_Tekkin(run);
      }
      // The next line replaces g.rows, so no pointer into it may remain.
      run.row = nullptr;
    }
    run.section = nullptr;
  }
  run.line = Line{};
  run.storey = 0;
  progress.setValue(100);
}

void runParapetStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                    const shell::run::RunCaches& caches, const shell::KizamiBand& band, const common::SkipWriter& writeSkipped) {
  common::runElementStep(project, prompt, [&] {
    ParapetRun run(project, caches.storey, &caches.conditions);
    run.anchorage = &caches.teichaku;
    run.barNames = &caches.tekkinMeisyo;
    run.shortNames = &caches.tekkinMeisyo2;
    run.band = band;
    Parapet_Keisan(run, progress);
    // Comes after the calculation, which fills run.skipped as it meets storeys without a list row.
    if (writeSkipped) writeSkipped(project, run.skipped);
    return common::notesText(run.notes, kNoteLines);
  });
}

}  // namespace estimator::calc::parapet
