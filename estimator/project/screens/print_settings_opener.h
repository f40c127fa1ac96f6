#pragma once
// The print settings dialog "印刷設定" (Frm_GyoSelect) belongs to the print area, above every
// screen that opens it: the hand take-off sheet editor, the item totals, the pile list and pile
// take-off screens and the rebar-name master. The print area registers the dialog here at start;
// those screens open it through openPrintSettings and hide their print button while
// hasPrintSettings() is false.
#include <functional>

#include "estimator/project/screens/screen_context.h"

class QWidget;

namespace estimator::project::screens {

// The report the dialog's OK shows.
enum class PrintSettingsKind : int {
  HandTakeoffSheet = 0,  // the calculation sheet of a hand take-off sheet (its print title edited)
  ItemTotals = 1,        // the account totals of a hand take-off sheet
  PileList = 2,          // the proof list of 杭リスト (sheet key 0)
  PileTakeoff = 3,       // the proof list of 杭拾い (sheet key 0)
  RebarNames = 4,        // the calculation sheets' rebar names (sheet key 0)
};

// sheetKey: the hand take-off sheet of kinds 0 and 1, 0 for the others; owner: the window the
// modal dialog stands over (nullptr: the active window).
using PrintSettingsOpener =
    std::function<void(ScreenContext& ctx, PrintSettingsKind kind, int sheetKey, QWidget* owner)>;

void registerPrintSettings(PrintSettingsOpener open);
bool hasPrintSettings();
// Shows the dialog modally and returns when it (and the preview its OK opened) has closed.
// Nothing happens while no dialog is registered.
void openPrintSettings(ScreenContext& ctx, PrintSettingsKind kind, int sheetKey = 0, QWidget* owner = nullptr);

}  // namespace estimator::project::screens
