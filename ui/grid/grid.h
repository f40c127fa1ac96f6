#pragma once
// The grid of every coding sheet and list.
//
// A sheet of cells, rows and columns 1-based (0 = header). Coding sheets use one-character
// cells that take typing directly, with no editor; lists also use text, number, tick, combo
// and button cells. The grid knows nothing of fields: the sheets drive it through the key
// hooks, the leave-cell hook and the calls below.
//
// Keys: a key first goes to onKeyDown (function keys, arrows, Home/End, Delete...); unless that
// swallows or handles it, arrows and Page keys move the active cell one cell (or one page),
// stopping at the edges (with Shift, on a grid that says so, growing the selected block instead;
// on a list that says so, selecting the cell reached), and Home, End and Delete do nothing in a one-character cell (they
// belong to a cell editor). A key that types something then goes to onKeyPress, character by
// character ("\b", "\t", "\r" and "\x1b" included); unless that swallows or handles it, the grid
// writes the character into a one-character cell that is not locked (Backspace empties it),
// hands it to the editor of a text, number or combo cell, moves on Tab and Enter, and ticks a
// tick cell on a space. The grid itself never moves after a typed character; the sheet does.
// A text cell's editor is a TextBox held to the cell's maxLength (characters, or Shift-JIS bytes
// for a column stored in bytes): it opens with its text selected (typing replaces it), gives up a
// stored value's padding blanks when typing would not fit otherwise, and hands every character
// typed or composed into it to onKeyPress too, as the key that opened it went, and what is pasted
// or dropped into it as a word composed, so a column's rules hold for the whole value (Ctrl and
// Alt keys are the editor's own: Ctrl+A selects all). A word goes through the hook as its keys
// typed one by one would, the hook's moves included: what follows a move goes into the cell moved
// to, and a word composed on a closed cell opens it as its first key typed there would.
//
// Leave cell: every move of the active cell that the user makes (mouse, keys, focus leaving the
// grid, target {-1,-1}) asks onLeaveCell first; false keeps the active cell and the selection
// as they were; a sheet's key handling moves with moveTo, which asks the same way. Moves the
// program makes with setActiveCell are its own and ask nothing.
#include <QItemSelection>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "ui/grid/grid_snapshot.h"
#include "ui/grid/grid_types.h"

class QInputMethodEvent;
class QKeyEvent;
class QModelIndex;
class QTableView;

namespace ui {

namespace detail {
class GridModel;
class GridTable;
class GateSelectionModel;
class GridDelegate;
}  // namespace detail

class Grid : public QWidget {
  Q_OBJECT

 public:
  explicit Grid(QWidget* parent = nullptr);
  ~Grid() override;

  // Shape. New rows and columns take their column's style and no text.
  int rowCount() const;
  void setRowCount(int rows);
  int columnCount() const;
  void setColumnCount(int cols);
  void insertRows(int before, int n);  // before = rowCount() + 1 appends
  void deleteRows(int first, int n);
  int lastRowWithData() const;  // last row with any text (a blank counts); 0 when none

  // Texts. Programmatic writes store the text as given and raise no cellEdited.
  QString text(int r, int c) const;
  // The item of a combo cell its editor chose (of items sharing a text, the one picked); -1 when
  // the cell's text was put otherwise.
  int comboItem(int r, int c) const;
  void setText(int r, int c, const QString& text);
  // Writes a block of texts from (top, left), row by row, in one repaint; what lies beyond the
  // sheet's edge is dropped.
  void setBlock(int top, int left, const std::vector<QStringList>& rows);
  std::vector<QStringList> blockTexts(const Block& block) const;
  void clearText(const Block& block, bool includeLocked = false);

  // Styles. A column's style is what its new cells get and what resetStyle goes back to.
  void setDefaultStyle(const CellStyle& style);  // every column
  void setColumnStyle(int col, const CellStyle& style);
  CellStyle columnStyle(int col) const;
  void setStyle(const Block& block, const CellStyle& style);
  // Writes a block of styles from (top, left), row by row, in one repaint, as setBlock the
  // texts; what lies beyond the sheet's edge is dropped.
  void setStyleBlock(int top, int left, const std::vector<std::vector<CellStyle>>& rows);
  CellStyle style(int r, int c) const;
  void resetStyle(const Block& block);
  void setLocked(const Block& block, bool locked);
  bool isLocked(int r, int c) const;
  void setBackColour(const Block& block, const QColor& colour);
  QColor backColour(int r, int c) const;
  void setForeColour(const Block& block, const QColor& colour);
  QColor foreColour(int r, int c) const;
  void setBorder(const Block& block, const CellBorder& border);

