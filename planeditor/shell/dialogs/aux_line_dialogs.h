#pragma once
// The dialogs of the auxiliary-line commands: the angle of a line from its start point
// (frmBlAdd2pAngle "角度入力", command 33) and the radius or rise of an arc (frmBlAddArc
// "円弧補助線 作成", commands 35 and 36).
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace planeditor::shell::dialogs {

// The number a text begins with, as the angle box reads it ("12.5度" gives 12.5); 0 when it
// begins with none.
double leadingNumber(const QString& text);

// The angle: "確定" enabled while the box is not empty.
class frmBlAdd2pAngle : public QDialog {
  Q_OBJECT
 public:
  explicit frmBlAdd2pAngle(double angle, QWidget* parent = nullptr);
  QLineEdit* box() const { return box_; }
  bool okEnabled() const;
  // 1 when "確定" closed the dialog, -1 otherwise.
  int ret() const { return ret_; }
  // The angle the box's text gives, whichever button closed the dialog.
  double angle() const;

 private:
  QLineEdit* box_;
  QPushButton* ok_;
  int ret_ = -1;
};

// The radius (mode 1) or the rise (mode 2) of an arc over a chord: "確定" enabled while the value
// is above 1 and, for a radius, twice the value exceeds the chord. A keystroke that leaves no
// number puts back the last number taken.
class frmBlAddArc : public QDialog {
  Q_OBJECT
 public:
  explicit frmBlAddArc(QWidget* parent = nullptr);
  // The mode comes back 0 when it is neither 1 nor 2, or the chord is shorter than 1.
  void setMkArcInfo(int& mode, double chord);
  QLineEdit* box() const { return box_; }
  bool okEnabled() const;
  int mode() const { return mode_; }
  // The last number taken from the box.
  double value() const { return value_; }

 private:
  void changed(const QString& text);
  int mode_ = 0;
  double chord_ = 0;
  double value_ = 0;
  QLabel* labels_[2];
  QLineEdit* box_;
  QPushButton* ok_;
};

}  // namespace planeditor::shell::dialogs
