#include "estimator/takeoff/column_figure/screens/column_figure_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <map>
#include <tuple>

#include "estimator/shell/lookups/loaded_sheets.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/takeoff/column_figure/column_sheet.h"
#include "estimator/takeoff/figure/code_lists.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"
#include "platform/db/value.h"

namespace estimator::takeoff::column_figure::screens {

using estimator::shell::window_helpers::qt;

namespace fg = figure;

namespace {

bool blankText(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

const std::vector<fg::Choice>& plates() {
  static const std::vector<fg::Choice> c = {{" ", " "}, {"1", "1:あり"}, {"0", "0:なし"}};
  return c;
}

}  // namespace

// Six storey panels from the bottom up: each the column at one storey of the line, its mark,
// storey and height; a standard line's first storey stands on its footing, a 途中階 line's on
// its anchorage, a stud column (間柱) is drawn thin. The active row's panel is framed; a click
// makes a panel's row the active one.
class StoreyPanels : public QWidget {
 public:
  struct Storey {
    int row = 0;  // grid row; 0 for none
    QString mark, storey, height, footing;
    bool ownHeight = false;
    bool first = false;  // the line's first storey
    bool round = false;  // the column list holds this storey's column round
  };
  static constexpr int kPanels = 6;

  StoreyPanels(QWidget* parent, std::function<void(int)> pick) : QWidget(parent), pick_(std::move(pick)) {
    // As high as the picture area: the lowest storey stands on the area's foot, never below it.
    setFixedWidth(260);
    setMinimumHeight(kPanels * 34 + 4);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  }
  const std::vector<Storey>& storeys() const { return storeys_; }
  void set(std::vector<Storey> storeys, int active, QString type) {
    storeys_ = std::move(storeys);
    active_ = active;
    type_ = std::move(type);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 255, 192));
    const int h = (height() - 4) / kPanels;
    const bool stud = type_ == QStringLiteral("M"), midway = type_ == QStringLiteral("P");
    for (int i = 0; i < kPanels; ++i) {
      const QRect cell(2, height() - 2 - (i + 1) * h, width() - 4, h);
      const Storey s = std::size_t(i) < storeys_.size() ? storeys_[std::size_t(i)] : Storey{};
      p.setPen(QPen(Qt::gray, 1));
      p.setBrush(Qt::NoBrush);
      p.drawRect(cell.adjusted(0, 0, -1, -1));
      if (s.row == 0) continue;
      // The slab and the beam over the storey, the column below them.
      const int cx = cell.left() + 130, w = stud ? 10 : 26;
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(QColor(220, 220, 220));
      p.drawRect(cell.left() + 75, cell.top() + 4, 110, 8);
      // A round column shaded as a cylinder, with a circle for its section; a square one flat,
      // with a square.
      const QRect body(cx - w / 2, cell.top() + 12, w, h - 14);
      if (s.round) {
        QLinearGradient shade(body.topLeft(), body.topRight());
        shade.setColorAt(0, QColor(120, 120, 120));
        shade.setColorAt(0.35, QColor(235, 235, 235));
        shade.setColorAt(1, QColor(110, 110, 110));
        p.setBrush(shade);
      } else {
        p.setBrush(QColor(170, 170, 170));
      }
      p.drawRect(body);
      const QRect section(cx - w / 2 - 16, cell.top() + 16, 11, 11);
      p.setBrush(Qt::white);
      if (s.round) p.drawEllipse(section);
      else p.drawRect(section);
      if (s.first) {
        if (midway) {
          p.setPen(QPen(Qt::red, 2));
          p.drawLine(cx - w / 2 - 6, cell.bottom() - 2, cx + w / 2 + 6, cell.bottom() - 2);
        } else if (!stud) {
          p.setBrush(QColor(140, 140, 140));
          p.drawRect(cx - 40, cell.bottom() - 8, 80, 8);
        }
      }
      p.setPen(Qt::black);
      p.drawText(QRect(cell.left() + 4, cell.top() + 2, 80, 16), Qt::AlignLeft, s.storey.trimmed() + QStringLiteral("階"));
      p.drawText(QRect(cell.left() + 4, cell.top() + 18, 70, 16), Qt::AlignLeft, s.mark.trimmed());
      p.setPen(s.ownHeight ? Qt::black : Qt::darkGray);
      p.drawText(QRect(cx + 20, cell.top() + 16, 70, 16), Qt::AlignLeft, s.height.trimmed());
      if (!s.footing.trimmed().isEmpty()) {
        p.setPen(Qt::blue);
        // Left of the column: below the height, a low panel would have them overlap.
        p.drawText(QRect(cx - 62, cell.bottom() - 18, 44, 16), Qt::AlignRight, s.footing.trimmed());
      }
      if (s.row == active_) {
        p.setPen(QPen(Qt::red, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell.adjusted(1, 1, -2, -2));
      }
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    const int h = (height() - 4) / kPanels;
    const int i = (height() - 2 - int(e->position().y())) / h;
    if (i >= 0 && std::size_t(i) < storeys_.size() && storeys_[std::size_t(i)].row > 0) pick_(storeys_[std::size_t(i)].row);
  }

 private:
  std::function<void(int)> pick_;
  std::vector<Storey> storeys_;
  int active_ = 0;
  QString type_;
};

ColumnFigureScreen::ColumnFigureScreen(fg::screens::ScreenContext& ctx, QWidget* parent)
    : FigureScreen(ctx, columnSheet(), &takeoffSheet(SheetId::C9), parent) {
  build();
  // After the frame has written the box into the line list.
  for (const bool lowest : {true, false})
    connect(headerBox(lowest ? "階１" : "階２"), &ui::TextBox::left, this, [this, lowest] { storeyBoxLeft(lowest); });
  connect(PSS, &ui::Grid::cellEdited, this, [this](int r, int) {
    if (followStorey(r) && r == PSS->activeCell().row) showGridRow(r);
  });
}

std::vector<std::string> ColumnFigureScreen::rowCells(int row) const {
  std::vector<std::string> cells;
  for (int c = 1; c <= PSS->columnCount(); ++c) cells.push_back(PSS->text(row, c).toStdString());
  return cells;
}

void ColumnFigureScreen::takeRows(std::vector<std::vector<std::string>>& rows) {
  for (std::vector<std::string>& cells : rows) loadOwnValues(cells, storeyValues_);
}

bool ColumnFigureScreen::followStorey(int row) {
  if (row < 1 || row > PSS->rowCount()) return false;
  const std::vector<std::string> before = rowCells(row);
  std::vector<std::string> cells = before;
  refreshStoreyValues(cells, storeyValues_);
  if (cells == before) return false;
  for (int c = 2; c <= PSS->columnCount() && std::size_t(c) <= cells.size(); ++c)
    if (cells[std::size_t(c - 1)] != before[std::size_t(c - 1)]) PSS->setText(row, c, qt(cells[std::size_t(c - 1)]));
  return true;
}

void ColumnFigureScreen::useStoreyValues(Own g) {
  const int row = PSS->activeCell().row;
  if (row < 1) return;
  std::vector<std::string> cells = rowCells(row);
  fg::showDefault(cells, ownGroup(g), storeyValues(storeyValues_, cells[std::size_t(kStorey - 1)], g));
  for (int c : ownGroup(g).columns) PSS->setText(row, c, qt(cells[std::size_t(c - 1)]));
  PSS->setText(row, ownGroup(g).marker, qt(cells[std::size_t(ownGroup(g).marker - 1)]));
  showGridRow(row);
}

std::optional<Own> ColumnFigureScreen::ownOf(const ui::TextBox* box) {
  const std::pair<const char*, Own> boxes[] = {
      {"imKaiH", Own::Height}, {"imHariB", Own::Beam}, {"imHariK", Own::Beam}, {"imYuka", Own::Slab}};
  for (const auto& [name, g] : boxes)
    if (box && box->objectName() == QLatin1String(name)) return g;
  return std::nullopt;
}

void ColumnFigureScreen::textPopUpItems(ui::TextBox* box, QMenu& menu) {
  // The height, beam and slab boxes offer the storey table's values again, ticked while they
  // show them; the other boxes show the item disabled.
  const std::optional<Own> g = ownOf(box);
  const int r = PSS->activeCell().row;
  QAction* use = menu.addAction(QStringLiteral("階基準情報を使用"));
  use->setObjectName(QStringLiteral("mnu_PopUp_UseT"));
  use->setCheckable(true);
  use->setEnabled(g && r >= 1);
  use->setChecked(g && r >= 1 && fg::showsDefault(rowCells(r), ownGroup(*g)));
  if (g) connect(use, &QAction::triggered, this, [this, g = *g] { useStoreyValues(g); });
  menu.addSeparator();
}

QString ColumnFigureScreen::headerBoxName(std::size_t i) const {
  const char* names[] = {"imTMei", "imTKaiL", "imTKaiH", "imTDSuu"};
  return i < std::size(names) ? QString::fromUtf8(names[i]) : FigureScreen::headerBoxName(i);
}

void ColumnFigureScreen::buildHeaderExtras(QHBoxLayout* row) {
  optTType = new QButtonGroup(this);
  int i = 0;
  for (const char* caption : {"標準", "途中階", "間柱"}) {
    auto* b = new QRadioButton(QString::fromUtf8(caption), this);
    b->setObjectName(QStringLiteral("optTType%1").arg(i));
    optTType->addButton(b, i++);
    row->addWidget(b);
  }
  connect(optTType, &QButtonGroup::idClicked, this, [this] {
    storeHeaderExtras(currentListRow());
    // The row boxes follow the type (a stud line has no foundation height).
    if (PSS->activeCell().row >= 1) showGridRow(PSS->activeCell().row);
    else drawPanels();
  });
}

void ColumnFigureScreen::showHeaderExtras(int listRow) {
  const std::string code = typeCode(listCell(listRow, "間柱").toStdString());
  const int id = code == "P" ? 1 : code == "M" ? 2 : 0;
  optTType->button(id)->setChecked(true);
  for (auto [combo, f] : {std::pair{cmbTeiHT, "プレート柱頭"}, std::pair{cmbTeiFT, "プレート柱脚"}}) {
    const QString v = listCell(listRow, f).trimmed();
    combo->setCurrentIndex(v == QLatin1String("1") ? 1 : v == QLatin1String("0") ? 2 : 0);
  }
}

void ColumnFigureScreen::storeHeaderExtras(int listRow) {
  if (listRow < 1 || listRow != currentListRow()) return;
  setListCell("間柱", qt(typeText(optTType->checkedId() == 1 ? "P" : optTType->checkedId() == 2 ? "M" : " ")));
  setListCell("プレート柱頭", qt(plates()[std::size_t(std::max(cmbTeiHT->currentIndex(), 0))].code));
  setListCell("プレート柱脚", qt(plates()[std::size_t(std::max(cmbTeiFT->currentIndex(), 0))].code));
}

void ColumnFigureScreen::buildRowArea(QWidget* area) {
  auto* row = new QHBoxLayout(area);
  row->setContentsMargins(2, 2, 2, 2);
  panels = new StoreyPanels(area, [this](int r) { PSS->setActiveCell({r, PSS->activeCell().col}); });
  panels->setObjectName(QStringLiteral("picKai"));
  row->addWidget(panels);

  auto* boxes = new QWidget(area);
  auto* g = new QGridLayout(boxes);
  g->setContentsMargins(4, 4, 4, 4);
  int at = 0;
  const auto text = [&](QWidget* parent, QGridLayout* grid, int& line, const char* caption, const char* name, int column,
                        int chars) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    ui::TextBox* b = addRowText(parent, QString::fromUtf8(name), column, chars);
    l->setObjectName(b->objectName() + QStringLiteral("_label"));
    grid->addWidget(l, line, 0);
    grid->addWidget(b, line++, 1);
    return b;
  };
  text(boxes, g, at, "柱記号", "imKigou", kMark, 8);
  text(boxes, g, at, "階", "imKai", kStorey, 2);
  text(boxes, g, at, "階高", "imKaiH", kHeight, 5);
  text(boxes, g, at, "基礎高", "imKisoH", kFooting, 4);
  text(boxes, g, at, "梁成 部位", "imHariB", kBeamKind, 2);
  text(boxes, g, at, "梁成 記号寸法", "imHariK", kBeamDepth, 8);
  text(boxes, g, at, "床記号", "imYuka", kSlab, 8);
  // The mark chooser: a panel over the commands, shown by its button.
  picTKigou = new QFrame(area);
  picTKigou->setObjectName(QStringLiteral("picTKigou"));
  picTKigou->setFrameShape(QFrame::Panel);
  picTKigou->setFrameShadow(QFrame::Raised);
  picTKigou->setAutoFillBackground(true);
  auto* chooser = new QGridLayout(picTKigou);
  chooser->setContentsMargins(6, 6, 6, 6);
  chooser->addWidget(new QLabel(QStringLiteral("柱記号"), picTKigou), 0, 0);
  imTKigou = new ui::TextBox(picTKigou);
  imTKigou->setObjectName(QStringLiteral("imTKigou"));
  imTKigou->setLimit(8);
  imTKigou->setFixedWidth(14 + 9 * 8);
  imTKigou->setFilter([](QChar c) { return fg::acceptKey(fg::anyKeys(false), c.unicode()).has_value(); });
  imTKigou->installEventFilter(this);
  chooser->addWidget(imTKigou, 0, 1);
  cmdTKigouOk = new QPushButton(QStringLiteral("OK"), picTKigou);
  cmdTKigouOk->setObjectName(QStringLiteral("cmdTKigouS0"));
  cmdTKigouCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), picTKigou);
  cmdTKigouCancel->setObjectName(QStringLiteral("cmdTKigouS1"));
  cmdTKigouCancel->setAutoDefault(false);
  cmdTKigouOk->setAutoDefault(true);  // Enter on it, after the box, takes the mark
  chooser->addWidget(cmdTKigouOk, 1, 0);
  chooser->addWidget(cmdTKigouCancel, 1, 1);
  picTKigou->adjustSize();
  picTKigou->hide();
  connect(cmdTKigouOk, &QPushButton::clicked, this, [this] { closeMarkChooser(true); });
  connect(cmdTKigouCancel, &QPushButton::clicked, this, [this] { closeMarkChooser(false); });
  cmdKigouSet = new QPushButton(QStringLiteral("柱記号の一括入力"), boxes);
  cmdKigouSet->setObjectName(QStringLiteral("cmdKigouSet"));
  cmdKigouSet->setAutoDefault(false);
  g->addWidget(cmdKigouSet, at++, 0, 1, 2);
  cmdKaiSet = new QPushButton(QStringLiteral("階基準の階をｾｯﾄ"), boxes);
  cmdKaiSet->setObjectName(QStringLiteral("cmdKaiSet"));
  cmdKaiSet->setAutoDefault(false);
  g->addWidget(cmdKaiSet, at++, 0, 1, 2);
  cmdRefresh = new QPushButton(QStringLiteral("最新の情報に更新"), boxes);
  cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
  cmdRefresh->setAutoDefault(false);
  g->addWidget(cmdRefresh, at++, 0, 1, 2);
  // The line's anchor plates (header fields, kept in the list's hidden columns).
  const auto linePlate = [&](const char* caption, const char* name) {
    g->addWidget(new QLabel(QString::fromUtf8(caption), boxes), at, 0);
    auto* c = new QComboBox(boxes);
    c->setObjectName(QString::fromUtf8(name));
    for (const fg::Choice& p : plates()) c->addItem(qt(p.text));
    c->setFixedWidth(80);
    c->installEventFilter(this);
    connect(c, &QComboBox::activated, this, [this] { storeHeaderExtras(currentListRow()); });
    g->addWidget(c, at++, 1);
    return c;
  };
  cmbTeiHT = linePlate("通りﾌﾟﾚｰﾄ 柱頭", "cmbTeiHT");
  cmbTeiFT = linePlate("通りﾌﾟﾚｰﾄ 柱脚", "cmbTeiFT");
  g->setRowStretch(at, 1);
  row->addWidget(boxes);
  connect(cmdKigouSet, &QPushButton::clicked, this, &ColumnFigureScreen::showMarkChooser);
  connect(cmdKaiSet, &QPushButton::clicked, this, [this] { setStoreys(); });
  connect(cmdRefresh, &QPushButton::clicked, this, &ColumnFigureScreen::refreshStoreys);

  // The settings of the active row.
  SSTab1 = new QTabWidget(area);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  const auto page = [this](const QString& caption) {
    auto* w = new QWidget(SSTab1);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(6, 6, 6, 6);
    SSTab1->addTab(w, caption);
    return std::pair{w, grid};
  };
  auto [forms, fgrid] = page(QStringLiteral("型枠"));
  int fl = 0;
  // The project's formwork kinds and structure divisions, chosen from their lists.
  for (auto [caption, name, column] : {std::tuple{"Ｘ①", "cmbKatawakuX1", kFormFirst},
                                       std::tuple{"Ｘ②", "cmbKatawakuX2", kFormFirst + 1},
                                       std::tuple{"Ｙ①", "cmbKatawakuY1", kFormFirst + 2},
                                       std::tuple{"Ｙ②", "cmbKatawakuY2", kFormFirst + 3}}) {
    fgrid->addWidget(new QLabel(QString::fromUtf8(caption), forms), fl, 0);
    fgrid->addWidget(addRowCombo(forms, QString::fromUtf8(name), column, {}, 110), fl++, 1);
  }
  fgrid->setRowStretch(fl, 1);
  auto [plate, pgrid] = page(QStringLiteral("ﾌﾟﾚｰﾄ"));
  int pl = 0;
  for (auto [caption, name, column] : {std::tuple{"柱頭", "cmbTeiH", kPlateHead}, std::tuple{"柱脚", "cmbTeiF", kPlateFoot}}) {
    pgrid->addWidget(new QLabel(QString::fromUtf8(caption), plate), pl, 0);
    pgrid->addWidget(addRowCombo(plate, QString::fromUtf8(name), column, plates(), 90), pl++, 1);
  }
  pgrid->setRowStretch(pl, 1);
  auto [other, ogrid] = page(QStringLiteral("設定"));
  int ol = 0;
  text(other, ogrid, ol, "集計階", "imShukei", kTotals, 2);
  text(other, ogrid, ol, "ID", "imID", kTotals + 1, 5);
  ogrid->addWidget(new QLabel(QStringLiteral("躯体区分"), other), ol, 0);
  ogrid->addWidget(addRowCombo(other, QStringLiteral("cmbSkeleton"), kTotals + 2, {}, 110), ol++, 1);
  text(other, ogrid, ol, "ﾊﾟﾈﾙｿﾞｰﾝ高さ", "imPanel", kTotals + 3, 5);
  text(other, ogrid, ol, "高所分高さ", "imKousyo", kTotals + 4, 5);
  ogrid->setRowStretch(ol, 1);
  SSTab1->setFixedWidth(210);
  row->addWidget(SSTab1);
  row->addStretch();
}

