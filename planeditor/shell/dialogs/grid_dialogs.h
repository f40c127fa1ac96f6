#pragma once
// The grid dialogs: the grid definition (frmBlSetSpan "通り芯新規作成" / "通り芯情報変更") with
// its sub-dialogs for line counts and naming (frmBlSetNumber), adding or deleting lines
// (frmBlEditNumber) and new names (frmBlEditName); the single span (frmBlEditSpan) and the name
// of an auxiliary line (frmBlAddHlName).
#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "planeditor/model/grid/grid_definition.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QCheckBox;
class QScrollArea;
class QWidget;

namespace planeditor::shell::dialogs {

// Line counts and the naming rule of a new grid.
class frmBlSetNumber : public QDialog {
  Q_OBJECT
 public:
  frmBlSetNumber(const std::string& xPrefix, int xStart, const std::string& yPrefix, int yStart,
                 QWidget* parent = nullptr);
  // count X, count Y, prefix X, prefix Y, start X, start Y.
  QLineEdit* box(int i) const { return boxes_[i]; }
  bool okEnabled() const;
  // Each direction's lines as typed: the count, named from the prefix and start number.
  model::grid::GridDirection xDirection() const;
  model::grid::GridDirection yDirection() const;

 private:
  void check();
  QLineEdit* boxes_[6];
  QPushButton* ok_;
};

// Lines to add (mode 1) or delete (-1) per direction, up to the maxima.
class frmBlEditNumber : public QDialog {
  Q_OBJECT
 public:
  frmBlEditNumber(int mode, int xMax, int yMax, QWidget* parent = nullptr);
  QCheckBox* ticked(bool x) const { return x ? xBox_ : yBox_; }
  QLineEdit* count(bool x) const { return x ? xCount_ : yCount_; }
  bool okEnabled() const;
  // The counts of the ticked directions (0 for the others).
  std::pair<int, int> counts() const;

 private:
  void check();
  int xMax_, yMax_;
  QCheckBox* xBox_;
  QCheckBox* yBox_;
  QLineEdit* xCount_;
  QLineEdit* yCount_;
  QPushButton* ok_;
};

// New names per ticked direction.
class frmBlEditName : public QDialog {
  Q_OBJECT
 public:
  frmBlEditName(const model::grid::GridDirection& x, const model::grid::GridDirection& y, QWidget* parent = nullptr);
  QCheckBox* ticked(bool x) const { return x ? xBox_ : yBox_; }
  QLineEdit* prefix(bool x) const { return x ? xPrefix_ : yPrefix_; }
  QLineEdit* start(bool x) const { return x ? xStart_ : yStart_; }
  bool okEnabled() const;

 private:
  void check();
  QCheckBox* xBox_;
  QCheckBox* yBox_;
  QLineEdit* xPrefix_;
  QLineEdit* yPrefix_;
  QLineEdit* xStart_;
  QLineEdit* yStart_;
  QPushButton* ok_;
};

// The grid definition: a schematic of the lines with a span box between neighbours and a name
// box per line.
class frmBlSetSpan : public QDialog {
  Q_OBJECT
 public:
  explicit frmBlSetSpan(QWidget* parent = nullptr);
  // New mode with the counts and names chosen in frmBlSetNumber.
  void setNew(model::grid::GridDirection x, model::grid::GridDirection y);
  // Edit mode on the existing grid (spans fixed, names editable); false when it has no line in
  // a direction.
  bool setEditMode(const model::grid::GridModel& grid, const std::vector<bool>& xInUse,
                   const std::vector<bool>& yInUse);
  // The sub-dialogs; each runs through the dialog service, so tests answer them.
  std::function<std::optional<std::pair<model::grid::GridDirection, model::grid::GridDirection>>()> askCounts;

  QLineEdit* spanBox(bool x, int i) const;
  QLineEdit* nameBox(bool x, int i) const;
  bool okEnabled() const;
  // "芯 追加" / "芯 削除" / "名称変更" with the sub-dialog's answer.
  bool addLines(int nx, int ny);
  bool deleteLines(int nx, int ny);
  void rename(std::optional<std::pair<std::string, int>> x, std::optional<std::pair<std::string, int>> y);
  int count(bool x) const { return (x ? x_ : y_).count(); }
  bool editMode() const { return edit_; }
  // The grid the dialog defines.
  model::grid::BlineRecord record() const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuild();
  // rewrite: the span boxes show the whole numbers they count as (when a box is left).
  void check(bool rewrite = false);
  void resetCounts();
  void editNumber(int mode);
  void editNames();
  model::grid::GridDirection x_, y_;
  bool edit_ = false;
  bool shown_ = false;
  bool ready_ = false;
  QScrollArea* scroll_;
  QWidget* schematic_ = nullptr;
  std::vector<QLineEdit*> xSpans_, ySpans_, xNames_, yNames_;
  QLabel* xInfo_;
  QLabel* yInfo_;
  QPushButton* reset_;
  QPushButton* ok_;
};

// One span typed anew: "確定" enabled while the value is above 0 and differs from the old one.
class frmBlEditSpan : public QDialog {
  Q_OBJECT
 public:
  frmBlEditSpan(const QString& shown, QWidget* parent = nullptr);
  QLineEdit* box() const { return box_; }
  bool okEnabled() const;
  // The confirmed span; nothing when cancelled or refused ("0以上の値を入力して下さい").
  std::optional<double> value() const { return value_; }
  void confirm();

 private:
  double old_;
  QLineEdit* box_;
  QPushButton* ok_;
  std::optional<double> value_;
};

// The distance of a parallel auxiliary line ("平行補助線 作成"): "確定" enabled while its size is
// above 1; a keystroke that leaves no number is undone.
class frmBlAddParaHl : public QDialog {
  Q_OBJECT
 public:
  // kind 2 "X平行補助線", 3 "Y平行補助線", any other "任意平行補助線".
  frmBlAddParaHl(int kind, QWidget* parent = nullptr);
  // Moving a line: the caption "平行補助線 移動" and the measured distance in the box.
  void setMoveMode(double distance);
  QLineEdit* box() const { return box_; }
  bool okEnabled() const;
  double distance() const { return distance_; }

 private:
  QLineEdit* box_;
  QPushButton* ok_;
  double distance_ = 0;
  QString last_;
};

// The name of an auxiliary line; an empty name removes it.
class frmBlAddHlName : public QDialog {
  Q_OBJECT
 public:
  frmBlAddHlName(const QString& name, QWidget* parent = nullptr);
  QLineEdit* box() const { return box_; }

 private:
  QLineEdit* box_;
};

}  // namespace planeditor::shell::dialogs
