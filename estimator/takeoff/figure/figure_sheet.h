#pragma once
// A figure sheet as data: its work tables, the columns of its row grid, its header fields and
// the code lists of its choice boxes. A figure screen is this table plus its drawing and the few
// rules that are its own (estimator/takeoff/figure/screens).
#include <functional>
#include <string>
#include <vector>

#include "estimator/takeoff/figure/figure_codec.h"
#include "estimator/takeoff/figure/work_tables.h"

namespace estimator::takeoff::figure {

inline const std::string kMarkMissing = "通り情報の［記号］を入力して下さい。";

// One column of the row grid; column 1 is the row number and has no entry's field.
// A code list of a choice box: the stored code and the text shown.
struct Choice {
  std::string code;
  std::string text;
};

struct GridColumn {
  std::string heading;
  std::string field;  // empty: no field (the number column)
  int width = 0;
  Store store = Store::Right;
  KeyRule keys;
  bool hidden = false;
  std::string memberKind;  // MarkOrDimension: the field of the member kind beside it
  KeyRule memberKeys;      // ... and the keys it takes while that kind is not blank
  // A choice column shows its code's text; a key typed there is the code. The code stored is the
  // text's first character (blank for a double-byte one).
  std::vector<Choice> choices;
  // A blank code shows its choice's text (X9's " :二辺固定"); otherwise a blank cell. An empty
  // value (Null) shows empty either way.
  bool blankShown = false;
  // The cell stands left-aligned although the field is stored right-aligned (S7's 符号,
  // anchorages and opening material: one-letter codes).
  bool shownLeft = false;
};

// One header field of a line: a box over the line list's column.
struct HeaderField {
  std::string caption;
  std::string field;
  int width = 0;
  Store store = Store::Left;
  KeyRule keys;
  int listColumn = 0;  // its column in the line list
  std::string sameBlankAs;  // blanks when it repeats this field (the second storey)
  // The box keeps the text as typed and the list takes it without its trailing blanks (C9's
  // 通り名 and 台数); otherwise both take it at its width as it is stored.
  bool asTyped = false;
};

// One column of the line list: a header field, or Key1 / 行色属性 / ＳＥＱ of the line.
struct ListColumn {
  std::string heading;
  std::string field;  // empty: the row number
  int width = 0;
  bool hidden = false;
  Store store = Store::Left;  // how a field no header box owns is stored (a code right-aligned)
};

struct FigureSheet {
  std::string form;       // Frm_H6_Sub
  std::string caption;    // 床1本拾い
  std::string opener;     // Com_H6_Click
  std::string enablingCode;  // H4
  int lock = 0;
  int choiceKey = 0;
  FigureTables tables;
  std::vector<GridColumn> grid;     // every column, 1 first
  int enterFirst = 2, enterLast = 2;  // Enter runs through these grid columns
  int dataFirst = 2, dataLast = 2;    // a grid row holds take-off data in these
  // ... and in these further columns when they hold neither blanks nor "0" (W9's slits and
  // formwork faces).
  std::vector<int> moreData = {};
  int clearLast = 0;  // ｸﾘｱ of whole rows empties dataFirst .. this (0: dataLast)
  // The row grid is worked in whole rows (W9's take-off rows): its pop-up holds the row commands
  // only, each on the rows of the selection, never a block of cells, and each ends on the first
  // row it took, alone selected.
  bool rowGridWholeRows = false;
  // 編集 in the menu bar offers the line commands (W9); otherwise it stands disabled there.
  bool editMenuInBar = false;
  // 保護 and 解除 mark the shown line's rows whatever lines the block holds, and take the active
  // row for the block where none is selected (W9); otherwise a block must be selected, and the
  // shown line's rows are marked with it.
  bool marksShownRows = false;
  // ﾘｽﾄ in the menu bar offers "V1 ボイド" (all but W9).
  bool voidListInMenu = true;
  // The header's 躯体区分 list finds a stored code by its number ("03" the division 3); otherwise
  // by the code as stored, trimmed (W9: "03" is no code of the list, shows no choice and is kept).
  bool divisionByNumber = true;
  // A label after the 記号 caption, set by the screen (" S" / "FS", " W" / "BW"); empty: none.
  std::string markPrefix = {};
  // Shift+Enter in a row grid's column after the Enter run (its SEQ) goes to the run's last column
  // of the row above (R9); otherwise to that of its own row.
  bool backFromAfterToRowAbove = false;
  // ... otherwise to this column of its own row (S7: 符号, X9: the landing's 個所); 0: the run's last.
  int backFromAfter = 0;
  // Enter and Shift+Enter in this column or after it keep the cell (S7's settings columns, which
  // their boxes are typed in); 0: none.
  int enterKeepsFrom = 0;
  int arrowLast = 2;  // Left from the first input column wraps to this one of the row above; Right from it on
                      // to the first of the row below
  int homeColumn = 0, endColumn = 0;  // Home and End go to these columns of the row (0: the grid's own keys)
  // The text boxes (by name) whose right button shows the text pop-up: cut, copy and paste of the
  // box's whole text. Empty: none.
  std::function<bool(std::string_view boxName)> textPopUp = {};
  std::vector<HeaderField> header;  // in Enter order
  std::vector<ListColumn> list;     // the line list, 1 first
  std::vector<std::string> lineCheckFields = {"場所名", "階１", "階２"};  // refused without a mark
  std::string markMissing = kMarkMissing;  // the line check's refusal
  int gridMinimum = 10;  // rows a row grid shows beyond its rows (and at least)
  // The row grid shows a line's rows last first (C9: the highest storey on top, the line's first
  // row the lowest of the grid's rows); the rows are stored in the line's order all the same.
  bool rowsUpward = false;
  int listMinimum = 20;
  // A sheet's own rule on a row as it is stored (fields its other fields blank).
  std::function<void(const FigureSheet&, FigureRecord&)> onStoreRow = {};
  // A sheet's rule on a shown line as the screen stores it, rows in the line's order (C9: the
  // foundation height on the first row only). The split and the rebuild do not run it: a line
  // the screen never showed keeps its records as they are.
  std::function<void(const FigureSheet&, FigureLine&)> onStoreLine = {};
  // A sheet's cells as stored and tested for data: it blanks what the grid shows but does not keep
  // (a storey default). Empty: the cells as they are.
  std::function<void(const FigureSheet&, std::vector<std::string>& cells)> storedCells = {};
  // A header field the list shows as one cell but the table keeps in two (C9's line name): into
  // the stored header from the list's cells, and back. Empty: none.
  std::function<void(const FigureSheet&, FigureRecord&, const std::vector<std::string>& cells)> onStoreHeader = {};
  std::function<void(const FigureSheet&, const FigureRecord&, std::vector<std::string>& cells)> onShowHeader = {};
  // A sheet's own message for a rebuild that failed writing a line (G9 names the line). Empty:
  // the database's error.
  std::function<std::string(const FigureSheet&, const RebuildFailure&)> rebuildFailed = {};
  // Any filled header field of the line check keeps the line as the mark would (C9 names its
  // lines optionally); false: without the mark it is refused.
  bool anyHeaderKeeps = false;
  // A header field with `sameBlankAs` is blanked as the header is stored, also where the field
  // it repeats changed after it was left (R9); otherwise only as the box is left.
  bool sameBlankOnStore = false;
  // Only rows holding take-off data (the data columns) are stored; a row of attributes alone is
  // not (R9: a span row with no more than its ＩＤ).
  bool storeDataRowsOnly = false;
  // The row grid is the index of the figure (C9): one row per take-off row, its cells written by
  // the figure's boxes only; a click or a move picks a row for the figure, Enter leaves it by the
  // screen's order, and it has no row commands.
  bool rowGridIndex = false;
  // The row grid shows the take-off rows, whose values the row boxes write (W9): it takes no key
  // and no paste, Enter leaves it by the screen's order; its row commands stay.
  bool rowGridReadOnly = false;
  // The row grid is typed in its cells and its rows are picked whole by their numbers (S7, X9):
  // a click on a number selects the row, a click on a cell opens it for typing after its text,
  // and the active row shows highlighted whole while the focus is in the boxes.
  bool rowGridByNumber = false;
  // Shift with an arrow or a Page key grows the row grid's picked block from where it was started
  // (whole rows while rows are picked, always on a grid worked in whole rows), as the mouse drags
  // it, for the row commands (S7, W9, X9, R9); false: those keys move as they do without Shift.
  bool shiftKeysGrowBlock = false;
  std::string listTitle = "通 り 名 一 覧";  // over the line list