void ColumnFigureScreen::loadCodeLists() {
  std::vector<fg::Choice> forms = {{" ", " "}};
  for (fg::Choice& f : fg::formworkChoices(context().project, ":")) forms.push_back(std::move(f));
  for (int i = 0; i < 4; ++i) setChoices(kFormFirst + i, forms);
  std::vector<fg::Choice> divisions = {{" ", " "}};
  for (fg::Choice& d : fg::divisionChoices(context().project)) divisions.push_back(std::move(d));
  setChoices(kTotals + 2, divisions);
  // Slab marks are taken from this take-off only while slabs are calculated from it (床計算 2):
  // the box shows only then, as only then are the marks kept.
  slabMarks_ = false;
  for (const auto r : context().project.query("SELECT 床計算 FROM 計算情報 ORDER BY キー LIMIT 1"))
    slabMarks_ = platform::db::asInt(r[0], 0) == 2;
  storeys_.clear();
  for (const shell::lookups::StoreyRow& r : shell::lookups::readStoreys(context().project))
    storeys_.push_back({r.vertical(), r.text(shell::lookups::StoreyColumn::Height)});
  storeyValues_ = readStoreyValues(context().project);
  rangeStoreys_ = rangeStoreys(context().project);
}

bool ColumnFigureScreen::onLoad() {
  // The storey table and the column list open in their sheets write what is typed there first.
  try {
    shell::lookups::saveOpenStoreyGrids(context().project, 0, shell::lookups::loadedListSheets());
  } catch (const std::exception& e) {
    ui::dbError(e);
    return false;
  }
  return FigureScreen::onLoad();
}

