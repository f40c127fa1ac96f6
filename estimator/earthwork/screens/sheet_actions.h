#pragma once
// The buttons of the sheet screens that areas above this one fill in ("印刷", "部位別CSV",
// "杭リスト", "ﾄﾞｯｷﾝｸﾞ" …): each registers its action under the button's caption; a button
// whose action is not registered stays hidden.
#include <functional>
#include <string>

#include "estimator/earthwork/sheets/sheet_key.h"
#include "estimator/project/screens/screen_context.h"

namespace estimator::earthwork::screens {

// key: the sheet of the editor (key 0 on the main screen, which has no sheet).
using SheetAction = std::function<void(project::screens::ScreenContext& ctx, int key)>;

void registerSheetAction(const std::string& caption, SheetAction run);
// The registered action, or an empty one.
SheetAction sheetAction(const std::string& caption);

}  // namespace estimator::earthwork::screens