  // Columns, rows and view.
  void setColumnWidthChars(int col, double chars);  // width in characters of the grid's font
  void setColumnWidthPixels(int col, int pixels);
  int columnWidthPixels(int col) const;
  void setColumnHidden(int col, bool hidden);
  bool isColumnHidden(int col) const;
  void setRowHeightPixels(int pixels);  // every row
  void setHeaderText(int col, const QString& text);
  QString headerText(int col) const;  // empty when none was set
  void setHeadersVisible(bool rowHeaders, bool columnHeaders);
  // A caption over the row numbers, where the two headers meet (empty: none).
  void setCornerText(const QString& text);
  QString cornerText() const { return cornerText_; }
  void setFrozenColumns(int n);  // leading columns that stay in view when scrolling sideways
  int frozenColumns() const;
  int topRow() const;
  void setTopRow(int r);
  int leftColumn() const;  // first scrolling column in view (right of the frozen ones)
  void setLeftColumn(int c);
  // A sheet typed in its cells whose rows are also picked whole by their numbers (column 1): a
  // click on a row's number selects the whole row, a click on one other cell opens its editor
  // with the cursor after the text, and while the focus is outside the grid its active row shows
  // highlighted whole (the grid works by rows then, by cells again when the focus is back).
  void setRowsByNumber(bool on);
  bool rowsByNumber() const { return rowsByNumber_; }
  // A list whose records are picked whole: a click, a Shift+click or a drag on its cells selects
  // whole rows, as its row numbers do (off, the default: they select cells).
  void setPicksWholeRows(bool on);
  // Shift with an arrow or a Page key grows or shrinks the selected block from the cell it was
  // started on, the active cell going with the keys: a block of whole rows while whole rows are
  // selected, or always with wholeRows (a list whose rows are picked whole); off (the default),
  // those keys only move the active cell, as without Shift.
  void setShiftKeysExtendBlock(bool on, bool wholeRows = false) {
    shiftExtends_ = on;
    shiftExtendsRows_ = wholeRows;
  }
  // A list picked by its selection alone: a move of the arrow, Page, Enter or Tab keys selects the
  // cell it reaches (its row, where rows are picked whole), as a click there does (a Shift+click
  // picks the run from there), so that nothing selected is what the user left so (a Ctrl+click
  // taking the last pick back, a click below the rows); off (the default), those keys leave
  // nothing selected.
  void setKeysSelectTheCellReached(bool on) { keysSelect_ = on; }
  void setEditMode(bool on);  // opens or closes the editor of a text, number or combo cell
  bool editMode() const;
  // Commits an open editor's text into its cell and closes it; typing mode stays as it is. A
  // screen that saves calls it first, so what is typed in an open cell is not lost.
  void commitEditor();
  // A word entered into the active cell as its keys typed there one by one would go, as an input
  // method's commit goes: the hooks have each character, their moves included.
  void typeWord(const QString& word) { committed(word); }
  // The active cell when a character typed into it was refused (KeyPress::refused) after others
  // were taken into it, and nothing was taken since: an entry the user may not have finished.
  // Invalid otherwise.
  Cell refusedCell() const { return refusedAt_; }

  // Active cell and selection. A block made by the row headers (or Block::rows) spans every
  // column and is reported as whole rows; likewise whole columns.
  Cell activeCell() const;
  void setActiveCell(Cell cell);  // clears the selection and brings the cell into view
  // A move the user asked for (a sheet's key handling): asks onLeaveCell first; false when the
  // hook kept the active cell. Clears the selection and brings the cell into view.
  bool moveTo(Cell cell);
  std::vector<Block> selections() const;
  void select(const Block& block);  // replaces the selection
  void addSelection(const Block& block);
  void clearSelection();
  bool rowFullySelected(int r) const;
  // After rows were inserted or deleted (which carry the active cell along with its row): the
  // active cell back on its place `at`, its row number within the rows left, the blocks selected
  // now kept. A sheet's row commands leave the cursor where it stood, so that the row typed into
  // next is the one standing there now (an inserted blank row), not the row that moved.
  void keepActivePlace(Cell at);

  // Clipboard: tab-separated text, CR LF after every row. A paste writes from the block's
  // top-left cell (column 1 for whole rows, row 1 for whole columns), stops at the sheet's edge
  // and leaves locked cells untouched.
  QString copyText(const Block& block) const;
  void copyToClipboard(const Block& block) const;
  void pasteText(const Block& target, const QString& text, bool withinTarget = false);
  void paste(const Block& target);
  // As paste, but no cell outside the target block is written (a larger clipboard is cut to it).
  void pasteWithin(const Block& target);

