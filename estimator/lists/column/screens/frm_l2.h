#pragma once
// Frm_L2 ("柱リスト"): the column section list as a two-line coding sheet (C1/C2, 109 cells a
// line) under its heading strip. The marks of 柱リスト appear as record pairs; the user types,
// colours (F2/F3), searches (F7), inserts, copies and deletes marks, and the whole sheet
// replaces the table in one transaction on "上書" and on every close (the close-save cycle of the
// sheet screens, lock 15 taken by the opener and given back only after a save that succeeded).
// The other faces of the list (the overview cards, the simple-mode screen, the one-mark dialog)
// write into this sheet; only this screen writes the table.
#include <QPushButton>
#include <cstdint>
#include <optional>

#include "estimator/project/screens/screen_context.h"
#include "estimator/shell/codingsheet/sheet_screen.h"

namespace ui {
class HeadingStrip;
}

namespace estimator::lists::column::screens {

using ScreenContext = estimator::project::screens::ScreenContext;

inline constexpr const char* kColumnSheetCode = "L2";
inline constexpr int kColumnLock = 15;
inline constexpr int kColumnChoiceKey = 14;

class Frm_L2 : public shell::codingsheet::SheetScreen {
  Q_OBJECT
 public:
  explicit Frm_L2(ScreenContext& context, QWidget* parent = nullptr);
  ~Frm_L2() override;

  // The sheet: the column record's field map and the screen's own settings.
  static shell::codingsheet::SheetLayout columnSheetLayout();

  // Saves the sheet to 柱リスト without closing; false after a failure, which has been shown.
  bool Data_Output() { return saveSheet(); }

  // The C1 row of the mark of sheet row `row`, and the row count.
  static int markRow(int row) { return row % 2 == 1 ? row : row - 1; }

  // "絵入力": opens the overview when the program has it (the screen choice records it); this
  // sheet stays loaded behind it with the lock held.
  std::function<void()> openOverview;

  ui::HeadingStrip* Picture1 = nullptr;
  QPushButton* Command1 = nullptr;  // 上書
  QPushButton* Insert = nullptr;    // 行追加
  QPushButton* Command2 = nullptr;  // 絵入力
  QPushButton* Close = nullptr;     // 閉じる
  QAction* mnuVoidList = nullptr;   // "V1 ボイド"

  ScreenContext& context() { return ctx_; }

 protected:
  std::vector<std::u32string> readImages() override;
  void writeImages(const std::vector<std::u32string>& images) override;
  void afterLoad(std::size_t images) override;
  void releaseLock() override;
  bool onLoad() override;
  void onUnload() override;
  void onActivate() override;

 private:
  void switchToOverview();

  ScreenContext& ctx_;
  std::vector<std::optional<std::int32_t>> loadedColours_;
};

}  // namespace estimator::lists::column::screens
