#pragma once
// The earthwork masters of ＲＣ土工事マスター: the list masters (追加明細マスター, and the material and
// grade names 土工事材料名称マスター / 土工事規格名称マスター), keyed 1 to n, and the
// ground-work dimensions 地業基準 of the five foundation rows. A list master keeps its lines in
// key order; saving drops the blank lines and closes the keys up (1, 2, 3 ...), the text as
// typed. Each save is one transaction of bound values.
#include <array>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::masters {

struct ListMasterDef {
  const char* table;   // 追加明細マスター
  const char* column;  // メモ
  const char* caption;  // 名称
  int maxLength;        // characters of a line
};
const ListMasterDef& additionalDetailsMaster();  // Form_M05
const ListMasterDef& materialNamesMaster();      // Form_土工事名称マスターメンテ, grid 0
const ListMasterDef& gradeNamesMaster(); // grid 1

std::vector<std::string> readListMaster(platform::db::Connection& db, const ListMasterDef& def);
struct ListMasterEdit {
  const ListMasterDef* def;
  const std::vector<std::string>* lines;
};
void saveListMasters(platform::db::Connection& db, const std::vector<ListMasterEdit>& edits);

// 地業基準: キー 1-5 (基礎, 基礎大梁, 基礎小梁, 礎版, 土間), each 捨てコンクリート厚, 砂利地業厚, 出幅 in mm.
inline constexpr int kGroundWorkRows = 5;
inline constexpr std::array<const char*, kGroundWorkRows> kGroundWorkItems{"基礎", "基礎大梁", "基礎小梁", "礎版", "土間"};
using GroundWork = std::array<std::array<int, 3>, kGroundWorkRows>;
GroundWork readGroundWork(platform::db::Connection& earthworkMaster);
void saveGroundWork(platform::db::Connection& earthworkMaster, const GroundWork& values);

}  // namespace estimator::masters
