#pragma once
// "総掘配置　オフセット量入力" (frmSoilAllRootOffset): the distance of the next offset line of an
// overall excavation or retaining line. The caller fills the box, shows the dialog and reads
// gnRet and the box afterwards, whichever button closed it.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace planeditor::shell::earthwork {

class frmSoilAllRootOffset : public QDialog {
  Q_OBJECT
 public:
  explicit frmSoilAllRootOffset(QWidget* parent = nullptr);
  int gnRet = 0;
  QLineEdit* txtOffDist = nullptr;
  QPushButton* CmdOK = nullptr;
  QPushButton* CmdCancel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace planeditor::shell::earthwork
