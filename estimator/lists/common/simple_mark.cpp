/*
 * Carries a mark's two rows into box texts and back, the snapshot kept at reading supplying the
 * written cells that no box or blank range covers.
 */
#include "estimator/lists/common/simple_mark.h"

#include "estimator/shell/field_text.h"

namespace estimator::lists::common {

std::string SimpleMark::text(std::string_view control) const {
  const auto it = texts.find(control);
  return it == texts.end() ? std::string() : it->second;
}

SimpleMark readSimpleMark(const SimpleMarkLayout& layout, const std::u32string& first, const std::u32string& second) {
  SimpleMark m;
  m.snapshot = {first, second};
  for (std::u32string& l : m.snapshot) l.resize(std::size_t(layout.cells), U' ');
  m.texts = readMarkFields(layout.fields, m.snapshot);
  m.seq = shell::trimSpaces(markCells(first, layout.seqFirst, 4));
  return m;
}

void writeSimpleMark(const SimpleMarkLayout& layout, const SimpleMark& m, std::u32string& first, std::u32string& second) {
  std::vector<std::u32string> lines = m.snapshot;
  // A mark that was never read has no snapshot, so the rows' own cells serve as the base.
  if (lines.size() < 2) lines = {first, second};
  writeMarkFields(layout.fields, m.texts, lines, layout.cells, layout.blanks);
  std::u32string* rows[2] = {&first, &second};
  for (int k = 0; k < 2; ++k) {
    rows[k]->resize(std::size_t(layout.cells), U' ');
    // Columns count from 1, so cell 3 is index 2; cells past lastWritten keep what the row holds.
    for (int col = 3; col <= layout.lastWritten[k]; ++col)
      (*rows[k])[std::size_t(col - 1)] = lines[std::size_t(k)][std::size_t(col - 1)];
  }
}

}  // namespace estimator::lists::common
