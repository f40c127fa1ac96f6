#pragma once
// Where a one-mark dialog's default panels show: each one it shows stands right after its box,
// on the box's line (a panel left out of the layout would show over the dialog's top left).
#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <initializer_list>

#include "estimator/lists/common/screens/mark_dialog.h"

namespace tests {

inline void expectPanelsBesideTheirBoxes(estimator::lists::common::screens::MarkDialog& d,
                                         std::initializer_list<const char*> controls) {
  if (d.layout()) d.layout()->activate();  // the panels just shown take their places
  for (const char* name : controls) {
    QLabel* panel = d.defaultPanel(name);
    QWidget* box = d.control(name);
    ASSERT_TRUE(panel && box) << name;
    ASSERT_TRUE(panel->isVisibleTo(&d)) << name << ": its default is not shown";
    const QRect p(panel->mapTo(&d, QPoint()), panel->size()), b(box->mapTo(&d, QPoint()), box->size());
    EXPECT_GE(p.left(), b.right()) << name;
    EXPECT_LE(p.left(), b.right() + 12) << name;
    EXPECT_TRUE(p.center().y() > b.top() && p.center().y() < b.bottom()) << name;
  }
}

}  // namespace tests
