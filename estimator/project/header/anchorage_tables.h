#pragma once
// The rebar rules that depend on the concrete strength: 物件概要４ gives, per (strength,
// material), the anchorage and lap rules Ｓ１ to Ｓ４ and five diameter multiples L1h ... Lb;
// 物件概要５ gives, per (strength, diameter), the standard bar material. A complete 物件概要４ holds
// 35 x 35 rows; a domestic 物件概要５ 35 x 15, an international one 35 x 26.
//
// A rule's kind: 2 a multiple of the bar diameter (径倍), 3 a fixed length in metres (長さ), 4 the
// larger of かつ径倍 x d and かつ長さ; any other kind gives no length.
#include <string>

#include "platform/db/connection.h"
#include "platform/numeric/currency.h"

namespace estimator::project::header {

struct AnchorageRule {
  int kind = 2;
  int multiple = 0;                   // 径倍
  platform::numeric::Currency length;  // 長さ, m
  int andMultiple = 0;                // かつ径倍
  platform::numeric::Currency andLength;  // かつ長さ, m
};

// The rule's length in metres for a bar of diameter d mm, before any rounding of its reader.
double anchorageRuleLength(const AnchorageRule& rule, int d);
// A length as the anchorage grid and its dialog show it: two decimals, half up ("0.13" for 0.125).
std::string metresText(platform::numeric::Currency length);
// The rule as the anchorage grid shows it: "40d", "0.50m", "40d | 0.50m"; "" for another kind.
std::string anchorageRuleText(const AnchorageRule& rule);

// Inserts into 物件概要４ every (strength, material) pair of the 35 x 35 that it lacks: kind 2 and
// 0 in the multiples and lengths of the four rules, the L columns Null. Returns how many rows
// were added. One transaction unless the caller holds one.
int fillMissingAnchoragePairs(platform::db::Connection& project);

}  // namespace estimator::project::header
