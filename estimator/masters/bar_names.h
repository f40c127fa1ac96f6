#pragma once
// The calculation sheets' bar names: 計算書鉄筋名称 (the printed name of each calculated bar item,
// at most 14 Shift-JIS bytes) and 計算書鉄筋名称２ (up to 99 miscellaneous take-off codes of 3
// bytes with their printed names of 14). The same tables in the names master and in a project.
// Names are cut to their bytes when read and when written; the misc names are renumbered 1 to
// 99 in the order of their codes. Saving rewrites both tables in one transaction.
#include <array>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::masters {

struct BarNameRow {
  int element = 0, number = 0;  // 部位コード, 番号
  std::string standard, changed, old;
};
inline constexpr int kMiscBarNames = 99;
struct MiscBarName {
  std::string code, name;  // 半角名称, 名称
};
struct BarNames {
  std::vector<BarNameRow> items;
  std::array<MiscBarName, kMiscBarNames> misc{};
};

// The caption of an element code in the grid and the printed list ("基礎", "柱" ...; "" for others).
std::string barNameElement(int element);
// A printed name cut to its 14 bytes, a misc code to its 3 (whole characters).
std::string fitBarName(const std::string& name);
std::string fitBarCode(const std::string& code);
BarNames readBarNames(platform::db::Connection& db);
void saveBarNames(platform::db::Connection& db, const BarNames& names);

}  // namespace estimator::masters
