/*
 * Builds the wall take-off screen on the shared figure-screen frame and keeps the storey defaults
 * of its rows in step with what is typed. The grid PSS holds the data: an edit reads a row as a
 * vector of strings, hands it to the rule functions of wall_sheet.h and writes back the cells that
 * changed. Whether a value was given by hand or follows the storey table is read from the row's
 * own cells, so tints and picture are worked out anew each time a row is shown. The storey table
 * is cached in storeys_, read with the code lists and again by the update button, and every fill
 * works from that copy.
 */
#include "estimator/takeoff/wall/screens/wall_figure_screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include "estimator/takeoff/screens/figure_screens.h"
#include "estimator/takeoff/takeoff_sheets.h"
#include "estimator/takeoff/wall/wall_sheet.h"
#include "ui/grid/grid.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"

namespace estimator::takeoff::wall::screens {

namespace fg = figure;

namespace {

// Takes the length from the view, which need not end in a null character, and reads the bytes as
// UTF-8, as the Japanese texts require.
QString qt(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

// The wall between what it connects to: a member above and below unless not connected, at each
// side a column or a wall, or nothing.
class WallPicture : public QWidget {
 public:
  // The size is fixed because paintEvent places everything from the constant wall(): side walls
  // reach from x 32 to 167 of the 200, the members above and below from y 15 to 134 of the 150. A
  // larger wall() needs a larger widget.
  explicit WallPicture(QWidget* parent) : QWidget(parent) { setFixedSize(200, 150); }
  // Connection codes: top, bottom, left, right.
  void setConnections(const std::array<char, 4>& codes) {
    // rowShown calls this for each row shown; equal codes cause no repaint.
    if (codes == codes_) return;
    codes_ = codes;
    update();
  }
  void setBasement(bool on) {
    if (on == basement_) return;
    basement_ = on;
    update();
  }
  // QRect counts its last pixel in: right() is 66 + 68 - 1 = 133 and bottom() is 35 + 80 - 1 =
  // 114. A neighbour that touches the wall therefore starts at right() + 1 or bottom() + 1.
  static constexpr QRect wall() { return {66, 35, 68, 80}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 255, 192));
    const QRect w = wall();
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(QColor(160, 160, 160));
    // The letter needs a black pen, the outlines a dark grey one. The pen is put back here so that
    // the next member's rectangle is not outlined in black.
    const auto label = [&p](QRect r, char code) {
      p.setPen(Qt::black);
      p.drawText(r, Qt::AlignCenter, QString(QChar(code)));
      p.setPen(QPen(Qt::darkGray, 1));
    };
    if (codes_[0] != ' ') {
      // Reaches 26 px past the wall on both sides and sits on its top edge: x 40 to 159, y 15 to
      // 34.
      const QRect r(w.left() - 26, w.top() - 20, w.width() + 52, 20);
      p.drawRect(r);
      label(r, codes_[0]);
    }
    if (codes_[1] != ' ') {
      const QRect r(w.left() - 26, w.bottom() + 1, w.width() + 52, 20);
      p.drawRect(r);
      label(r, codes_[1]);
    }
    for (int side = 0; side < 2; ++side) {
      // Side 0 is the left code in codes_[2], side 1 the right code in codes_[3].
      const char c = codes_[std::size_t(2 + side)];
      if (c == ' ') continue;
      // A column stands a full storey beside the wall, a wall continues at the wall's height.
      const int width = c == 'C' ? 22 : 34;
      // The left neighbour ends where the wall begins and the right one starts just after it: a 22
      // px column covers x 44 to 65 or x 134 to 155.
      const int x = side == 0 ? w.left() - width : w.right() + 1;
      // The 40 px added to a column are the 20 px of the member above and the 20 px of the one
      // below: it runs from y 15 to 134, a wall from y 35 to 114.
      const QRect r = c == 'C' ? QRect(x, w.top() - 20, width, w.height() + 40) : QRect(x, w.top(), width, w.height());
      p.drawRect(r);
      label(r, c);
    }
    // The wall is painted after its neighbours. An outline drawn by drawRect runs one pixel past
    // the rectangle at the right and the bottom, and the wall's black edge has to end on top of
    // the grey ones.
    p.setBrush(basement_ ? QColor(64, 64, 64) : QColor(128, 128, 128));
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(w);
    p.setPen(QPen(Qt::red, 1));
    // Two red lines inside the outline: the level one at y 104, 10 px above the bottom, and the
    // upright one at x 76, 10 px in from the left.
    p.drawLine(w.left() + 2, w.bottom() - 10, w.right() - 2, w.bottom() - 10);
    p.drawLine(w.left() + 10, w.top() + 2, w.left() + 10, w.bottom() - 2);
  }

