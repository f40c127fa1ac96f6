/*
 * Runs the wall take-off screen with the openings kept apart from the wall rows. takeRows splits a
 * line's rows, leaving the wall rows to the frame and putting the openings into one of two tabbed
 * grids; ownRows turns them back into rows for storing. The grids hold the data and the panels
 * show the active row: showOpening fills the opening panel with panelLive_ off, and panelToOpening
 * writes the user's choices back. Wall rows get their storey defaults by way of cellsOf, the rule
 * functions and setCells. The pop-up commands share their copy state with the coding sheets and
 * use a tag to recognise opening rows.
 */
#include "estimator/takeoff/wall_figure/screens/wall_figure_screen.h"

#include <algorithm>

#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/lookups/loaded_sheets.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/records/record_layout.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/takeoff/figure/code_lists.h"
#include "estimator/takeoff/figure/screens/title_bar.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "estimator/takeoff/takeoff_sheets.h"
#include "estimator/takeoff/wall_figure/wall_sheet.h"
#include "ui/grid/clipboard_text.h"
#include "ui/grid/grid.h"
#include "ui/grid/heading_strip.h"
#include "ui/input/focus_ring.h"
#include "ui/input/refusal.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"

namespace estimator::takeoff::wall_figure::screens {

using estimator::shell::window_helpers::qt;

namespace fg = figure;

// The wall between what it connects to: a member above and below unless not connected, at each
// side a column or a wall, or nothing.
class WallPicture : public QWidget {
 public:
  // paintEvent works from the constant wall(), so the size is fixed to fit it: side walls reach
  // from x 12 to 103 of the 116, the members above and below from y 2 to 89 of the 92.
  explicit WallPicture(QWidget* parent) : QWidget(parent) { setFixedSize(116, 92); }
  // Connection codes: top, bottom, left, right.
  void setConnections(const std::array<char, 4>& codes) {
    // The same codes again need no repaint, which is the usual case when moving between like rows.
    if (codes == codes_) return;
    codes_ = codes;
    update();
  }
  void setBasement(bool on) {
    if (on == basement_) return;
    basement_ = on;
    update();
  }
  // right() is 36 + 44 - 1 = 79 and bottom() is 18 + 56 - 1 = 73, since QRect counts its last
  // pixel in. Neighbours on those two sides start one pixel further.
  static constexpr QRect wall() { return {36, 18, 44, 56}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 255, 192));
    const QRect w = wall();
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(QColor(160, 160, 160));
    // Switches to black for the letter and back to dark grey, the pen the next rectangle expects.
    const auto label = [&p](QRect r, char code) {
      p.setPen(Qt::black);
      p.drawText(r, Qt::AlignCenter, QString(QChar(code)));
      p.setPen(QPen(Qt::darkGray, 1));
    };
    if (codes_[0] != ' ') {
      // 18 px wider than the wall at each end, resting on its top edge: x 18 to 97, y 2 to 17.
      const QRect r(w.left() - 18, w.top() - 16, w.width() + 36, 16);
      p.drawRect(r);
      label(r, codes_[0]);
    }
    if (codes_[1] != ' ') {
      const QRect r(w.left() - 18, w.bottom() + 1, w.width() + 36, 16);
      p.drawRect(r);
      label(r, codes_[1]);
    }
    for (int side = 0; side < 2; ++side) {
      // The codes are ordered top, bottom, left, right, so side 0 reads codes_[2] and side 1 reads
      // codes_[3].
      const char c = codes_[std::size_t(2 + side)];
      if (c == ' ') continue;
      // A column stands a full storey beside the wall, a wall continues at the wall's height.
      const int width = c == 'C' ? 16 : 24;
      // A 16 px column stands at x 20 to 35 on the left or x 80 to 95 on the right, touching the
      // wall in both cases.
      const int x = side == 0 ? w.left() - width : w.right() + 1;
      // The extra 32 px of a column span the 16 px members above and below: y 2 to 89, against y
      // 18 to 73 for a wall.
      const QRect r = c == 'C' ? QRect(x, w.top() - 16, width, w.height() + 32) : QRect(x, w.top(), width, w.height());
      p.drawRect(r);
      label(r, c);
    }
    // The wall comes after its neighbours so that its black outline covers their grey edges where
    // the two meet.
    p.setBrush(basement_ ? QColor(64, 64, 64) : QColor(128, 128, 128));
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(w);
    p.setPen(QPen(Qt::red, 1));
    // The level red line runs at y 65, the upright one below at x 44, both 8 px inside the wall.
    p.drawLine(w.left() + 2, w.bottom() - 8, w.right() - 2, w.bottom() - 8);
    p.drawLine(w.left() + 8, w.top() + 2, w.left() + 8, w.bottom() - 2);
  }

 private:
  std::array<char, 4> codes_ = {' ', ' ', ' ', ' '};
  bool basement_ = false;
};

// An opening as a grey box with nine marks: the sides that do not go on into the parent wall.
class OpeningPicture : public QWidget {
 public:
  // Three columns of marks 12 px wide at a pitch of 20 from x 6 end at 6 + 40 + 12 = 58, which
  // leaves the same 6 px margin on the far side of the 64.
  explicit OpeningPicture(QWidget* parent) : QWidget(parent) { setFixedSize(64, 64); }
  void setMarks(const std::array<bool, 9>& marks) {
    if (marks == marks_) return;
    marks_ = marks;
    update();
  }
  const std::array<bool, 9>& marks() const { return marks_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(160, 160, 160));
    // Marks are numbered row by row from the top left: mark 5 is row 1, column 2 and is drawn at x
    // 46, y 26.
    for (int i = 0; i < 9; ++i)
      if (marks_[std::size_t(i)]) p.fillRect(QRect(6 + (i % 3) * 20, 6 + (i / 3) * 20, 12, 12), Qt::black);
  }

 private:
  // The empty braces set all nine to false, so a new picture is a bare grey box.
  std::array<bool, 9> marks_{};
};

WallFigureScreen::WallFigureScreen(fg::screens::ScreenContext& ctx, QWidget* parent)
    : FigureScreen(ctx, wallSheet(), &takeoffSheet(SheetId::W9), parent) {
  // Runs in this constructor because virtual calls made from the base constructor would miss this
  // class's overrides. The findChild lookups and connections below depend on the widgets it leads
  // to.
  build();
  addTitleBars();  // over the header and the take-off rows; the openings' is placeRowGrid's
  // Evaluated at each signal, so the handlers act on the row that is active then.
  const auto row = [this] { return PSS->activeCell().row; };
  const std::pair<const char*, Given> boxes[] = {
      {"imHTakasa", Given::Height}, {"imHUKigou", Given::Upper}, {"imHDKigou", Given::Lower}};
  for (const auto& [name, g] : boxes) {
    auto* box = findChild<ui::TextBox*>(QString::fromUtf8(name));
    // The lambda holds its own copy of the group, because the array boxes ends with the
    // constructor while the connection lives on.
    connect(box, &ui::TextBox::left, this, [this, row, g = g] { noteEdit(row(), g); });
  }
  // activated reports a choice by the user. An index set by the program while a row is being shown
  // does not send it, so the default is not taken for a given value.
  connect(findChild<QComboBox*>(QStringLiteral("cmbHUBui")), &QComboBox::activated, this,
          [this, row] { noteEdit(row(), Given::Upper); });
  connect(findChild<QComboBox*>(QStringLiteral("cmbHDBui")), &QComboBox::activated, this,
          [this, row] { noteEdit(row(), Given::Lower); });
  // Covers typing straight into PSS; a column for which groupOf returns nothing needs no mark.
  connect(PSS, &ui::Grid::cellEdited, this, [this](int r, int c) {
    if (const std::optional<Given> g = groupOf(c)) noteEdit(r, *g);
  });
  // A new connection above or below, a span left, the line's storey: the defaults follow.
  for (const char* name : {"cmbHBui0", "cmbHBui1"})
    connect(findChild<QComboBox*>(QString::fromUtf8(name)), &QComboBox::activated, this, [this, row] { refillRow(row()); });
  connect(findChild<ui::TextBox*>(QStringLiteral("imHSupan")), &ui::TextBox::left, this, [this, row] { refillRow(row()); });
  // Each row's defaults depend on the line's storey, so the whole line is refilled.
  connect(headerBox("階１"), &ui::TextBox::left, this, [this] { refillLine(); });
  connect(cmdDataUpd, &QPushButton::clicked, this, [this] {
    // The object lives until the handler ends, on the early return as well.
    const shell::codingsheet::BusyCursor busy;
    try {
      // When this throws, storeys_ still holds the earlier table and neither grid nor selection
      // has been touched.
      readStoreyTable();
    } catch (const std::exception& e) {
      shell::ui_bridge::dbError(e);
      return;
    }
    // The row shown and written by the panel is the first selected; where none is, the active
    // row (a row moved to by the keys stands selected so), else the last.
    int shown = 0;
    for (const ui::Block& b : PSS->selections()) {
      // A block can be dragged upwards, so its upper row is the smaller end: top 7 with bottom 4
      // gives 4. A top below 1 counts as row 1, and a bottom below 1 is ignored in favour of the
      // top.
      const int top = b.top < 1 ? 1 : std::min(b.top, b.bottom < 1 ? b.top : b.bottom);
      // 0 means no block was seen yet; after that the smallest upper row wins, whatever the order
      // of the blocks.
      if (shown == 0 || top < shown) shown = top;
    }
    if (shown == 0) shown = PSS->activeCell().row >= 1 ? PSS->activeCell().row : PSS->rowCount();
    // The marks already in the cells are kept, so values given by hand survive the new storey
    // table.
    fillRows(false);
    PSS->setActiveCell({shown, wallSheet().enterFirst});
    PSS->select(ui::Block::rows(shown, shown));
    // Asked for outright: the active cell may be where it was before, and the panel still has to
    // take over the refilled values.
    showGridRow(shown);
    findChild<QWidget*>(QStringLiteral("cmbHBui0"))->setFocus();
  });
}

// cells[0] is column 1, the row number, so a column's value is found at its number less one.
std::vector<std::string> WallFigureScreen::cellsOf(int row) const {
  std::vector<std::string> out;
  for (int c = 1; c <= PSS->columnCount(); ++c) out.push_back(PSS->text(row, c).toStdString());
  return out;
}

