/*
 * Holds the fixed plan of a calculation run and the registry that supplies the work for it. A
 * subsystem adds an object or a plain function under a StepId, and both end up as a Step that the
 * registry owns. calculationSteps() gives the order, the conditions and the labels without knowing
 * what is registered, so each call of a row has to be looked up with find(), where null means
 * there is nothing to run. rowRuns() decides from the floor mode and the stock-length flag whether
 * a row takes part.
 */
#include "estimator/shell/run/steps.h"

#include <stdexcept>
#include <string>

namespace estimator::shell::run {

namespace {

// Both views point at string literals, so they stay valid for the whole program and may be kept by
// callers.
struct StepNames {
  std::string_view name;
  std::string_view caption;
};

// A caption does not identify a step: the two floor data routines share one, and so do Cal_Edit
// and Cal_Sum. Use the name where the routine itself must be told apart.
StepNames names(StepId id) {
  switch (id) {
    case StepId::Chk_Main: return {"Chk_Main", "ﾃﾞｰﾀﾁｪｯｸ"};
    case StepId::KaiKousei_Sakusei: return {"KaiKousei_Sakusei", "階構成表"};
    case StepId::Sakuin_Kiso: return {"Sakuin_Kiso", "基礎リスト索引"};
    case StepId::Sakuin_Hashira: return {"Sakuin_Hashira", "柱リスト索引"};
    case StepId::Sakuin_Hari: return {"Sakuin_Hari", "梁リスト索引"};
    case StepId::Sakuin_YukaIppan: return {"Sakuin_YukaIppan", "床(一般)リスト索引"};
    case StepId::Sakuin_Void: return {"Sakuin_Void", "ボイドリスト索引"};
    case StepId::Sakuin_SobanHanchi: return {"Sakuin_SobanHanchi", "礎版ハンチリスト索引"};
    case StepId::Sakuin_Kabe: return {"Sakuin_Kabe", "壁リスト索引"};
    case StepId::Sakuin_ChikaKabe: return {"Sakuin_ChikaKabe", "地下壁リスト索引"};
    case StepId::Sakuin_Kaidan: return {"Sakuin_Kaidan", "階段リスト索引"};
    case StepId::Sakuin_Parapet: return {"Sakuin_Parapet", "パラペットリスト索引"};
    case StepId::YukaSiryou_Sakusei: return {"YukaSiryou_Sakusei", "床資料作成"};
    case StepId::YukaHanyou_Sakusei: return {"YukaHanyou_Sakusei", "床資料作成"};
    case StepId::ZatuSiryou_Sakusei: return {"ZatuSiryou_Sakusei", "雑資料作成"};
    case StepId::Kiso_Keisan: return {"Kiso_Keisan", "基礎計算"};
    case StepId::Hashira_Keisan: return {"Hashira_Keisan", "柱計算"};
    case StepId::Hari_Keisan: return {"Hari_Keisan", "梁計算"};
    case StepId::YukaIppon_Keisan: return {"YukaIppon_Keisan", "床1本計算"};
    case StepId::Sohan_Keisan: return {"Sohan_Keisan", "礎版計算"};
    case StepId::Surabu_Keisan: return {"Surabu_Keisan", "スラブ計算"};
    case StepId::Kabe_Keisan: return {"Kabe_Keisan", "壁計算"};
    case StepId::Kabesiki_Keisan: return {"Kabesiki_Keisan", "壁式計算"};
    case StepId::Kaidan_Keisan: return {"Kaidan_Keisan", "階段計算"};
    case StepId::Zatu_Keisan: return {"Zatu_Keisan", "雑計算"};
    case StepId::ZatuSiryou_Keisan: return {"ZatuSiryou_Keisan", "雑資料計算"};
    case StepId::Parapet_Keisan: return {"Parapet_Keisan", "ﾊﾟﾗﾍﾟｯﾄ計算"};
    case StepId::Hasei_Keisan: return {"Hasei_Keisan", "派生計算"};
    case StepId::Koguchi_Syukei: return {"Koguchi_Syukei", "小口型枠集計"};
    case StepId::BuikaiBetu_Syukei: return {"BuikaiBetu_Syukei", "部位階別集計"};
    case StepId::Cal_Edit: return {"Cal_Edit", "定尺集計"};
    case StepId::Cal_Sum: return {"Cal_Sum", "定尺集計"};
    case StepId::CheckTable_Sakusei: return {"CheckTable_Sakusei", "チェックテーブル作成"};
  }
  // Reached only by a value outside the enumeration; callers then get empty texts rather than an
  // exception.
  return {"", ""};
}

// Lets a plain function stand in the registry beside real Step classes; run() hands it the
// caller's context by reference, so what it changes there is seen by the run.
class FunctionStep : public Step {
 public:
  explicit FunctionStep(std::function<void(StepContext&)> fn) : fn_(std::move(fn)) {}
  void run(StepContext& ctx) override { fn_(ctx); }