 private:
  std::array<char, 4> codes_ = {' ', ' ', ' ', ' '};
  bool basement_ = false;
};

WallFigureScreen::WallFigureScreen(fg::screens::ScreenContext& ctx, QWidget* parent)
    : FigureScreen(ctx, wallSheet(), &takeoffSheet(SheetId::W9), parent) {
  // Called here and not by the base constructor, where virtual calls would not yet reach this
  // class's overrides. The lookups below need the widgets of buildRowArea, so nothing may be
  // connected before it.
  build();
  // Asks for the active row when a signal arrives, not while the screen is being built.
  const auto row = [this] { return PSS->activeCell().row; };
  const std::pair<const char*, Given> boxes[] = {
      {"imHTakasa", Given::Height}, {"imHUKigou", Given::Upper}, {"imHDKigou", Given::Lower}};
  for (const auto& [name, g] : boxes) {
    auto* box = findChild<ui::TextBox*>(QString::fromUtf8(name));
    // g = g copies the group into the lambda. A reference would point into boxes, which ends with
    // the constructor, and C++17 does not let a structured binding be captured by its plain name.
    connect(box, &ui::TextBox::left, this, [this, row, g = g] { noteEdit(row(), g); });
  }
  // activated is sent when the user chooses an entry, not when the program sets the index, so
  // showing a row in the panel does not count as an edit.
  connect(findChild<QComboBox*>(QStringLiteral("cmbHUBui")), &QComboBox::activated, this,
          [this, row] { noteEdit(row(), Given::Upper); });
  connect(findChild<QComboBox*>(QStringLiteral("cmbHDBui")), &QComboBox::activated, this,
          [this, row] { noteEdit(row(), Given::Lower); });
  // Typing in the grid itself takes the same path as the panel. Where groupOf names no group for
  // the column, the marks stay as they are.
  connect(PSS, &ui::Grid::cellEdited, this, [this](int r, int c) {
    if (const std::optional<Given> g = groupOf(c)) noteEdit(r, *g);
  });
  // A new connection above or below, a span left, the line's storey: the defaults follow.
  for (const char* name : {"cmbHBui0", "cmbHBui1"})
    connect(findChild<QComboBox*>(QString::fromUtf8(name)), &QComboBox::activated, this, [this, row] { refillRow(row()); });
  connect(findChild<ui::TextBox*>(QStringLiteral("imHSupan")), &ui::TextBox::left, this, [this, row] { refillRow(row()); });
  // The storey is passed to fillDefaults for each row of the line, so a change of it refills them
  // all and not just the active one.
  connect(headerBox("階１"), &ui::TextBox::left, this, [this] { refillLine(); });
  connect(cmdDataUpd, &QPushButton::clicked, this, [this] {
    try {
      // If the read throws, the assignment does not happen: storeys_ keeps the rows read before,
      // and the return leaves the grid as it was.
      storeys_ = readStoreys(context().project);
    } catch (const std::exception& e) {
      ui::dbError(e);
      return;
    }
    refillLine();
  });
}

// Grid columns count from 1 and the vector from 0, so column c is cells[c - 1]. The functions of
// wall_sheet.h work on this form of a row.
std::vector<std::string> WallFigureScreen::cellsOf(int row) const {
  std::vector<std::string> out;
  for (int c = 1; c <= PSS->columnCount(); ++c) out.push_back(PSS->text(row, c).toStdString());
  return out;
}

// The way back from cellsOf: index c goes to column c + 1, so cells[11] lands in column 12, the
// storey height. Index 0 is skipped and leaves the row number alone, and cells whose text is
// unchanged are not written.
void WallFigureScreen::setCells(int row, const std::vector<std::string>& cells) {
  for (std::size_t c = 1; c < cells.size(); ++c)
    if (PSS->text(row, int(c) + 1).toStdString() != cells[c]) PSS->setText(row, int(c) + 1, qt(cells[c]));
}

// A line fresh from the tables has no marks from this session yet, hence true.
void WallFigureScreen::lineShown() { fillRows(true); }

void WallFigureScreen::fillRows(bool loaded) {
  // Rows below the last one with data are not visited, so no defaults appear in them.
  for (int r = 1; r <= PSS->lastRowWithData(); ++r) {
    std::vector<std::string> cells = cellsOf(r);
    // Has to come before fillDefaults: once the defaults stand in the cells, a stored value and a
    // filled-in one could no longer be told apart.
    if (loaded) markGiven(cells);
    fillDefaults(cells, storeys_, headerBox("階１")->text().toStdString());
    setCells(r, cells);
  }
}

void WallFigureScreen::refillRow(int row) {
  // Without an active row there is nothing to fill, and signals that come while the frame is
  // loading are dropped.
  if (row < 1 || loading()) return;
  std::vector<std::string> cells = cellsOf(row);
  fillDefaults(cells, storeys_, headerBox("階１")->text().toStdString());
  setCells(row, cells);
  // The panel shows the active row, so filling another row needs no refresh of it.
  if (row == PSS->activeCell().row) showGridRow(row);
}

void WallFigureScreen::refillLine() {
  if (loading()) return;
  // Passes false because the rows carry their marks already. Marking them again would turn the
  // defaults filled in earlier into given values, and they would stop following the storey.
  fillRows(false);
  showGridRow(PSS->activeCell().row);
}

void WallFigureScreen::useStoreyDefault(Given g) {
  const int row = PSS->activeCell().row;
  if (row < 1) return;
  std::vector<std::string> cells = cellsOf(row);
  // The namespace has to be written out: inside the class the bare name finds this method and
  // hides the free function. The same holds for noteEdit below.
  wall::useStoreyDefault(cells, g, storeys_, headerBox("階１")->text().toStdString());
  setCells(row, cells);
  showGridRow(row);
}

// Takes the row from the caller, because an edit in the grid names its own row while the panel's
// signals use the active one.
void WallFigureScreen::noteEdit(int row, Given g) {
  if (row < 1) return;
  std::vector<std::string> cells = cellsOf(row);
  wall::noteEdit(cells, g);
  setCells(row, cells);
  // Renews the picture and the tints without loading the panel's boxes again.
  rowShown(row);
}

void WallFigureScreen::textPopUpItems(ui::TextBox* box, QMenu& menu) {
  // The height and member boxes offer the storey table's value again, ticked while it shows;
  // the other boxes show the item disabled.
  const std::pair<const char*, Given> groups[] = {
      {"imHTakasa", Given::Height}, {"imHUKigou", Given::Upper}, {"imHDKigou", Given::Lower}};
  std::optional<Given> group;
  // Matches by object name; a box that is not among the three leaves group empty.
  for (const auto& [name, g] : groups)
    if (box->objectName() == QLatin1String(name)) group = g;
  const int r = PSS->activeCell().row;
  QAction* use = menu.addAction(QStringLiteral("階基準情報を使用"));
  use->setObjectName(QStringLiteral("mnu_PopUp2_UseT"));
  use->setCheckable(true);
  use->setEnabled(group && r >= 1);
  // The conditions are tested from the left, so *group and cellsOf(r) are reached only when there
  // is a group and a row.
  use->setChecked(group && r >= 1 && !isGiven(cellsOf(r), *group));
  // The group is copied, since the local optional is gone by the time the item is chosen.
  if (group) connect(use, &QAction::triggered, this, [this, g = *group] { useStoreyDefault(g); });
  menu.addSeparator();
}

// The sixth header box has its own name here, the one focusOrder lists; the others keep the
// frame's names.
QString WallFigureScreen::headerBoxName(std::size_t i) const {
  return i == 5 ? QStringLiteral("imTKutai") : FigureScreen::headerBoxName(i);
}

void WallFigureScreen::buildHeaderExtras(QHBoxLayout* row) {
  chk_Chika = new QCheckBox(QStringLiteral("地下壁"), this);
  chk_Chika->setObjectName(QStringLiteral("chk_Chika"));
  chk_Chika->installEventFilter(this);
  row->addWidget(chk_Chika);
  // clicked comes from the user and is not sent by setChecked, so showHeaderExtras can set the box
  // without writing to the list.
  connect(chk_Chika, &QCheckBox::clicked, this, [this] {
    storeHeaderExtras(currentListRow());
    showWallKind();
  });
}

void WallFigureScreen::showHeaderExtras(int listRow) {
  // Blanks around the stored code do not matter. Anything other than B, an empty cell included,
  // shows the box unticked.
  chk_Chika->setChecked(listCell(listRow, "地下壁指示").trimmed() == QLatin1String("B"));
  showWallKind();
}

void WallFigureScreen::showWallKind() {
  // The member below is a basement wall's: an ordinary wall hides its inputs (its values stay).
  const bool basement = chk_Chika->isChecked();
  for (const char* name : {"lblHDBui", "cmbHDBui", "imHDKigou"})
    if (QWidget* w = findChild<QWidget*>(QString::fromUtf8(name))) w->setVisible(basement);
  // picture is null until buildRowArea has made it.
  if (picture) picture->setBasement(basement);
}

void WallFigureScreen::storeHeaderExtras(int listRow) {
  // The tick box holds the state of the line now shown. Storing it under another row number would
  // give that line a kind that is not its own.
  if (listRow < 1 || listRow != currentListRow()) return;
  // "B" marks a basement wall; another code it does not know is kept until the box is ticked.
  const QString now = listCell(listRow, "地下壁指示");
  // With "X" stored, an unticked box leaves "X". Ticking writes "B", and unticking after that
  // writes a blank, so "X" does not come back.
  if (chk_Chika->isChecked()) setListCell("地下壁指示", QStringLiteral("B"));
  else if (now.trimmed() == QLatin1String("B")) setListCell("地下壁指示", QStringLiteral(" "));
}

// Lays out three blocks from left to right: the connections, the main and opening boxes one above
// the other, and the tabs. Each input is tied to a grid column by its Japanese field name. The
// object names are looked up as text by the constructor, rowShown, showWallKind and focusOrder, so
// a renamed widget has to be renamed there too.
void WallFigureScreen::buildRowArea(QWidget* area) {
  const fg::FigureSheet& s = wallSheet();
  const auto at = [&s](const char* field) { return s.columnOf(field); };
  // The width comes from the sheet's own column definition, so a box follows a change made there.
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

  // The connection picture with its four combos around it.
  auto* connection = new QGroupBox(QStringLiteral("接続部位"), area);
  auto* cl = grid(connection);
  picture = new WallPicture(connection);
  picture->setObjectName(QStringLiteral("H_Pic"));
  // In the order of WallPicture's codes and of the four grid columns from kTopColumn on; rowShown
  // relies on that order.
  const char* sides[] = {"接続上", "接続下", "接続左", "接続右"};
  // 上 下 / 左 右 over the picture, which keeps the row area narrow.
  const char* captions[] = {"上", "下", "左", "右"};
  // i / 2 gives the row and (i % 2) * 2 the caption's column, with the combo to its right: i = 3
  // puts 右 in row 1, column 2 and its combo in column 3.
  for (int i = 0; i < 4; ++i) {
    cl->addWidget(label(connection, captions[i]), i / 2, (i % 2) * 2);
    cl->addWidget(combo(connection, QStringLiteral("cmbHBui%1").arg(i), sides[i],
                        i < 2 ? topBottomConnections() : sideConnections(), 96),
                  i / 2, (i % 2) * 2 + 1);
  }
  cl->addWidget(picture, 2, 0, 1, 4, Qt::AlignCenter);
  // The empty row 3 takes the spare height and keeps the rows above it together at the top.
  cl->setRowStretch(3, 1);
  row->addWidget(connection);

  // The main boxes of the row and an opening's own fields.
  auto* side = new QVBoxLayout;
  auto* main = new QGroupBox(QStringLiteral("拾い"), area);
  auto* ml = grid(main);
  ml->addWidget(label(main, "ｽﾊﾟﾝ"), 0, 0);
  ml->addWidget(text(main, QStringLiteral("imHSupan"), "スパン"), 0, 1);
  ml->addWidget(label(main, "階高"), 1, 0);
  ml->addWidget(text(main, QStringLiteral("imHTakasa"), "階高"), 1, 1);
  ml->addWidget(label(main, "直上階取合"), 2, 0);
  ml->addWidget(combo(main, QStringLiteral("cmbHUBui"), "直上階部位", upperMembers(), 84), 2, 1);
  ml->addWidget(text(main, QStringLiteral("imHUKigou"), "直上階記号寸法"), 2, 2);
  QLabel* lower = label(main, "直下階取合");
  // Named so that showWallKind can hide the caption along with its combo and box.
  lower->setObjectName(QStringLiteral("lblHDBui"));
  ml->addWidget(lower, 3, 0);
  ml->addWidget(combo(main, QStringLiteral("cmbHDBui"), "直下階部位", lowerMembers(), 84), 3, 1);
  ml->addWidget(text(main, QStringLiteral("imHDKigou"), "直下階記号寸法"), 3, 2);
  ml->addWidget(label(main, "縦筋指示"), 4, 0);
  ml->addWidget(combo(main, QStringLiteral("cmbPanel"), "縦筋指示", verticalBars(), 160), 4, 1, 1, 2);
  cmdDataUpd = new QPushButton(QStringLiteral("最新の情報に更新"), main);
  cmdDataUpd->setObjectName(QStringLiteral("cmdDataUpd"));
  ml->addWidget(cmdDataUpd, 5, 1, 1, 2);
  side->addWidget(main);
  auto* opening = new QGroupBox(QStringLiteral("開口部"), area);
  auto* ol = grid(opening);
  ol->addWidget(label(opening, "建具記号"), 0, 0);
  ol->addWidget(text(opening, QStringLiteral("imPTategu"), "建具記号"), 0, 1);
  ol->addWidget(label(opening, "符号"), 0, 2);
  ol->addWidget(text(opening, QStringLiteral("imPFugou"), "符号"), 0, 3);
  ol->addWidget(label(opening, "ﾜｲﾔ1"), 1, 0);
  ol->addWidget(text(opening, QStringLiteral("imPWire1"), "ワイヤ１種別"), 1, 1);
  ol->addWidget(text(opening, QStringLiteral("imPWire1K"), "ワイヤ１個所"), 1, 2);
  ol->addWidget(label(opening, "ﾜｲﾔ2"), 2, 0);
  ol->addWidget(text(opening, QStringLiteral("imPWire2"), "ワイヤ２種別"), 2, 1);
  ol->addWidget(text(opening, QStringLiteral("imPWire2K"), "ワイヤ２個所"), 2, 2);
  side->addWidget(opening);
  side->addStretch();
  row->addLayout(side);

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
    // The caption uses r and this line steps it, so both stand in the same row. After the five
    // entries r is 5: the formwork combos take rows 5 and 6, and the stretch goes to row 7.
    c1->addWidget(text(common, QString::fromUtf8(box.first), box.second), r++, 1);
  }
  c1->addWidget(label(common, "型枠種別 面①"), r, 0);
  // Built without choices; loadCodeLists sets them for the five formwork columns once the
  // project's kinds are read.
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
    addRowBox(at(slitSides[i][2]), check);
    c3->addWidget(check, i + 3, 2, Qt::AlignCenter);
    // Lengths are numbered 0 to 2 and thicknesses 3 to 5: for 右, i = 1, they are imNumber1_1 and
    // imNumber1_4.
    c3->addWidget(text(slit, QStringLiteral("imNumber1_%1").arg(i), slitSides[i][3]), i + 3, 3);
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
  c5->addWidget(label(height, "床接続補強筋(上部)"), 5, 0, 1, 2);
  // A text box in spite of the chk_ in its name, and so is the one for the lower floor.
  c5->addWidget(text(height, QStringLiteral("chk_UYukahokyo"), "上床接続補強筋指示"), 5, 2, Qt::AlignLeft);
  c5->addWidget(label(height, "床接続補強筋(下部)"), 6, 0, 1, 2);
  c5->addWidget(text(height, QStringLiteral("chk_SYukahokyo"), "下床接続補強筋指示"), 6, 2, Qt::AlignLeft);
  c5->setRowStretch(7, 1);

