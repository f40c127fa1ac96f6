#pragma once
// Element names: the project table 部位名称 gives each element code (部位コード) its letters,
// its standard and display names, its display order (SEQ) and its vertical/horizontal
// indicator. Users may rename elements, so screens, reports and the calculation read the names
// from here. The cache holds the table of the open project; each load replaces it whole, and it
// is empty (every lookup answering "absent") until the first load.
//
// A project without the table gets it, with the rows of the name master, in one transaction: a
// copy that fails leaves no half-filled table behind.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::shell::element_names {

struct ElementName {
  std::int16_t code = 0;      // 部位コード
  std::string letters;        // 部位文字 (Null as "")
  std::string name;           // 変更名称, the display name (Null as "")
  std::int16_t order = 0;     // SEQ
  std::uint8_t indicator = 0; // 垂直水平指示
};

// Opens the name master ("Q80_ＲＣ名称マスター") for the copy; the caller's catalogue does it.
using OpenNameMaster = std::function<platform::db::Connection()>;

class ElementNames {
 public:
  // Bui_TableLoad: creates 部位名称 in the project from the name master when it is missing, then
  // loads the cache from the project's table in code order. A database error, an empty name
  // master, or a Null code, order or indicator reaches the caller; the cache then keeps what it
  // held before the call.
  void Bui_TableLoad(platform::db::Connection& project, const OpenNameMaster& openNameMaster);
  // The same from rows given directly (tests and callers that read the table themselves).
  void assign(std::vector<ElementName> entries) { entries_ = std::move(entries); }

  int count() const { return static_cast<int>(entries_.size()); }
  const std::vector<ElementName>& entries() const { return entries_; }

  std::int16_t Bui_CodeBySeq(std::int16_t order) const;
  std::int16_t Bui_SeqByCode(std::int16_t code) const;
  std::uint8_t Bui_VHByCode(std::int16_t code) const;
  std::uint8_t Bui_VHBySeq(std::int16_t order) const;
  // Letters compared exactly.
  std::uint8_t Bui_VHByMoji(std::string_view letters) const;
  std::string Bui_NameBySeq(std::int16_t order) const;
  std::string Bui_MojiByCode(std::int16_t code) const;
  std::string Bui_NameByCode(std::int16_t code) const;
  // Letters compared with blanks around both sides removed; the code as an 8-bit value.
  std::uint8_t Bui_CodeByMoji(std::string_view letters) const;
  // Whether the entry with these letters (blanks around removed) has the indicator of the entry
  // at position p (1-based; the standard codes are the first entries, so p is their code).
  // std::out_of_range for a position outside the cache.
  bool Bui_SameVH(std::string_view letters, int position) const;

 private:
  std::vector<ElementName> entries_;
};

// The code of user-named element i (1 to 20): 79 + i; 0 for any other i.
std::int16_t Bui_UserCode(int index);

// The entries of an element combo (Bui_ComboSet): " " first, then per row of 部位名称 in SEQ
// order the letters left-aligned in two characters, a blank and the display name (a row whose
// display name is Null adds nothing).
std::vector<std::string> Bui_ComboEntries(platform::db::Connection& project);

// The display name of the input table of a list or take-off code ("B1" -> "基礎ﾘｽﾄ"); "" for any
// other code (compared exactly).
std::string List_TableName(std::string_view code);

}  // namespace estimator::shell::element_names
