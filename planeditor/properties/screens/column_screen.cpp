/*
 * Shows a column's properties on tabs and passes edits to its form, which does the calculating and
 * checking. The offset boxes work through the form's x and y pairs: typed text goes in, the form
 * works on it, and showBoxes puts the result back. Other fields here are written to the working
 * record directly, some of them not until check gathers them for the form's final checks.
 */
#include "planeditor/properties/screens/column_screen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "planeditor/properties/screens/misc_takeoff_tab.h"
#include "ui/grid/grid.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {

namespace {

// Kept outside the class so that the tab number outlives a single screen.
int columnTab = 0;

// 配置情報: the height block and the offsets' cross.
const ScreenBlock kColumnPlaceBlocks[] = {{"高さ", 0, 0, 0}, {"ずれ寸法", 0, 1, 0}};
const ScreenBox kColumnPlaceBoxes[] = {
    {{"txtFlrHigh", {1, 0, 1, "階基準と異なる場合の階高"}}},
    {{"cmdSetFndSL", {1, 0, 2}}, BoxKind::Button, {}, "基礎SL設定"},
    {{"txtSL", {1, 1, 1, "ＳＬ差"}}},
    {{"txtOffsetX0", {2, 3, 0}}},
    {{"txtOffsetY0", {2, 2, 0}}},
    {{"txtOffsetX1", {2, 3, 2}}},
    {{"txtOffsetY1", {2, 0, 0}}},
    {{"chkOffsetFlr", {2, 4, 0, "", 0, 3}}, BoxKind::Check, {}, "ずれを他階にも連動させる(階ｺﾋﾟｰ寄りを使用)"},
};
const ui::FaceText kColumnPlaceTexts[] = {{2, 1, 1, "┼", 1, Qt::AlignCenter}};

}  // namespace

frmEditSpPpillar::frmEditSpPpillar(FormContext& c, int enterKey, QWidget* parent)
    : PropertyScreen(std::make_unique<ColumnForm>(c), QStringLiteral("柱 プロパティ"), QStringLiteral("柱記号 "),
                     enterKey, parent) {
  addTabs(columnTab);
  auto* place = new QWidget(SSTabInf);
  layOutBoxes(new QGridLayout(place), kColumnPlaceBlocks, kColumnPlaceBoxes, kColumnPlaceTexts);
  txtFlrHigh = numberAt("txtFlrHigh");
  cmdSetFndSL = boxAs<QPushButton>("cmdSetFndSL");
  txtSL = numberAt("txtSL");
  // The level difference is shown only; it is never typed here.
  txtSL->setReadOnly(true);
  for (std::size_t i = 0; i < 2; ++i) {
    txtOffsetX[i] = numberAt(indexed("txtOffsetX", i));
    txtOffsetY[i] = numberAt(indexed("txtOffsetY", i));
    // Runs when a box loses the focus or Enter is pressed in it, not per keystroke, so the form
    // sees finished entries.
    connect(txtOffsetX[i], &QLineEdit::editingFinished, this, [this, i] { leaveOffset(true, int(i)); });
    connect(txtOffsetY[i], &QLineEdit::editingFinished, this, [this, i] { leaveOffset(false, int(i)); });
  }
  chkOffsetFlr = boxAs<QCheckBox>("chkOffsetFlr");
  SSTabInf->addPage(QStringLiteral("配置情報"), place);

  auto& r = column().working.PillarEdit;
  // The tabs are given a pointer into the working record, so PillarEdit must stay where it is for
  // as long as they exist.
  tabs = new ColumnTakeoffTabs(column(), *SSTabInf, columnFields(r), &r.Point.SCopy, true);
  tabs->autoClicked = [this](int row) { autoThickening(row); };

  zatu = new MiscTakeoffTab(model::member::kPillar, SSTabInf);
  SSTabInf->addPage(QStringLiteral("雑入力"), zatu);
  // The remembered tab may be disabled for this column; the first one is then opened instead. This
  // has to wait until all pages are added.
  if (!SSTabInf->isTabEnabled(columnTab)) columnTab = 0;
  SSTabInf->setCurrent(columnTab, false);
  addCountLabel();
  // The form changes the record, not the box, so the storey height must be shown again afterwards.
  connect(cmdSetFndSL, &QPushButton::clicked, this, [this] {
    column().takeFootingLevel();
    txtFlrHigh->setText(qt(column().working.PillarEdit.Point.FlrHigh));
  });
}