// Index c belongs to column c + 1. The loop starts at 1 to leave the row number out, and it writes
// a cell only where the text differs from what the grid shows.
void WallFigureScreen::setCells(int row, const std::vector<std::string>& cells) {
  for (std::size_t c = 1; c < cells.size(); ++c)
    if (PSS->text(row, int(c) + 1).toStdString() != cells[c]) PSS->setText(row, int(c) + 1, qt(cells[c]));
}

// The values come from storage, so they are marked before any default is added.
void WallFigureScreen::lineShown() { fillRows(true); }

void WallFigureScreen::fillRows(bool loaded) {
  // Stops at the last row with data, which keeps the spare rows below it blank.
  for (int r = 1; r <= PSS->lastRowWithData(); ++r) {
    std::vector<std::string> cells = cellsOf(r);
    // Must precede fillDefaults, after which stored values and defaults look the same in the
    // cells.
    if (loaded) markGiven(cells);
    fillDefaults(cells, storeys_, headerBox("階１")->text().toStdString());
    setCells(r, cells);
  }
}

void WallFigureScreen::refillRow(int row) {
  // Drops calls without a row and signals raised while the frame is loading.
  if (row < 1 || loading()) return;
  std::vector<std::string> cells = cellsOf(row);
  fillDefaults(cells, storeys_, headerBox("階１")->text().toStdString());
  setCells(row, cells);
  // Only the active row is shown in the panel, so there is nothing to refresh after filling
  // another.
  if (row == PSS->activeCell().row) showGridRow(row);
}

void WallFigureScreen::refillLine() {
  if (loading()) return;
  // Not marked again: a default from the former storey would otherwise count as given and stay
  // where it is.
  fillRows(false);
  showGridRow(PSS->activeCell().row);
}

void WallFigureScreen::useStoreyDefault(Given g) {
  const int row = PSS->activeCell().row;
  if (row < 1) return;
  std::vector<std::string> cells = cellsOf(row);
  // Qualified because the method of the same name hides the namespace's function inside the class.
  wall_figure::useStoreyDefault(cells, g, storeys_, headerBox("階１")->text().toStdString());
  setCells(row, cells);
  showGridRow(row);
}

// Lets the rule function update the row's marks, then tints the boxes to match. The row comes from
// the caller, since a cell edited in the grid names its own row.
void WallFigureScreen::noteEdit(int row, Given g) {
  if (row < 1) return;
  std::vector<std::string> cells = cellsOf(row);
  wall_figure::noteEdit(cells, g);
  setCells(row, cells);
  rowShown(row);
}

void WallFigureScreen::textPopUpItems(ui::TextBox* box, QMenu& menu) {
  // The height and member boxes offer the storey table's value again, ticked while it shows;
  // the other boxes show the item disabled.
  const std::pair<const char*, Given> groups[] = {
      {"imHTakasa", Given::Height}, {"imHUKigou", Given::Upper}, {"imHDKigou", Given::Lower}};
  std::optional<Given> group;
  // A box outside the three leaves group empty, and with it the item disabled, unticked and
  // unconnected.
  for (const auto& [name, g] : groups)
    if (box->objectName() == QLatin1String(name)) group = g;
  const int r = PSS->activeCell().row;
  QAction* use = menu.addAction(QStringLiteral("階基準情報を使用"));
  use->setObjectName(QStringLiteral("mnu_PopUp2_UseT"));
  use->setCheckable(true);
  use->setEnabled(group && r >= 1);
  // Evaluation stops at the first false condition, so neither *group nor row r is read unless both
  // exist.
  use->setChecked(group && r >= 1 && !isGiven(cellsOf(r), *group));
  // Captures the group by value, as the local is gone when the item is triggered.
  if (group) connect(use, &QAction::triggered, this, [this, g = *group] { useStoreyDefault(g); });
  menu.addSeparator();
}

// Leaves the row offered by the frame unused and builds a strip of its own, headerKind_, which
// placeRowGrid later puts under the header.
void WallFigureScreen::buildHeaderExtras(QHBoxLayout*) {
  // The wall kind and the structure division on the header's second row, under its boxes.
  headerKind_ = new QWidget(this);
  headerKind_->setObjectName(QStringLiteral("TPic2"));
  headerKind_->setAutoFillBackground(true);
  headerKind_->setPalette(QPalette(QColor(192, 255, 192)));
  auto* row = new QHBoxLayout(headerKind_);
  row->setContentsMargins(4, 0, 4, 2);
  // The wall kind: an option pair, entered by Enter on its chosen button.
  auto* pair = new QWidget(headerKind_);
  pair->setObjectName(QStringLiteral("opT1"));
  auto* l = new QHBoxLayout(pair);
  l->setContentsMargins(0, 0, 0, 0);
  const char* kinds[] = {"一般壁", "地下壁"};
  for (int i = 0; i < 2; ++i) {
    opT1[std::size_t(i)] = new QRadioButton(QString::fromUtf8(kinds[i]), pair);
    opT1[std::size_t(i)]->setObjectName(QStringLiteral("opT1_%1").arg(i));
    opT1[std::size_t(i)]->installEventFilter(this);
    l->addWidget(opT1[std::size_t(i)]);
    // clicked is not sent by setChecked, so showing a line changes the buttons without storing
    // anything.
    connect(opT1[std::size_t(i)], &QRadioButton::clicked, this, [this] {
      // Stores the kind first, then adapts the inputs, the picture and the mark prefix to it.
      storeHeaderExtras(currentListRow());
      showWallKind();
      // The member below of the active row: pale yellow while it follows the storey (an empty
      // row's too), white once given by hand.
      if (isBasement()) {
        const int row = PSS->activeCell().row;
        QWidget* below = findChild<QWidget*>(QStringLiteral("imHDKigou"));
        QPalette p = below->palette();
        // isGiven is asked only when a row is active; without one the box takes the yellow.
        p.setColor(QPalette::Base, row >= 1 && isGiven(cellsOf(row), Given::Lower) ? QColor(Qt::white)
                                                                                  : QColor(255, 255, 192));
        below->setPalette(p);
      }
    });
  }
  // Set before toggled is connected, so the focus proxy is given its first value by hand on the
  // next line.
  opT1[0]->setChecked(true);
  pair->setFocusProxy(opT1[0]);
  // Focus meant for opT1 lands on the button that is checked. toggled also comes when the program
  // changes the choice, so the proxy follows a newly shown line too.
  connect(opT1[1], &QRadioButton::toggled, this, [this, pair](bool on) { pair->setFocusProxy(opT1[on ? 1 : 0]); });
  row->addWidget(pair);
  // The line's structure division: a list of the project's chosen divisions; a code the list
  // lacks shows no choice and is kept.
  QComboBox* division = addDivisionCombo(row, NoDivision::Keep);
  division->setObjectName(QStringLiteral("cmbKutaiKbn"));
  row->addStretch();
}

void WallFigureScreen::showHeaderExtras(int listRow) {
  // Any code other than B, an empty one included, checks the first button; checking one clears the
  // other.
  opT1[listCell(listRow, "地下壁指示").trimmed() == QLatin1String("B") ? 1 : 0]->setChecked(true);
  showWallKind();
  // A line within one storey shows 階（２） blank, as it is stored.
  ui::TextBox* second = headerBox("階２");
  // Both storeys are brought to the stored two-character form before they are compared, so a
  // difference in padding alone does not make them two storeys.
  const std::string stored = fg::storeText(listCell(listRow, "階２").toStdString(), 2, fg::Store::Floor);
  if (!second->text().trimmed().isEmpty() &&
      stored == fg::storeText(listCell(listRow, "階１").toStdString(), 2, fg::Store::Floor)) {
    // A line from storey 3 to 3 shows the second box blank, one from 3 to 5 keeps it. Box and list
    // cell are emptied together so that they go on agreeing.
    second->clear();
    setListCell("階２", QStringLiteral("  "));
  }
}

void WallFigureScreen::showWallKind() {
  // The member below is a basement wall's: an ordinary wall hides its inputs (its values stay).
  const bool basement = isBasement();
  for (const char* name : {"lblHDBui", "cmbHDBui", "imHDKigou"})
    if (QWidget* w = findChild<QWidget*>(QString::fromUtf8(name))) w->setVisible(basement);
  // Null as long as buildRowArea has not run.
  if (picture) picture->setBasement(basement);
  // Both prefixes are two characters long; the ordinary wall's W has a blank in front.
  setMarkPrefix(basement ? QStringLiteral("BW") : QStringLiteral(" W"));
}

void WallFigureScreen::storeHeaderExtras(int listRow) {
  // The buttons speak for the line on display, so a call for another row, or for none, must not
  // store their state.
  if (listRow < 1 || listRow != currentListRow()) return;
  // "B" marks a basement wall, a blank an ordinary one: a code the screen does not know shows an
  // ordinary wall and is stored as one.
  setListCell("地下壁指示", isBasement() ? QStringLiteral("B") : QStringLiteral(" "));
}