  // The box titles of the line check, the row commands and the line commands ("床１本拾い　通り情報").
  std::string lineTitle() const { return tables.table + "　通り情報"; }
  std::string rowTitle() const { return tables.table + "　" + rowArea; }
  std::string lineListTitle() const { return tables.table + "　通り名一覧"; }
  // The caption of the take-off rows' part of the screen, in the row commands' titles.
  std::string rowArea = "拾い情報";
  // The letter of its row grid's copy tag: other grids of a screen may take "P" (W9's openings).
  std::string rowTagLetter = "P";
  // The copy state's tags of its rows ("H6_SubP") and lines ("H6_SubT").
  std::string rowCopyTag() const { return form.substr(form.find('_') + 1) + rowTagLetter; }
  std::string lineCopyTag() const { return form.substr(form.find('_') + 1) + "T"; }
  const GridColumn& column(int col) const { return grid.at(std::size_t(col - 1)); }
  int columnOf(std::string_view field) const;
  int listColumnOf(std::string_view field) const;
};

// A grid column of these settings (a choice column when `choices` are given).
GridColumn gridColumn(std::string heading, std::string field, int width, Store store, KeyRule keys, bool hidden = false,
                      std::vector<Choice> choices = {});

// Whether the member kind beside a mark-or-dimension column (its text `kindText`) is blank, so
// that the column holds a dimension: a choice column by its code (" :寸法" is blank).
bool memberKindBlank(const FigureSheet& s, const GridColumn& mark, std::string_view kindText);

// The code a choice column's cell text stands for, and the text a code is shown as.
std::string choiceCode(const GridColumn& g, std::string_view text);
std::string choiceText(const GridColumn& g, std::string_view code);

// The header record of a line-list row (texts by list column, 1 first at [0]): its fields
// stored by their header rule (left-aligned otherwise), the row fields blank, the row colour its
// mark cell holds (255 when protected).
FigureRecord headerRecord(const FigureSheet& s, const std::vector<std::string>& listCells);
// The line-list cells of a stored header.
std::vector<std::string> listCells(const FigureSheet& s, const FigureRecord& header);

// The take-off row of grid cells (texts by column, 1 first at [0]) as stored: every field of
// the grid at its width, by its store rule; fields the grid lacks blank-filled.
FigureRecord rowRecord(const FigureSheet& s, const std::vector<std::string>& cells);
// The grid cells of a stored take-off row (number column left empty).
std::vector<std::string> rowCells(const FigureSheet& s, const FigureRecord& r);
// Whether the cells hold take-off data (the data columns), and whether they hold anything the
// store keeps (take-off data or an attribute).
bool cellsHoldData(const FigureSheet& s, const std::vector<std::string>& cells);
bool cellsHoldRow(const FigureSheet& s, const std::vector<std::string>& cells);

}  // namespace estimator::takeoff::figure
