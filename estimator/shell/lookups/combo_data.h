#pragma once
// The data behind the code combos of the input screens: entries are a code followed by its
// name, and the screens store only the code. The screens fill their combos from these lists.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::shell::lookups {

// The formwork pairs of the figure take-off screens (columns, beams, walls): one per chosen
// formwork kind, displayed as 型枠種別 ":" 変更名称 and stored as 型枠種別.
class ComboPairs {
 public:
  struct Pair {
    std::string text;  // displayed
    std::string code;  // stored
  };

  // Rebuilds the pairs from the chosen rows of 物件概要３型枠 in 型枠種別 order (Null as "").
  void load(platform::db::Connection& project);
  // The code of the first pair displayed exactly as text; "" when none.
  std::string Combo_TextGet(std::string_view text) const;
  // The displayed text of the first pair whose code equals code; " " when none.
  std::string Combo_CodeGet(std::string_view code) const;
  // The displayed texts, in order: the entries of the screens' formwork combos.
  std::vector<std::string> texts() const;
  const std::vector<Pair>& pairs() const { return pairs_; }

 private:
  std::vector<Pair> pairs_;
};

// The entry a combo of two-character codes selects for a stored code: the first entry whose
// first two characters, trimmed, equal the trimmed code. Nothing when none matches; the screen
// then shows the untrimmed code as the combo's text (Combo_CodeSet).
std::optional<std::size_t> Combo_CodeIndex(const std::vector<std::string>& entries, std::string_view code);

// The exterior-work kinds of the project (物件概要３外構 in 外構コード order), each entry the code
// left-aligned in two characters, a space and 名称. With blankFirst (the clear flag not 0) the
// list starts with the entry " " and the screen replaces its entries; otherwise the screen
// appends these. An empty table gives no kinds.
std::vector<std::string> Gaikou_ComboEntries(platform::db::Connection& project, bool blankFirst);

// The database name under which the name master is attached to the connections that read it.
inline constexpr std::string_view kNameMasterDb = "Q80_ＲＣ名称マスター";

// The country names of the name master (国名称 in 国コード order). `conn` is the project
// connection or the per-element standards master connection, with the name master attached as
// kNameMasterDb. An empty table gives no names.
std::vector<std::string> Kuni_ComboEntries(platform::db::Connection& conn);

}  // namespace estimator::shell::lookups
