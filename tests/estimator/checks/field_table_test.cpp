// The table-driven field checker: each pattern's pass and fail, the gates, blank and Null
// fields passed over, and the code letters and SEQ a finding is filed under.
#include <gtest/gtest.h>

#include "estimator/checks/field_table.h"
#include "tests/estimator/checks/check_fixture.h"

namespace estimator::checks {
namespace {

// Stands in for a rule that needs a second field of the same record. The test row holds " 9" in 他,
// so " 9" passes and "10" fails.
bool sameAsOther(const CheckContext&, const FieldRow& row, const std::string& text) { return text == row.text("他"); }

struct TableCase {
  const char* name;
  FieldRule rule;
  const char* text;  // "NULL" stores a Null
  bool measured;
  tests::Findings expected;
};

std::ostream& operator<<(std::ostream& os, const TableCase& c) { return os << c.name; }

// The category X1 is read from the column the rule names (区分), the SEQ from the row and the code
// from the rule. A change to any of these in the test row must be repeated here.
constexpr const char* kFiled = "X1|   7|X100";

// Every case checks the single field 値 under the same code, so a case varies only in pattern,
// gate, accepted letters and predicate.
FieldRule rule(FieldPattern p, FieldGate g = FieldGate::Always, const char* accept = nullptr,
               FieldPredicate valid = nullptr) {
  return {"値", 0, p, "X100", "区分", g, accept, valid};
}

class FieldTable : public testing::TestWithParam<TableCase> {
 protected:
  tests::CheckProject p;
};

TEST_P(FieldTable, WritesTheCodeOfAFailingField) {
  const auto& c = GetParam();
  tests::CheckRunner run(p);
  CheckSettings& s = run.state.settings;
  s.materials = {"1", "2"};
  s.diameters = barDiameters(false);
  s.concretes = {"A"};
  s.formworks = {"1"};
  // One flag switches all three measurements, so a shut gate is tested by passing false with a
  // value that its pattern rejects.
  s.rebarMeasured = s.concreteMeasured = s.formworkMeasured = c.measured ? 1 : 0;
  // The two lists differ on purpose: " 1" is only vertical and "R " only horizontal, so a rule
  // that used the wrong list would change the result of a case.
  run.state.storeys.vertical = {"F ", " 1"};
  run.state.storeys.horizontal = {"F ", "R "};
  const platform::db::Value text = std::string(c.text) == "NULL" ? platform::db::Value() : platform::db::Value(std::string(c.text));
  // The record is made of literals and needs no table. Binding the value as a parameter lets a
  // real Null reach the check, as distinct from blank text.
  const auto rows = p.conn().query("SELECT 'X1' AS 区分, ?1 AS 値, ' 9' AS 他, '   7' AS ＳＥＱ", {text});
  const FieldRule rules[] = {c.rule};
  checkFields(run.ctx, FieldRow(rows, rows[0]), rules);
  EXPECT_EQ(p.findings(), c.expected);
}

// Diameters are compared with their alignment: " 9" is in the list, while "9 " and "09" are not.
// The value 12 is in no list of diameters, so bars_gate_open reports it and bars_gate_shut shows
// that the gate alone silences it. Blank and Null pass even with the gate open.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FieldTable,
    testing::Values(
        TableCase{"number_ok", rule(FieldPattern::Number), " 450", true, {}},
        TableCase{"number_zero", rule(FieldPattern::Number), "0000", true, {kFiled}},
        TableCase{"number_trailing_blank", rule(FieldPattern::Number), " 45 ", true, {kFiled}},
        TableCase{"blank_passes", rule(FieldPattern::Number), "    ", true, {}},
        TableCase{"null_passes", rule(FieldPattern::Number), "NULL", true, {}},
        TableCase{"pitch_divisor", rule(FieldPattern::Pitch), "S/3", true, {}},
        TableCase{"fraction_bad", rule(FieldPattern::Fraction), "1/2/", true, {kFiled}},
        TableCase{"material_ok", rule(FieldPattern::Material), "2", true, {}},
        TableCase{"material_bad", rule(FieldPattern::Material), "3", true, {kFiled}},
        TableCase{"diameter_ok", rule(FieldPattern::Diameter), " 9", true, {}},
        TableCase{"diameter_left", rule(FieldPattern::Diameter), "9 ", true, {kFiled}},
        TableCase{"diameter_zero", rule(FieldPattern::Diameter), "09", true, {kFiled}},
        TableCase{"concrete_bad", rule(FieldPattern::Concrete), "B", true, {kFiled}},
        TableCase{"formwork_bad", rule(FieldPattern::Formwork), "2", true, {kFiled}},
        TableCase{"vertical_ok", rule(FieldPattern::VerticalStorey), " 1", true, {}},
        TableCase{"vertical_bad", rule(FieldPattern::VerticalStorey), "R ", true, {kFiled}},
        TableCase{"horizontal_ok", rule(FieldPattern::HorizontalStorey), "R ", true, {}},
        TableCase{"chars_ok", rule(FieldPattern::Chars, FieldGate::Always, "HL"), "L", true, {}},
        TableCase{"chars_case", rule(FieldPattern::Chars, FieldGate::Always, "HL"), "h", true, {kFiled}},
        TableCase{"custom_ok", rule(FieldPattern::Custom, FieldGate::Always, nullptr, &sameAsOther), " 9", true, {}},
        TableCase{"custom_bad", rule(FieldPattern::Custom, FieldGate::Always, nullptr, &sameAsOther), "10", true, {kFiled}},
        TableCase{"bars_gate_open", rule(FieldPattern::Diameter, FieldGate::Bars), "12", true, {kFiled}},
        TableCase{"bars_gate_shut", rule(FieldPattern::Diameter, FieldGate::Bars), "12", false, {}},
        TableCase{"concrete_gate_shut", rule(FieldPattern::Concrete, FieldGate::Concrete), "B", false, {}},
        TableCase{"formwork_gate_shut", rule(FieldPattern::Formwork, FieldGate::Formwork), "2", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace estimator::checks
