/*
 * Shows a line's column take-off as a stack of storey panels over a row grid, which holds the
 * values. slotRow_ ties the two together: for a panel it gives the grid row shown there, 0 for
 * none. showWindow fills it, after which readShapes, fillPanel and updatePictures work from it, in
 * that order. An edit runs the other way: a box left writes its cell through panelBoxLeft, and the
 * panel is filled again from the grid. The storey table is held in members that loadCodeLists
 * reads; a changed storey range rebuilds the rows from them in setStoreyRange. Focus entering a
 * panel box picks the storey whose settings the tabs show.
 */
#include "estimator/takeoff/column_figure/screens/column_figure_screen.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>
#include <tuple>

#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/loaded_sheets.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/takeoff/column_figure/column_sheet.h"
#include "estimator/takeoff/figure/code_lists.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "platform/db/value.h"
#include "ui/grid/grid.h"
#include "ui/input/focus_ring.h"
#include "ui/services/message_service.h"

namespace estimator::takeoff::column_figure::screens {

using estimator::shell::window_helpers::qt;
using estimator::shell::window_helpers::s8;

namespace fg = figure;

namespace {

// True for an empty text as well as for one of blanks alone, since find_first_not_of gives npos
// for both. A full-width blank counts as text.
bool blankText(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// Takes blanks off the right end and leaves those on the left, so a number stored right-aligned
// keeps its place: "  350 " becomes "  350".
QString rightTrimmed(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s[n - 1] == u' ') --n;
  return s.left(n);
}

// The order matters as well as the codes: showHeaderExtras sets the line's combos by position (1
// for "1", 2 for "0", 0 for blank) and storeHeaderExtras takes the code back by the same position.
const std::vector<fg::Choice>& plates() {
  static const std::vector<fg::Choice> c = {{" ", " "}, {"1", "1:あり"}, {"0", "0:なし"}};
  return c;
}

const QColor kBack(192, 255, 192);
const QColor kStoreys(255, 255, 128);  // a value the storey table gives

// The panels' places in the figure, from the lowest (panel 0) up: top and height. Panel 1
// reaches down behind panel 0, where a 途中階 line's lowest storey shows its anchorage.
constexpr int kPanelTop[ColumnFigureScreen::kPanels] = {398, 322, 242, 162, 82, 2};
// Panel 1 runs from 322 to 322 + 113 = 435 and so lies 37 pixels under panel 0, which starts at
// 398. That strip shows when panel 0 is hidden.
constexpr int kPanelHeight[ColumnFigureScreen::kPanels] = {104, 113, 80, 80, 80, 80};
constexpr int kStoreyFoot = 78;  // where a storey's column ends, above the one below
constexpr int kPanelWidth = 419;
constexpr int kColumnX = 110;  // the column's centre in a panel

// Panel column of the settings tabs' controls and the tab each is on.
struct Setting {
  const char* name;
  int tab;
};
// The names have to match the object names given in buildRowArea: settingsBox finds the controls
// by them, and fieldBox takes from here the tab to turn to. The order is also the tab order in
// setTabOrders.
constexpr Setting kSettings[] = {{"cmbKatawakuX1", 0}, {"cmbKatawakuX2", 0}, {"cmbKatawakuY1", 0}, {"cmbKatawakuY2", 0},
                                 {"cmbTeiH", 0},       {"cmbTeiF", 0},       {"imShukei", 1},      {"imId", 1},
                                 {"cmbSkeleton", 2},   {"imtPZheight", 2},   {"imtHPheight", 2}};

}  // namespace

// One storey panel: the column drawn at its storey by the picture's name (shape S / R, place
// Btm / Mid / Top, kind S / Sb / M), the storey with the focus highlighted and the one below it
// shaded where it meets it; the boxes lie over it.
class StoreyPanel : public QWidget {
 public:
  StoreyPanel(QWidget* parent, int index) : QWidget(parent), index_(index) {}
  // `focus`: 2 this storey has the focus, 3 the storey above it has, 0 neither. `anchorage`: the
  // lowest storey of a 途中階 line, anchored into the floor below.
  void set(QString name, int focus, bool anchorage) {
    // Takes over all that paintEvent draws from, and asks for a repaint; nothing is drawn here.
    // The picture's name is also kept as a dynamic property, which can be read through QObject
    // without this class's declaration.
    name_ = std::move(name);
    focus_ = focus;
    anchorage_ = anchorage;
    setProperty("picture", name_);
    update();
  }
  const QString& name() const { return name_; }

