/*
 * Edits a wall through a WallForm, either one wall or an area of them. The constructor builds the
 * placement and take-off pages and lends their layouts to WallSettingsTabs, which adds its own
 * blocks and pages. Some boxes write to the record on each change, others only when editing ends,
 * so storeBoxes collects the latter before F5 is handled and before check runs the form's checks.
 */
#include "planeditor/properties/screens/wall_screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "planeditor/properties/screens/line_offset_frame.h"
#include "planeditor/properties/screens/misc_takeoff_tab.h"
#include "planeditor/properties/screens/wall_settings_tabs.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {

namespace {

int wallTab = 0;

// A framed box of its own: the caption above, the box inside.
// 配置情報's height, after the offsets.
const ScreenBlock kWallHeightBlocks[] = {{"高さ", 0, 0, 0}};
const ScreenBox kWallHeightBoxes[] = {
    {{"txtFlrHigh", {1, 0, 0}, ui::InCell::Packed, "階基準と異なる場合の階高"}, BoxKind::Number, ui::InputType::DigitsOnly}};

// 拾い情報: the totalling storey and the division, each in its frame, below the settings' blocks.
const ScreenBlock kWallTakeoffBlocks[] = {{"集計階", 0, 4, 0}, {"躯体区分", 0, 4, 1}};
const ScreenBox kWallTakeoffBoxes[] = {
    {{"SumKai", {1, 0, 0}, ui::InCell::Packed}, BoxKind::Number, ui::InputType::CapitalsDigits},
    {{"txtKubun", {2, 0, 0}, ui::InCell::Packed}, BoxKind::Number, ui::InputType::DigitsOnly},
};

}  // namespace

frmEditSpPwall::frmEditSpPwall(FormContext& c, int enterKey, QWidget* parent)
    : LineMemberScreen(std::make_unique<WallForm>(c), QStringLiteral("壁 プロパティ"), QStringLiteral("壁記号 "), enterKey,
                     parent) {
  addTabs(wallTab);
  QVBoxLayout* pl = nullptr;
  QWidget* place = placePage(pl);
  // The offset frame, the height and then the settings' blocks are appended to the same layout, so
  // the order of these calls is the order on the page.
  pl->addWidget(shift);
  layOutBoxes(pl, kWallHeightBlocks, kWallHeightBoxes);
  txtFlrHigh = numberAt("txtFlrHigh");
  SSTabInf->addPage(QStringLiteral("配置情報"), place);

  auto* takeoff = new QWidget(SSTabInf);
  auto* tl = new QVBoxLayout(takeoff);
  auto* grid = new QGridLayout;
  tl->addLayout(grid);
  tl->addStretch(1);
  // Uses row 4 because WallSettingsTabs fills rows 0 to 3 of this same grid.
  layOutBoxes(grid, kWallTakeoffBlocks, kWallTakeoffBoxes);
  SumKai = numberAt("SumKai");
  txtKubun = numberAt("txtKubun");
  SSTabInf->addPage(QStringLiteral("拾い情報"), takeoff);
  // Adds three pages to SSTabInf at this point, which puts them between 拾い情報 and 雑入力.
  settings = new WallSettingsTabs(wall(), this, pl, grid, *SSTabInf);
  pl->addStretch(1);
  zatu = new MiscTakeoffTab(model::member::kWall, SSTabInf);
  SSTabInf->addPage(QStringLiteral("雑入力"), zatu);
  SSTabInf->setCurrent(wallTab, false);
  addCountLabel();
  // editingFinished comes with Enter or loss of focus, so text still being typed is not yet in the
  // record; storeBoxes covers that case.
  connect(txtFlrHigh, &QLineEdit::editingFinished, this,
          [this] { wall().wall().Line.FlrHigh = txtFlrHigh->text().toStdString(); });
  connect(SumKai, &QLineEdit::textChanged, this, [this](const QString& t) { wall().wall().SumKai = t.toStdString(); });
  connect(txtKubun, &QLineEdit::textChanged, this, [this](const QString& t) { wall().wall().Kubun = t.toStdString(); });
  // Sets a least width of 560 and leaves the height alone: a hint of 480 by 600 becomes 560 by
  // 600.
  setFixedSize(sizeHint().expandedTo(QSize(560, 0)));
}

frmEditSpPwall::~frmEditSpPwall() = default;

void frmEditSpPwall::showValues() {
  auto& f = wall();
  showPlace();
  txtFlrHigh->setText(qt(f.wall().Line.FlrHigh));
  SumKai->setText(qt(f.wall().SumKai));
  txtKubun->setText(qt(f.wall().Kubun));
  settings->showValues();
  showCount();
  zatu->showEntry(f.wall().Zatu, f.areaMode());
}

// Copies over what may still sit only in the widgets: the offsets, the settings' active grid cell
// and the storey height.
void frmEditSpPwall::storeBoxes() {
  shift->store();
  settings->store();
  wall().wall().Line.FlrHigh = txtFlrHigh->text().toStdString();
}

void frmEditSpPwall::keyPressEvent(QKeyEvent* e) {
  // F5 confirms with the height box still focused: its text counts.
  if (e->key() == Qt::Key_F5) storeBoxes();
  // Runs after the store, so the base class handles the key with the record up to date.
  PropertyScreen::keyPressEvent(e);
}

std::optional<PropertyScreen::Refusal> frmEditSpPwall::check() {
  auto& f = wall();
  // Repeated here so that a confirmation by another way than F5 also checks the current text.
  storeBoxes();
  // The take-off entries are left unstored for an area.
  if (!f.areaMode()) zatu->store(f.wall().Zatu);
  if (const auto r = f.confirmChecks()) return Refusal{qt(r->text), r->titled};
  return std::nullopt;
}

}  // namespace planeditor::properties::screens
