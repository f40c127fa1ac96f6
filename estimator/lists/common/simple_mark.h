#pragma once
// A mark of a two-row list as a simple-mode face edits it: the texts of its boxes, the rows as
// read (every cell the face does not show goes back from them), and its SEQ.
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/common/mark_fields.h"

namespace estimator::lists::common {

struct SimpleMark {
  MarkTexts texts;                       // by box
  std::vector<std::u32string> snapshot;  // the mark's rows as read
  std::string seq;                       // trimmed
  std::string text(std::string_view control) const;
};

// How a face's boxes lie on the mark's rows: the boxes, the cells a row has, the SEQ's cells on
// the first row, the last cell the face writes on each row (from cell 3) and the ranges it
// writes as blanks.
struct SimpleMarkLayout {
  const std::vector<MarkField>& fields;
  int cells;
  int seqFirst;
  int lastWritten[2];
  std::vector<MarkCells> blanks;
};

SimpleMark readSimpleMark(const SimpleMarkLayout& layout, const std::u32string& first, const std::u32string& second);
// The boxes into cells 3..lastWritten of both rows, the rest of those cells from the snapshot;
// the code letters and the SEQ are never touched.
void writeSimpleMark(const SimpleMarkLayout& layout, const SimpleMark& mark, std::u32string& first, std::u32string& second);

}  // namespace estimator::lists::common