 protected:
  // Takes the name apart by position: "RBtmSb" is round (R), at the foot (Btm), of kind Sb. Kinds
  // S and Sb are drawn alike; M makes a thin column. The frame and ground come first, so that the
  // rest is painted over them.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), kBack);
    p.setPen(QPen(Qt::gray, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // A panel not in use has an empty name and stays an empty frame. The shortest full name, such
    // as "SMidS", has five characters, so the mid calls below find their parts.
    if (name_.size() < 5) return;
    const bool round = name_.startsWith(u'R');
    const QString place = name_.mid(1, 3), kind = name_.mid(4);
    const bool stud = kind == QLatin1String("M"), footed = place == QLatin1String("Btm");
    // The floor and beam over the storey; the column below them down to the panel's foot (or to
    // its footing).
    const int top = 10, foot = kStoreyFoot;
    // The body is centred on kColumnX: a width of 26 starts at 110 - 13 = 97, a stud's width of 10
    // at 105. The section and the anchorage lines are placed from the same width.
    const int w = stud ? 10 : 26;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(40, 2, 300, top - 2);
    const QRect body(kColumnX - w / 2, top, w, foot - top);
    // The pale grey of a storey without the focus serves the round column's gradient; a square one
    // takes a darker flat grey in its place.
    const QColor lit = focus_ == 2 ? QColor(255, 170, 170) : QColor(235, 235, 235);
    if (round) {
      QLinearGradient shade(body.topLeft(), body.topRight());
      shade.setColorAt(0, QColor(120, 120, 120));
      shade.setColorAt(0.35, lit);
      shade.setColorAt(1, QColor(110, 110, 110));
      p.setBrush(shade);
    } else {
      p.setBrush(focus_ == 2 ? lit : QColor(170, 170, 170));
    }
    p.drawRect(body);
    // On the storey below the one with the focus, a strip 8 pixels high at the head of the column
    // is tinted. It is inset by one pixel so that the outline stays.
    if (focus_ == 3) p.fillRect(body.left() + 1, top + 1, w - 1, 8, QColor(255, 200, 200));
    // The section beside the column: a circle or a square.
    const QRect section(kColumnX + w / 2 + 4, top + 4, 11, 11);
    p.setBrush(Qt::white);
    if (round) p.drawEllipse(section);
    else p.drawRect(section);
    // The storey height along the column's left.
    p.setPen(QPen(Qt::darkGray, 1));
    p.drawLine(24, top, 24, foot);
    p.drawLine(20, top, 28, top);
    p.drawLine(20, foot, 28, foot);
    if (footed) {
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(QColor(140, 140, 140));
      // The footing fills what the panel has below the column's foot, less 8 pixels: 104 - 78 - 8
      // = 18 in panel 0. A panel 80 high would leave a negative height, so the picture "Btm"
      // belongs in panel 0, where showWindow puts a standard line's last row.
      p.drawRect(kColumnX - 40, foot, 80, height() - foot - 8);
    }
    if (anchorage_) {
      // Into the floor below: the anchorage drawn on from the column's foot.
      p.setBrush(QColor(200, 200, 200));
      p.setPen(QPen(Qt::black, 1));
      p.drawRect(40, foot + 2, 300, 6);
      p.setPen(QPen(Qt::red, 2, Qt::DashLine));
      // Two dashed lines carry the column's sides on from 78 to 113 - 8 = 105 in panel 1, which is
      // higher than the storey itself for this purpose.
      p.drawLine(kColumnX - w / 2, foot, kColumnX - w / 2, height() - 8);
      p.drawLine(kColumnX + w / 2, foot, kColumnX + w / 2, height() - 8);
    }
  }

 private:
  int index_;
  QString name_;
  int focus_ = 0;
  bool anchorage_ = false;
};

ColumnFigureScreen::ColumnFigureScreen(fg::screens::ScreenContext& ctx, QWidget* parent)
    : FigureScreen(ctx, columnSheet(), &takeoffSheet(SheetId::C9), parent) {
  // Called from this constructor and not left to the base class's: while a base constructor runs,
  // virtual calls do not reach this class's overrides.
  build();
  cmdDataUpd = addTopButton(QStringLiteral("最新の情報に更新"), "cmdDataUpd");
  connect(cmdDataUpd, &QPushButton::clicked, this, &ColumnFigureScreen::refreshStoreys);
  // After the frame has written the box into the line list.
  for (const bool lowest : {true, false})
    connect(headerBox(lowest ? "階１" : "階２"), &ui::TextBox::left, this, [this, lowest] { storeyBoxLeft(lowest); });
  headerBox("台数")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (const char* name : {"imId", "imtPZheight", "imtHPheight"})
    if (auto* b = findChild<ui::TextBox*>(QString::fromUtf8(name))) b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The grid is the figure's index: its storey and mark show, the rest is the figure's.
  for (int c = 1; c <= PSS->columnCount(); ++c) PSS->setColumnHidden(c, c != kMark && c != kStorey);
  // Last, because the chain takes in cmdDataUpd, which is made above, besides the boxes and the
  // grid.
  setTabOrders();
}

// The grid counts columns from 1 and the vector from 0, so column c is cells[c - 1]. The hidden
// columns are copied too; the marker columns among them tell own values from the storey's.
std::vector<std::string> ColumnFigureScreen::rowCells(int row) const {
  std::vector<std::string> cells;
  for (int c = 1; c <= PSS->columnCount(); ++c) cells.push_back(PSS->text(row, c).toStdString());
  return cells;
}

// Rows come in as stored, where a blank group stands for the storey's value; here the value is
// filled in for showing. It relies on storeyValues_ having been read by loadCodeLists: a storey
// not found there gives blanks.
void ColumnFigureScreen::takeRows(std::vector<std::vector<std::string>>& rows) {
  for (std::vector<std::string>& cells : rows) loadOwnValues(cells, storeyValues_);
}

// Brings the groups that show the storey's values up to date in one row and tells whether a cell
// changed. It works on a copy of the row and writes back the cells that differ, so an unchanged
// row is not written at all. A row number outside the grid gives false.
bool ColumnFigureScreen::followStorey(int row) {
  if (row < 1 || row > PSS->rowCount()) return false;
  const std::vector<std::string> before = rowCells(row);
  std::vector<std::string> cells = before;
  refreshStoreyValues(cells, storeyValues_);
  if (cells == before) return false;
  // Starts at column 2: column 1 is the row number, which does not depend on the storey.
  for (int c = 2; c <= PSS->columnCount() && std::size_t(c) <= cells.size(); ++c)
    if (cells[std::size_t(c - 1)] != before[std::size_t(c - 1)]) PSS->setText(row, c, qt(cells[std::size_t(c - 1)]));
  return true;
}

// Gives up the row's own values of one group for the storey table's. A panel out of range or
// without a row is passed over, since the slot's 0 stands for no row.
void ColumnFigureScreen::useStoreyValues(int k, Own g) {
  const int row = k >= 0 && k < kPanels ? slotRow_[std::size_t(k)] : 0;
  if (row < 1) return;
  std::vector<std::string> cells = rowCells(row);
  fg::showDefault(cells, ownGroup(g), storeyValues(storeyValues_, cells[std::size_t(kStorey - 1)], g));
  for (int c : ownGroup(g).columns) PSS->setText(row, c, qt(cells[std::size_t(c - 1)]));
  // The marker goes with the values. fillPanel colours the boxes by it and followStorey goes by it
  // when the storey table changes, so without it the group would go on counting as the row's own.
  PSS->setText(row, ownGroup(g).marker, qt(cells[std::size_t(ownGroup(g).marker - 1)]));
  fillPanel(k);
}

// Goes by the start of the object name up to the bracket, so "imHTakasa(3)" gives Height whatever
// the panel. Both beam boxes give Beam, as kind and depth are taken over together. Mark and
// footing have no storey value and give nullopt, as does a null box.
std::optional<Own> ColumnFigureScreen::ownOf(const QObject* box) {
  if (!box) return std::nullopt;
  const QString name = box->objectName();
  const std::pair<const char*, Own> boxes[] = {
      {"imHTakasa(", Own::Height}, {"imHHBui(", Own::Beam}, {"imHHKigou(", Own::Beam}, {"imHYuka(", Own::Slab}};
  for (const auto& [prefix, g] : boxes)
    if (name.startsWith(QLatin1String(prefix))) return g;
  return std::nullopt;
}

void ColumnFigureScreen::textPopUpItems(ui::TextBox* box, QMenu& menu) {
  // The height, beam and slab boxes of a storey offer the storey table's values again, ticked
  // while they show them; the other boxes show the item disabled.
  const std::optional<Own> g = ownOf(box);
  const std::optional<std::pair<int, int>> at = panelOf(box);
  const int k = at ? at->first : -1;
  const int r = k >= 0 ? slotRow_[std::size_t(k)] : 0;
  QAction* use = menu.addAction(QStringLiteral("階基準情報を使用"));
  use->setObjectName(QStringLiteral("mnu_PopUp_UseT"));
  use->setCheckable(true);
  use->setEnabled(g && r >= 1);
  use->setChecked(g && r >= 1 && fg::showsDefault(rowCells(r), ownGroup(*g)));
  // The panel is captured, not the row: useStoreyValues looks the row up in slotRow_ when the item
  // is chosen.
  if (g && r >= 1) connect(use, &QAction::triggered, this, [this, k, g = *g] { useStoreyValues(k, g); });
  menu.addSeparator();
}

// The names follow the order of the header fields: 通り名, 階１, 階２, 台数, the same positions
// buildHeaderExtras uses as 0 to 3. Further boxes get the base class's name.
QString ColumnFigureScreen::headerBoxName(std::size_t i) const {
  const char* names[] = {"imTMei", "imTKaiL", "imTKaiH", "imTDSuu"};
  return i < std::size(names) ? QString::fromUtf8(names[i]) : FigureScreen::headerBoxName(i);
}

// --- the header column ---------------------------------------------------------------------------

void ColumnFigureScreen::buildHeaderExtras(QHBoxLayout* row) {
  // The frame's captions and boxes, laid out as a column with the header's own controls.
  QWidget* header = row->parentWidget();
  row->setDirection(QBoxLayout::TopToBottom);
  for (std::size_t i = 0; i < headerBoxes.size(); ++i) {
    row->removeWidget(headerCaptions[i]);
    // removeWidget takes a box out of the layout but does not delete it; the box stays the
    // header's child and is placed again by field() below.
    row->removeWidget(headerBoxes[i]);
  }
  auto* g = new QGridLayout;
  g->setContentsMargins(0, 0, 0, 0);
  g->setHorizontalSpacing(4);
  g->setVerticalSpacing(3);
  row->addLayout(g);
  int at = 0;
  auto* title = new QLabel(QStringLiteral(" 通り情報"), header);
  title->setObjectName(QStringLiteral("lblTitle0"));
  title->setAutoFillBackground(true);
  title->setPalette(QPalette(QColor(128, 128, 255)));
  title->setStyleSheet(QStringLiteral("color: white; background: rgb(128, 160, 255);"));
  g->addWidget(title, at++, 0, 1, 2);
  // Caption and box share a grid line; the count moves on with the box. Calls must therefore stay
  // in the order the lines are to stand in.
  const auto field = [&](std::size_t i) {
    g->addWidget(headerCaptions[i], at, 0);
    g->addWidget(headerBoxes[i], at++, 1);
  };
  const auto button = [&](const QString& caption, const char* name) {
    auto* b = new QPushButton(caption, header);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    return b;
  };
  field(0);  // 通り名
  // The name is stored in 12 bytes of the code page (記号 and 通り名２): a name of double-byte
  // characters brought in with the sheet takes no more typed on than those bytes hold.
  headerBoxes[0]->setLimit(12, ui::TextBox::Unit::SjisBytes);
  cmdTKai = button(QStringLiteral("階基準の階をｾｯﾄ"), "cmdTKai");
  g->addWidget(cmdTKai, at++, 0, 1, 2);
  field(1);  // 最下階
  field(2);  // 最上階
  g->addWidget(new QLabel(QStringLiteral("記号"), header), at, 0);
  cmdTKigou = button(QStringLiteral("柱記号の一括入力"), "cmdTKigou");
  g->addWidget(cmdTKigou, at++, 1);
  field(3);  // 台数
  g->addWidget(new QLabel(QStringLiteral("ﾀｲﾌﾟ"), header), at, 0, Qt::AlignTop);
  auto* frame1 = new QWidget(header);
  frame1->setObjectName(QStringLiteral("Frame1"));
  auto* types = new QVBoxLayout(frame1);
  types->setContentsMargins(0, 0, 0, 0);
  types->setSpacing(0);
  optTType = new QButtonGroup(this);
  int i = 0;
  // The button ids 0, 1 and 2 come from this order and are what the rest of the class means by the
  // line's type: 0 standard, 1 途中階 (code P), 2 間柱 (code M). A caption put in between would shift
  // the meaning in lineType, showHeaderExtras and storeHeaderExtras.
  for (const char* caption : {"標準", "途中階", "間柱"}) {
    auto* b = new QRadioButton(QString::fromUtf8(caption), frame1);
    b->setObjectName(QStringLiteral("optTType%1").arg(i));
    b->installEventFilter(this);
    optTType->addButton(b, i++);
    types->addWidget(b);
  }
  g->addWidget(frame1, at++, 1);
  g->addWidget(new QLabel(QStringLiteral("定着プレート"), header), at++, 0, 1, 2);
  const auto linePlate = [&](const char* caption, const char* name) {
    g->addWidget(new QLabel(QString::fromUtf8(caption), header), at, 0);
    auto* c = new QComboBox(header);
    c->setObjectName(QString::fromUtf8(name));
    for (const fg::Choice& p : plates()) c->addItem(qt(p.text));
    c->setFixedWidth(80);
    c->installEventFilter(this);
    // activated comes from a choice made by the user and not from setCurrentIndex, so
    // showHeaderExtras can fill the combos without the line being stored back.
    connect(c, &QComboBox::activated, this, [this] { storeHeaderExtras(currentListRow()); });
    g->addWidget(c, at++, 1);
    return c;
  };
  cmbTeiHT = linePlate("柱頭", "cmbTeiHT");
  cmbTeiFT = linePlate("柱脚", "cmbTeiFT");
  g->addWidget(new QLabel(QStringLiteral("SEQ"), header), at, 0);
  lblTSeq = new QLabel(header);
  lblTSeq->setObjectName(QStringLiteral("lblTSeq"));
  lblTSeq->setFrameShape(QFrame::Box);
  lblTSeq->setAutoFillBackground(true);
  lblTSeq->setPalette(QPalette(QColor(224, 224, 224)));
  lblTSeq->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblTSeq->setFixedWidth(44);
  g->addWidget(lblTSeq, at++, 1);

  // The mark chooser: a panel over 台数 and the type while it shows.
  picTKigou = new QFrame(header);
  picTKigou->setObjectName(QStringLiteral("picTKigou"));
  picTKigou->setFrameShape(QFrame::Panel);
  picTKigou->setFrameShadow(QFrame::Raised);
  picTKigou->setAutoFillBackground(true);
  picTKigou->setPalette(QPalette(QColor(128, 224, 128)));
  auto* chooser = new QGridLayout(picTKigou);
  chooser->setContentsMargins(6, 6, 6, 6);
  chooser->addWidget(new QLabel(QStringLiteral("C"), picTKigou), 0, 0);
  imTKigou = new ui::TextBox(picTKigou);
  imTKigou->setObjectName(QStringLiteral("imTKigou"));
  imTKigou->setLimit(8);
  imTKigou->setFixedWidth(14 + 9 * 8);
  imTKigou->setFilter([](QChar c) { return fg::acceptKey(fg::anyKeys(false), c.unicode()).has_value(); });
  imTKigou->installEventFilter(this);
  // Leaving the box shows the mark as it will be stored, left-aligned in 8: "C1" is followed by
  // six blanks. A blank text is left as it is, and setMarks turns it into an empty mark.
  connect(imTKigou, &ui::TextBox::left, this, [this] {
    if (!blankText(s8(imTKigou->text()))) imTKigou->setText(qt(fg::storeText(s8(imTKigou->text()), 8, fg::Store::Left)));
  });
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
  connect(cmdTKigou, &QPushButton::clicked, this, &ColumnFigureScreen::showMarkChooser);
  connect(cmdTKai, &QPushButton::clicked, this, [this] { setStoreys(); });

  // idClicked follows a click, not setChecked, so showing another line does not come through here.
  // The type is stored first and the window laid out afterwards, as the type decides how many
  // panels there are: eight storeys can fill six panels on a standard line but five on the other
  // types.
  connect(optTType, &QButtonGroup::idClicked, this, [this] {
    const shell::codingsheet::BusyCursor busy;
    storeHeaderExtras(currentListRow());
    // The window keeps its top row; its panels and pictures follow the type.
    showWindow(windowTop_ > 0 ? windowTop_ : PSS->rowCount(), false);
  });
}

// headerColumn_ is made in buildRowArea, which therefore has to run before this. Position 0 puts
// the header above the settings tabs already in the column.
void ColumnFigureScreen::placeHeader(QVBoxLayout*, QWidget* header) { headerColumn_->insertWidget(0, header); }

// The list holds the type as text, which typeCode turns back into its code; a code other than P or
// M checks the standard button. For the plates "1" is position 1, "0" is position 2 and anything
// else is the blank choice.
void ColumnFigureScreen::showHeaderExtras(int listRow) {
  const std::string code = typeCode(listCell(listRow, "間柱").toStdString());
  const int id = code == "P" ? 1 : code == "M" ? 2 : 0;
  optTType->button(id)->setChecked(true);
  for (auto [combo, f] : {std::pair{cmbTeiHT, "プレート柱頭"}, std::pair{cmbTeiFT, "プレート柱脚"}}) {
    const QString v = listCell(listRow, f).trimmed();
    combo->setCurrentIndex(v == QLatin1String("1") ? 1 : v == QLatin1String("0") ? 2 : 0);
  }
  lblTSeq->setText(listCell(listRow, "ＳＥＱ").trimmed());
}

void ColumnFigureScreen::storeHeaderExtras(int listRow) {
  // setListCell takes no row and writes into the current one, so a call meant for another row is
  // dropped here instead of changing the wrong line.
  if (listRow < 1 || listRow != currentListRow()) return;
  setListCell("間柱", qt(typeText(optTType->checkedId() == 1 ? "P" : optTType->checkedId() == 2 ? "M" : " ")));
  // A combo without a choice has index -1; it is raised to 0, which stores the blank code.
  setListCell("プレート柱頭", qt(plates()[std::size_t(std::max(cmbTeiHT->currentIndex(), 0))].code));
  setListCell("プレート柱脚", qt(plates()[std::size_t(std::max(cmbTeiFT->currentIndex(), 0))].code));
}

// --- the figure and the settings tabs ------------------------------------------------------------

ui::TextBox* ColumnFigureScreen::panelText(StoreyPanel* panel, int k, const char* name, int column, int chars, QRect at) {
  // The name carries the panel number, as in "imHTakasa(2)"; ownOf reads its start. The parent is
  // the panel, so the box moves and hides with it.
  auto* b = new ui::TextBox(panel);
  b->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(k));
  b->setLimit(columnSheet().column(column).width);
  // A width of 0 in the rectangle asks for one by character count: five characters give 14 + 7 * 5
  // = 49 pixels. The height is fixed at 22 whatever is passed.
  b->setGeometry(at.x(), at.y(), at.width() > 0 ? at.width() : 14 + 7 * chars, 22);
  // Worked out afresh at each use, because the panel's row changes with the window and the allowed
  // keys with the row. Where the column names a kind column and the row's cell there is filled,
  // the keys for a member mark apply, otherwise the column's plain ones.
  const auto rule = [this, k, column]() -> const fg::KeyRule& {
    const fg::GridColumn& g = columnSheet().column(column);
    const int r = slotRow_[std::size_t(k)];
    if (!g.memberKind.empty() && r >= 1 && !PSS->text(r, columnSheet().columnOf(g.memberKind)).trimmed().isEmpty())
      return g.memberKeys;
    return g.keys;
  };
  b->setFilter([rule](QChar c) { return fg::acceptKey(rule(), c.unicode()).has_value(); });
  // textEdited is sent for the user's edits and not for setText, so the setText inside does not
  // come back here. setText puts the cursor at the end; it is set back so that typing in the
  // middle of a text goes on there.
  connect(b, &QLineEdit::textEdited, b, [b, rule](const QString& t) {
    if (!rule().upper || t == t.toUpper()) return;
    const int cursor = b->cursorPosition();
    b->setText(t.toUpper());
    b->setCursorPosition(cursor);
  });
  connect(b, &ui::TextBox::left, this, [this, k, column] { panelBoxLeft(k, column); });
  b->installEventFilter(this);
  return b;
}

// Makes the boxes of one storey once; fillPanel later changes their contents as the window moves.
// Positions are within the panel, so the six panels share one layout. The panel stays hidden until
// showWindow gives it a row.
void ColumnFigureScreen::buildPanel(int k, QWidget* figure) {
  auto* panel = new StoreyPanel(figure, k);
  panel->setObjectName(QStringLiteral("picHFloor(%1)").arg(k));
  panel->setGeometry(3, kPanelTop[k], kPanelWidth, kPanelHeight[k]);
  picHFloor[std::size_t(k)] = panel;
  PanelBoxes& b = boxes_[std::size_t(k)];
  const auto label = [&](const QString& text, const char* name, QPoint at) {
    auto* l = new QLabel(text, panel);
    l->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromUtf8(name)).arg(k));
    l->move(at);
    l->adjustSize();
    return l;
  };
  b.storey = label(QString(), "lblHKai", {0, 32});
  b.storey->setFixedWidth(34);
  b.height = panelText(panel, k, "imHTakasa", kHeight, 5, {32, 28, 0, 0});
  b.height->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  b.markLabel = label(QStringLiteral("C"), "lblHCKigou", {128, 52});
  b.mark = panelText(panel, k, "imHCKigou", kMark, 8, {141, 48, 0, 0});
  b.beamLabel = label(QStringLiteral("梁成"), "lblHHari", {188, 16});
  b.beamKind = panelText(panel, k, "imHHBui", kBeamKind, 2, {220, 13, 30, 0});
  b.beamMark = panelText(panel, k, "imHHKigou", kBeamDepth, 8, {252, 13, 0, 0});
  b.slabLabel = label(QStringLiteral("床記号"), "lblHYuka", {346, 36});
  b.slab = panelText(panel, k, "imHYuka", kSlab, 8, {346, 53, 70, 0});
  // Panels 0 and 1 alone get a footing box: in panel 0 it is the footing's height, in panel 1 the
  // anchorage length below. Both write the same grid column. Elsewhere the box is tested for null
  // before use.
  if (k == 0) {
    b.footingLabel = label(QStringLiteral("基礎高"), "lblHKiso", {160, 83});
    b.footing = panelText(panel, k, "imHKiso", kFooting, 4, {204, 80, 0, 0});
  } else if (k == 1) {
    b.footingLabel = label(QStringLiteral("下定着長さ"), "lblHKiso", {141, 89});
    QPalette green = b.footingLabel->palette();
    green.setColor(QPalette::WindowText, QColor(0, 128, 0));
    b.footingLabel->setPalette(green);
    b.footing = panelText(panel, k, "imHKiso", kFooting, 4, {204, 86, 0, 0});
  }
  if (b.footing) b.footing->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  panel->hide();
}