bool ColumnFigureScreen::queryClose(CloseReason reason) {
  // The rebuild reads the storey table as it is typed: its open sheet writes first.
  if (!loading())
    try {
      shell::lookups::saveOpenStoreyGrids(context().project, 9, shell::lookups::loadedListSheets());
    } catch (const std::exception& e) {
      ui::dbError(e);
      return false;
    }
  return FigureScreen::queryClose(reason);
}

void ColumnFigureScreen::refreshStoreys() {
  try {
    shell::lookups::saveOpenStoreyGrids(context().project, 0, shell::lookups::loadedListSheets());
    loadCodeLists();
  } catch (const std::exception& e) {
    ui::dbError(e);
    return;
  }
  // Rows showing the storey's values show them as they now are; a row's own stay.
  for (int r = 1; r <= PSS->rowCount(); ++r) followStorey(r);
  showGridRow(std::max(1, PSS->activeCell().row));
}

void ColumnFigureScreen::lineShown() {
  imTKigou->clear();
  picTKigou->hide();
  shownLow_ = listCell(currentListRow(), "階１");
  shownHigh_ = listCell(currentListRow(), "階２");
  drawPanels();
}

void ColumnFigureScreen::storeyBoxLeft(bool lowest) {
  if (settingRange_ || loading() || currentListRow() < 1) return;
  const char* field = lowest ? "階１" : "階２";
  const QString before = lowest ? shownLow_ : shownHigh_;
  if (listCell(currentListRow(), field).trimmed() == before.trimmed()) return;
  const auto restore = [&] {
    QString shown = before;
    while (shown.endsWith(u' ')) shown.chop(1);
    headerBox(field)->setText(shown);
    setListCell(field, before);
  };
  // Changing a storey that was given changes the rows: asked first.
  if (!before.trimmed().isEmpty() &&
      ui::messages().show({qt(sheet().lineTitle()), QStringLiteral("階構成を変更します。よろしいですか。"), ui::Icon::Question,
                           ui::Buttons::YesNo}) != ui::Answer::Yes) {
    restore();
    return;
  }
  if (!setStoreyRange(listCell(currentListRow(), "階１").toStdString(), listCell(currentListRow(), "階２").toStdString())) {
    restore();
    return;
  }
  shownLow_ = listCell(currentListRow(), "階１");
  shownHigh_ = listCell(currentListRow(), "階２");
}