  TabST->addTab(common, QStringLiteral(" 共通"));
  TabST->addTab(option, QStringLiteral("ｵﾌﾟｼｮﾝ"));
  TabST->addTab(slit, QStringLiteral("ｽﾘｯﾄ"));
  TabST->addTab(bars, QStringLiteral("縦筋"));
  TabST->addTab(height, QStringLiteral("高所"));
  TabST->setFixedWidth(240);
  row->addWidget(TabST);
  row->addStretch();
}

void WallFigureScreen::loadCodeLists() {
  // The fills work from this copy, so a later change to the storey table shows only after the
  // update button reads it again.
  storeys_ = readStoreys(context().project);
  // The project's formwork kinds; a code not among them shows bare and stays until a choice.
  std::vector<fg::Choice> forms = {{" ", " "}};
  // A kind "A" with the name "N" becomes the choice with code A and text "A:N". The code is the
  // first byte of the kind, so kinds are expected to begin with a single-byte character.
  for (const auto r : context().project.query(
           "SELECT 型枠種別 AS c, 変更名称 AS n FROM 物件概要３型枠 WHERE 選択区分 = 1 ORDER BY 型枠種別"))
    forms.push_back({r.text("c").substr(0, 1), r.text("c") + ":" + r.text("n")});
  const fg::FigureSheet& s = wallSheet();
  for (const char* f : {"型枠上", "型枠左", "型枠右", "型枠面①", "型枠面②"}) setChoices(s.columnOf(f), forms);
}

