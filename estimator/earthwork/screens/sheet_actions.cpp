/*
 * Keeps one map from button caption to action, filled by registerSheetAction and read by
 * sheetAction; registering a caption again replaces its action.
 */
#include "estimator/earthwork/screens/sheet_actions.h"

#include <map>

namespace estimator::earthwork::screens {

namespace {
std::map<std::string, SheetAction>& actions() {
  // Built on first use, so a registration made during static initialization already finds it.
  static std::map<std::string, SheetAction> m;
  return m;
}
}  // namespace

void registerSheetAction(const std::string& caption, SheetAction run) { actions()[caption] = std::move(run); }

SheetAction sheetAction(const std::string& caption) {
  auto it = actions().find(caption);
  return it == actions().end() ? SheetAction{} : it->second;
}

}  // namespace estimator::earthwork::screens
