/*
 * Judges whether a mark's fields are filled in sensibly, reading its rows as images in which one
 * character is one cell. markStoreyCheck ties the parts together: it asks HiddenFieldChk, which
 * takes its cell ranges from the kind table, whether a blank field matters, then tests both
 * storeys against a list of the form Kai_ListLoad builds, with the empty text at entry 0. The
 * remaining functions normalise typed keys and number texts. No state is kept between calls.
 */
#include "estimator/lists/common/kani_check.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "estimator/lists/common/list_kinds.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::common {

namespace {

bool inAny(const std::vector<CellRange>& ranges, int cell) {
  return std::any_of(ranges.begin(), ranges.end(), [cell](const CellRange& r) { return r.holds(cell); });
}

// A cell past the end of a short line reads as a space, so row images need no padding. Cell 0
// wraps to a huge index and reads as a space too.
char32_t cellAt(const std::u32string& line, int cell) {
  const std::size_t at = std::size_t(cell - 1);
  return at < line.size() ? line[at] : U' ';
}

// Cells first..first+n-1 of a row image, a missing cell as a space.
std::u32string cells(const std::u32string& row, int first, int n) {
  std::u32string out;
  // A zero character is turned into a space because Kai_ListLoad looks for blank names by
  // comparing with the space alone.
  for (int c = first; c < first + n; ++c) out.push_back(cellAt(row, c) == 0 ? U' ' : cellAt(row, c));
  return out;
}

bool vertical(std::string_view e) { return e == "基礎" || e == "柱" || e == "壁" || e == "階段" || e == "ﾊﾟﾗﾍﾟｯﾄ"; }
bool horizontal(std::string_view e) { return e == "梁" || e == "床"; }

}  // namespace

int HiddenFieldChk(std::string_view kind, int first, int last, const std::vector<std::u32string>& markLines) {
  const ListKind* k = findListKind(kind);
  // A list without a simple screen, such as 地下壁リスト, is found by its table name but carries no cell
  // rule, so it is refused like an unknown kind.
  if (k == nullptr || k->simpleKind.empty()) throw std::invalid_argument("no list of kind " + std::string(kind));
  const HiddenFieldRule& h = k->hidden;
  for (int line = 0; line < k->lines && line < int(markLines.size()); ++line) {
    const std::size_t l = std::size_t(line);
    for (int c = h.first; c <= h.last; ++c) {
      if (line == 0 && c >= first && c <= last) continue;  // the field under check lies on the mark's first row
      // The rule can be read two opposite ways. For 柱 the listed cells count, so cell 26 is
      // ignored because it falls between 17-25 and 27-30. For 梁 the listed cells are left out, so
      // cell 17 is ignored because 17-18 is listed.
      const bool counted = h.useCounted ? inAny(h.counted[l], c) : !inAny(h.skip[l], c);
      if (!counted) continue;
      const char32_t ch = cellAt(markLines[l], c);
      if (ch != U' ' && ch != 0) return 1;
    }
  }
  return 0;
}

std::vector<std::string> Kai_ListLoad(std::string_view element, const std::optional<std::vector<std::u32string>>& sheet,
                                      platform::db::Connection& project) {
  std::vector<std::string> list{""};
  const bool down = vertical(element), across = horizontal(element);
  if (!down && !across) return list;
  if (sheet) {
    for (const std::u32string& row : *sheet) {
      const std::u32string both = cells(row, 3, 4);
      const std::u32string v = both.substr(0, 2), h = both.substr(2, 2);
      const bool vBlank = v.find_first_not_of(U' ') == std::u32string::npos;
      const bool hBlank = h.find_first_not_of(U' ') == std::u32string::npos;
      if (down) {
        // A row with just 階水平 filled still adds a blank entry, so entry i stays the sheet's row i.
        // The closing blank row adds nothing here, unlike in the horizontal case below.
        if (vBlank && hBlank) break;
        list.push_back(shell::records::utf8Text(v));
        continue;
      }
      // The order of these tests decides the entry. Rows with 階垂直 F, 1, 2 and no 階水平 give "F",
      // then an empty entry because the one before it is F, then "2" because the one before it is
      // now empty.
      if (!hBlank) {
        list.push_back(shell::records::utf8Text(h));
      } else if (vBlank) {
        list.emplace_back();  // the sheet ends here; its blank entry stays
        break;
      } else if (shell::trimSpaces(list.back()) == "F") {
        list.emplace_back();  // a storey above the foundation with no level name of its own
      } else {
        list.push_back(shell::records::utf8Text(v));
      }
    }
    return list;
  }
  for (const shell::lookups::StoreyRow& r : shell::lookups::readStoreys(project))
    list.push_back(down ? r.vertical() : r.horizontalName());
  return list;
}