// Builds the left column, the settings tabs and the figure. The header and the row grid are not
// made here; placeHeader and placeRowGrid put them into the layouts kept in headerColumn_ and
// areaRow_.
void ColumnFigureScreen::buildRowArea(QWidget* area) {
  areaRow_ = new QHBoxLayout(area);
  areaRow_->setContentsMargins(2, 2, 2, 2);
  areaRow_->setSpacing(4);
  // Left: the header column (placed by the frame) and the settings tabs below it.
  headerColumn_ = new QVBoxLayout;
  headerColumn_->setSpacing(4);
  areaRow_->addLayout(headerColumn_);

  SSTab1 = new QTabWidget(area);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  const auto page = [this](const QString& caption) {
    auto* w = new QWidget(SSTab1);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setVerticalSpacing(3);
    SSTab1->addTab(w, caption);
    return std::pair{w, grid};
  };
  // The line counter is taken by reference and moves on with each field, so fields added through
  // this and those placed by hand can follow one another in one grid.
  const auto text = [&](QWidget* parent, QGridLayout* grid, int& line, const char* caption, const char* name, int column,
                        int chars) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    ui::TextBox* b = addRowText(parent, QString::fromUtf8(name), column, chars);
    l->setObjectName(b->objectName() + QStringLiteral("_label"));
    grid->addWidget(l, line, 0);
    grid->addWidget(b, line++, 1);
    return b;
  };
  auto [forms, fgrid] = page(QStringLiteral("設1"));
  int fl = 0;
  Kata_Lbl = new QLabel(QStringLiteral("型枠種別"), forms);
  Kata_Lbl->setObjectName(QStringLiteral("Kata_Lbl"));
  fgrid->addWidget(Kata_Lbl, fl++, 0, 1, 2);
  // The project's formwork kinds and structure divisions, chosen from their lists.
  for (auto [caption, name, column] : {std::tuple{"X①", "cmbKatawakuX1", kFormFirst},
                                       std::tuple{"X②", "cmbKatawakuX2", kFormFirst + 1},
                                       std::tuple{"Y①", "cmbKatawakuY1", kFormFirst + 2},
                                       std::tuple{"Y②", "cmbKatawakuY2", kFormFirst + 3}}) {
    fgrid->addWidget(new QLabel(QString::fromUtf8(caption), forms), fl, 0);
    // The list is left empty here, as it comes from the project: loadCodeLists sets it by column
    // number. The plate combos below have fixed choices and get them at once.
    fgrid->addWidget(addRowCombo(forms, QString::fromUtf8(name), column, {}, 110), fl++, 1);
  }
  fgrid->addWidget(new QLabel(QStringLiteral("定着プレート"), forms), fl++, 0, 1, 2);
  for (auto [caption, name, column] : {std::tuple{"柱頭", "cmbTeiH", kPlateHead}, std::tuple{"柱脚", "cmbTeiF", kPlateFoot}}) {
    fgrid->addWidget(new QLabel(QString::fromUtf8(caption), forms), fl, 0);
    fgrid->addWidget(addRowCombo(forms, QString::fromUtf8(name), column, plates(), 90), fl++, 1);
  }
  fgrid->setRowStretch(fl, 1);
  auto [etc, egrid] = page(QStringLiteral("設2"));
  int el = 0;
  text(etc, egrid, el, "集計階", "imShukei", kTotals, 2);
  text(etc, egrid, el, "ＩＤ", "imId", kTotals + 1, 5);
  egrid->setRowStretch(el, 1);
  auto [skeleton, sgrid] = page(QStringLiteral("設3"));
  int sl = 0;
  sgrid->addWidget(new QLabel(QStringLiteral("躯体区分"), skeleton), sl, 0);
  sgrid->addWidget(addRowCombo(skeleton, QStringLiteral("cmbSkeleton"), kTotals + 2, {}, 110), sl++, 1);
  text(skeleton, sgrid, sl, "パネルゾーン高さ", "imtPZheight", kTotals + 3, 5);
  text(skeleton, sgrid, sl, "高所分高さ", "imtHPheight", kTotals + 4, 5);
  sgrid->setRowStretch(sl, 1);
  // The boxes are looked up by name, so this has to come after all three pages are filled. The
  // filter lets the screen see their events as it does those of the panel boxes.
  for (const Setting& s : kSettings)
    if (QWidget* w = settingsBox(s.name)) w->installEventFilter(this);
  SSTab1->setFixedWidth(230);
  SSTab1->setFixedHeight(200);
  SSTab1->hide();  // until a storey field gets the focus
  headerColumn_->addWidget(SSTab1);
  headerColumn_->addStretch(1);

  // The figure: its title and six storey panels.
  auto* figureColumn = new QVBoxLayout;
  figureColumn->setSpacing(0);
  auto* title = new QLabel(QStringLiteral(" 拾い情報"), area);
  title->setObjectName(QStringLiteral("lblTitle1"));
  title->setStyleSheet(QStringLiteral("color: white; background: rgb(128, 160, 255);"));
  figureColumn->addWidget(title);
  auto* figure = new QWidget(area);
  figure->setObjectName(QStringLiteral("picImage"));
  // 419 + 6 = 425 wide and 398 + 104 + 3 = 505 high: the lowest panel's foot with a small margin.
  figure->setFixedSize(kPanelWidth + 6, kPanelTop[0] + kPanelHeight[0] + 3);
  figure->setAutoFillBackground(true);
  figure->setPalette(QPalette(kBack));
  // Qt stacks a child made later above its earlier siblings, hence the count downwards.
  for (int k = kPanels - 1; k >= 0; --k) buildPanel(k, figure);  // panel 0 over panel 1's foot
  figureColumn->addWidget(figure);
  figureColumn->addStretch(1);
  areaRow_->addLayout(figureColumn);
}

