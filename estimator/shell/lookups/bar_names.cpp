/*
 * Loads two name tables into memory and answers name lookups by searching them in order. Each load
 * clears its list, fills a local one and moves it in at the end, so a throw midway leaves the list
 * empty rather than half filled. Lookups need the load first: without it Tekkin_Meisyo throws,
 * whereas Tekkin_Meisyo2 hands back the name it was given.
 */
#include "estimator/shell/lookups/bar_names.h"

#include <algorithm>
#include <string>

#include "estimator/shell/lookups/lookup_error.h"

namespace estimator::shell::lookups {

using platform::db::Connection;

namespace {

// The position in kElementCodes is also the slot in lists_: code 9 gives 3, a code that is not
// there gives -1.
int listIndex(int code) {
  const auto& codes = TekkinMeisyoList::kElementCodes;
  const auto it = std::find(codes.begin(), codes.end(), code);
  return it == codes.end() ? -1 : static_cast<int>(it - codes.begin());
}

}  // namespace

void TekkinMeisyoList::TekkinMeisyo_Load(Connection& project) {
  TekkinMeisyo_Free();
  decltype(lists_) loaded{};
  const auto rows = project.query("SELECT * FROM 計算書鉄筋名称 ORDER BY 部位コード, 番号");
  for (const auto row : rows) {
    const int li = listIndex(static_cast<int>(platform::db::asInt(row["部位コード"], -1)));
    // Skipped before the checks below, so a Null name under another element code does not stop the
    // load.
    if (li < 0) continue;
    const auto where = [&] {
      return "計算書鉄筋名称 (部位コード " + row.text("部位コード") + ", 番号 " + row.text("番号") + ")";
    };
    const auto& number = row["番号"];
    const auto& name = row["変更名称"];
    if (platform::db::isNull(number) || platform::db::isNull(name))
      throw LookupError(where() + " の 番号 または 変更名称 が Null です。");
    const auto n = platform::db::asInt(number);
    // The range is that of Entry::number; without this test the cast below would wrap 256 to 0 and
    // file the name under another item.
    if (n < 0 || n > 255) throw LookupError(where() + " の 番号 が 0 から 255 の範囲外です。");
    loaded[li].push_back({static_cast<std::uint8_t>(n), platform::db::asText(name)});
  }
  lists_ = std::move(loaded);
}

void TekkinMeisyoList::TekkinMeisyo_Free() {
  for (auto& l : lists_) l.clear();
}

std::string TekkinMeisyoList::Tekkin_Meisyo(int code, int item) const {
  const int li = listIndex(code);
  if (li >= 0)
    for (const auto& e : lists_[li])
      if (e.number == item) return e.name;
  throw LookupError("計算書鉄筋名称 に 部位コード " + std::to_string(code) + ", 番号 " + std::to_string(item) +
                    " の行がありません。");
}

int TekkinMeisyoList::count(int code) const {
  const int li = listIndex(code);
  return li < 0 ? 0 : static_cast<int>(lists_[li].size());
}

void TekkinMeisyo2List::TekkinMeisyo2_Load(Connection& project) {
  TekkinMeisyo2_Free();
  std::vector<Entry> loaded;
  for (const auto row : project.query("SELECT * FROM 計算書鉄筋名称２ ORDER BY コード"))
    loaded.push_back({row.text("半角名称"), row.text("名称")});
  entries_ = std::move(loaded);
}

void TekkinMeisyo2List::TekkinMeisyo2_Free() { entries_.clear(); }

std::string TekkinMeisyo2List::Tekkin_Meisyo2(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.halfWidth == name) return e.full;
  return std::string(name);
}

}  // namespace estimator::shell::lookups
