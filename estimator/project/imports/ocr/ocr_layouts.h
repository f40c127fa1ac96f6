#pragma once
// OcrLayouts: the record kinds of the OCR text as data. Each of the 23 target tables has one
// kind (a one-line record) or a pair of kinds (a first and a second line); each line is a list of
// fields, a field being a table column and the character positions it takes in the 80-position
// line (positions 1-2: the kind, 80: the delete mark). A field at position 0 is blank-filled: it
// takes no position and receives its width in blanks whatever the line holds.
//
// The wall-type take-off line WZ has two forms by its position 3 ("T": a grid-line row, anything
// else: a member row); both share the fields of line1 and add those of gridRow or memberRow.
#include <string_view>
#include <vector>

namespace estimator::project::imports::ocr {

inline constexpr int kLineWidth = 80;

struct OcrField {
  const char* column;
  int first;  // 1-based position; 0: blank-filled
  int width;
  bool blankFilled() const { return first == 0; }
};

struct OcrKind {
  const char* kind;              // "B1", "B9"
  const char* secondKind;        // "B2"; "" for a one-line kind
  const char* kindColumn;        // "区分Ｂ１"
  const char* secondKindColumn;  // "区分Ｂ２"; ""
  const char* table;
  int progress;              // the bar's percentage while this kind is converted
  const char* progressText;  // the progress form's detail line
  std::vector<OcrField> line1, line2;
  std::vector<OcrField> gridRow, memberRow;  // WZ only

  bool pair() const { return *secondKind != 0; }
};

// The 23 kinds in the order of their tables (storeys, foundations ... miscellaneous).
const std::vector<OcrKind>& ocrKinds();

// The kind of a line's positions 1-2, compared exactly (case and width count): its index in
// ocrKinds() and whether it is the second line of a pair; -1 for an unlisted kind.
int ocrKindIndex(std::u32string_view code, bool* second = nullptr);

}  // namespace estimator::project::imports::ocr
