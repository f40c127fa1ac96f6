/*
 * Reads numbers from text and writes them in display patterns. formatNumber splits the pattern
 * with parsePattern and the value with decimalDigits, then rounds, trims and pads the digits as
 * text, so that binary fractions do not disturb the rounding. formatText joins both directions and
 * leaves alone what parseNumber does not accept.
 */
#include "ui/input/number_format.h"

#include <QRegularExpression>
#include <cmath>

namespace ui {

std::optional<double> parseNumber(const QString& text) {
  // Commas may stand between any digits, without a check of group sizes: "1,23" reads as 123. A
  // point needs a digit on at least one side, so "5." and ".5" match but "." does not.
  static const QRegularExpression re(
      QStringLiteral("^[+-]?(?:(\\d+(?:,\\d+)*)(\\.\\d*)?|(\\.\\d+))(?:[eEdD][+-]?\\d+)?$"));
  const QString t = text.trimmed();
  if (t.isEmpty() || !re.match(t).hasMatch()) return std::nullopt;
  QString plain = t;
  plain.remove(QLatin1Char(','));
  plain.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
  bool ok = false;
  const double v = plain.toDouble(&ok);
  // A text can fit the expression and still be too large for a double, such as "1e999"; it gives
  // none.
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

namespace {

struct Pattern {
  QString prefix, suffix;
  int minInt = 0;       // "0" places before the point
  bool group = false;   // "," before the point
  bool point = false;   // the pattern has a decimal point
  int maxDec = 0;       // "0" and "#" places after the point
  int minDec = 0;       // places up to the last "0" after the point
  bool placeholders = false;
};

// The outermost pattern characters bound the body, and the text outside them is kept as it stands:
// "#,##0.0 mm" has the suffix " mm", grouping, one whole place and one decimal.
Pattern parsePattern(const QString& p) {
  Pattern r;
  int first = -1, last = -1;
  for (int i = 0; i < p.size(); ++i) {
    const QChar c = p[i];
    if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',')) {
      if (first < 0) first = i;
      last = i;
    }
  }
  if (first < 0) return r;
  r.prefix = p.left(first);
  r.suffix = p.mid(last + 1);
  const QString body = p.mid(first, last - first + 1);
  const int dot = body.indexOf(QLatin1Char('.'));
  const QString intPart = dot < 0 ? body : body.left(dot);
  const QString decPart = dot < 0 ? QString() : body.mid(dot + 1);
  r.point = dot >= 0;
  for (QChar c : intPart) {
    if (c == QLatin1Char('0')) ++r.minInt;
    if (c == QLatin1Char(',')) r.group = true;
    if (c == QLatin1Char('0') || c == QLatin1Char('#')) r.placeholders = true;
  }
  for (int i = 0; i < decPart.size(); ++i) {
    const QChar c = decPart[i];
    if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      ++r.maxDec;
      r.placeholders = true;
      // The last "0" decides, so "0.0#" gives minDec 1 and maxDec 2, while "0.#0" gives 2 for
      // both.
      if (c == QLatin1Char('0')) r.minDec = r.maxDec;
    }
  }
  return r;
}

// The decimal digits of |value| to 15 significant digits (as the value is shown elsewhere),
// split into whole and fractional digits.
void decimalDigits(double value, QString& whole, QString& frac) {
  const QString e = QString::number(std::fabs(value), 'e', 14);  // d.dddddddddddddde±XX
  const int ePos = e.indexOf(QLatin1Char('e'));
  QString digits = e.left(ePos);
  digits.remove(QLatin1Char('.'));
  const int exponent = e.mid(ePos + 1).toInt();
  // 12.5 has exponent 1, so two digits stand before the point: whole "12", frac "5000…". For 0.05
  // the result is -1, so whole is empty and one zero goes before the digits: frac "05000…".
  const int pointAt = exponent + 1;  // digits before the decimal point
  if (pointAt <= 0) {
    whole.clear();
    frac = QString(-pointAt, QLatin1Char('0')) + digits;
  } else if (pointAt >= digits.size()) {
    whole = digits + QString(pointAt - digits.size(), QLatin1Char('0'));
    frac.clear();
  } else {
    whole = digits.left(pointAt);
    frac = digits.mid(pointAt);
  }
}

// Adds one to the decimal number held in `digits`; returns false when it carried out of the
// leftmost digit.
bool incrementDigits(QString& digits) {
  for (int i = digits.size() - 1; i >= 0; --i) {
    if (digits[i] == QLatin1Char('9')) {
      digits[i] = QLatin1Char('0');
    } else {
      digits[i] = QChar(digits[i].unicode() + 1);
      return true;
    }
  }
  return false;
}

QString grouped(const QString& digits) {
  QString out;
  const int n = digits.size();
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char(',');
    out += digits[i];
  }
  return out;
}

}  // namespace

QString formatNumber(double value, const QString& pattern) {
  const Pattern p = parsePattern(pattern);
  if (!p.placeholders || !std::isfinite(value)) return QString::number(value, 'g', 15);

  QString whole, frac;
  decimalDigits(value, whole, frac);
  // Round half away from zero at the last decimal place of the pattern.
  const bool up = frac.size() > p.maxDec && frac[p.maxDec] >= QLatin1Char('5');
  frac = frac.left(p.maxDec);
  frac += QString(p.maxDec - frac.size(), QLatin1Char('0'));
  if (up) {
    QString all = whole + frac;
    // 9.96 in "0.0" holds "99", which turns into "00" and, with the carry put in front, "100":
    // whole "10", frac "0". An empty string also reports a carry, so 0.6 in "0" becomes "1".
    if (!incrementDigits(all)) all.prepend(QLatin1Char('1'));
    whole = all.left(all.size() - p.maxDec);
    frac = all.right(p.maxDec);
  }
  while (frac.size() > p.minDec && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
  while (!whole.isEmpty() && whole[0] == QLatin1Char('0')) whole.remove(0, 1);
  // Leading zeros are gone by now, so 0.5 has no whole digits: "#.0" shows ".5" and "0.0" shows
  // "0.5".
  if (whole.size() < p.minInt) whole.prepend(QString(p.minInt - whole.size(), QLatin1Char('0')));

  // The sign depends on the digits left after rounding, so -0.04 in "0.0" shows "0.0" without a
  // minus.
  const bool nonZero = whole.contains(QRegularExpression(QStringLiteral("[1-9]"))) ||
                       frac.contains(QRegularExpression(QStringLiteral("[1-9]")));
  QString out = p.group ? grouped(whole) : whole;
  if (p.point) out += QLatin1Char('.') + frac;
  if (value < 0 && nonZero) out.prepend(QLatin1Char('-'));
  return p.prefix + out + p.suffix;
}

QString formatText(const QString& text, const QString& pattern) {
  if (pattern.isEmpty()) return text;
  const std::optional<double> v = parseNumber(text);
  return v ? formatNumber(*v, pattern) : text;
}

}  // namespace ui
