/*
 * Describes the stair standards pages as data and runs the group pages from that data. A group
 * page's definition is a list of cells, which the StairGroupsPage constructor turns into a grid of
 * headers, picker boxes and fillers. A cell's field index also selects the entry in Text1, defs_
 * and groups_, so the cell tables must agree with the order of stairGroups. loadPage fills groups_
 * and the boxes, pickGroup changes them in memory, and savePage hands the groups to the
 * StandardsSave. The choice pages are definitions alone.
 */
#include "estimator/standards/stair/screens/stair_pages.h"

#include <QGridLayout>
#include <QLabel>

#include "estimator/standards/screens/type_pickers.h"

namespace estimator::standards::stair::screens {

namespace {

// A title comes back as a plain label; the other cells get the centred, framed yellow look.
// Without setAutoFillBackground the label would not paint its Window colour.
QLabel* headerCell(QWidget* parent, const StairCell& c) {
  auto* l = new QLabel(QString::fromUtf8(c.text), parent);
  if (c.title) return l;
  l->setAlignment(Qt::AlignCenter);
  l->setFrameShape(QFrame::Box);
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, QColor(255, 255, 192));
  l->setPalette(p);
  l->setMinimumHeight(22);
  return l;
}

// field and filler tell the kinds of cell apart: the page tests field first, then filler, and
// takes a cell with -1 in both for a header or title.
StairCell field(int row, int column, int index) { return {"", row, column, index}; }
StairCell filler(int row, int column, int number) { return {"", row, column, -1, number}; }
StairCell header(const char* text, int row, int column, int span = 1) { return {text, row, column, -1, -1, span}; }
// Seven columns are the full width of a step slab block: one for the row labels and six for boxes.
StairCell title(const char* text, int row) { return {text, row, 0, -1, -1, 7, true}; }

// One block of the step slab page from its first row: title, bar names, 定着 | 継手, then the
// top and bottom rows of boxes (`first` is the block's first field; the lightning bar has no
// bottom row, its cells are fillers).
void stepSlabBlock(std::vector<StairCell>& cells, const char* name, int row, int first, int fillerTop) {
  cells.push_back(title(name, row));
  cells.push_back(header("", row + 1, 0));
  cells.push_back(header("通し筋", row + 1, 1, 2));
  cells.push_back(header("イナズマ筋", row + 1, 3, 2));
  cells.push_back(header("段筋", row + 1, 5, 2));
  cells.push_back(header("", row + 2, 0));
  for (int k = 0; k < 3; ++k) {
    cells.push_back(header("定着", row + 2, 1 + 2 * k));
    cells.push_back(header("継手", row + 2, 2 + 2 * k));
  }
  cells.push_back(header("上端", row + 3, 0));
  cells.push_back(header("下端", row + 4, 0));
  // Field offsets of the top row by box column; the bottom row takes the next number. Columns 2
  // and 3, the lightning bar's, have one field each, so their offsets 4 and 5 are adjacent. With
  // first = 10, column 4 gives field 16 above and 17 below.
  const int top[6] = {0, 2, 4, 5, 6, 8};
  for (int col = 0; col < 6; ++col) {
    if (col == 2 || col == 3) {
      cells.push_back(field(row + 3, 1 + col, first + top[col]));
      // Filler numbers count down from fillerTop: 99 gives 99 and 98, so the next block starts at
      // 97. They only go into the object name and index nothing.
      cells.push_back(filler(row + 4, 1 + col, fillerTop - (col - 2)));
    } else {
      cells.push_back(field(row + 3, 1 + col, first + top[col]));
      cells.push_back(field(row + 4, 1 + col, first + top[col] + 1));
    }
  }
}

}  // namespace