  // Undo support: texts, row count and the colour of every row whose first cell is not white.
  // restore clears every cell's text and style back to its column's, then loads the snapshot;
  // with withRowColours the recorded rows are painted whole.
  GridSnapshot snapshot() const;
  void restore(const GridSnapshot& snapshot, bool withRowColours = true);

  // Redraw off while it lives; nested ones count. The grid draws once when the last ends.
  class RedrawOff {
   public:
    explicit RedrawOff(Grid& grid);
    ~RedrawOff();
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

   private:
    Grid& grid_;
  };

  std::function<KeyResult(const KeyDown&)> onKeyDown;
  std::function<KeyResult(KeyPress&)> onKeyPress;
  std::function<bool(Cell from, Cell to)> onLeaveCell;  // false = stay; to = {-1,-1}: focus leaves

  // The view itself, for painting and for tests that click or send events.
  QTableView* view() const;
  QTableView* frozenView() const;

 signals:
  void clicked(int r, int c);  // r 0: column header; c 0: row header
  void doubleClicked(int r, int c);
  void rightClicked(int r, int c, QPoint globalPos);
  void mousePressed(int r, int c);
  void mouseReleased(int r, int c);
  void topLeftChanged(int oldLeft, int oldTop, int newLeft, int newTop);
  void cellEdited(int r, int c);  // the user changed the cell (typing, an editor, a tick)
  void buttonClicked(int r, int c);
  void activeCellChanged(Cell from, Cell to);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Keys and composed text sent to the grid itself act as if sent to its view.
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;

 private:
  friend class detail::GridTable;
  friend class detail::GateSelectionModel;
  friend class detail::GridDelegate;

  bool validCell(int r, int c) const;
  Block normalised(const Block& b) const;  // -1 spans filled in, clipped to the sheet
  template <typename Fn>
  void restyle(const Block& block, Fn change);
  bool askLeave(Cell from, Cell to);
  void moveBy(int dRows, int dCols);
  // The cell dRows rows and dCols shown columns from `from`, stopping at the sheet's edges.
  Cell stepFrom(Cell from, int dRows, int dCols) const;
  void extendBy(int dRows, int dCols);
  void keyPressed(QKeyEvent* e);
  void typed(QChar ch, Qt::KeyboardModifiers mods, const QKeyEvent* original);
  // A character typed into an open editor: onKeyPress, unless it is the key that opened it.
  KeyResult editorTyped(KeyPress& kp);
  // Keeps or forgets the refused cell after a hook had a printable character.
  void noteTyped(const KeyPress& kp, KeyResult result);
  void committed(const QString& text);
  void handedOn(const QString& rest);  // an editor's rest of a word, once its hook moved on
  void focusLeaving(Qt::FocusReason reason);
  void releasedOn(int r, int c);  // a mouse button let go over cell (r, c)
  void ensureVisible(Cell cell);
  void connectView(detail::GridTable* t);
  detail::GridTable* makeFrozen();  // the band's view, made on first use
  void syncFrozenColumns();
  void updateFrozenGeometry();
  int frozenWidth() const;
  void noteTopLeft();
  void currentMoved(const QModelIndex& now, const QModelIndex& before);
  void suspendRedraw();
  void resumeRedraw();
  int pageRows() const;
  double zeroAdvance() const;  // the width of a '0' in the grid's font

  detail::GridModel* model_ = nullptr;
  detail::GridTable* table_ = nullptr;
  detail::GridTable* frozen_ = nullptr;
  detail::GateSelectionModel* gate_ = nullptr;
  int frozenColumns_ = 0;
  QString cornerText_;
  bool editMode_ = false;
  bool rowsByNumber_ = false;
  bool picksWholeRows_ = false;
  bool shiftExtends_ = false;
  bool shiftExtendsRows_ = false;
  bool keysSelect_ = false;
  Cell extendAnchor_{};  // where the block the Shift keys grow was started
  Cell extendEnd_{};     // the active cell they left it at
  bool extendRows_ = false;
  int redrawOff_ = 0;
  int lastLeft_ = 1;
  int lastTop_ = 1;
  bool headerPressVetoed_ = false;
  bool keyFromView_ = false;
  bool forwardingKey_ = false;  // the key that opens an editor is on its way to it
  Cell refusedAt_{};
  Cell typedAt_{};  // the active cell once a key was taken into it
  bool lastRefused_ = false;  // the last character a hook had was refused
  // Where the editor committed() gives a word to hands on the rest of it (its hook moved on).
  std::optional<QString>* handOnTo_ = nullptr;
  QItemSelection headerPressSelection_;
  mutable QFont zeroAdvanceFont_;
  mutable double zeroAdvance_ = -1;
};

}  // namespace ui
