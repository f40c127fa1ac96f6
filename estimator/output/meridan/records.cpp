/*
 * Builds the fixed-length CP932 records of the export, one header layout and one detail layout for
 * each version. A detail record starts as blanks in a Bytes buffer, gets its zero spans and zero
 * numbers, and then has the real fields written over them, so the fills must come first. Text is
 * converted from UTF-8 before it is measured, since widths count bytes and a two-byte character
 * must not be cut in half. Numbers too large for their digits raise FieldOverflow instead of
 * shifting the fields after them.
 */
#include "estimator/output/meridan/records.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "platform/text/cp932.h"

namespace estimator::output::meridan {

namespace {

bool isLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// A lead byte that ends the string counts as one byte, so a walk by this length never steps past
// the end.
std::size_t charLength(std::string_view b, std::size_t at) { return isLead(static_cast<unsigned char>(b[at])) && at + 1 < b.size() ? 2 : 1; }

// Pads but never cuts: a number longer than the width comes back longer and would overwrite the
// next field. checkPath and quantityDigits test the range beforehand.
std::string digits(long long n, int width) {
  std::string s = std::to_string(n);
  return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(s.size()))), '0') + s;
}

using Span = std::pair<int, int>;  // first and last byte, from 1

// A record under construction: positions from 1.
class Bytes {
 public:
  explicit Bytes(std::size_t size) : b_(size, ' ') {}
  // Both ends of a span are included, so {30, 30} fills one byte.
  void fill(std::initializer_list<Span> spans, char c) {
    for (const auto& [from, to] : spans) b_.replace(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1), static_cast<std::size_t>(to - from + 1), c);
  }
  // Overwrites as many bytes as it is given. Bytes reaching past the end would lengthen the
  // record, so position and size must stay within it.
  void put(int pos, std::string_view bytes) { b_.replace(static_cast<std::size_t>(pos - 1), bytes.size(), bytes); }
  // width w, d decimals, b leading blanks, holding the integer text t ("" for zero)
  void number(int pos, int w, int d, int blanks, const std::string& t = {}) {
    // Digits left for the whole part: width 12 with 3 decimals and 1 blank leaves 7, so "1"
    // becomes " 0000001.000". The text t must not be longer than this.
    const int whole = w - blanks - (d > 0 ? d + 1 : 0);
    std::string s(static_cast<std::size_t>(blanks), ' ');
    s += std::string(static_cast<std::size_t>(whole - static_cast<int>(t.size())), '0') + t;
    if (d > 0) s += "." + std::string(static_cast<std::size_t>(d), '0');
    put(pos, s);
  }
  void numbers(std::initializer_list<int> positions, int w, int d, int blanks) {
    for (int p : positions) number(p, w, d, blanks);
  }
  // text field: cut without splitting a character, the rest of the field as it was
  void text(int pos, std::size_t width, std::string_view utf8) {
    const std::string bytes = platform::text::utf8ToCp932(utf8);
    // The cut comes back padded to the full width; the padding is taken off again below so that a
    // short text leaves the rest of the field untouched.
    std::string cut = cutWithoutSplit(bytes, width);
    while (cut.size() > bytes.size() && !cut.empty() && cut.back() == ' ') cut.pop_back();
    put(pos, cut);
  }
  void single(int pos, std::size_t width, std::string_view utf8) {
    // alignAt puts a blank where a two-byte character would straddle the width, so the plain byte
    // cut below cannot split one.
    const std::string bytes = alignAt(platform::text::utf8ToCp932(utf8), width);
    if (bytes.empty()) return;
    put(pos, bytes.substr(0, std::min(width, bytes.size())));
  }
  void pair(int pos, std::size_t width, std::string_view utf8) {
    const std::string bytes = alignAt(platform::text::utf8ToCp932(utf8), width);
    if (bytes.empty()) return;
    // A text that fits one field goes into the second of the two and the first stays as it was.
    // With width 20 at position 61, a 20-byte text lands at 81, while a 30-byte text puts 20 bytes
    // at 61 and 10 at 81. Anything beyond both fields is dropped.
    if (bytes.size() <= width) {
      put(pos + static_cast<int>(width), bytes);
      return;
    }
    put(pos, bytes.substr(0, width));
    std::string second = cutWithoutSplit(bytes.substr(width), width);
    put(pos + static_cast<int>(width), second);
  }
  // Moves the buffer out, so the object is not to be used afterwards.
  std::string take() { return std::move(b_); }

 private:
  std::string b_;
};

