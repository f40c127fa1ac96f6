#pragma once
// Frm_G7 ("階基準"): the storey table as an Ａ５ coding sheet. The rows of 階基準 appear as sheet
// lines, the user types, inserts, copies and deletes lines freely, and the whole sheet replaces
// the table when the screen is saved or closed (the close-save cycle of the sheet screens, with
// lock 7 taken by the opener). What is the storey table's own: its record (storey_table.h), the
// Enter rules of its storey, mark and wall fields, the lines it gets on loading, lock 7 and the
// frame's buttons for "G7", the switch to the form screen ("絵入力"), which keeps the lock, and
// the frame's element menus.
#include <QPushButton>

#include "estimator/project/screens/screen_context.h"
#include "estimator/project/screens/seq_seek.h"
#include "estimator/shell/codingsheet/sheet_screen.h"

namespace estimator::project::header::screens {

using ScreenContext = estimator::project::screens::ScreenContext;

inline constexpr const char* kStoreySheetCode = "G7";

class Frm_G7 : public shell::codingsheet::SheetScreen, public estimator::project::screens::SeqTarget {
  Q_OBJECT
 public:
  explicit Frm_G7(ScreenContext& context, QWidget* parent = nullptr);
  ~Frm_G7() override;

  // The sheet: the storey record's field map and the screen's own settings.
  static shell::codingsheet::SheetLayout storeySheetLayout();

  // Loads 階基準 into the sheet (also what loading the screen does).
  bool Data_Input() { return loadSheet(); }
  // Saves the sheet to 階基準 without closing; false after a failure, which has been shown.
  bool Data_Output() { return saveSheet(); }
  // The error list's way in: the storey line of the SEQ becomes the active one, on the field
  // the error names.
  bool seekSeq(const estimator::project::screens::SeqSeek& seek) override {
    if (!sheet()->findSeq(QString::fromStdString(seek.seq))) return false;
    sheet()->goToField(SS->activeCell().row, seek.item, seek.columns);
    return true;
  }

  QPushButton* Command1 = nullptr;  // 閉じる
  QPushButton* Command2 = nullptr;  // 行追加
  QPushButton* Command3 = nullptr;  // 絵入力
  QPushButton* Command4 = nullptr;  // 上書
  QAction* mnuVoidList = nullptr;   // "V1 ボイド"

 protected:
  std::vector<std::u32string> readImages() override;
  void writeImages(const std::vector<std::u32string>& images) override;
  void afterLoad(std::size_t images) override;
  void releaseLock() override;
  bool enterRule(ui::Cell at, bool shift) override;
  // Every close saves the sheet as it stands: a field typed and not ended, or with a key refused,
  // is stored as typed, nothing asked.
  std::optional<ui::UnfinishedEntry> unfinishedEntry() override { return std::nullopt; }
  bool onLoad() override;
  void onUnload() override;
  void onActivate() override;

 private:
  void addElementMenus();
  void switchToForm();

  ScreenContext& ctx_;
};

}  // namespace estimator::project::header::screens
