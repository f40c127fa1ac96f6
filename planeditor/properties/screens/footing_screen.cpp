/*
 * Builds the footing's property screen over a FootingForm, which holds the working record and
 * makes the decisions. The constructor lays out three pages and connects them; showValues fills
 * them from the form. When an offset box is left or a place button is pressed, the screen hands
 * the input to the form and then shows the offsets again from it. The check copies the remaining
 * texts into the form before running its tests. A preview widget draws the section's outline with
 * a number outside each edge.
 */
#include "planeditor/properties/screens/footing_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

#include "planeditor/properties/screens/formwork_grid.h"
#include "planeditor/properties/screens/misc_takeoff_tab.h"
#include "ui/grid/grid.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {

namespace {

// The tab shown last, while the program runs.
int footingTab = 0;

// The number of rows in the formwork grid. A section with fewer faces leaves the rest locked and
// empty, and the record's PModel is read up to index 7.
constexpr int kFaces = 8;

// 配置情報: the level, the offsets' cross, and the places the columns' own compute.
const ScreenBlock kFootingPlaceBlocks[] = {{"（高低）", 0, 0, 0, 1, 2}, {"（ずれ寸法）", 0, 1, 0}, {"", 0, 1, 1}};
// The digit ending a cmdPosAutoCalc name is the place number given to choosePlace: 1 to 9 fill a
// square of three by three from the upper left, and 0 is the wide "未選択" button above it. The
// constructor finds the buttons by these names.
const ScreenBox kFootingPlaceBoxes[] = {
    {{"txtSL", {1, 0, 0}, ui::InCell::Filling, "ＳＬ－基礎底"}},
    {{"chkSlPlr", {1, 0, 0}, ui::InCell::Packed}, BoxKind::Check, {}, "SL値 柱連動"},
    {{"txtOffsetX0", {2, 3, 1}}},
    {{"txtOffsetY0", {2, 2, 1}}},
    {{"txtOffsetX1", {2, 3, 3}}},
    {{"txtOffsetY1", {2, 0, 1}}},
    {{"cmdRestoreOff", {2, 4, 0, "", 0, 4}}, BoxKind::Button, {}, "ずれ元に戻す"},
    {{"lblPlrSet", {3, 0, 0, "", 0, 3}}, BoxKind::Own},
    {{"cmdPosAutoCalc0", {3, 1, 0, "", 0, 3}}, BoxKind::Button, {}, "未選択"},
    {{"cmdPosAutoCalc1", {3, 2, 0}}, BoxKind::Button, {}, "1"},
    {{"cmdPosAutoCalc2", {3, 2, 1}}, BoxKind::Button, {}, "2"},
    {{"cmdPosAutoCalc3", {3, 2, 2}}, BoxKind::Button, {}, "3"},
    {{"cmdPosAutoCalc4", {3, 3, 0}}, BoxKind::Button, {}, "4"},
    {{"cmdPosAutoCalc5", {3, 3, 1}}, BoxKind::Button, {}, "5"},
    {{"cmdPosAutoCalc6", {3, 3, 2}}, BoxKind::Button, {}, "6"},
    {{"cmdPosAutoCalc7", {3, 4, 0}}, BoxKind::Button, {}, "7"},
    {{"cmdPosAutoCalc8", {3, 4, 1}}, BoxKind::Button, {}, "8"},
    {{"cmdPosAutoCalc9", {3, 4, 2}}, BoxKind::Button, {}, "9"},
    {{"txtSelNo", {3, 5, 2}}, BoxKind::Number, ui::InputType::DigitsOnly},
};
const ui::FaceText kFootingPlaceTexts[] = {{2, 0, 0, "Y"}, {2, 1, 2, "┼", 1, Qt::AlignCenter}, {2, 3, 0, "X"},
                                    {3, 5, 0, "選択No:", 2}};

// 拾い情報: the faces' formwork beside the totalling storey and the division.
const ScreenBlock kFootingTakeoffBlocks[] = {{"型枠種別設定", 0, 0, 0, 2, 1}, {"集計階", 0, 0, 1}, {"躯体区分", 0, 1, 1}};
const ScreenBox kFootingTakeoffBoxes[] = {
    {{"vasPModel", {1, 0, 0}}, BoxKind::Own},
    {{"SumKai", {2, 0, 0}}, BoxKind::Number, ui::InputType::CapitalsDigits},
    {{"txtKubun", {3, 0, 0}}, BoxKind::Number, ui::InputType::DigitsOnly},
};

}  // namespace

