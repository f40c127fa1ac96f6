#pragma once
// The property screens open at their own size, at most the smallest screen the plan editor is
// used on (1366×768), with every frame's title whole on every tab page.
#include <gtest/gtest.h>

#include <QWidget>

#include "tests/support/window_fit_checks.h"

namespace planeditor::properties::screens {

inline void fitsTheScreen(QWidget& w) {
  EXPECT_LE(w.width(), 1366);
  EXPECT_LE(w.height(), 768);
  const std::vector<std::string> titles = ::tests::clippedGroupTitles(w);
  EXPECT_TRUE(titles.empty()) << w.objectName().toStdString() << " cuts the frame titles " << ::tests::joined(titles);
}

}  // namespace planeditor::properties::screens
