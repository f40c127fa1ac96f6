#pragma once
// The header of a project: 物件概要１ (work number and name, use, structure, floor composition,
// areas, five titles and comments), 物件概要２ (the calculation standard and which quantities
// are measured), 物件概要６ (the lap-joint rule and the deduction thresholds), バージョン, and the
// project's copy of the standards' names 計算基準名称. The one-row tables hold キー 1; readers take
// the first row in キー order.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::project::header {

// The program version written into a new project's バージョン row.
struct ProgramVersion {
  int major = 8, minor = 0, revision = 19;
};

// The row a new project's バージョン gets: created and used by this version, never calculated.
void writeNewVersionRow(platform::db::Connection& project, const ProgramVersion& version = {});
// 物件概要１ of a new project: キー 1, the five titles and comments; everything else Null.
void writeNewOverview1(platform::db::Connection& project, const std::array<std::string, 5>& titles,
                       const std::array<std::string, 5>& comments);
// 物件概要２ of a new project: the chosen standard; concrete, formwork and rebar measured.
void writeNewOverview2(platform::db::Connection& project, int standard);

// 物件概要６ of a new project: bars up to D13 joint every 6 m, from D16 every 7 m; deduction
// thresholds 0.05 (concrete), 0.5 (formwork openings), 1 (formwork connections), 0.5 (rebar),
// 0.5 (concrete openings).
struct Overview6 {
  int smallDiameter = 13;
  double smallInterval = 6;
  int largeDiameter = 16;
  double largeInterval = 7;
  double concrete = 0.05, formworkOpening = 0.5, formworkConnection = 1, rebar = 0.5, concrete2 = 0.5;
};
void writeNewOverview6(platform::db::Connection& project, const Overview6& values = {});

struct Overview2 {
  std::optional<int> standard;  // 計算基準コード
  bool concrete = false, formwork = false, rebar = false;  // measured: the flag is 1
};
// The first row of 物件概要２; nothing when the table is empty.
std::optional<Overview2> readOverview2(platform::db::Connection& project);

// 国際鉄筋フラグ of the first 物件概要１ row is 1 (Null, another value or no row: standard sizes).
bool readInternationalRebar(platform::db::Connection& project);

// 名称 of 計算基準名称 in コード order (a standard's number is its position).
std::vector<std::string> standardNames(platform::db::Connection& conn);

}  // namespace estimator::project::header
