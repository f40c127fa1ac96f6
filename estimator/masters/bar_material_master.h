#pragma once
// The standard bar material per concrete strength and diameter of the standard-values master:
// 物件概要５ (15 diameters) and 国際物件概要５ (26), the templates a new project (or one switched
// to international bars) copies. Every strength and every material of the names master is
// offered; the codes are placed by key.
#include "estimator/project/header/overview_page5.h"
#include "platform/db/connection.h"

namespace estimator::masters {

project::header::BarMaterialMatrix readBarMaterialMaster(platform::db::Connection& standardValues, platform::db::Connection& names,
                                                         bool international);

inline const char* barMaterialTable(bool international) { return international ? "国際物件概要５" : "物件概要５"; }

}  // namespace estimator::masters