// Lays out the wall's picture with its connections and main boxes beside the tabs of the item
// panel; the place to their left is filled later by placeRowGrid. Inputs are bound to grid columns
// by Japanese field names. Their object names are repeated as text in the constructor, rowShown,
// showWallKind and focusOrder and have to be kept the same.
void WallFigureScreen::buildRowArea(QWidget* area) {
  const fg::FigureSheet& s = wallSheet();
  const auto at = [&s](const char* field) { return s.columnOf(field); };
  // The box takes its width from the sheet's column, so there is one place to change it.
  const auto text = [this, &s](QWidget* parent, const QString& name, const char* field) {
    return addRowText(parent, name, s.columnOf(field), s.column(s.columnOf(field)).width);
  };
  const auto combo = [this, &s](QWidget* parent, const QString& name, const char* field,
                                std::vector<fg::Choice> choices, int width) {
    return addRowCombo(parent, name, s.columnOf(field), std::move(choices), width);
  };
  const auto grid = [](QWidget* page) {
    auto* g = new QGridLayout(page);
    g->setContentsMargins(4, 4, 4, 4);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    return g;
  };
  const auto label = [](QWidget* parent, const char* caption) { return new QLabel(QString::fromUtf8(caption), parent); };

  auto* row = new QHBoxLayout(area);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(4);
  takeoffRow_ = row;  // the row grid goes first (placeRowGrid)

  // The wall's picture with its connections around it (上 over it, 下 under it, 左 and 右 beside
  // it), the span, storey height, members above and below and the vertical bars under them.
  auto* wall = new QWidget(area);
  wall->setObjectName(QStringLiteral("HPIC2"));
  auto* wl = new QVBoxLayout(wall);
  wl->setContentsMargins(2, 0, 2, 0);
  wl->setSpacing(2);
  auto* cl = new QGridLayout;
  cl->setHorizontalSpacing(2);
  cl->setVerticalSpacing(2);
  picture = new WallPicture(wall);
  picture->setObjectName(QStringLiteral("H_Pic"));
  // The order matches WallPicture's codes and the columns from kTopColumn on, which rowShown reads
  // by the same index.
  const char* sides[] = {"接続上", "接続下", "接続左", "接続右"};
  const char* captions[] = {"上", "下", "左", "右"};
  // Row and column in a grid of three by three around the picture at (1, 1): i = 2, 左, goes to row
  // 1, column 0.
  const int places[][2] = {{0, 1}, {2, 1}, {1, 0}, {1, 2}};
  for (int i = 0; i < 4; ++i) {
    auto* side = new QHBoxLayout;
    side->setSpacing(2);
    side->addWidget(label(wall, captions[i]));
    side->addWidget(combo(wall, QStringLiteral("cmbHBui%1").arg(i), sides[i],
                          i < 2 ? topBottomConnections() : sideConnections(), 92));
    cl->addLayout(side, places[i][0], places[i][1], Qt::AlignCenter);
  }
  cl->addWidget(picture, 1, 1, Qt::AlignCenter);
  // Shares cell (0, 0), the free corner beside the upper connection.
  cl->addWidget(label(wall, "接続部位"), 0, 0, Qt::AlignLeft | Qt::AlignTop);
  wl->addLayout(cl);
  auto* ml = new QGridLayout;
  ml->setHorizontalSpacing(4);
  ml->setVerticalSpacing(2);
  ml->addWidget(label(wall, "ｽﾊﾟﾝ"), 0, 0);
  // Span and storey height share one cell two columns wide, so the rows below can keep a combo and
  // a box in those columns.
  auto* spanAndHeight = new QHBoxLayout;
  spanAndHeight->addWidget(text(wall, QStringLiteral("imHSupan"), "スパン"));
  spanAndHeight->addWidget(label(wall, "階高"));
  spanAndHeight->addWidget(text(wall, QStringLiteral("imHTakasa"), "階高"));
  spanAndHeight->addStretch();
  ml->addLayout(spanAndHeight, 0, 1, 1, 2);
  ml->addWidget(label(wall, "直上階取合"), 1, 0);
  ml->addWidget(combo(wall, QStringLiteral("cmbHUBui"), "直上階部位", upperMembers(), 80), 1, 1);
  ml->addWidget(text(wall, QStringLiteral("imHUKigou"), "直上階記号寸法"), 1, 2);
  QLabel* lower = label(wall, "直下階取合");
  // The name lets showWallKind hide this caption together with the combo and the box of the row.
  lower->setObjectName(QStringLiteral("lblHDBui"));
  ml->addWidget(lower, 2, 0);
  ml->addWidget(combo(wall, QStringLiteral("cmbHDBui"), "直下階部位", lowerMembers(), 80), 2, 1);
  ml->addWidget(text(wall, QStringLiteral("imHDKigou"), "直下階記号寸法"), 2, 2);
  ml->addWidget(label(wall, "縦筋指示"), 3, 0);
  ml->addWidget(combo(wall, QStringLiteral("cmbPanel"), "縦筋指示", verticalBars(), 166), 3, 1, 1, 2);
  wl->addLayout(ml);
  wl->addStretch();
  // Fixed in width, so spare room goes to the stretch at the end of the row and does not pull the
  // connections away from the picture.
  wall->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  row->addWidget(wall);
  cmdDataUpd = addTopButton(QStringLiteral("最新の情報に更新"), "cmdDataUpd");

  // The five tabs of the item panel.
  TabST = new QTabWidget(area);
  TabST->setObjectName(QStringLiteral("TabST"));
  auto* common = new QWidget;
  auto* c1 = grid(common);
  const std::pair<const char*, std::pair<const char*, const char*>> counts[] = {
      {"個 所", {"imHPKasyo", "個所"}}, {"面 数", {"imHPMensu", "面数"}},
      {"ｺｰﾅｰ補強筋個所", {"imHPCKasyo", "コーナー個所"}}, {"柱 巾", {"imHPHaba", "柱巾"}}, {"Ｉ Ｄ", {"imId", "ＩＤ"}}};
  int r = 0;
  for (const auto& [caption, box] : counts) {
    c1->addWidget(label(common, caption), r, 0);
    // r is stepped here, after the caption has used it. The five entries fill rows 0 to 4, which
    // leaves rows 5 and 6 to the formwork and row 7 to the stretch.
    c1->addWidget(text(common, QString::fromUtf8(box.first), box.second), r++, 1);
  }
  c1->addWidget(label(common, "型枠種別 面①"), r, 0);
  // Has no choices yet; loadCodeLists supplies them, as it does for the connection formwork on the
  // next page.
  c1->addWidget(combo(common, QStringLiteral("cmbPKatawaku0"), "型枠面①", {}, 130), r++, 1);
  c1->addWidget(label(common, "面②"), r, 0);
  c1->addWidget(combo(common, QStringLiteral("cmbPKatawaku1"), "型枠面②", {}, 130), r++, 1);
  c1->setRowStretch(r, 1);

  auto* option = new QWidget;
  auto* c2 = grid(option);
  c2->addWidget(label(option, "接続型枠種別"), 0, 0, 1, 2);
  c2->addWidget(label(option, "区分"), 0, 2);
  const char* formwork[][3] = {{"上", "型枠上", "接続躯体区分上"}, {"左", "型枠左", "接続躯体区分左"}, {"右", "型枠右", "接続躯体区分右"}};
  for (int i = 0; i < 3; ++i) {
    c2->addWidget(label(option, formwork[i][0]), i + 1, 0);
    c2->addWidget(combo(option, QStringLiteral("cmbHPKatawaku%1").arg(i), formwork[i][1], {}, 130), i + 1, 1);
    c2->addWidget(text(option, QStringLiteral("imtHPKatawaku%1").arg(i), formwork[i][2]), i + 1, 2);
  }
  c2->addWidget(label(option, "ﾊﾝﾁ 成"), 4, 0);
  c2->addWidget(text(option, QStringLiteral("ImHPHanchiS"), "ハンチ成"), 4, 1, Qt::AlignLeft);
  c2->addWidget(label(option, "長さ"), 5, 0);
  c2->addWidget(text(option, QStringLiteral("ImHPHanchiN"), "ハンチ長さ"), 5, 1, Qt::AlignLeft);
  c2->addWidget(label(option, "溶接 縦筋"), 6, 0);
  c2->addWidget(text(option, QStringLiteral("imHPYosetsuY"), "溶接縦タイプ"), 6, 1, Qt::AlignLeft);
  c2->addWidget(label(option, "横筋"), 7, 0);
  c2->addWidget(text(option, QStringLiteral("imHPYosetsuX"), "溶接横タイプ"), 7, 1, Qt::AlignLeft);
  c2->setRowStretch(8, 1);

  auto* slit = new QWidget;
  auto* c3 = grid(slit);
  c3->addWidget(label(slit, "ｽﾘｯﾄ補強筋個所"), 0, 0, 1, 5);
  c3->addWidget(label(slit, "縦"), 1, 0);
  c3->addWidget(text(slit, QStringLiteral("imHPSKasyo"), "スリット個所"), 1, 1);
  c3->addWidget(label(slit, "横"), 1, 3, Qt::AlignRight);
  c3->addWidget(text(slit, QStringLiteral("imHPSKasyoYoko"), "スリット軸補強横個所"), 1, 4);
  c3->addWidget(label(slit, "位置"), 2, 1);
  c3->addWidget(label(slit, "自動計算"), 2, 2);
  c3->addWidget(label(slit, "長さ"), 2, 3);
  c3->addWidget(label(slit, "厚"), 2, 4);
  const char* slitSides[][5] = {{"左", "スリット個所左", "スリット左自計", "スリット左長さ", "スリット厚左"},
                                {"右", "スリット個所右", "スリット右自計", "スリット右長さ", "スリット厚右"},
                                {"下", "スリット個所下", "スリット下自計", "スリット下長さ", "スリット厚下"}};
  const char* positions[] = {"imHPSKasyoL", "imHPSKasyoR", "imHPSKasyoD"};
  for (int i = 0; i < 3; ++i) {
    c3->addWidget(label(slit, slitSides[i][0]), i + 3, 0);
    c3->addWidget(text(slit, QString::fromUtf8(positions[i]), slitSides[i][1]), i + 3, 1);
    auto* check = new QCheckBox(slit);
    check->setObjectName(QStringLiteral("Check1_%1").arg(i));
    // Ties the check box to its grid column, as the text boxes are tied by their field names.
    addRowBox(at(slitSides[i][2]), check);
    c3->addWidget(check, i + 3, 2, Qt::AlignCenter);
    c3->addWidget(text(slit, QStringLiteral("imNumber1_%1").arg(i), slitSides[i][3]), i + 3, 3);
    // Thicknesses take up the numbering after the three lengths: for 下, i = 2, the length is
    // imNumber1_2 and the thickness imNumber1_5.
    c3->addWidget(text(slit, QStringLiteral("imNumber1_%1").arg(i + 3), slitSides[i][4]), i + 3, 4);
  }
  c3->setRowStretch(6, 1);

  auto* bars = new QWidget;
  auto* c4 = new QVBoxLayout(bars);
  auto* note = new QLabel(QStringLiteral("縦筋指示\n 1:最下階  2:一般階  3:最上階\n 4:最下階(差筋なし)\n 5:最下最上階\n"
                                         " 6:最下最上階(差筋なし)\n空白は上下の接続から決まります。"),
                          bars);
  note->setObjectName(QStringLiteral("imgTatekin"));
  c4->addWidget(note);
  c4->addStretch();

  auto* height = new QWidget;
  auto* c5 = grid(height);
  c5->addWidget(label(height, "高所分高さ"), 0, 0);
  c5->addWidget(text(height, QStringLiteral("imtKoshoH"), "高所分高さ"), 0, 1, 1, 2, Qt::AlignLeft);
  c5->addWidget(label(height, "部位"), 1, 1);
  c5->addWidget(label(height, "記号"), 1, 2);
  const char* junctions[][5] = {{"下取合", "imtUToriaiPart", "下取合部位", "imtUToriaiMark", "下取合記号"},
                                {"左取合", "imtLToriaiPart", "左取合部位", "imtLToriaiMark", "左取合記号"},
                                {"右取合", "imtRToriaiPart", "右取合部位", "imtRToriaiMark", "右取合記号"}};
  for (int i = 0; i < 3; ++i) {
    c5->addWidget(label(height, junctions[i][0]), i + 2, 0);
    c5->addWidget(text(height, QString::fromUtf8(junctions[i][1]), junctions[i][2]), i + 2, 1);
    c5->addWidget(text(height, QString::fromUtf8(junctions[i][3]), junctions[i][4]), i + 2, 2);
  }
  // Object name, caption and field name of the two check boxes, which stand in rows 5 and 6 below
  // the junctions.
  const char* floorBars[][3] = {{"chk_UYukahokyo", "床接続補強筋(上部)", "上床接続補強筋指示"},
                           {"chk_SYukahokyo", "床接続補強筋(下部)", "下床接続補強筋指示"}};
  for (int i = 0; i < 2; ++i) {
    auto* check = new QCheckBox(QString::fromUtf8(floorBars[i][1]), height);
    check->setObjectName(QString::fromUtf8(floorBars[i][0]));
    addRowBox(at(floorBars[i][2]), check);
    c5->addWidget(check, 5 + i, 0, 1, 3, Qt::AlignLeft);
  }
  c5->setRowStretch(7, 1);

  TabST->addTab(common, QStringLiteral(" 共通"));
  TabST->addTab(option, QStringLiteral("ｵﾌﾟｼｮﾝ"));
  TabST->addTab(slit, QStringLiteral("ｽﾘｯﾄ"));
  TabST->addTab(bars, QStringLiteral("縦筋"));
  TabST->addTab(height, QStringLiteral("高所"));
  TabST->setFixedWidth(240);
  // A tab chosen gives the focus to its first box (共通 the column width, ｵﾌﾟｼｮﾝ the top formwork,
  // ｽﾘｯﾄ the left slit's check box); 縦筋 and 高所 leave it where it is.
  connect(TabST, &QTabWidget::tabBarClicked, this, [this](int i) {
    // In the order of the first three tabs; the index passed by the signal is used directly.
    static const char* const first[] = {"imHPHaba", "cmbHPKatawaku0", "Check1_0"};
    // A click beside the tabs gives -1. For the last two pages the tab widget changes the page by
    // itself.
    if (i < 0 || i > 2) return;
    // tabBarClicked arrives before the tab widget has changed its page, and a box on a hidden page
    // cannot take the focus, so the page is brought to the front first.
    TabST->setCurrentIndex(i);
    if (QWidget* w = findChild<QWidget*>(QString::fromUtf8(first[i]))) w->setFocus();
  });
  row->addWidget(TabST);
  row->addStretch();
}

