#pragma once
// What the concrete and formwork rows of walls and of plain and shaped openings share.
#include <string>

#include "estimator/calc/result/result_row.h"
#include "estimator/calc/wall/wall_run.h"

namespace estimator::calc::wall {

bool blank(const std::string& s);
// 個所 and 面数 as multipliers: a blank field counts 1.
int multiplier(const TakeoffRow& t);
int faceMultiple(const TakeoffRow& t);
// A face's kind of the take-off (型枠面① or ②), else the record's.
std::string faceKind(const std::string& face, const std::string& fallback);
// Whether the take-off row names face kinds.
bool usesFaces(const TakeoffRow& t);
// Face 1 is the cast part of a half-precast wall (pass 0), face 2 its precast part (pass 1);
// both faces of an RC or full-precast wall.
bool faceApplies(const WallRun& run, int face);
// The row of the current opening's host wall; a row without face kinds when it has none.
const TakeoffRow& hostRow(const WallRun& run);

// A row of 計算 of the current element, its quantity the stored factors' product rounded once
// (the multiplier from 個所).
result::ResultRow concreteRow(WallRun& run, const std::string& strength, Currency thickness, Currency width, Currency length,
                              int places);
result::ResultRow formworkRow(WallRun& run, const std::string& kind, Currency width, Currency length, int places);

}  // namespace estimator::calc::wall