void ColumnFigureScreen::rowShown(int row) {
  // A box wrote into the row: an edited value is the row's own, another storey brings its values.
  if (followStorey(row)) {
    showGridRow(row);
    return;
  }
  // The foundation height is the line's first row's (the lowest storey): a 途中階 line holds
  // its bottom anchorage there, a 間柱 line none; the slab mark shows while it is kept.
  const bool midway = optTType->checkedId() == 1, stud = optTType->checkedId() == 2;
  int lowest = 0;
  for (int r = 1; r <= PSS->rowCount(); ++r)
    if (!PSS->text(r, kStorey).trimmed().isEmpty() || !PSS->text(r, kMark).trimmed().isEmpty()) lowest = r;
  const bool footing = !stud && row >= 1 && row >= lowest;
  for (const char* name : {"imKisoH", "imKisoH_label"})
    if (auto* w = findChild<QWidget*>(QString::fromUtf8(name))) w->setVisible(footing);
  if (auto* l = findChild<QLabel*>(QStringLiteral("imKisoH_label")))
    l->setText(midway ? QStringLiteral("下定着長さ") : QStringLiteral("基礎高"));
  for (const char* name : {"imYuka", "imYuka_label"})
    if (auto* w = findChild<QWidget*>(QString::fromUtf8(name))) w->setVisible(slabMarks_);
  // The storey's values show light yellow.
  const std::vector<std::string> cells = row >= 1 ? rowCells(row) : std::vector<std::string>();
  for (const char* name : {"imKaiH", "imHariB", "imHariK", "imYuka"}) {
    auto* b = findChild<ui::TextBox*>(QString::fromUtf8(name));
    if (!b) continue;
    const bool storeys = row >= 1 && fg::showsDefault(cells, ownGroup(*ownOf(b)));
    QPalette p = b->palette();
    p.setColor(QPalette::Base, storeys ? QColor(255, 255, 128) : QColor(Qt::white));
    b->setPalette(p);
  }
  drawPanels();
}