void WallFigureScreen::readStoreyTable() {
  // The storey table open in its sheet writes what is typed there first.
  shell::lookups::saveOpenStoreyGrids(context().project, 2, shell::lookups::loadedListSheets());
  // Has to follow the save: what was typed into an open sheet gets into this read only by way of
  // it.
  storeys_ = readStoreys(context().project);
}

void WallFigureScreen::loadCodeLists() {
  readStoreyTable();
  // Kept as a member because the opening grids' key handler and takeRows look up wire texts in it
  // as well.
  wires_ = readWires(context().project);
  for (int i = 0; i < 2; ++i) {
    auto* c = findChild<QComboBox*>(QStringLiteral("cmbPWaiya%1").arg(i));
    // Emptied first, so that loading the lists again does not add the wires a second time.
    c->clear();
    for (const fg::Choice& w : wires_) c->addItem(qt(w.text));
  }
  // The project's formwork kinds; a code not among them shows bare and stays until a choice.
  std::vector<fg::Choice> forms = {{" ", " "}};
  for (fg::Choice& f : fg::formworkChoices(context().project, ":")) forms.push_back(std::move(f));
  const fg::FigureSheet& s = wallSheet();
  // Set before forms may be emptied below, so the two wall faces keep their blank choice even
  // where the project has no formwork.
  for (const char* f : {"型枠面①", "型枠面②"}) setChoices(s.columnOf(f), forms);
  // The connection formwork lists nothing, not even the blank, while 物件概要３型枠 is empty.
  if (context().project.query("SELECT count(*) AS n FROM 物件概要３型枠")[0].integer("n") == 0) forms.clear();
  for (const char* f : {"型枠上", "型枠左", "型枠右"}) setChoices(s.columnOf(f), forms);
}

void WallFigureScreen::rowShown(int row) {
  // Blank codes stand for no connection, which is also what is shown when no row is active.
  std::array<char, 4> codes = {' ', ' ', ' ', ' '};
  if (row >= 1)
    for (int i = 0; i < 4; ++i) {
      // The cell may show a whole choice text; choiceCode reduces it to the code, whose first
      // character is what the picture needs.
      const std::string code =
          fg::choiceCode(wallSheet().column(kTopColumn + i), PSS->text(row, kTopColumn + i).toStdString());
      codes[std::size_t(i)] = code.empty() ? ' ' : code[0];
    }
  picture->setConnections(codes);
  // A storey default shows pale yellow.
  const std::vector<std::string> cells = row >= 1 ? cellsOf(row) : std::vector<std::string>();
  // Rows without data are left white, although none of their values was given by hand.
  const bool data = row >= 1 && fg::cellsHoldData(wallSheet(), cells);
  const std::pair<const char*, Given> boxes[] = {{"imHTakasa", Given::Height}, {"cmbHUBui", Given::Upper},
                                                 {"imHUKigou", Given::Upper},  {"cmbHDBui", Given::Lower},
                                                 {"imHDKigou", Given::Lower}};
  for (const auto& [name, g] : boxes) {
    QWidget* w = findChild<QWidget*>(QString::fromUtf8(name));
    QPalette p = w->palette();
    // The white has to be set too, or the yellow of the previous row would stay on the box.
    p.setColor(QPalette::Base, data && !isGiven(cells, g) ? QColor(255, 255, 192) : QColor(Qt::white));
    w->setPalette(p);
  }
  // A slit calculated by itself greys its length box.
  for (int i = 0; i < 3; ++i) {
    const auto* check = findChild<QCheckBox*>(QStringLiteral("Check1_%1").arg(i));
    QWidget* length = findChild<QWidget*>(QStringLiteral("imNumber1_%1").arg(i));
    QPalette p = length->palette();
    // Goes by the check box in the panel, not by the cell. Unticked, the box gets the screen's own
    // base colour back.
    p.setColor(QPalette::Base, check->isChecked() ? QColor(192, 192, 192) : palette().color(QPalette::Base));
    length->setPalette(p);
  }
}

// Depends on the tab pages in front: the boxes of hidden pages are left out, so the order changes
// with the tab and must not be cached by a caller.
std::vector<QString> WallFigureScreen::focusOrder() const {
  // The header, the row grid and the row's main boxes; then the page of the item tabs shown (縦筋
  // has none); then the opening grid of the tab shown and its panel.
  static const std::vector<const char*> head = {
      "Close",    "TSS",      "imTMei",   "imTKai0",  "imTKai1",  "imTKigou",  "imShukei",  "opT1",     "cmbKutaiKbn",
      "PSS",      "cmbHBui0", "cmbHBui1", "cmbHBui2", "cmbHBui3", "imHSupan",  "imHTakasa", "cmbHUBui", "imHUKigou",
      "cmbHDBui", "imHDKigou", "cmbPanel"};
  // Indexed by the tab number. The empty entry holds the place of 縦筋, so that 高所 stays at index 4.
  static const std::vector<const char*> pages[] = {
      {"imHPHaba", "imHPKasyo", "imHPMensu", "imHPCKasyo", "imId", "cmbPKatawaku0", "cmbPKatawaku1"},
      {"cmbHPKatawaku0", "imtHPKatawaku0", "cmbHPKatawaku1", "imtHPKatawaku1", "cmbHPKatawaku2", "imtHPKatawaku2",
       "ImHPHanchiS", "ImHPHanchiN", "imHPYosetsuY", "imHPYosetsuX"},
      {"Check1_0", "imNumber1_0", "imNumber1_3", "Check1_1", "imNumber1_1", "imNumber1_4", "Check1_2", "imNumber1_2",
       "imNumber1_5", "imHPSKasyo", "imHPSKasyoYoko", "imHPSKasyoL", "imHPSKasyoR", "imHPSKasyoD"},
      {},
      {"imtKoshoH", "imtUToriaiPart", "imtUToriaiMark", "imtLToriaiPart", "imtLToriaiMark", "imtRToriaiPart",
       "imtRToriaiMark", "chk_UYukahokyo", "chk_SYukahokyo"}};
  static const std::vector<const char*> panel = {"cmbPBui0", "cmbPBui1",   "cmbPBui2",   "cmbPBui3",
                                                 "cmbPWaiya0", "imPYKasyo0", "cmbPWaiya1", "imPYKasyo1"};
  std::vector<QString> order;
  for (const char* n : head) order.push_back(QString::fromUtf8(n));
  // TabST is null until buildRowArea has run; the first page is assumed until then.
  const int page = TabST ? TabST->currentIndex() : 0;
  if (page >= 0 && page < int(std::size(pages)))
    for (const char* n : pages[page]) order.push_back(QString::fromUtf8(n));
  // One of the two opening grids, PSS0 or PSS1 as buildOpeningGrid names them; the grid behind the
  // other tab is passed over.
  order.push_back(QStringLiteral("PSS%1").arg(int(openingKind())));
  for (const char* n : panel) order.push_back(QString::fromUtf8(n));
  return order;
}

bool WallFigureScreen::seqSearchFrom(const QWidget* w) const {
  // The wall kind's buttons take Enter only.
  return std::find(opT1.begin(), opT1.end(), w) == opT1.end();
}

