#pragma once
// The frame every figure screen shares: one line of a take-off at a time, over the work tables
// of estimator/takeoff/figure. Left the line list (its commands, 保護/解除), above the line's
// header boxes, then the sheet's picture with the row boxes, and the row grid at the bottom.
// What a sheet adds is its FigureSheet table and these hooks: its picture and row boxes, the
// header controls beyond its text boxes, its code lists, its focus order, its grid headings.
//
// The life of a screen: opening splits the take-off (going on without a question from work
// tables a close that did not finish left), closing checks and stores the shown line, writes the marks
// and the line order and rebuilds the take-off in one transaction, then gives the lock back. A
// failed rebuild says why and keeps the screen, the work tables and the lock.
//
// The frame's parts are in files of their own beside this one: the line list
// (figure_line_list.cpp), the line's header boxes (figure_header.cpp), the row grid with the row
// boxes (figure_row_grid.cpp) and the line and row commands (figure_commands.cpp).
#include <QPushButton>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/screens/screen_context.h"
#include "estimator/project/screens/seq_seek.h"
#include "estimator/takeoff/figure/figure_sheet.h"
#include "ui/frame/screen.h"
#include "ui/grid/grid_types.h"
#include "ui/grid/heading_strip.h"

class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QVBoxLayout;
class QHBoxLayout;

namespace ui {
class Grid;
class TextBox;
}  // namespace ui

namespace estimator::takeoff {
struct TakeoffSheet;
}

namespace estimator::takeoff::figure::screens {

using ScreenContext = project::screens::ScreenContext;

class FigureScreen : public ui::Screen, public project::screens::SeqTarget {
  Q_OBJECT
 public:
  // `tableSheet`: the table screen 表入力 goes back to; nullptr keeps 表入力 disabled.
  FigureScreen(ScreenContext& ctx, const FigureSheet& sheet, const TakeoffSheet* tableSheet, QWidget* parent = nullptr);
  ~FigureScreen() override;

  const FigureSheet& sheet() const { return sheet_; }

  // F7 and the error list: with `given` false asks the SEQ, else takes SeqSearchText.
  void A_SeqSearch(bool given);
  bool Seq_Find(const QString& seq);
  // The error list's jump: the line and row of the SEQ, then the field the error names.
  bool seekSeq(const project::screens::SeqSeek& seek) override;
  // The field of a row column (its row box, else its grid cell on the active row) or of the
  // line's header; false: the sheet has no such field shown.
  bool goToField(std::string_view field);

  // 上書: stores the shown line, the marks and the line order; false after a failure or refusal.
  bool overwrite();
  // 表入力: closes (rebuilding the take-off) keeping the lock, then shows the table screen.
  bool switchToTable();
  // 保護 / 解除 of the selected lines.
  void protectLines(bool protect);

  // Line commands on the selected list rows (the buttons store the shown line first).
  void copyLines();
  void cutLines();
  void insertCopiedLines();
  void insertBlankLines();
  void deleteLines(bool ask = true);
  void addListRows();
  // Row commands on the selected grid rows.
  void copyRows();
  void cutRows();
  void pasteRows();
  void insertBlankRows();
  void insertCopiedRows();
  void clearRows();
  void deleteRows(bool ask = true);
  void addGridRows();

  // The shown line's list row and key.
  int currentListRow() const { return listRow_; }
  int currentKey() const { return key_; }

  ui::Grid* TSS = nullptr;  // the line list
  ui::Grid* PSS = nullptr;  // the row grid
  ui::HeadingStrip* PTabPic = nullptr;
  QPushButton* CloseButton = nullptr;
  QPushButton* TableButton = nullptr;  // 表入力
  QPushButton* SaveButton = nullptr;   // 上書
  QPushButton* ProtectButton = nullptr;
  QPushButton* ReleaseButton = nullptr;
  QPushButton* cmdCut = nullptr;
  QPushButton* cmdCopy = nullptr;
  QPushButton* cmdPaste = nullptr;
  QPushButton* cmdInsert = nullptr;
  QPushButton* cmdDelete = nullptr;
  QPushButton* cmdG_In = nullptr;
  QProgressBar* PBAR = nullptr;
  std::vector<ui::TextBox*> headerBoxes;  // in the sheet's header order
  std::vector<QLabel*> headerCaptions;    // each header box's caption

 protected:
  // Builds the frame with the sheet's hooks: a sheet's constructor ends with it, so that the
  // screen has its size before the frame places it.
  void build();

