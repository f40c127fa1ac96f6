#pragma once
// A font in which text stands in columns: the named fixed-pitch Japanese font is the one used
// (not a substitute), its half-width characters all take one advance and full-width ones two.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QString>

#include "ui/widgets/fonts.h"

namespace tests {

inline void expectColumnFont(const QFont& font, const std::string& where) {
  EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(ui::kColumnFontFamily)) << where;
  const QFontMetricsF m(font);
  const double half = m.horizontalAdvance(QLatin1Char('0'));
  ASSERT_GT(half, 0) << where;
  for (const QChar c : QStringLiteral("iWm .-|1")) {
    EXPECT_NEAR(m.horizontalAdvance(c), half, 0.01) << where << " '" << QString(c).toStdString() << "'";
  }
  for (const QChar c : QStringLiteral("ア　データ区分Ｆ")) {
    EXPECT_NEAR(m.horizontalAdvance(c), 2 * half, 0.01) << where << " '" << QString(c).toStdString() << "'";
  }
  EXPECT_NEAR(m.horizontalAdvance(QStringLiteral("F1   1データ")), 12 * half, 0.05) << where;
}

}  // namespace tests
