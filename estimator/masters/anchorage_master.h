#pragma once
// The anchorage master 定着: the rules Ｓ１-Ｓ４ and the multiples L1h-Lb per calculation standard
// (0-4), concrete strength and bar material (35 each). The screen shows a standard as the
// project's anchorage grid; its cell dialogs and copies write the master at once.
#include <string>

#include "estimator/project/header/overview_page4.h"
#include "platform/db/connection.h"

namespace estimator::masters {

inline constexpr int kAnchorageStandards = 5;

// Every (standard, strength, material) the table lacks added with each rule of kind 2 and zero
// values, the L multiples 0, in one transaction. The rows added.
int completeAnchorageMaster(platform::db::Connection& master);

// One standard as the grid shows it: every strength and material of the names master
// (コンクリート名称, 鉄筋名称 by code), the cell texts placed by key.
project::header::Overview4View readAnchorageMaster(platform::db::Connection& master, platform::db::Connection& names, int standard);

// The standards copy (基準コピー): every row of `from` onto the same strength and material of
// `to`: the rules (Ｓ１-Ｓ４, all five columns each) and/or the L multiples, in one transaction.
// The rows written.
int copyAnchorageStandard(platform::db::Connection& master, int from, int to, bool rules, bool lengths);

}  // namespace estimator::masters
