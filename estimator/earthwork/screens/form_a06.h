#pragma once
// Form_A06 "土工事メイン画面": the used hand take-off sheets of the project, opened, created,
// renamed, copied, cut, inserted and deleted here. Every list operation takes the locks of the
// sheets it works on first (check and take in one step) and gives them back when done.
#include <QRadioButton>
#include <optional>
#include <vector>

#include "estimator/earthwork/sheets/sheet_list.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/project/screens/screen_openers.h"
#include "ui/frame/screen.h"

class QGroupBox;
class QMenu;
class QPushButton;

namespace ui {
class Grid;
}

namespace estimator::earthwork::screens {

class Form_A08;

class Form_A06 : public ui::Screen {
  Q_OBJECT
 public:
  Form_A06(project::screens::ScreenContext& ctx, std::string loginUser, QWidget* parent = nullptr);

  enum Order { kCreation = 0, kUpdated = 1, kName = 2 };
  // Form_A06.DataRead: the list read again and sorted by the chosen order.
  void dataRead();
  // Form_A06.Display: the busy flag cleared, the list read again, its first line current, the
  // screen shown.
  void Display();
  void setOrder(Order order);

  // The keys of the selected lines, first to last, lines without a key left out.
  std::vector<int> selectedKeys() const;
  // 開く on a line: the lock taken, the editor shown (this screen hidden). Nothing on an empty line.
  Form_A08* openLine(int line);
  // Opens the editor of a sheet whose lock the user holds.
  Form_A08* openEditor(int key, const QString& name, bool calculate);
  void cutSelected();
  void copySelected();
  void insertCopies();
  void deleteSelected();
  void clearSelectedLocks();
  void toggleMaintenance();
  // 土工事伏図取込 and ＲＣ地業ﾃﾞｰﾀ作成 read the calculation's results: refused (said) while the
  // project is not calculated.
  bool calculationGate();
  // A free key is left for a new sheet; else the 20-sheet message and false.
  bool freeKeyCheck();
  // A list operation is running (a second one is refused until it ends).
  bool busy() const { return busy_; }

  ui::Grid* SS;
  QRadioButton* Option1[3];
  QPushButton *Command2, *Command31, *Command32, *Command33, *Command3, *Command5, *Command6, *Command10, *Command9,
      *Command1, *Command4, *Command7[2], *Command8;
  QGroupBox* Frame1;
  QMenu* mpEdit;
  QAction *mpCut, *mpCopy, *mpInpaste, *mpDel, *mpReName, *mpHCla;

 protected:
  bool onLoad() override;

 private:
  // Takes the locks of keys; on a refusal shows who holds it, gives back what it took, false.
  bool lockAll(const std::vector<int>& keys);
  void unlockAll(const std::vector<int>& keys);
  void newSheet();
  void renameFirst();
  void maintenance(const QString& ask, const QString& done,
                   std::vector<std::string> (*run)(platform::db::Connection&));
  void popup(QPoint at);
  void addFrameMenus();
  // The busy flag held for one list operation.
  class Operation {
   public:
    explicit Operation(bool& busy);
    ~Operation();
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

   private:
    bool& busy_;
  };
  std::optional<Operation> beginOperation();
  bool busy_ = false;
  project::screens::ScreenContext& ctx_;
  std::string login_;
  Order order_ = kUpdated;
  std::vector<sheets::SheetEntry> entries_;  // in the grid's order
};

// Registers btnDK (the frame's 土工事 button and panel button 15): Form_A06 unless it is loaded.
void registerScreens(project::screens::OpenerRegistry& openers);

}  // namespace estimator::earthwork::screens