std::string Int_Text(std::string_view text) {
  const std::string t = shell::trimSpaces(text);
  if (t.empty()) return std::string(text);
  const std::optional<double> v = shell::parseNumericText(t);
  if (!v) return std::string(text);
  const double r = std::nearbyint(*v);  // the default rounding: halves to even
  // The test must come before the cast, since converting a double outside the target range is
  // undefined. It looks at the rounded value: 2147483647.4 passes as 2147483647, while
  // 2147483647.5 rounds to 2147483648 and throws.
  if (r < double(std::numeric_limits<std::int32_t>::min()) || r > double(std::numeric_limits<std::int32_t>::max()))
    throw std::out_of_range("Int_Text: " + t + " is beyond a whole number");
  return std::to_string(static_cast<std::int32_t>(r));
}

// A blank storey passes by matching a blank entry, which Kai_ListLoad provides at entry 0. A list
// built without one would refuse blank storeys.
bool storeyListed(const std::vector<std::string>& list, std::string_view storey) {
  const std::string wanted = shell::trimSpaces(storey);
  return std::any_of(list.begin(), list.end(), [&](const std::string& s) { return shell::trimSpaces(s) == wanted; });
}

std::optional<KaniFinding> markStoreyCheck(std::string_view kind, std::string_view mark, std::string_view low,
                                           std::string_view top, const std::vector<std::u32string>& lines,
                                           const std::vector<std::string>& storeys) {
  const auto found = [](const char* key, const char* control) { return KaniFinding{key, control}; };
  if (shell::isBlankText(mark) && HiddenFieldChk(kind, 3, 10, lines) == 1) return found("記号", "imTxt_Kigou");
  // The mark's own cells 3-10 are not excluded here, so a mark entered alone already makes a blank
  // lowest storey a finding.
  if (shell::isBlankText(low) && HiddenFieldChk(kind, 11, 12, lines) == 1) return found("階(1)", "imTxt_Kai(0)");
  if (!storeyListed(storeys, low)) return found("階(1)", "imTxt_Kai(0)");
  if (shell::isBlankText(top)) return std::nullopt;
  if (!storeyListed(storeys, top)) return found("階(1)", "imTxt_Kai(1)");
  // The position of a storey in the list from entry 1 (past the end when it is not there).
  const auto position = [&storeys](std::string_view s) {
    const std::string t = shell::trimSpaces(s);
    for (std::size_t i = 1; i < storeys.size(); ++i)
      if (shell::trimSpaces(storeys[i]) == t) return i;
    return storeys.size();
  };
  // With the entries "", B1, 1, 2, a lowest storey 2 and a top storey 1 compare as 2 < 3 and give
  // a finding; equal storeys pass. A blank lowest storey is not found from entry 1 on and lands at
  // 4, so a filled top storey is then a finding as well.
  if (position(top) < position(low)) return found("階(1)", "imTxt_Kai(1)");
  return std::nullopt;
}

std::optional<char32_t> faceBoxKey(char32_t ch, std::u32string_view accepted) {
  if (ch == 8 || ch == 9 || ch == 10) return ch;
  // Upper-casing comes before the lookup, so `accepted` needs capitals: with kFaceStoreys a typed
  // b passes as B, while c becomes C and is refused.
  if (ch >= U'a' && ch <= U'z') ch = ch - U'a' + U'A';
  if (accepted.find(ch) != std::u32string_view::npos) return ch;
  return std::nullopt;
}

std::optional<char32_t> faceMarkKey(char32_t ch) {
  // Half-width katakana, U+FF61 to U+FF9F, is the one range above 0x7F that passes. Backspace, Tab
  // and Esc pass as plain ASCII.
  if (ch == 13 || (ch > 0x7f && !(ch >= 0xff61 && ch <= 0xff9f))) return std::nullopt;
  return ch;
}

}  // namespace estimator::lists::common
