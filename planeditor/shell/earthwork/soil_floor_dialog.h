#pragma once
// "土工事階切替" (frmSoilChgCurFlr): the floors of the plan, highest first, in a one-column list
// of at least twelve rows, and "階切替" / "取消". Modeless: it switches the floor through its
// owner's hook and tells the running command through the notices the owner sends.
#include <QDialog>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QListWidget;
class QPushButton;

namespace planeditor::shell::earthwork {

class frmSoilChgCurFlr : public QDialog {
  Q_OBJECT
 public:
  struct Hooks {
    // The rows: the floor each stands for (-1 none) and its text.
    std::function<std::vector<std::pair<int, QString>>()> rows;
    // Switches to the floor; true when it was shown.
    std::function<bool(int floor)> switchFloor;
    // The switch done (kDlgOkEnd) or the dialog cancelled (the command's cancel).
    std::function<void()> done, cancelled;
  };
  frmSoilChgCurFlr(int currentFloor, Hooks hooks, QWidget* parent = nullptr);

  // The list is filled again each time the dialog becomes active.
  void buildList();
  void clickRow(int row);
  void doubleClickRow(int row);
  // "階切替": the current floor chosen acts as "取消".
  void switchFloor();
  void cancel();
  bool GetChgFlrInf() const { return changed_; }
  int chosenFloor() const { return chosen_; }
  QListWidget* list() const { return list_; }

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  Hooks hooks_;
  QListWidget* list_ = nullptr;
  QPushButton* cmdChange_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  std::vector<int> floors_;
  int current_ = 0;
  int chosen_ = 0;
  bool changed_ = false;
};

}  // namespace planeditor::shell::earthwork
