#pragma once
// The dialogs of the adjusting and measuring commands: "根切り線間隔" (frmSoilDispDist, the
// spacing read out) and "余幅調整" (frmSoilEStretch, the side of the reference line the parts
// lie on).
#include <QDialog>
#include <QString>

class QLineEdit;
class QShowEvent;
class QPushButton;
class QRadioButton;

namespace planeditor::shell::earthwork {

class frmSoilDispDist : public QDialog {
  Q_OBJECT
 public:
  explicit frmSoilDispDist(QWidget* parent = nullptr);
  // The spacing as the read-out shows it.
  void SetInitialInf(const QString& spacing);
  QLineEdit* txtDist = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
};

class frmSoilEStretch : public QDialog {
  Q_OBJECT
 public:
  explicit frmSoilEStretch(QWidget* parent = nullptr);
  // 1 when "基準線下　又は右方向" is chosen, else 0.
  int GetEditPosition() const;
  QRadioButton* optLR[2] = {};
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace planeditor::shell::earthwork