void WallFigureScreen::rowShown(int row) {
  // Stays blank when no row is active, and the picture then shows the wall alone.
  std::array<char, 4> codes = {' ', ' ', ' ', ' '};
  if (row >= 1)
    for (int i = 0; i < 4; ++i) {
      const std::string code =
          fg::choiceCode(wallSheet().column(kTopColumn + i), PSS->text(row, kTopColumn + i).toStdString());
      codes[std::size_t(i)] = code.empty() ? ' ' : code[0];
    }
  picture->setConnections(codes);
  // A storey default shows pale yellow.
  const std::vector<std::string> cells = row >= 1 ? cellsOf(row) : std::vector<std::string>();
  // A row without data stays white even though nothing in it was given by hand.
  const bool data = row >= 1 && fg::cellsHoldData(wallSheet(), cells);
  const std::pair<const char*, Given> boxes[] = {{"imHTakasa", Given::Height}, {"cmbHUBui", Given::Upper},
                                                 {"imHUKigou", Given::Upper},  {"cmbHDBui", Given::Lower},
                                                 {"imHDKigou", Given::Lower}};
  for (const auto& [name, g] : boxes) {
    QWidget* w = findChild<QWidget*>(QString::fromUtf8(name));
    QPalette p = w->palette();
    // White is set as well, because the widget keeps the palette of the row shown before.
    p.setColor(QPalette::Base, data && !isGiven(cells, g) ? QColor(255, 255, 192) : QColor(Qt::white));
    w->setPalette(p);
  }
}

