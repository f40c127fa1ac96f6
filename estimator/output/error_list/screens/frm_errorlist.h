#pragma once
// The error list "ｴﾗｰﾘｽﾄ": every row of the project's error list, grouped in 29 categories with
// their unticked counts; the user ticks rows dealt with (stored in the row), leaves warnings
// out, scrolls to a category and jumps from a row to its input screen, line and field. A window
// of its own above all others (lowered while a pop-up of the program is up) until a jump: then
// behind the screen it led to. It holds lock 41 from the frame's command until it closes.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <string>

#include "estimator/output/error_list/error_rows.h"
#include "estimator/project/screens/screen_context.h"
#include "ui/frame/screen.h"
#include "ui/grid/grid.h"

namespace estimator::output::error_list::screens {

class Frm_ErrorList : public ui::Screen {
  Q_OBJECT
 public:
  // screenCode: the 区分 code of the screen the user worked on ("" for none: A5).
  Frm_ErrorList(project::screens::ScreenContext& context, std::string screenCode, QWidget* parent = nullptr);
  ~Frm_ErrorList() override;

  // Fills the grid and the counts: every row, or levels F and E only.
  void List_Load(bool errorsOnly);
  // The category option n clicked: its first row on top and active.
  void showCategory(int n);
  // "ｴﾗｰ件数表示" / "ｴﾗｰ件数非表示".
  void toggleCounts();
  // The double click on grid row r.
  virtual void Gamen_Jump(int r);
  // Stays on top of every window (true) or lets a pop-up of the program stand in front.
  void setTopmost(bool on);
  // The pile list opened again while open: on top and active again.
  void bringToFront();

  const ErrorListView& view() const { return view_; }
  int selectedCategory() const;

  ui::Grid* SS = nullptr;
  QWidget* Picture1 = nullptr;
  std::array<QRadioButton*, 2> optLebel{};
  QPushButton* cmdDspChg = nullptr;
  QPushButton* CmdClose = nullptr;
  QWidget* picInfo = nullptr;
  std::array<QRadioButton*, kCategoryCount> optKbn{};
  std::array<QLabel*, kCategoryCount> lblErrCnt{};

 protected:
  // The pile error list's: another table, no categories, no lock.
  Frm_ErrorList(project::screens::ScreenContext& context, ErrorTable table, const QString& formName,
                const QString& caption, QWidget* parent);
  bool onLoad() override;
  void onUnload() override;
  bool event(QEvent* e) override;

 protected:
  project::screens::ScreenContext& ctx_;
  ErrorListView view_;

 private:
  void build(const QString& caption);
  void levelChanged();
  void tickEdited(int r, int c);
  void showCount(int category);

  // The remedy column takes the width the grid has beyond the other columns, never less than
  // its own.
  void widenRemedy();
  int besideRemedy() const;  // the grid's width but the remedy's column

  ErrorTable table_ = ErrorTable::Input;
  int remedyMinPixels_ = 0;
  int remedyTextPixels_ = 0;  // the longest remedy of the rows shown, with the cell's margins
  std::string screenCode_;
  bool loading_ = false;
};

// "エラーリスト表示(&E)..." of the frame: nothing when the list is open; "ｴﾗｰ･ﾜｰﾆﾝｸﾞはありません。"
// for an empty table; else lock 41, BtnEnabledCTL("ERR", 1) and the list, on the category of
// the frame's active screen (without one, of the first input screen loaded; without any, A5).
// The list, or nullptr when none opened. An open list comes to the front instead.
Frm_ErrorList* openErrorList(project::screens::ScreenContext& ctx);
// Registers a list with the frame as a floating window it does not own (so that the list can
// go behind the frame) and deletes it with the frame.
void keepWithFrame(project::screens::ScreenContext& ctx, Frm_ErrorList* list);

}  // namespace estimator::output::error_list::screens
