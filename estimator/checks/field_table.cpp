/*
 * Runs a table of rules over one record: checkFields skips rules whose gate is closed or whose
 * field is not filled, and has fieldValid judge the rest by pattern. A failing field is reported
 * through ctx.add.
 */
#include "estimator/checks/field_table.h"

namespace estimator::checks {

bool gateOpen(const CheckContext& ctx, FieldGate gate) {
  const CheckSettings& s = ctx.state.settings;
  switch (gate) {
    case FieldGate::Always: return true;
    case FieldGate::Bars: return s.rebarMeasured == 1;
    case FieldGate::Concrete: return s.concreteMeasured == 1;
    case FieldGate::Formwork: return s.formworkMeasured == 1;
  }
  return false;
}

bool fieldValid(const CheckContext& ctx, const FieldRow& row, const FieldRule& rule, const std::string& text) {
  const CheckSettings& s = ctx.state.settings;
  // The length is in bytes and comes from the stored text; rule.width plays no part in the test.
  const int width = static_cast<int>(text.size());
  switch (rule.pattern) {
    case FieldPattern::Number: return Fld_NumChkNonZero(text, width);
    case FieldPattern::Pitch: return Fld_PitchChk(text, width);
    // Negated: a true result of this check means the text is not valid.
    case FieldPattern::Fraction: return !Fld_FractionChk(text);
    case FieldPattern::Material: return Ary_Exists(s.materials, text);
    case FieldPattern::Diameter: return Ary_Exists(s.diameters, text);
    case FieldPattern::Concrete: return Ary_Exists(s.concretes, text);
    case FieldPattern::Formwork: return Ary_Exists(s.formworks, text);
    case FieldPattern::VerticalStorey: return Ary_Exists(ctx.state.storeys.vertical, text);
    case FieldPattern::HorizontalStorey: return Ary_Exists(ctx.state.storeys.horizontal, text);
    case FieldPattern::Chars: {
      // One byte is required, so a full-width character fails. With accept "12", " 2 " passes and
      // "12" does not.
      const std::string_view t = trimmed(text);
      return t.size() == 1 && rule.accept && std::string_view(rule.accept).find(t[0]) != std::string_view::npos;
    }
    // Without a predicate the rule fails for every filled field.
    case FieldPattern::Custom: return rule.valid && rule.valid(ctx, row, text);
  }
  return false;
}

void checkFields(CheckContext& ctx, const FieldRow& row, std::span<const FieldRule> rules, std::string_view seqField) {
  for (const FieldRule& rule : rules) {
    // The filled test comes first because fieldValid would fail a blank under patterns such as
    // Chars.
    if (!gateOpen(ctx, rule.gate) || !row.filled(rule.field)) continue;
    if (!fieldValid(ctx, row, rule, row.text(rule.field))) ctx.add(row.text(rule.letters), row.text(seqField), rule.code);
  }
}

}  // namespace estimator::checks