// Grid rows count from 1, the form's from 0: row 1 asks for entry 0. Without a cell value nothing
// is written or reported; with one, the cell is filled before any message appears.
void frmEditSpPpillar::autoThickening(int row) {
  const auto found = column().autoThickening(row - 1);
  if (!found.cell) return;
  tabs->vasMStrike->setText(row, 2, qt(*found.cell));
  // Under the program's title, OK alone.
  if (!found.refusal.empty()) ui::messages().show({QString(), qt(found.refusal), ui::Icon::None});
}

void frmEditSpPpillar::showBoxes() {
  for (int i = 0; i < 2; ++i) {
    txtOffsetX[static_cast<std::size_t>(i)]->setText(qt(column().x.box[static_cast<std::size_t>(i)]));
    txtOffsetY[static_cast<std::size_t>(i)]->setText(qt(column().y.box[static_cast<std::size_t>(i)]));
  }
}

// The typed text must be in the form before its leaveOffset runs. All four boxes are then shown
// again, so that whatever the form altered in either pair becomes visible.
void frmEditSpPpillar::leaveOffset(bool xPair, int index) {
  auto& boxes = xPair ? txtOffsetX : txtOffsetY;
  (xPair ? column().x : column().y).box[static_cast<std::size_t>(index)] =
      boxes[static_cast<std::size_t>(index)]->text().toStdString();
  column().leaveOffset(xPair, index);
  showBoxes();
}

void frmEditSpPpillar::showValues() {
  const auto& r = column().working.PillarEdit;
  showBoxes();
  txtFlrHigh->setText(qt(r.Point.FlrHigh));
  // The level difference is never changed for an area.
  txtSL->setText(column().areaMode() ? QString() : qt(r.Point.SL));
  txtSL->setEnabled(!column().areaMode());
  // The third state is offered just when the record holds 2, shown as partially checked. Otherwise
  // the user toggles between on and off and cannot bring the 2 about.
  chkOffsetFlr->setTristate(r.OffsetFlr == 2);
  chkOffsetFlr->setCheckState(r.OffsetFlr == 2 ? Qt::PartiallyChecked : r.OffsetFlr == 1 ? Qt::Checked : Qt::Unchecked);
  // The previews: the section and turn the column had when the screen opened.
  tabs->showValues(column().roundSection(), sectionEntry(column().context().data, model::member::kPillar, column().initial.ListIdx),
                   column().initial.PillarEdit.Point.Angle);
  cmdSetFndSL->setEnabled(!column().areaMode() && column().footingLevelEnabled());
  showCount();
  zatu->showEntry(r.Zatu, column().areaMode());
}

// Returns false if the form does not take the section, with a message if it gave a reason and
// silently if not. After success the offsets and faces are shown again, as both may depend on the
// section.
bool frmEditSpPpillar::chooseSection(int item) {
  std::string refusal;
  if (!column().chooseSection(item, &refusal)) {
    if (!refusal.empty()) ui::messages().show({QString::fromUtf8(kSectionTitle), qt(refusal), ui::Icon::Exclamation});
    return false;
  }
  showBoxes();
  tabs->showFaces(column().roundSection());
  return true;
}

std::optional<PropertyScreen::Refusal> frmEditSpPpillar::check() {
  auto& f = column();
  auto& r = f.working.PillarEdit;
  // The boxes are read again here because the one being typed in may not have been left yet, in
  // which case leaveOffset has not stored it.
  for (int i = 0; i < 2; ++i) {
    f.x.box[static_cast<std::size_t>(i)] = txtOffsetX[static_cast<std::size_t>(i)]->text().toStdString();
    f.y.box[static_cast<std::size_t>(i)] = txtOffsetY[static_cast<std::size_t>(i)]->text().toStdString();
  }
  r.Point.FlrHigh = txtFlrHigh->text().toStdString();
  // Reverses showValues: partially checked goes back to 2, so an untouched box keeps its value.
  r.OffsetFlr = chkOffsetFlr->checkState() == Qt::PartiallyChecked ? 2 : chkOffsetFlr->isChecked() ? 1 : 0;
  // Everything typed must be in the form before confirmChecks runs, or the checks would judge old
  // values.
  tabs->store();
  if (!f.areaMode()) zatu->store(r.Zatu);
  const auto refusal = f.confirmChecks();
  // Comes before the refusal is returned, so the boxes match the form whether or not the checks
  // passed.
  showBoxes();
  if (refusal) return Refusal{qt(refusal->text), refusal->titled};
  return std::nullopt;
}

}  // namespace planeditor::properties::screens
