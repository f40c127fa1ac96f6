#pragma once
// "科目集計メンテ" (Frm_科目集計メンテ): the subject lines of one hand take-off sheet, one subject at
// a time, opened by the sheet screen's "科目集計ﾒﾝﾃ" (the sheet screen hidden meanwhile). The shown
// subject is written when another is chosen, by "上書き", before "印刷" and on closing, each in
// one transaction; a failed write is shown and keeps the screen, the subject and the grid's
// edits, but on closing, which is never refused: the editor then closes, the lines as they were,
// and the sheet screen comes back. A project without subjects shows none, and the grid then takes
// nothing. "自動作成" rebuilds every subject's lines from the sheet's rows. Its companion
// "土工事マスター参照" (Frm_土工事マスター参照) lists the earthwork master's material and
// grade names; a double-click copies one into the matching column of the active row.
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <functional>
#include <vector>

class QLabel;
class QStackedLayout;

#include "estimator/earthwork/sheets/sheet_key.h"
#include "estimator/masters/subject_totals.h"
#include "estimator/project/screens/screen_context.h"
#include "ui/frame/edit_screen.h"
#include "ui/frame/screen.h"
#include "ui/grid/grid.h"

namespace estimator::masters::screens {

class EarthworkNamesReference;

class SubjectTotalsScreen : public ui::EditScreen {
  Q_OBJECT
 public:
  SubjectTotalsScreen(project::screens::ScreenContext& ctx, earthwork::sheets::SheetKey sheet, QWidget* parent = nullptr);
  ~SubjectTotalsScreen() override;

  enum Column { Material = 1, Grade, Quantity, Unit, Remark };

  // Writes the shown subject; false after a failure, which was shown.
  bool save();
  // Shows the subject of the list's entry (after writing the shown one); false and the shown
  // one kept when that write failed.
  bool choose(int index);
  long subject() const { return subject_; }
  void autoCreate();  // 自動作成, after asking
  void print();       // 印刷: written, then the sheet's subject totals report
  void reference(int list);  // the reference list: 0 material names, 1 grade names
  EarthworkNamesReference* referenceScreen() const { return reference_; }
  // The reference's double-click: the name into the column of the list when it is active.
  void takeName(int list, const QString& name);
  void enterMove(bool back);

  QComboBox* cmbKam = nullptr;
  ui::Grid* ss = nullptr;
  QPushButton* Command1 = nullptr;  // 閉じる
  QPushButton* Command2 = nullptr;  // 行追加
  QPushButton* Command3 = nullptr;  // 上書き
  QPushButton* Command4 = nullptr;  // 印刷
  QPushButton* Command5 = nullptr;  // 列幅戻す
  QPushButton* Command6 = nullptr;  // 自動作成
  QMenu* mnu_RClick = nullptr;
  // Shown, with the grid disabled, while the project has no subject to keep lines under.
  QLabel* lblNoSubject = nullptr;
  // Called once the screen has gone (the sheet screen shows again).
  std::function<void()> closed;

 protected:
  bool onLoad() override;
  bool holdsEdits() const override { return subject_ != 0; }
  void writeEdits() override;
  bool queryClose(CloseReason reason) override;
  bool keepsTheScreenAfterAFailedWrite() const override { return false; }
  void onUnload() override;

 private:
  void showLines();
  std::vector<SubjectLine> lines() const;
  void resetWidths();
  void copyCells();
  void cutCells();
  void pasteCells();
  void insertBlank();
  void insertCopied();
  void clearCells();
  void deleteRows();

  project::screens::ScreenContext& ctx_;
  earthwork::sheets::SheetKey sheet_;
  std::vector<SubjectChoice> subjects_;
  long subject_ = 0;
  int shownIndex_ = -1;
  bool copiedRows_ = false;
  int copiedCount_ = 0;
  EarthworkNamesReference* reference_ = nullptr;
  std::vector<QAction*> rowItems_;
  QAction* masterItem_ = nullptr;
};

class EarthworkNamesReference : public ui::Screen {
  Q_OBJECT
 public:
  EarthworkNamesReference(project::screens::ScreenContext& ctx, int list, QWidget* parent = nullptr);
  void choose(int list);
  std::array<QRadioButton*, 2> Option1{};
  std::array<ui::Grid*, 2> ss{};
  // A double-click on a name of a list.
  std::function<void(int list, const QString& name)> picked;

 protected:
  bool onLoad() override;
  // Enter on an option button steps its list's active row down, Shift+Enter up.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  project::screens::ScreenContext& ctx_;
  int list_;
  QStackedLayout* stack_ = nullptr;
};

// Frm_科目集計メンテ.Display: the editor of the sheet, the calling sheet screen hidden while it is
// open. Registers as the sheet screens' "科目集計ﾒﾝﾃ".
void registerSubjectTotals();

}  // namespace estimator::masters::screens
