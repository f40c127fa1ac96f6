#pragma once
// A list of names and dates with a tick column in front, at least a given number of rows, and
// its "全選択" / "全解除" buttons: the face of the choosers that act on the ticked names (the
// trash delete, the compressed-save restore). The dialog places the grid and the buttons.
#include <QString>
#include <string>
#include <vector>

class QPushButton;
class QWidget;

namespace ui {
class Grid;
}

namespace estimator::project::manager_dialogs {

struct NameDate {
  std::string name;
  std::string date;
};

class TickList {
 public:
  TickList(QWidget* parent, const QString& nameHeader, const QString& dateHeader, int minimumRows);

  // The rows unticked, empty rows after them up to the minimum.
  void fill(const std::vector<NameDate>& rows);
  void tickAll(bool on);
  // The names of the ticked rows, top to bottom.
  std::vector<std::string> ticked() const;
  int filled() const { return filled_; }

  ui::Grid* grid = nullptr;
  QPushButton* allSelect = nullptr;  // 全選択
  QPushButton* allClear = nullptr;   // 全解除

 private:
  int minimumRows_;
  int filled_ = 0;
};

}  // namespace estimator::project::manager_dialogs
