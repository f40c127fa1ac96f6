/*
 * Builds the dialog that edits one foundation mark, mostly from data: a spec gives the shared
 * MarkDialog its fields, key and limits, and two tables give the grid cells of the controls and
 * captions. The constructor makes the drawing and two labels of its own, lays out the page and
 * then reads the mark. From there shapeRule keeps the drawing, the family name and Combo8 in step
 * with the shape in Combo4, both after a read and when that box changes.
 */
#include "estimator/lists/foundation/screens/frm_l1_sub.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "estimator/lists/foundation/foundation_form.h"
#include "estimator/lists/foundation/screens/frm_l1.h"
#include "ui/widgets/scrolled_page.h"

namespace estimator::lists::foundation::screens {

namespace {

common::screens::MarkDialogSpec foundationSubSpec() {
  common::screens::MarkDialogSpec s;
  s.formName = QStringLiteral("Frm_L1_Sub");
  s.caption = QStringLiteral("基礎リストサブ");
  // The spec holds the address, not a copy, so the list behind the returned reference has to
  // outlive the dialog's use of it.
  s.fields = &foundationFormFields();
  s.rowsPerMark = 2;
  s.cells = 107;
  s.written = {{0, 3, 103}, {1, 3, 102}};
  s.blanks = foundationFormBlanks();
  s.seqLine = 0;
  s.seqFirst = 104;
  s.singleEntry = kSingleEntry;
  s.panels = {"Combo6", "Combo7", "Cmb_BUI"};
  // Runs to 15 inclusive, adding sixteen names from "Combo2(0)" to "Combo2(15)"; the spelling has
  // to match the control names in kSubBoxes.
  for (int i = 0; i <= 15; ++i) s.panels.push_back("Combo2(" + std::to_string(i) + ")");
  s.key = foundationKey;
  s.enterOrder = foundationFocusCycle();
  s.maxLength = foundationMaxLength;
  s.defaults = foundationDefaults;
  return s;
}

// Where the controls stand: the header (block 0), the section sizes (1), the end lengths (2) and
// the bars (3): one line a position group of material/diameter pairs, pitch or length, count.
enum SubBlock { kSubHeader, kSubSection, kSubEnds, kSubBars };
// Control name, then block, row and column. The columns leave gaps that kSubTexts fills: Text5(0)
// stands in column 1 and txtCutOff(0) in column 3 of the end lengths, with the "＋" between them in
// column 2. Combo8 has no caption here because layOut puts Label4 in the cell to its left, where
// shapeRule can hide the two together. A box moved here needs its heads and units moved in
// kSubTexts as well.
const ui::DialogBox kSubBoxes[] = {
    {"Text1", {kSubHeader, 1, 1, "Ｆ"}}, {"Combo5(0)", {kSubHeader, 1, 3, "階 (1)"}}, {"Combo5(1)", {kSubHeader, 1, 5, "(2)"}},
    {"Combo6", {kSubHeader, 0, 7, "コンクリート強度"}}, {"Combo7", {kSubHeader, 1, 7, "型枠"}}, {"Combo4", {kSubHeader, 2, 7, "形状"}},
    {"Combo8", {kSubHeader, 3, 7}},
    {"Text3(0)", {kSubSection, 1, 1}}, {"Text3(1)", {kSubSection, 1, 2}}, {"Text3(2)", {kSubSection, 1, 3}},
    {"Text3(3)", {kSubSection, 2, 1}}, {"Text3(4)", {kSubSection, 2, 2}}, {"Text3(5)", {kSubSection, 2, 3}},
    {"Text3(6)", {kSubSection, 3, 3}},
    {"Text5(0)", {kSubEnds, 0, 1, "ベース筋(立上り)"}}, {"txtCutOff(0)", {kSubEnds, 0, 3}},
    {"Text5(1)", {kSubEnds, 1, 1, "ハカマ筋 曲げ"}}, {"txtCutOff(1)", {kSubEnds, 1, 3}}, {"chkHakamaChohuku", {kSubEnds, 1, 4}},
    {"Text5(2)", {kSubEnds, 2, 1, "定着"}}, {"txtCutOff(2)", {kSubEnds, 2, 3}},
    {"Text5(3)", {kSubEnds, 3, 1, "ベース筋外周余長"}}, {"txtCutOff(3)", {kSubEnds, 3, 3}},
    {"Combo2(0)", {kSubBars, 1, 2}}, {"Combo3(0)", {kSubBars, 1, 3}}, {"Combo2(1)", {kSubBars, 1, 4}}, {"Combo3(1)", {kSubBars, 1, 5}},
    {"Text2(0)", {kSubBars, 1, 6}}, {"Combo1(0)", {kSubBars, 1, 8}},
    {"Combo2(2)", {kSubBars, 2, 2}}, {"Combo3(2)", {kSubBars, 2, 3}}, {"Combo2(3)", {kSubBars, 2, 4}}, {"Combo3(3)", {kSubBars, 2, 5}},
    {"Text2(1)", {kSubBars, 2, 6}}, {"Combo1(1)", {kSubBars, 2, 8}},
    {"Combo2(4)", {kSubBars, 3, 2}}, {"Combo3(4)", {kSubBars, 3, 3}}, {"Combo2(5)", {kSubBars, 3, 4}}, {"Combo3(5)", {kSubBars, 3, 5}},
    {"Text2(2)", {kSubBars, 3, 6}}, {"Combo1(2)", {kSubBars, 3, 8}},
    {"Combo2(6)", {kSubBars, 4, 2}}, {"Combo3(6)", {kSubBars, 4, 3}}, {"Combo2(7)", {kSubBars, 4, 4}}, {"Combo3(7)", {kSubBars, 4, 5}},
    {"Text2(3)", {kSubBars, 4, 6}}, {"Combo1(3)", {kSubBars, 4, 8}},
    {"Combo2(8)", {kSubBars, 5, 2}}, {"Combo3(8)", {kSubBars, 5, 3}}, {"Combo1(4)", {kSubBars, 5, 8}},
    {"Combo2(9)", {kSubBars, 6, 2}}, {"Combo3(9)", {kSubBars, 6, 3}}, {"Combo1(5)", {kSubBars, 6, 8}},
    {"Combo2(10)", {kSubBars, 7, 2}}, {"Combo3(10)", {kSubBars, 7, 3}}, {"Text2(4)", {kSubBars, 7, 6}}, {"Combo1(6)", {kSubBars, 7, 8}},
    {"Combo2(11)", {kSubBars, 8, 2}}, {"Combo3(11)", {kSubBars, 8, 3}}, {"Text2(5)", {kSubBars, 8, 6}}, {"Combo1(7)", {kSubBars, 8, 8}},
    {"Combo2(12)", {kSubBars, 9, 2}}, {"Combo3(12)", {kSubBars, 9, 3}}, {"Text4(0)", {kSubBars, 9, 6}}, {"Combo1(8)", {kSubBars, 9, 8}},
    {"Combo2(13)", {kSubBars, 10, 2}}, {"Combo3(13)", {kSubBars, 10, 3}}, {"Text4(1)", {kSubBars, 10, 6}}, {"Combo1(9)", {kSubBars, 10, 8}},
    {"Combo2(14)", {kSubBars, 11, 2}}, {"Combo3(14)", {kSubBars, 11, 3}}, {"Text2(6)", {kSubBars, 11, 6}}, {"Combo1(10)", {kSubBars, 11, 8}},
    {"Combo2(15)", {kSubBars, 12, 2}}, {"Combo3(15)", {kSubBars, 12, 3}}, {"Text2(7)", {kSubBars, 12, 6}}, {"Combo1(11)", {kSubBars, 12, 8}},
    {"Combo2(16)", {kSubBars, 13, 2}}, {"Combo3(16)", {kSubBars, 13, 3}},
    {"Cmb_BUI", {kSubBars, 14, 2, "集計部位", 0, 2}}, {"chkSignOnly", {kSubBars, 14, 4, "", 0, 4}},
};

// The captions, heads and units of the blocks.
const ui::FaceText kSubTexts[] = {
    {kSubHeader, 0, 0, "SEQ"},
    {kSubSection, 0, 1, "短辺"}, {kSubSection, 0, 2, "長辺"}, {kSubSection, 0, 3, "高さ"},
    {kSubSection, 1, 0, "①"}, {kSubSection, 2, 0, "②"}, {kSubSection, 3, 0, "③"}, {kSubSection, 3, 4, "mm"},
    {kSubEnds, 0, 2, "＋"}, {kSubEnds, 1, 2, "＋"}, {kSubEnds, 2, 2, "＋"}, {kSubEnds, 3, 2, "＋"}, {kSubEnds, 1, 5, "－立上り"},
    {kSubBars, 0, 2, "材種"}, {kSubBars, 0, 3, "径"}, {kSubBars, 0, 4, "材種"}, {kSubBars, 0, 5, "径"}, {kSubBars, 0, 6, "ﾋﾟｯﾁ/長さ"},
    {kSubBars, 0, 8, "本数"},
    {kSubBars, 1, 0, "ベース筋 短辺方向"}, {kSubBars, 1, 1, "鉄筋①"}, {kSubBars, 2, 0, "短辺方向"}, {kSubBars, 2, 1, "鉄筋②"},
    {kSubBars, 3, 0, "長辺方向"}, {kSubBars, 3, 1, "鉄筋①"}, {kSubBars, 4, 0, "長辺方向"}, {kSubBars, 4, 1, "鉄筋②"},
    {kSubBars, 5, 0, "斜筋"}, {kSubBars, 5, 1, "鉄筋①"}, {kSubBars, 6, 0, "斜筋"}, {kSubBars, 6, 1, "鉄筋②"},
    {kSubBars, 7, 0, "ハカマ筋"}, {kSubBars, 7, 1, "短辺方向"}, {kSubBars, 8, 0, "ハカマ筋"}, {kSubBars, 8, 1, "長辺方向"},
    {kSubBars, 9, 0, "他の鉄筋"}, {kSubBars, 9, 1, "鉄筋①"}, {kSubBars, 9, 7, "㎝"},
    {kSubBars, 10, 0, "他の鉄筋"}, {kSubBars, 10, 1, "鉄筋②"}, {kSubBars, 10, 7, "㎝"},
    {kSubBars, 11, 0, "巾止筋"}, {kSubBars, 11, 1, "鉄筋①"}, {kSubBars, 11, 7, "mm"},
    {kSubBars, 12, 0, "巾止筋"}, {kSubBars, 12, 1, "鉄筋②"}, {kSubBars, 12, 7, "mm"},
    {kSubBars, 13, 0, "コーナー補強筋"}, {kSubBars, 13, 1, "鉄筋①"},
};

}  // namespace

// The order matters: layOut puts Picture1, Label7 and Label4 into the grids, so they are made
// before it, and the mark is read last, when what shapeRule touches exists.
Frm_L1_Sub::Frm_L1_Sub(project::screens::ScreenContext& context, Frm_L1& sheet, QWidget* parent)
    : MarkDialog(context, sheet, foundationSubSpec(), parent) {
  Picture1 = new FoundationShapeView(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setMinimumSize(240, 180);
  Label7 = new QLabel(QStringLiteral("独立基礎"), this);
  Label7->setObjectName(QStringLiteral("Label7"));
  Label4 = new QLabel(QStringLiteral("スターラップ・縦筋"), this);
  Label4->setObjectName(QStringLiteral("Label4"));
  layOut();
  Get_Ssp();
  // Opens showing every field; the window fitting makes it smaller only where the screen is.
  ensurePolished();
  // Polishing comes first because the style can change fonts and margins, and the size hint
  // depends on both.
  resize(sizeHint());
}

// Makes the four grids, lets layOutBoxes fill them from the tables, then adds by hand the widgets
// the tables don't name: SeqLabel, Label4, Label7 and Picture1.
void Frm_L1_Sub::layOut() {
  // The buttons stay in view above the rest, which scrolls on a screen too small for it.
  QVBoxLayout* outer = layoutWithButtons();
  auto* page = new QWidget(this);
  auto* top = new QHBoxLayout(page);
  top->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(ui::scrolledPage(page, this, ui::PageHint::WholePage), 1);

  // Left the header over the bars; right the section with its drawing over the end lengths.
  auto* left = new QVBoxLayout;
  auto* header = new QGridLayout;
  left->addLayout(header);
  auto* bars = new QGroupBox(QStringLiteral("鉄筋"), this);
  auto* bg = new QGridLayout(bars);
  bg->setVerticalSpacing(2);
  left->addWidget(bars, 1);
  top->addLayout(left, 1);
  auto* right = new QVBoxLayout;
  auto* section = new QGroupBox(QStringLiteral("断面 ㎜"), this);
  auto* sg = new QGridLayout(section);
  right->addWidget(section);
  auto* ends = new QGroupBox(QStringLiteral("端部長さ  ※径倍または長さ(㎜)"), this);
  auto* eg = new QGridLayout(ends);
  right->addWidget(ends);
  // Takes up the spare height, so the two group boxes stay at the top beside the taller bars.
  right->addStretch();
  top->addLayout(right);

  // Indexed by SubBlock, so the order has to be header, section, ends, bars; swapping two grids
  // would send their controls to the wrong group.
  QGridLayout* const blocks[] = {header, sg, eg, bg};
  layOutBoxes(kSubBoxes, blocks, kSubTexts);
  header->addWidget(SeqLabel, 0, 1, 1, 3);
  // Row 3, column 6 is the cell just left of Combo8, which the table puts in column 7.
  header->addWidget(Label4, 3, 6);
  header->setColumnStretch(9, 1);
  // The heads and size boxes use rows 0 to 3 and columns 0 to 4, so the family name and the
  // drawing go below them across the five columns.
  sg->addWidget(Label7, 4, 0, 1, 5);
  sg->addWidget(Picture1, 5, 0, 1, 5);
  // The table gives this box an empty caption; its text belongs to the check box itself, so
  // clicking the words toggles it too. The cast gives null if the control is missing or of another
  // type, and the text is then skipped.
  if (auto* sign = qobject_cast<QCheckBox*>(control("chkSignOnly"))) sign->setText(QStringLiteral("記号のみ印刷"));
  // The tables end at column 8 and row 14, so the empty column 9 and row 15 take the spare space
  // and the boxes stay packed to the top left.
  bg->setColumnStretch(9, 1);
  bg->setRowStretch(15, 1);
}

// Applies the rule to the mark just read, without relying on a change of Combo4 being reported
// while the boxes are filled.
void Frm_L1_Sub::afterRead() { shapeRule(); }

void Frm_L1_Sub::controlChanged(const std::string& name) {
  if (name == "Combo4") shapeRule();
}

// Derives everything from the text now in Combo4, so it can be run again at no harm. The text
// becomes a shape entry, and the entry decides the family name, whether Combo8 applies, and the
// drawing.
void Frm_L1_Sub::shapeRule() {
  auto* shape = qobject_cast<QComboBox*>(control("Combo4"));
  auto* single = qobject_cast<QComboBox*>(control("Combo8"));
  // Label7 and Label4 need no test of their own: the constructor makes them right after Picture1,
  // before layOut and Get_Ssp.
  if (!shape || !single || !Picture1) return;
  const int entry = shapeEntry(shape->currentText().toStdString());
  Label7->setText(QString::fromStdString(shapeFamily(entry)));
  const bool applies = singleApplies(entry);
  // Hiding the box would leave its old choice in it, so it is emptied as well. The choice is not
  // kept: going from G to another shape and back shows Combo8 blank.
  if (!applies) {
    // Keeps the two steps below from being reported as changes made by the user; signals are on
    // again at the end of this block.
    const QSignalBlocker block(single);
    single->setCurrentIndex(0);
    // Has to follow setCurrentIndex, which puts the text of item 0 into an editable box.
    single->setCurrentText(QString());
  }
  single->setVisible(applies);
  Label4->setVisible(applies);
  Picture1->setEntry(entry);
}

}  // namespace estimator::lists::foundation::screens
