#pragma once
// The misc take-off screens Frm_H10 (雑拾い, code Z9) and Frm_H10A (雑拾いＡ, ZA), and their simple-mode
// twins Frm_H10_222 and Frm_H10A_222 with the guide text of the active field. Not a coding sheet:
// one field a cell, 38 columns (misc_takeoff.h). The row format right-aligns the numbers,
// lengths and numeric storeys of a data row and left-aligns every cell of a comment row ("**" in
// 部位); typing is filtered by the column's class (any character in a comment row); Enter steps
// field by field, over the tenths of 継手箇所 in a data row; F5 copies the row above, F7 finds a
// SEQ, F8 in 真数 opens the count calculator, F2/F3 colour rows. Whole rows move only among the
// four misc screens. 上書 and every close replace the table in one transaction, the lock kept
// until a save succeeded.
#include <QPushButton>
#include <functional>
#include <optional>

#include "estimator/project/screens/screen_context.h"
#include "estimator/project/screens/screen_openers.h"
#include "estimator/project/screens/seq_seek.h"
#include "estimator/shell/codingsheet/undo_history.h"
#include "estimator/shell/guide/guide_settings.h"
#include "estimator/takeoff/misc/misc_takeoff.h"
#include "ui/frame/screen.h"
#include "ui/grid/grid.h"

class QLabel;
class QMenu;

namespace ui {
class HeadingStrip;
}

namespace estimator::takeoff::misc::screens {

using ScreenContext = project::screens::ScreenContext;
using GuideSource = std::function<std::optional<shell::guide::GuideSettings>()>;

// The four forms: their table, lock (set and released), enabling code and undo number.
struct MiscScreenKind {
  const char* form;
  const char* caption;
  MiscTable table;
  bool simple;
  int lock;
  const char* enablingCode;
  int undoNumber;
};
const MiscScreenKind& miscScreenKind(std::string_view form);  // one of the four forms

class MiscTakeoffScreen : public ui::Screen, public project::screens::SeqTarget {
  Q_OBJECT
 public:
  MiscTakeoffScreen(ScreenContext& context, const MiscScreenKind& kind, GuideSource guide = {}, QWidget* parent = nullptr);
  ~MiscTakeoffScreen() override;

  const MiscScreenKind& kind() const { return kind_; }
  // The row format: alignment (and the texts that keep their place) by the row's kind.
  void setRowFormat(int row);
  bool isComment(int row) const;
  // 上書: saves without closing; false after a failure, which has been shown.
  bool Data_Output();
  void addRows();  // 行追加: 100 rows, one undo step
  void showRowList();
  bool Seq_Find(const QString& seq);
  bool seekSeq(const project::screens::SeqSeek& seek) override { return Seq_Find(QString::fromStdString(seek.seq)); }

  // The edit commands over whole rows or the selected block.
  void copy();
  void cut();
  void paste();
  void insertBlankLines();
  void insertCopiedLines();
  void clear();
  void deleteLines();
  void undo();
  void redo();
  void storeUndoStep();

  shell::codingsheet::UndoHistory& undoHistory() { return undo_; }
  // The guide text shown for the active field (simple mode).
  QString guideText() const;

  ui::Grid* SS = nullptr;
  ui::HeadingStrip* vaSpread1 = nullptr;  // the field names over the grid
  QMenu* Mnu_Edit = nullptr;
  QPushButton* CloseButton = nullptr;
  QPushButton* InsertButton = nullptr;
  QPushButton* SaveButton = nullptr;
  QPushButton* ListButton = nullptr;
  QPushButton* OverallButton = nullptr;   // 総ﾌｶｼ作成: the build-out rows of a storey's beams
  QPushButton* SingleButton = nullptr;    // 単独ﾌｶｼ作成: the active row's build-out rows
  QPushButton* SettingsButton = nullptr;  // ﾌｶｼ条件設定
  QPushButton* DivisionButton = nullptr;  // 躯体区分名: the divisions' names beside the screen
  QPushButton* ExteriorButton = nullptr;  // 外構名称: the exterior-works names, read-only
  QLabel* SSPnl_Guid_String = nullptr;  // simple mode only

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;
  void onActivate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setUpGrid();
  // The open cell editor (a line edit in the grid), or nullptr; keys typed there are filtered as
  // the grid's own.
  QWidget* openEditor() const;
  void commitEdit();
  // The row code and the row format; `asShown`: see formatAsShown.
  void prepareRows(int first, int last, bool asShown = false);
  void reformatAll();
  // The row format of rows whose texts come as a row of their kind showed them (a step undone,
  // rows copied whole): each text kept where it stood there.
  void formatAsShown(int first, int last);
  ui::KeyResult keyDown(const ui::KeyDown& key);
  ui::KeyResult keyPress(ui::KeyPress& key);
  void enter(bool shift);
  void copyRowAbove();
  void cellEdited(int row, int col);
  void showGuide(int col);
  bool wholeRowsSelected(int& first, int& last) const;
  std::vector<MiscRow> gridRows() const;

  ScreenContext& ctx_;
  const MiscScreenKind& kind_;
  GuideSource guide_;
  ui::Grid grid_;
  shell::codingsheet::UndoHistory undo_;
  bool guard_ = false;  // cell changes are handled only while on
};

// "Com_H10_Click" and "Com_H10A_Click": the detailed and the simple-mode screens.
void registerScreens(project::screens::OpenerRegistry& openers, GuideSource guide = {});

}  // namespace estimator::takeoff::misc::screens
