/*
 * Reads the take-off in key order, gathers a marked row and the blank-mark rows after it into one
 * group, and runs the passes on the group's work rows. Work rows are built while reading, but a
 * group is calculated only when the next one begins or the input ends. The group context in the
 * run therefore still belongs to the finished group during its passes and is replaced after them.
 * The step's entry point connects the caches to the run, starts this loop and returns the notes on
 * skipped groups as the message text.
 */
#include "estimator/calc/foundation/foundation_step.h"

#include "estimator/calc/common/element_step.h"
#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/calc/foundation/foundation_steps.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::foundation {

using platform::db::asText;

namespace {

constexpr std::size_t kNoteLines = 20;

using common::blankMark;
using common::seqNumber;

// Leaves the rows of the last group handled in 基礎計算ワーク, as the run leaves them.
void keepWorkRows(platform::db::Connection& project, const std::vector<WorkRow>& rows) {
  // Emptied first, so the table ends up with the rows of one group only.
  project.exec("DELETE FROM 基礎計算ワーク");
  std::string cols, params;
  for (std::size_t i = 0; i < kWorkColumns; ++i) {
    cols += (i ? ", " : "") + std::string(kWorkColumnNames[i]);
    // Parameters are numbered from 1 while the array starts at 0, so three columns would give "?1,
    // ?2, ?3".
    params += (i ? ", ?" : "?") + std::to_string(i + 1);
  }
  auto insert = project.prepare("INSERT INTO 基礎計算ワーク (" + cols + ") VALUES (" + params + ")");
  for (const WorkRow& r : rows) {
    for (std::size_t i = 0; i < kWorkColumns; ++i) insert.bind(static_cast<int>(i + 1), r[i]);
    insert.execute();
  }
}

void runPasses(FoundationRun& run, const WorkRow& w) {
  run.row = &w;
  // The bar routines read these end values, so those of the row before must not carry over.
  run.ends = {};
  if (run.measures.concrete == 1) Kiso_ConKeisan(run);
  if (run.measures.formwork == 1) {
    Kiso_KataKeisan(run);
    Kiso_KoguchiKeisan(run);
  }
  if (run.measures.rebar == 1) Kiso_TekkinKeisan(run);
  // where() tests this pointer to tell whether a row is being worked on, and the vector that holds
  // the row is cleared for the next group.
  run.row = nullptr;
}

}  // namespace

void Kiso_Keisan(FoundationRun& run, platform::progress::ProgressSink& progress) {
  // The take-off is read a piece at a time (a tall building's is tens of MB held whole); its
  // last row's ＳＥＱ sizes the progress first.
  const std::string from = " FROM 基礎拾い WHERE 記号 IS NOT NULL AND substr(記号, 1, 2) <> '**'";
  const auto lastRow = run.project.query("SELECT ＳＥＱ" + from + " ORDER BY キー DESC LIMIT 1");
  int barMax = 0;
  if (!lastRow.empty()) {
    barMax = seqNumber(lastRow[0]);
    progress.begin("基礎計算", barMax, true);
    progress.setValue(0);
  }
  platform::db::Statement takeoff = run.project.prepare("SELECT *" + from + " ORDER BY キー");
  std::vector<WorkRow> rows;
  bool anyGroup = false;
  // The list row of the group being read (a row of the run's footing index), none when it has none.
  std::optional<platform::db::Rows::Row> list;
  // Returns true when there is no group yet, so the first row of the take-off can pass. False
  // means cancelled, with the waiting group not calculated.
  const auto finishGroup = [&]() -> bool {
    if (!anyGroup) return true;
    if (progress.cancelled()) return false;
    for (const WorkRow& w : rows) runPasses(run, w);
    return true;
  };
  const bool read = common::forEachTakeoffRow(takeoff, [&](const platform::db::Rows::Row& r, std::size_t k) {
    GroupContext& g = run.group;
    // The first row opens a group even if its mark is blank, as there is no earlier group for it
    // to join.
    if (k > 0 && blankMark(r)) {
      if (!list) {
        run.skip("B9", r.text("ＳＥＱ"), "B90900");
      } else {
        // Raised before the row is built: the group's first row has number 1, so the next one gets
        // 2.
        ++g.rowNumber;
        rows.push_back(buildWorkRow(r, *list, g, run.storeys, run.index));
      }
      return true;
    }
    // Must come before the resets below, because the passes still use the old rows, the old group
    // context and the index rows fetched for it.
    if (!finishGroup()) return false;
    anyGroup = true;
    rows.clear();
    // list may still refer to a row released here, so it must not be read until the search below
    // assigns it again.
    run.index.newGroup();
    g = GroupContext{};
    g.mark = r.text("記号");
    g.seq = r.text("ＳＥＱ");
    g.line = r.text("通り名");
    g.storey = run.storeys.Kai_No(r.text("階"));
    progress.item("階ｺｰﾄﾞ:" + std::to_string(g.storey) + " 記号:" + g.mark + " 通り名:" + g.line);
    progress.setValue(seqNumber(r));
    list = run.index.group(g.storey, g.mark);
    if (!list) {
      run.notes.push_back("部位コード 1  記号 " + g.mark + "  階コード " + std::to_string(g.storey) +
                                    "の基礎リストデータがありません");
      run.skip("B9", g.seq, "B90900");
    } else {
      // Set before buildWorkRow, which receives the group context with this count in it.
      g.count = groupCount(r["台数"], common::markAndStorey(g.mark, g.storey));
      rows.push_back(buildWorkRow(r, *list, g, run.storeys, run.index));
    }
    return true;
  });
  // The last group has no following row to trigger its calculation, so it is done here.
  if (read) finishGroup();
  // If the last group had no list row, rows is empty and the work table is left empty too.
  if (anyGroup) keepWorkRows(run.project, rows);
  progress.setValue(barMax);
}

std::string missingListNote(const std::vector<std::string>& lines) { return common::notesText(lines, kNoteLines); }

void runFoundationStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                       const shell::run::RunCaches& caches, const shell::KizamiBand& band, const common::SkipWriter& writeSkipped) {
  common::runElementStep(project, prompt, [&] {
    FoundationRun run(project, caches.storey, &caches.conditions);
    // The run keeps pointers into the caches, and they must be set before Kiso_Keisan because the
    // bar routines use them.
    run.anchorage = &caches.teichaku;
    run.barNames = &caches.tekkinMeisyo;
    run.band = band;
    Kiso_Keisan(run, progress);
    if (writeSkipped) writeSkipped(project, run.skipped);
    return missingListNote(run.notes);
  });
}

}  // namespace estimator::calc::foundation