void ColumnFigureScreen::placeRowGrid(QVBoxLayout*, QWidget* rowGrid) {
  // At the right edge, beside the figure it indexes.
  rowGrid_ = rowGrid;
  // Narrow, because two columns of the grid are shown. areaRow_ comes from buildRowArea, which has
  // to have run.
  rowGrid->setFixedWidth(150);
  if (auto* rows = qobject_cast<QVBoxLayout*>(rowGrid->layout())) rows->setStretchFactor(PSS, 1);
  areaRow_->addWidget(rowGrid);
  areaRow_->addStretch(1);
}

QWidget* ColumnFigureScreen::settingsBox(const char* name) const { return findChild<QWidget*>(QString::fromUtf8(name)); }

// Null for a panel out of range, for a column without a box in the figure and for the footing of
// panels 2 to 5. Callers may pass the -1 of panelShowing straight in.
ui::TextBox* ColumnFigureScreen::panelBox(int k, int column) const {
  if (k < 0 || k >= kPanels) return nullptr;
  const PanelBoxes& b = boxes_[std::size_t(k)];
  switch (column) {
    case kMark: return b.mark;
    case kHeight: return b.height;
    case kFooting: return b.footing;
    case kBeamKind: return b.beamKind;
    case kBeamDepth: return b.beamMark;
    case kSlab: return b.slab;
    default: return nullptr;
  }
}

// The way back from a widget to its panel and column, by comparing pointers. The test for a null w
// is needed: panels without a footing box give null too and would match it.
std::optional<std::pair<int, int>> ColumnFigureScreen::panelOf(const QObject* w) const {
  for (int k = 0; k < kPanels; ++k)
    for (int c : {kMark, kHeight, kFooting, kBeamKind, kBeamDepth, kSlab})
      if (w && panelBox(k, c) == w) return std::pair{k, c};
  return std::nullopt;
}

// An empty slot holds 0, so a row below 1 must not be looked for; it would find the first panel
// without a row. -1 means the row is outside the window.
int ColumnFigureScreen::panelShowing(int row) const {
  for (int k = 0; k < kPanels; ++k)
    if (row >= 1 && slotRow_[std::size_t(k)] == row) return k;
  return -1;
}

// checkedId is -1 while no button is checked, which counts as standard. The pointer is tested too,
// so a call before the buttons exist gives 0.
int ColumnFigureScreen::lineType() const { return optTType && optTType->checkedId() > 0 ? optTType->checkedId() : 0; }

// Puts together shape, place and kind, the parts StoreyPanel::paintEvent takes apart. Row 1 is the
// highest storey and the last row the lowest. A panel without a row gets an empty name.
QString ColumnFigureScreen::pictureName(int k) const {
  const int r = slotRow_[std::size_t(k)], n = PSS->rowCount();
  if (r < 1) return {};
  const int type = lineType();
  // Looked up by the mark exactly as the grid holds it, blanks included, the same text readShapes
  // stored it under. A mark not found is drawn square.
  const auto it = shapes_.find(PSS->text(r, kMark));
  const bool round =
      it != shapes_.end() && roundAt(rangeStoreys_, it->second, PSS->text(r, kStorey).toStdString());
  // The test for the last row comes first, so a standard line of one storey is "Btm" and not
  // "Top", giving "SBtmSb" when square. With three storeys row 3 is Btm, row 2 Mid and row 1 Top.
  // The other types have no footing, so their last row is Mid, or Top if it is the single one.
  const QString place = type == 0 ? (r == n ? QStringLiteral("Btm") : r == 1 ? QStringLiteral("Top") : QStringLiteral("Mid"))
                                  : (r == 1 ? QStringLiteral("Top") : QStringLiteral("Mid"));
  const QString kind = type == 0 ? (n == 1 ? QStringLiteral("Sb") : QStringLiteral("S"))
                                 : type == 1 ? QStringLiteral("S") : QStringLiteral("M");
  return (round ? QStringLiteral("R") : QStringLiteral("S")) + place + kind;
}

QString ColumnFigureScreen::panelPicture(int k) const {
  return k >= 0 && k < kPanels ? picHFloor[std::size_t(k)]->name() : QString();
}

// Answers for the panels in use, from the lowest up, leaving out empty ones. A position in the
// result is therefore not a panel number: where panel 0 is empty, the first entry is panel 1's.
std::vector<bool> ColumnFigureScreen::roundPanels() const {
  std::vector<bool> out;
  for (int k = 0; k < kPanels; ++k)
    if (slotRow_[std::size_t(k)] >= 1) out.push_back(panelPicture(k).startsWith(u'R'));
  return out;
}

