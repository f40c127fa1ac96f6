#include "planeditor/properties/screens/column_screen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "planeditor/properties/screens/misc_takeoff_tab.h"
#include "planeditor/properties/screens/pictures.h"
#include "ui/grid/grid.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {

using model::member::I2;

namespace {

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

// 拾い情報: the type's options and the take-off boxes.
const ScreenBlock kColumnTakeoffBlocks[] = {{" ﾀｲﾌﾟ ", 0, 0, 0, 1, 2}};
const ScreenBox kColumnTakeoffBoxes[] = {
    {{"optPtype0", {1, 0, 0}}, BoxKind::Option, {}, "標準"},
    {{"optPtype1", {1, 0, 0}}, BoxKind::Option, {}, "途中階"},
    {{"optPtype2", {1, 0, 0}}, BoxKind::Option, {}, "間柱"},
    {{"txtFndHigh", {0, 1, 1, "（基礎高）"}}},
    {{"txtBmSize", {0, 2, 1, "（梁成）"}}},
    {{"SumKai", {0, 3, 1, "集計階"}}, BoxKind::Number, ui::InputType::CapitalsDigits},
    {{"txtKubun", {0, 4, 1, "躯体区分"}}, BoxKind::Number, ui::InputType::DigitsOnly},
};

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
  for (std::size_t i = 0; i < 2; ++i) {
    txtOffsetX[i] = numberAt(indexed("txtOffsetX", i));
    txtOffsetY[i] = numberAt(indexed("txtOffsetY", i));
    connect(txtOffsetX[i], &QLineEdit::editingFinished, this, [this, i] { leaveOffset(true, int(i)); });
    connect(txtOffsetY[i], &QLineEdit::editingFinished, this, [this, i] { leaveOffset(false, int(i)); });
  }
  chkOffsetFlr = boxAs<QCheckBox>("chkOffsetFlr");
  SSTabInf->addPage(QStringLiteral("配置情報"), place);

  auto* takeoff = new QWidget(SSTabInf);
  layOutBoxes(new QGridLayout(takeoff), kColumnTakeoffBlocks, kColumnTakeoffBoxes)[0]->setColumnStretch(2, 1);
  ptypes = optionGroup("optPtype", optPtype);
  connect(ptypes, &QButtonGroup::idClicked, this, [this](int i) { column().working.PillarEdit.PType = static_cast<I2>(i); });
  txtFndHigh = numberAt("txtFndHigh");
  txtBmSize = numberAt("txtBmSize");
  SumKai = numberAt("SumKai");
  txtKubun = numberAt("txtKubun");
  SSTabInf->addPage(QStringLiteral("拾い情報"), takeoff);

  auto* plus = new QWidget(SSTabInf);
  auto* ml = new QVBoxLayout(plus);
  vasMStrike = new ui::Grid(plus);
  vasMStrike->setObjectName("vasMStrike");
  vasMStrike->setRowCount(4);
  vasMStrike->setColumnCount(3);
  vasMStrike->setHeaderText(1, QStringLiteral(" "));
  vasMStrike->setHeaderText(2, QStringLiteral("増打 厚"));
  vasMStrike->setHeaderText(3, QStringLiteral("　"));
  vasMStrike->setColumnWidthChars(1, 3);
  vasMStrike->setColumnWidthChars(2, 8);
  vasMStrike->setColumnWidthChars(3, 6);
  vasMStrike->setRowHeightPixels(20);
  ui::CellStyle button;
  button.kind = ui::CellKind::Button;
  button.caption = QStringLiteral("自動");
  vasMStrike->setStyle({1, 3, 4, 3}, button);
  const char* faceNumbers[] = {"①", "②", "③", "④"};
  for (int r = 1; r <= 4; ++r) vasMStrike->setText(r, 1, QString::fromUtf8(faceNumbers[r - 1]));
  vasMStrike->setLocked({1, 1, 4, 1}, true);
  ml->addWidget(vasMStrike);
  ml->addStretch(1);
  SSTabInf->addPage(QStringLiteral("増打設定"), plus);
  connect(vasMStrike, &ui::Grid::cellEdited, this, [this](int r, int c) {
    if (c == 2) column().setThickening(r - 1, vasMStrike->text(r, 2).toStdString());
  });
  connect(vasMStrike, &ui::Grid::buttonClicked, this, [this](int r, int c) {
    if (c == 3) autoThickening(r);
  });

  auto* copy = new QWidget(SSTabInf);
  auto* cl = new QGridLayout(copy);
  faces = new QButtonGroup(this);
  const char* faceNames[] = {"中央", "左", "右", "上", "下", "左上", "左下", "右上", "右下"};
  for (int i = 0; i < 9; ++i) {
    // Pictures without captions: the copied column's place in the storey's own.
    optSCopy[static_cast<std::size_t>(i)] = new QRadioButton(copy);
    optSCopy[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("optSCopy%1").arg(i));
    optSCopy[static_cast<std::size_t>(i)]->setToolTip(QString::fromUtf8(faceNames[i]));
    optSCopy[static_cast<std::size_t>(i)]->setIcon(copyPlaceIcon(columnCopyPlace(i), false));
    optSCopy[static_cast<std::size_t>(i)]->setIconSize(copyPlacePixmap({}, false).size());
    faces->addButton(optSCopy[static_cast<std::size_t>(i)], i);
    cl->addWidget(optSCopy[static_cast<std::size_t>(i)], i < 5 ? 0 : 1, i < 5 ? i : i - 5);
  }
  cl->setColumnStretch(5, 1);
  cl->setRowStretch(2, 1);
  connect(faces, &QButtonGroup::idClicked, this, [this](int i) { column().working.PillarEdit.Point.SCopy = static_cast<I2>(i); });
  SSTabInf->addPage(QStringLiteral("階ｺﾋﾟｰ寄り"), copy);