// The marks of a record kind (version 2 form; version 7 adds a blank after the level digit).
std::string marks(const Record& r) {
  // With several divisions, sections and works sit one level deeper, and the digit in their mark
  // goes up by one with them.
  switch (r.kind) {
    case Kind::Division:
      return "S2SM  07";
    case Kind::Section:
      return r.multiDivision ? "S3SM  09" : "S2SM  07";
    case Kind::Work:
      return r.multiDivision ? "S4MM  00" : "S3MM  00";
    case Kind::Item:
      return "M0 M  10";
  }
  return {};
}

std::string itemName(const Record& r) { return r.kind == Kind::Item ? r.material : r.name; }

// The limit is the largest number the path digits hold, 999 or 9999. The level must be 1 to 4: it
// counts the path entries read, and the callers also index the path with level - 1.
void checkPath(const Record& r, int limit) {
  for (int i = 0; i < r.level; ++i)
    if (r.path[static_cast<std::size_t>(i)] < 0 || r.path[static_cast<std::size_t>(i)] > limit) throw FieldOverflow(itemName(r), "連番");
}

const std::string& unitOne() {
  static const std::string u = platform::text::utf8ToCp932("式  ");
  return u;
}

std::string v2Detail(const Record& r) {
  checkPath(r, 999);
  Bytes b(500);
  // Background first: later puts replace parts of these zeros, such as the flag at 181, and
  // whatever is not replaced stays in the record.
  b.fill({{1, 28}, {30, 30}, {35, 36}, {181, 183}, {198, 198}, {249, 251}, {266, 266}, {317, 319}, {334, 334}, {429, 430}, {478, 479}, {500, 500}},
         '0');
  b.numbers({141, 209, 277}, 12, 3, 0);
  b.numbers({157, 225, 293}, 11, 0, 1);
  b.numbers({168, 236, 304}, 13, 0, 1);
  b.number(431, 11, 3, 1);
  if (r.kind == Kind::Division || r.kind == Kind::Section) b.fill({{442, 477}}, '0');
  if (r.kind == Kind::Item) b.fill({{447, 459}}, '0');

  b.put(1, std::to_string(r.level));
  for (int i = 0; i < r.level; ++i) b.put(2 + 3 * i, digits(r.path[static_cast<std::size_t>(i)], 3));
  // The number of the record's own level is repeated here. Level 4 with path 1, 1, 2, 5 gives
  // "4001001002005" from byte 1 and "005" at 26.
  b.put(26, digits(r.path[static_cast<std::size_t>(r.level - 1)], 3));
  b.put(29, marks(r));
  if (r.kind == Kind::Division) b.single(37, 24, r.name);
  if (r.kind == Kind::Section || r.kind == Kind::Work) b.text(37, 24, r.name);
  if (r.kind == Kind::Item) {
    b.pair(61, 20, r.material);
    b.pair(101, 20, r.designation);
  }
  // The same quantity, unit and flag go into three blocks 68 bytes apart. The 12-byte quantity
  // ends just where the unit begins.
  for (int block : {141, 209, 277}) {
    if (r.kind == Kind::Item) {
      b.put(block, r.quantity.text);
      b.put(block + 12, cutWithoutSplit(platform::text::utf8ToCp932(r.unit), 4));
      b.put(block + 40, std::string(1, r.quantity.flag));
    } else {
      // A heading has no quantity of its own and is written as one 式.
      b.number(block, 12, 3, 1, "1");
      b.put(block + 12, unitOne());
      b.put(block + 40, "0");
    }
  }
  if (r.kind == Kind::Item && r.buildingBranch) b.pair(345, 20, r.remark);
  // Exterior items get the mark too when there is a single division; version 7 marks building
  // items only.
  if (r.kind == Kind::Item && r.pc && (r.buildingBranch || !r.multiDivision)) b.put(365, "PC");
  if (r.kind == Kind::Division || r.kind == Kind::Section) b.put(385, platform::text::utf8ToCp932("            計          "));
  if (r.kind == Kind::Work) b.put(385, platform::text::utf8ToCp932("        小        計    "));
  // A division keeps the zeros filled in above.
  if (r.kind != Kind::Division) b.put(442, "20");
  b.put(444, r.kind == Kind::Work || r.kind == Kind::Item ? cutWithoutSplit(r.workAccount, 3) : "000");
  // Has to follow the zero fill of 442 to 477, which covers this byte.
  if (r.kind == Kind::Section && !r.multiDivision) b.put(458, " ");
  return b.take();
}

