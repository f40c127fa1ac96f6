#pragma once
// The steps of the calculation run: each work of another subsystem (the checks, the storey
// composition, the list indexes, the element calculations, the totals ...) is a Step that its
// subsystem registers under its StepId. The run calls the registered steps in the fixed order
// of calculationSteps(); a step whose subsystem is not part of the program is not registered
// and the run passes over it.
//
// A step reports progress and watches the cancel flag through ctx.progress (its loops leave
// when ctx.progress.cancelled()), shows its notes through ctx.prompt, and reports a failure by
// throwing: the run then stops, names the step to the user and records no result.
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "estimator/shell/run/run_interfaces.h"
#include "estimator/shell/run/run_state.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::shell::run {

enum class StepId {
  Chk_Main,             // the input checks: empty and refill エラーリスト
  KaiKousei_Sakusei,    // storey composition
  Sakuin_Kiso,          // list indexes
  Sakuin_Hashira,
  Sakuin_Hari,
  Sakuin_YukaIppan,
  Sakuin_Void,
  Sakuin_SobanHanchi,
  Sakuin_Kabe,
  Sakuin_ChikaKabe,
  Sakuin_Kaidan,
  Sakuin_Parapet,
  YukaSiryou_Sakusei,   // floor data
  YukaHanyou_Sakusei,
  ZatuSiryou_Sakusei,   // miscellaneous data
  Kiso_Keisan,          // element calculations
  Hashira_Keisan,
  Hari_Keisan,
  YukaIppon_Keisan,
  Sohan_Keisan,
  Surabu_Keisan,
  Kabe_Keisan,
  Kabesiki_Keisan,
  Kaidan_Keisan,
  Zatu_Keisan,
  ZatuSiryou_Keisan,
  Parapet_Keisan,
  Hasei_Keisan,         // derived quantities
  Koguchi_Syukei,       // end formwork
  BuikaiBetu_Syukei,    // totals: argument 0 the building, 1 the exterior
  Cal_Edit,             // stock lengths
  Cal_Sum,
  CheckTable_Sakusei,   // check table
};

// The routine's name, and the caption under which the user knows the step.
std::string_view stepName(StepId id);
std::string_view stepCaption(StepId id);

struct StepContext {
  platform::db::Connection& project;
  platform::progress::ProgressSink& progress;
  UserPrompt& prompt;
  RunHost& host;
  RunValues& values;
  RunCaches& caches;
  int argument = 0;  // BuikaiBetu_Syukei: 0 the building, 1 the exterior; 0 for every other step

  // Greys a label of the step list (the totals pass greys its own four).
  void greyLabel(int label) { host.runTimeGrey(label); }
};

class Step {
 public:
  virtual ~Step() = default;
  virtual void run(StepContext& ctx) = 0;
};

class StepRegistry {
 public:
  // Registers the step of a routine; a second registration of the same routine is a
  // programming error (std::logic_error).
  void add(StepId id, std::unique_ptr<Step> step);
  void add(StepId id, std::function<void(StepContext&)> fn);
  Step* find(StepId id) const;
  bool has(StepId id) const { return find(id) != nullptr; }

 private:
  std::map<StepId, std::unique_ptr<Step>> steps_;
};

// When a row of the calculation runs.
enum class StepCondition {
  Always,
  FloorMode3,     // 床計算 3: floors one by one
  FloorModeNot3,  // footing slabs and slabs
  FloorMode2,     // derived quantities
  StockLength,    // 定尺計算有無 1
};

struct StepCall {
  StepId id;
  int argument = 0;
};

// One row of the calculation: its calls run back to back; the cancel flag is tested before the
// row. The labels are greyed after the row has run (and after a skipped row only where
// greyWhenSkipped says so). loadsBarNames: the calculation-sheet bar names are loaded after this
// row, for the rows that follow.
struct StepRow {
  std::string_view row;
  std::vector<StepCall> calls;
  StepCondition condition;
  std::vector<int> labels;
  bool greyWhenSkipped = false;
  bool loadsBarNames = false;
};

// The calculation rows in run order.
const std::vector<StepRow>& calculationSteps();

// True when the row runs for the floor mode and stock-length flag of the run.
bool rowRuns(StepCondition c, int floorMode, int stockLengthFlag);

// The step list labels the run greys itself.
inline constexpr int kLabelDataWrite = 27;  // "ﾃﾞｰﾀ書込": after the renumbering
inline constexpr int kLabelDataCheck = 28;  // "ﾃﾞｰﾀﾁｪｯｸ": after the checks

}  // namespace estimator::shell::run
