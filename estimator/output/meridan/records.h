#pragma once
// The records of the cost-estimating text file: fixed-width CP932 byte records, 500 bytes in
// version 2 and 2816 in version 7, each written with CR LF after it. Positions count bytes from
// 1; a double-byte character counts two. A header record opens the file; then headings (division,
// section, work) and items, each carrying the sequence numbers of its ancestors and itself.
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace estimator::output::meridan {

enum class Version { V2 = 2, V7 = 7 };
std::size_t recordSize(Version v);

// A value that the layout cannot hold (a sequence number past 999 / 9999, a quantity of
// 10,000,000 or more): the export fails naming the item and the field.
struct FieldOverflow : std::runtime_error {
  FieldOverflow(const std::string& item, const std::string& field);
};

// The item quantity as the file holds it: the sign (blank or "-") and the value with seven
// integer digits and three (V2) or four (V7) decimals; the decimals flag "0" to "3".
struct QuantityText {
  std::string text;
  char flag = '2';
};

enum class Kind { Division, Section, Work, Item };

struct Record {
  Kind kind = Kind::Item;
  bool multiDivision = true;  // four levels (division, section, work, item), else three
  int level = 1;              // 1 .. 4 (multi) or 1 .. 3
  std::array<int, 4> path{};  // sequence numbers, level 1 first; path[level - 1] is its own
  bool buildingBranch = true; // under the section "建築工事" (not an exterior work)
  std::string name;           // a heading's name (UTF-8)
  std::string material, designation, remark;  // an item's texts
  bool pc = false;            // a material item of PC区分コード 1
  QuantityText quantity;      // an item's; headings hold 1
  std::string unit;           // an item's unit, at most four bytes
  std::string workAccount;    // the work's account code (3 characters in V2, 4 in V7)
  std::string buildingAccount = "20";  // V7: the building account code, 2 characters
  int division = 0;           // V7: an item's structure division code
};

// The header record: the project title cut to its field without splitting a double-byte character.
std::string headerRecord(Version v, std::string_view title);
// A heading or item record. Throws FieldOverflow for a sequence number the layout cannot hold.
std::string detailRecord(Version v, const Record& r);

// Field rules, exposed for the tests. Bytes in and out are CP932.
// The first `width` bytes, or one fewer when the last would be the first half of a double-byte
// character; blank-padded to width.
std::string cutWithoutSplit(std::string_view bytes, std::size_t width);
// A blank inserted before a double-byte character that would straddle bytes w and w + 1; only
// texts of w bytes or more are aligned.
std::string alignAt(std::string_view bytes, std::size_t w);

// The quantity text of a value in the version's form, the value held to four decimals; throws
// FieldOverflow (naming `item` and "数量") at 10,000,000 or more.
std::string quantityDigits(Version v, double value, const std::string& item);

}  // namespace estimator::output::meridan
