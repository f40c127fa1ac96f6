/*
 * Shows the SB pillar's record in tabs and takes the edits back through SBPillarForm, which holds
 * the values and the rules. The constructor lays out the placement page and adds the take-off and
 * miscellaneous pages; showValues then fills them from the form. An offset goes to the form when
 * its box is left, the foot height at each change of its text. Before OK posts, check reads the
 * placement boxes again, stores the tabs and asks the form for a refusal.
 */
#include "planeditor/properties/screens/sb_pillar_screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "planeditor/properties/screens/misc_takeoff_tab.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {

namespace {

int sbTab = 0;

// 配置情報: the height, and the offsets' crosses of the foot and the head (Y above and below,
// X left and right of the intersection) over the foot's height.
const ScreenBlock kSbPlaceBlocks[] = {
    {"高さ", 0, 0, 0, 1, 2}, {"ずれ寸法", 0, 1, 0, 1, 2}, {"柱脚", 2, 0, 0}, {"柱頭", 2, 0, 1}};
// The first number in a position is the block, counted from 1 in the order of the block table: the
// two offset crosses are in blocks 3 and 4, which themselves stand in block 2.
const ScreenBox kSbPlaceBoxes[] = {
    {{"txtFlrHigh", {1, 0, 0}, ui::InCell::Packed, "階基準と異なる場合の階高"}},
    {{"txtOffsetX0", {3, 3, 0}}}, {{"txtOffsetY0", {3, 2, 1}}}, {{"txtOffsetX1", {3, 3, 2}}}, {{"txtOffsetY1", {3, 0, 1}}},
    {{"txtOffsetXh0", {4, 3, 0}}}, {{"txtOffsetYh0", {4, 2, 1}}}, {{"txtOffsetXh1", {4, 3, 2}}}, {{"txtOffsetYh1", {4, 0, 1}}},
    {{"txtPlegHigh", {2, 1, 0, "", 0, 2}, ui::InCell::Packed, "柱脚Ｈ = "}},
};
const ui::FaceText kSbPlaceTexts[] = {{3, 1, 1, "┼", 1, Qt::AlignCenter}, {4, 1, 1, "┼", 1, Qt::AlignCenter}};

}  // namespace

frmEditSpPsbpillar::frmEditSpPsbpillar(FormContext& c, int enterKey, QWidget* parent)
    : PropertyScreen(std::make_unique<SBPillarForm>(c), QStringLiteral("SB柱 プロパティ"), QStringLiteral("柱記号"),
                     enterKey, parent) {
  addTabs(sbTab);
  auto* place = new QWidget(SSTabInf);
  layOutBoxes(new QGridLayout(place), kSbPlaceBlocks, kSbPlaceBoxes, kSbPlaceTexts);
  txtFlrHigh = numberAt("txtFlrHigh");
  // The first index is the form's pair number: 0 foot X, 1 foot Y, 2 head X, 3 head Y. showBoxes,
  // leaveOffset and check use it for offsets and sb().pairs alike, so both must keep this order.
  for (std::size_t i = 0; i < 2; ++i) {
    offsets[0][i] = numberAt(indexed("txtOffsetX", i));
    offsets[1][i] = numberAt(indexed("txtOffsetY", i));
    offsets[2][i] = numberAt(indexed("txtOffsetXh", i));
    offsets[3][i] = numberAt(indexed("txtOffsetYh", i));
  }
  txtPlegHigh = numberAt("txtPlegHigh");
  SSTabInf->addPage(QStringLiteral("配置情報"), place);
  auto& r = sb().working.SBPillarEdit;
  // The tabs receive a pointer into the form's working record, so that record must stay at its
  // address while they use it.
  tabs = new ColumnTakeoffTabs(sb(), *SSTabInf, columnFields(r), &r.Point[0].SCopy, false);
  zatu = new MiscTakeoffTab(model::member::kSBPillar, SSTabInf);
  SSTabInf->addPage(QStringLiteral("雑入力"), zatu);
  // The remembered tab is selected after the last addPage, when the page it points to exists.
  SSTabInf->setCurrent(sbTab, false);
  addCountLabel();
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < 2; ++i)
      connect(offsets[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)], &QLineEdit::editingFinished, this,
              [this, p, i] { leaveOffset(p, i); });
  // textChanged also fires when showValues sets the text, so showing a new foot height passes
  // through setFootHeight as well.
  connect(txtPlegHigh, &QLineEdit::textChanged, this, [this](const QString& t) { sb().setFootHeight(t.toStdString()); });
}

frmEditSpPsbpillar::~frmEditSpPsbpillar() = default;

void frmEditSpPsbpillar::showBoxes() {
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < 2; ++i)
      offsets[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)]->setText(
          qt(sb().pairs[static_cast<std::size_t>(p)].box[static_cast<std::size_t>(i)]));
}

// Stores just the box that was left and lets the form apply its rule for the pair. All eight boxes
// are then rewritten from the form, so text elsewhere that is not yet in the pairs would be
// replaced.
void frmEditSpPsbpillar::leaveOffset(int pair, int index) {
  sb().pairs[static_cast<std::size_t>(pair)].box[static_cast<std::size_t>(index)] =
      offsets[static_cast<std::size_t>(pair)][static_cast<std::size_t>(index)]->text().toStdString();
  sb().leave(pair, index);
  showBoxes();
}

void frmEditSpPsbpillar::showValues() {
  showBoxes();
  txtPlegHigh->setText(qt(sb().footHeight));
  txtFlrHigh->setText(qt(sb().storeyHeight));
  // The previews: the section and the foot's turn as the column stood when the screen opened.
  tabs->showValues(sb().roundSection(), sectionEntry(sb().context().data, model::member::kSBPillar, sb().initial.ListIdx),
                   sb().initial.SBPillarEdit.Point[0].Angle);
  showCount();
  zatu->showEntry(sb().working.SBPillarEdit.Zatu, sb().areaMode());
}

// A refused section returns before anything is redrawn; an accepted one can change the offsets and
// the faces, so both are shown again.
bool frmEditSpPsbpillar::chooseSection(int item) {
  if (!sb().choose(item)) return false;
  showBoxes();
  tabs->showFaces(sb().roundSection());
  return true;
}

std::optional<PropertyScreen::Refusal> frmEditSpPsbpillar::check() {
  auto& f = sb();
  // F5 can confirm while the cursor is still in a box, before its editingFinished has fired, so
  // every offset is read again here.
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < 2; ++i)
      f.pairs[static_cast<std::size_t>(p)].box[static_cast<std::size_t>(i)] =
          offsets[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)]->text().toStdString();
  f.footHeight = txtPlegHigh->text().toStdString();
  f.storeyHeight = txtFlrHigh->text().toStdString();
  tabs->store();
  if (!f.areaMode()) zatu->store(f.working.SBPillarEdit.Zatu);
  const auto r = f.confirmChecks();
  // The boxes are rewritten after the checks, whether OK is refused or not, so they show the pairs
  // as the checks left them.
  showBoxes();
  if (r) return Refusal{qt(r->text), r->titled};
  return std::nullopt;
}

}  // namespace planeditor::properties::screens
