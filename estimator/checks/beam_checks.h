#pragma once
// The beam step of the check run: the beam section list 梁リスト (sheet rows G1 and G2 in one
// record), the sleeve list スリーブリスト (G5) and, in modes 0 and 1, the beam take-off table
// 梁拾い (G9).
#include <functional>
#include <string>
#include <vector>

#include "estimator/checks/check_context.h"
#include "estimator/checks/field_row.h"
#include "estimator/shell/element_names/element_names.h"

namespace estimator::checks {

// M_G_CHK.Hari_Check: the beam list (bar 0 to 33), then, unless cancelled, the sleeve list and,
// in modes 0 and 1, the take-off table (both 66 to 99), under "梁チェック".
void Hari_Check(CheckContext& ctx);

// M_G_CHK.Hari_List_Check: every record of 梁リスト in キー order.
void Hari_List_Check(CheckContext& ctx);
// M_G_CHK.Hari_Hiroi_Check: every row of 梁拾い but comment rows, in キー order.
void Hari_Hiroi_Check(CheckContext& ctx);
// M_G_CHK.Sleeve_List_Check: every row of スリーブリスト in キー order; writes only when rebar
// is measured.
void Sleeve_List_Check(CheckContext& ctx);

namespace beam {

// One rule of a field table: the field, its stored width (0: as stored), what it must hold, the code it
// writes, the sheet row the code is filed under and when the rule applies. A rule applies only
// to a field that is not blank.
enum class Pattern {
  Number,        // a right-aligned number other than zero
  NumberOrZero,  // a number, or exactly `zero`
  OneOf,         // one of `values`, as stored
  TrimmedOne,    // trimmed, "1"
  Storey,        // one of the project's storey names
  Material,
  Concrete,
  Formwork,
  Diameter,
  Fraction,      // Fld_FractionChk
  ExtraLength,   // code: a bad number, code2: a bad "H"
  CutOffExtra,   // the take-off's extra length, codes as ExtraLength
  Anchorage,     // a row per failed test
  WebAnchorage,
  Summary,       // code: not a horizontal element of the foundation girder's kind, code2: of the foundation's
  HalfPcSlab,    // a mark, none, or a thickness right-aligned after blanks
};
enum class Gate { Always, Bars, Concrete, Formwork };
enum class Sheet { First, Second };

struct FieldRule {
  std::string field;
  int width;
  Pattern pattern;
  const char* code;
  Sheet sheet;
  Gate gate = Gate::Always;
  const char* code2 = nullptr;
  std::vector<std::string> values = {};
  const char* zero = nullptr;
};

// The field rules of 梁リスト in the order they run.
const std::vector<FieldRule>& beamListFieldRules();

// Applies one rule to a record, handing each finding (code and sheet row) to add.
void checkField(const FieldRule& rule, const FieldRow& row, const CheckState& state,
                const shell::element_names::ElementNames& names, const std::function<void(Sheet, const char*)>& add);

}  // namespace beam

}  // namespace estimator::checks
