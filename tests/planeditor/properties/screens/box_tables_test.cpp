// The property screens' box tables: the boxes made in table order (the Tab order), laid into
// their blocks' cells, a frame of one row taking that row, a stacked frame its column.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "planeditor/properties/screens/box_tables.h"
#include "ui/input/text_box.h"

namespace planeditor::properties::screens {
namespace {

// Builds bare pages from tables of blocks and boxes, then checks which layout each box landed in
// and in what order the boxes were made. Page publishes box and layOutBoxes so that the tests can
// call them directly. A test hands layOutBoxes the page's top layout with both tables, then reads
// positions back from the Qt layouts and finds widgets by name through box(). A box names its
// block by a number counted from 1, and 0 puts it on the page itself.
struct Page : QWidget, BoxTables {
  Page() : BoxTables(this) {}
  using BoxTables::box;
  using BoxTables::layOutBoxes;
};

// The focusable controls after `from` in the Tab chain, by object name.
std::vector<QString> tabOrder(QWidget& from, std::size_t count) {
  std::vector<QString> out;
  // The focus chain is a ring, so the walk ends on coming back to the start or once count names
  // are found; labels and frames take no Tab focus and are skipped.
  for (QWidget* w = from.nextInFocusChain(); w != &from && out.size() < count; w = w->nextInFocusChain())
    if (w->focusPolicy() & Qt::TabFocus) out.push_back(w->objectName());
  return out;
}

TEST(BoxTables, BoxesAreMadeInTableOrderWhereverTheyStand) {
  const ScreenBlock blocks[] = {{"上", 0, 0, 0}, {"下", 0, 1, 0}};
  // By cell the order would be b, a, c, own: b is at row 0 and a at row 1 of block 1, and the
  // others are in block 2. The table order differs on purpose.
  const ScreenBox boxes[] = {
      {{"c", {2, 0, 1, "三"}}},
      {{"a", {1, 1, 1, "一"}}},
      {{"b", {1, 0, 1, "二"}}, BoxKind::Check, {}, "二番"},
      {{"own", {2, 1, 1}}, BoxKind::Own},
  };
  Page page;
  std::vector<QString> made;
  const auto grids = page.layOutBoxes(new QGridLayout(&page), blocks, boxes, {}, [&](std::string_view name, QWidget* parent) {
    made.emplace_back(QString::fromUtf8(name.data(), qsizetype(name.size())));
    // The maker gives the button no object name, yet the Tab order below expects "own", so
    // layOutBoxes has to name it.
    auto* w = new QPushButton(parent);
    return w;
  });
  EXPECT_EQ(tabOrder(page, 4), (std::vector<QString>{"c", "a", "b", "own"}));
  EXPECT_EQ(made, std::vector<QString>{"own"}) << "the maker makes only the screen's own, in its turn";
  // Entry n belongs to block n, with entry 0 before them, so two blocks give three.
  ASSERT_EQ(grids.size(), 3u);
  // Each box in its block's cell, its caption in the cell before.
  const int at = grids[1]->indexOf(page.box("a"));
  // The -1 stays if the box is not in this grid, because getItemPosition leaves its outputs alone
  // for an index of -1, and the comparison then fails.
  int row = -1, column = -1, rs = 0, cs = 0;
  grids[1]->getItemPosition(at, &row, &column, &rs, &cs);
  EXPECT_EQ(std::pair(row, column), std::pair(1, 1));
  auto* caption = qobject_cast<QLabel*>(grids[1]->itemAtPosition(1, 0)->widget());
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), "一");
  EXPECT_EQ(qobject_cast<QGroupBox*>(page.box("b")->parentWidget())->title(), "上") << "made in its block's frame";
  EXPECT_NE(qobject_cast<QCheckBox*>(page.box("b")), nullptr);
  EXPECT_NE(qobject_cast<ui::TextBox*>(page.box("a")), nullptr);
  EXPECT_EQ(page.box("none"), nullptr);
}

TEST(BoxTables, AFrameOfOneRowTakesTheRowAndAStackedFrameItsColumn) {
  // The last field, true, marks the second block as stacked; the first becomes a row only because
  // its boxes all share row 0.
  const ScreenBlock blocks[] = {{"寸法", 0, 0, 0}, {"列", 0, 1, 0, 1, 1, true}};
  const ScreenBox boxes[] = {
      {{"w", {1, 0, 0}, ui::InCell::Filling, "Ｗ"}},
      {{"h", {1, 0, 0}, ui::InCell::Packed, "Ｈ", "mm"}},
      {{"x", {2, 0, 0}}},
      {{"y", {2, 5, 5}}},
  };
  Page page;
  const auto grids = page.layOutBoxes(new QGridLayout(&page), blocks, boxes);
  // Neither frame uses a grid, but each keeps its entry as null, so block numbers still index the
  // result.
  EXPECT_EQ(grids[1], nullptr);
  EXPECT_EQ(grids[2], nullptr);
  auto* row = qobject_cast<QHBoxLayout*>(page.box("w")->parentWidget()->layout());
  ASSERT_NE(row, nullptr) << "the row is the frame's layout";
  // Ｗ w Ｈ h mm, and the room after the packed last one.
  ASSERT_EQ(row->count(), 6);
  EXPECT_EQ(qobject_cast<QLabel*>(row->itemAt(0)->widget())->text(), "Ｗ");
  EXPECT_EQ(row->itemAt(1)->widget(), page.box("w"));
  EXPECT_EQ(qobject_cast<QLabel*>(row->itemAt(2)->widget())->text(), "Ｈ");
  EXPECT_EQ(row->itemAt(3)->widget(), page.box("h"));
  EXPECT_EQ(qobject_cast<QLabel*>(row->itemAt(4)->widget())->text(), "mm");
  EXPECT_NE(row->itemAt(5)->spacerItem(), nullptr);
  auto* column = qobject_cast<QVBoxLayout*>(page.box("x")->parentWidget()->layout());
  ASSERT_NE(column, nullptr);
  ASSERT_EQ(column->count(), 2);
  EXPECT_EQ(column->itemAt(0)->widget(), page.box("x"));
  EXPECT_EQ(column->itemAt(1)->widget(), page.box("y")) << "in table order, whatever its cell";
}

TEST(BoxTables, AStackedPageTakesItsBlocksThenItsOwnBoxes) {
  // Both blocks claim cell 0, 0; in a stacked page the table order alone places them.
  const ScreenBlock blocks[] = {{"一", 0, 0, 0}, {"二", 0, 0, 0}};
  const ScreenBox boxes[] = {{{"a", {1, 0, 0}}}, {{"b", {2, 0, 0}}}, {{"lone", {0, 0, 0}}, BoxKind::Check, {}, "単独"}};
  Page page;
  auto* stack = new QVBoxLayout(&page);
  page.layOutBoxes(stack, blocks, boxes);
  ASSERT_EQ(stack->count(), 3);
  EXPECT_EQ(qobject_cast<QGroupBox*>(stack->itemAt(0)->widget())->title(), "一");
  EXPECT_EQ(qobject_cast<QGroupBox*>(stack->itemAt(1)->widget())->title(), "二");
  EXPECT_EQ(stack->itemAt(2)->widget(), page.box("lone"));
}

}  // namespace
}  // namespace planeditor::properties::screens
