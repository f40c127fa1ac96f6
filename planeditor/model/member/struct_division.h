#pragma once
// The structure division (躯体区分) a member's own record holds (the field Kubun of kinds 1 to
// 10; openings and sleeves have none): read from the member's mark text and written into every
// figure of its group that carries the record.
#include <optional>
#include <string>

#include "planeditor/model/member/current_records.h"
#include "platform/cad/document.h"

namespace planeditor::model::member {

// Kinds 1 to 10 keep a structure division of their own.
bool hasStructDivision(int kind);

// The division of the member's record, read from the first text of its group; nullopt when
// the kind keeps none or the record cannot be read.
std::optional<std::string> ReadStructDivision(const platform::cad::Document& drawing, SpProperty& scratch,
                                              const std::string& group, int kind);

// Sets the division (empty clears it) in every figure of the group that holds the member's
// record. False, with nothing written, when the kind keeps none, the record cannot be read or
// a figure refuses it; the figures written before a refusal are put back.
bool WriteStructDivision(platform::cad::Document& drawing, SpProperty& scratch, const std::string& group, int kind,
                         const std::string& code);

}  // namespace planeditor::model::member
