/*
 * Moves text between a mark's sheet rows and the controls of its dialog, driven by a table of
 * MarkField entries. readMarkFields cuts each field's cells out with markCells and adapts them to
 * the control; writeMarkFields shapes each text with fieldCells and puts it back. Widths count
 * code points, not bytes, so Japanese text keeps its cell positions.
 */
#include "estimator/lists/common/mark_fields.h"

#include <stdexcept>

#include "estimator/shell/field_text.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::common {

namespace rec = shell::records;

std::string markCells(const std::u32string& line, int first, int width) {
  std::u32string out;
  for (int c = first; c < first + width; ++c) {
    const std::size_t at = std::size_t(c - 1);
    out.push_back(at < line.size() && line[at] != 0 ? line[at] : U' ');
  }
  return rec::utf8Text(out);
}

std::string trimmedCells(std::u32string_view cells) { return shell::trimSpaces(rec::utf8Text(cells)); }

std::string firstCharacters(std::string_view text, int n) {
  std::u32string cps = rec::codePoints(text);
  if (cps.size() > std::size_t(n)) cps.resize(std::size_t(n));
  return rec::utf8Text(cps);
}

std::string fieldCells(std::string_view text, int width, bool right) {
  std::u32string t = rec::codePoints(text);
  if (t.empty()) t = U" ";
  if (int(t.size()) > width) t.resize(std::size_t(width));
  std::u32string out(std::size_t(width), U' ');
  // `t` is no longer than `width` here, so the replacement keeps the result at exactly `width`.
  // "22" in four cells starts at offset 2 when right-aligned ("  22") and at 0 otherwise ("22  ").
  out.replace(right ? out.size() - t.size() : 0, t.size(), t);
  return rec::utf8Text(out);
}

MarkTexts readMarkFields(const std::vector<MarkField>& fields, const std::vector<std::u32string>& lines,
                         std::string_view singleEntry) {
  MarkTexts out;
  // Stands in for a row the mark does not have, so its fields read as blanks.
  static const std::u32string none;
  for (const MarkField& f : fields) {
    const std::u32string& line = std::size_t(f.line) < lines.size() ? lines[std::size_t(f.line)] : none;
    std::string text = markCells(line, f.first, f.width);
    // Compared untrimmed, so the field must read exactly "1"; the single-bar case below accepts
    // blanks around it.
    if (f.kind == MarkControl::Check) text = text == "1" ? "1" : "";
    else if (f.kind == MarkControl::Single) text = shell::trimSpaces(text) == "1" ? std::string(singleEntry) : "";
    else if (f.shown == MarkShown::Trimmed) text = shell::trimSpaces(text);
    else if (f.shown == MarkShown::RightTrimmed) text = shell::trimRight(text);
    // emplace keeps the first text if two fields name the same control.
    out.emplace(f.control, std::move(text));
  }
  return out;
}

void writeMarkFields(const std::vector<MarkField>& fields, const MarkTexts& texts, std::vector<std::u32string>& lines,
                     int cells, const std::vector<MarkCells>& blanks) {
  // Rows only grow here; one longer than `cells` keeps its tail.
  for (std::u32string& l : lines)
    if (int(l.size()) < cells) l.resize(std::size_t(cells), U' ');
  const auto put = [&](int line, int first, std::string_view text) {
    // Text for a row that is missing is dropped, and text running past the end of a row is cut
    // there.
    if (std::size_t(line) >= lines.size()) return;
    const std::u32string t = rec::codePoints(text);
    std::u32string& l = lines[std::size_t(line)];
    for (std::size_t i = 0; i < t.size() && std::size_t(first - 1) + i < l.size(); ++i) l[std::size_t(first - 1) + i] = t[i];
  };
  // Blanks go in before the fields, so a field lying within a blanked range still ends up with its
  // text.
  for (const MarkCells& b : blanks)
    for (int c = b.first; c <= b.last; ++c) put(b.line, c, " ");
  for (const MarkField& f : fields) {
    // A control absent from `texts` has its field overwritten with blanks, not left alone, so pass
    // the texts of every field in the table.
    const auto it = texts.find(f.control);
    std::string text = it == texts.end() ? std::string() : it->second;
    if (f.kind == MarkControl::Check) text = text == "1" ? "1" : " ";
    put(f.line, f.first, fieldCells(text, f.width, f.right));
  }
}

// "3" becomes " 3", while "12" and "123" come back trimmed only. Something like " B1" matches no
// case and returns with its blanks.
std::string storeyBoxText(std::string_view text) {
  const std::string t = shell::trimSpaces(text);
  if (!t.empty() && t.find_first_not_of("0123456789") == std::string::npos) return t.size() >= 2 ? t : " " + t;
  if (t == "F" || t == "f") return "F ";
  if (t == "R" || t == "r") return "R ";
  return std::string(text);
}

std::string markBoxText(std::string_view text, int width) {
  const std::string t = shell::trimSpaces(text);
  if (t.empty()) return std::string(text);
  return fieldCells(t, width, false);
}

// All fields are searched by column before any is tried by cell. The pointer leads into `fields`
// and holds only while that vector lives unchanged.
const MarkField* namedField(const std::vector<MarkField>& fields, std::string_view column, int line, int cell) {
  if (!column.empty())
    for (const MarkField& f : fields)
      if (f.column == column) return &f;
  for (const MarkField& f : fields)
    if (f.line == line && cell >= f.first && cell <= f.last()) return &f;
  return nullptr;
}

MarkField markFieldOf(const shell::records::RecordLayout& layout, std::string control, const std::string& column,
                      MarkControl kind, bool right, MarkShown shown) {
  for (std::size_t l = 0; l < layout.lines.size(); ++l)
    for (const auto& f : layout.lines[l].fields)
      if (f.column == column) return {std::move(control), column, int(l), f.first, f.width, kind, right, shown};
  throw std::logic_error("no column " + column + " in the record");
}

// Blank and empty values pass, so an unfilled field is not refused; "22 " passes too, while "D22",
// "2.5" and "-1" do not.
bool notANumber(std::string_view value) {
  for (const char c : value)
    if (c != ' ' && (c < '0' || c > '9')) return true;
  return false;
}

std::string numberFieldText(std::string_view caption, bool diameter) {
  const std::string field = "「" + std::string(caption) + "」には";
  return diameter ? field + "径を数字で入力して下さい（D22 は 22）。" : field + "本数を数字で入力して下さい。";
}

}  // namespace estimator::lists::common
