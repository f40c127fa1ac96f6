#pragma once
// The property screens open at their own size, at most the smallest screen the plan editor is
// used on (1366×768).
#include <gtest/gtest.h>

#include <QWidget>

namespace planeditor::properties::screens {

inline void fitsTheScreen(QWidget& w) {
  EXPECT_LE(w.width(), 1366);
  EXPECT_LE(w.height(), 768);
}

}  // namespace planeditor::properties::screens
