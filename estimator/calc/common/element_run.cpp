/*
 * Sets up what an element step works from and gathers what it leaves out. The constructor settles
 * on one set of conditions first, because the measures, the flags and the stock lengths are all
 * taken from it. During the step skip collects rows, and notesText turns the collected notes into
 * one text.
 */
#include "estimator/calc/common/element_run.h"

namespace estimator::calc::common {

namespace {

// Given conditions that are not loaded count as none. own is filled only when the project is read
// here, and then keeps the object behind the returned reference alive.
const ProjectConditions& chosen(std::unique_ptr<const ProjectConditions>& own, platform::db::Connection& project,
                                const ProjectConditions* given) {
  if (given && given->loaded) return *given;
  own = std::make_unique<const ProjectConditions>(ProjectConditions::read(project));
  return *own;
}

}  // namespace

ElementRun::ElementRun(platform::db::Connection& db, const ProjectConditions* given, bool withLargeDiameter)
    : project(db), conditions(chosen(own_, db, given)), results(db) {
  measures.concrete = static_cast<int>(ProjectConditions::number(conditions.measures, "コンクリート計測"));
  measures.formwork = static_cast<int>(ProjectConditions::number(conditions.measures, "型枠計測"));
  measures.rebar = static_cast<int>(ProjectConditions::number(conditions.measures, "鉄筋計測"));
  floorMode = static_cast<int>(ProjectConditions::number(conditions.info, "床計算"));
  stockLengthFlag = static_cast<int>(ProjectConditions::number(conditions.info, "定尺計算有無"));
  stock = StockLengths::of(conditions, withLargeDiameter);
}

void ElementRun::skip(std::string sheet, std::string seq, std::string_view code) {
  // The comparison must come before the moves below, which empty sheet and seq.
  for (const SkippedRow& r : skipped)
    if (r.sheet == sheet && r.seq == seq && r.code == code) return;
  skipped.push_back({std::move(sheet), std::move(seq), std::string(code)});
}

std::string notesText(const std::vector<std::string>& notes, std::size_t limit) {
  std::string text;
  for (std::size_t k = 0; k < notes.size() && (limit == 0 || k < limit); ++k) text += (k ? "\n" : "") + notes[k];
  if (limit > 0 && notes.size() > limit)
    text += "\n他 " + std::to_string(notes.size() - limit) + " 件（全 " + std::to_string(notes.size()) + " 件）";
  return text;
}

}  // namespace estimator::calc::common