std::vector<bool> ColumnFigureScreen::roundPanels() const {
  std::vector<bool> out;
  for (const StoreyPanels::Storey& s : panels->storeys()) out.push_back(s.round);
  return out;
}

void ColumnFigureScreen::drawPanels() {
  if (!panels || !PSS) return;
  // The line's storeys are the grid's rows up to the last with a storey or a mark (the number
  // column always holds one), the lowest storey in the last of them.
  int last = 0;
  for (int r = 1; r <= PSS->rowCount(); ++r)
    if (!PSS->text(r, kStorey).trimmed().isEmpty() || !PSS->text(r, kMark).trimmed().isEmpty()) last = r;
  const int active = PSS->activeCell().row;
  // Six storeys shown, the active one among them, as high up the line as it goes (by the line's
  // order: 0 the first storey).
  int base = std::max(0, last - StoreyPanels::kPanels);
  if (active >= 1 && active <= last && last - active < base) base = last - active;
  std::vector<StoreyPanels::Storey> shown;
  for (int i = base; i < base + StoreyPanels::kPanels && i < last; ++i) {
    const int r = last - i;
    StoreyPanels::Storey s;
    s.row = r;
    s.first = i == 0;
    s.mark = PSS->text(r, kMark);
    s.storey = PSS->text(r, kStorey);
    s.height = PSS->text(r, kHeight);
    s.ownHeight = !fg::showsDefault(rowCells(r), ownGroup(Own::Height)) && !s.height.trimmed().isEmpty();
    if (!s.ownHeight)
      for (const auto& [name, height] : storeys_)
        if (qt(name).trimmed() == s.storey.trimmed() && !s.storey.trimmed().isEmpty()) s.height = qt(height);
    s.footing = PSS->text(r, kFooting);
    shown.push_back(s);
  }
  // Each shown storey's column as the column list holds it, read as it stands now (the list
  // may have changed since the line was shown).
  std::map<QString, std::vector<ListShape>> shapes;
  try {
    for (StoreyPanels::Storey& s : shown) {
      auto it = shapes.find(s.mark);
      if (it == shapes.end()) it = shapes.emplace(s.mark, listShapes(context().project, s.mark.toStdString())).first;
      s.round = roundAt(rangeStoreys_, it->second, s.storey.toStdString());
    }
  } catch (const std::exception&) {
    // No column list to read: the columns are drawn square, as for a mark it does not hold.
    for (StoreyPanels::Storey& s : shown) s.round = false;
  }
  const int t = optTType ? optTType->checkedId() : 0;
  panels->set(std::move(shown), active, t == 1 ? QStringLiteral("P") : t == 2 ? QStringLiteral("M") : QString());
}

