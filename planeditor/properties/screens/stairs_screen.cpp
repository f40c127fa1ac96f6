/*
 * Shows a stair for editing: a grid of flights, a grid of landings, two text boxes, pictures and
 * the miscellaneous take-off tab. The constructor lays out the page and connects grid and box
 * edits to the StairsForm, which holds the values. showValues copies the form into the widgets
 * with showing_ raised, so the handlers do not write the values back. The take-off entries go back
 * only in check, just before the form's own checks run.
 */
#include "planeditor/properties/screens/stairs_screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "planeditor/properties/screens/formwork_grid.h"
#include "planeditor/properties/screens/misc_takeoff_tab.h"
#include "planeditor/properties/screens/pictures.h"
#include "ui/grid/grid.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {

namespace {

// Outlives any one screen: the constructor passes it to addTabs and opens the page it names.
int stairsTab = 0;

// Grid rows and columns count from 1, while headers and StairsForm count from 0, hence the c - 1
// throughout. The name must match the grid's entry in kStairsBoxes.
ui::Grid* rowsGrid(QWidget* parent, const QString& name, const QStringList& headers, bool landing) {
  auto* g = new ui::Grid(parent);
  g->setObjectName(name);
  g->setRowCount(kStairsRows);
  g->setColumnCount(static_cast<int>(headers.size()));
  g->setHeadersVisible(true, true);
  const ui::CellStyle text = sizeCells();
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
  // One header row is added to the data rows at 20 pixels each, plus 6; ten rows, for example,
  // would give 226.
  g->setFixedHeight(20 * (kStairsRows + 1) + 6);
  return g;
}

// 拾い情報: the flights' and the landings' rows, the totalling storey and the division, and the
// pictures beside them.
const ScreenBlock kStairsBlocks[] = {{"段スラブ", 0, 0, 0, 1, 2}, {"踊場スラブ", 0, 1, 0, 1, 2}, {"集計階", 0, 2, 0},
                               {"躯体区分", 0, 2, 1}, {"", 0, 0, 2, 2, 1}};
// The first number of each place is the block, counted from 1 in kStairsBlocks: 3 is 集計階 and 4 is
// 躯体区分. Reordering the blocks means renumbering here, in kStairsTexts and at grids[5].
const ScreenBox kStairsBoxes[] = {
    {{"vasStrStep", {1, 0, 0}}, BoxKind::Own},
    {{"vasStrLanding", {2, 0, 0}}, BoxKind::Own},
    {{"SumKai", {3, 0, 0}, ui::InCell::Packed}, BoxKind::Number, ui::InputType::CapitalsDigits},
    {{"txtKubun", {4, 0, 0}, ui::InCell::Packed}, BoxKind::Number, ui::InputType::DigitsOnly},
};
const ui::FaceText kStairsTexts[] = {{2, 1, 0, "短辺接続：短辺長さ方向に対しての接続状態"},
                               {2, 2, 0, "長辺接続：長辺長さ方向に対しての接続状態"}};

}  // namespace

frmEditSpPstairs::frmEditSpPstairs(FormContext& c, int enterKey, QWidget* parent)
    : PropertyScreen(std::make_unique<StairsForm>(c), QStringLiteral("階段 プロパティ"), QStringLiteral("階段記号 "),
                     enterKey, parent) {
  addTabs(stairsTab);
  auto* page = new QWidget(SSTabInf);
  vasStrStep = rowsGrid(page, "vasStrStep",
                        {QStringLiteral("接続指示"), QStringLiteral("水平長さ"), QStringLiteral("高さ"),
                         QStringLiteral("巾"), QStringLiteral("個所")},
                        false);
  vasStrLanding = rowsGrid(page, "vasStrLanding",
                           {QStringLiteral("短辺接続"), QStringLiteral("短辺長さ"), QStringLiteral("長辺接続"),
                            QStringLiteral("長辺長さ"), QStringLiteral("止型枠長さ"), QStringLiteral("個所")},
                           true);
  // The result holds the page's own grid at index 0 and the blocks' grids after it, so grids[5] is
  // the uncaptioned fifth block beside the two tables.
  const auto grids = layOutBoxes(new QGridLayout(page), kStairsBlocks, kStairsBoxes, kStairsTexts);
  SumKai = numberAt("SumKai");
  txtKubun = numberAt("txtKubun");
  QGridLayout* pictures = grids[5];
  pictures->addWidget(new StairsPicture(StairsPicture::Kind::Landing, pictures->parentWidget()), 0, 0);
  pictures->addWidget(new StairsPicture(StairsPicture::Kind::Flight, pictures->parentWidget()), 1, 0);
  pictures->setRowStretch(2, 1);
  // Row 3 lies below the blocks in rows 0 to 2 and takes up the spare height.
  grids[0]->setRowStretch(3, 1);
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
      // A connection cell is stored as the index of its text in kStairsConnects; a text that is
      // not in the list leaves the stored choice as it was.
      if (StairsForm::isConnectColumn(landing, c - 1)) {
        for (std::size_t i = 0; i < kStairsConnects.size(); ++i)
          if (t == QString::fromUtf8(kStairsConnects[i])) stairs().choose(landing, r - 1, c - 1, static_cast<int>(i));
        return;
      }
      // The form decides what it keeps of the typed text, and the cell is rewritten only when that
      // differs.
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
  // Comes last, since the size hint depends on the pages and the count label already added.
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
          // A negative choice means none is set and leaves the cell empty.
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
  // QLineEdit emits textChanged for setText too, so the flag must be up before the first box is
  // filled and down again before the user can edit.
  showing_ = true;
  SumKai->setText(qt(s.SumKai));
  txtKubun->setText(qt(s.Kubun));
  showRows();
  showing_ = false;
  showCount();
  zatu->showEntry(s.Zatu, stairs().areaMode());
}

// Returns the form's refusal, or nothing when the checks pass. The take-off tab is stored first so
// that the checks see its entries; in area mode it is not stored at all.
std::optional<PropertyScreen::Refusal> frmEditSpPstairs::check() {
  auto& f = stairs();
  if (!f.areaMode()) zatu->store(f.stairs().Zatu);
  if (const auto r = f.confirmChecks()) return Refusal{qt(r->text), r->titled, r->plain};
  return std::nullopt;
}

}  // namespace planeditor::properties::screens
