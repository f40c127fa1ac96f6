#pragma once
// The check run (Chk_Main): the step of the calculation run that validates all input before
// anything is calculated. It loads the error definitions, builds the settings and the storey
// lists, empties エラーリスト and rebuilds the mark index, checks the storey table, and then runs
// the element checks in their fixed order. The calculation run refuses to calculate while
// エラーリスト holds a row of level F or E.
//
// The whole run writes in one transaction, committed when the run ends (also when the user
// cancels: the rows written so far stay). Any error — definitions that cannot be read, a
// database error inside a check — rolls it back and fails the calculation run.
#include <array>
#include <functional>
#include <string_view>

#include "estimator/checks/check_context.h"
#include "estimator/shell/run/steps.h"

namespace estimator::checks {

// The element checks in the order the run calls them.
enum class ElementStep { Kiso, Hashira, Hari, Yuka, Kabe, Kaidan, Zatu, Parapet };
inline constexpr std::size_t kElementStepCount = 8;

// The caption the run shows while a step works, and its routine's name.
std::string_view elementCaption(ElementStep step);
std::string_view elementRoutine(ElementStep step);

using ElementCheck = std::function<void(CheckContext&)>;

// One check per element step; a step no check is registered for is passed over. Each check
// reads the mode itself (lists in every mode but 3, take-off tables in modes 0 and 1; the
// miscellaneous check has its own use of modes 3 and 4).
class ElementChecks {
 public:
  // A second check for one step is a programming error (std::logic_error).
  void add(ElementStep step, ElementCheck check);
  const ElementCheck* find(ElementStep step) const;

 private:
  std::array<ElementCheck, kElementStepCount> checks_;
};

// The element checks the program has: each element area's check adds itself here.
ElementChecks builtInElementChecks();

struct CheckRunOptions {
  // The definitions; read from the error-definition database when not given.
  std::function<ErrorDefinitions(platform::db::Connection&)> loadDefinitions;
};

// M_RC_CHK.Chk_Main on the step's context. The state is the run's (kept after the run for
// whoever reads it); mode is ctx.values.Check_Scope.
void Chk_Main(shell::run::StepContext& ctx, const ElementChecks& elements, CheckState& state,
              const CheckRunOptions& options = {});

// Registers Chk_Main with the calculation run.
void registerCheckSteps(shell::run::StepRegistry& steps);
void registerCheckSteps(shell::run::StepRegistry& steps, ElementChecks elements, CheckRunOptions options);

}  // namespace estimator::checks