bool ColumnFigureScreen::setStoreys() {
  if (ui::messages().show({qt(sheet().lineTitle()), QStringLiteral("階構成を階基準と同じに変更します。よろしいですか。"),
                           ui::Icon::Question, ui::Buttons::YesNo}) != ui::Answer::Yes)
    return false;
  std::vector<std::string> names;
  for (const auto& s : storeys_) names.push_back(s.first);
  if (!names.empty()) names.pop_back();
  if (names.empty()) {
    ui::messages().show({qt(sheet().lineTitle()), QStringLiteral("階基準が未登録です。階基準を入力後再実行してください。"),
                         ui::Icon::Critical, ui::Buttons::Ok});
    return false;
  }
  if (!setStoreyRange(names.front(), names.back())) return false;
  settingRange_ = true;
  headerBox("階１")->setText(qt(names.front()));
  headerBox("階２")->setText(qt(names.back()));
  for (std::size_t i = 0; i < headerBoxes.size(); ++i)
    if (sheet().header[i].field == "階１" || sheet().header[i].field == "階２") emit headerBoxes[i]->left();
  settingRange_ = false;
  shownLow_ = listCell(currentListRow(), "階１");
  shownHigh_ = listCell(currentListRow(), "階２");
  return true;
}

bool ColumnFigureScreen::setStoreyRange(const std::string& low, const std::string& high) {
  std::vector<std::string> names;
  for (const auto& s : storeys_) names.push_back(s.first);
  if (!names.empty()) names.pop_back();
  // A blank highest storey is the lowest: a line of one storey.
  const std::string top = blankText(high) ? std::string(low) : std::string(high);
  const RangeExpansion e = expandRange(names, low, top);
  if (!e.problem.empty()) {
    const char* problem = !expandRange(names, low, low).problem.empty()
                              ? "［最下階］に入力した階は階基準に登録されていません。階基準を確認後再実行してください。"
                          : !expandRange(names, top, top).problem.empty()
                              ? "［最上階］に入力した階は階基準に登録されていません。階基準を確認後再実行してください。"
                              : "最下階､最上階の指定が不正です。入力した階の大小を確認してください。";
    ui::messages().show({qt(sheet().lineTitle()), QString::fromUtf8(problem), ui::Icon::Exclamation, ui::Buttons::Ok});
    return false;
  }
  // Rows already there keep their values under their storey; the others come in blank.
  std::map<std::string, std::vector<QString>> kept;
  const int cols = PSS->columnCount();
  for (int r = 1; r <= PSS->lastRowWithData(); ++r) {
    std::vector<QString> cells;
    for (int c = 1; c <= cols; ++c) cells.push_back(PSS->text(r, c));
    kept.emplace(fg::storeText(PSS->text(r, kStorey).toStdString(), 2, fg::Store::AsIs), std::move(cells));
  }
  // The highest storey on top, the lowest in the last of the line's rows.
  const int n = int(e.storeys.size());
  {
    ui::Grid::RedrawOff off(*PSS);
    PSS->setRowCount(0);
    PSS->setRowCount(fg::gridRows(n, sheet().gridMinimum));
    for (std::size_t i = 0; i < e.storeys.size(); ++i) {
      const int r = n - int(i);
      const std::string name = fg::storeText(e.storeys[i], 2, fg::Store::AsIs);
      if (const auto it = kept.find(name); it != kept.end()) {
        for (int c = 2; c <= cols; ++c) PSS->setText(r, c, it->second[std::size_t(c - 1)]);
      } else {
        // A new storey comes in with the storey table's values.
        std::vector<std::string> cells(static_cast<std::size_t>(cols));
        cells[std::size_t(kStorey - 1)] = name;
        loadOwnValues(cells, storeyValues_);
        for (int c = 2; c <= cols; ++c) PSS->setText(r, c, qt(cells[std::size_t(c - 1)]));
      }
      PSS->setText(r, kStorey, qt(name));
      PSS->setText(r, 1, QString::number(r));
    }
    for (int r = n + 1; r <= PSS->rowCount(); ++r) PSS->setText(r, 1, QString::number(r));
  }
  PSS->setActiveCell({n, kMark});
  showGridRow(n);
  return true;
}

