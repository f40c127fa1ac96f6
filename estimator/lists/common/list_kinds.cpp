/*
 * Builds the constant table of lists, which findListKind searches by name and whose cell ranges
 * HiddenFieldChk applies. The two helpers make opposite rules: skipping names the cells to ignore,
 * columnCells the cells to count. The table is built once, on first use, and handed out as const,
 * so pointers into it stay valid while the program runs.
 */
#include "estimator/lists/common/list_kinds.h"

#include <utility>

namespace estimator::lists::common {

namespace {

using R = std::vector<CellRange>;

// A cell left out of the ranges counts as data up to `last`, and an empty set ignores nothing: for
// 梁, whose second set is empty, the whole second line up to cell 80 counts.
HiddenFieldRule skipping(int last, R line1, R line2) {
  HiddenFieldRule h;
  h.last = last;
  h.skip[0] = std::move(line1);
  h.skip[1] = std::move(line2);
  return h;
}

// The column list counts the cells of the fields its simple screen shows (mark, storeys,
// shape, section, main bars, instruction, hoops and their types, diamond hoops; the column kind
// on the second line), so a value it cannot show never makes a blank field required.
HiddenFieldRule columnCells() {
  HiddenFieldRule h;
  h.useCounted = true;
  // The scan runs to cell 109 but the counted ranges end at 91, so entries in cells 92-109 are
  // passed over.
  h.last = 109;
  h.counted[0] = {{3, 14}, {17, 25}, {27, 30}, {32, 35}, {44, 44}, {46, 54}, {56, 65},
                  {67, 67}, {69, 78}, {80, 80}, {82, 91}};
  h.counted[1] = {{15, 15}};
  return h;
}

}  // namespace

const std::vector<ListKind>& listKinds() {
  // An entry with an empty simple kind carries a default rule, which HiddenFieldChk does not use
  // because it throws first.
  static const std::vector<ListKind> kinds = {
      {"基礎リスト", {"B1", "B2"}, 2, 107, "Frm_L1", "基礎",
       skipping(80, {{9, 12}, {28, 28}, {31, 31}, {39, 39}, {42, 42}, {50, 55}, {63, 63}, {72, 72}, {78, 80}},
                {{4, 4}, {8, 14}, {28, 28}, {31, 31}, {39, 39}, {42, 42}, {50, 55}, {63, 63}, {72, 72}, {78, 80}})},
      {"柱リスト", {"C1", "C2"}, 2, 109, "Frm_L2", "柱", columnCells()},
      {"梁リスト", {"G1", "G2"}, 2, 151, "Frm_L3", "梁", skipping(80, {{17, 18}, {27, 27}, {66, 66}, {71, 71}}, {})},
      {"床一般リスト", {"S1", "S2"}, 2, 136, "Frm_L4", "床",
       skipping(80, {{12, 12}, {14, 14}, {17, 17}, {23, 23}, {26, 26}, {32, 32}, {35, 35}, {41, 41}, {44, 44}, {50, 50},
                     {53, 53}, {59, 59}, {62, 62}, {68, 80}},
                {{3, 3}, {8, 11}, {14, 14}, {17, 17}, {23, 23}, {26, 26}, {32, 32}, {35, 35}, {41, 41}, {44, 44},
                 {50, 50}, {53, 53}, {59, 59}, {62, 62}, {68, 80}})},
      {"壁リスト", {"W1", "W2"}, 2, 100, "Frm_L7", "壁",
       skipping(80, {{11, 11}, {13, 13}, {16, 16}, {22, 22}, {25, 25}, {31, 31}, {37, 37}, {41, 41}, {45, 45}, {49, 80}},
                {{7, 13}, {16, 16}, {22, 22}, {25, 25}, {31, 37}, {41, 41}, {45, 45}, {49, 80}})},
      {"地下壁リスト", {"W3", "W4"}, 2, 87, "Frm_L8", "", {}},
      {"階段リスト", {"X1", "X2"}, 2, 87, "Frm_L10", "階段",
       skipping(80, {{11, 12}, {23, 23}, {29, 29}, {35, 35}, {39, 55}, {60, 60}, {63, 63}, {69, 69}, {72, 72}, {78, 80}},
                {{3, 23}, {29, 29}, {35, 35}, {39, 60}, {63, 63}, {69, 69}, {72, 72}, {78, 80}})},
      {"パラペットリスト", {"R1", "R2"}, 2, 83, "Frm_L14", "ﾊﾟﾗﾍﾟｯﾄ",
       skipping(80, {{11, 12}, {29, 29}, {32, 32}, {38, 38}, {43, 43}, {47, 47}, {51, 80}},
                {{3, 21}, {29, 29}, {32, 32}, {38, 38}, {43, 43}, {47, 47}, {51, 80}})},
      {"床汎用リスト", {"S3", ""}, 1, 83, "Frm_L5", "", {}},
      {"礎版ハンチリスト", {"S4", ""}, 1, 83, "Frm_L6", "", {}},
      {"建具開口リスト", {"W5", ""}, 1, 60, "Frm_L9", "建具", skipping(80, {{37, 80}}, {})},
      {"雑資料リスト", {"Z1", ""}, 1, 83, "Frm_L11", "", {}},
      // 615 cells a mark; the simple check counts 3-615 (cells 610-615 are always blank).
      {"ボイドリスト", {"V1", ""}, 1, 615, "Frm_L4_VOID", "ボイド", skipping(615, {}, {})},
  };
  return kinds;
}

const ListKind* findListKind(std::string_view name) {
  // Both 柱リスト and 柱 lead to the same entry. The test for an empty simple kind keeps an empty name
  // from matching the first list that has none.
  for (const ListKind& k : listKinds())
    if (k.table == name || (!k.simpleKind.empty() && k.simpleKind == name)) return &k;
  return nullptr;
}

}  // namespace estimator::lists::common
