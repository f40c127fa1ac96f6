#pragma once
// Frm_G7_Sub ("階基準"): the storey table as a form. The grid spdFloorBase lists every row of
// 階基準 (at least 20 grid rows); beside it the panel of the current storey (picFloor(0) for the
// foundation row, picFloor(2) for the top storey, which also carries the roof row's horizontal
// strength, picFloor(1) for the others), the check data and the storey composition.
//
// The grid is the working copy of the table: the panel's boxes write into the current row's
// cells, typing into the grid updates the panel, and a row goes back to the table (Row_Update,
// one transaction with the roof row for the top storey) when another row becomes current, on
// "上書" and on closing.
//
// States: loaded (lock 7 held by the opener) -> a storey current -> closing: the current row
// stored, lock 7 released and the frame given "G7", 0; a failed write shows the error and keeps
// the screen with the grid as it was typed. "表入力" closes in the same way but keeps lock 7
// and opens the coding-sheet screen on the stored rows.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <array>
#include <vector>

#include "estimator/project/header/storey_form.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/project/screens/seq_seek.h"
#include "ui/frame/screen.h"
#include "ui/grid/grid.h"
#include "ui/input/combo_box.h"
#include "ui/input/text_box.h"

namespace estimator::project::header::screens::storey {

using ScreenContext = estimator::project::screens::ScreenContext;

inline constexpr int kStoreyLock = 7;
inline constexpr const char* kStoreyCode = "G7";

class Frm_G7_Sub : public ui::Screen, public project::screens::SeqTarget {
  Q_OBJECT
 public:
  explicit Frm_G7_Sub(ScreenContext& context, QWidget* parent = nullptr);
  ~Frm_G7_Sub() override;

  // The controls of one storey panel.
  struct Panel {
    QGroupBox* picFloor = nullptr;
    QLabel* lblFloorBase = nullptr;
    QLabel* lblCurFloor = nullptr;
    QLabel* lblFloor = nullptr;
    ui::TextBox* txtFlrHeight = nullptr;
    ui::TextBox* txtFlrSpace = nullptr;
    ui::ComboBox* cmbVStrength = nullptr;
    ui::ComboBox* cmbHStrength = nullptr;
    ui::ComboBox* cmbHGBui = nullptr;
    ui::TextBox* txtGirderMark = nullptr;
    ui::ComboBox* cmbHBBui = nullptr;
    ui::TextBox* txtBeamMark = nullptr;
    ui::TextBox* txtSlav = nullptr;
    ui::ComboBox* cmbHStrengthPR = nullptr;  // panel 2 only
  };

  // Display: cell (row 1, column 2) active, the grid focused.
  void Display();
  // The row choice: (column, row) of a click or of where the selection begins after a key.
  void chooseRow(int col, int row);
  // Row_Update: the current row back to the table; false after a failure (shown).
  bool Row_Update();
  // A_SeqSearch: 0 asks for the SEQ; otherwise the shared SEQ search text is used.
  void A_SeqSearch(int sw);
  // The error list's jump: the row of the SEQ current, the cursor on the field the error names
  // (a check-data value: its box). False when no row has the SEQ.
  bool seekSeq(const project::screens::SeqSeek& seek) override;
  // "表入力": the coding-sheet screen in place of this one, lock 7 kept.
  void switchToTable();
  // "上書" and closing: the current row and the composition counts (Kousei_Save), in one
  // transaction; false after a failure (shown, nothing written).
  bool storeAll();

  // The composition: a box left with another number asks, then rebuilds the table (the current
  // storey stored first, in the same transaction) and reloads the screen (Screen_Reload).
  void compositionLeft(int box);
  void Screen_Reload();

  // Copy and paste of a storey's values (a row selection) or of a block of cells; each storey a
  // paste changes is stored, all of them in one transaction.
  void copySelection();
  void pasteSelection();

  // The grid's typing mode follows the mouse: a press ends it; a release on one cell of the
  // storey column selects the current storey's row, on one cell elsewhere starts typing; a
  // block leaves it off.
  void gridMousePressed();
  void gridMouseReleased();