// Reads the column list for the marks in the window, not for the whole line, so it has to run
// again when the window moves or a mark changes, and before updatePictures.
void ColumnFigureScreen::readShapes() {
  shapes_.clear();
  try {
    for (int k = 0; k < kPanels; ++k) {
      const int r = slotRow_[std::size_t(k)];
      if (r < 1) continue;
      const QString mark = PSS->text(r, kMark);
      // Storeys often share a mark; the list is read once for each different one.
      if (!shapes_.count(mark)) shapes_.emplace(mark, listShapes(context().project, mark.toStdString()));
    }
  } catch (const std::exception&) {
    // No column list to read: the columns are drawn square, as for a mark it does not hold.
    shapes_.clear();
  }
}

void ColumnFigureScreen::updatePictures() {
  const int type = lineType(), n = PSS->rowCount();
  for (int k = 0; k < kPanels; ++k) {
    StoreyPanel* panel = picHFloor[std::size_t(k)];
    const int r = slotRow_[std::size_t(k)];
    const bool inUse = r >= 1;
    // Panels count upwards, so the storey below the focus is the panel with the next lower number:
    // with the focus in panel 3, panel 3 gets 2 and panel 2 gets 3. With no focus (-1) neither
    // test can hold and all get 0.
    const int focus = focusPanel_ == k ? 2 : focusPanel_ == k + 1 ? 3 : 0;
    // The anchorage is drawn when panel 1 holds the last row of a 途中階 line. Once the window has
    // moved up, panel 1 holds a higher storey and shows none.
    panel->set(inUse ? pictureName(k) : QString(), inUse ? focus : 0, inUse && k == 1 && type == 1 && r == n);
    // A stud column's mark beside it, further right.
    PanelBoxes& b = boxes_[std::size_t(k)];
    b.markLabel->move(type == 2 ? 228 : 128, 52);
    b.mark->move(type == 2 ? 241 : 141, 48);
    // Panel 1's box appears together with the drawn anchorage. Hiding it does not touch the value
    // in the grid's row. Panel 0's box is never hidden here, as its storey stands on the footing.
    if (k == 1) {
      const bool anchorage = inUse && type == 1 && r == n;
      b.footingLabel->setVisible(anchorage);
      b.footing->setVisible(anchorage);
    }
    b.slabLabel->setVisible(slabMarks_);
    b.slab->setVisible(slabMarks_);
  }
}

// Copies one grid row into its panel's boxes. Without a row the boxes are emptied and turned
// white, so nothing of the storey shown before remains when the panel is used again.
void ColumnFigureScreen::fillPanel(int k) {
  if (k < 0 || k >= kPanels) return;
  PanelBoxes& b = boxes_[std::size_t(k)];
  const int r = slotRow_[std::size_t(k)];
  const std::vector<std::string> cells = r >= 1 ? rowCells(r) : std::vector<std::string>();
  const auto cell = [&](int c) { return r >= 1 ? PSS->text(r, c) : QString(); };
  // Boxes showing the storey table's value get the yellow ground, a row's own value white. The
  // decision comes from the marker read with the whole row, not from comparing values, so an own
  // value equal to the storey's stays white.
  const auto colour = [&](ui::TextBox* box, Own g) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, r >= 1 && fg::showsDefault(cells, ownGroup(g)) ? kStoreys : QColor(Qt::white));
    box->setPalette(p);
  };
  b.storey->setText(r >= 1 ? cell(kStorey) + QStringLiteral("階") : QString());
  b.mark->setText(cell(kMark));
  b.height->setText(cell(kHeight));
  colour(b.height, Own::Height);
  if (b.footing) b.footing->setText(cell(kFooting));
  b.beamKind->setText(cell(kBeamKind));
  b.beamMark->setText(cell(kBeamDepth));
  // A depth (no kind beside it) right-aligned, a beam mark left.
  b.beamMark->setAlignment((cell(kBeamKind).trimmed().isEmpty() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  colour(b.beamKind, Own::Beam);
  colour(b.beamMark, Own::Beam);
  b.slab->setText(cell(kSlab));
  colour(b.slab, Own::Slab);
  // The settings tab names the storey with the focus; when that panel's row changes, its caption
  // has to follow.
  if (k == focusPanel_) Kata_Lbl->setText(QStringLiteral("型枠種別") + b.storey->text());
}

// Takes a box's text into the grid in the form it is stored in. It does nothing for an empty
// panel, which has no row to write to, or during loading, when the boxes are not being edited.
void ColumnFigureScreen::panelBoxLeft(int k, int column) {
  const int r = slotRow_[std::size_t(k)];
  ui::TextBox* box = panelBox(k, column);
  if (r < 1 || !box || loading()) return;
  QString v = box->text();
  switch (column) {
    case kMark:
    case kSlab:
      // Marks are kept left-aligned in 8, so "C1" becomes "C1" and six blanks; a blank box is
      // stored as an empty text, not as eight blanks.
      v = blankText(s8(v)) ? QString() : qt(fg::storeText(s8(v), 8, fg::Store::Left));
      break;
    case kHeight:
    case kFooting: v = rightTrimmed(v); break;
    case kBeamDepth:
      // With no kind beside it the text is a depth and loses its blanks on the right. With a kind
      // it is a beam's mark and is passed on as typed.
      if (PSS->text(r, kBeamKind).trimmed().isEmpty()) v = rightTrimmed(v);
      break;
    default: break;
  }
  // Compared before the write, since afterwards both would be equal. The compared text is already
  // padded, so leaving an untouched mark does not read the column list again.
  const bool markChanged = column == kMark && v != PSS->text(r, kMark);
  PSS->setText(r, column, v);
  // An edited value is the row's own; a changed mark may change the column's shape.
  followStorey(r);
  // The shapes come before updatePictures, which draws from them; otherwise a new mark would still
  // show the old column.
  if (markChanged) readShapes();
  fillPanel(k);
  updatePictures();
}

// Selects the grid rows from the highest to the lowest storey in the figure. Slots without a row
// are passed over, and with none in use the selection is left as it is.
void ColumnFigureScreen::selectWindow() {
  int first = 0, last = 0;
  for (int k = 0; k < kPanels; ++k)
    if (const int r = slotRow_[std::size_t(k)]; r >= 1) {
      first = first == 0 ? r : std::min(first, r);
      last = std::max(last, r);
    }
  if (first >= 1) PSS->select(ui::Block::rows(first, last));
}

// Moves the grid to a row and then selects the window again as one block. picking_ is set during
// the move so that rowShown does not make that selection halfway. A row already active is left
// alone.
void ColumnFigureScreen::setActiveRow(int row) {
  if (row < 1 || row == PSS->activeCell().row) return;
  picking_ = true;
  PSS->setActiveCell({row, kMark});
  picking_ = false;
  selectWindow();
}

// Lays the storeys out on the panels with `index` as the top row where there are enough rows below
// it; otherwise the window is moved up to end at the last row. `scroll` brings a long grid along.
// Callers pass the row count to get the lowest storeys. With no rows the window is empty and
// windowTop_ is 0.
void ColumnFigureScreen::showWindow(int index, bool scroll) {
  const int n = PSS->rowCount();
  const int type = lineType();
  int count = 0, base = 0;
  if (type == 0) {
    // Panel 0 carries the footing, so it is used when the last row is in the window. With 10 rows
    // and index 3, 3 + 5 < 10: five rows, 3 to 7, go to panels 1 to 5. With index 5 the window
    // reaches row 10: six rows, 5 to 10, go to panels 0 to 5.
    if (n > 6 && index + 5 < n) count = 5, base = 1;
    else count = std::min(n, 6), base = 0;
  } else {
    count = std::min(n, 5), base = 1;
  }
  // The last row of the window, held at n; the top is counted back from it. With 8 rows, five
  // panels and index 8, d is 8 and the top becomes 4. count is at most n, so the top does not fall
  // below 1.
  const int d = std::min(index + count - 1, n);
  windowTop_ = count > 0 ? d - count + 1 : 0;
  // Past 29 rows the grid scrolls. With 40 rows, a window ending at 10 is below 40 - 24 = 16 and
  // goes to the top of the grid; one ending at 20 sets the top row to 40 - 28 = 12, which leaves
  // the last 29 rows showing.
  if (scroll && n > 29) PSS->setTopRow(d < n - 24 ? windowTop_ : n - 28);
  slotRow_.fill(0);
  // The lowest storey in the window goes to the lowest panel used, and the rows run upwards from
  // there. Slots not filled keep the 0 just set.
  for (int j = 0; j < count; ++j) slotRow_[std::size_t(base + j)] = d - j;
  // A panel that lost its row cannot keep the focus mark; the methods that use focusPanel_ take
  // its row from the slot.
  if (focusPanel_ >= 0 && slotRow_[std::size_t(focusPanel_)] < 1) focusPanel_ = -1;
  readShapes();
  for (int k = 0; k < kPanels; ++k) {
    fillPanel(k);
    picHFloor[std::size_t(k)]->setVisible(slotRow_[std::size_t(k)] >= 1);
  }
  updatePictures();
  selectWindow();
}

// Makes a panel's storey the one being worked on. The grid's active row moves with it, and the
// settings tabs, which belong to one storey, show from now on. eventFilter calls this when a panel
// box gets the focus.
void ColumnFigureScreen::focusStorey(int k) {
  const int r = slotRow_[std::size_t(k)];
  if (r < 1) return;
  focusPanel_ = k;
  setActiveRow(r);
  SSTab1->show();
  Kata_Lbl->setText(QStringLiteral("型枠種別") + boxes_[std::size_t(k)].storey->text());
  updatePictures();
}

void ColumnFigureScreen::gridRowPicked(int row) {
  const shell::codingsheet::BusyCursor busy;
  // The window is laid out first, so that the picked row has a panel whose box can take the focus.
  // The grid is not scrolled, as the row was picked in it.
  showWindow(row, false);
  if (const int k = panelShowing(row); k >= 0) boxes_[std::size_t(k)].mark->setFocus(Qt::OtherFocusReason);
}

// Unlike a pick in the grid, the row may lie outside the part of the grid in view, so the grid is
// scrolled along. The mark is selected whole, so typing replaces it.
void ColumnFigureScreen::showSeqRow(int row) {
  showWindow(row, true);
  const int k = panelShowing(row);
  if (k < 0) return;
  ui::TextBox* mark = boxes_[std::size_t(k)].mark;
  mark->setFocus(Qt::OtherFocusReason);
  mark->selectAll();
}

QWidget* ColumnFigureScreen::fieldBox(int column) {
  // The field of the storey the grid stands on, in its panel or on its settings tab.
  const int k = panelShowing(PSS->activeCell().row);
  // isVisibleTo asks whether the box would show if the screen did, so this works before the window
  // is on screen. Slab or footing boxes hidden for this line are passed over, and as they have no
  // place on the tabs the result is then null.
  if (ui::TextBox* b = panelBox(k, column); b && b->isVisibleTo(this)) return b;
  const std::pair<int, const char*> settings[] = {
      {kFormFirst, "cmbKatawakuX1"}, {kFormFirst + 1, "cmbKatawakuX2"}, {kFormFirst + 2, "cmbKatawakuY1"},
      {kFormFirst + 3, "cmbKatawakuY2"}, {kPlateHead, "cmbTeiH"}, {kPlateFoot, "cmbTeiF"}, {kTotals, "imShukei"},
      {kTotals + 1, "imId"}, {kTotals + 2, "cmbSkeleton"}, {kTotals + 3, "imtPZheight"}, {kTotals + 4, "imtHPheight"}};
  for (const auto& [c, name] : settings)
    if (c == column && k >= 0) {
      // Before turning to the tab: SSTab1 stays hidden until a storey has the focus, and the
      // settings are those of the active row.
      focusStorey(k);
      for (const Setting& s : kSettings)
        if (std::string_view(s.name) == name) SSTab1->setCurrentIndex(s.tab);
      return settingsBox(name);
    }
  return nullptr;
}

// Reads the choices and the storey table from the project, for loading and again for
// refreshStoreys, so each list is built anew or cleared before it is filled. Errors are not caught
// here; refreshStoreys reports them. The blank entry put first lets a choice be taken back.
void ColumnFigureScreen::loadCodeLists() {
  std::vector<fg::Choice> forms = {{" ", " "}};
  for (fg::Choice& f : fg::formworkChoices(context().project, ":")) forms.push_back(std::move(f));
  for (int i = 0; i < 4; ++i) setChoices(kFormFirst + i, forms);
  std::vector<fg::Choice> divisions = {{" ", " "}};
  for (fg::Choice& d : fg::divisionChoices(context().project)) divisions.push_back(std::move(d));
  setChoices(kTotals + 2, divisions);
  // Slab marks are taken from this take-off only while slabs are calculated from it (床計算 2):
  // the boxes show only then, as only then are the marks kept.
  slabMarks_ = false;
  // At most one row is read. Without a row, or with a value other than 2, the slab boxes stay
  // hidden.
  for (const auto r : context().project.query("SELECT 床計算 FROM 計算情報 ORDER BY キー LIMIT 1"))
    slabMarks_ = platform::db::asInt(r[0], 0) == 2;
  // All rows of the storey table go in, the last included. setStoreys and setStoreyRange take that
  // last one off before they build rows.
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
    // Loading stops here with the error shown: going on would read a storey table that lacks what
    // was typed.
    shell::ui_bridge::dbError(e);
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
      // The screen stays open after a failed write, so the user can try again once the cause is
      // gone.
      shell::ui_bridge::dbError(e);
      return false;
    }
  return FigureScreen::queryClose(reason);
}

