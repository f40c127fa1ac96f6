#pragma once
// The figure-input screens the take-off sheets hand over to ("絵入力"), registered by the area
// that builds them under their form name ("Frm_H2_Sub"). A sheet whose figure screen is not
// registered keeps "絵入力" disabled.
//
// The hand-over: the sheet has saved its table and closed keeping its lock; the figure screen
// reads the table, owns the lock from then on and gives it back (Haita_Clear of the sheet's
// lock, BtnEnabledCTL(code, 0)) when it closes. Its "表入力" goes back through the sheet's opener
// after setting the screen choice back to table input.
#include <functional>
#include <string_view>

#include "estimator/project/screens/screen_context.h"
#include "estimator/takeoff/takeoff_sheets.h"

namespace estimator::takeoff::screens {

// Shows the figure screen of the sheet; false when it could not open (it has said why).
using FigureShow = std::function<bool(project::screens::ScreenContext& ctx, const TakeoffSheet& sheet)>;

// Whether the sheet's table cannot go to the figure screen now (true: refused, it has said why),
// tested before the hand-over as comment lines are: from 絵入力 the sheet stays, from the menu
// the sheet opens instead.
using FigureRefusal = std::function<bool(project::screens::ScreenContext& ctx)>;

// Registers (or, with an empty show, removes) the figure screen of a form, with its refusal.
void registerFigureScreen(std::string_view figureForm, FigureShow show, FigureRefusal refusal = {});
// The figure screen of a form; nullptr while none is registered.
const FigureShow* figureScreen(std::string_view figureForm);
// True when the form's registered refusal refuses now.
bool figureRefused(std::string_view figureForm, project::screens::ScreenContext& ctx);

// What the table screen runs before it reads its table, registered by a figure screen whose
// work tables may hold edits not written back yet (it writes them back; it throws on failure).
using TableTakeUp = std::function<void(project::screens::ScreenContext& ctx)>;
void registerTableTakeUp(std::string_view figureForm, TableTakeUp takeUp);
const TableTakeUp* tableTakeUp(std::string_view figureForm);

}  // namespace estimator::takeoff::screens