  // --- the sheet's hooks -----------------------------------------------------------------------
  // Header controls beyond the text boxes (option buttons, check boxes), added to `row`.
  virtual void buildHeaderExtras(QHBoxLayout* row) {}
  // The picture with its row boxes (addRowBox for each) and any tab pages, inside `area`.
  virtual void buildRowArea(QWidget* area) = 0;
  // Reads the code lists of the choice boxes (at load, before the first line shows).
  virtual void loadCodeLists() {}
  // The header extras from and into the list row's hidden columns.
  virtual void showHeaderExtras(int listRow) {}
  virtual void storeHeaderExtras(int listRow) {}
  // The controls of the Enter order by object name, the line list first.
  virtual std::vector<QString> focusOrder() const = 0;
  // The two heading lines over the row grid.
  virtual std::vector<std::vector<ui::HeadingBand>> gridHeadings() const = 0;
  // The box the SEQ jump gives the focus to.
  virtual QString seqFocus() const { return {}; }
  // The box the SEQ jump gives the focus to when the SEQ is the line's own (its header row's);
  // empty: the line's rows are searched all the same.
  virtual QString headerSeqFocus() const { return {}; }
  // The object name of the i-th header box.
  virtual QString headerBoxName(std::size_t i) const;
  // After the row boxes show a grid row (or one of them wrote into it).
  virtual void rowShown(int row) {}
  // After a line's rows are in the grid, before its first row shows in the boxes.
  virtual void lineShown() {}
  // Items of the text pop-up before its cut, copy and paste (a sheet's own on some boxes).
  virtual void textPopUpItems(ui::TextBox* box, QMenu& menu) {}
  // The items after them.
  virtual void textPopUpItemsAfter(ui::TextBox* box, QMenu& menu) {}
  // Places the row grid with its heading strip (`rowGrid`) into `right`; a sheet with more grids
  // puts it on a tab of its own.
  virtual void placeRowGrid(QVBoxLayout* right, QWidget* rowGrid);
  // Places the line header (`header`, its boxes and extras) into `right` over the row area; a
  // sheet with a header column of its own puts it there (after buildRowArea).
  virtual void placeHeader(QVBoxLayout* right, QWidget* header);
  // Enter or Shift+Enter from `from` by the sheet's own order; false: the frame's focus order.
  virtual bool ownEnterMove(QWidget* from, bool shift) { return false; }
  // Whether F7 in this control starts the SEQ search.
  virtual bool seqSearchFrom(const QWidget* w) const { return true; }
  // The SEQ search found the shown line's grid row `row`: it is shown and gets the focus.
  virtual void showSeqRow(int row);
  // A sheet whose row grid is the figure's index: a grid row picked by a click or by PageUp,
  // PageDown, Up or Down.
  virtual void gridRowPicked(int row) {}
  // The box goToField gives the focus for a row column; nullptr: the frame's row box.
  virtual QWidget* fieldBox(int column) { return nullptr; }
  // Grids of a sheet's own beside the row grid (W9's openings), each stored after the grid's rows:
  // `takeRows` gets a loaded line's rows (grid cells) and keeps in it those the row grid shows;
  // `ownRows` gives the rows to store (grid cells, empty ones left out); `ownRowsAccepted` may
  // refuse a line (saying why) that the line check would store.
  virtual void takeRows(std::vector<std::vector<std::string>>& rows) {}
  virtual std::vector<std::vector<std::string>> ownRows() const { return {}; }
  virtual bool ownRowsAccepted() { return true; }
  // The SEQ jump found no row of the grid with `seq`: true when a sheet's own grid shows it.
  virtual bool seekOwnSeq(const std::string& seq) { return false; }
  // A sheet that keeps the shown line in a model of its own (G9: header values and spans):
  // `lineLoaded` gets each line as read (nullopt: a key without a header), `ownLineCheck`
  // decides in place of the mark check (nullopt: the frame's; Remove stores and deletes nothing,
  // a Refuse has said why), and `ownLine` gives the line to store (nullopt: the frame's cells).
  virtual void lineLoaded(int key, const std::optional<FigureLine>& line) {}
  virtual std::optional<LineCheck> ownLineCheck() { return std::nullopt; }
  virtual std::optional<FigureLine> ownLine() { return std::nullopt; }
  // 保護 or 解除 marked the shown line (the list's mark is set already, where the block holds the
  // line) or its rows (a sheet marking the shown rows whatever the block): a sheet's own grids take
  // the mark too.
  virtual void shownLineMarked(bool protect) {}

  // A row box: a text box, a combo (its items' codes by `choices`) or a check box, over a grid
  // column. The frame fills it from the active row and writes it back on leaving.
  void addRowBox(int column, QWidget* box, std::vector<Choice> choices = {});
  // A text box of `chars` characters, or a combo `width` pixels wide, made a row box.
  ui::TextBox* addRowText(QWidget* parent, const QString& name, int column, int chars);
  // The box's right button shows the text pop-up (切り取り, ｺﾋﾟｰ, 貼り付け of its whole text);
  // the changed text reaches the grid or the line when the box is left, as typed text does.
  void addTextPopUp(ui::TextBox* box);
  QComboBox* addRowCombo(QWidget* parent, const QString& name, int column, std::vector<Choice> choices, int width);
  // Replaces a combo's code list.
  void setChoices(int column, std::vector<Choice> choices);
  // What storing the header's 躯体区分 does when its combo shows no choice (the line holds a
  // code the list lacks): keep the stored code, or write blanks.
  enum class NoDivision { Keep, Blank };
  // The header's 躯体区分 combo "cmbSkeleton" after its caption in `row` (from
  // buildHeaderExtras), for a sheet whose lines carry one: the frame reads its codes (a blank
  // first) with the code lists, shows it from the line's 躯体区分 and stores a choice there.
  QComboBox* addDivisionCombo(QHBoxLayout* row, NoDivision noChoice);
  // A header text box in the sheet's header area (made by the frame from the sheet's table).
  ui::TextBox* headerBox(std::string_view field) const;
  ScreenContext& context() { return ctx_; }
  bool loading() const { return loading_; }
  // Shows a grid row in the row boxes again (after the sheet changed its cells).
  void showGridRow(int row) { showRow(row); }
  // The title bars "通り情報" over the line's header and the sheet's row area caption over its
  // rows (after build).
  void addTitleBars();
  // A button of the top row after 閉じる, 表入力 and 上書 (X9's 最新の情報に更新); from the hooks.
  QPushButton* addTopButton(const QString& caption, const char* name);
  // The label after the 記号 caption (the sheet's markPrefix), for the screen to set.
  void setMarkPrefix(const QString& text);
  // Writes a header extra into the shown line's list row.
  void setListCell(std::string_view field, const QString& text);
  QString listCell(int row, std::string_view field) const;

  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;
  void onActivate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct RowBox {
    int column = 0;
    QWidget* box = nullptr;
    std::vector<Choice> choices;
  };