// Follows the steps of v2Detail with other positions: a two-digit level, four digits for each path
// number, a 13-byte quantity, and a fourth quantity block at 1613 away from the other three.
std::string v7Detail(const Record& r) {
  checkPath(r, 9999);
  Bytes b(2816);
  b.fill({{1, 70},       {285, 287},   {303, 303},   {359, 361},   {377, 377},   {433, 435},   {451, 451},   {566, 567},
          {579, 626},    {659, 697},   {1517, 1527}, {1560, 1612}, {1658, 1660}, {1676, 1676}, {1705, 1717}, {1958, 1970},
          {1983, 1988},  {2007, 2009}, {2056, 2075}, {2158, 2177}, {2260, 2279}, {2362, 2381}, {2503, 2510}, {2517, 2527},
          {2534, 2541},  {2548, 2558}, {2565, 2572}, {2579, 2589}, {2596, 2603}, {2610, 2620}, {2812, 2816}},
         '0');
  b.numbers({240, 314, 388, 1613}, 13, 3, 1);
  b.numbers({257, 331, 405, 1630}, 15, 1, 1);
  b.numbers({272, 346, 420, 1645}, 13, 0, 1);
  b.number(568, 11, 3, 1);

  b.put(1, digits(r.level, 2));
  for (int i = 0; i < r.level; ++i) b.put(3 + 4 * i, digits(r.path[static_cast<std::size_t>(i)], 4));
  b.put(67, digits(r.path[static_cast<std::size_t>(r.level - 1)], 4));
  std::string m = marks(r);
  b.put(71, m.substr(0, 2) + " " + m.substr(2));
  if (r.kind == Kind::Division) b.single(80, 32, r.name);
  if (r.kind == Kind::Section || r.kind == Kind::Work) b.text(80, 32, r.name);
  if (r.kind == Kind::Item) {
    b.pair(112, 32, r.material);
    b.pair(176, 32, r.designation);
  }
  for (int block : {240, 314, 388, 1613}) {
    if (r.kind == Kind::Item) {
      b.put(block, r.quantity.text);
      b.put(block + 13, cutWithoutSplit(platform::text::utf8ToCp932(r.unit), 4));
      b.put(block + 45, std::string(1, r.quantity.flag));
    } else {
      b.number(block, 13, 4, 1, "1");
      b.put(block + 13, unitOne());
      b.put(block + 45, "0");
    }
  }
  if (r.kind == Kind::Item && r.buildingBranch) b.pair(462, 20, r.remark);
  if (r.kind == Kind::Item && r.pc && r.buildingBranch) b.put(482, "PC");
  if (r.kind == Kind::Division || r.kind == Kind::Section) b.put(502, platform::text::utf8ToCp932("                計              "));
  if (r.kind == Kind::Work) b.put(502, platform::text::utf8ToCp932("           小        計         "));
  if (r.kind != Kind::Division) b.put(579, cutWithoutSplit(r.buildingAccount, 2));
  b.put(581, r.kind == Kind::Work || r.kind == Kind::Item ? cutWithoutSplit(r.workAccount, 4) : "0000");
  b.put(1516, "1");
  // Written from the left without zeros in front, the rest of the field staying blank.
  if (r.kind == Kind::Item) b.text(1989, 8, std::to_string(r.division));
  return b.take();
}

}  // namespace

