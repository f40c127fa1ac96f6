/*
 * Reads the stairs take-off in key order, gathers it into mark groups and runs the concrete,
 * formwork and bar passes for each storey of a group. A group is one row and the blank-mark rows
 * after it; its first row supplies the mark, place, storey range and structure code. The group,
 * storey and section are set on the shared run before the passes are called, because they read
 * them from there. Notes and skipped rows collect on the run and are handed over once all groups
 * are done.
 */
#include "estimator/calc/stairs/stairs_step.h"

#include "estimator/calc/common/element_step.h"
#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::stairs {

using platform::db::asText;

namespace {

constexpr std::size_t kNoteLines = 20;

// A field of the take-off row: blank 0; a number within what its width holds, else the step fails.
double number(const platform::db::Rows::Row& r, const char* field, int width, const StairsRun& run) {
  return common::fieldNumber(r.text(field), field, 0, common::widthLimit(width), [&] { return run.where(); }).value_or(0);
}

TakeoffRow takeoffRow(const platform::db::Rows::Row& r, std::int64_t structure, const StairsRun& run) {
  TakeoffRow t;
  t.seq = r.text("ＳＥＱ");
  t.length = number(r, "長さ", 5, run);
  t.height = number(r, "高さ", 5, run);
  t.width = number(r, "巾", 5, run);
  t.left = number(r, "左", 3, run);
  t.right = number(r, "右", 3, run);
  t.places = whole(number(r, "個所", 2, run));
  t.shortSide = number(r, "短辺長さ", 5, run);
  t.longSide = number(r, "長辺長さ", 5, run);
  t.landingPlaces = whole(number(r, "踊場個所", 2, run));
  t.stop = number(r, "止型枠", 5, run);
  t.connection = static_cast<int>(whole(number(r, "接続指示", 1, run)));
  t.shortConnection = static_cast<int>(whole(number(r, "短辺接続指示", 1, run)));
  t.longConnection = static_cast<int>(whole(number(r, "長辺接続指示", 1, run)));
  if (const auto id = common::fieldNumber(r.text("ＩＤ"), "ＩＤ", 0, common::widthLimit(5), [&] { return run.where(); }))
    t.id = whole(*id);
  t.structure = structure;
  return t;
}

}  // namespace

void Kaidan_Keisan(StairsRun& run, platform::progress::ProgressSink& progress) {
  // A Null mark counts as empty text here. Compared directly it would drop the row, and with it a
  // continuation row of a group.
  const auto takeoff =
      run.project.query("SELECT * FROM 階段拾い WHERE substr(coalesce(記号, ''), 1, 2) <> '**' ORDER BY キー");
  const std::size_t n = takeoff.size();
  int barMax = 0;
  if (n > 0) {
    // The rows are in key order, so the last one's number serves as the end of the progress bar.
    barMax = common::seqNumber(takeoff[n - 1]);
    progress.begin("階段計算", barMax, true);
    progress.setValue(0);
  }
  std::size_t i = 0;
  while (i < n) {
    const auto first = takeoff[i];
    Group& g = run.group;
    g = Group{};
    g.mark = first.text("記号");
    g.seq = first.text("ＳＥＱ");
    g.place = first.text("場所名");
    // A blank 階２ means the single storey 階１. If the range runs downwards, the storey loop below
    // does not execute.
    const int from = run.storeys.Kai_No(first.text("階１"));
    const std::string upper = shell::trimSpaces(first.text("階２"));
    const int to = upper.empty() ? from : run.storeys.Kai_No(upper);
    // Set before the number fields are read, so that where() can name the place when one of them
    // fails.
    run.storey = from;
    const std::int64_t structure =
        static_cast<std::int64_t>(common::fieldNumber(first.text("躯体区分"), "躯体区分", 0, 99, [&] { return run.where(); }).value_or(1));
    // The first row is taken whatever its mark, so the loop moves on even when the take-off starts
    // with a blank mark. Marks A, blank, blank, B give groups of three rows and one.
    do {
      g.rows.push_back(takeoffRow(takeoff[i], structure, run));
      const TakeoffRow& t = g.rows.back();
      // Rows without a length add nothing, and a blank or 0 個所 counts as one: two rows with
      // lengths and places 2 and 0 add 3.
      if (whole(t.length) > 0) g.count += t.places > 0 ? static_cast<std::int64_t>(t.places) : 1;
      ++i;
    } while (i < n && common::blankMark(takeoff[i]));

    // All storeys are looked up before any pass runs, so the missing lists of this group are noted
    // even if the user cancels just below.
    std::vector<std::pair<int, const Section*>> sections;
    for (int s = from; s <= to; ++s) {
      const Section* section = run.index.find(kStairsElement, s, g.mark);
      if (!section) {
        run.notes.push_back("部位コード 11  記号 " + g.mark + "  階コード " + std::to_string(s) + " のリストがありません");
        for (const TakeoffRow& t : g.rows) run.skip("X9", t.seq, kNoListCode);
        continue;
      }
      sections.emplace_back(s, section);
    }
    progress.setValue(common::seqNumber(first));
    if (progress.cancelled()) break;
    for (const auto& [s, section] : sections) {
      run.storey = s;
      run.section = section;
      progress.item("階ｺｰﾄﾞ:" + std::to_string(s) + " 記号:" + g.mark);
      if (run.measures.concrete == 1) Kaidan_Con(run);
      if (run.measures.formwork == 1) Kaidan_Kata(run);
      if (run.measures.rebar == 1) Kaidan_Tekkin(run);
    }
    // The section belongs to the storey just handled and must not carry over into the next group.
    run.section = nullptr;
  }
  run.group = Group{};
  run.storey = 0;
  progress.setValue(barMax);
}

void runStairsStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                   const shell::run::RunCaches& caches, const shell::KizamiBand& band, const common::SkipWriter& writeSkipped) {
  common::runElementStep(project, prompt, [&] {
    StairsRun run(project, caches.storey, &caches.conditions);
    run.anchorage = &caches.teichaku;
    run.barNames = &caches.tekkinMeisyo;
    run.band = band;
    Kaidan_Keisan(run, progress);
    // Runs inside the step's callback, after the passes have filled the skipped list.
    if (writeSkipped) writeSkipped(project, run.skipped);
    return common::notesText(run.notes, kNoteLines);
  });
}

}  // namespace estimator::calc::stairs
