#pragma once
// A table-driven field checker for the coding-sheet rows of the section lists and take-off
// tables. Each rule names a field, the pattern its text must match, the code written when it
// does not, the field holding the code letters of the sheet row the fault is filed under, and a
// gate (always, or only while bars, concrete or formwork are measured). Only filled fields are
// tested: a blank or Null field passes every rule.
//
// Usage: a check keeps its rules in a static array in the order its codes are written and calls
//   checkFields(ctx, row, kRules);
// per record (or per slice of the array when other rules come between). Each rule writes its
// code at most once per call.
#include <span>
#include <string>
#include <string_view>

#include "estimator/checks/check_context.h"
#include "estimator/checks/field_row.h"

namespace estimator::checks {

enum class FieldGate { Always, Bars, Concrete, Formwork };

enum class FieldPattern {
  Number,            // Fld_NumChkNonZero over the stored text's own length
  Pitch,             // Fld_PitchChk over the stored text's own length
  Fraction,          // Fld_FractionChk
  Material,          // one of the selected bar materials
  Diameter,          // one of the bar diameters
  Concrete,          // one of the selected concrete strengths
  Formwork,          // one of the selected formwork kinds
  VerticalStorey,    // one of the vertical storey names
  HorizontalStorey,  // one of the horizontal storey names
  Chars,             // the text, trimmed, is one character of FieldRule::accept
  Custom,            // FieldRule::valid says so
};

// Whether a filled field's text is valid, for FieldPattern::Custom; the row is there for
// rules that compare with other fields.
using FieldPredicate = bool (*)(const CheckContext& ctx, const FieldRow& row, const std::string& text);

struct FieldRule {
  const char* field;
  int width;  // the field's width on the sheet (the stored text's length)
  FieldPattern pattern;
  const char* code;
  const char* letters;  // the field whose text is passed as code letters ("区分Ｃ１", "区分Ｇ９" ...)
  FieldGate gate = FieldGate::Always;
  const char* accept = nullptr;      // FieldPattern::Chars: the accepted characters
  FieldPredicate valid = nullptr;    // FieldPattern::Custom
};

// Whether the gate is open in this run (bars, concrete or formwork measured).
bool gateOpen(const CheckContext& ctx, FieldGate gate);
// Whether a filled field's text matches the rule's pattern.
bool fieldValid(const CheckContext& ctx, const FieldRow& row, const FieldRule& rule, const std::string& text);
// Applies the rules in order to the row and writes the code of every filled field that fails,
// under the rule's code letters and the row's SEQ field (seqField).
void checkFields(CheckContext& ctx, const FieldRow& row, std::span<const FieldRule> rules,
                 std::string_view seqField = "ＳＥＱ");

}  // namespace estimator::checks
