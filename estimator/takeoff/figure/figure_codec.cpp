/*
 * Converts screen text to fixed-width stored text, filters keys, and works out line checks, free
 * keys, Enter moves and SEQ searches. Widths count code points, so the storing functions decode
 * UTF-8, trim and align, then encode again. The SEQ functions build on the same storing rule,
 * which makes their keys comparable as strings. The functions keep no state; each result depends
 * on the arguments alone.
 */
#include "estimator/takeoff/figure/figure_codec.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "estimator/shell/records/record_layout.h"

namespace estimator::takeoff::figure {

namespace rec = shell::records;

namespace {

// Strips the ASCII blank only; tabs and ideographic spaces stay and count as content.
std::u32string trimmed(std::u32string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && s[a] == U' ') ++a;
  while (b > a && s[b - 1] == U' ') --b;
  return std::u32string(s.substr(a, b - a));
}

std::string right(std::u32string t, int width) {
  // Cuts before padding: the pad length is an unsigned subtraction and would wrap for a longer
  // text. The leading characters survive, so "12345" in 4 becomes "1234".
  if (t.size() > std::size_t(width)) t.resize(std::size_t(width));
  return rec::utf8Text(std::u32string(std::size_t(width) - t.size(), U' ') + t);
}

std::string left(std::u32string t, int width) {
  t.resize(std::size_t(width), U' ');
  return rec::utf8Text(t);
}

bool isNumber(std::u32string_view t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; });
}

}  // namespace

std::string storeText(std::string_view value, int width, Store how, std::string_view memberKind) {
  const std::u32string cps = rec::codePoints(value);
  const std::u32string t = trimmed(cps);
  if (t.empty()) return std::string(std::size_t(width), ' ');
  switch (how) {
    case Store::Right: return right(t, width);
    case Store::Left: return left(t, width);
    // Takes the untrimmed text, so leading blanks are kept, unlike in the other cases.
    case Store::AsIs: return left(cps, width);
    case Store::Storey: return isNumber(t) ? right(t, width) : left(t, width);
    case Store::Floor: return storeyText(rec::utf8Text(t)).substr(0, std::size_t(width));
    case Store::MarkOrDimension:
      return trimmed(rec::codePoints(memberKind)).empty() ? right(t, width) : left(t, width);
  }
  return left(t, width);
}

std::string storeyText(std::string_view value) {
  const std::u32string t = trimmed(rec::codePoints(value));
  if (t.empty()) return "  ";
  if (t == U"F" || t == U"B" || t == U"P" || t == U"R") return left(t, 2);
  return right(t, 2);
}

// The step is at the minimum itself: with 10, 9 rows give 10 but 10 rows give 20.
int gridRows(int rows, int minimum) { return rows < minimum ? minimum : rows + minimum; }

KeyRule keysOf(std::string letters, bool digits) {
  KeyRule k;
  k.digits = digits;
  k.letters = std::move(letters);
  return k;
}

KeyRule digitKeys() { return keysOf("", true); }

KeyRule anyKeys(bool upper) {
  KeyRule k;
  k.any = true;
  k.upper = upper;
  return k;
}

KeyRule noKeys() {
  KeyRule k;
  k.none = true;
  return k;
}

std::optional<char32_t> acceptKey(const KeyRule& rule, char32_t c) {
  if (rule.none) return std::nullopt;
  if (!rec::singleByteChar(c)) return std::nullopt;
  // Capitals are made before the letters are looked up, so a lower-case entry in `letters` can't
  // match while `upper` is set.
  if (rule.upper && c >= U'a' && c <= U'z') c = c - U'a' + U'A';
  if (rule.any) return c;
  if (c == U' ') return rule.blank ? std::optional<char32_t>(c) : std::nullopt;
  if (rule.digits && c >= U'0' && c <= U'9') return c;
  if (c < 0x80 && rule.letters.find(char(c)) != std::string::npos) return c;
  return std::nullopt;
}

std::u32string filterPaste(const KeyRule& rule, std::u32string_view text, int width) {
  std::u32string out;
  for (char32_t c : text) {
    // Counts accepted characters only: with digit keys and width 2, "a1b2c3" gives "12".
    if (out.size() >= std::size_t(width)) break;
    if (const auto k = acceptKey(rule, c)) out += *k;
  }
  return out;
}

LineCheck checkLine(std::string_view mark, const std::vector<std::string>& headerValues, bool rowsHoldData) {
  if (!trimmed(rec::codePoints(mark)).empty()) return LineCheck::Store;
  for (const std::string& v : headerValues)
    if (!trimmed(rec::codePoints(v)).empty()) return LineCheck::Refuse;
  return rowsHoldData ? LineCheck::Refuse : LineCheck::Remove;
}

int freeKey(const std::vector<int>& used) {
  // Duplicates and keys outside the range do no harm; a gap is reused, so 1, 2, 4 gives 3.
  const std::set<int> taken(used.begin(), used.end());
  for (int k = 1; k <= 9999; ++k)
    if (!taken.count(k)) return k;
  return 0;
}

// Rows count from 1. With columns 2..5, Enter at row 3, column 5 goes to row 4, column 2, and
// Shift+Enter there comes back. A cell outside the run on the near side first enters it in its own
// row.
std::optional<GridCell> gridEnter(GridCell at, bool shift, int first, int last, int rows) {
  if (!shift) {
    if (at.col < first) return GridCell{at.row, first};
    if (at.col < last) return GridCell{at.row, at.col + 1};
    if (at.row >= rows) return std::nullopt;
    return GridCell{at.row + 1, first};
  }
  if (at.col > last) return GridCell{at.row, last};
  if (at.col > first) return GridCell{at.row, at.col - 1};
  if (at.row <= 1) return std::nullopt;
  return GridCell{at.row - 1, last};
}

std::optional<int> orderProgress(int i, int n) {
  for (int k = 1; k <= 20; ++k) {
    // Half up: 0.05 * k * n in twentieths, exactly.
    const int share = (k * n * 2 + 20) / 40;
    if (share == i) return 5 * k;
  }
  return std::nullopt;
}

std::string seqKey(std::string_view seq) { return storeText(seq, 4, Store::Right); }

int seekSeq(const std::vector<std::string>& seqs, std::string_view seq, bool atMost) {
  const std::string want = seqKey(seq);
  // Searches from the end, so the last of equal SEQs wins. With `atMost` it is the last such row
  // by position, not the highest SEQ, unless the list is sorted.
  for (std::size_t r = seqs.size(); r-- > 0;) {
    // A blank key sorts below the digits and would otherwise match any number under `atMost`.
    if (trimmed(rec::codePoints(seqs[r])).empty()) continue;
    const std::string have = seqKey(seqs[r]);
    // String order follows number order because both keys are right-aligned: "  12" sorts before "
    // 100", the blank being below "0".
    if (atMost ? have <= want : have == want) return int(r) + 1;
  }
  return 1;
}

}  // namespace estimator::takeoff::figure