// The lambda builds the definition once, on the first call, since stepSlabBlock appends to an
// existing list.
const StairGroupsDef& stepSlabPage() {
  static const StairGroupsDef def = [] {
    StairGroupsDef d{"Frm_KDK_M1", "Frm_KDM_M1", "階段基準 段スラブ鉄筋設定", StairGroupPage::StepSlab, {}};
    stepSlabBlock(d.cells, "二辺固定階段", 0, 0, 99);
    // A block takes five rows and ten fields, so the second one starts at row 5 and field 10.
    stepSlabBlock(d.cells, "片持階段", 5, 10, 97);
    return d;
  }();
  return def;
}

const StairGroupsDef& landingSlabPage() {
  // Fields run down the columns: 0 and 1 are 上端 and 下端 of 定着, 2 and 3 the same of 継手.
  static const StairGroupsDef def{"Frm_KDK_M2", "Frm_KDM_M2", "階段基準 踊り場スラブ鉄筋設定", StairGroupPage::LandingSlab,
                                  {header("", 0, 0), header("主筋", 0, 1, 2), header("", 1, 0), header("定着", 1, 1),
                                   header("継手", 1, 2), header("上端", 2, 0), header("下端", 3, 0), field(2, 1, 0),
                                   field(3, 1, 1), field(2, 2, 2), field(3, 2, 3)}};
  return def;
}

const StairGroupsDef& reinforcingPage() {
  // Fields run along the row here, 定着 before 継手 for each bar: 0-3 for the step slab, 4 and 5 for
  // the landing slab.
  static const StairGroupsDef def{"Frm_KDK_M3", "Frm_KDM_M3", "階段基準 補強筋設定", StairGroupPage::Reinforcing,
                                  {title("段スラブ", 0), header("斜補強筋", 1, 0, 2), header("端部補強筋", 1, 2, 2),
                                   header("定着", 2, 0), header("継手", 2, 1), header("定着", 2, 2), header("継手", 2, 3),
                                   field(3, 0, 0), field(3, 1, 1), field(3, 2, 2), field(3, 3, 3),
                                   title("踊り場スラブ", 4), header("端部補強筋", 5, 0, 2), header("定着", 6, 0),
                                   header("継手", 6, 1), field(7, 0, 4), field(7, 1, 5)}};
  return def;
}

// defs_ refers to a static list, so it stays valid as long as the page. groups_ holds one default
// entry per group until loadPage replaces them.
StairGroupsPage::StairGroupsPage(const StairGroupsDef& def, standards::screens::PageHost host, QWidget* parent)
    : StandardsPage(QString::fromUtf8(host.target.isMaster() ? def.masterForm : def.form), QString::fromUtf8(def.caption),
                    std::move(host), parent),
      defs_(stairGroups(def.groups)),
      groups_(defs_.size()) {
  Text1.resize(defs_.size());
  // The index is captured by value, so each box opens its own group after the loop has ended.
  for (std::size_t i = 0; i < defs_.size(); ++i)
    Text1[i] = pickerField(QStringLiteral("Text1(%1)").arg(i), 72, [this, i] { pickGroup(static_cast<int>(i)); });
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(0);
  grid->setVerticalSpacing(0);
  int columns = 0;
  for (const StairCell& c : def.cells) {
    QWidget* w = nullptr;
    if (c.field >= 0) {
      // at() throws for a field beyond the page's groups, so a cell table that doesn't fit its
      // list fails while the page is built.
      w = Text1.at(static_cast<std::size_t>(c.field));
    } else if (c.filler >= 0) {
      auto* box = new ui::TextBox(this);
      box->setObjectName(QStringLiteral("Text1(%1)").arg(c.filler));
      box->setFixedWidth(72);
      box->setEnabled(false);
      QPalette p = box->palette();
      p.setColor(QPalette::Disabled, QPalette::Base, Qt::black);
      p.setColor(QPalette::Base, Qt::black);
      box->setPalette(p);
      fillers.push_back(box);
      w = box;
    } else {
      w = headerCell(this, c);
    }
    // The extra height separates a later block from the one above, and the bottom alignment keeps
    // its title next to its own rows.
    if (c.title && c.row > 0) grid->setRowMinimumHeight(c.row, 32);
    grid->addWidget(w, c.row, c.column, 1, c.span, c.title ? Qt::AlignLeft | Qt::AlignBottom : Qt::Alignment());
    columns = std::max(columns, c.column + c.span);
  }
  // A title's span counts in `columns`, so the reinforcing page gets seven columns of 72 although
  // its boxes use four.
  for (int col = 0; col < columns; ++col) grid->setColumnMinimumWidth(col, 72);
  auto* row = new QHBoxLayout;
  row->addLayout(grid);
  row->addStretch(1);
  body()->addSpacing(8);
  body()->addLayout(row);
  body()->addStretch(1);
  setFocusOrder({Text1.begin(), Text1.end()});
}