  void loadDivisions();
  void showDivision(int listRow);
  void storeDivision(int listRow);
  // The frame's parts, each built in its own file (see the top of this file).
  void buildLineList(QVBoxLayout* left);
  QWidget* buildHeader();
  void buildRowGrid(QVBoxLayout* right);
  void fillLineList();
  void numberList();
  void numberGrid();
  // Shows the line of the list row (a new key for a row without one); false when no key is free.
  bool showLine(int listRow);
  // The leave-line protocol; Store has stored the line (a failed store answers Refuse).
  LineCheck leaveLine();
  // Writes the header or row text box that has the focus into the list or the grid.
  void commitFocusedBox();
  bool storeShownLine();
  bool writeLineOrder();
  bool writeProtectedMarks();
  std::vector<int> listKeys() const;
  std::vector<std::string> listRowCells(int row) const;
  std::vector<std::string> gridRowCells(int row) const;
  void setGridRow(int row, const std::vector<std::string>& cells);
  bool gridRowHoldsData(int row) const;
  void showRow(int row);
  void boxToGrid(const RowBox& b);
  void headerToList(std::size_t i);
  void alignMarks(int row);
  void filterCell(int row, int col);
  const KeyRule& ruleOf(int row, int col) const;
  // The mark-or-dimension column holds a dimension on this row: its member kind is blank.
  bool dimensionIn(int row, const GridColumn& mark) const;
  void enterMove(QWidget* from, bool shift);
  std::pair<int, int> selectedRows(const ui::Grid& grid) const;
  // A block of the line list's rows is selected (a row, rows, or the active row).
  bool linesSelected() const;
  void colourListRow(int row);
  void endLineCommand(int row, bool focusList);
  // The selected lines as stored into the line buffer; false when nothing is selected or read.
  bool copyLineBuffer();
  void pasteFiltered(int top, int left, const QString& text);
  bool rowsSelectedWhole() const;
  // The row grid's picked block of cells: the selection, else the active cell.
  ui::Block pickedBlock() const;
  // The selected rows as copied to the clipboard (with the copy state); false: no row.
  bool copyRowBlock();
  // The end of a row command: the row numbers renewed and the active row shown in the boxes. The
  // active cell keeps its place `at` (its row number, within the rows left), so that an inserted
  // blank row, not the row it moved down, is the one shown and typed into; a grid worked in whole
  // rows ends on the first row the command took (`first`), alone selected.
  void endRowCommand(ui::Cell at, int first);

  ScreenContext& ctx_;
  const FigureSheet& sheet_;
  const TakeoffSheet* tableSheet_;
  std::vector<RowBox> rowBoxes_;
  int key_ = 0;
  int listRow_ = 0;
  bool loading_ = false;
  bool boxSync_ = false;
  // The header's 躯体区分 combo, when the sheet asked for it, and its codes with their items.
  QComboBox* division_ = nullptr;
  NoDivision noDivision_ = NoDivision::Keep;
  std::vector<std::pair<std::string, QString>> divisions_;
  QHBoxLayout* topButtons_ = nullptr;
  QLabel* markPrefix_ = nullptr;
  QLabel* lblTSeq_ = nullptr;  // the line's SEQ, when the sheet has none of its own
  bool checkFailed_ = false;
  bool toTable_ = false;
  bool closed_ = false;
};

// Shows a figure screen in the frame; a screen that did not load is closed again and gives false.
bool showFigureScreen(ScreenContext& ctx, FigureScreen* screen);

// Has the sheet's table screen write back the work tables a figure screen left unrebuilt (the
// program ended while it was open) before it reads the take-off, without a word: they hold the
// latest edit, and left in place they would overwrite what is then saved on the table screen at
// the figure screen's next close. `tables` is a sheet's own and lives as long as the program.
void registerLeftoverTakeUp(std::string_view figureForm, const FigureTables& tables);

}  // namespace estimator::takeoff::figure::screens