  zatu = new MiscTakeoffTab(model::member::kPillar, SSTabInf);
  SSTabInf->addPage(QStringLiteral("雑入力"), zatu);
  if (!SSTabInf->isTabEnabled(columnTab)) columnTab = 0;
  SSTabInf->setCurrent(columnTab, false);
  addCountLabel();
  connect(cmdSetFndSL, &QPushButton::clicked, this, [this] {
    column().takeFootingLevel();
    txtFlrHigh->setText(qt(column().working.PillarEdit.Point.FlrHigh));
  });
}

namespace {

// The option of the choice, none for a mixed (-1) or unknown one.
template <std::size_t N>
void showChoice(QButtonGroup* group, const std::array<QRadioButton*, N>& options, int choice) {
  group->setExclusive(false);
  for (QRadioButton* b : options) b->setChecked(false);
  group->setExclusive(true);
  if (choice >= 0 && choice < static_cast<int>(N)) options[static_cast<std::size_t>(choice)]->setChecked(true);
}

}  // namespace

void frmEditSpPpillar::autoThickening(int row) {
  const auto found = column().autoThickening(row - 1);
  if (!found.cell) return;
  vasMStrike->setText(row, 2, qt(*found.cell));
  if (!found.refusal.empty()) ui::messages().show({windowTitle(), qt(found.refusal), ui::Icon::Information});
}

void frmEditSpPpillar::showThickening() {
  const bool area = column().areaMode(), round = column().roundSection();
  for (int r = 1; r <= 4; ++r) {
    const bool own = !round || r == 1;
    vasMStrike->setText(r, 2, area ? QString() : qt(column().thickeningText(r - 1)));
    vasMStrike->setLocked({r, 2, r, 2}, area || !own);
    vasMStrike->setForeColour({r, 1, r, 2}, own && !area ? QColor(Qt::black) : QColor(Qt::gray));
  }
  // Never changed for an area.
  vasMStrike->setEnabled(!area);
}

void frmEditSpPpillar::showBoxes() {
  for (int i = 0; i < 2; ++i) {
    txtOffsetX[static_cast<std::size_t>(i)]->setText(qt(column().x.box[static_cast<std::size_t>(i)]));
    txtOffsetY[static_cast<std::size_t>(i)]->setText(qt(column().y.box[static_cast<std::size_t>(i)]));
  }
}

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
  txtFndHigh->setText(qt(r.FndHigh));
  txtBmSize->setText(qt(r.BmSize));
  showChoice(ptypes, optPtype, r.PType);
  showChoice(faces, optSCopy, r.Point.SCopy);
  chkOffsetFlr->setTristate(r.OffsetFlr == 2);
  chkOffsetFlr->setCheckState(r.OffsetFlr == 2 ? Qt::PartiallyChecked : r.OffsetFlr == 1 ? Qt::Checked : Qt::Unchecked);
  showThickening();
  SumKai->setText(qt(r.SumKai));
  txtKubun->setText(qt(r.Kubun));
  cmdSetFndSL->setEnabled(!column().areaMode() && column().footingLevelEnabled());
  showCount();
  zatu->showEntry(r.Zatu, column().areaMode());
}

bool frmEditSpPpillar::chooseSection(int item) {
  std::string refusal;
  if (!column().chooseSection(item, &refusal)) {
    if (!refusal.empty()) ui::messages().show({QString::fromUtf8(kSectionTitle), qt(refusal), ui::Icon::Exclamation});
    return false;
  }
  showBoxes();
  return true;
}

std::optional<PropertyScreen::Refusal> frmEditSpPpillar::check() {
  auto& f = column();
  auto& r = f.working.PillarEdit;
  for (int i = 0; i < 2; ++i) {
    f.x.box[static_cast<std::size_t>(i)] = txtOffsetX[static_cast<std::size_t>(i)]->text().toStdString();
    f.y.box[static_cast<std::size_t>(i)] = txtOffsetY[static_cast<std::size_t>(i)]->text().toStdString();
  }
  r.Point.FlrHigh = txtFlrHigh->text().toStdString();
  r.Point.SL = txtSL->text().toStdString();
  r.FndHigh = txtFndHigh->text().toStdString();
  r.BmSize = txtBmSize->text().toStdString();
  r.OffsetFlr = chkOffsetFlr->checkState() == Qt::PartiallyChecked ? 2 : chkOffsetFlr->isChecked() ? 1 : 0;
  r.SumKai = SumKai->text().toStdString();
  r.Kubun = txtKubun->text().toStdString();
  if (!f.areaMode()) zatu->store(r.Zatu);
  const auto refusal = f.confirmChecks();
  showBoxes();
  if (refusal) return Refusal{qt(refusal->text), refusal->titled};
  return std::nullopt;
}

}  // namespace planeditor::properties::screens