bool WallFigureScreen::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the last wire count goes back to the line list.
  if (event->type() == QEvent::KeyPress && watched->objectName() == QLatin1String("imPYKasyo1")) {
    // The type test above makes this cast valid.
    auto* k = static_cast<QKeyEvent*>(event);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
      ui::FocusRing::focusByKey(TSS, false);
      // Taking the event here keeps the Enter from reaching the box after the focus has moved.
      return true;
    }
  }
  // Everything else goes on to the frame, which would otherwise lose the events of the widgets
  // filtered through this object.
  return FigureScreen::eventFilter(watched, event);
}

// Gives a single line of headings, since each column left visible has a band to itself.
std::vector<std::vector<ui::HeadingBand>> WallFigureScreen::gridHeadings() const {
  // The row grid shows span, storey height and SEQ only (placeRowGrid).
  return {{{1, 1, QStringLiteral("No")},
           {wallSheet().columnOf("スパン"), wallSheet().columnOf("スパン"), QStringLiteral("ｽﾊﾟﾝ")},
           {kHeightColumn, kHeightColumn, QStringLiteral("階高")},
           {kSeqColumn, kSeqColumn, QStringLiteral("SEQ")}}};
}

// --- the opening grids ----------------------------------------------------------------------------

namespace {

// Indexed by the value of Opening, which is also the tab number.
const char* kOpeningPageCaption[] = {"建 具", "開 口"};

// Whole opening rows copy under this tag; a block of cells under none.
QString openingTag() { return QStringLiteral("H7_SubP"); }

}  // namespace

