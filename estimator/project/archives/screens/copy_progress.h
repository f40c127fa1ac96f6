#pragma once
// The copy-progress window of the compressed saves and restores ("複写中・・・"): shown with the
// line the operation gives while a database is copied, closed when it says the copying ended.
#include <QPointer>
#include <QString>
#include <memory>
#include <string>

#include "estimator/project/archives/project_archive_save.h"
#include "estimator/shell/dialogs/frm_repair_msg.h"

namespace estimator::project::archives::screens {

inline CopyingNote copyProgress(QWidget* parent) {
  // The window is the parent's child: gone with it, never deleted twice.
  auto box = std::make_shared<QPointer<shell::dialogs::Frm_Repair_Msg>>();
  return [parent, box](const std::string& line) {
    if (line.empty()) {
      delete box->data();
      return;
    }
    if (!*box) *box = new shell::dialogs::Frm_Repair_Msg(parent);
    (*box)->showWork(QStringLiteral("複写中・・・"), QStringLiteral("複写中"), QString::fromStdString(line));
  };
}

}  // namespace estimator::project::archives::screens