void ColumnFigureScreen::showMarkChooser() {
  picTKigou->move(cmdKigouSet->mapTo(picTKigou->parentWidget(), QPoint(0, 0)));
  picTKigou->raise();
  picTKigou->show();
  imTKigou->setFocus(Qt::OtherFocusReason);
  imTKigou->selectAll();
}

void ColumnFigureScreen::closeMarkChooser(bool apply) {
  if (apply) setMarks();
  picTKigou->hide();
  headerBox("台数")->setFocus(Qt::OtherFocusReason);
}

void ColumnFigureScreen::setMarks() {
  const QString mark = imTKigou->text();
  for (int r = 1; r <= PSS->lastRowWithData(); ++r)
    if (!PSS->text(r, kStorey).trimmed().isEmpty()) PSS->setText(r, kMark, mark);
  showGridRow(std::max(1, PSS->activeCell().row));
}

std::vector<QString> ColumnFigureScreen::focusOrder() const {
  std::vector<QString> order;
  // The mark chooser's box and OK (while it shows) between 最上階 and 台数.
  for (const char* n : {"Close", "TSS", "imTMei", "imTKaiL", "imTKaiH", "imTKigou", "cmdTKigouS0", "imTDSuu",
                        "optTType0", "cmbTeiHT", "cmbTeiFT", "imKigou", "imKai", "imKaiH", "imKisoH", "imHariB",
                        "imHariK", "imYuka", "cmbKatawakuX1", "cmbKatawakuX2", "cmbKatawakuY1", "cmbKatawakuY2",
                        "cmbTeiH", "cmbTeiF", "imShukei", "imID", "cmbSkeleton", "imPanel", "imKousyo", "PSS"})
    order.push_back(QString::fromUtf8(n));
  return order;
}

