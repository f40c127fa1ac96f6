#pragma once
// A report viewer clicked as a user would: " 印  刷 ", then " ｷｬﾝｾﾙ ".
#include <QApplication>
#include <QTimer>

#include <string>
#include <vector>

#include "estimator/output/print/screens/print_dialogs.h"
#include "platform/report/qt/report_preview.h"

namespace tests::print {

// Presses " 印  刷 " and then " ｷｬﾝｾﾙ "; a page-range dialog, were one opened, is noted in `asked`
// and confirmed. Gives whether " ｷｬﾝｾﾙ " left the viewer.
inline bool printThenCancel(platform::report::qt::ReportPreview& p, std::vector<std::string>& asked) {
  QTimer::singleShot(0, [&asked] {
    if (auto* range = qobject_cast<estimator::output::print::screens::Frm_PageSelect*>(QApplication::activeModalWidget())) {
      asked.push_back("page range");
      range->accept();
    }
  });
  p.printAction()->trigger();
  QCoreApplication::processEvents();
  p.cancelAction()->trigger();
  return p.outcome() != platform::report::qt::ReportPreview::Outcome::Closed;
}

}  // namespace tests::print
