/*
 * Turns the texts of take-off rows into numbers. positions finds the fields' columns once for a
 * result, and load then uses them row by row, keeping a field's text and its value side by side.
 * The free functions read counts, structure numbers and element codes from such texts.
 */
#include "estimator/calc/beam/beam_records.h"

#include <cmath>

#include "estimator/calc/common/bar_rules.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"

namespace estimator::calc::beam {

namespace {

template <std::size_t N>
consteval bool everyFieldNamed(const std::array<FieldDef, N>& defs) {
  // Checked at compile time: an entry without a name or a positive width stops the build.
  for (const auto& d : defs)
    if (d.name.empty() || d.width <= 0) return false;
  return true;
}
static_assert(everyFieldNamed(kHeaderFields) && everyFieldNamed(kSpanFields));

// A numeric text as a whole number, halves to the even number (as a whole-number conversion of
// the text would give).
double wholeOf(std::string_view text) {
  const auto v = shell::parseNumericText(text);
  // 2.5 gives 2 and 3.5 gives 4; text that does not parse gives 0.
  return v ? std::nearbyint(*v) : 0.0;
}

}  // namespace

Currency fieldValue(std::string_view text, FieldValue kind) {
  switch (kind) {
    case FieldValue::None:
      return Currency();
    case FieldValue::LengthMm:
      // Rounding comes before the division: 12.5 becomes 12 and then 0.012, while 1250 gives 1.25.
      return Currency::fromDouble(wholeOf(text)) / Currency::fromInt(1000);
    case FieldValue::ThicknessMm:
      return Currency::fromDouble(wholeOf(shell::Int_Str(text))) / Currency::fromInt(1000);
    case FieldValue::LengthCm:
      return Currency::fromDouble(wholeOf(text)) / Currency::fromInt(100);
  }
  return Currency();
}

int countValue(std::string_view text) { return static_cast<int>(wholeOf(text)); }

int checkedCount(std::string_view text, std::string_view field, std::string_view where) {
  // Called for its check alone, with the limits 0 and widthLimit(2); the result is dropped and
  // countValue reads the number again.
  common::fieldNumber(text, field, 0, common::widthLimit(2), where);
  return countValue(text);
}

int structureValue(std::string_view text) {
  const std::string t = shell::trimSpaces(text);
  // Blank and 0 both stand for structure 1, while 2 stays 2.
  if (t.empty() || t == "0") return 1;
  return static_cast<int>(wholeOf(t));
}

int beamElementCode(std::string_view kind) {
  // Kinds are compared at two characters, so a lone G without its blank matches nothing and gives
  // 0.
  if (kind == "G ") return 7;
  if (kind == "B ") return 8;
  if (kind == "FG") return 3;
  if (kind == "FB") return 4;
  return 0;
}

template <const auto& Defs>
typename TakeoffRecord<Defs>::Positions TakeoffRecord<Defs>::positions(const platform::db::Rows& rows) {
  Positions p{};
  for (std::size_t i = 0; i < kFields; ++i) p[i] = rows.columnIndex(Defs[i].name);
  return p;
}

template <const auto& Defs>
void TakeoffRecord<Defs>::load(const platform::db::Rows::Row& r, const Positions& positions) {
  for (std::size_t i = 0; i < kFields; ++i) {
    const int column = positions[i];
    // A negative position marks a column the result does not have; its field is loaded as empty
    // text.
    const std::string value = column < 0 ? std::string() : platform::db::asText(r[static_cast<std::size_t>(column)]);
    text_[i] = shell::lookups::fixedChars(value, static_cast<std::size_t>(Defs[i].width));
    // The value is taken from the text already set to the field's width, so text and value agree.
    value_[i] = fieldValue(text_[i], Defs[i].value);
  }
}

// The member bodies are defined in this file, so a further field table needs its own line here or
// its users will not link.
template class TakeoffRecord<kHeaderFields>;
template class TakeoffRecord<kSpanFields>;

}  // namespace estimator::calc::beam
