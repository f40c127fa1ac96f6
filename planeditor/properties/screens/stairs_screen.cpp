#include "planeditor/properties/screens/stairs_screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "planeditor/properties/screens/misc_takeoff_tab.h"
#include "planeditor/properties/screens/pictures.h"
#include "ui/grid/grid.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {

namespace {

int stairsTab = 0;

ui::Grid* rowsGrid(QWidget* parent, const QString& name, const QStringList& headers, bool landing) {
  auto* g = new ui::Grid(parent);
  g->setObjectName(name);
  g->setRowCount(kStairsRows);
  g->setColumnCount(static_cast<int>(headers.size()));
  g->setHeadersVisible(true, true);
  ui::CellStyle text;
  text.kind = ui::CellKind::Text;
  text.maxLength = 10;
  text.alignment = Qt::AlignRight | Qt::AlignVCenter;
  ui::CellStyle combo;
  combo.kind = ui::CellKind::Combo;
  combo.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  for (const char* t : kStairsConnects) combo.items << QString::fromUtf8(t);
  for (int c = 1; c <= headers.size(); ++c) {
    const bool connect = StairsForm::isConnectColumn(landing, c - 1);
    g->setColumnStyle(c, connect ? combo : text);
    g->setHeaderText(c, headers[c - 1]);
    g->setColumnWidthChars(c, connect ? 11 : 8);
  }
  g->setRowHeightPixels(20);
  g->setFixedHeight(20 * (kStairsRows + 1) + 6);
  return g;
}

}  // namespace

frmEditSpPstairs::frmEditSpPstairs(FormContext& c, int enterKey, QWidget* parent)
    : PropertyScreen(std::make_unique<StairsForm>(c), QStringLiteral("階段 プロパティ"), QStringLiteral("階段記号 "),
                     enterKey, parent) {
  addTabs(stairsTab);
  auto* page = new QWidget(SSTabInf);
  auto* pl = new QGridLayout(page);
  auto* steps = new QGroupBox(QStringLiteral("段スラブ"), page);
  auto* sl = new QVBoxLayout(steps);
  vasStrStep = rowsGrid(steps, "vasStrStep",
                        {QStringLiteral("接続指示"), QStringLiteral("水平長さ"), QStringLiteral("高さ"),
                         QStringLiteral("巾"), QStringLiteral("個所")},
                        false);
  sl->addWidget(vasStrStep);
  pl->addWidget(steps, 0, 0, 1, 2);
  auto* lands = new QGroupBox(QStringLiteral("踊場スラブ"), page);
  auto* ll = new QVBoxLayout(lands);
  vasStrLanding = rowsGrid(lands, "vasStrLanding",
                           {QStringLiteral("短辺接続"), QStringLiteral("短辺長さ"), QStringLiteral("長辺接続"),
                            QStringLiteral("長辺長さ"), QStringLiteral("止型枠長さ"), QStringLiteral("個所")},
                           true);
  ll->addWidget(vasStrLanding);
  ll->addWidget(new QLabel(QStringLiteral("短辺接続：短辺長さ方向に対しての接続状態"), lands));
  ll->addWidget(new QLabel(QStringLiteral("長辺接続：長辺長さ方向に対しての接続状態"), lands));
  pl->addWidget(lands, 1, 0, 1, 2);
  auto* sums = new QGroupBox(QStringLiteral("集計階"), page);
  auto* ul = new QHBoxLayout(sums);
  SumKai = numberBox(sums, "SumKai", int(ui::InputType::CapitalsDigits));
  ul->addWidget(SumKai);
  ul->addStretch(1);
  pl->addWidget(sums, 2, 0);
  auto* kubun = new QGroupBox(QStringLiteral("躯体区分"), page);
  auto* kl = new QHBoxLayout(kubun);
  txtKubun = numberBox(kubun, "txtKubun", int(ui::InputType::DigitsOnly));
  kl->addWidget(txtKubun);
  kl->addStretch(1);
  pl->addWidget(kubun, 2, 1);
  auto* pictures = new QGroupBox(page);
  auto* gl = new QVBoxLayout(pictures);
  gl->addWidget(new StairsPicture(StairsPicture::Kind::Landing, pictures));
  gl->addWidget(new StairsPicture(StairsPicture::Kind::Flight, pictures));
  gl->addStretch(1);
  pl->addWidget(pictures, 0, 2, 2, 1);
  pl->setRowStretch(3, 1);
  SSTabInf->addPage(QStringLiteral("拾い情報"), page);
  zatu = new MiscTakeoffTab(model::member::kStairs, SSTabInf);
  SSTabInf->addPage(QStringLiteral("雑入力"), zatu);
  SSTabInf->setCurrent(stairsTab, false);
  addCountLabel();

  for (const bool landing : {false, true}) {
    ui::Grid* g = grid(landing);
    connect(g, &ui::Grid::cellEdited, this, [this, g, landing](int r, int c) {
      if (showing_) return;
      const QString t = g->text(r, c);
      if (StairsForm::isConnectColumn(landing, c - 1)) {
        for (std::size_t i = 0; i < kStairsConnects.size(); ++i)
          if (t == QString::fromUtf8(kStairsConnects[i])) stairs().choose(landing, r - 1, c - 1, static_cast<int>(i));
        return;
      }
      const std::string kept = stairs().edit(landing, r - 1, c - 1, t.toStdString());
      if (qt(kept) != t) g->setText(r, c, qt(kept));
    });
  }
  connect(SumKai, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!showing_) stairs().stairs().SumKai = t.toStdString();
  });
  connect(txtKubun, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!showing_) stairs().stairs().Kubun = t.toStdString();
  });
  setFixedSize(sizeHint());
}

frmEditSpPstairs::~frmEditSpPstairs() = default;

void frmEditSpPstairs::showRows() {
  auto& f = stairs();
  for (const bool landing : {false, true}) {
    ui::Grid* g = grid(landing);
    for (int r = 1; r <= kStairsRows; ++r)
      for (int c = 1; c <= (landing ? 6 : 5); ++c) {
        if (StairsForm::isConnectColumn(landing, c - 1)) {
          const int i = f.choice(landing, r - 1, c - 1);
          g->setText(r, c, i >= 0 ? QString::fromUtf8(kStairsConnects[static_cast<std::size_t>(i)]) : QString());
        } else {
          g->setText(r, c, qt(f.text(landing, r - 1, c - 1)));
        }
      }
  }
}

void frmEditSpPstairs::showValues() {
  auto& s = stairs().stairs();
  showing_ = true;
  SumKai->setText(qt(s.SumKai));
  txtKubun->setText(qt(s.Kubun));
  showRows();
  showing_ = false;
  showCount();
  zatu->showEntry(s.Zatu, stairs().areaMode());
}

std::optional<PropertyScreen::Refusal> frmEditSpPstairs::check() {
  auto& f = stairs();
  if (!f.areaMode()) zatu->store(f.stairs().Zatu);
  if (const auto r = f.confirmChecks()) return Refusal{qt(r->text), r->titled};
  return std::nullopt;
}

}  // namespace planeditor::properties::screens
