/*
 * Shows and edits one miscellaneous take-off entry: a target list, four texts and two grids of
 * free text. The constructor builds the controls from the tables below, showEntry fills them from
 * an entry, and store reads them back into one, so edits stay in the controls until store is
 * called. Grid cells count from 1 and the entry's arrays from 0. The enabled state of frmZatu also
 * records area mode, which clearAll reads back.
 */
#include "planeditor/properties/screens/misc_takeoff_tab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/count_calculator/count_calculator.h"
#include "ui/grid/grid.h"
#include "ui/grid/heading_strip.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"

namespace planeditor::properties::screens {

namespace {

// One heading per column, read by index in makeGrid, so this list needs at least
// SpZatuInf::kConFrmCols texts and the next at least kTekkinCols.
const char* const kConFrmHeads[] = {"強  度", "符  号", "Ｈ", "Ｗ", "Ｌ", "個  所",
                                    "種  別", "符  号", "Ｗ", "Ｌ", "個  所"};
// The 長さ columns are told apart by the band above them: column 8 has none, column 9 stands under
// 定着 and column 10 under 継手.
const char* const kTekkinHeads[] = {"部材種別", "名称",   "スパイラル", "材  種",   "径①",     "径②", "符  号",
                                    "長さ",     "長さ",     "長さ",       "個所",     "",         "真  数", "個  所"};

ui::Grid* makeGrid(QWidget* parent, int columns, const char* const* heads, const char* name) {
  auto* g = new ui::Grid(parent);
  g->setObjectName(name);
  g->setRowCount(SpZatuInf::kRows);
  g->setColumnCount(columns);
  for (int c = 1; c <= columns; ++c) {
    g->setHeaderText(c, QString::fromUtf8(heads[c - 1]));
    g->setColumnWidthChars(c, 5.5);
  }
  // Free texts of any length: marks, sizes, counts such as "6000/200".
  ui::CellStyle text;
  text.kind = ui::CellKind::Text;
  text.maxLength = 0;
  text.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  g->setDefaultStyle(text);
  g->setRowHeightPixels(18);
  return g;
}

// A grid in a holder with its band of captions over runs of its columns.
QWidget* withBands(ui::Grid* g, std::vector<ui::HeadingBand> bands) {
  // The holder takes the grid's present parent, so it must be created before the grid is moved
  // into it.
  auto* holder = new QWidget(g->parentWidget());
  g->setParent(holder);
  auto* strip = new ui::HeadingStrip(*g, holder);
  strip->setObjectName(g->objectName() + QStringLiteral("Heading"));
  strip->setLines({std::move(bands)});
  auto* column = new QVBoxLayout(holder);
  // No margins and no spacing, so the band lies directly on the grid and its captions line up with
  // the columns.
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(strip);
  column->addWidget(g);
  return holder;
}

// The entry's target and names over its concrete and formwork rows and its bar rows.
const ScreenBlock kZatuBlocks[] = {{"", 0, 0, 0}};
const ScreenBox kZatuBoxes[] = {
    {{"cmbCalSp", {1, 0, 1, "集計先部位"}}, BoxKind::List},
    {{"txtMark", {1, 0, 3, "記号"}}, BoxKind::Text},
    {{"txtBasyo", {1, 0, 5, "場所名"}}, BoxKind::Text},
    {{"txtKutai", {1, 0, 7, "躯体区分"}}, BoxKind::Text},
    {{"txtPC", {1, 0, 9, "PC"}}, BoxKind::Text},
    {{"cmdAlClear", {1, 0, 10}}, BoxKind::Button, {}, "ALLｸﾘｱ"},
    {{"vaConFrm", {1, 2, 0, "", 0, 11}}, BoxKind::Own},
    {{"vaTekkin", {1, 4, 0, "", 0, 11}}, BoxKind::Own},
};
const ui::FaceText kZatuTexts[] = {{1, 3, 0, "鉄                筋", 11}};

}  // namespace

MiscTakeoffTab::MiscTakeoffTab(int kind, QWidget* parent) : QWidget(parent), BoxTables(this) {
  layOutBoxes(new QVBoxLayout(this), kZatuBlocks, kZatuBoxes, kZatuTexts, [this](std::string_view name, QWidget* frame) -> QWidget* {
    // Called for the boxes of kind Own. The member is set inside the argument, so vaConFrm and
    // vaTekkin are valid once layOutBoxes returns. Names other than vaConFrm fall through to the
    // bar grid, so another Own box would need a branch of its own.
    if (name == "vaConFrm")
      return withBands(vaConFrm = makeGrid(frame, SpZatuInf::kConFrmCols, kConFrmHeads, "vaConFrm"),
                       {{1, 6, QStringLiteral("コ ン ク リ ー ト")}, {7, 11, QStringLiteral("型      枠")}});
    return withBands(vaTekkin = makeGrid(frame, SpZatuInf::kTekkinCols, kTekkinHeads, "vaTekkin"),
                     {{9, 9, QStringLiteral("定着")}, {10, 10, QStringLiteral("継手")}, {11, 12, QStringLiteral("継手")}});
  });
  cmbCalSp = boxAs<QComboBox>("cmbCalSp");
  // CalSpIdx is a position in this list, and the list depends on kind, so a stored index has a
  // meaning only together with the same kind.
  for (const std::string& t : miscTargets(kind)) cmbCalSp->addItem(QString::fromStdString(t));
  // The cast relies on the block being laid out as a group box. As the grids sit in the same
  // block, disabling this box closes them too.
  frmZatu = static_cast<QGroupBox*>(cmbCalSp->parentWidget());
  frmZatu->setObjectName("frmZatu");
  const std::pair<ui::TextBox**, const char*> texts[] = {
      {&txtMark, "txtMark"}, {&txtBasyo, "txtBasyo"}, {&txtKutai, "txtKutai"}, {&txtPC, "txtPC"}};
  // Widths in the order of texts above; the loop pairs them by index.
  const int widths[] = {90, 160, 60, 60};
  for (std::size_t i = 0; i < 4; ++i) {
    *texts[i].first = boxAs<ui::TextBox>(texts[i].second);
    (*texts[i].first)->setFixedWidth(widths[i]);
  }
  cmdAlClear = boxAs<QPushButton>("cmdAlClear");
  // The filter sits on the grid and on its inner view, since either may be the one that receives
  // the key.
  vaTekkin->view()->installEventFilter(this);
  vaTekkin->installEventFilter(this);
  // A point typed into the joint places ends them there and goes on in the next column, so "2.3"
  // is typed as two parts without leaving the keyboard.
  vaTekkin->onKeyPress = [this](ui::KeyPress& k) {
    const ui::Cell at = vaTekkin->activeCell();
    // Other keys, other columns and the heading row pass on to the grid's usual handling.
    if (k.ch != u'.' || at.col != kJointPlacesColumn || at.row < 1) return ui::KeyResult::Pass;
    // A widget on the current index means an editor is open, and its text is kept. For "2.3" the 2
    // opens the editor, the point commits "2" and moves right, and the 3 goes into the next
    // column.
    if (vaTekkin->view()->indexWidget(vaTekkin->view()->currentIndex())) vaTekkin->commitEditor();
    else vaTekkin->setText(at.row, at.col, QString());  // a key typed on a closed cell replaces it
    vaTekkin->setActiveCell({at.row, kJointPlacesColumn + 1});
    return ui::KeyResult::Handled;
  };
  connect(vaTekkin, &ui::Grid::cellEdited, this, [this](int r, int c) {
    if (c != kJointPlacesColumn) return;
    std::string text = vaTekkin->text(r, c).toStdString();
    // Deals with points that reached the text without the key handler above. When none was
    // dropped, the cell and the active position are left alone.
    if (!dropPoints(text)) return;
    vaTekkin->setText(r, c, QString::fromStdString(text));
    vaTekkin->setActiveCell({r, kJointPlacesColumn + 1});
  });
  connect(cmdAlClear, &QPushButton::clicked, this, [this] { clearAll(); });
}

bool MiscTakeoffTab::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F8) {
    const ui::Cell at = vaTekkin->activeCell();
    // F8 is consumed in the other columns as well, where it does nothing.
    if (at.col == kCountColumn && at.row > 0) ui::count_calculator::DisplayAt(*vaTekkin, at.row, kCountColumn, this);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void MiscTakeoffTab::showEntry(const SpZatuInf& z, bool areaMode) {
  frmZatu->setEnabled(!areaMode);
  if (areaMode) {
    const QString grey = QStringLiteral("background: #808080;");
    for (QWidget* w : std::initializer_list<QWidget*>{cmbCalSp, txtMark, txtBasyo, txtKutai, txtPC, vaConFrm, vaTekkin})
      w->setStyleSheet(grey);
  }
  // An index outside the list selects nothing: with five targets, 4 selects the last and 5 becomes
  // -1.
  cmbCalSp->setCurrentIndex(z.CalSpIdx >= 0 && z.CalSpIdx < cmbCalSp->count() ? z.CalSpIdx : -1);
  txtMark->setText(QString::fromStdString(z.Mark));
  txtBasyo->setText(QString::fromStdString(z.Basyo));
  txtKutai->setText(QString::fromStdString(z.Kutai));
  txtPC->setText(QString::fromStdString(z.PC));
  for (int r = 0; r < SpZatuInf::kRows; ++r) {
    for (int c = 0; c < SpZatuInf::kConFrmCols; ++c)
      vaConFrm->setText(r + 1, c + 1, QString::fromStdString(z.ConFrm[r][c]));
    for (int c = 0; c < SpZatuInf::kTekkinCols; ++c)
      vaTekkin->setText(r + 1, c + 1, QString::fromStdString(z.Tekkin[r][c]));
  }
}

void MiscTakeoffTab::store(SpZatuInf& z) const {
  // Index and text are stored together so that they agree; with nothing selected they become -1
  // and an empty text.
  z.CalSpIdx = static_cast<model::member::I2>(cmbCalSp->currentIndex());
  z.CalSp = cmbCalSp->currentIndex() >= 0 ? cmbCalSp->currentText().toStdString() : std::string();
  z.Mark = txtMark->text().toStdString();
  z.Basyo = txtBasyo->text().toStdString();
  z.Kutai = txtKutai->text().toStdString();
  z.PC = txtPC->text().toStdString();
  for (int r = 0; r < SpZatuInf::kRows; ++r) {
    for (int c = 0; c < SpZatuInf::kConFrmCols; ++c) z.ConFrm[r][c] = vaConFrm->text(r + 1, c + 1).toStdString();
    for (int c = 0; c < SpZatuInf::kTekkinCols; ++c) z.Tekkin[r][c] = vaTekkin->text(r + 1, c + 1).toStdString();
  }
}

bool MiscTakeoffTab::clearAll() {
  // An answer other than Yes, such as closing the question, changes nothing.
  if (ui::messages().show({QString(), QStringLiteral("入力内容をクリアしても宜しいですか？"), ui::Icon::Question,
                           ui::Buttons::YesNo}) != ui::Answer::Yes)
    return false;
  SpZatuInf empty;
  clearMiscTakeoff(empty);
  // Only the controls are emptied; the caller's entry changes with the next store. Passing the
  // present state of frmZatu keeps area mode as it was.
  showEntry(empty, !frmZatu->isEnabled());
  return true;
}

}  // namespace planeditor::properties::screens
