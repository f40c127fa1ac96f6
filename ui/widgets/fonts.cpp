/*
 * Builds fonts for forms and for text in columns. formFont passes its name through fontFamilyFor
 * first, while columnFont asks for its one family directly.
 */
#include "ui/widgets/fonts.h"

#include <QStringList>

namespace ui {

QString fontFamilyFor(const QString& designName) {
  // Width-insensitive: the names were written in both full-width and half-width letters.
  QString n = designName.normalized(QString::NormalizationForm_KC).simplified().toUpper();
  // simplified() still leaves single spaces between words; without them "MS Pゴシック" and "MSPゴシック"
  // compare equal.
  n.remove(QLatin1Char(' '));
  if (n == QStringLiteral("MSゴシック") || n == QStringLiteral("MSGOTHIC")) return QStringLiteral("Noto Sans Mono CJK JP");
  if (n == QStringLiteral("MSPゴシック") || n == QStringLiteral("MSPGOTHIC") || n == QStringLiteral("MSUIGOTHIC"))
    return QStringLiteral("Noto Sans CJK JP");
  if (n == QStringLiteral("MS明朝") || n == QStringLiteral("MSP明朝") || n == QStringLiteral("MSMINCHO") ||
      n == QStringLiteral("MSPMINCHO"))
    return QStringLiteral("Noto Serif CJK JP");
  return designName;
}

QFont formFont(const QString& designName, double pointSize) {
  QFont f(fontFamilyFor(designName));
  // QFont takes only sizes above zero, so zero or less leaves the default size.
  if (pointSize > 0) f.setPointSizeF(pointSize);
  if (f.family().contains(QStringLiteral("Mono"))) f.setStyleHint(QFont::TypeWriter);
  return f;
}

QFont columnFont(double pointSize) {
  QFont f(QString::fromUtf8(kColumnFontFamily));
  if (pointSize > 0) f.setPointSizeF(pointSize);
  f.setFixedPitch(true);
  f.setStyleHint(QFont::TypeWriter);
  return f;
}

}  // namespace ui