std::vector<std::vector<ui::HeadingBand>> ColumnFigureScreen::gridHeadings() const {
  std::vector<ui::HeadingBand> top = {{1, 1, QStringLiteral("No")},       {2, 2, QStringLiteral("柱記号")},
                                      {3, 3, QStringLiteral("階")},         {4, 4, QStringLiteral("階高")},
                                      {5, 5, QStringLiteral("基礎高")},     {6, 7, QStringLiteral("梁  成")},
                                      {8, 8, QStringLiteral("床記号")},     {9, 9, QStringLiteral("SEQ")},
                                      {10, 13, QStringLiteral("型  枠")},   {14, 15, QStringLiteral("ﾌﾟﾚｰﾄ")},
                                      {16, 18, QStringLiteral("設  定")},   {19, 20, QStringLiteral("高  さ")}};
  std::vector<ui::HeadingBand> bottom;
  for (int c = 6; c <= 20; ++c)
    if (c != 8 && c != 9) bottom.push_back({c, c, qt(columnSheet().column(c).heading)});
  return {top, bottom};
}

void registerScreens() {
  // Work tables a close did not rebuild hold the latest edit: they go into 柱拾い before the
  // sheet reads it, so a later take-up cannot overwrite what is edited there.
  takeoff::screens::registerTableTakeUp("Frm_H2_Sub", [](project::screens::ScreenContext& ctx) {
    if (fg::hasLeftover(ctx.project, columnSheet().tables)) fg::rebuild(ctx.project, columnSheet().tables);
  });
  takeoff::screens::registerFigureScreen(
      "Frm_H2_Sub",
      [](project::screens::ScreenContext& ctx, const TakeoffSheet&) {
        auto* screen = new ColumnFigureScreen(ctx);
        ctx.show(screen);
        if (screen->loadFailed()) {
          screen->requestClose(ui::Screen::CloseReason::Code);
          return false;
        }
        return true;
      },
      [](project::screens::ScreenContext& ctx) {
        std::optional<std::string> refusal;
        try {
          // Range rows are expanded over the storey table as typed in its open sheet.
          shell::lookups::saveOpenStoreyGrids(ctx.project, 9, shell::lookups::loadedListSheets());
          refusal = rangeRowRefusal(ctx.project);
        } catch (const std::exception& e) {
          ui::dbError(e);
          return true;
        }
        if (!refusal) return false;
        ui::messages().show({qt(columnSheet().lineTitle()), qt(*refusal), ui::Icon::Critical, ui::Buttons::Ok});
        return true;
      });
}

}  // namespace estimator::takeoff::column_figure::screens
