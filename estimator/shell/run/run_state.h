#pragma once
// The values the calculation run publishes to its steps and the caches it holds for them. Both
// are process-wide in the program: the program context owns one RunState and lends it to each
// run.
#include "estimator/shell/lookups/project_conditions.h"
#include "estimator/shell/lookups/anchorage.h"
#include "estimator/shell/lookups/bar_names.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/rounding.h"

#include <map>
#include <memory>
#include <typeindex>

namespace estimator::shell::run {

struct RunValues {
  // The check scope of the current run: 0 or 1 all checks and the calculation; 2 list checks,
  // 3 miscellaneous checks, 4 both (checks only). 0 at the start of every run.
  int Check_Scope = 0;
  // 床計算 of 計算情報 (1 資料内拾い, 2 資料外拾い, 3 １本拾い), published before the checks; a run
  // on a project without a 計算情報 row keeps the value of the run before.
  int Yuka_Keisan = 0;
  // The bar-length bands of 計算情報, read by Kizami_Set during the steps.
  KizamiBand Kizami_Band;
};

// What a run's steps share that the run itself knows nothing of, one object of each type: made
// empty by the first step that asks, let go at the end of the run.
class RunShared {
 public:
  template <class T>
  T& get() const {
    std::shared_ptr<void>& item = items_[std::type_index(typeid(T))];
    if (!item) item = std::make_shared<T>();
    return *static_cast<T*>(item.get());
  }
  void clear() { items_.clear(); }

 private:
  mutable std::map<std::type_index, std::shared_ptr<void>> items_;
};

struct RunCaches {
  lookups::StoreyCache storey;                // KaiKijun_Load
  lookups::TeichakuCache teichaku;            // Teichaku_Load
  lookups::TekkinMeisyoList tekkinMeisyo;     // TekkinMeisyo_Load
  lookups::TekkinMeisyo2List tekkinMeisyo2;   // TekkinMeisyo2_Load
  lookups::ProjectConditions conditions;  // the element steps' project conditions
  RunShared shared;                       // what the steps share beyond these (the list-index readers)

  void freeAll() {
    storey.KaiKijun_Free();
    teichaku.Teichaku_Free();
    tekkinMeisyo.TekkinMeisyo_Free();
    tekkinMeisyo2.TekkinMeisyo2_Free();
    conditions.free();
    shared.clear();
  }
};

struct RunState {
  RunValues values;
  RunCaches caches;
};

}  // namespace estimator::shell::run
