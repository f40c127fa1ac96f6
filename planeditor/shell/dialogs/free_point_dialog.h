#pragma once
// The new-point dialog ("交点作成"): the X and Y distances of a free point from its reference
// point, or the distance of a point on a line measured along it, in X or in Y. "確定" is
// enabled only while the values can place a point.
#include <QDialog>
#include <array>
#include <optional>

#include "planeditor/commands/grid/grid_commands.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace planeditor::shell::dialogs {

class frmBlAddFPoint : public QDialog {
  Q_OBJECT
 public:
  explicit frmBlAddFPoint(const commands::grid::FreePointRequest& request, QWidget* parent = nullptr);
  QLineEdit* freeBox(int i) const { return free_[static_cast<std::size_t>(i)]; }
  QLineEdit* distanceBox() const { return distance_; }
  QPushButton* option(int i) const { return options_[static_cast<std::size_t>(i)]; }
  bool okEnabled() const;
  // The confirmed values (after "確定").
  commands::grid::FreePointValues values() const { return values_; }
  // Chooses measure i (0 along the line, 1 X, 2 Y): its figure alone shows, its length fills
  // the box.
  void choose(int i);

 private:
  void freeChanged();
  void distanceChanged();
  commands::grid::FreePointRequest request_;
  QGroupBox* freeFrame_;
  QGroupBox* lineFrame_;
  std::array<QLineEdit*, 2> free_{};
  QLineEdit* distance_;
  std::array<QPushButton*, 3> options_{};
  QPushButton* ok_;
  commands::grid::FreePointValues values_;
};

}  // namespace planeditor::shell::dialogs