// The order counts: the open sheets write first, then the lists are read, then the rows take the
// new values, then the panels are filled from the rows. An error ends it before any row is
// touched.
void ColumnFigureScreen::refreshStoreys() {
  const shell::codingsheet::BusyCursor busy;
  try {
    shell::lookups::saveOpenStoreyGrids(context().project, 0, shell::lookups::loadedListSheets());
    loadCodeLists();
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return;
  }
  // Rows showing the storey's values show them as they now are; a row's own stay.
  for (int r = 1; r <= PSS->rowCount(); ++r) followStorey(r);
  showWindow(windowTop_ > 0 ? windowTop_ : PSS->rowCount(), false);
  // On to the mark of the storey the grid stands on (else the window's highest).
  int k = panelShowing(PSS->activeCell().row);
  for (int j = kPanels - 1; k < 0 && j >= 0; --j)
    if (slotRow_[std::size_t(j)] >= 1) k = j;
  if (k >= 0) boxes_[std::size_t(k)].mark->setFocus(Qt::OtherFocusReason);
}

// Sets the screen up for another line. The mark chooser is closed and emptied, so a mark typed for
// one line is not applied to the next.
void ColumnFigureScreen::lineShown() {
  imTKigou->clear();
  picTKigou->hide();
  // The range the rows now stand for. storeyBoxLeft compares with it to see whether a storey was
  // really changed, and puts it back when the change is refused.
  shownLow_ = listCell(currentListRow(), "階１");
  shownHigh_ = listCell(currentListRow(), "階２");
  // The grid shows only when the line has storeys; the figure shows its lowest.
  const bool rows = PSS->rowCount() > 0;
  PSS->setVisible(rows);
  PTabPic->setVisible(rows);
  fitRowHeights();
  if (!rows) SSTab1->hide();
  // No storey has the focus in a line just shown. It is cleared before showWindow, which would
  // otherwise highlight a panel left over from the line before.
  focusPanel_ = -1;
  showWindow(PSS->rowCount(), true);
}

void ColumnFigureScreen::fitRowHeights() {
  // The rows fill the grid, each storey standing beside the figure; from 29 storeys on they are 13
  // points high and the grid scrolls; 22 storeys have 16 points each (20 twips a point, 15 a pixel).
  const int n = PSS->rowCount();
  if (n < 1) return;
  // Multiplied before dividing, as these are whole numbers: 13 points give 260 / 15 = 17 pixels
  // and 16 points give 21. Dividing first would make 20 / 15 into 1.
  const auto pixels = [](int points) { return points * 20 / 15; };
  // Between those cases the height in view is shared out: 500 pixels over 10 storeys give 50 each.
  // The lower bound of 1 covers a grid that has no height yet.
  PSS->setRowHeightPixels(n >= 29 ? pixels(13) : n == 22 ? pixels(16) : std::max(1, PSS->view()->viewport()->height() / n));
}

// Rebuilds the rows when a storey of the range was really changed. The list already holds the new
// text by then, while shownLow_ and shownHigh_ still hold the old. Texts differing in blanks alone
// count as unchanged, so no question is asked for them.
void ColumnFigureScreen::storeyBoxLeft(bool lowest) {
  if (settingRange_ || loading() || currentListRow() < 1) return;
  const char* field = lowest ? "階１" : "階２";
  const QString before = lowest ? shownLow_ : shownHigh_;
  if (listCell(currentListRow(), field).trimmed() == before.trimmed()) return;
  // Puts the old storey back in both places: the box without the blanks on its right, the list
  // with the text exactly as it was stored.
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
  const shell::codingsheet::BusyCursor busy;
  // Both ends are passed on, the changed one and the other, as the rows stand for the whole range.
  // On refusal setStoreyRange has shown its message and left the rows alone, so the header just
  // goes back to fit them.
  if (!setStoreyRange(listCell(currentListRow(), "階１").toStdString(), listCell(currentListRow(), "階２").toStdString())) {
    restore();
  } else {
    shownLow_ = listCell(currentListRow(), "階１");
    shownHigh_ = listCell(currentListRow(), "階２");
  }
  // Left for another text box (not by Enter, which goes on by the screen's order): that box's
  // text is the one the grid's Enter looks at from now on.
  if (auto* to = qobject_cast<ui::TextBox*>(QApplication::focusWidget());
      !storeyEnter_ && to && isAncestorOf(to) && to->objectName().startsWith(QLatin1String("im")))
    focusText_ = to->text();
}

void ColumnFigureScreen::rowShown(int row) {
  // A box wrote into the row: an edited value is the row's own, another storey brings its values.
  followStorey(row);
  if (const int k = panelShowing(row); k >= 0) fillPanel(k);
  // The active row keeps the figure's window: the window stays selected in the grid.
  if (!picking_) selectWindow();
}

