#pragma once
// "区分ID設定" (frmKubunID): one category or structure-division code, its name looked up in the
// structure-division list as it is typed. The category window and the structure-division
// command read gnRet and the code after it closed.
#include <QDialog>
#include <string>
#include <vector>

#include "planeditor/commands/kubun/kubun_commands.h"
#include "planeditor/model/start/start_data.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace planeditor::shell::kubun {

class frmKubunID : public QDialog {
  Q_OBJECT
 public:
  frmKubunID(std::vector<model::start::MasterEntry> list, QWidget* parent = nullptr);
  // The code box preset, its whole text selected.
  void setCode(const QString& code);
  // 確定 pressed, and the code: the box's text, empty while the name label is.
  commands::kubun::KubunIdAnswer answer() const;

  int gnRet = 0;
  QLineEdit* txtID = nullptr;
  QLabel* lblKubunNam = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 private:
  void confirm();
  std::vector<model::start::MasterEntry> list_;
};

// The code dialog run modally through the dialog service (so a test answers it), as the
// category part of the command context asks for it.
commands::kubun::KubunIdAnswer askKubunId(QWidget* parent, const std::vector<model::start::MasterEntry>& list,
                                          const std::string& preset);

}  // namespace planeditor::shell::kubun
