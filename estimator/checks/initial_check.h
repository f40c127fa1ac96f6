#pragma once
// The initial check: a fresh error list and mark index, the storey lists of the storey table,
// repeated marks on one storey, and anchorage settings whose type is missing.
#include <string>

#include "estimator/checks/check_context.h"

namespace estimator::checks {

// M_INIT_CHK.Syoki_Check, under "初期処理" from 51 to 100.
void Syoki_Check(CheckContext& ctx);

// The error code of a repeated mark by its index row's element and storey code, "" for none.
std::string duplicateMarkCode(int elementCode, int storeyCode);

// M_INIT_CHK.Syoki_Main: the initial processing, then (unless cancelled) the initial check.
void Syoki_Main(CheckContext& ctx, bool internationalRebar);

}  // namespace estimator::checks