// Gives the line all storeys of the storey table, from its first to its last but one. Each way out
// moves the focus on to 台数; true is returned when the rows were changed.
bool ColumnFigureScreen::setStoreys() {
  const auto toCount = [this] { headerBox("台数")->setFocus(Qt::OtherFocusReason); };
  if (ui::messages().show({qt(sheet().lineTitle()), QStringLiteral("階構成を階基準と同じに変更します。よろしいですか。"),
                           ui::Icon::Question, ui::Buttons::YesNo}) != ui::Answer::Yes) {
    toCount();
    return false;
  }
  std::vector<std::string> names;
  for (const auto& s : storeys_) names.push_back(s.first);
  // The table's last row is not a storey for columns. A table of a single row therefore leaves
  // nothing and gets the same message as an empty one.
  if (!names.empty()) names.pop_back();
  if (names.empty()) {
    ui::messages().show({qt(sheet().lineTitle()), QStringLiteral("階基準が未登録です。階基準を入力後再実行してください。"),
                         ui::Icon::Critical, ui::Buttons::Ok});
    toCount();
    return false;
  }
  // The rows come before the header boxes: if the range is refused, the boxes still show the old
  // one.
  if (!setStoreyRange(names.front(), names.back())) {
    toCount();
    return false;
  }
  const shell::codingsheet::BusyCursor busy;
  // Setting the boxes and sending their left signal makes the frame write them into the line list.
  // The same signal reaches storeyBoxLeft, which this flag holds back; without it the user would
  // be asked again and the rows built twice.
  settingRange_ = true;
  headerBox("階１")->setText(qt(names.front()));
  headerBox("階２")->setText(qt(names.back()));
  for (std::size_t i = 0; i < headerBoxes.size(); ++i)
    if (sheet().header[i].field == "階１" || sheet().header[i].field == "階２") emit headerBoxes[i]->left();
  settingRange_ = false;
  shownLow_ = listCell(currentListRow(), "階１");
  shownHigh_ = listCell(currentListRow(), "階２");
  toCount();
  return true;
}

// Builds the grid's rows anew for a range, keeping what was entered for storeys that stay. The
// range is checked before anything is touched, so false means a message was shown and the rows are
// as before. Values of storeys outside the new range are dropped.
bool ColumnFigureScreen::setStoreyRange(const std::string& low, const std::string& high) {
  std::vector<std::string> names;
  for (const auto& s : storeys_) names.push_back(s.first);
  if (!names.empty()) names.pop_back();
  // A blank highest storey is the lowest: a line of one storey.
  const std::string top = blankText(high) ? std::string(low) : std::string(high);
  const RangeExpansion e = expandRange(names, low, top);
  if (!e.problem.empty()) {
    // To choose the message, each end is tried as a range of its own. From "3" to "1" both ends
    // expand alone, so the order is at fault; an end that fails by itself is not in the storey
    // table.
    const char* problem = !expandRange(names, low, low).problem.empty()
                              ? "［最下階］に入力した階は階基準に登録されていません。階基準を確認後再実行してください。"
                          : !expandRange(names, top, top).problem.empty()
                              ? "［最上階］に入力した階は階基準に登録されていません。階基準を確認後再実行してください。"
                              : "最下階､最上階の指定が不正です。入力した階の大小を確認してください。";
    ui::messages().show({qt(sheet().lineTitle()), QString::fromUtf8(problem), ui::Icon::Exclamation, ui::Buttons::Ok});
    return false;
  }
  // Rows already there keep their values under their storey (names compared trimmed: "1 " is the
  // storey " 1"); of two rows of one storey the upper one, as the rows are taken from the bottom
  // up. The others come in with the storey table's values.
  std::map<std::string, std::vector<QString>> kept;
  const int cols = PSS->columnCount();
  for (int r = PSS->rowCount(); r >= 1; --r) {
    std::vector<QString> cells;
    for (int c = 1; c <= cols; ++c) cells.push_back(PSS->text(r, c));
    kept.insert_or_assign(shell::trimSpaces(PSS->text(r, kStorey).toStdString()), std::move(cells));
  }
  // The highest storey on top, the lowest in the last row.
  const int n = int(e.storeys.size());
  {
    ui::Grid::RedrawOff off(*PSS);
    // Emptied before it is sized, so that the rows are made anew and none is carried over by its
    // position. The old contents are already in `kept`.
    PSS->setRowCount(0);
    PSS->setRowCount(n);
    for (std::size_t i = 0; i < e.storeys.size(); ++i) {
      // The expansion starts with the lowest storey but the grid ends with it, so the order is
      // turned round: of three storeys the first goes to row 3 and the last to row 1.
      const int r = n - int(i);
      const std::string name = fg::storeText(e.storeys[i], 2, fg::Store::AsIs);
      // A row kept goes to the first storey of its name (a name listed twice takes it once).
      if (const auto it = kept.find(shell::trimSpaces(name)); it != kept.end()) {
        for (int c = 2; c <= cols; ++c) PSS->setText(r, c, it->second[std::size_t(c - 1)]);
        kept.erase(it);
      } else {
        // A new row holds just its storey name; its other cells are blank. loadOwnValues then
        // fills height, beam and slab from the storey table, just as for a stored row with blanks.
        std::vector<std::string> cells(static_cast<std::size_t>(cols));
        cells[std::size_t(kStorey - 1)] = name;
        loadOwnValues(cells, storeyValues_);
        for (int c = 2; c <= cols; ++c) PSS->setText(r, c, qt(cells[std::size_t(c - 1)]));
      }
      // Written for kept rows too, which may have held the name with other blanks: a row kept as
      // "1 " takes the table's " 1". The number in column 1 is given anew as well, as rows have
      // moved.
      PSS->setText(r, kStorey, qt(name));
      PSS->setText(r, 1, QString::number(r));
    }
  }
  PSS->setVisible(n > 0);
  PTabPic->setVisible(n > 0);
  fitRowHeights();
  // The lowest storey becomes the active one, and the window below is laid out from the same end.
  PSS->setActiveCell({n, kMark});
  showGridRow(n);
  showWindow(n, true);
  return true;
}

void ColumnFigureScreen::showMarkChooser() {
  // Over 台数 and the type.
  QWidget* count = headerBox("台数");
  // move() takes the parent's coordinates, so the point is mapped from 台数 into the header first;
  // the -40 shifts the panel left over the captions.
  picTKigou->move(count->mapTo(picTKigou->parentWidget(), QPoint(-40, 0)));
  picTKigou->raise();
  picTKigou->show();
  imTKigou->setFocus(Qt::OtherFocusReason);
  imTKigou->selectAll();
}

// Ends the chooser by either button. The marks are set while the box still holds its text, and the
// focus moves to 台数 since the box that had it is now hidden.
void ColumnFigureScreen::closeMarkChooser(bool apply) {
  if (apply) {
    const shell::codingsheet::BusyCursor busy;
    setMarks();
  }
  picTKigou->hide();
  headerBox("台数")->setFocus(Qt::OtherFocusReason);
}

// Puts one mark on all rows of the line, not just those in the figure. A blank text clears them.
// The shapes are read once after the loop and then the panels are filled, which is cheaper than
// going through panelBoxLeft for each row.
void ColumnFigureScreen::setMarks() {
  const QString typed = imTKigou->text();
  const QString mark = blankText(s8(typed)) ? QString() : qt(fg::storeText(s8(typed), 8, fg::Store::Left));
  for (int r = 1; r <= PSS->rowCount(); ++r) PSS->setText(r, kMark, mark);
  readShapes();
  for (int k = 0; k < kPanels; ++k) fillPanel(k);
  updatePictures();
}

// --- keys ----------------------------------------------------------------------------------------

QWidget* ColumnFigureScreen::chosenType() const {
  // Falls back to the standard button when none is checked, so the key order has a widget to go
  // to.
  QAbstractButton* b = optTType->checkedButton();
  return b ? b : optTType->button(0);
}

// The tab is shown and turned to first: a widget on a hidden page cannot take the focus.
void ColumnFigureScreen::focusSettings(int tab, const char* name) {
  SSTab1->show();
  SSTab1->setCurrentIndex(tab);
  if (QWidget* w = settingsBox(name)) ui::FocusRing::focusByKey(w, false);
}

bool ColumnFigureScreen::seqSearchFrom(const QWidget* w) const {
  // Not from the mark chooser's box nor the type options.
  if (w == imTKigou) return false;
  for (QAbstractButton* b : optTType->buttons())
    if (w == b) return false;
  return true;
}