// Rearranges what the earlier build steps made: the wall kind goes under the header, the row grid
// into the take-off row, the openings below. headerKind_ and takeoffRow_ must exist by now, so
// buildHeaderExtras and buildRowArea have to run before it.
void WallFigureScreen::placeRowGrid(QVBoxLayout* right, QWidget* rowGrid) {
  if (QWidget* header = findChild<QWidget*>(QStringLiteral("TPic")))
    right->insertWidget(right->indexOf(header) + 1, headerKind_);
  // The row grid shows span, storey height and SEQ, first in the take-off rows' area: the item
  // panel beside it holds the rest of the row.
  int width = 0;
  for (int c = 1; c <= PSS->columnCount(); ++c) {
    const bool shown = c == 1 || c == wallSheet().columnOf("スパン") || c == kHeightColumn || c == kSeqColumn;
    // The columns are hidden, not removed: their cells still hold the rest of the row, and cellsOf
    // and the item panel go on using the same column numbers.
    PSS->setColumnHidden(c, !shown);
    if (shown) width += PSS->columnWidthPixels(c);
  }
  rowGrid->setFixedWidth(width + 22);
  // Index 0 puts the grid to the left of the picture and the tabs, which buildRowArea has added
  // already.
  takeoffRow_->insertWidget(0, rowGrid);
  // With a stretch of 0 here and 1 for the openings below, spare height goes to the opening grids.
  if (QWidget* area = findChild<QWidget*>(QStringLiteral("picMain"))) right->setStretchFactor(area, 0);

  // The openings under theirs: the grid of each tab, the panel below them.
  right->addWidget(fg::screens::titleBar(this, QStringLiteral("Imlbl2"), QStringLiteral("開口部情報")));
  auto* openings = new QWidget(this);
  openings->setObjectName(QStringLiteral("cPic2"));
  openings->setAutoFillBackground(true);
  openings->setPalette(QPalette(QColor(192, 255, 192)));
  auto* column = new QVBoxLayout(openings);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(2);
  PTab = new QTabWidget(openings);
  PTab->setObjectName(QStringLiteral("PTab"));
  // The order has to follow the enum values, since the tab number is used as the index into
  // openingGrids.
  for (Opening kind : {Opening::Fitting, Opening::Size}) {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    // Needs the page's horizontal layout in place; buildOpeningGrid adds its column to it.
    openingGrids[std::size_t(kind)] = buildOpeningGrid(kind, page);
    PTab->addTab(page, QString::fromUtf8(kOpeningPageCaption[int(kind)]));
  }
  // 建具 n 件, 開口 n 件 beside the tabs.
  auto* counts = new QWidget(PTab);
  counts->setObjectName(QStringLiteral("picTabP"));
  auto* cl = new QHBoxLayout(counts);
  cl->setContentsMargins(4, 0, 4, 0);
  for (int i = 0; i < 2; ++i) {
    cl->addWidget(new QLabel(i == 0 ? QStringLiteral("建具") : QStringLiteral("  開口"), counts));
    openingCounts[std::size_t(i)] = new QLabel(QStringLiteral("0"), counts);
    openingCounts[std::size_t(i)]->setObjectName(QStringLiteral("pLbl2_%1").arg(i));
    openingCounts[std::size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    openingCounts[std::size_t(i)]->setMinimumWidth(24);
    cl->addWidget(openingCounts[std::size_t(i)]);
    cl->addWidget(new QLabel(QStringLiteral("件"), counts));
  }
  PTab->setCornerWidget(counts, Qt::TopRightCorner);
  column->addWidget(PTab, 1);
  openingPanel_ = buildOpeningPanel();
  column->addWidget(openingPanel_);
  right->addWidget(openings, 1);
  // Connected after the pages and the panel are made. Adding the first tab already sends
  // currentChanged, and showOpening needs the panel's widgets.
  connect(PTab, &QTabWidget::currentChanged, this, [this](int) { showOpening(openingGrid()); });
  // A tab chosen gives the focus to its grid.
  connect(PTab, &QTabWidget::tabBarClicked, this, [this](int i) {
    // A click beside the tabs gives -1, which is no index into openingGrids.
    if (i < 0) return;
    // The page is changed here because its grid can take the focus only when it is visible, and
    // the signal comes before the tab widget's own change.
    PTab->setCurrentIndex(i);
    openingGrids[std::size_t(i)]->setFocus();
  });
}

// One panel serves both grids and stands for the active row of the one in front. Each input writes
// back through panelToOpening with the number of its grid column.
QWidget* WallFigureScreen::buildOpeningPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("openingPanel"));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  // The connections with the opening's picture.
  auto* connection = new QWidget(panel);
  connection->setObjectName(QStringLiteral("PPic0"));
  auto* g = new QGridLayout(connection);
  g->setContentsMargins(2, 2, 2, 2);
  g->setHorizontalSpacing(4);
  g->setVerticalSpacing(2);
  g->addWidget(new QLabel(QStringLiteral("接続情報"), connection), 0, 0, 1, 4);
  const char* sides[] = {"上", "下", "左", "右"};
  for (int i = 0; i < 4; ++i) {
    // Two captions to a row, each followed by its combo: i = 2, 左, stands in row 2, column 0 and
    // its combo in column 1.
    g->addWidget(new QLabel(QString::fromUtf8(sides[i]), connection), 1 + i / 2, (i % 2) * 2);
    auto* c = new QComboBox(connection);
    c->setObjectName(QStringLiteral("cmbPBui%1").arg(i));
    c->setFixedWidth(100);
    for (const fg::Choice& ch : i < 2 ? openingTopBottom() : openingSides()) c->addItem(qt(ch.text));
    c->installEventFilter(this);
    // The connections are grid columns 3 to 6 in the same order as the combos. activated keeps
    // quiet when showOpening sets the index.
    connect(c, &QComboBox::activated, this, [this, i] { panelToOpening(3 + i); });
    g->addWidget(c, 1 + i / 2, (i % 2) * 2 + 1);
  }
  openingPicture = new OpeningPicture(connection);
  openingPicture->setObjectName(QStringLiteral("P_PicBuiW"));
  // Stands in a fifth column and spans the caption and both rows of combos.
  g->addWidget(openingPicture, 0, 4, 3, 1, Qt::AlignCenter);
  connection->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  row->addWidget(connection);
  // The wire meshes.
  auto* wires = new QWidget(panel);
  wires->setObjectName(QStringLiteral("PPic1"));
  auto* w = new QGridLayout(wires);
  w->setContentsMargins(2, 2, 2, 2);
  w->setHorizontalSpacing(4);
  w->setVerticalSpacing(2);
  w->addWidget(new QLabel(QStringLiteral("ﾜｲﾔｰﾒｯｼｭ"), wires), 0, 0);
  w->addWidget(new QLabel(QStringLiteral("種  別"), wires), 0, 1);
  w->addWidget(new QLabel(QStringLiteral("個所"), wires), 0, 2);
  for (int i = 0; i < 2; ++i) {
    w->addWidget(new QLabel(i == 0 ? QStringLiteral("①") : QStringLiteral("②"), wires), 1 + i, 0, Qt::AlignRight);
    // Left empty here; loadCodeLists fills both wire combos from the project.
    auto* c = new QComboBox(wires);
    c->setObjectName(QStringLiteral("cmbPWaiya%1").arg(i));
    c->setFixedWidth(120);
    c->installEventFilter(this);
    // The wire kinds are columns 10 and 12, and the counts, written below with 11 + 2 * i, are
    // columns 11 and 13.
    connect(c, &QComboBox::activated, this, [this, i] { panelToOpening(10 + 2 * i); });
    w->addWidget(c, 1 + i, 1);
    auto* b = new ui::TextBox(wires);
    b->setObjectName(QStringLiteral("imPYKasyo%1").arg(i));
    b->setLimit(1);
    b->setFixedWidth(24);
    // The blank and the digits 0-9 (no other digit); the frame gives the box its text pop-up.
    b->setFilter([](QChar ch) { return ch == QLatin1Char(' ') || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')); });
    b->installEventFilter(this);
    connect(b, &ui::TextBox::left, this, [this, i] { panelToOpening(11 + 2 * i); });
    w->addWidget(b, 1 + i, 2);
  }
  wires->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  row->addWidget(wires);
  row->addStretch();
  return panel;
}

// Makes the grid of one kind of opening. Both kinds have the same columns and hide what they do
// not use, so a column number means the same in both and the commands can work on either.
ui::Grid* WallFigureScreen::buildOpeningGrid(Opening kind, QWidget* page) {
  auto* grid = new ui::Grid(page);
  // PSS0 or PSS1, the names focusOrder asks for; the take-off rows' grid is PSS without a number.
  grid->setObjectName(QStringLiteral("PSS%1").arg(int(kind)));
  grid->setColumnCount(kOpeningColumns);
  for (int c = 1; c <= kOpeningColumns; ++c) {
    ui::CellStyle st;
    st.kind = ui::CellKind::Text;
    // The row number is written by numberOpenings and cannot be typed over.
    st.locked = c == 1;
    // Grid columns count from 1, openingColumns() from 0.
    const fg::GridColumn& g = openingColumns()[std::size_t(c - 1)];
    st.maxLength = std::max(g.width, 1);
    st.alignment = (g.store == fg::Store::Right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    grid->setColumnStyle(c, st);
    // A code's text is cut short rather than the grid scrolled: its code leads it.
    grid->setColumnWidthChars(c, (c >= 3 && c <= 6) || c == 10 || c == 12 ? 8.5 : std::max(g.width, 2) + 0.5);
    grid->setColumnHidden(c, g.hidden || openingHides(kind, c));
  }
  grid->setHeadersVisible(false, false);
  grid->setRowsByNumber(true);
  // Shift with the arrows and the Page keys grows the block the opening commands take.
  grid->setShiftKeysExtendBlock(true);
  auto* strip = new ui::HeadingStrip(*grid, page);
  std::vector<ui::HeadingBand> top = {{1, 1, QStringLiteral("No")},
                                      {2, 2, QStringLiteral("建 具")},
                                      {3, 6, QStringLiteral("接  続  部  位")},
                                      {7, 7, QStringLiteral("個所")},
                                      {8, 8, QStringLiteral("開口巾")},
                                      {9, 9, QStringLiteral("開口高")},
                                      {10, 11, QStringLiteral("ﾜｲﾔｰﾒｯｼｭ①")},
                                      {12, 13, QStringLiteral("ﾜｲﾔｰﾒｯｼｭ②")},
                                      {14, 15, QStringLiteral("溶接")},
                                      {16, 16, QStringLiteral("ID")},
                                      {17, 17, QStringLiteral("SEQ")}};
  std::vector<ui::HeadingBand> bottom = {{2, 2, QStringLiteral("記 号")}};
  // Columns 7, 8 and 9 are named in full by the upper line, and column 2 has its lower caption
  // above.
  for (int c = 3; c <= 15; ++c)
    if (c != 7 && c != 8 && c != 9) bottom.push_back({c, c, qt(openingColumns()[std::size_t(c - 1)].heading)});
  std::vector<ui::HeadingBand> shownTop, shownBottom;
  // A band is kept or dropped by its first column alone, so a band over several columns has to be
  // hidden as a whole or not at all.
  for (const auto& b : top)
    if (!openingHides(kind, b.first)) shownTop.push_back(b);
  for (const auto& b : bottom)
    if (!openingHides(kind, b.first)) shownBottom.push_back(b);
  strip->setLines({shownTop, shownBottom});
  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  column->addWidget(strip);
  // Four rows at the least: the take-off rows' area above needs the rest of a small screen.
  grid->setMinimumHeight(84);
  column->addWidget(grid, 1);
  // Relies on placeRowGrid having given the page a QHBoxLayout; another layout type would make
  // this cast invalid.
  static_cast<QHBoxLayout*>(page->layout())->addLayout(column, 1);

  // The first cell to type in: the fitting's mark in column 2, or the upper connection in column 3
  // for an opening entered by size.
  const int first = kind == Opening::Fitting ? 2 : 3;
  grid->onKeyPress = [this, grid](ui::KeyPress& k) {
    const char16_t u = k.ch.unicode();
    // Control characters such as Backspace or Enter are not text and go on to the grid unchanged.
    if (u < 0x20) return ui::KeyResult::Pass;
    const ui::Cell at = grid->activeCell();
    // A refused key is said, with what the column takes.
    const auto refuse = [&k](const std::function<bool(QChar)>& accepts) {
      ui::refuseTyped(k.ch, QString(), accepts);
      k.refused = true;
      return ui::KeyResult::Swallow;
    };
    if (at.col >= 3 && at.col <= 6) {
      // The key is the code: the cell shows its text ("g" gives "G:大梁").
      const auto& list = at.col <= 4 ? openingTopBottom() : openingSides();
      const auto choiceOf = [&list](QChar key) -> const fg::Choice* {
        const QChar code = key.toUpper();
        // The range test comes before the cut to char. Without it a character such as U+0147 would
        // be cut to 0x47 and taken for G.
        for (const fg::Choice& c : list)
          if (code.unicode() < 0x80 && c.code == std::string(1, char(code.unicode()))) return &c;
        return nullptr;
      };
      const fg::Choice* chosen = choiceOf(k.ch);
      if (!chosen) return refuse([&choiceOf](QChar c) { return choiceOf(c) != nullptr; });
      // The whole text replaces the cell, and Swallow below keeps the typed letter from being
      // entered on top of it.
      grid->setText(at.row, at.col, qt(chosen->text));
      showOpening(grid);
      return ui::KeyResult::Swallow;
    }
    if (at.col == 10 || at.col == 12) {
      // Takes a blank, which removes the wire, or one of the digits 1 to 3.
      const auto wire = [](QChar c) { return c == QLatin1Char(' ') || (c >= QLatin1Char('1') && c <= QLatin1Char('3')); };
      if (!wire(k.ch)) return refuse(wire);
      // A wire the project has not chosen stays as the key typed.
      QString text = QString(k.ch);
      for (const fg::Choice& c : wires_)
        if (c.code == std::string(1, char(u))) text = qt(c.text);
      grid->setText(at.row, at.col, text);
      return ui::KeyResult::Swallow;
    }
    if (at.col < 1 || at.col > kOpeningColumns) return ui::KeyResult::Swallow;
    const auto& keys = openingColumns()[std::size_t(at.col - 1)].keys;
    const auto taken = fg::acceptKey(keys, u);
    if (!taken) return refuse([&keys](QChar c) { return fg::acceptKey(keys, c.unicode()).has_value(); });
    // acceptKey may return another character than the one pressed; the grid then enters that one.
    k.ch = QChar(char16_t(*taken));
    return ui::KeyResult::Pass;
  };
  // Handles the keys that leave the cell. Where no case applies, as with Left in the very first
  // row, the key passes on to the grid.
  grid->onKeyDown = [this, grid, kind, first](const ui::KeyDown& k) {
    const ui::Cell at = grid->activeCell();
    if (k.key == Qt::Key_F7) {
      A_SeqSearch(false);
      return ui::KeyResult::Handled;
    }
    // Home goes to the first cell for typing, End to column 16.
    if ((k.key == Qt::Key_Home || k.key == Qt::Key_End) && k.modifiers == Qt::NoModifier && at.row >= 1) {
      grid->moveTo({at.row, k.key == Qt::Key_Home ? first : 16});
      return ui::KeyResult::Handled;
    }
    // Left at the start of a row goes to column 15 of the row above: from row 4, column 2 on the
    // 建具 tab to row 3, column 15.
    if (k.key == Qt::Key_Left && k.modifiers == Qt::NoModifier && at.col <= first && at.row > 1) {
      grid->moveTo({at.row - 1, 15});
      return ui::KeyResult::Handled;
    }
    // The reverse: Right from column 15 or beyond goes to the first cell of the next row, as long
    // as there is one.
    if (k.key == Qt::Key_Right && k.modifiers == Qt::NoModifier && at.col >= 15 && at.row < grid->rowCount()) {
      grid->moveTo({at.row + 1, first});
      return ui::KeyResult::Handled;
    }
    if ((k.key == Qt::Key_Return || k.key == Qt::Key_Enter) && !(k.modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
      // openingEnter works out the next cell from the kind, the place and Shift. Where it has none
      // the key is still taken, and the active cell stays.
      const auto to = openingEnter(kind, {at.row, at.col}, k.modifiers & Qt::ShiftModifier, grid->rowCount());
      if (to) grid->moveTo({to->row, to->col});
      return ui::KeyResult::Handled;
    }
    return ui::KeyResult::Pass;
  };
  connect(grid, &ui::Grid::cellEdited, this, [this, grid](int r, int c) {
    // Counts, width and height keep no trailing blanks.
    if (c >= 7 && c <= 9) {
      const QString t = grid->text(r, c);
      // Counts back over the blanks at the end: "12  " is cut to "12", and a text of blanks alone
      // becomes empty.
      qsizetype n = t.size();
      while (n > 0 && t[n - 1] == QLatin1Char(' ')) --n;
      if (n != t.size()) grid->setText(r, c, t.left(n));
    }
    countOpenings(grid);
    // The panel shows the active row, so an edit in another row does not concern it.
    if (r == grid->activeCell().row) showOpening(grid);
  });
  connect(grid, &ui::Grid::activeCellChanged, this, [this, grid](ui::Cell from, ui::Cell to) {
    // Moving within a row leaves the count alone; a change of row counts again.
    if (to.row != from.row) countOpenings(grid);
    showOpening(grid);
  });
  connect(grid, &ui::Grid::rightClicked, this, [this, grid](int, int, QPoint at) {
    // The inserting, deleting and adding of rows is open only when rows are picked by their
    // numbers; cut, copy, paste and clear also work on cells.
    const bool rows = openingRowsSelected(grid);
    // Can live on the stack, because exec returns only after the menu has closed.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnu_PopUpP"));
    menu.addAction(QStringLiteral("切り取り(&T)"), this, &WallFigureScreen::cutOpenings);
    menu.addAction(QStringLiteral("ｺﾋﾟｰ(&C)"), this, &WallFigureScreen::copyOpenings);
    menu.addAction(QStringLiteral("貼り付け(&P)"), this, &WallFigureScreen::pasteOpenings);
    menu.addAction(QStringLiteral("行挿入(空白)(&H)"), this, &WallFigureScreen::insertBlankOpenings)->setEnabled(rows);
    menu.addAction(QStringLiteral("行挿入(ｺﾋﾟｰ)(&I)"), this, &WallFigureScreen::insertCopiedOpenings)->setEnabled(rows);
    menu.addAction(QStringLiteral("ｸﾘｱ"), this, &WallFigureScreen::clearOpenings);
    // Asks before deleting; cutOpenings uses the same function with false and deletes at once.
    menu.addAction(QStringLiteral("行削除(&D)"), this, [this] { deleteOpenings(true); })->setEnabled(rows);
    menu.addAction(QStringLiteral("行追加(&G)"), this, &WallFigureScreen::addOpeningRows)->setEnabled(rows);
    menu.exec(at);
  });
  return grid;
}

std::array<bool, 9> WallFigureScreen::openingMarksShown() const { return openingPicture->marks(); }

// Gives null while there are no tabs yet or none is current, so callers test the result before
// using it.
ui::Grid* WallFigureScreen::openingGrid() const {
  if (!PTab || PTab->currentIndex() < 0) return nullptr;
  return openingGrids[std::size_t(PTab->currentIndex())];
}

// Column c is found at index c - 1, the hidden last column included.
std::vector<std::string> WallFigureScreen::openingCells(ui::Grid* g, int row) const {
  std::vector<std::string> out;
  for (int c = 1; c <= g->columnCount(); ++c) out.push_back(g->text(row, c).toStdString());
  return out;
}

void WallFigureScreen::numberOpenings(ui::Grid* g) {
  for (int r = 1; r <= g->rowCount(); ++r) g->setText(r, 1, QString::number(r));
}

// Counts rows that hold data, not rows of the grid: ten rows with three filled in show 3.
void WallFigureScreen::countOpenings(ui::Grid* g) {
  int n = 0;
  for (int r = 1; r <= g->lastRowWithData(); ++r) n += openingHoldsData(openingCells(g, r)) ? 1 : 0;
  openingCounts[g == openingGrids[0] ? 0 : 1]->setText(QString::number(n));
}

void WallFigureScreen::openingPictureOf(ui::Grid* g, int row) {
  std::array<char, 4> codes = {' ', ' ', ' ', ' '};
  bool any = false;
  if (row >= 1) {
    const std::vector<std::string> cells = openingCells(g, row);
    // Starts at column 2, since the number in column 1 would make each row look filled.
    for (int c = 2; c <= kOpeningColumns; ++c) any = any || cells[std::size_t(c - 1)].find_first_not_of(' ') != std::string::npos;
    for (int i = 0; i < 4; ++i) {
      // Connections are columns 3 to 6, so the first of them is at index 2.
      const std::string& t = cells[std::size_t(2 + i)];
      // A byte from 0x80 up begins a multi-byte character, which is no code, so it counts as no
      // connection. The cast matters where char is signed and such bytes would compare as
      // negative.
      codes[std::size_t(i)] = t.empty() || static_cast<unsigned char>(t[0]) >= 0x80 ? ' ' : t[0];
    }
  }
  // A blank row shows the bare box; a row with some data but no connection shows the marks that
  // four blank codes give.
  openingPicture->setMarks(any ? openingMarks(codes) : std::array<bool, 9>{});
}

void WallFigureScreen::showOpening(ui::Grid* g) {
  // Calls can come from the grid behind the other tab too; its row must not replace the one in the
  // panel.
  if (!g || g != openingGrid()) return;
  const int row = g->activeCell().row;
  const std::vector<std::string> cells = row >= 1 ? openingCells(g, row) : std::vector<std::string>();
  const bool data = row >= 1 && openingHoldsData(cells);
  // Filling the panel writes nothing back.
  panelLive_ = false;
  for (int i = 0; i < 4; ++i) {
    auto* c = findChild<QComboBox*>(QStringLiteral("cmbPBui%1").arg(i));
    // findText compares the whole item, so an entry with blanks around it is missed here and found
    // by the loop below, which trims both sides. No match leaves the combo without a choice.
    c->setCurrentIndex(data ? c->findText(qt(cells[std::size_t(2 + i)]).trimmed(), Qt::MatchFixedString) : -1);
    if (data && c->currentIndex() < 0)
      for (int j = 0; j < c->count(); ++j)
        if (c->itemText(j).trimmed() == qt(cells[std::size_t(2 + i)]).trimmed()) c->setCurrentIndex(j);
  }
  for (int i = 0; i < 2; ++i) {
    auto* c = findChild<QComboBox*>(QStringLiteral("cmbPWaiya%1").arg(i));
    int at = -1;
    if (data)
      for (int j = 0; j < c->count(); ++j)
        if (c->itemText(j).trimmed() == qt(cells[std::size_t(9 + 2 * i)]).trimmed()) at = j;
    c->setCurrentIndex(at);
    // Kinds are at index 9 and 11 and counts at 10 and 12, one less than their columns.
    findChild<ui::TextBox*>(QStringLiteral("imPYKasyo%1").arg(i))->setText(data ? qt(cells[std::size_t(10 + 2 * i)]) : QString());
  }
  panelLive_ = true;
  // With no row active this clears the marks.
  openingPictureOf(g, row);
}

// Finds the widget from the column number and copies its text to the active row: column 5 reads
// cmbPBui2, column 12 reads cmbPWaiya1 and column 13 reads imPYKasyo1. Another column changes
// nothing.
void WallFigureScreen::panelToOpening(int col) {
  ui::Grid* g = openingGrid();
  // Does nothing while showOpening fills the panel, which would otherwise write the row's values
  // back half changed.
  if (!panelLive_ || !g) return;
  const int row = g->activeCell().row;
  if (row < 1) return;
  QString text;
  if (col >= 3 && col <= 6) {
    auto* c = findChild<QComboBox*>(QStringLiteral("cmbPBui%1").arg(col - 3));
    // A combo without a choice writes one blank.
    text = c->currentIndex() >= 0 ? c->currentText() : QStringLiteral(" ");
  } else if (col == 10 || col == 12) {
    auto* c = findChild<QComboBox*>(QStringLiteral("cmbPWaiya%1").arg((col - 10) / 2));
    text = c->currentIndex() >= 0 ? c->currentText() : QStringLiteral(" ");
  } else if (col == 11 || col == 13) {
    text = findChild<ui::TextBox*>(QStringLiteral("imPYKasyo%1").arg((col - 11) / 2))->text();
  } else {
    return;
  }
  g->setText(row, col, text);
  countOpenings(g);
  if (col <= 6) openingPictureOf(g, row);
}

// Takes the openings out of the frame's rows and spreads them over the two grids. rows is input
// and output: on return it holds the wall rows alone, in their former order.
void WallFigureScreen::takeRows(std::vector<std::vector<std::string>>& rows) {
  std::array<std::vector<std::vector<std::string>>, 2> openings;
  std::vector<std::vector<std::string>> kept;
  for (auto& cells : rows) {
    // Tests a row before it is moved; openingOf gives the grid it belongs to, or nothing for a
    // wall row.
    if (const std::optional<Opening> kind = openingOf(cells))
      openings[std::size_t(*kind)].push_back(toOpening(cells, wires_));
    else
      kept.push_back(std::move(cells));
  }
  rows = std::move(kept);
  for (std::size_t k = 0; k < 2; ++k) {
    ui::Grid* g = openingGrids[k];
    ui::Grid::RedrawOff off(*g);
    // Going down to no rows first throws away the former line's openings, so no old text is left
    // in cells the new rows do not fill.
    g->setRowCount(0);
    g->setRowCount(fg::gridRows(int(openings[k].size()), 10));
    // Index 0 is skipped because numberOpenings writes the first column for all rows, the blank
    // ones as well.
    for (std::size_t r = 0; r < openings[k].size(); ++r)
      for (std::size_t c = 1; c < openings[k][r].size(); ++c) g->setText(int(r) + 1, int(c) + 1, qt(openings[k][r][c]));
    numberOpenings(g);
    // Each grid starts at the first cell of its kind, column 2 for fittings and column 3 for
    // sizes.
    g->setActiveCell({1, k == 0 ? 2 : 3});
    countOpenings(g);
  }
  // Called once after both grids are filled; the panel shows the tab in front.
  showOpening(openingGrid());
}

// The way back from takeRows: the openings as rows in the sheet's form, the fittings first and
// then the sizes, each in grid order.
std::vector<std::vector<std::string>> WallFigureScreen::ownRows() const {
  std::vector<std::vector<std::string>> out;
  for (Opening kind : {Opening::Fitting, Opening::Size}) {
    ui::Grid* g = openingGrids[std::size_t(kind)];
    for (int r = 1; r <= g->lastRowWithData(); ++r) {
      const std::vector<std::string> cells = openingCells(g, r);
      // Blank rows may stand between filled ones; openingStored decides for each row, so the gaps
      // need not be closed first.
      if (openingStored(cells, kind)) out.push_back(fromOpening(cells, kind));
    }
  }
  return out;
}

void WallFigureScreen::shownLineMarked(bool protect) {
  // An opening keeps its mark in its hidden last column, as a take-off row does in its own.
  for (ui::Grid* g : openingGrids)
    for (int r = 1; r <= g->rowCount(); ++r) g->setText(r, kOpeningColumns, protect ? QStringLiteral("255") : QString());
}

// Checks the fittings alone, as it is their mark that is required. It stops at the first row that
// has data but no mark and leaves the cursor there.
bool WallFigureScreen::ownRowsAccepted() {
  ui::Grid* g = openingGrids[0];
  for (int r = 1; r <= g->lastRowWithData(); ++r) {
    const std::vector<std::string> cells = openingCells(g, r);
    // cells[1] is column 2. A row with nothing in it is accepted, so spare rows raise no message.
    if (openingHoldsData(cells) && cells[1].find_first_not_of(' ') == std::string::npos) {
      ui::messages().show({QStringLiteral("壁拾い　開口部情報"),
                           QStringLiteral("開口部情報の［建具記号］に未入力データがあります。正しく入力してください。"),
                           ui::Icon::Exclamation, ui::Buttons::Ok});
      // The tab comes to the front before its cell is made active, so that the user sees the place
      // the message speaks of.
      PTab->setCurrentIndex(0);
      g->setActiveCell({r, 2});
      return false;
    }
  }
  return true;
}

// Looks through the fittings and then the sizes for the sequence number and returns false when
// neither has it, having changed nothing.
bool WallFigureScreen::seekOwnSeq(const std::string& seq) {
  for (Opening kind : {Opening::Fitting, Opening::Size}) {
    ui::Grid* g = openingGrids[std::size_t(kind)];
    std::vector<std::string> seqs;
    for (int r = 1; r <= g->rowCount(); ++r) seqs.push_back(g->text(r, kOpeningSeq).toStdString());
    const int row = fg::seekSeq(seqs, seq, false);
    // seekSeq may give a row past the end or one with another number. The range is tested first,
    // because the two tests after it read that row; both numbers go through seqKey so that they
    // compare in one form.
    if (row > int(seqs.size()) || seqs[std::size_t(row - 1)].find_first_not_of(' ') == std::string::npos ||
        fg::seqKey(seqs[std::size_t(row - 1)]) != fg::seqKey(seq))
      continue;
    PTab->setCurrentIndex(int(kind));
    // Rows up to 10 are shown from the top of the grid; row 14 becomes the top row itself.
    g->setTopRow(row > 10 ? row : 1);
    g->setActiveCell({row, kind == Opening::Fitting ? 2 : 3});
    // Called by hand in case the tab and the active cell were already there and no signal follows.
    showOpening(g);
    // The opening found is shown in the panel, whose top connection takes the focus.
    findChild<QWidget*>(QStringLiteral("cmbPBui0"))->setFocus();
    return true;
  }
  return false;
}

// --- the opening pop-up ----------------------------------------------------------------------------

std::pair<int, int> WallFigureScreen::selectedOpenings(ui::Grid* g) const {
  const auto sel = g->selections();
  // Without a block the active row counts as picked. It can be below 1, which is why the commands
  // test first before they go on.
  if (sel.empty()) {
    const int r = g->activeCell().row;
    return {r, r};
  }
  // Takes the first block and puts its ends in order: dragged from row 7 up to row 4 it gives 4
  // and 7.
  return {std::min(sel.front().top, sel.front().bottom), std::max(sel.front().top, sel.front().bottom)};
}

bool WallFigureScreen::openingRowsSelected(ui::Grid* g) const {
  const auto sel = g->selections();
  if (sel.empty()) return g->activeCell().col == 1;
  // A block that touches the number column counts as whole rows, whichever way it was dragged.
  return sel.front().wholeRows() || std::min(sel.front().left, sel.front().right) <= 1;
}

// Closes a command that moved or replaced rows. The numbers are written again because inserted
// rows have none and deleted ones leave a gap; count and panel follow.
void WallFigureScreen::endOpeningCommand(ui::Grid* g, ui::Cell at) {
  g->keepActivePlace(at);
  numberOpenings(g);
  countOpenings(g);
  showOpening(g);
}

void WallFigureScreen::copyOpenings() {
  ui::Grid* g = openingGrid();
  if (!g) return;
  const auto [first, last] = selectedOpenings(g);
  if (first < 1) return;
  // Shared with the coding sheets, hence the tag: it keeps rows of another table from being pasted
  // as openings and the other way round.
  auto& state = shell::codingsheet::sheetCopyState();
  const bool rows = openingRowsSelected(g);
  state.wholeLines = rows;
  // Rows 3 to 5 give 3; insertCopiedOpenings makes room for that many.
  state.records = last - first + 1;
  state.sheetCode = rows ? openingTag() : QString();
  // Cells without a block picked: the active cell alone, as a click leaves it picked.
  const auto sel = g->selections();
  const ui::Cell at = g->activeCell();
  // Rows are copied over all columns, hidden ones included, so that a row can be put back
  // complete.
  g->copyToClipboard(rows ? ui::Block{first, 1, last, g->columnCount()} : sel.empty() ? ui::Block::cell(at.row, at.col) : sel.front());
}

void WallFigureScreen::cutOpenings() {
  // Copies before anything is removed; the rows or cells are gone from the grid afterwards.
  copyOpenings();
  ui::Grid* g = openingGrid();
  if (g && openingRowsSelected(g)) deleteOpenings(false);
  else clearOpenings();
}

void WallFigureScreen::pasteOpenings() {
  ui::Grid* g = openingGrid();
  if (!g) return;
  const auto& state = shell::codingsheet::sheetCopyState();
  const auto [first, last] = selectedOpenings(g);
  if (first < 1) return;
  // A paste of rows is one started in the number column. It has to agree with the way the copy was
  // made, or nothing is pasted.
  const bool rows = g->activeCell().col == 1;
  if (rows != state.wholeLines) return;
  if (rows && state.sheetCode != openingTag()) return;
  const std::vector<QStringList> block = ui::fromClipboardText(QGuiApplication::clipboard()->text());
  // Cells go onto the block picked (the active cell where none is), from its left column,
  // however it was dragged.
  const auto sel = g->selections();
  const bool cellsPicked = !sel.empty() && !sel.front().wholeRows();
  const int left = rows ? 1 : cellsPicked ? std::min(sel.front().left, sel.front().right) : g->activeCell().col;
  for (std::size_t i = 0; i < block.size(); ++i) {
    const int r = first + int(i);
    // The grid does not grow for a paste; lines past its last row are dropped.
    if (r > g->rowCount()) break;
    for (qsizetype j = 0; j < block[i].size(); ++j) {
      const int c = left + int(j);
      // A block of cells stops at SEQ: the hidden mark is no cell of it.
      if (c <= 1 || c > (rows ? g->columnCount() : kOpeningSeq)) continue;
      QString t = block[i][j];
      // Text cells keep their single-byte characters only (half-width kana too); the code
      // columns keep their texts.
      if (!rows && c <= 15 && !(c >= 3 && c <= 6) && c != 10 && c != 12)
        t.removeIf([](QChar ch) { return !shell::records::singleByteChar(ch.unicode()); });
      g->setText(r, c, t);
    }
  }
  // What the tab hides does not come across from the other tab.
  const Opening kind = openingKind();
  // Goes over all rows, not just the pasted ones, and empties columns 2 to 9 where this tab hides
  // them; a value left there would be stored without being seen.
  for (int r = 1; r <= g->rowCount(); ++r)
    for (int c = 2; c <= 9; ++c)
      if (openingHides(kind, c)) g->setText(r, c, QString());
  endOpeningCommand(g);
}

void WallFigureScreen::insertBlankOpenings() {
  ui::Grid* g = openingGrid();
  if (!g) return;
  const auto [first, last] = selectedOpenings(g);
  if (first < 1) return;
  const ui::Cell at = g->activeCell();
  // Copied before the insertion, which can change the grid's own selection.
  const std::vector<ui::Block> picked = g->selections();
  // Inserts as many rows as are picked: with rows 3 and 4 picked, two blanks appear there and the
  // old row 3 becomes row 5.
  g->insertRows(first, last - first + 1);
  // The block stays where it was picked: on the blank rows now standing there.
  g->clearSelection();
  for (const ui::Block& b : picked) g->addSelection(b);
  endOpeningCommand(g, at);
}

void WallFigureScreen::insertCopiedOpenings() {
  ui::Grid* g = openingGrid();
  if (!g) return;
  const auto& state = shell::codingsheet::sheetCopyState();
  // Only whole opening rows carry this tag, so a copied block of cells ends here too.
  if (state.sheetCode != openingTag()) return;
  const auto [first, last] = selectedOpenings(g);
  if (first < 1) return;
  g->insertRows(first, state.records);
  // pasteOpenings recognises a paste of rows by the active cell standing in column 1.
  g->setActiveCell({first, 1});
  pasteOpenings();
  g->select(ui::Block::rows(first, first + state.records - 1));
}

void WallFigureScreen::clearOpenings() {
  ui::Grid* g = openingGrid();
  if (!g) return;
  const auto [first, last] = selectedOpenings(g);
  if (first < 1) return;
  const auto sel = g->selections();
  // Picked rows lose columns 2 to 15; ID, SEQ and the hidden mark stay.
  int left = 2, right = 15;
  if (!openingRowsSelected(g) && !sel.empty()) {
    // The number column is never cleared, even when the block begins there.
    left = std::max(2, std::min(sel.front().left, sel.front().right));
    right = std::max(sel.front().left, sel.front().right);
    // A block drawn out to SEQ ends at column 15, so that neither ID nor SEQ is lost by it.
    if (right == kOpeningSeq) right = 15;
  } else if (!openingRowsSelected(g)) {
    // A single cell. It cannot be the number column, since openingRowsSelected answers yes for
    // that one.
    left = right = g->activeCell().col;
  }
  for (int r = first; r <= last; ++r)
    for (int c = left; c <= right; ++c) g->setText(r, c, QString());
  countOpenings(g);
  showOpening(g);
}

void WallFigureScreen::deleteOpenings(bool ask) {
  ui::Grid* g = openingGrid();
  if (!g) return;
  const auto [first, last] = selectedOpenings(g);
  if (first < 1) return;
  if (ask) {
    const QString text = first == last ? QString::number(first) + QStringLiteral("行目を削除します。よろしいですか？")
                                       : QString::number(first) + QStringLiteral("行目から") + QString::number(last) +
                                             QStringLiteral("行目までを削除します。よろしいですか？");
    // Any answer but Yes leaves the grid untouched.
    if (ui::messages().show({QStringLiteral("壁拾い　開口部情報"), text, ui::Icon::Question, ui::Buttons::YesNo}) !=
        ui::Answer::Yes)
      return;
  }
  // Only rows chosen by their numbers are deleted; the rest renumbers and redraws all the same.
  const ui::Cell at = g->activeCell();
  if (openingRowsSelected(g)) {
    const int rows = g->rowCount();
    const int n = last - first + 1;
    g->deleteRows(first, n);
    // Sets the row count outright with a floor of 5: 20 rows less 3 give 17, while 6 less 4 give
    // 5, so there is room left to type.
    g->setRowCount(std::max(rows - n, 5));
  }
  endOpeningCommand(g, at);
}

void WallFigureScreen::addOpeningRows() {
  ui::Grid* g = openingGrid();
  if (!g) return;
  g->setRowCount(g->rowCount() + 10);
  // The new rows hold no data, so numbering is enough; count and panel are still right.
  numberOpenings(g);
}

void registerScreens() {
  // Registered under the same screen code and with the wall sheet's tables, for work tables a
  // screen may have left behind.
  fg::screens::registerLeftoverTakeUp("Frm_H7_Sub", wallSheet().tables);
  takeoff::screens::registerFigureScreen("Frm_H7_Sub", [](project::screens::ScreenContext& ctx, const TakeoffSheet&) {
    // Each opening of the screen builds a new one, so grids, marks and cached tables start afresh.
    return fg::screens::showFigureScreen(ctx, new WallFigureScreen(ctx));
  });
}

}  // namespace estimator::takeoff::wall_figure::screens
