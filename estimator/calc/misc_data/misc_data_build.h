#pragma once
// The misc-data build: 雑資料リスト group by group (a row with a 階１ and the rows after it without
// one) into 雑資料ワーク (one copy of the group per run of storeys of one concrete code, when the
// group names no strength), then per copy the rows of 雑資料計算 (a header, the concrete and the
// formwork of the whole item and per unit, one row per bar, joint, weld and wire kind) and of
// 雑資料鉄筋明細 (one per bar line). The misc-data take-off multiplies the per-unit quantities.
#include <cstdint>
#include <string>
#include <vector>

#include "estimator/shell/lookups/bar_materials.h"
#include "estimator/calc/common/element_run.h"
#include "estimator/shell/lookups/anchorage.h"
#include "estimator/shell/lookups/bar_names.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/run/run_state.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::misc_data {

using common::Currency;

// The codes of the list rows the build leaves out: a group whose storeys the storey table lacks
// or whose 階２ lies below its 階１ (no work rows), and a row whose quantity is divided by a base
// length of 0 (its per-unit quantity 0).
inline constexpr const char* kNoStoreysCode = "Z79930";
inline constexpr const char* kZeroLengthCode = "Z79940";

// A row of 雑資料ワーク: a list row completed from its group's first row, for one run of storeys.
struct WorkRow {
  std::int64_t key = 0, groupKey = 0;
  std::string seq;  // the row's place in its group, "1" first
  std::int64_t element = 0;
  std::string mark;
  int from = 0, to = 0;
  std::int64_t unit = 0;
  std::string length1, length2, strength, concrete, formwork, formworkQuantity, kind, name, spiral, material;
  std::string diameter1, diameter2, barLength, anchorage, lap, laps, count, places, multiple;
  std::string listSeq;  // ＳＥＱ of the list row, for the error list
};

// Diameters in order: a 径２ that sorts before 径１ as text changes places with it (13/10 → 10/13).
void orderDiameters(std::string& first, std::string& second);

class BuildRun {
 public:
  BuildRun(platform::db::Connection& project, const shell::lookups::StoreyCache& storeys, const common::ProjectConditions& conditions);

  platform::db::Connection& project;
  const shell::lookups::StoreyCache& storeys;
  const common::ProjectConditions& conditions;
  const shell::lookups::TeichakuCache* anchorage = nullptr;  // none: every setting length 0
  const shell::lookups::TekkinMeisyo2List* shortNames = nullptr;
  shell::KizamiBand band;
  int stockLengthFlag = 0;
  shell::lookups::BarMaterials materials;

  std::vector<std::string> notes;
  std::vector<common::SkippedRow> skipped;

  // The work rows of one list group (its rows in list order), numbered on from the counters.
  // With a progress window each row read is shown on its detail line and moves the bar a step;
  // a cancel seen before a row gives no rows for the group.
  std::vector<WorkRow> workRows(const std::vector<platform::db::Rows::Row>& group,
                                platform::progress::ProgressSink* progress = nullptr);
  // One copy of a group (its work rows from SEQ "1") into 雑資料計算 and 雑資料鉄筋明細.
  void build(const std::vector<const WorkRow*>& copy);

  void skip(const std::string& seq, const char* code);

 private:
  std::int64_t listRows_ = 0, workKeys_ = 0;
  // The last element code, storeys and mark seen on a work row (a row's 0 or blank takes them).
  std::int64_t lastElement_ = 0;
  int lastFrom_ = 0, lastTo_ = 0;
  std::string lastMark_;
  platform::db::Statement work_, results_, details_;
};

// 雑資料計算, 雑資料鉄筋明細 and 雑資料ワーク emptied, then every group of the list.
void ZatuSiryou_Sakusei(BuildRun& run, platform::progress::ProgressSink& progress);

// One transaction (unless the caller holds one); the notes once afterwards (the first 20 and
// their number); the rows left out go to writeSkipped in the step's transaction.
void runMiscDataBuild(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                      const shell::run::RunCaches& caches, const shell::KizamiBand& band = {},
                      const common::SkipWriter& writeSkipped = {});

}  // namespace estimator::calc::misc_data
