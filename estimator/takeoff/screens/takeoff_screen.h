#pragma once
// The take-off coding-sheet screens Frm_H1 (B9) ... Frm_H7 (W9), Frm_H8 (X9), Frm_H9 (Z8),
// Frm_H11 (WZ) and Frm_H14 (R9): one screen class over the
// sheet table of estimator/takeoff. Each shows its sheet under its heading strip; the user types
// by the sheet's field map, with the rules the map cannot say added here (the kind cell's "T"
// line headers, comment lines, C9's Backspace from ＩＤ, G9's instruction letters, W9's space
// into an empty member-kind cell, WZ's two line kinds, the untyped cells X9, R9 and Z8 step
// over); 上書 and every
// close replace the table in one transaction (the close-save cycle of the sheet screens), the
// opener's lock kept until a save succeeded. "絵入力" hands the saved sheet and its lock to the
// registered figure screen, or is refused while comment lines exist.
#include <QPushButton>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "estimator/project/screens/screen_context.h"
#include "estimator/project/screens/seq_seek.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/takeoff/takeoff_sheets.h"

namespace ui {
class HeadingStrip;
}

namespace estimator::takeoff::screens {

using ScreenContext = project::screens::ScreenContext;

inline const QString kCommentRefusal = QStringLiteral("コメント行が存在するので絵入力画面を開けません");

class TakeoffScreen : public shell::codingsheet::SheetScreen, public project::screens::SeqTarget {
  Q_OBJECT
 public:
  TakeoffScreen(ScreenContext& context, const TakeoffSheet& sheet, QWidget* parent = nullptr);
  ~TakeoffScreen() override;

  // The sheet on the grid: the record map and the screen's own settings.
  static shell::codingsheet::SheetLayout sheetLayout(const TakeoffSheet& sheet);

  const TakeoffSheet& takeoff() const { return sheet_; }
  ScreenContext& context() { return ctx_; }

  // Saves without closing; false after a failure, which has been shown.
  bool Data_Output() { return saveSheet(); }
  // "行追加": 100 prepared rows at the end, one undo step.
  void addRows();
  // "絵入力": saves, then hands over to the figure screen; false when it stayed (a failed save,
  // comment lines, no figure screen).
  bool switchToFigure();
  // "列固定" / "列固定解除" on the sheets that fix columns (G9, S7, W9).
  void toggleColumnFixing();
  bool columnsFixed() const { return columnsFixed_; }
  // "一覧移動" and F1: the row list; then the grid has the focus.
  void showRowList();
  // F6: the string input into the active row from the active cell, one undo step.
  void showStringInput();
  // "行挿入(空白)": as many blank lines as selected before the first; nothing when the whole sheet
  // is selected (it would double the sheet).
  void insertBlankLines();
  // The error list's way in: the line of a sequence number becomes the active one.
  bool Seq_Find(const QString& seq);
  // The line of the SEQ, on the field the error names.
  bool seekSeq(const project::screens::SeqSeek& seek) override {
    if (!Seq_Find(QString::fromStdString(seek.seq))) return false;
    sheet()->goToField(SS->activeCell().row, seek.item, seek.columns);
    return true;
  }

  ui::HeadingStrip* vaSpread1 = nullptr;
  QPushButton* CloseButton = nullptr;
  QPushButton* FigureButton = nullptr;  // 絵入力 (B9, C9, G9, S7, W9)
  QPushButton* InsertButton = nullptr;  // 行追加
  QPushButton* SaveButton = nullptr;    // 上書
  QPushButton* ListButton = nullptr;    // 一覧移動
  QPushButton* FixButton = nullptr;     // 列固定 (G9, S7, W9)
  QPushButton* DivisionButton = nullptr;  // 躯体区分名

 protected:
  std::vector<std::u32string> readImages() override;
  void writeImages(const std::vector<std::u32string>& images) override;
  void afterLoad(std::size_t images) override;
  void releaseLock() override;
  bool onLoad() override;
  void onActivate() override;
  void resizeEvent(QResizeEvent* event) override;
  // None: every close saves the sheet as it stands without a question, a value typed and not
  // ended by Enter too (as leaving its field by any other key or the mouse stores it).
  std::optional<ui::UnfinishedEntry> unfinishedEntry() override { return std::nullopt; }

  ui::KeyResult keyRule(const ui::KeyDown& key) override;
  bool enterRule(ui::Cell at, bool shift) override;
  int keyClassRule(ui::Cell at, int fieldClass) override;
  void afterTyped(ui::Cell at) override;
  bool justifiesRow(int row) override;
  int backspaceTarget(ui::Cell at, int computed) override;
  const shell::records::RecordLine* lineRule(int row) override;

 private:
  bool commentRow(int row) const;

  ScreenContext& ctx_;
  const TakeoffSheet& sheet_;
  std::vector<std::optional<std::int32_t>> loadedColours_;
  bool columnsFixed_ = false;
};

}  // namespace estimator::takeoff::screens
