#pragma once
// The print framework's screens in the program: "印刷(&P)..." (mnu_IINSATU, Frm_Print under lock
// 38), "単重ｱﾝﾏｯﾁ表示(&T)..." (mnu_Tanjyu_Prn) and "画面背景色(&G)..." (mnu_GamenColor), shown
// through the frame's openers. The print state, the builders and the printer are the program's
// and live as long as it does.
#include <QPrinter>
#include <functional>
#include <memory>

#include "estimator/output/print/print_run.h"
#include "estimator/project/frame_context.h"
#include "estimator/project/screens/screen_openers.h"

namespace estimator::output::print::screens {

struct PrintProgram {
  PrintState state;
  BuilderRegistry builders;  // each report's issue registers its builder here
  QPrinter printer;
};

// The print dialog of the print screens: the user confirms or changes the printer (its list
// also offers printing to a PDF file). true when confirmed.
bool choosePrinter(QPrinter& printer, QWidget* owner);

// context: the frame context of the open project (nullptr while none is open). The program's
// report builders are registered into program.builders here.
void registerScreens(project::screens::OpenerRegistry& openers, std::function<project::FrameContext*()> context,
                     PrintProgram& program);

}  // namespace estimator::output::print::screens