  // "編集ﾒﾆｭｰ2" of the input boxes: the whole text cut, copied or replaced by the clipboard's.
  enum class BoxEdit { Cut, Copy, Paste };
  void editBox(QLineEdit* box, BoxEdit edit);
  QMenu* boxMenu() const { return boxMenu_; }

  int currentRow() const { return current_; }
  int currentPanel() const { return panel_; }
  const Panel& panel(int i) const { return panels_[std::size_t(i)]; }
  const header::StoreyLists& lists() const { return lists_; }

  ui::Grid* spdFloorBase = nullptr;
  QLabel* sspFloor = nullptr;     // 階基準情報
  QGroupBox* picCheck = nullptr;  // チェック用資料
  std::array<Panel, 3> panels_{};
  ui::TextBox* txtFoundCnt = nullptr;
  ui::TextBox* txtPostCnt = nullptr;
  ui::TextBox* txtFndGdrExt = nullptr;
  ui::TextBox* txtFndBemExt = nullptr;
  ui::TextBox* txtWallExt = nullptr;
  std::array<ui::TextBox*, 3> txtKai{};  // B, general, P
  QPushButton* Command2 = nullptr;       // 上書
  QPushButton* cmdClose = nullptr;       // 閉じる
  QPushButton* Command1 = nullptr;       // 表入力
  QAction* mnu_VOID = nullptr;           // V1 ボイド, always offered here

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  // Closing stores the current storey as the boxes and cells stand, asking nothing after a
  // refused key.
  std::optional<ui::UnfinishedEntry> unfinishedEntry() override { return std::nullopt; }
  void onUnload() override;
  void onActivate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildPanel(int index, QWidget* parent);
  void buildMenus();
  void buildBoxMenu();
  // seqKey: F7 asks for a SEQ (every box but the composition's).
  ui::TextBox* numberBox(const QString& name, int limit, QWidget* parent, bool seqKey = true);
  bool loadTable();
  void showPanel();
  void linkFocus();
  // Grid -> panel after a cell of the current row changed.
  void gridEdited(int row, int col);
  // Panel -> grid when a control is left.
  void heightLeft(ui::TextBox* box, int col);
  void markLeft(ui::TextBox* box, ui::ComboBox* kind, int col);
  void countLeft(ui::TextBox* box, int col, int width);
  void comboChosen(ui::ComboBox* combo);
  ui::KeyResult gridKey(ui::KeyPress& k);
  // A key going down in the grid starts typing mode, but for Shift alone outside the storey
  // column: Shift with an arrow there extends the block from the active cell.
  ui::KeyResult typingKey(const ui::KeyDown& k);
  std::string cell(int row, int col) const;
  void setCell(int row, int col, const std::string& text);
  bool storeyRow(int row) const;
  // The grid row whose SEQ is `seq` (trimmed); 0 none.
  int seqRow(const QString& seq) const;
  // Makes row r current with the row selected (the SEQ search's way).
  void goToRow(int r);

  bool rowSelection(const ui::Block& b) const;
  ui::Block selection() const;
  int panelOf(int row) const;
  bool storeRow(int row, int panel);

  ScreenContext& ctx_;
  header::StoreyLists lists_;
  std::array<QString, 3> confirmed_{};  // the composition boxes' last confirmed texts
  std::array<bool, 3> kaiChanged_{};
  enum class CopyMode { None, Row, Block };
  CopyMode copyMode_ = CopyMode::None;
  std::vector<std::string> rowBuffer_;
  std::vector<std::vector<std::string>> blockBuffer_;
  int rows_ = 0;      // rows of the table
  int current_ = 0;   // grid row of the current storey; 0 none
  int panel_ = 0;
  bool filling_ = false;
  bool pasting_ = false;  // a pop-up paste: no key was typed, so no key-time check
  bool toTable_ = false;
  std::array<QString, 2> focusText_{};  // height and area as they got the focus
  QMenu* boxMenu_ = nullptr;
  QLineEdit* menuBox_ = nullptr;  // the box whose pop-up is open
  std::vector<QComboBox*> seqKeyControls_;  // the panels' lists, where F7 asks for a SEQ
};

}  // namespace estimator::project::header::screens::storey
