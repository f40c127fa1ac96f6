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

ui::TextBox* signedBox(QWidget* parent, const QString& name) {
  return numberBox(parent, name, int(ui::InputType::SignedDecimal));
}

}  // namespace

frmEditSpPpillar::frmEditSpPpillar(FormContext& c, int enterKey, QWidget* parent)
    : PropertyScreen(std::make_unique<ColumnForm>(c), QStringLiteral("柱 プロパティ"), QStringLiteral("柱記号 "),
                     enterKey, parent) {
  addTabs(columnTab);
  auto* place = new QWidget(SSTabInf);
  auto* pl = new QGridLayout(place);
  auto* high = new QGroupBox(QStringLiteral("高さ"), place);
  auto* hl = new QGridLayout(high);
  hl->addWidget(new QLabel(QStringLiteral("階基準と異なる場合の階高"), high), 0, 0);
  txtFlrHigh = signedBox(high, "txtFlrHigh");
  hl->addWidget(txtFlrHigh, 0, 1);
  cmdSetFndSL = new QPushButton(QStringLiteral("基礎SL設定"), high);
  cmdSetFndSL->setObjectName("cmdSetFndSL");
  hl->addWidget(cmdSetFndSL, 0, 2);
  hl->addWidget(new QLabel(QStringLiteral("ＳＬ差"), high), 1, 0);
  txtSL = signedBox(high, "txtSL");
  hl->addWidget(txtSL, 1, 1);
  pl->addWidget(high, 0, 0);
  auto* shifts = new QGroupBox(QStringLiteral("ずれ寸法"), place);
  auto* sl = new QGridLayout(shifts);
  for (int i = 0; i < 2; ++i) {
    txtOffsetX[static_cast<std::size_t>(i)] = signedBox(shifts, QStringLiteral("txtOffsetX%1").arg(i));
    txtOffsetY[static_cast<std::size_t>(i)] = signedBox(shifts, QStringLiteral("txtOffsetY%1").arg(i));
    connect(txtOffsetX[static_cast<std::size_t>(i)], &QLineEdit::editingFinished, this, [this, i] { leaveOffset(true, i); });
    connect(txtOffsetY[static_cast<std::size_t>(i)], &QLineEdit::editingFinished, this, [this, i] { leaveOffset(false, i); });
  }
  sl->addWidget(txtOffsetY[1], 0, 0);
  sl->addWidget(new QLabel(QStringLiteral("┼"), shifts), 1, 1, Qt::AlignCenter);
  sl->addWidget(txtOffsetY[0], 2, 0);
  sl->addWidget(txtOffsetX[0], 3, 0);
  sl->addWidget(txtOffsetX[1], 3, 2);
  chkOffsetFlr = new QCheckBox(QStringLiteral("ずれを他階にも連動させる(階ｺﾋﾟｰ寄りを使用)"), shifts);
  chkOffsetFlr->setObjectName("chkOffsetFlr");
  sl->addWidget(chkOffsetFlr, 4, 0, 1, 3);
  pl->addWidget(shifts, 1, 0);
  SSTabInf->addPage(QStringLiteral("配置情報"), place);

  auto* takeoff = new QWidget(SSTabInf);
  auto* tl = new QGridLayout(takeoff);
  auto* type = new QGroupBox(QStringLiteral(" ﾀｲﾌﾟ "), takeoff);
  auto* yl = new QHBoxLayout(type);
  auto* types = ptypes = new QButtonGroup(this);
  const char* typeNames[] = {"標準", "途中階", "間柱"};
  for (int i = 0; i < 3; ++i) {
    optPtype[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromUtf8(typeNames[i]), type);
    optPtype[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("optPtype%1").arg(i));
    types->addButton(optPtype[static_cast<std::size_t>(i)], i);
    yl->addWidget(optPtype[static_cast<std::size_t>(i)]);
  }
  connect(types, &QButtonGroup::idClicked, this, [this](int i) { column().working.PillarEdit.PType = static_cast<I2>(i); });
  tl->addWidget(type, 0, 0, 1, 2);
  tl->addWidget(new QLabel(QStringLiteral("（基礎高）"), takeoff), 1, 0);
  txtFndHigh = signedBox(takeoff, "txtFndHigh");
  tl->addWidget(txtFndHigh, 1, 1);
  tl->addWidget(new QLabel(QStringLiteral("（梁成）"), takeoff), 2, 0);
  txtBmSize = signedBox(takeoff, "txtBmSize");
  tl->addWidget(txtBmSize, 2, 1);
  tl->addWidget(new QLabel(QStringLiteral("集計階"), takeoff), 3, 0);
  SumKai = numberBox(takeoff, "SumKai", int(ui::InputType::CapitalsDigits));
  tl->addWidget(SumKai, 3, 1);
  tl->addWidget(new QLabel(QStringLiteral("躯体区分"), takeoff), 4, 0);
  txtKubun = numberBox(takeoff, "txtKubun", int(ui::InputType::DigitsOnly));
  tl->addWidget(txtKubun, 4, 1);
  tl->setColumnStretch(2, 1);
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