// Decides where Enter goes, and with shift where it goes back to. True means the key is dealt
// with, even if the focus stays; false leaves it to the caller. The way runs through the header,
// then storey by storey from the lowest panel up, then to the row grid.
bool ColumnFigureScreen::ownEnterMove(QWidget* from, bool shift) {
  const auto go = [shift](QWidget* to) {
    if (to) ui::FocusRing::focusByKey(to, shift);
    return true;
  };
  const auto name = [](const QWidget* w) { return w ? w->objectName() : QString(); };
  const auto used = [this](int k) { return k >= 0 && k < kPanels && slotRow_[std::size_t(k)] >= 1; };
  // Panels in use are found by looking, as panel 0 may be empty: on a 途中階 or 間柱 line the lowest is
  // panel 1.
  int lowest = -1, highest = -1;
  for (int k = 0; k < kPanels; ++k)
    if (used(k)) {
      if (lowest < 0) lowest = k;
      highest = k;
    }
  // The anchorage box of panel 1 is stepped over while it is hidden; a hidden box could not take
  // the focus and the key would lead nowhere.
  const auto footingShown = [&](int k) {
    return k == 0 || (k == 1 && boxes_[1].footing->isVisibleTo(this));
  };
  const auto mark = [this](int k) -> QWidget* { return boxes_[std::size_t(k)].mark; };
  // The next storey's mark (or the grid after the highest); the previous storey's last setting.
  const auto nextStorey = [&](int k) -> QWidget* { return k + 1 < kPanels && used(k + 1) ? mark(k + 1) : PSS; };

  if (from == TSS || from == TSS->view()) return go(shift ? static_cast<QWidget*>(CloseButton) : headerBox("通り名"));
  if (from == PSS || from == PSS->view()) {
    // Depends on the text the last storey-following box or range box had on getting the focus: if
    // it was blank, Enter goes back to 階２, otherwise on to the line list.
    if (!shift) return go(focusText_.trimmed().isEmpty() ? static_cast<QWidget*>(headerBox("階２")) : TSS);
    if (highest < 0) return go(cmbTeiFT);
    return go(slabMarks_ ? boxes_[std::size_t(highest)].slab : boxes_[std::size_t(highest)].beamMark);
  }
  if (from == headerBox("通り名")) return go(shift ? static_cast<QWidget*>(TSS) : headerBox("階１"));
  if (from == headerBox("階１")) return go(shift ? headerBox("通り名") : headerBox("階２"));
  if (from == headerBox("階２"))
    return go(shift ? static_cast<QWidget*>(headerBox("階１"))
                    : picTKigou->isVisible() ? static_cast<QWidget*>(imTKigou) : headerBox("台数"));
  if (from == imTKigou) return go(shift ? static_cast<QWidget*>(headerBox("階２")) : cmdTKigouOk);
  if (from == headerBox("台数")) return go(shift ? static_cast<QWidget*>(headerBox("階２")) : chosenType());
  for (QAbstractButton* b : optTType->buttons())
    if (from == b) return go(shift ? static_cast<QWidget*>(headerBox("台数")) : cmbTeiHT);
  if (from == cmbTeiHT) return go(shift ? chosenType() : cmbTeiFT);
  if (from == cmbTeiFT) {
    if (shift) return go(cmbTeiHT);
    // On to the lowest storey shown; on a line without storeys there is no mark to take the
    // focus, and it stays.
    return go(lowest >= 0 ? mark(lowest) : nullptr);
  }
  if (const auto at = panelOf(from)) {
    const auto [k, column] = *at;
    const PanelBoxes& b = boxes_[std::size_t(k)];
    switch (column) {
      case kMark:
        if (!shift) return go(b.height);
        if (k == 0) return go(cmbTeiFT);
        if (used(k - 1)) {
          // Going back over a storey's start means the end of the storey below. That storey is
          // picked first, so that the settings box about to get the focus belongs to it and not to
          // the one just left.
          focusStorey(k - 1);
          focusSettings(2, "imtHPheight");
          return true;
        }
        return go(chosenType());
      case kHeight: return go(shift ? b.mark : footingShown(k) ? b.footing : b.beamKind);
      case kFooting: return go(shift ? b.height : b.beamKind);
      case kBeamKind: return go(shift ? (footingShown(k) ? b.footing : b.height) : b.beamMark);
      case kBeamDepth:
        if (shift) return go(b.beamKind);
        // The settings lie on the way when no slab marks are taken. With slab marks the way is
        // beam, slab, next storey, and Enter on the last setting leads to the slab box.
        if (slabMarks_) return go(b.slab);
        focusSettings(0, "cmbKatawakuX1");
        return true;
      case kSlab: return go(shift ? b.beamMark : nextStorey(k));
      default: return false;
    }
  }
  // The settings of the storey with the focus, tab by tab.
  const QString n = name(from);
  // A settings box does not say which storey it belongs to, as the tabs are shared; the panel that
  // last had the focus does. Without one the key is not handled here.
  const int k = focusPanel_;
  if (k < 0) return false;
  const PanelBoxes& b = boxes_[std::size_t(k)];
  // The steps within a tab, read left to right for Enter and right to left with shift. Steps to
  // another tab are not in it, since they need focusSettings to turn the page first.
  const std::vector<std::pair<QString, QString>> chain = {
      {"cmbKatawakuX1", "cmbKatawakuX2"}, {"cmbKatawakuX2", "cmbKatawakuY1"}, {"cmbKatawakuY1", "cmbKatawakuY2"},
      {"cmbKatawakuY2", "cmbTeiH"}, {"cmbTeiH", "cmbTeiF"}, {"imShukei", "imId"}, {"cmbSkeleton", "imtPZheight"},
      {"imtPZheight", "imtHPheight"}};
  if (!shift) {
    for (const auto& [a, next] : chain)
      if (n == a) return go(settingsBox(next.toUtf8().constData()));
    if (n == QLatin1String("cmbTeiF")) return focusSettings(1, "imShukei"), true;
    if (n == QLatin1String("imId")) return focusSettings(2, "cmbSkeleton"), true;
    if (n == QLatin1String("imtHPheight")) return go(slabMarks_ ? static_cast<QWidget*>(b.slab) : nextStorey(k));
    return false;
  }
  if (n == QLatin1String("cmbKatawakuX1")) return go(b.beamMark);
  for (const auto& [previous, a] : chain)
    if (n == a) return go(settingsBox(previous.toUtf8().constData()));
  if (n == QLatin1String("imShukei")) return focusSettings(0, "cmbTeiF"), true;
  if (n == QLatin1String("cmbSkeleton")) return focusSettings(1, "imId"), true;
  return false;
}

bool ColumnFigureScreen::eventFilter(QObject* watched, QEvent* event) {
  // The grid placed or resized: its rows fill it again.
  if (event->type() == QEvent::Resize && watched == PSS) fitRowHeights();
  if (event->type() == QEvent::FocusIn) {
    auto* w = qobject_cast<QWidget*>(watched);
    // Focus in a panel box, by mouse, key or code, comes through here, so focusStorey need not be
    // called by those who set the focus there. The text is remembered before the storey is picked,
    // as the grid's Enter goes by it.
    if (const auto at = panelOf(watched)) {
      // The storey fields that follow their storey's values remember the text they got.
      if (at->second != kMark && at->second != kFooting) focusText_ = panelBox(at->first, at->second)->text();
      focusStorey(at->first);
    } else if (w && (w == headerBox("階１") || w == headerBox("階２"))) {
      focusText_ = static_cast<QLineEdit*>(w)->text();
    }
  }
  if (event->type() == QEvent::KeyPress && (watched == headerBox("階１") || watched == headerBox("階２"))) {
    const auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // The box is left by Enter: the range is changed on the way, the focus goes on by the order.
      storeyEnter_ = true;
      // If the box is left while this call runs, storeyBoxLeft sees the flag and leaves focusText_
      // as it is. The flag is taken down right afterwards, so leaving by mouse or Tab is told
      // apart.
      const bool handled = FigureScreen::eventFilter(watched, event);
      storeyEnter_ = false;
      return handled;
    }
  }
  return FigureScreen::eventFilter(watched, event);
}

std::vector<QString> ColumnFigureScreen::focusOrder() const {
  // The screen's own order is ownEnterMove's; this is the rest of the window's.
  std::vector<QString> order;
  for (const char* n : {"Close", "TSS"}) order.push_back(QString::fromUtf8(n));
  return order;
}

// Links neighbours in the list pair by pair. The panels' missing footing boxes are left out when
// the list is filled, so they do not break the chain. The mark chooser's controls can stand in it,
// as Tab passes over hidden widgets.
void ColumnFigureScreen::setTabOrders() {
  std::vector<QWidget*> order = {TSS, cmdCut, cmdCopy, cmdPaste, cmdInsert, cmdDelete, cmdG_In, headerBox("通り名"), cmdTKai,
                                 headerBox("階１"), headerBox("階２"), cmdTKigou, imTKigou, cmdTKigouOk, cmdTKigouCancel,
                                 headerBox("台数")};
  for (QAbstractButton* b : optTType->buttons()) order.push_back(b);
  order.push_back(cmbTeiHT);
  order.push_back(cmbTeiFT);
  for (int k = 0; k < kPanels; ++k)
    for (int c : {kMark, kHeight, kFooting, kBeamKind, kBeamDepth, kSlab})
      if (QWidget* b = panelBox(k, c)) order.push_back(b);
  order.push_back(PSS);
  order.push_back(cmdDataUpd);
  order.push_back(SaveButton);
  order.push_back(TableButton);
  order.push_back(CloseButton);
  for (const Setting& s : kSettings) order.push_back(settingsBox(s.name));
  order.push_back(ProtectButton);
  order.push_back(ReleaseButton);
  for (std::size_t i = 1; i < order.size(); ++i)
    if (order[i - 1] && order[i]) QWidget::setTabOrder(order[i - 1], order[i]);
}

// Headings for the two columns the constructor leaves visible; the others are hidden and need
// none.
std::vector<std::vector<ui::HeadingBand>> ColumnFigureScreen::gridHeadings() const {
  return {{{kMark, kMark, QStringLiteral("柱記号")}, {kStorey, kStorey, QStringLiteral("階")}}};
}

void registerScreens() {
  fg::screens::registerLeftoverTakeUp("Frm_H2_Sub", columnSheet().tables);
  takeoff::screens::registerFigureScreen(
      "Frm_H2_Sub",
      [](project::screens::ScreenContext& ctx, const TakeoffSheet&) {
        auto* screen = new ColumnFigureScreen(ctx);
        ctx.show(screen);
        // A failed load closes the screen again at once, and false tells the caller that it was
        // not opened.
        if (screen->loadFailed()) {
          screen->requestClose(ui::Screen::CloseReason::Code);
          return false;
        }
        return true;
      },
      [](project::screens::ScreenContext& ctx) {
        // Here true means stop. It is returned for a refused range row after its message, and also
        // when the storey table cannot be written or read, since range rows could not be checked
        // then. False lets the hand-over go on.
        std::optional<std::string> refusal;
        try {
          // Range rows are expanded over the storey table as typed in its open sheet.
          shell::lookups::saveOpenStoreyGrids(ctx.project, 9, shell::lookups::loadedListSheets());
          refusal = rangeRowRefusal(ctx.project);
        } catch (const std::exception& e) {
          shell::ui_bridge::dbError(e);
          return true;
        }
        if (!refusal) return false;
        ui::messages().show({qt(columnSheet().lineTitle()), qt(*refusal), ui::Icon::Critical, ui::Buttons::Ok});
        return true;
      });
}

}  // namespace estimator::takeoff::column_figure::screens
