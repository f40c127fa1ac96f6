/*
 * Converts between a sheet row of one-character cells and the texts of an entry row, and decides
 * what may be typed and what is asked on leaving. Cell numbers are 1-based and count code points,
 * not bytes, so rows are u32 strings. Reading and writing use the same cell positions, which must
 * change together.
 */
#include "estimator/lists/opening/opening_face.h"

#include <stdexcept>

#include "estimator/lists/common/kani_check.h"
#include "estimator/lists/common/list_format.h"
#include "estimator/lists/common/mark_fields.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::opening {

namespace {

namespace rec = shell::records;

// Overwrites cells from the 1-based position first, padding a short row with blanks. Two
// characters at 11 on an empty row make it 12 long, with ten blanks in front.
void put(std::u32string& row, int first, const std::string& text) {
  const std::u32string t = rec::codePoints(text);
  if (row.size() < std::size_t(first - 1 + t.size())) row.resize(std::size_t(first - 1) + t.size(), U' ');
  for (std::size_t i = 0; i < t.size(); ++i) row[std::size_t(first - 1) + i] = t[i];
}

std::string blankEmpty(std::string s) { return shell::isBlankText(s) ? std::string() : s; }

}  // namespace

OpeningEntry readOpeningEntry(const std::u32string& row) {
  OpeningEntry e;
  e.mark = shell::trimRight(common::markCells(row, 3, 8));
  if (shell::isBlankText(e.mark)) e.mark.clear();
  e.shape = common::markCells(row, 11, 2);
  e.w = shell::trimSpaces(common::markCells(row, 13, 6));
  e.h = shell::trimSpaces(common::markCells(row, 19, 6));
  e.a = shell::trimSpaces(common::markCells(row, 25, 6));
  e.b = shell::trimSpaces(common::markCells(row, 31, 6));
  return e;
}

void writeOpeningEntry(const OpeningEntry& e, std::u32string& row) {
  put(row, 3, common::fieldCells(e.mark, 8, false));
  put(row, 11, common::fieldCells(e.shape, 2, false));
  put(row, 13, common::fieldCells(e.w, 6, true));
  put(row, 19, common::fieldCells(e.h, 6, true));
  put(row, 25, common::fieldCells(e.a, 6, true));
  put(row, 31, common::fieldCells(e.b, 6, true));
}

std::vector<OpeningListRow> openingMarkList(const std::vector<std::u32string>& rows) {
  std::vector<OpeningListRow> out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    OpeningListRow r;
    r.number = int(i) + 1;
    r.mark = blankEmpty(shell::trimRight(common::markCells(rows[i], 3, 8)));
    // Not trimmed, so a right-aligned width keeps its leading blanks; only a wholly blank one
    // becomes empty.
    r.w = blankEmpty(common::markCells(rows[i], 13, 6));
    r.h = blankEmpty(common::markCells(rows[i], 19, 6));
    r.seq = shell::trimSpaces(common::markCells(rows[i], 57, 4));
    out.push_back(std::move(r));
  }
  return out;
}

const std::vector<std::string>& openingShapeCodes() {
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> c{"  "};
    // Padded to two characters to match how cells 11-12 hold the shape.
    for (int n = 1; n <= 13; ++n) c.push_back(n < 10 ? " " + std::to_string(n) : std::to_string(n));
    return c;
  }();
  return codes;
}

// Compares text after trimming, so " 7" gives 7 while "07" and "14" give 0.
int openingShapeNumber(std::string_view shape) {
  const std::string t = shell::trimSpaces(shape);
  for (int n = 1; n <= 13; ++n)
    if (t == std::to_string(n)) return n;
  return 0;
}

std::string openingPanelKey(std::string_view shape) { return "panel\\" + std::to_string(openingShapeNumber(shape)); }

std::optional<char32_t> openingMarkKey(char32_t ch) {
  if (ch == 13) return std::nullopt;
  // Half-width katakana lie above ASCII yet take one cell, so U+FF71 passes while its full-width
  // form U+30A2 is refused.
  if (ch > 0x7f && !(ch >= 0xff61 && ch <= 0xff9f)) return std::nullopt;  // double-byte
  return ch;
}

std::optional<char32_t> openingDimensionKey(char32_t ch) {
  // Besides digits only backspace, tab, line feed and escape pass, so a sign or decimal point
  // cannot be typed.
  if ((ch >= U'0' && ch <= U'9') || ch == 8 || ch == 9 || ch == 10 || ch == 27) return ch;
  return std::nullopt;
}

std::optional<std::string> openingCheck(const OpeningEntry& entry, const std::u32string& row) {
  if (shell::isBlankText(entry.mark)) {
    if (common::HiddenFieldChk("建具", 3, 10, {row}) == 1) return "記号";
    return std::nullopt;
  }
  std::string w = entry.w;
  try {
    // If the conversion throws, w keeps the entry's own text, which is neither empty nor "0", and
    // no question is asked.
    w = shell::trimSpaces(common::Int_Text(entry.w));
  } catch (const std::out_of_range&) {
    // A width past the 32-bit range is still a width given.
  }
  if (w.empty() || w == "0") return "寸法Ｗ";
  return std::nullopt;
}

const std::vector<OpeningGuideText>& openingGuideTexts() {
  // The keys must stay identical to the strings openingCheck() returns, since those name the
  // question to ask.
  static const std::vector<OpeningGuideText> texts = {
      {kOpeningCheckSection, "記号", "記号が入力されていません。よろしいですか？"},
      {kOpeningCheckSection, "寸法Ｗ", "寸法Ｗが入力されていません。よろしいですか？"},
  };
  return texts;
}

}  // namespace estimator::lists::opening
