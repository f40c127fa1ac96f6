/*
 * Drives the misc take-off over its two sheets. Rows are read in key order and gathered into
 * records, a row with a blank mark joining the record before it. Each record's storey range is
 * then checked, and the row writers run once for every storey in it. Records with an unusable
 * range are noted and listed instead of calculated. runMiscStep sets up the run with the caches,
 * starts this loop, and passes on the skipped rows and the notes.
 */
#include "estimator/calc/misc/misc_step.h"

#include "estimator/calc/common/element_step.h"
#include "estimator/calc/common/takeoff_rows.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::misc {

namespace {

constexpr std::size_t kNoteLines = 20;

// The code also becomes the record's sheet, which labels its notes and skipped rows.
struct Sheet {
  const char* table;
  const char* code;   // 区分 of the error list
  const char* title;  // the progress caption
};
constexpr Sheet kSheets[] = {{"雑拾い", "Z9", "雑計算"}, {"雑拾いＡ", "ZA", "雑計算Ａ"}};

// The storey range of the record, or nothing (noted, its rows listed).
bool storeyRange(MiscRun& run, const platform::db::Rows::Row& first, int& from, int& to) {
  const std::string lower = first.text("階１"), upper = shell::trimSpaces(first.text("階２"));
  from = run.storeys.Kai_No(lower);
  // A blank upper storey means the lower one alone.
  to = upper.empty() ? from : run.storeys.Kai_No(upper);
  const char* code = nullptr;
  std::string why;
  // Tested before the order, because an unknown upper storey is 0 and would otherwise be reported
  // as lying below the lower one.
  if (from == 0 || to == 0) {
    code = kNoStoreyCode;
    why = "の階が階基準にありません（計算しません）";
  } else if (to < from) {
    code = kReversedStoreysCode;
    why = "の階２が階１より下です（計算しません）";
  }
  if (!code) return true;
  const Record& h = run.record;
  run.notes.push_back(h.sheet + "  記号 " + h.mark + "  SEQ " + h.seq + "  階 " + shell::trimSpaces(lower) + "〜" + upper + why);
  // Needs the record's lines already read, so that each one is listed.
  for (const Line& l : h.lines) run.skip(h.sheet, l.seq, code);
  return false;
}

}  // namespace

void Zatu_Keisan(MiscRun& run, platform::progress::ProgressSink& progress) {
  // The break on cancelling leaves just the record loop; this flag ends the sheet loop as well.
  bool stopped = false;
  for (const Sheet& sheet : kSheets) {
    if (stopped) break;
    // A comment row (部位 "**") is passed over; a record goes on across it.
    const auto takeoff = run.project.query("SELECT * FROM " + std::string(sheet.table) + " WHERE 部位 IS NOT '**' ORDER BY キー");
    const std::size_t n = takeoff.size();
    if (n == 0) continue;
    // The bar counts in sequence numbers, not rows, so its end is the last row's number.
    const int barMax = common::seqNumber(takeoff[n - 1]);
    progress.begin(sheet.title, barMax, true);
    progress.setValue(0);
    std::size_t i = 0;
    while (i < n) {
      const auto first = takeoff[i];
      run.readHeader(first, sheet.code);
      // The first row is taken without looking at its mark, so the loop moves on and the record
      // has at least one line even if a sheet opens with a blank mark.
      do {
        run.record.lines.push_back(run.readLine(takeoff[i]));
        ++i;
      } while (i < n && common::blankMark(takeoff[i]));
      int from = 0, to = 0;
      const bool calculated = storeyRange(run, first, from, to);
      progress.item("記号 " + run.record.mark);
      progress.setValue(common::seqNumber(first));
      if (progress.cancelled()) {
        stopped = true;
        break;
      }
      // Placed after the progress calls so that a skipped record still moves the bar.
      if (!calculated) continue;
      for (int s = from; s <= to; ++s) {
        // Replaces the lower storey set by readHeader; rowFor, where and the strength lookups read
        // it from here.
        run.storey = s;
        progress.item("階ｺｰﾄﾞ:" + std::to_string(s) + " 記号:" + run.record.mark + " 場所名:" + run.record.place);
        if (run.measures.concrete == 1) Con_Keisan(run);
        if (run.measures.formwork == 1) Kata_Keisan(run);
        if (run.measures.rebar == 1) {
          Tekkin_Keisan(run);
          Gasu_Keisan(run);
          Yousetu_Keisan(run);
          Wire_Keisan(run);
          Kikai_Keisan(run);
        }
        // Slits and plates do not depend on the measures chosen.
        Slit_Keisan(run);
        Plate_Keisan(run);
        if (run.measures.rebar == 1) YouTugite_Keisan(run);
      }
    }
    progress.setValue(barMax);
  }
  // With the mark empty and the storey 0, where() returns nothing, so a later message does not
  // name the last record.
  run.record = Record{};
  run.storey = 0;
}

// The run keeps pointers into the caches, so they must outlive this call. An empty writeSkipped is
// allowed, and the skipped rows are then not passed on.
void runMiscStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                 const shell::run::RunCaches& caches, const shell::KizamiBand& band, const common::SkipWriter& writeSkipped) {
  common::runElementStep(project, prompt, [&] {
    MiscRun run(project, caches.storey, &caches.conditions);
    run.anchorage = &caches.teichaku;
    run.shortNames = &caches.tekkinMeisyo2;
    run.band = band;
    Zatu_Keisan(run, progress);
    if (writeSkipped) writeSkipped(project, run.skipped);
    return common::notesText(run.notes, kNoteLines);
  });
}

}  // namespace estimator::calc::misc