 private:
  std::function<void(StepContext&)> fn_;
};

}  // namespace

std::string_view stepName(StepId id) { return names(id).name; }
std::string_view stepCaption(StepId id) { return names(id).caption; }

void StepRegistry::add(StepId id, std::unique_ptr<Step> step) {
  // Tested before the map is touched, so find() can use null for "not registered" alone.
  if (!step) throw std::logic_error("null step for " + std::string(stepName(id)));
  // emplace does not replace an existing entry: on a second registration the first step stays in
  // place and the new one is destroyed as the exception leaves.
  if (!steps_.emplace(id, std::move(step)).second)
    throw std::logic_error("step registered twice: " + std::string(stepName(id)));
}

void StepRegistry::add(StepId id, std::function<void(StepContext&)> fn) {
  add(id, std::make_unique<FunctionStep>(std::move(fn)));
}

// The pointer is borrowed; the registry keeps ownership, so it must outlive the use of the step.
Step* StepRegistry::find(StepId id) const {
  const auto it = steps_.find(id);
  return it == steps_.end() ? nullptr : it->second.get();
}

// Rows 17a to 19 split on the floor mode, yet labels 14, 15 and 16 are greyed either way. In mode
// 3 row 17a runs and greys all three; in mode 1 it is passed over, 17b greys 16 without calling
// anything, and 18 and 19 grey 14 and 15. Keep the three labels covered on both sides when
// changing these rows.
const std::vector<StepRow>& calculationSteps() {
  using S = StepId;
  using C = StepCondition;
  // Built once, on the first call, and shared afterwards. Row 11 carries loadsBarNames, so the
  // names are there from row 12 on. Row 26 greys label 21 even when skipped, while row 29 leaves
  // label 26 as it is without the stock-length calculation.
  static const std::vector<StepRow> rows{
      {"1", {{S::KaiKousei_Sakusei}}, C::Always, {0}},
      {"2", {{S::Sakuin_Kiso}}, C::Always, {1}},
      {"3", {{S::Sakuin_Hashira}}, C::Always, {2}},
      {"4", {{S::Sakuin_Hari}}, C::Always, {3}},
      {"5", {{S::Sakuin_YukaIppan}}, C::Always, {4}},
      {"6", {{S::Sakuin_Void}}, C::Always, {33}},
      {"7", {{S::Sakuin_SobanHanchi}}, C::Always, {5}},
      {"8", {{S::Sakuin_Kabe}}, C::Always, {6}},
      {"9", {{S::Sakuin_ChikaKabe}}, C::Always, {7}},
      {"10", {{S::Sakuin_Kaidan}}, C::Always, {8}},
      {"11", {{S::Sakuin_Parapet}}, C::Always, {31}, false, true},
      {"12", {{S::YukaSiryou_Sakusei}, {S::YukaHanyou_Sakusei}}, C::Always, {9}},
      {"13", {{S::ZatuSiryou_Sakusei}}, C::Always, {10}},
      {"14", {{S::Kiso_Keisan}}, C::Always, {11}},
      {"15", {{S::Hashira_Keisan}}, C::Always, {12}},
      {"16", {{S::Hari_Keisan}}, C::Always, {13}},
      {"17a", {{S::YukaIppon_Keisan}}, C::FloorMode3, {16, 14, 15}},
      {"17b", {}, C::FloorModeNot3, {16}},
      {"18", {{S::Sohan_Keisan}}, C::FloorModeNot3, {14}},
      {"19", {{S::Surabu_Keisan}}, C::FloorModeNot3, {15}},
      {"20", {{S::Kabe_Keisan}}, C::Always, {17}},
      {"21", {{S::Kabesiki_Keisan}}, C::Always, {30}},
      {"22", {{S::Kaidan_Keisan}}, C::Always, {18}},
      {"23", {{S::Zatu_Keisan}}, C::Always, {19}},
      {"24", {{S::ZatuSiryou_Keisan}}, C::Always, {20}},
      {"25", {{S::Parapet_Keisan}}, C::Always, {32}},
      {"26", {{S::Hasei_Keisan}}, C::FloorMode2, {21}, true},
      {"27", {{S::Koguchi_Syukei}}, C::Always, {29}},
      // The totals pass greys 22 to 25 itself.
      {"28", {{S::BuikaiBetu_Syukei, 0}, {S::BuikaiBetu_Syukei, 1}}, C::Always, {}},
      {"29", {{S::Cal_Edit}, {S::Cal_Sum}}, C::StockLength, {26}},
      {"30", {{S::CheckTable_Sakusei}}, C::Always, {}},
  };
  return rows;
}

// With floor mode 2 and flag 0, for example, the Always, FloorModeNot3 and FloorMode2 rows run, so
// row 26 takes part and rows 17a and 29 do not.
bool rowRuns(StepCondition c, int floorMode, int stockLengthFlag) {
  switch (c) {
    case StepCondition::Always: return true;
    case StepCondition::FloorMode3: return floorMode == 3;
    case StepCondition::FloorModeNot3: return floorMode != 3;
    case StepCondition::FloorMode2: return floorMode == 2;
    case StepCondition::StockLength: return stockLengthFlag == 1;
  }
  return false;
}

}  // namespace estimator::shell::run
