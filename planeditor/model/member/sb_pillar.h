#pragma once
// Set-back columns (kind 6): a column whose head stands at another intersection than its foot.
#include <array>
#include <string>

#include "planeditor/model/member/placement.h"

namespace planeditor::model::member {

// The foot marker, the hidden foot-to-head line, the head outline, the foot outline and the
// lines joining them (line type 4), and the label at the head.
bool DrawSBPillar(BuildContext& c, std::array<platform::cad::ElementNo, 2> points, int listIdx, SpSBPillarInf& record,
                  const std::string& oldGroup, const std::string& newGroup);

// MakeSpart of kind 6: refused (1) where a column or a set-back column's foot stands at the foot.
int MakeSBPillarSpart(BuildContext& c, SpPutInf& put);
int PutSBPillarSpart(BuildContext& c, SpEditInf& edit, const std::string& oldGroup, const std::string& newGroup);

}  // namespace planeditor::model::member