// As a runtime_error it reaches the catch in writeMeridanFile before the commit, so one oversized
// number fails the whole export.
FieldOverflow::FieldOverflow(const std::string& item, const std::string& field)
    : std::runtime_error("「" + item + "」の" + field + "が出力できる桁を超えています。") {}

// Has to agree with the buffer sizes used by the detail and header builders.
std::size_t recordSize(Version v) { return v == Version::V2 ? 500 : 2816; }

// The result is exactly width bytes, padded with blanks. Two two-byte characters cut to 3 give the
// first character and one blank.
std::string cutWithoutSplit(std::string_view bytes, std::size_t width) {
  std::size_t n = 0;
  while (n < bytes.size()) {
    const std::size_t len = charLength(bytes, n);
    if (n + len > width) break;
    n += len;
  }
  std::string out(bytes.substr(0, n));
  out.resize(width, ' ');
  return out;
}

// Example with w = 20: one single-byte character followed by ten two-byte ones has its last
// character starting on byte 20. A blank goes in there and the character moves to byte 21, the
// start of the next field.
std::string alignAt(std::string_view bytes, std::size_t w) {
  std::string out(bytes);
  if (bytes.size() < w || w == 0) return out;
  for (std::size_t n = 0; n < bytes.size(); n += charLength(bytes, n)) {
    if (n + 1 == w && charLength(bytes, n) == 2) {
      out.insert(n, 1, ' ');
      break;
    }
    if (n >= w) break;
  }
  return out;
}

// 1.2345 becomes " 0000001.235" in version 2 and " 0000001.2345" in version 7.
std::string quantityDigits(Version v, double value, const std::string& item) {
  // held to four decimals, then the last shown decimal rounded half up
  const auto tenThousandths = static_cast<long long>(std::floor(std::fabs(value) * 10000 + 0.5));
  const int decimals = v == Version::V2 ? 3 : 4;
  const long long shown = v == Version::V2 ? (tenThousandths + 5) / 10 : tenThousandths;
  const long long scale = v == Version::V2 ? 1000 : 10000;
  // Tested after rounding, because rounding can add a digit: 9999999.9996 fits version 7 but
  // rounds up to 10000000.000 in version 2 and throws.
  if (shown / scale >= 10'000'000) throw FieldOverflow(item, "数量");
  return std::string(value < 0 ? "-" : " ") + digits(shown / scale, 7) + "." + digits(shown % scale, decimals);
}

std::string headerRecord(Version v, std::string_view title) {
  const std::string t = platform::text::utf8ToCp932(title);
  if (v == Version::V2) {
    // Assembled by appending, so changing the length of one piece shifts everything after it.
    std::string b = "0000000000000000000000000000 0    01                        ";
    b += cutWithoutSplit(t, 40);
    b += std::string(40, ' ');
    for (int i = 0; i < 3; ++i) b += " 0000000.000     0000000000 000000000000000              0          ";
    b += std::string(40, ' ');
    b += platform::text::utf8ToCp932("　　総　　合　　計      ");
    b += std::string(20, ' ');
    b += "00 000000.000                                    00                    0";
    return b;
  }
  Bytes b(2816);
  b.fill({{1, 70}, {280, 282}, {348, 350}, {416, 418}, {633, 671}, {782, 782}, {853, 861}, {894, 894}, {1044, 1044}, {1094, 1098},
          {2598, 2608}, {2629, 2634}, {2816, 2816}},
         '0');
  b.put(2597, "1");
  b.numbers({240, 308, 376}, 12, 3, 1);
  b.numbers({256, 324, 392}, 11, 0, 1);
  b.numbers({267, 335, 403}, 13, 0, 1);
  b.number(550, 11, 3, 1);
  // The title is written twice, each copy cut on its own; the 128-byte one ends right before the
  // number at 240.
  b.put(80, cutWithoutSplit(t, 32));
  b.put(112, cutWithoutSplit(t, 128));
  return b.take();
}

std::string detailRecord(Version v, const Record& r) { return v == Version::V2 ? v2Detail(r) : v7Detail(r); }

}  // namespace estimator::output::meridan
