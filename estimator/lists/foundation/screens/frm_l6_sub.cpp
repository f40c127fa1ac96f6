/*
 * Builds the dialog that edits one row of the haunch sheet. A spec passed to the MarkDialog base
 * names the row's fields, cells, key filter and focus order, and two tables say in which grid and
 * cell the controls and captions stand. The constructor makes the drawing and three grids, has the
 * base lay the controls out in them, and calls Get_Ssp last. From then on a change of either
 * haunch size repaints the drawing, which reads the typed texts from the dialog.
 */
#include "estimator/lists/foundation/screens/frm_l6_sub.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "estimator/lists/foundation/screens/frm_l6.h"
#include "estimator/lists/foundation/screens/frm_l6_h2.h"
#include "estimator/lists/foundation/slab_haunch_faces.h"

namespace estimator::lists::foundation::screens {

namespace {

common::screens::MarkDialogSpec haunchSubSpec() {
  common::screens::MarkDialogSpec s;
  s.formName = QStringLiteral("Frm_L6_Sub");
  s.caption = QStringLiteral("礎版ハンチリストサブ");
  // The spec keeps the address of the field table, not a copy, so the table must outlive the
  // dialog.
  s.fields = &haunchFormFields();
  s.rowsPerMark = 1;
  s.cells = 83;
  s.written = {{0, 3, 46}};
  s.blanks = {{0, 45, 46}};
  s.seqFirst = 80;
  s.horizontalStoreys = true;
  s.panels = {"Combo6", "Combo7", "Combo2(0)", "Combo2(1)", "Combo2(2)", "Combo2(3)"};
  s.key = haunchKey;
  s.enterOrder = haunchFocusCycle();
  s.maxLength = haunchMaxLength;
  s.defaults = haunchDefaults;
  return s;
}

class HaunchView : public QWidget {
 public:
  HaunchView(Frm_L6_Sub* dialog) : QWidget(dialog), dialog_(dialog) { setMinimumSize(220, 150); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The two sizes are read afresh at each paint and no copy is kept here, so an update() is
    // enough to show what was typed.
    paintHaunch(p, QRectF(rect()).adjusted(8, 8, -8, -8), dialog_->text("Text3(0)").trimmed(),
                dialog_->text("Text3(1)").trimmed());
  }

 private:
  Frm_L6_Sub* dialog_;
};

// Where the controls stand: the header (block 0), the haunch's sizes (1) and its bars (2).
enum HaunchBlock { kHaunchHeader, kHaunchSizes, kHaunchBars };
// Each place is block, row, column and an optional caption: Combo3(1) with {kHaunchBars, 2, 3}
// stands in row 2, column 3 of the bar grid, under the "径" heading of column 3.
const ui::DialogBox kHaunchBoxes[] = {
    {"Text1", {kHaunchHeader, 1, 1, "FS"}}, {"Combo1(0)", {kHaunchHeader, 1, 3, "階 (1)"}},
    {"Combo1(1)", {kHaunchHeader, 1, 5, "(2)"}}, {"Combo6", {kHaunchHeader, 0, 7, "コンクリート強度"}},
    {"Combo7", {kHaunchHeader, 1, 7, "型枠"}},
    {"Text3(0)", {kHaunchSizes, 0, 1, "高さ"}}, {"Text3(1)", {kHaunchSizes, 1, 1, "底辺"}},
    {"Combo2(0)", {kHaunchBars, 1, 2, "ハンチ筋"}}, {"Combo3(0)", {kHaunchBars, 1, 3}}, {"Text2(0)", {kHaunchBars, 1, 4}},
    {"Combo2(1)", {kHaunchBars, 2, 2, "副筋"}}, {"Combo3(1)", {kHaunchBars, 2, 3}}, {"Combo4(0)", {kHaunchBars, 2, 4}},
    {"Combo2(2)", {kHaunchBars, 3, 2, "ハンチ筋"}}, {"Combo3(2)", {kHaunchBars, 3, 3}}, {"Text2(1)", {kHaunchBars, 3, 4}},
    {"Combo2(3)", {kHaunchBars, 4, 2, "副筋"}}, {"Combo3(3)", {kHaunchBars, 4, 3}}, {"Combo4(1)", {kHaunchBars, 4, 4}},
};

const ui::FaceText kHaunchTexts[] = {
    {kHaunchHeader, 0, 0, "SEQ"},
    {kHaunchBars, 0, 2, "材種"}, {kHaunchBars, 0, 3, "径"}, {kHaunchBars, 0, 4, "ﾋﾟｯﾁ / 本数"},
    {kHaunchBars, 1, 0, "短辺方向"}, {kHaunchBars, 3, 0, "長辺方向"},
};

}  // namespace

Frm_L6_Sub::Frm_L6_Sub(project::screens::ScreenContext& context, Frm_L6& sheet, QWidget* parent)
    : MarkDialog(context, sheet, haunchSubSpec(), parent) {
  Picture1 = new HaunchView(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  QVBoxLayout* top = layoutWithButtons();
  auto* header = new QGridLayout;
  header->setColumnStretch(9, 1);
  top->addLayout(header);
  auto* middle = new QHBoxLayout;
  auto* sizes = new QGroupBox(QStringLiteral("ハンチ (mm)"), this);
  auto* sg = new QGridLayout(sizes);
  sg->setRowStretch(2, 1);
  middle->addWidget(sizes);
  middle->addWidget(Picture1, 1);
  top->addLayout(middle);
  auto* bars = new QGroupBox(QStringLiteral("鉄筋"), this);
  auto* bg = new QGridLayout(bars);
  bg->setColumnStretch(5, 1);
  top->addWidget(bars);
  // The order must follow HaunchBlock, whose values are the block numbers in both tables; swapping
  // two grids here would move their controls into the wrong group.
  QGridLayout* const blocks[] = {header, sg, bg};
  layOutBoxes(kHaunchBoxes, blocks, kHaunchTexts);
  header->addWidget(SeqLabel, 0, 1);
  Get_Ssp();
}

void Frm_L6_Sub::controlChanged(const std::string& name) {
  // Only these two texts appear in the drawing, so other controls cause no repaint.
  if (Picture1 && (name == "Text3(0)" || name == "Text3(1)")) Picture1->update();
}

}  // namespace estimator::lists::foundation::screens
