#pragma once
// The coding-sheet screen of a section list: its marks (the list's record of one or two lines)
// under a heading strip, read from and written to the list's table through the list codec, each
// mark's colour kept. Its lock is taken by the opener and given back only after a save that
// succeeded (or after a failed load); "絵入力" records the list's screen choice and shows the
// overview. A loaded sheet is one of the loaded list sheets, which the figure screens' storey
// reload writes first. The other faces of the list write into this sheet; only it writes the
// table.
#include <QPushButton>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "estimator/lists/common/list_table.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/project/screens/seq_seek.h"
#include "estimator/shell/codingsheet/sheet_layout.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/records/record_layout.h"

namespace ui {
class HeadingStrip;
}

namespace estimator::lists::common::screens {

// The layout every list sheet starts from: the record's cells at 165 × 240 twips, 100 rows a
// "行追加", no marking, and an empty table still loaded as two rows before the blank ones; each
// list sets its codes, marker, undo number, row counts and colour line.
shell::codingsheet::SheetLayout listSheetLayout(shell::records::RecordLayout record);

struct ListSheetSpec {
  QString formName;   // "Frm_L1"
  QString caption;    // "基礎リスト"
  const ListTable* table = nullptr;
  std::vector<std::vector<HeadingCaption>> heading;
  int lock = 0;       // the screen lock the opener took
  std::string code;   // the enabling code ("L1")
  int choiceKey = 0;  // the screen-choice key of "絵入力" (0: none)
  bool maximised = false;  // the sheet fills the frame whenever it is the screen worked on
  shell::codingsheet::EditMenu editMenu = {};  // the edit menu's captions where the list's own differ
  bool voidListAlwaysShown = false;  // "V1 ボイド" offered also without the void-slab option
  bool greyedFrameMenus = true;  // ﾌｧｲﾙ, 計算, 印刷 and the frame's items the list does not run, shown greyed
};

class ListSheet : public shell::codingsheet::SheetScreen, public project::screens::SeqTarget {
  Q_OBJECT
 public:
  ListSheet(project::screens::ScreenContext& context, ListSheetSpec setup, shell::codingsheet::SheetLayout layout,
            QWidget* parent = nullptr);
  ~ListSheet() override;

  // Saves the sheet to the table without closing; false after a failure, which has been shown.
  bool Data_Output() { return saveSheet(); }

  // Shown as the screen worked on (opened by itself, or back from the overview): a sheet whose
  // list asks for it fills the frame.
  void fillFrameWhenAsked();

  // The error list's way in: the line of the SEQ becomes the active one; not while the list's
  // detail dialog is open, unless the seek allows it.
  bool Seq_Find(const QString& seq);
  bool seekSeq(const project::screens::SeqSeek& seek) override;

  // The first row of the mark of sheet row `row`.
  int markRow(int row) const { return sheet_->layout().recordStart(row); }
  // The cursor's place on its mark: its row counted from the mark's first (0) and its cell.
  struct MarkCell {
    int line = 0, cell = 0;
  };
  MarkCell markCell() const {
    const int row = std::max(1, SS->activeCell().row);
    return {row - markRow(row), SS->activeCell().col};
  }

  // "絵入力": opens the overview when the program has one (the screen choice records it); this
  // sheet stays loaded behind it with the lock held.
  std::function<void()> openOverview;

  ui::HeadingStrip* Picture1 = nullptr;
  QPushButton* Command1 = nullptr;  // 上書
  QPushButton* Insert = nullptr;    // 行追加
  QPushButton* Command2 = nullptr;  // 絵入力
  QPushButton* Close = nullptr;     // 閉じる
  QAction* mnuVoidList = nullptr;   // "V1 ボイド"

  project::screens::ScreenContext& context() { return ctx_; }
  const ListSheetSpec& setup() const { return setup_; }

 protected:
  // A mark's lines as the sheet shows them (the record's encoding by default).
  virtual std::vector<std::u32string> markLines(const ListMark& mark) const;

  std::vector<std::u32string> readImages() override;
  void writeImages(const std::vector<std::u32string>& images) override;
  void afterLoad(std::size_t images) override;
  void releaseLock() override;
  bool onLoad() override;
  void onUnload() override;
  void onActivate() override;

 private:
  void switchToOverview();

  project::screens::ScreenContext& ctx_;
  ListSheetSpec setup_;
  shell::codingsheet::CodingSheet* sheet_ = nullptr;
  std::vector<std::optional<std::int32_t>> loadedColours_;
};

}  // namespace estimator::lists::common::screens
