#pragma once
// The wall step of the check run: the wall list 壁リスト (one record holds sheet lines W1 and
// W2), the basement-wall list 地下壁リスト (W3 and W4), the opening list 建具開口リスト (W5), the
// wall take-off table 壁拾い (W9) and the wall-type take-off table 壁式拾い (WZ). Each table is
// read once in キー order and fills its fifth of the bar under "壁チェック".
#include <string>
#include <string_view>
#include <unordered_map>

#include "estimator/checks/check_context.h"

namespace estimator::checks {

// M_W_CHK.Kabe_Check: the three lists in every mode but 3, then in modes 0 and 1 the two
// take-off tables; a cancel ends the step after the row in hand.
void Kabe_Check(CheckContext& ctx);

void KabeList_Check(CheckContext& ctx);
void TikakabeList_Check(CheckContext& ctx);
void TateguList_Check(CheckContext& ctx);
void KabeHiroi_Check(CheckContext& ctx);
void KabesikiHiroi_Check(CheckContext& ctx);

// M_W_CHK.Tategu_KeijouAri over the opening list read once: whether the first row of a mark
// (trailing blanks ignored) has a shape.
class OpeningShapes {
 public:
  explicit OpeningShapes(platform::db::Connection& db);
  bool Tategu_KeijouAri(std::string_view mark) const;

 private:
  std::unordered_map<std::string, bool> shaped_;
};

// An anchorage entry of the wall list (three characters): a length, an anchorage symbol S1 to S4
// left or right aligned, or a multiple of the diameter ("40D").
bool wallAnchorage(std::string_view text);
// An anchorage or lap length of the wall-type take-off by its first three characters: a length,
// "  0", an anchorage symbol S1 to S4 after a count or a blank ("2S3", " S1"), or "40D".
bool wallTypeLength(std::string_view text);

}  // namespace estimator::checks