FootingPreview::FootingPreview(QWidget* parent) : QWidget(parent) {
  setObjectName("cbProFnd");
  setFixedSize(180, 150);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

void FootingPreview::draw(const model::start::SectionEntry* footing, double angle) {
  // A missing entry empties the outline, and paintEvent draws nothing for fewer than three points.
  // This is how the preview is blanked for an area.
  outline_ = footing ? previewOutline(*footing) : std::vector<platform::cad::Point>{};
  if (std::fabs(angle) > 1) {
    const double a = angle * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    for (auto& p : outline_) p = {p.x * c - p.y * s, p.x * s + p.y * c};
  }
  update();
}

void FootingPreview::paintEvent(QPaintEvent*) {
  if (outline_.size() < 3) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Starting from 1 keeps the division below from meeting zero when all points lie at the centre.
  double extent = 1;
  for (const auto& p : outline_) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
  // The 22 pixels left free are for the numbers. A 2000 square has an extent of 1000, so its edge
  // lies 53 pixels from the centre, the number's middle 12 further at 65 and the end of its box at
  // 73, still inside the half height of 75.
  const double scale = (std::min(width(), height()) / 2.0 - 22) / extent;
  const QPointF centre(width() / 2.0, height() / 2.0);
  auto at = [&](platform::cad::Point p) { return centre + QPointF(p.x * scale, -p.y * scale); };
  QPolygonF ring;
  for (const auto& p : outline_) ring << at(p);
  painter.setPen(QPen(Qt::black, 1.5));
  painter.drawPolygon(ring);
  painter.setPen(Qt::blue);
  for (std::size_t i = 0; i < outline_.size(); ++i) {
    const auto a = outline_[i], b = outline_[(i + 1) % outline_.size()];
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // An edge without length has no direction to put a number beside. It is skipped, but the
    // numbers follow the index, so the later faces keep theirs.
    if (len <= 0) continue;
    // Outside the edge, a quarter turn to the left of its direction on the drawn (clockwise) ring.
    const QPointF mid = at({(a.x + b.x) / 2, (a.y + b.y) / 2});
    // The left turn of (dx, dy) is (-dy, dx), and the widget's downward y changes the second sign.
    // For a top edge running right this gives (0, -12), which is 12 pixels upwards and so outside.
    const QPointF out(-dy / len * 12, -dx / len * 12);
    const QRectF box(mid + out - QPointF(8, 8), QSizeF(16, 16));
    painter.drawText(box, Qt::AlignCenter, qt(faceNumber(static_cast<int>(i) + 1)));
  }
}

frmEditSpPfoundation::frmEditSpPfoundation(FormContext& c, int enterKey, QWidget* parent)
    : PropertyScreen(std::make_unique<FootingForm>(c), QStringLiteral("基礎プロパティ"), QStringLiteral("基礎記号"),
                     enterKey, parent),
      formwork_(c.data.masters.lists[model::start::kFormList]) {
  addTabs(footingTab);

  // 配置情報
  auto* place = new QWidget(SSTabInf);
  // The label is made and named before the layout runs, because this call to layOutBoxes gets no
  // factory for its BoxKind::Own entry. The formwork grid on the next page is made beforehand for
  // the same reason.
  lblPlrSet = new QLabel(QStringLiteral("柱位置で自動計算"), place);
  lblPlrSet->setObjectName("lblPlrSet");
  const auto grids = layOutBoxes(new QGridLayout(place), kFootingPlaceBlocks, kFootingPlaceBoxes, kFootingPlaceTexts);
  txtSL = numberAt("txtSL");
  chkSlPlrBox = boxAs<QCheckBox>("chkSlPlr");
  for (std::size_t i = 0; i < 2; ++i) {
    txtOffsetX[i] = numberAt(indexed("txtOffsetX", i));
    txtOffsetY[i] = numberAt(indexed("txtOffsetY", i));
  }
  cmdRestoreOff = boxAs<QPushButton>("cmdRestoreOff");
  for (std::size_t n = 0; n <= 9; ++n) {
    cmdPosAutoCalc[n] = boxAs<QPushButton>(indexed("cmdPosAutoCalc", n));
    if (n > 0) cmdPosAutoCalc[n]->setFixedWidth(36);
    // n is captured by value, so each button keeps its own number after the loop has moved on.
    connect(cmdPosAutoCalc[n], &QPushButton::clicked, this, [this, n] { choosePlace(int(n)); });
  }
  txtSelNo = numberAt("txtSelNo");
  txtSelNo->setReadOnly(true);
  txtSelNo->setFixedWidth(36);
  cbProFnd = new FootingPreview(place);
  // The blocks take up page columns 0 and 1; the preview stands in column 2 beside both of their
  // rows.
  grids[0]->addWidget(cbProFnd, 0, 2, 2, 1);
  SSTabInf->addPage(QStringLiteral("配置情報"), place);

  // 拾い情報
  auto* takeoff = new QWidget(SSTabInf);
  QStringList faces;
  for (int r = 1; r <= kFaces; ++r) faces << qt(faceNumber(r));
  vasPModel = formworkGrid(takeoff, "vasPModel", QStringLiteral("型枠種別"), faces, formwork_);
  layOutBoxes(new QGridLayout(takeoff), kFootingTakeoffBlocks, kFootingTakeoffBoxes);
  SumKai = numberAt("SumKai");
  txtKubun = numberAt("txtKubun");
  SSTabInf->addPage(QStringLiteral("拾い情報"), takeoff);

  zatu = new MiscTakeoffTab(model::member::kFoundation, SSTabInf);
  SSTabInf->addPage(QStringLiteral("雑入力"), zatu);
  // The tab is chosen only after all three pages have been added, since the remembered one may be
  // the last.
  SSTabInf->setCurrent(footingTab, false);
  addCountLabel();

  for (int i = 0; i < 2; ++i) {
    // editingFinished comes on Enter or when the focus leaves, so the form works with a finished
    // number and not with each keystroke.
    connect(txtOffsetX[static_cast<std::size_t>(i)], &QLineEdit::editingFinished, this, [this, i] { leaveOffset(true, i); });
    connect(txtOffsetY[static_cast<std::size_t>(i)], &QLineEdit::editingFinished, this, [this, i] { leaveOffset(false, i); });
  }
  // The slot is looked up at the time of the edit, through the form's current working record, and
  // returned by reference so that the choice is written there.
  bindFormwork(*vasPModel, formwork_, kFaces, [this](int r) -> model::member::I2& {
    return footing().working.FndEdit.PModel[static_cast<std::size_t>(r - 1)];
  });
}

frmEditSpPfoundation::~frmEditSpPfoundation() = default;

int frmEditSpPfoundation::chkSlPlr() const { return chkSlPlrBox->isChecked() ? 1 : 0; }

void frmEditSpPfoundation::showBoxes() {
  auto& f = footing();
  for (int i = 0; i < 2; ++i) {
    txtOffsetX[static_cast<std::size_t>(i)]->setText(qt(f.x.box[static_cast<std::size_t>(i)]));
    txtOffsetY[static_cast<std::size_t>(i)]->setText(qt(f.y.box[static_cast<std::size_t>(i)]));
  }
}

// The typed text has to be in the pair before the form's leaveOffset runs, as that works on the
// form's boxes. All four are shown again afterwards, which brings back whatever the form changed;
// setText does not raise editingFinished, so this does not call itself.
void frmEditSpPfoundation::leaveOffset(bool xPair, int index) {
  auto& f = footing();
  auto& boxes = xPair ? txtOffsetX : txtOffsetY;
  OffsetPair& pair = xPair ? f.x : f.y;
  pair.box[static_cast<std::size_t>(index)] = boxes[static_cast<std::size_t>(index)]->text().toStdString();
  f.leaveOffset(xPair, index);
  showBoxes();
}

void frmEditSpPfoundation::fillFormwork() {
  auto& f = footing();
  const int faces = f.faceCount();
  // An area holding a single footing is treated like a footing opened by itself: its faces can be
  // edited. With several, the rows of used faces still show their kind but are locked.
  const bool one = !f.areaMode() || f.areaCount() == 1;
  // A face the section shows, stored as -999, is the no-formwork kind.
  if (one) f.markNoFormwork();
  for (int r = 1; r <= kFaces; ++r) {
    const bool used = r <= faces;
    vasPModel->setLocked({r, 3, r, 3}, !used || !one);
    vasPModel->setForeColour({r, 1, r, 3}, used ? QColor(Qt::black) : QColor(Qt::gray));
    // Read after markNoFormwork, which works on these same slots.
    const auto slot = f.working.FndEdit.PModel[static_cast<std::size_t>(r - 1)];
    vasPModel->setText(r, 3, used ? qt(formwork_.textOf(slot)) : QString());
  }
}

void frmEditSpPfoundation::showValues() {
  auto& f = footing();
  showBoxes();
  txtSL->setText(qt(f.level));
  SumKai->setText(qt(f.working.FndEdit.SumKai));
  txtKubun->setText(qt(f.working.FndEdit.Kubun));
  // A negative place means none is chosen and shows as an empty box; 0 is a real value, the "未選択"
  // button.
  txtSelNo->setText(f.place >= 0 ? QString::number(f.place) : QString());
  const bool places = f.areaMode() || f.placesEnabled();
  for (QPushButton* b : cmdPosAutoCalc) b->setEnabled(places);
  lblPlrSet->setEnabled(places);
  cmdRestoreOff->setEnabled(f.restoreEnabled());
  chkSlPlrBox->setChecked(!f.areaMode());
  showCount();
  // The angle is passed along so that the outline and its face numbers appear turned as the
  // footing stands.
  cbProFnd->draw(f.areaMode() ? nullptr : sectionEntry(f.context().data, model::member::kFoundation, f.working.ListIdx),
                 f.working.FndEdit.Point.Angle);
  fillFormwork();
  zatu->showEntry(f.working.FndEdit.Zatu, f.areaMode());
}

bool frmEditSpPfoundation::chooseSection(int item) {
  std::string refusal;
  if (!footing().chooseSection(item, &refusal)) {
    // The form may decline without giving a reason; then no message appears and the caller learns
    // of it only from the false. In both cases the screen is left as it was.
    if (!refusal.empty())
      ui::messages().show({QString::fromUtf8(kSectionTitle), qt(refusal), ui::Icon::Exclamation});
    return false;
  }
  showBoxes();
  cmdRestoreOff->setEnabled(footing().restoreEnabled());
  // For an area the preview was already blanked by showValues and stays so, whatever section is
  // chosen.
  if (!footing().areaMode())
    cbProFnd->draw(sectionEntry(footing().context().data, model::member::kFoundation, footing().working.ListIdx),
                   footing().working.FndEdit.Point.Angle);
  fillFormwork();
  return true;
}

void frmEditSpPfoundation::choosePlace(int n) {
  auto& f = footing();
  bool clear = false;
  if (f.areaMode()) {
    bool any = false;
    // One filled offset box is enough to ask the question. With all four empty, or outside an
    // area, the form is called at once with clear false.
    for (auto* b : {txtOffsetX[0], txtOffsetX[1], txtOffsetY[0], txtOffsetY[1]}) any = any || !b->text().isEmpty();
    if (any)
      clear = ui::messages().show({QString(),
                                   QStringLiteral("各基礎下柱にずれ量を調整する為、現在のずれ量はクリアされます。宜しいですか？"),
                                   ui::Icon::Question, ui::Buttons::OkCancel}) == ui::Answer::Ok;
  }
  // Called whatever the answer was; clear is true only after OK.
  const FootingForm::Place result = f.choosePlace(n, clear);
  if (result == FootingForm::Place::NoColumnSection) {
    // The column's section is not on the storey: the places against it close, "未選択" stays.
    for (std::size_t i = 1; i < cmdPosAutoCalc.size(); ++i) cmdPosAutoCalc[i]->setEnabled(false);
  } else if (result == FootingForm::Place::Refused) {
    ui::messages().show({QStringLiteral("<柱ずれ>用情報不正"),
                         QStringLiteral("情報不正な可能性があり、指定部材では<柱ずれ>を行うことができません"),
                         ui::Icon::Information});
    // Here "未選択" closes as well, unlike the case above, which starts at index 1 and leaves button
    // 0 open. The next showValues decides again which buttons are open.
    for (QPushButton* b : cmdPosAutoCalc) b->setEnabled(false);
    lblPlrSet->setEnabled(false);
  }
  txtSelNo->setText(QString::number(n));
  showBoxes();
}

std::optional<PropertyScreen::Refusal> frmEditSpPfoundation::check() {
  auto& f = footing();
  for (int i = 0; i < 2; ++i) {
    // Taken from the boxes once more, so the checks see what stands on the screen even if a box
    // has not been left yet.
    f.x.box[static_cast<std::size_t>(i)] = txtOffsetX[static_cast<std::size_t>(i)]->text().toStdString();
    f.y.box[static_cast<std::size_t>(i)] = txtOffsetY[static_cast<std::size_t>(i)]->text().toStdString();
  }
  f.level = txtSL->text().toStdString();
  f.working.FndEdit.SumKai = SumKai->text().toStdString();
  f.working.FndEdit.Kubun = txtKubun->text().toStdString();
  // The miscellaneous entry is closed for an area, so its page is not read back there and the
  // working record keeps its own.
  if (!f.areaMode()) zatu->store(f.working.FndEdit.Zatu);
  // The form posts on its own once its checks pass; the frame's post must not run twice.
  if (const auto r = f.confirmChecks()) {
    showBoxes();
    return Refusal{qt(r->text), r->titled};
  }
  // The form's offsets are shown again after a pass as well as after a refusal, so the boxes agree
  // with what the checks left in the form.
  showBoxes();
  return std::nullopt;
}

}  // namespace planeditor::properties::screens