// One query reads four columns per group, 80 for the twenty groups of the step slab page.
void StairGroupsPage::loadPage(platform::db::Connection& db, const StandardsTarget& target) {
  std::vector<std::string> columns;
  for (const StairGroup& g : defs_)
    for (std::string& c : groupColumns(g.stem)) columns.push_back(std::move(c));
  const StandardsValues v = readStandards(db, target, kStairTable, columns);
  for (std::size_t i = 0; i < defs_.size(); ++i) {
    groups_[i] = readGroup(v, defs_[i].stem);
    Text1[i]->setText(QString::fromStdString(threeRuleText(groups_[i])));
  }
  summed_ = summedAnchorages(db);
}

// Changes only groups_ and the box's text. When the picker returns nothing, both stay as they
// were.
void StairGroupsPage::pickGroup(int index) {
  namespace ss = standards::screens;
  auto& g = groups_.at(static_cast<std::size_t>(index));
  ui::TextBox* box = Text1.at(static_cast<std::size_t>(index));
  if (const auto chosen = ss::pickType(ss::oneEndSetup(target().isMaster(), summed_), g,
                                       QString::fromUtf8(defs_.at(static_cast<std::size_t>(index)).caption), this)) {
    // g refers into groups_, so savePage picks up the new choice from there.
    g = *chosen;
    box->setText(QString::fromStdString(threeRuleText(g)));
  }
  // The master pages are modal: the focus comes back to the box.
  if (target().isMaster()) box->setFocus();
}

// Queues each group, changed or not; the database is written in StandardsSave::commit.
void StairGroupsPage::savePage(StandardsSave& save) {
  for (std::size_t i = 0; i < defs_.size(); ++i) saveGroup(save, kStairTable, defs_[i].stem, groups_[i]);
}

// ---- choice pages ------------------------------------------------------------------------------

// The stair choices show the first option for a stored 1 only, the second for any other value.
const standards::screens::ChoicePageDef& topCoverPage() {
  // The values {1, 0} follow the order of the options: 計算する is 1, 計算しない is 0.
  static const standards::screens::ChoicePageDef def{
      "Frm_KDK_M4", "Frm_KDM_M4", "階段基準 上蓋型枠計算", "階段基準 上蓋型枠計算", kStairTable,
      {{nullptr, "上蓋型枠タイプ", {"計算する", "計算しない"}, {1, 0}, 0}}};
  return def;
}

const standards::screens::ChoicePageDef& lightningAnchoragePage() {
  // Two independent choices in one record, each with its own column; the values 1 and 2 are the
  // numbers of places the options name.
  static const standards::screens::ChoicePageDef def{
      "Frm_KDK_M5", "Frm_KDM_M5", "階段基準　ｲﾅｽﾞﾏ筋定着数設定", "階段基準　ｲﾅｽﾞﾏ筋定着数設定", kStairTable,
      {{"二辺固定階段", "二イナ定着数", {"１か所", "２か所"}, {1, 2}, 2}, {"片持階段", "片イナ定着数", {"１か所", "２か所"}, {1, 2}, 2}},
      true};
  return def;
}

}  // namespace estimator::standards::stair::screens
