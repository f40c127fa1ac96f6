#pragma once
// The two point input dialogs of the placements: "数値入力" (frmSpMakeNum), a distance in one
// of four directions or X and Y distances from the rubber band's start, opened by an arrow key
// in key-input mode; and "自由領域配置：XY相対距離入力" (frmSpMakeFreeFlr), the second corner of
// a free floor area by its distances from the first. Both only collect numbers: the caller
// reads them after the dialog has closed.
#include <QDialog>
#include <array>
#include <functional>

#include "planeditor/commands/place/point_input.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace planeditor::shell::place_dialogs {

class frmSpMakeNum : public QDialog {
  Q_OBJECT
 public:
  explicit frmSpMakeNum(QWidget* parent = nullptr);
  // Chooses the direction of an arrow key (0 up, 1 right, 2 down, 3 left), which sets the angle.
  void setArrow(int arrow);
  commands::place::NumberInput result() const;

  int gnRet = -1;
  int gnArwType = 0;
  QRadioButton* arrow(int i) const { return arrows_[static_cast<std::size_t>(i)]; }
  QLineEdit* txtLen = nullptr;
  QLineEdit* txtAngle = nullptr;
  QCheckBox* chkXY = nullptr;
  QLineEdit* txtX = nullptr;
  QLineEdit* txtY = nullptr;
  QPushButton* cmdOk = nullptr;
  QPushButton* cmdCancel = nullptr;

 private:
  void applyXY();
  std::array<QRadioButton*, 4> arrows_{};
  QLabel* lblX_ = nullptr;
  QLabel* lblY_ = nullptr;
};

class frmSpMakeFreeFlr : public QDialog {
  Q_OBJECT
 public:
  // keyUp: the main window's key-up handling, which sees every key released on the form; without
  // one the key release goes to the owner.
  explicit frmSpMakeFreeFlr(QWidget* parent = nullptr, std::function<void(int, int)> keyUp = {});
  // The boxes over two distances, each in the fewest digits that give it back exactly and never
  // with an exponent: 確定 unchanged returns the very point the distances were taken to.
  void setDistances(double dx, double dy);
  int gnRet = 0;
  QLineEdit* txtX = nullptr;
  QLineEdit* txtY = nullptr;
  QPushButton* cmdOk = nullptr;
  QPushButton* cmdCancel = nullptr;

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void passKeyUp(const QKeyEvent& key);
  std::function<void(int, int)> keyUp_;
};

}  // namespace planeditor::shell::place_dialogs