// Gives the order as object names and lists the boxes of all the tabs, whichever page is in front.
std::vector<QString> WallFigureScreen::focusOrder() const {
  std::vector<QString> order;
  for (const char* n :
       {"Close", "TSS", "imTMei", "imTKai0", "imTKai1", "imTKigou", "imShukei", "imTKutai", "chk_Chika", "cmbHBui0",
        "cmbHBui1", "cmbHBui2", "cmbHBui3", "imHSupan", "imHTakasa", "cmbHUBui", "imHUKigou", "cmbHDBui", "imHDKigou",
        "cmbPanel", "imPTategu", "imPFugou", "imPWire1", "imPWire1K", "imPWire2", "imPWire2K", "imHPKasyo",
        "imHPMensu", "imHPCKasyo", "imHPHaba", "imId", "cmbPKatawaku0", "cmbPKatawaku1", "cmbHPKatawaku0",
        "imtHPKatawaku0", "cmbHPKatawaku1", "imtHPKatawaku1", "cmbHPKatawaku2", "imtHPKatawaku2", "ImHPHanchiS",
        "ImHPHanchiN", "imHPYosetsuY", "imHPYosetsuX", "imHPSKasyo", "imHPSKasyoYoko", "imHPSKasyoL", "Check1_0",
        "imNumber1_0", "imNumber1_3", "imHPSKasyoR", "Check1_1", "imNumber1_1", "imNumber1_4", "imHPSKasyoD",
        "Check1_2", "imNumber1_2", "imNumber1_5", "imtKoshoH", "imtUToriaiPart", "imtUToriaiMark", "imtLToriaiPart",
        "imtLToriaiMark", "imtRToriaiPart", "imtRToriaiMark", "chk_UYukahokyo", "chk_SYukahokyo", "PSS"})
    order.push_back(QString::fromUtf8(n));
  return order;
}

