/*
 * Lets the user pick and rename the project's materials in five grids and opens the dialogs for
 * related settings. columnsOf() describes where each list keeps its values, and makeGrid(), form()
 * and setForm() all rely on it, so one loop can serve lists with different columns. fillPage()
 * moves the stored lists into the grids, and Gaiyou3_Save() takes them back through form(), checks
 * them and writes them. Closing, leaving the tab and the productivity button share that save,
 * while the per-diameter buttons store the rebar selection alone. A refused check sends the cursor
 * to the cell it names through goTo().
 */
#include "estimator/project/header/screens/overview/frm_g3.h"

#include "estimator/project/header/screens/overview/frm_g3_lists.h"
#include "estimator/project/header/screens/overview/frm_g3_s5.h"
#include "estimator/project/header/screens/overview/frm_g3_values.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include "estimator/project/screen_locks.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/services/message_service.h"

namespace estimator::project::header::screens::overview {

namespace {

using header::MaterialGrid;

using ::estimator::shell::window_helpers::qt;
using ::estimator::shell::window_helpers::s8;

// The position in this list is the stored class number: 丸鋼 is 0 and 異形 is 1. form() and setForm()
// convert by position, so reordering the texts would change the meaning of stored projects.
const QStringList kRebarClasses{QStringLiteral("丸鋼"), QStringLiteral("異形")};

// Text is aligned left and the other kinds are centred; a locked cell gets a grey background to
// show that it cannot be edited.
ui::CellStyle cellStyle(ui::CellKind kind, bool locked = false, int maxLength = 0) {
  ui::CellStyle s;
  s.kind = kind;
  s.locked = locked;
  s.maxLength = maxLength;
  s.alignment = kind == ui::CellKind::Text ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
  if (locked) s.back = QColor(224, 224, 224);
  return s;
}

// The grid columns of each list: tick, code, standard name, changed name and the extra one.
struct Columns {
  // Grid columns count from 1, so 0 means that the list has no such column. Test tick, code and
  // extra before using them; standard and changed exist in all five lists.
  int tick, code, standard, changed, extra;
};
// The numbers must fit the column counts the constructor passes to makeGrid(). Welding, for
// example, has three columns: code 1, standard name 2 and changed name 3, with no tick. Wire
// leaves the switch and gets the last return: standard name 1, changed name 2.
Columns columnsOf(MaterialGrid g) {
  switch (g) {
    case MaterialGrid::Rebar:
    case MaterialGrid::Concrete: return {1, 2, 3, 4, 5};
    case MaterialGrid::Formwork: return {1, 2, 3, 4, 0};
    case MaterialGrid::Welding: return {0, 1, 2, 3, 0};
    case MaterialGrid::Wire: break;
  }
  return {0, 0, 1, 2, 0};
}

constexpr std::array<MaterialGrid, 5> kGrids{MaterialGrid::Rebar, MaterialGrid::Concrete, MaterialGrid::Formwork,
                                             MaterialGrid::Welding, MaterialGrid::Wire};

}  // namespace

// Lays out the grids and buttons from left to right and connects them; the lists are filled later
// by onLoad(). makeGrid() styles the columns the lists share, so the extra fifth column of rebar
// and concrete is set up here.
Frm_G3::Frm_G3(ScreenContext& context, OverviewHost host, QWidget* parent)
    : ui::Screen(QStringLiteral("Frm_G3"), parent), ctx_(context), host_(std::move(host)) {
  setWindowTitle(QStringLiteral("物件概要３"));
  auto* outer = new QVBoxLayout(this);
  auto* area = new QScrollArea(this);
  area->setObjectName(QStringLiteral("Picture1"));
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* page = new QWidget;
  auto* columns = new QHBoxLayout(page);

  // Stacks a caption above its body and returns the layout, so the caller can insert more rows, as
  // the rebar list does. The captions are UTF-8 literals.
  const auto titled = [page](const char* title, QWidget* body) {
    auto* box = new QVBoxLayout;
    box->addWidget(new QLabel(QString::fromUtf8(title), page));
    box->addWidget(body);
    return box;
  };

  // rebar: tick, code, standard (hidden), changed name, class
  vaSpread1 = makeGrid(QStringLiteral("vaSpread1"), header::kMaterialSlots, 5);
  // The combo offers the same texts that form() looks up by position, so a chosen text always
  // gives a class number.
  auto classes = cellStyle(ui::CellKind::Combo);
  classes.items = kRebarClasses;
  vaSpread1->setColumnStyle(5, classes);
  vaSpread1->setHeaderText(5, QStringLiteral("区分"));
  vaSpread1->setColumnWidthChars(5, 6.75);
  auto* rebar = titled("鉄筋設定", vaSpread1);
  // One caption over the code, name and class columns (the tick column has none).
  auto* material = new QLabel(QStringLiteral("材        種"), page);
  material->setAlignment(Qt::AlignCenter);
  // Adds the widths of columns 2, 4 and 5; column 3 is hidden and takes no room. This has to
  // follow the setting of the column widths, since the label does not follow later changes.
  material->setFixedWidth(vaSpread1->columnWidthPixels(2) + vaSpread1->columnWidthPixels(4) + vaSpread1->columnWidthPixels(5));
  auto* over = new QHBoxLayout;
  // Skips the tick column and the grid's frame so that the caption starts above the code column.
  over->addSpacing(vaSpread1->columnWidthPixels(1) + vaSpread1->view()->frameWidth());
  over->addWidget(material);
  over->addStretch();
  // Position 1 lies between the list's title at 0 and the grid, which moves down to 2.
  rebar->insertLayout(1, over);
  rebar->addWidget(new QLabel(QStringLiteral("選択した鉄筋材種の設定を行ないます"), page));
  auto* settings = new QGridLayout;
  const std::array<const char*, 3> captions{"ロス率", "フック", " 単位   重量"};
  for (std::size_t i = 0; i < 3; ++i) {
    settings->addWidget(new QLabel(QString::fromUtf8(captions[i]), page), 0, int(i));
    Command1[i] = new QPushButton(QStringLiteral("設定"), page);
    Command1[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
    settings->addWidget(Command1[i], 1, int(i));
  }
  rebar->addLayout(settings);
  columns->addLayout(rebar);

  vaSpread2 = makeGrid(QStringLiteral("vaSpread2"), header::kMaterialSlots, 5);
  // A check cell holds its state as the text "1" or "0", which is how form() and setForm()
  // exchange the light flag.
  vaSpread2->setColumnStyle(5, cellStyle(ui::CellKind::Check));
  vaSpread2->setHeaderText(5, QStringLiteral("軽量"));
  vaSpread2->setColumnWidthChars(5, 2.75);
  columns->addLayout(titled("コンクリート設定", vaSpread2));

  vaSpread3 = makeGrid(QStringLiteral("vaSpread3"), header::kMaterialSlots, 4);
  columns->addLayout(titled("型枠設定", vaSpread3));

  auto* right = new QVBoxLayout;
  vaSpread5 = makeGrid(QStringLiteral("vaSpread5"), header::kWeldingRows, 3);
  // Room for four rows of the 22 pixels set in makeGrid(), plus 30: 118 pixels.
  vaSpread5->setMinimumHeight(4 * 22 + 30);
  right->addLayout(titled("溶接設定", vaSpread5));
  vaSpread4 = makeGrid(QStringLiteral("vaSpread4"), header::kWireRows, 2);
  vaSpread4->setMinimumHeight(6 * 22 + 30);
  // Beside the list, its rows' numbers and what each is for: 1 to 3 walls, 4 to 6 floors.
  auto* wireRows = new ui::Grid(page);
  wireRows->setObjectName(QStringLiteral("vaSpread4Rows"));
  wireRows->setRowCount(header::kWireRows);
  wireRows->setColumnCount(2);
  // Must equal the row height in makeGrid(), or the numbers would no longer stand beside their
  // rows in vaSpread4. The minimum heights of the two grids, 6 * 22 + 30 = 162, match for the same
  // reason.
  wireRows->setRowHeightPixels(22);
  wireRows->setHeadersVisible(false, true);
  wireRows->setDefaultStyle(cellStyle(ui::CellKind::Text, true));
  wireRows->setHeaderText(1, QStringLiteral("ｺｰﾄﾞ"));
  wireRows->setHeaderText(2, QStringLiteral("部位"));
  wireRows->setColumnWidthChars(1, 4.62);
  wireRows->setColumnWidthChars(2, 7.5);
  for (int r = 1; r <= header::kWireRows; ++r) {
    wireRows->setText(r, 1, QString::number(r));
    wireRows->setText(r, 2, r <= 3 ? QStringLiteral("    壁") : QStringLiteral("    床"));
  }
  // This grid is a label for the one beside it: it takes no focus, its cells are locked, and
  // form() does not read it.
  wireRows->view()->setFocusPolicy(Qt::NoFocus);
  wireRows->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  wireRows->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Exactly the two columns and the frame on both sides, which fits because the scroll bars are
  // switched off.
  wireRows->setFixedWidth(wireRows->columnWidthPixels(1) + wireRows->columnWidthPixels(2) + 2 * wireRows->view()->frameWidth());
  wireRows->setMinimumHeight(6 * 22 + 30);
  auto* wire = new QHBoxLayout;
  // No gap, so that the row labels and the mesh list look like one table.
  wire->setSpacing(0);
  wire->addWidget(wireRows);
  wire->addWidget(vaSpread4, 1);
  right->addWidget(new QLabel(QStringLiteral("ワイヤーメッシュ設定"), page));
  right->addLayout(wire);
  Command2 = new QPushButton(QStringLiteral("歩掛設定"), page);
  Command3 = new QPushButton(QStringLiteral("部位名設定"), page);
  Command4 = new QPushButton(QStringLiteral("躯体区分名設定"), page);
  Command5 = new QPushButton(QStringLiteral("国際鉄筋径設定"), page);
  Command6 = new QPushButton(QStringLiteral("外構名設定"), page);
  for (QPushButton* b : {Command2, Command3, Command4, Command5, Command6}) right->addWidget(b);
  right->addStretch();
  columns->addLayout(right);
  columns->addStretch();
  // The scroll area takes ownership of page, which was created without a parent.
  area->setWidget(page);
  outer->addWidget(area, 1);

  // The element names are a screen of the masters' area, reached by the frame's command.
  if (ctx_.runCommand)
    connect(Command3, &QPushButton::clicked, this, [this] { ctx_.command(QStringLiteral("Frm_BuiMeisho_Mst.Display")); });
  else
    Command3->hide();
  Command5->setObjectName(QStringLiteral("Command5"));
  connect(Command5, &QPushButton::clicked, this, [this] { openInternationalSwitch(ctx_.project, host_, this); });
  Command2->setObjectName(QStringLiteral("Command2"));
  connect(Command2, &QPushButton::clicked, this, [this] {
    // The dialog opens after the whole page has been stored; a refused check or a failed write
    // leaves the user on the page. The division, international and exterior-works buttons open
    // theirs without saving.
    if (Gaiyou3_Save()) openExclusions(ctx_.project, this);
  });
  // Index 0 the loss rates, 1 the hook lengths, 2 the unit weights.
  const header::RebarValueKind kinds[] = {header::RebarValueKind::LossRate, header::RebarValueKind::Hook,
                                          header::RebarValueKind::UnitWeight};
  for (int i = 0; i < 3; ++i) {
    Command1[std::size_t(i)]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
    // The kind is copied into the lambda, because kinds and i are gone by the time the button is
    // clicked.
    connect(Command1[std::size_t(i)], &QPushButton::clicked, this, [this, kind = kinds[i]] { rebarValues(kind); });
  }
  Command4->setObjectName(QStringLiteral("Command4"));
  Command6->setObjectName(QStringLiteral("Command6"));
  connect(Command4, &QPushButton::clicked, this, [this] { openDivisionEditor(ctx_.project, this); });
  connect(Command6, &QPushButton::clicked, this, [this] { openExteriorNames(ctx_.project, true, this); });

  Com_Close = new QPushButton(QStringLiteral("閉じる"), this);
  Com_Close->setObjectName(QStringLiteral("Com_Close"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Com_Close);
  outer->addLayout(buttons);
  connect(Com_Close, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  resize(1018, 627);
}

Frm_G3::~Frm_G3() = default;

// Sets up one list from its object name: the name selects the MaterialGrid, and columnsOf() then
// gives the columns. A name that is not listed is treated as wire mesh, so a new grid needs its
// own case here.
ui::Grid* Frm_G3::makeGrid(const QString& name, int rows, int cols) {
  auto* g = new ui::Grid(this);
  g->setObjectName(name);
  g->setRowCount(rows);
  g->setColumnCount(cols);
  g->setRowHeightPixels(22);
  g->setHeadersVisible(false, true);
  const MaterialGrid which = name == QLatin1String("vaSpread1")   ? MaterialGrid::Rebar
                             : name == QLatin1String("vaSpread2") ? MaterialGrid::Concrete
                             : name == QLatin1String("vaSpread3") ? MaterialGrid::Formwork
                             : name == QLatin1String("vaSpread5") ? MaterialGrid::Welding
                                                                  : MaterialGrid::Wire;
  const Columns c = columnsOf(which);
  if (c.tick) {
    g->setColumnStyle(c.tick, cellStyle(ui::CellKind::Check));
    g->setColumnWidthChars(c.tick, 2.5);
    g->setHeaderText(c.tick, QStringLiteral(""));  // no caption (an unset one shows the column's number)
  }
  if (c.code) {
    g->setColumnStyle(c.code, cellStyle(ui::CellKind::Text, true));
    g->setHeaderText(c.code, QStringLiteral("ｺｰﾄﾞ"));
    g->setColumnWidthChars(c.code, 4.62);
  }
  g->setColumnStyle(c.standard, cellStyle(ui::CellKind::Text, true));
  // Hidden but still filled: setForm() puts the standard name here and form() reads it back, so it
  // survives the round trip through the grid.
  g->setColumnHidden(c.standard, true);
  // The changed name is the one text column the user can edit, limited to kMaterialNameChars.
  g->setColumnStyle(c.changed, cellStyle(ui::CellKind::Text, false, header::kMaterialNameChars));
  g->setHeaderText(c.changed, QStringLiteral("変更名称"));
  g->setColumnWidthChars(c.changed, 16.62);
  // Enter moves through the cells, across grid borders too; materialEnterMove() picks the target
  // and is told whether Shift is held. Other keys pass through to the grid, and Enter without a
  // valid active cell is swallowed.
  g->onKeyPress = [this, g](ui::KeyPress& k) {
    if (k.ch != QLatin1Char('\r')) return ui::KeyResult::Pass;
    const ui::Cell at = g->activeCell();
    if (!at.valid()) return ui::KeyResult::Swallow;
    const header::MaterialCell to = header::materialEnterMove({gridOf(g), at.row, at.col}, k.modifiers.testFlag(Qt::ShiftModifier));
    // Leaving the rebar list forwards from its last row, it starts again on its first name.
    if (g == vaSpread1 && to.grid == MaterialGrid::Concrete) vaSpread1->setActiveCell({1, 4});
    goTo(to);
    return ui::KeyResult::Handled;
  };
  return g;
}

// The widget numbers do not follow the order of the lists: welding is vaSpread5 and wire mesh is
// vaSpread4.
ui::Grid* Frm_G3::grid(MaterialGrid g) const {
  switch (g) {
    case MaterialGrid::Rebar: return vaSpread1;
    case MaterialGrid::Concrete: return vaSpread2;
    case MaterialGrid::Formwork: return vaSpread3;
    case MaterialGrid::Welding: return vaSpread5;
    case MaterialGrid::Wire: break;
  }
  return vaSpread4;
}

// The reverse of grid(), found by comparing pointers. A grid that is not one of the five gives
// Rebar.
MaterialGrid Frm_G3::gridOf(const ui::Grid* g) const {
  for (MaterialGrid m : kGrids)
    if (grid(m) == g) return m;
  return MaterialGrid::Rebar;
}

void Frm_G3::goTo(const header::MaterialCell& cell) {
  ui::Grid* g = grid(cell.grid);
  g->setActiveCell({cell.row, cell.col});
  g->setFocus();
}

// Takes all rows of the five grids, ticked or not. Grid rows count from 1 and vector entries from
// 0, so grid row 1 becomes entry 0.
header::Overview3Form Frm_G3::form() const {
  header::Overview3Form f;
  for (MaterialGrid m : kGrids) {
    const ui::Grid* g = grid(m);
    const Columns c = columnsOf(m);
    auto& rows = f.rows(m);
    rows.resize(std::size_t(g->rowCount()));
    for (int r = 1; r <= g->rowCount(); ++r) {
      header::MaterialRow& row = rows[std::size_t(r - 1)];
      // Wire mesh has no code column, so its row number serves as the code: row 4 gives "4".
      row.code = c.code ? s8(g->text(r, c.code)) : std::to_string(r);
      // Welding and wire mesh have no tick column, and their rows count as ticked.
      row.ticked = c.tick ? g->text(r, c.tick) == QLatin1String("1") : true;
      row.standard = s8(g->text(r, c.standard));
      row.changed = s8(g->text(r, c.changed));
      // A class text that is not in the list, such as an empty cell, gives -1; setForm() turns a
      // negative class back into an empty cell.
      if (m == MaterialGrid::Rebar) row.rebarClass = int(kRebarClasses.indexOf(g->text(r, c.extra)));
      if (m == MaterialGrid::Concrete) row.light = g->text(r, c.extra) == QLatin1String("1");
    }
  }
  return f;
}

void Frm_G3::setForm(const header::Overview3Form& f) {
  for (MaterialGrid m : kGrids) {
    ui::Grid* g = grid(m);
    const Columns c = columnsOf(m);
    const auto& rows = f.rows(m);
    // Stops at the shorter of grid and list. With six grid rows and four entries, rows 1 to 4 are
    // filled and rows 5 and 6 keep what they held.
    for (int r = 1; r <= g->rowCount() && std::size_t(r) <= rows.size(); ++r) {
      const header::MaterialRow& row = rows[std::size_t(r - 1)];
      if (c.tick) g->setText(r, c.tick, row.ticked ? QStringLiteral("1") : QStringLiteral("0"));
      if (c.code) g->setText(r, c.code, qt(row.code));
      g->setText(r, c.standard, qt(row.standard));
      g->setText(r, c.changed, qt(row.changed));
      if (m == MaterialGrid::Rebar) g->setText(r, c.extra, row.rebarClass >= 0 ? kRebarClasses[row.rebarClass] : QString());
      if (m == MaterialGrid::Concrete) g->setText(r, c.extra, row.light ? QStringLiteral("1") : QStringLiteral("0"));
    }
  }
}

void Frm_G3::placeCursor() {
  vaSpread5->setActiveCell({1, 3});
  vaSpread1->setActiveCell({1, 4});
  vaSpread1->setFocus();
}

bool Frm_G3::onLoad() { return fillPage(); }

// Only the object names change; the member pointers and connections stay. On the tab the widget
// named "Command4" is therefore Command2, not the member Command4, which matters when looking up a
// button by name.
void Frm_G3::embedInTabs() {
  embedded_ = true;
  Com_Close->hide();
  Command2->setObjectName(QStringLiteral("Command4"));
  Command3->setObjectName(QStringLiteral("Command5"));
  Command4->setObjectName(QStringLiteral("Command6"));
  Command5->setObjectName(QStringLiteral("Command7"));
  Command6->setObjectName(QStringLiteral("Command8"));
}

// Returns false after showing the error when the project cannot be read.
bool Frm_G3::fillPage() {
  try {
    header::Overview3Form f = header::readOverview3(ctx_.project);
    if (host_.newProject()) {
      // Ticks the defaults in the form that was read; nothing is stored until the page is saved.
      header::tickNewProjectDefaults(f);
      // Alone the page clears the flag when it closes; on the tab the defaults are ticked once.
      if (embedded_ && host_.flags) host_.flags->NewProjectFlag = 0;
    }
    std::vector<ui::Grid*> grids{vaSpread1, vaSpread2, vaSpread3, vaSpread4, vaSpread5};
    // Painting is paused while the cells are set one by one, so the grids redraw once at the end.
    for (ui::Grid* g : grids) g->setUpdatesEnabled(false);
    setForm(f);
    for (ui::Grid* g : grids) g->setUpdatesEnabled(true);
    // When the first concrete row has no changed name, or only spaces, the concrete cursor starts
    // at row 10 in the tick column.
    if (shell::trimSpaces(f.concrete[0].changed).empty()) vaSpread2->setActiveCell({10, 1});
    if (embedded_) placeCursor();
    return true;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
}

// Reads the grids once, so the values checked are the values written. Nothing is stored before the
// check has passed.
bool Frm_G3::Gaiyou3_Save() {
  const header::Overview3Form f = form();
  try {
    const header::Overview3Check check = header::checkOverview3(ctx_.project, f);
    // Warnings are shown first and do not stop the save; a refusal does, even when warnings came
    // before it.
    for (const std::string& w : check.warnings) ui::messages().show({QString(), qt(w), ui::Icon::Exclamation, ui::Buttons::Ok});
    if (check.refusal) {
      ui::messages().show({QStringLiteral("入力エラー"), qt(check.refusal->message), ui::Icon::Exclamation, ui::Buttons::Ok});
      goTo({check.refusal->grid, check.refusal->row, check.refusal->col});
      return false;
    }
    header::saveOverview3(ctx_.project, f);
  } catch (const std::exception& e) {
    // Rolled back: the lists are as they were; the page keeps the edits.
    shell::ui_bridge::dbError(e);
    return false;
  }
  return true;
}

// Checks and stores the rebar selection before opening the dialog, and leaves the edits in the
// other four lists unsaved. A refusal or a failed write ends here, with the dialog not opened.
void Frm_G3::rebarValues(header::RebarValueKind kind) {
  const header::Overview3Form f = form();
  if (const auto refusal = header::checkRebar(f)) {
    ui::messages().show({QStringLiteral("入力エラー"), qt(refusal->message), ui::Icon::Exclamation, ui::Buttons::Ok});
    goTo({refusal->grid, refusal->row, refusal->col});
    return;
  }
  try {
    header::saveRebarSelection(ctx_.project, f);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return;
  }
  // Without host flags the dialog is opened with the international setting off.
  openRebarValues(ctx_.project, kind, host_.flags && host_.flags->IntlBarFlag, this);
}

bool Frm_G3::queryClose(CloseReason) {
  // A page that may not save closes without a check, so faulty input cannot hold it open.
  if (!canSave()) return true;
  if (!Gaiyou3_Save()) return false;
  hostWindow()->hide();
  return true;
}

// The lock and the frame's button are released before the callback runs, so the next page of a new
// project's start opens with this one already given up. The callback is optional.
void Frm_G3::onUnload() {
  ctx_.locks.Haita_Clear(kOverview3Lock);
  ctx_.buttons(kOverview3Code, 0);
  if (host_.newProject() && onNewProjectClosed) onNewProjectClosed();
}

void Frm_G3::onActivate() {
  if (ctx_.activated) ctx_.activated(formName());
}

}  // namespace estimator::project::header::screens::overview
