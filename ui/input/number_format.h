#pragma once
// Number texts of the input boxes: what counts as a number, and the display patterns of the
// boxes ("0.0", "#0.0", "####0.00", "#,##0").
#include <QString>
#include <optional>

namespace ui {

// The value of a numeric text: blanks around, an optional sign, digits with an optional decimal
// point and comma group separators, an optional exponent with E or D. An empty or blank text,
// or anything else, gives none.
std::optional<double> parseNumber(const QString& text);

// `value` in a pattern: before the point, "0" is a digit always shown and "#" one shown only
// when significant; after it, "0" a decimal always shown and "#" one shown only when not a
// trailing zero; a "," before the point groups thousands. Rounded half away from zero at the
// pattern's last decimal. A pattern without digit places gives the value's plain text.
QString formatNumber(double value, const QString& pattern);

// A text in a pattern: a numeric text is formatted, any other text (empty included) returned
// as it stands.
QString formatText(const QString& text, const QString& pattern);

}  // namespace ui
