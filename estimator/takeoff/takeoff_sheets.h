#pragma once
// The take-off coding sheets as data: B9 (foundations, 基礎拾い), C9 (columns, 柱拾い), G9
// (beams, 梁拾い), S8 (footing-slab data, 礎版拾い), S9 (slab data, スラブ拾い), S7 (floors one
// by one, 床１本拾い), W9 (walls, 壁拾い) and WZ (wall-type structures, 壁式拾い), and the records of
// X9 (stairs, 階段拾い), R9 (parapets, パラペット拾い) and Z8 (miscellaneous data, 雑資料拾い). One record
// is one sheet line: cells 1-2 the code letters, the fields, the last four cells the sequence
// number. Each sheet's record map (cells, typing class, when Enter right-justifies, where Enter
// and Shift+Enter go) and everything else in which the screens differ (form, lock, undo number,
// enabling code, figure screen, marker cells, the cells that decide whether a line is a record,
// how each field is formatted on saving) stand in one table.
//
// WZ's line headers and element lines put different fields into the same cells, so its map holds
// both (overlapping) and estimator/takeoff/wall_type reads and writes a line by its kind.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "estimator/shell/records/record_layout.h"

namespace estimator::takeoff {

enum class SheetId { B9, C9, G9, S8, S9, S7, W9, WZ, X9, R9, Z8 };

// How a field's cells become the stored value.
enum class Format {
  AsIs,           // the cells as they stand
  Left,           // trimmed, left-aligned (Fmt_Left)
  LeftUpper,      // upper-cased, trimmed, left-aligned (Fmt_LeftUpper)
  Storey,         // the storey format (Kai_Format)
  StoreyRepeat,   // the storey format, two blanks when it repeats the first storey (not in comment lines)
  SpanMark,       // G9 記号: 8 cells in a span line, all 10 in a line header or a comment line
};

// What a comment line ("**" in cells 3 and 4) types.
enum class CommentKeys {
  AnyEverywhere,  // every cell any character, case kept
  AnyButKind,     // every cell but the kind cell 3, which keeps its own class
};

struct TakeoffSheet {
  SheetId id = SheetId::B9;
  std::string code;          // "C9": the code letters
  std::string table;         // 柱拾い
  std::string codeColumn;    // 区分Ｃ９, always written as the code
  std::string form;          // Frm_H2
  std::string opener;        // Com_H2_Click
  std::string caption;       // 柱拾い
  std::string copyCode;      // "H2": the sheet's code in the copy state
  std::string enablingCode;  // "H2": the main frame's code of the screen
  int lock = 0;              // taken by the opener, released on close (unless handed over)
  int undoNumber = 0;
  int choiceKey = 0;         // 拾い入力画面選択2 key of its figure input; 0: none
  std::string figureForm;    // Frm_H2_Sub; empty: no figure input
  std::string commentWhere;  // the comment lines its figure input refuses (fixed SQL, no input)
  shell::records::RecordLayout layout;
  int lastFieldCell = 0;     // L: Right wraps from it, End goes to it
  int blankTestLast = 0;     // a line whose cells 3..this are blank is no record
  int markerLoad = 0;        // the cell prepared rows get a blank in when loading
  int markerAdd = 0;         // ... and when "行追加" adds rows
  int rowsPerRecordLoaded = 2;  // loading leaves as many blank rows again as records (G9: none)
  bool maximised = true;
  int widthPixels = 1018;    // the window's width when it is not maximised (627 high)
  int frozenColumns = 0;     // "列固定" (G9 19, S7 42, W9 26); 0: the sheet has no column fixing
  bool lineHeaders = false;  // "T" in cell 3 makes a line header: cells 4-15 upper-cased
  CommentKeys commentKeys = CommentKeys::AnyEverywhere;
  // What the code-letter cells 1-2 take when typed into outside a comment line: 100 any
  // single-byte character as typed, 0 the same upper-cased.
  int codeCellsClass = 100;
  // The code letters and the SEQ locked in every row, the SEQ pale yellow (W9, WZ, X9, R9, Z8).
  bool codeAndSeqLocked = false;
  std::vector<std::pair<std::string, Format>> formats;  // fields saved other than as they stand
  bool reselectOnMouseUp = true;
  bool voidListInMenu = true;  // ﾘｽﾄ offers "V1 ボイド" (all but W9)
  // Menu items the sheet writes its own way (object name, caption), over the frame's.
  std::vector<std::pair<std::string, std::string>> menuCaptions;
  std::string insertBlankCaption;
  std::string insertCopiedCaption;
  // Caption bands over runs of fields (ends, formwork, plates ...), above the fields' own.
  struct Band {
    int first = 0;
    int last = 0;
    std::string text;
  };
  std::vector<Band> headingGroups;
  // Fields whose empty first cell Enter fills with a space when leaving them (not in comment
  // lines), by their first cell.
  std::vector<int> spacePadFields;
  // The cells between two data ranges that are never typed (X9 72-74, R9 55-79, Z8 47-74): the
  // cursor steps over them, whole lines copied carry them (R9 keeps its bar entries there); 0: none.
  int untypedFirst = 0;
  int untypedLast = 0;

  int cells() const { return layout.cells; }
  Format formatOf(std::string_view column) const;
  bool hasFigureInput() const { return !figureForm.empty(); }
};

const TakeoffSheet& takeoffSheet(SheetId id);
// The sheets in their order, each with its screen: B9, C9, G9, S7, S8, S9, W9, WZ, X9, R9, Z8.
const std::vector<const TakeoffSheet*>& takeoffSheets();
// Every sheet's record: the same sheets, as each has its screen.
const std::vector<const TakeoffSheet*>& takeoffRecordSheets();
// By its code ("C9"), form ("Frm_H2") or opener; nullptr for another name.
const TakeoffSheet* findTakeoffSheet(std::string_view name);

// Cells 3 and 4 of a line hold "**".
bool isCommentLine(std::u32string_view line);
// Cell 3 of a line holds "T".
bool isLineHeader(std::u32string_view line);

}  // namespace estimator::takeoff
