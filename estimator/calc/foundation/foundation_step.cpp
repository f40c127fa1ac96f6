#include "estimator/calc/foundation/foundation_step.h"

#include "estimator/calc/common/element_step.h"
#include "estimator/calc/foundation/foundation_steps.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::foundation {

using platform::db::asText;

namespace {

constexpr std::size_t kNoteLines = 20;

bool blankMark(const platform::db::Rows::Row& r) { return shell::trimSpaces(asText(r["記号"])).empty(); }

int seqNumber(const platform::db::Rows::Row& r) {
  return static_cast<int>(shell::parseNumericText(shell::trimSpaces(r.text("ＳＥＱ"))).value_or(0));
}

// Leaves the rows of the last group handled in 基礎計算ワーク, as the run leaves them.
void keepWorkRows(platform::db::Connection& project, const std::vector<WorkRow>& rows) {
  project.exec("DELETE FROM 基礎計算ワーク");
  std::string cols, params;
  for (std::size_t i = 0; i < kWorkColumns; ++i) {
    cols += (i ? ", " : "") + std::string(kWorkColumnNames[i]);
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
  run.ends = {};
  if (run.measures.concrete == 1) Kiso_ConKeisan(run);
  if (run.measures.formwork == 1) {
    Kiso_KataKeisan(run);
    Kiso_KoguchiKeisan(run);
  }
  if (run.measures.rebar == 1) Kiso_TekkinKeisan(run);
  run.row = nullptr;
}

}  // namespace

void Kiso_Keisan(FoundationRun& run, platform::progress::ProgressSink& progress) {
  const auto takeoff =
      run.project.query("SELECT * FROM 基礎拾い WHERE 記号 IS NOT NULL AND substr(記号, 1, 2) <> '**' ORDER BY キー");
  const std::size_t n = takeoff.size();
  int barMax = 0;
  if (n > 0) {
    barMax = seqNumber(takeoff[n - 1]);
    progress.begin("基礎計算", barMax, true);
    progress.setValue(0);
  }
  std::vector<WorkRow> rows;
  bool anyGroup = false;
  std::size_t i = 0;
  while (i < n) {
    anyGroup = true;
    rows.clear();
    const auto first = takeoff[i];
    run.index.newGroup();
    GroupContext& g = run.group;
    g = GroupContext{};
    g.mark = first.text("記号");
    g.seq = first.text("ＳＥＱ");
    g.line = first.text("通り名");
    g.storey = run.storeys.Kai_No(first.text("階"));
    progress.item("階ｺｰﾄﾞ:" + std::to_string(g.storey) + " 記号:" + g.mark + " 通り名:" + g.line);
    progress.setValue(seqNumber(first));
    const auto list = run.index.group(g.storey, g.mark);
    if (!list) {
      run.notes.push_back("部位コード 1  記号 " + g.mark + "  階コード " + std::to_string(g.storey) +
                                    "の基礎リストデータがありません");
      run.skip("B9", g.seq, "B90900");
      ++i;
      for (; i < n && blankMark(takeoff[i]); ++i) run.skip("B9", takeoff[i].text("ＳＥＱ"), "B90900");
    } else {
      g.count = groupCount(first["台数"], common::markAndStorey(g.mark, g.storey));
      rows.push_back(buildWorkRow(first, *list, g, run.storeys, run.index));
      ++i;
      while (i < n && blankMark(takeoff[i])) {
        ++g.rowNumber;
        rows.push_back(buildWorkRow(takeoff[i], *list, g, run.storeys, run.index));
        ++i;
      }
    }
    if (progress.cancelled()) break;
    for (const WorkRow& w : rows) runPasses(run, w);
  }
  if (anyGroup) keepWorkRows(run.project, rows);
  progress.setValue(barMax);
}

std::string missingListNote(const std::vector<std::string>& lines) { return common::notesText(lines, kNoteLines); }

void runFoundationStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                       const shell::run::RunCaches& caches, const shell::KizamiBand& band, const common::SkipWriter& writeSkipped) {
  common::runElementStep(project, prompt, [&] {
    FoundationRun run(project, caches.storey, &caches.conditions);
    run.anchorage = &caches.teichaku;
    run.barNames = &caches.tekkinMeisyo;
    run.band = band;
    Kiso_Keisan(run, progress);
    if (writeSkipped) writeSkipped(project, run.skipped);
    return missingListNote(run.notes);
  });
}

}  // namespace estimator::calc::foundation
