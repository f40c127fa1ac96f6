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

ui::TextBox* box(QWidget* parent, const QString& name) {
  return numberBox(parent, name, int(ui::InputType::SignedDecimal));
}

// One cross of four boxes: Y above and below, X left and right of the intersection.
QGroupBox* cross(QWidget* parent, const QString& caption, std::array<ui::TextBox*, 2>& x, std::array<ui::TextBox*, 2>& y,
                 const QString& xName, const QString& yName) {
  auto* g = new QGroupBox(caption, parent);
  auto* l = new QGridLayout(g);
  for (int i = 0; i < 2; ++i) {
    x[static_cast<std::size_t>(i)] = box(g, QStringLiteral("%1%2").arg(xName).arg(i));
    y[static_cast<std::size_t>(i)] = box(g, QStringLiteral("%1%2").arg(yName).arg(i));
  }
  l->addWidget(y[1], 0, 1);
  l->addWidget(new QLabel(QStringLiteral("┼"), g), 1, 1, Qt::AlignCenter);
  l->addWidget(y[0], 2, 1);
  l->addWidget(x[0], 3, 0);
  l->addWidget(x[1], 3, 2);
  return g;
}

}  // namespace

frmEditSpPsbpillar::frmEditSpPsbpillar(FormContext& c, int enterKey, QWidget* parent)
    : PropertyScreen(std::make_unique<SBPillarForm>(c), QStringLiteral("SB柱 プロパティ"), QStringLiteral("柱記号"),
                     enterKey, parent) {
  addTabs(sbTab);
  auto* place = new QWidget(SSTabInf);
  auto* pl = new QGridLayout(place);
  auto* high = new QGroupBox(QStringLiteral("高さ"), place);
  auto* hl = new QHBoxLayout(high);
  hl->addWidget(new QLabel(QStringLiteral("階基準と異なる場合の階高"), high));
  txtFlrHigh = box(high, "txtFlrHigh");
  hl->addWidget(txtFlrHigh);
  hl->addStretch(1);
  pl->addWidget(high, 0, 0, 1, 2);
  auto* shifts = new QGroupBox(QStringLiteral("ずれ寸法"), place);
  auto* sl = new QGridLayout(shifts);
  sl->addWidget(cross(shifts, QStringLiteral("柱脚"), offsets[0], offsets[1], "txtOffsetX", "txtOffsetY"), 0, 0);
  sl->addWidget(cross(shifts, QStringLiteral("柱頭"), offsets[2], offsets[3], "txtOffsetXh", "txtOffsetYh"), 0, 1);
  auto* foot = new QHBoxLayout;
  foot->addWidget(new QLabel(QStringLiteral("柱脚Ｈ = "), shifts));
  txtPlegHigh = box(shifts, "txtPlegHigh");
  foot->addWidget(txtPlegHigh);
  foot->addStretch(1);
  sl->addLayout(foot, 1, 0, 1, 2);
  pl->addWidget(shifts, 1, 0, 1, 2);
  SSTabInf->addPage(QStringLiteral("配置情報"), place);
  zatu = new MiscTakeoffTab(model::member::kSBPillar, SSTabInf);
  SSTabInf->addPage(QStringLiteral("雑入力"), zatu);
  SSTabInf->setCurrent(sbTab, false);
  addCountLabel();
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < 2; ++i)
      connect(offsets[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)], &QLineEdit::editingFinished, this,
              [this, p, i] { leaveOffset(p, i); });
  connect(txtPlegHigh, &QLineEdit::textChanged, this, [this](const QString& t) { sb().setFootHeight(t.toStdString()); });
}

frmEditSpPsbpillar::~frmEditSpPsbpillar() = default;

void frmEditSpPsbpillar::showBoxes() {
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < 2; ++i)
      offsets[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)]->setText(
          qt(sb().pairs[static_cast<std::size_t>(p)].box[static_cast<std::size_t>(i)]));
}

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
  showCount();
  zatu->showEntry(sb().working.SBPillarEdit.Zatu, sb().areaMode());
}

bool frmEditSpPsbpillar::chooseSection(int item) {
  if (!sb().choose(item)) return false;
  showBoxes();
  return true;
}

std::optional<PropertyScreen::Refusal> frmEditSpPsbpillar::check() {
  auto& f = sb();
  for (int p = 0; p < 4; ++p)
    for (int i = 0; i < 2; ++i)
      f.pairs[static_cast<std::size_t>(p)].box[static_cast<std::size_t>(i)] =
          offsets[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)]->text().toStdString();
  f.footHeight = txtPlegHigh->text().toStdString();
  f.storeyHeight = txtFlrHigh->text().toStdString();
  if (!f.areaMode()) zatu->store(f.working.SBPillarEdit.Zatu);
  const auto r = f.confirmChecks();
  showBoxes();
  if (r) return Refusal{qt(r->text), r->titled};
  return std::nullopt;
}

}  // namespace planeditor::properties::screens