std::vector<std::vector<ui::HeadingBand>> WallFigureScreen::gridHeadings() const {
  const fg::FigureSheet& s = wallSheet();
  // Each band is first column, last column and caption. Columns 25 to 30 and column 32 have no
  // band in this line.
  std::vector<ui::HeadingBand> top = {{1, 1, QStringLiteral("No")},         {2, 5, QStringLiteral("接続部位")},
                                      {6, 11, QStringLiteral("拾い")},       {12, 12, QStringLiteral("階高")},
                                      {13, 14, QStringLiteral("直上階取合")}, {15, 16, QStringLiteral("ハンチ")},
                                      {17, 18, QStringLiteral("直下階取合")}, {19, 19, QStringLiteral("ｽﾘｯﾄ")},
                                      {20, 22, QStringLiteral("接続型枠")},   {23, 24, QStringLiteral("溶接")},
                                      {31, 31, QStringLiteral("SEQ")},
                                      {33, 38, QStringLiteral("ｽﾘｯﾄ")},      {39, 40, QStringLiteral("型枠種別")},
                                      {41, 43, QStringLiteral("ｽﾘｯﾄ位置")}, {44, 44, QStringLiteral("ID")}, {45, 48, QStringLiteral("ｽﾘｯﾄ")},      {49, 55, QStringLiteral("高所")},
                                      {56, 58, QStringLiteral("接続躯体区分")}, {59, 60, QStringLiteral("床接続補強筋")}};
  std::vector<ui::HeadingBand> bottom;
  for (int c = 2; c <= int(s.grid.size()); ++c) {
    // Columns 1, 12 and 31 are named in the upper line alone, and hidden columns need no heading.
    if (c == 12 || c == 31 || s.column(c).hidden) continue;
    bottom.push_back({c, c, qt(s.column(c).heading)});
  }
  return {top, bottom};
}

void registerScreens() {
  // Work tables left by a figure screen that did not close go back into 壁拾い before the table
  // screen reads it, so a later take-up cannot overwrite what is edited there.
  takeoff::screens::registerTableTakeUp("Frm_H7_Sub", [](project::screens::ScreenContext& ctx) {
    // The check comes first so that the rebuild runs only where work tables were left behind.
    if (fg::hasLeftover(ctx.project, wallSheet().tables)) fg::rebuild(ctx.project, wallSheet().tables);
  });
  takeoff::screens::registerFigureScreen("Frm_H7_Sub", [](project::screens::ScreenContext& ctx, const TakeoffSheet&) {
    return fg::screens::showFigureScreen(ctx, new WallFigureScreen(ctx));
  });
}

}  // namespace estimator::takeoff::wall::screens
