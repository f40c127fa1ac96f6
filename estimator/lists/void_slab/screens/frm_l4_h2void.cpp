/*
 * Runs the single-window editor of the void slab list: the marks on the left, the section boxes of
 * the shown mark, and its bar grid on the right. The records live in marks_, and the widgets hold
 * an edited copy of the one numbered shown_. Get_Ssp brings a record into the widgets and SSR_PRN
 * takes it back, so SSR_PRN must run before marks_ is read, reordered or saved. While filling_ is
 * set the handlers take no change for the user's. Closing writes back, checks, saves and then
 * gives up the lock.
 */
#include "estimator/lists/void_slab/screens/frm_l4_h2void.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdlib>

#include "estimator/lists/common/kani_check.h"
#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/common/screens/mark_controls.h"
#include "estimator/lists/common/screens/scrolled_face.h"
#include "estimator/lists/common/screens/simple_list_face.h"
#include "estimator/lists/void_slab/screens/frm_l4_void_sub.h"
#include "estimator/lists/void_slab/screens/void_picture.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/menus/menu_tables.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/menu_builder.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"
#include "ui/grid/row_selection.h"
#include "ui/input/focus_ring.h"
#include "ui/services/message_service.h"

namespace estimator::lists::void_slab::screens {

namespace {

using ::estimator::shell::window_helpers::qt;
using ::estimator::shell::window_helpers::s8;

const char* const kGuideSection = "Gﾎﾞｲﾄﾞﾘｽﾄ";
const char* const kCheckSection = "Cﾎﾞｲﾄﾞﾘｽﾄ";
const QColor kGradeSet(0, 255, 255);  // cyan: the diameter's grade is set
const QColor kUnused(192, 192, 192);
// Shared by the heading grid and the bar grid; with two different heights the headings would drift
// away from their rows.
constexpr int kBarRowPixels = 17;

// Six columns, the number of texts showListLine copies from voidListLine.
const common::screens::ListColumn kColumns[] = {{"No", 36}, {"部位", 36}, {"記号", 80}, {"階1", 34}, {"階2", 34}, {"SEQ", 44}};

// Where the boxes stand: the section's fields (block 0), its end dimensions (block 1) and the
// void reinforcing bars under the bar grid (block 2), each box's width in characters. The table
// only places them: the Enter order is voidEnterOrder's, the guidance voidGuideKey's, and a
// grade of the reinforcing bars shows only as the colour of its diameter.
enum Block { kSection, kEnds, kLower };
const common::screens::FaceBox kBoxes[] = {
    {"imTxt_Kigou", "", 0, false, true, {kSection, 1, 1, "記号", 8}},
    {"chkSignOnly", "", 0, false, true, {kSection, 1, 2, "", 0, 2}},
    {"imTxt_Kai(0)", "", 0, false, true, {kSection, 2, 1, "階　最下階", 2}},
    {"imTxt_Kai(1)", "", 0, false, true, {kSection, 2, 3, "～　最上階", 2}},
    {"imTxt_Atsu", "", 0, false, true, {kSection, 3, 1, "スラブ厚", 4}},
    {"imTxt_Atsu2", "", 0, false, true, {kSection, 3, 3, "平均厚", 4}},
    {"Cmb_CON", "", 0, false, true, {kSection, 4, 1, "ｺﾝｸﾘｰﾄ", 0, 3}},
    {"Cmb_Katawaku", "", 0, false, true, {kSection, 5, 1, "型枠", 0, 3}},
    {"imText2(0)", "", 0, false, true, {kEnds, 1, 1, "上端", 4}},
    {"imText2(1)", "", 0, false, true, {kEnds, 1, 2, "", 4}},
    {"imText2(2)", "", 0, false, true, {kEnds, 1, 3, "", 4}},
    {"imText2(3)", "", 0, false, true, {kEnds, 1, 4, "", 4}},
    {"imText2(4)", "", 0, false, true, {kEnds, 2, 1, "下端", 4}},
    {"imText2(5)", "", 0, false, true, {kEnds, 2, 2, "", 4}},
    {"imText2(6)", "", 0, false, true, {kEnds, 2, 3, "", 4}},
    {"imText2(7)", "", 0, false, true, {kEnds, 2, 4, "", 4}},
    {"SSCheck_Tanbu", "", 0, false, true, {kLower, 0, 0, "", 0, 2}},
    {"imTxt_HHKei(0)", "", 0, false, true, {kLower, 2, 2, "", 2}},
    {"imTxt_HHPitch(0)", "", 0, false, true, {kLower, 2, 3, "", 4}},
    {"imTxt_HHKei(1)", "", 0, false, true, {kLower, 3, 2, "", 2}},
    {"imTxt_HHPitch(1)", "", 0, false, true, {kLower, 3, 3, "", 4}},
    {"imTxt_HHKei(2)", "", 0, false, true, {kLower, 4, 2, "", 2}},
    {"imTxt_HHPitch(2)", "", 0, false, true, {kLower, 4, 3, "", 4}},
    {"imTxt_HHKei(3)", "", 0, false, true, {kLower, 5, 2, "", 2}},
    {"imTxt_HHPitch(3)", "", 0, false, true, {kLower, 5, 3, "", 4}},
    {"imTxt_HABA", "", 0, false, true, {kLower, 2, 5, "", 4}},
    {"Cmb_BUI", "", 0, false, true, {kLower, 4, 5, "", 0, 2}},
};

// The blocks' captions, column heads and units.
const ui::FaceText kTexts[] = {
    {kSection, 0, 0, "SEQ"}, {kSection, 6, 0, "<端部寸法>", 2}, {kSection, 3, 4, "mm"},
    {kEnds, 0, 1, "L1", 1, Qt::AlignCenter}, {kEnds, 0, 2, "L2", 1, Qt::AlignCenter},
    {kEnds, 0, 3, "L3", 1, Qt::AlignCenter}, {kEnds, 0, 4, "L4", 1, Qt::AlignCenter},
    {kLower, 1, 0, "ﾎﾞｲﾄﾞ補強筋"}, {kLower, 1, 2, "径", 1, Qt::AlignCenter}, {kLower, 1, 3, "＠", 1, Qt::AlignCenter},
    {kLower, 2, 0, "短辺 上端", 2}, {kLower, 3, 0, "短辺 下端", 2}, {kLower, 4, 0, "長辺 上端", 2},
    {kLower, 5, 0, "長辺 下端", 2},
    {kLower, 1, 5, "巾止筋長さ"}, {kLower, 2, 6, "㎜"}, {kLower, 3, 5, "集計部位"},
};

// The control name without its index ("imTxt_Kai(1)" → "imTxt_Kai").
std::string_view bare(std::string_view name) { return name.substr(0, name.find('(')); }
using common::indexedControl;

// -1 for a name without an index. atoi stops at the closing bracket, so "imTxt_HHKei(3)" gives 3.
int indexOf(std::string_view name) {
  const std::size_t open = name.find('(');
  return open == std::string_view::npos ? -1 : std::atoi(std::string(name.substr(open + 1)).c_str());
}

}  // namespace

// The steps depend on each other: the panels give the layouts, the boxes are placed in them, and
// only then can controls be looked up by name, connected and linked in the Enter order.
Frm_L4_H2VOID::Frm_L4_H2VOID(project::screens::ScreenContext& context, std::optional<shell::guide::GuideSettings> guide,
                             QWidget* parent)
    : ListFace(QStringLiteral("Frm_L4_H2VOID"), context, std::move(guide), parent) {
  setWindowTitle(QStringLiteral("ボイドリスト"));
  // A window smaller than the design size scrolls. The list over the section on the left, the
  // bars on the right, the guidance and "閉じる" in the room the void reinforcing bars leave.
  auto* root = new QHBoxLayout(common::screens::scrolledFace(*this, common::screens::kFaceDesignTwips));
  auto* left = new QVBoxLayout;
  QGroupBox* listPanel = markListBlock("ボイドリスト一覧", kColumns, 280, common::screens::ListButtons::AddFirst);
  listPanel->setObjectName(QStringLiteral("SSPnl_List_Header"));
  left->addWidget(listPanel, 1);
  auto* section = new QGroupBox(QStringLiteral("断面情報"), this);
  section->setObjectName(QStringLiteral("SSPnl_Danmen_Header"));
  left->addWidget(section);
  root->addLayout(left);
  auto* bars = new QGroupBox(QStringLiteral("鉄筋情報"), this);
  bars->setObjectName(QStringLiteral("SSPnl_Fe_Header"));
  root->addWidget(bars, 1);

  auto* guidePanel = new QGroupBox(QStringLiteral("ｶﾞｲﾀﾞﾝｽ表示"), this);
  guidePanel->setObjectName(QStringLiteral("SSPnl_Guid_Header"));
  auto* guideBox = new QVBoxLayout(guidePanel);
  SSPnl_Guid_String = new QLabel(guidePanel);
  SSPnl_Guid_String->setObjectName(QStringLiteral("SSPnl_Guid_String"));
  SSPnl_Guid_String->setWordWrap(true);
  SSPnl_Guid_String->setMinimumHeight(54);
  SSPnl_Guid_String->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  guideBox->addWidget(SSPnl_Guid_String, 1);
  auto* guideSide = new QVBoxLayout;
  guideSide->addWidget(guidePanel, 1);
  guideSide->addLayout(closeButtons(true));
  SSCmd_Syosai->hide();

  QGridLayout* ends = nullptr;
  // The elements of a braced list are evaluated from left to right, so buildSection has already
  // set ends when the second element reads it. The positions are the Block numbers: section, end
  // dimensions, lower bars.
  QGridLayout* const blocks[] = {buildSection(section, ends), ends, buildBars(bars, guideSide)};
  layOutBoxes(kBoxes, blocks, kTexts, [this](const common::screens::FaceBox& b) -> QWidget* {
    const std::string name = b.control;
    // Already made by buildBars; here it is only given its place.
    if (name == "SSCheck_Tanbu") return SSCheck_Tanbu;
    if (name.rfind("Cmb_", 0) == 0) return makeCombo(b.control, this);
    return makeBox(name, b.place.width);
  });
  // Looked up by name, which works only after layOutBoxes has made the combos.
  Cmb_CON = qobject_cast<QComboBox*>(control("Cmb_CON"));
  Cmb_Katawaku = qobject_cast<QComboBox*>(control("Cmb_Katawaku"));
  Cmb_BUI = qobject_cast<QComboBox*>(control("Cmb_BUI"));
  for (int k = 0; k < 4; ++k) {
    // The hidden box is the working store of the grade: Get_Ssp fills it, the material dialog
    // changes it and SSR_PRN reads it back.
    QLineEdit* grade = makeBox(indexedControl("imTxt_HHZaishu", k), 1);
    grade->hide();  // shown by the colour of its diameter
  }

  // The command numbers are shared by buttons, keys and menu: 1 cut, 2 copy, 3 insert the copied
  // rows, 4 insert blank rows, 5 delete, 6 add at the end.
  connect(cmdCut, &QPushButton::clicked, this, [this] { checkedRowCommand(1); });
  connect(cmdCopy, &QPushButton::clicked, this, [this] { checkedRowCommand(2); });
  connect(cmdPaste, &QPushButton::clicked, this, [this] { checkedRowCommand(3); });
  connect(cmdInsert, &QPushButton::clicked, this, [this] { checkedRowCommand(4); });
  connect(cmdDelete, &QPushButton::clicked, this, [this] { Row_Command(5); });
  connect(cmdAddRow, &QPushButton::clicked, this, [this] { Row_Command(6); });
  connect(SSCmd_Close, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });

  // A mark chosen in the list: the shown one written back, the chosen one shown.
  connect(ListFace::rows_, &ui::RowSelection::rowChosen, this, [this](int row) {
    // setRows selects a row while filling, and that must not count as a choice by the user.
    if (filling_ || row == shown_) return;
    // The order is fixed: Get_Ssp changes shown_ and overwrites the widgets, so what was typed has
    // to be in its record before.
    SSR_PRN();
    showListLine(shown_);
    Get_Ssp(row);
  });
  TSS->onLeaveCell = [this](ui::Cell from, ui::Cell to) {
    // Only a change of row is checked. Leaving the list altogether, a row below 0, passes, as does
    // any move while the list is being filled.
    if (filling_ || to.row < 0 || to.row == from.row || !checkOn()) return true;
    // Returning false holds the cursor on its row, which happens when the user answers No and
    // wants to correct the mark.
    return eazyCheck() != 2;
  };
  // The list is for choosing only; typed characters are dropped here.
  TSS->onKeyPress = [](ui::KeyPress&) { return ui::KeyResult::Swallow; };
  TSS->onKeyDown = [this](const ui::KeyDown& k) {
    if (k.key == Qt::Key_F7) {
      SeqSerch(false);
      return ui::KeyResult::Swallow;
    }
    if (k.modifiers == Qt::ControlModifier) {
      const int choice = k.key == Qt::Key_C ? 2 : k.key == Qt::Key_H ? 4 : k.key == Qt::Key_I ? 3 : k.key == Qt::Key_D ? 5 : 0;
      if (choice) {
        checkedRowCommand(choice);
        return ui::KeyResult::Swallow;
      }
    }
    return ui::KeyResult::Pass;
  };
  connect(TSS, &ui::Grid::rightClicked, this, [this](int, int, QPoint at) {
    TSS->setFocus();
    QMenu menu(this);
    const std::pair<const char*, int> items[] = {{"切り取り(&T)", 1}, {"コピー(&C)", 2}, {"行挿入(空白)(&H)", 4},
                                                 {"行挿入(コピー)(&I)", 3}, {"行削除(&D)", 5}};
    for (const auto& [caption, choice] : items)
      connect(menu.addAction(qt(caption)), &QAction::triggered, this, [this, c = choice] { checkedRowCommand(c); });
    menu.exec(at);
  });
  // The frame's element menus, repeated on the screen; each runs the frame's own command.
  shell::window_helpers::addElementMenus(
      {[this](const QString& title, bool) { return addMenu(title); }, [this](const QString& command) { ctx_.command(command); },
       true, shell::window_helpers::GreyedFrameMenus::Simple, true});
  // "V1 ボイド" is this screen, offered also without the void-slab option; of the take-off
  // screens only the miscellaneous ones.
  offerOnlyMiscTakeoffs(false);
  // Enter moves round the inputs on the focus ring, passing over a disabled one.
  std::vector<QWidget*> ring;
  // input() finds the bar grid and the end copy box as well as the named boxes; a name with no
  // widget is left out of the ring.
  for (const std::string& name : voidEnterOrder())
    if (QWidget* w = input(name)) ring.push_back(w);
  ui::FocusRing::linkOrder(ring);
  common::screens::openFaceAt(*this, common::screens::kFaceDesignTwips);
}

Frm_L4_H2VOID::~Frm_L4_H2VOID() {
  // The grid is a child widget, so Qt deletes it in the base class, after this class's members are
  // gone. Its handlers capture this and must not be called by then.
  SS->onKeyDown = nullptr;
  SS->onKeyPress = nullptr;
  SS->onLeaveCell = nullptr;
}

QLineEdit* Frm_L4_H2VOID::makeBox(const std::string& name, int width) { return addBox(name, width, 16); }

// Returns the layout of the section fields and hands out, through ends, the one nested under them
// for the end dimensions. The caller places the boxes in both.
QGridLayout* Frm_L4_H2VOID::buildSection(QGroupBox* panel, QGridLayout*& ends) {
  auto* g = new QGridLayout(panel);
  SSPnl_SEQ = new QLabel(panel);
  SSPnl_SEQ->setObjectName(QStringLiteral("SSPnl_SEQ"));
  SSPnl_SEQ->setFrameShape(QFrame::Panel);
  SSPnl_SEQ->setMinimumWidth(50);
  g->addWidget(SSPnl_SEQ, 0, 1, 1, 3);
  chkSignOnly = new QCheckBox(QStringLiteral("記号のみ印刷"), panel);
  chkSignOnly->setObjectName(QStringLiteral("chkSignOnly"));
  setCheckField(chkSignOnly);
  // The drawn slab beside the fields and the end dimensions.
  PicDsp = new VoidPicture(panel);
  // Spans rows 0 to 7 in column 4 and so stands beside the fields and the end dimensions, which
  // fill row 7 up to column 3.
  g->addWidget(PicDsp, 0, 4, 8, 1);
  ends = new QGridLayout;
  g->addLayout(ends, 7, 0, 1, 4);
  // Spare width goes to the picture; the boxes keep their size.
  g->setColumnStretch(4, 1);
  return g;
}

QComboBox* Frm_L4_H2VOID::makeCombo(const char* name, QWidget* parent) {
  auto* c = new QComboBox(parent);
  c->setEditable(true);
  // A typed code stays in the edit line and is not added to the list of entries.
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setMinimumContentsLength(10);
  // Enters the combo under its name, which is how control() finds it later.
  adoptCombo(name, c);
  return c;
}

// Builds the headings, the bar grid with its key, mouse and focus rules, and the room below.
// Returns the layout for the void reinforcing bars and puts the given layout next to it.
QGridLayout* Frm_L4_H2VOID::buildBars(QGroupBox* panel, QLayout* beside) {
  auto* v = new QVBoxLayout(panel);
  auto* grids = new QHBoxLayout;
  grids->setSpacing(0);
  // The row headings beside the grid: side and band, then the row kind.
  auto* heads = new ui::Grid(panel);
  heads->setObjectName(QStringLiteral("SS_Heads"));
  heads->setColumnCount(2);
  heads->setRowCount(kBarRows);
  heads->setHeadersVisible(false, true);
  heads->setColumnWidthPixels(1, 66);
  heads->setColumnWidthPixels(2, 44);
  heads->setRowHeightPixels(kBarRowPixels);
  // The headings show all their rows and neither scroll nor take the focus.
  heads->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  heads->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  heads->setHeaderText(1, QStringLiteral(" "));
  heads->setHeaderText(2, QStringLiteral(" "));
  heads->setFocusPolicy(Qt::NoFocus);
  heads->view()->setFocusPolicy(Qt::NoFocus);
  const char* const bands[3] = {"端部A", "中央", "端部B"};
  const char* const shortBands[3] = {"端A", "中央", "端B"};
  const char* const kinds[3] = {"上端", "下端", "巾止筋"};
  for (int r = 1; r <= kBarRows; ++r) {
    const BarPlace p = barPlace(r, 2);
    // The rows go in threes, upper, lower and width stop. Row 4 gives (4 - 1) % 3 = 0 and starts
    // the next group, the only row of the three to carry its name.
    const bool first = (r - 1) % 3 == 0;
    heads->setText(r, 1, first ? QStringLiteral("%1 %2").arg(p.direction == 0 ? QStringLiteral("短辺") : QStringLiteral("長辺"), qt(shortBands[p.band])) : QString());
    // Indexed by the number of the BarRowKind, so these texts must keep the order of that enum.
    heads->setText(r, 2, qt(kinds[int(p.row)]));
  }
  ui::CellStyle headStyle;
  headStyle.locked = true;
  headStyle.back = QColor(236, 236, 236);
  heads->setStyle(ui::Block{1, 1, kBarRows, 2}, headStyle);
  heads->setFixedWidth(114);
  // The same height formula as for the bar grid, which keeps the two level.
  heads->setFixedHeight(kBarRows * kBarRowPixels + 26);
  grids->addWidget(heads);

  SS = new ui::Grid(panel);
  SS->setObjectName(QStringLiteral("SS"));
  SS->setColumnCount(kBarColumns);
  SS->setRowCount(kBarRows);
  SS->setHeadersVisible(false, true);
  // The material columns have no heading: a grade shows as the colour of its diameter.
  const char* const heading[7] = {"", "径①", "本", "", "径②", "本", "＠"};
  for (int c = 1; c <= kBarColumns; ++c) {
    // The column within its band, 1 to 7: column 14 gives 14 - 7 * 1 = 7, the pitch, and column 15
    // gives 1 again.
    const int kind = c - 7 * ((c - 1) / 7);
    SS->setHeaderText(c, qt(heading[kind - 1]));
    SS->setColumnWidthPixels(c, kind == 1 || kind == 4 ? 8 : kind == 7 ? 32 : kind == 3 || kind == 6 ? 20 : 26);
  }
  ui::CellStyle grade;
  grade.locked = true;
  grade.back = QColor(236, 236, 236);
  ui::CellStyle unused = grade;
  unused.back = kUnused;
  for (int r = 1; r <= kBarRows; ++r)
    for (int c = 1; c <= kBarColumns; ++c) {
      // Grade cells and cells without a field are both locked; a field width of 0 is what marks a
      // cell as unused.
      if (gradeCell(r, c)) SS->setStyle(ui::Block{r, c, r, c}, grade);
      else if (!barCellSpan(r, c).width) SS->setStyle(ui::Block{r, c, r, c}, unused);
    }
  SS->setRowHeightPixels(kBarRowPixels);
  SS->setFixedHeight(kBarRows * kBarRowPixels + 26);
  // One band is 8 + 26 + 20 + 8 + 26 + 20 + 32 = 140 pixels wide, and there are three.
  SS->setMinimumWidth(3 * 140 + 24);
  grids->addWidget(SS, 1);
  v->addLayout(grids, 1);
  auto* groups = new QHBoxLayout;
  // The width of the heading grid, so that the band names centre over the bars alone.
  groups->addSpacing(114);
  for (const char* b : bands) groups->addWidget(new QLabel(qt(b), panel), 1, Qt::AlignCenter);
  // Put in at the top, although it is built after the grids.
  v->insertLayout(0, groups);

  SSCheck_Tanbu = new QCheckBox(QStringLiteral("端部自動複写"), panel);
  SSCheck_Tanbu->setObjectName(QStringLiteral("SSCheck_Tanbu"));
  // Its guidance on focus and its Enter key are handled in eventFilter.
  SSCheck_Tanbu->installEventFilter(this);
  // Under the grid: the void reinforcing bars and, beside them, what the face puts there.
  auto* bottom = new QHBoxLayout;
  auto* lower = new QGridLayout;
  lower->setVerticalSpacing(2);
  bottom->addLayout(lower);
  bottom->addLayout(beside, 1);
  v->addLayout(bottom);
  // Each character ends here and the text is set by code, so the grid never edits a cell by
  // itself. Widths and refused keys can therefore be judged in one place, barKeyTyped.
  SS->onKeyPress = [this](ui::KeyPress& k) {
    const char16_t u = k.ch.unicode();
    if (u == u'\r' || u == u'\t') return ui::KeyResult::Swallow;  // the key-down rules moved already
    if (u == u'\b') {
      const ui::Cell at = SS->activeCell();
      QString t = SS->text(at.row, at.col);
      // Takes off the last character. On an empty cell left(-1) returns the whole text, which is
      // empty as well.
      if (!gradeCell(at.row, at.col) && barCellSpan(at.row, at.col).width) SS->setText(at.row, at.col, t.left(t.size() - 1));
      // What is left stays, and the next key is added to it instead of starting the cell over.
      freshCell_ = false;
      return ui::KeyResult::Swallow;
    }
    barKeyTyped(char32_t(u));
    return ui::KeyResult::Swallow;
  };
  SS->onKeyDown = [this](const ui::KeyDown& k) {
    const ui::Cell at = SS->activeCell();
    if (k.key == Qt::Key_F1) {
      // -1 means the bar under the cursor; 0 to 3 would mean one of the void reinforcing bars.
      if (diameterCell(at.row, at.col)) openMaterial(-1);
      return ui::KeyResult::Swallow;
    }
    if (k.modifiers == Qt::ControlModifier) {
      // The numbers of mnu_TekkinRight_Click: 0 cut, 1 copy, 2 paste, 3 clear, here on K.
      const int action = k.key == Qt::Key_X ? 0 : k.key == Qt::Key_C ? 1 : k.key == Qt::Key_V ? 2 : k.key == Qt::Key_K ? 3 : -1;
      if (action >= 0) {
        mnu_TekkinRight_Click(action);
        return ui::KeyResult::Swallow;
      }
    }
    if (k.key == Qt::Key_Delete) {
      // A grade is not emptied by this key, but the key is used up all the same.
      if (!gradeCell(at.row, at.col)) SS->setText(at.row, at.col, QString());
      return ui::KeyResult::Swallow;
    }
    if (k.key == Qt::Key_Home || k.key == Qt::Key_End) {
      // The first stop is column 2, the first diameter, because column 1 is a grade.
      SS->setActiveCell(k.key == Qt::Key_Home ? ui::Cell{1, 2} : ui::Cell{kBarRows, kBarColumns});
      cellShow(SS->activeCell());
      return ui::KeyResult::Swallow;
    }
    if (k.key == Qt::Key_Tab && at.row == kBarRows && at.col == kBarColumns) {
      // The cursor goes back to the start before the focus leaves, so the grid is entered at its
      // first diameter the next time.
      SS->setActiveCell({1, 2});
      SSCheck_Tanbu->setFocus();
      return ui::KeyResult::Swallow;
    }
    if (k.key == Qt::Key_Return || k.key == Qt::Key_Enter) {
      // Only a bare Enter moves forwards: Shift, Ctrl or Alt with it moves back.
      const bool back = (k.modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
      // Columns 7 and 14 are the pitches that close the first and second band. Going forward from
      // one of them, with the box ticked, offers the row to endCopy before the cursor moves; the
      // grid is drawn again only when endCopy reports a change.
      if (!back && SSCheck_Tanbu->isChecked() && (at.col == 7 || at.col == 14)) {
        BarGrid g = barGrid();
        if (endCopy(g, at.row, at.col)) showGrid(g);
      }
      // barEnter decides where to go: another cell, on to the end copy box, or out to the last end
      // dimension, imText2(7).
      const BarMove m = barEnter(at.row, at.col, back);
      if (m.to == BarMove::To::Cell) {
        SS->setActiveCell({m.row, m.col});
      } else if (m.to == BarMove::To::EndCopyBox) {
        SS->setActiveCell({1, 2});
        SSCheck_Tanbu->setFocus();
      } else {
        focusInput("imText2(7)");
      }
      return ui::KeyResult::Swallow;
    }
    return ui::KeyResult::Pass;
  };
  // The cursor is never held back here; the handler only tidies up when the focus leaves the grid.
  SS->onLeaveCell = [this](ui::Cell, ui::Cell to) {
    if (to.row < 0) {
      // Leaving the grid: zeros empty, the grades' colours again, the picture cleared.
      BarGrid g = barGrid();
      zeroClear(g);
      showGrid(g);
      PicDsp->clearLit();
    }
    return true;
  };
  connect(SS, &ui::Grid::activeCellChanged, this, [this](ui::Cell, ui::Cell to) {
    // The first character typed in a newly entered cell replaces its text. The flag is set during
    // filling as well, but guidance and picture then stay as they are.
    freshCell_ = true;
    if (!filling_) cellShow(to);
  });
  connect(SS, &ui::Grid::rightClicked, this, [this](int r, int c, QPoint at) {
    // Headings have numbers below 1 and get no menu.
    if (r < 1 || c < 1) return;
    const BarPlace p = barPlace(r, c);
    if (p.row == BarRowKind::WidthStop && p.kind >= 3 && p.kind <= 6) return;  // no menu on the unused columns
    // Captions and item names come from the frame's own menu table; without that entry no menu
    // opens.
    const shell::menus::MenuDef* def = shell::menus::findMenu(shell::menus::frameMenus(), "mnu_Zaisyu");
    if (!def) return;
    QMenu menu(this);
    for (const shell::menus::MenuItemDef& item : def->items) {
      // An item without a caption stands for a separator.
      if (item.caption.empty()) {
        menu.addSeparator();
        continue;
      }
      QAction* a = menu.addAction(qt(item.caption));
      a->setObjectName(qt(item.name));
      if (item.name == "mnu_ZaisyuSet") {
        // Offered on the diameter clicked, and for that diameter: a right click leaves the cursor
        // where it was (the block items work on the selection as it stands), so choosing the
        // grade first puts the cursor on the cell clicked.
        a->setEnabled(diameterCell(r, c));
        connect(a, &QAction::triggered, this, [this, r, c] {
          SS->setActiveCell({r, c});
          openMaterial(-1);
        });
      }
      // Items are told apart by name. One not listed here gets -1 and no block action.
      const int action = item.name == "mnu_TekkinCut" ? 0 : item.name == "mnu_TekkinCopy" ? 1 : item.name == "mnu_TekkinPaste" ? 2
                         : item.name == "mnu_TekkinDelete" ? 3 : -1;
      if (action >= 0) connect(a, &QAction::triggered, this, [this, action] { mnu_TekkinRight_Click(action); });
    }
    menu.exec(at);
  });
  // Focus can arrive at the grid or at its inner view, so both are watched.
  SS->installEventFilter(this);
  SS->view()->installEventFilter(this);
  return lower;
}

// Moves the cursor, or the left edge of a block, off a grade column. A block is moved only when
// its front selection covers more than one cell and has real edges; whole rows, with an edge of
// -1, are not treated as one.
void Frm_L4_H2VOID::offGradeColumn() {
  // Columns 1, 4, 8, 11, 15 and 18: the remainder of col - 1 by 7 is 0 for the first bar's grade
  // and 3 for the second's.
  const auto onGrade = [](int col) { return col >= 1 && col <= kBarColumns && ((col - 1) % 7 == 0 || (col - 1) % 7 == 3); };
  const ui::Cell at = SS->activeCell();
  std::vector<ui::Block> sel = SS->selections();
  const bool block = !sel.empty() && sel.front().left >= 1 && sel.front().top >= 1 &&
                     (sel.front().left != sel.front().right || sel.front().top != sel.front().bottom);
  if (block && onGrade(sel.front().left)) {
    ui::Block b = sel.front();
    ++b.left;
    // A block one column wide on column 4 becomes 5 to 5; without this its right edge would lie
    // left of its left one.
    b.right = std::max(b.right, b.left);
    // The cursor follows only if it stood on the column just given up.
    SS->setActiveCell({at.row, at.col == b.left - 1 ? b.left : at.col});
    SS->select(b);
  } else if (!block && at.row >= 1 && onGrade(at.col)) {
    SS->setActiveCell({at.row, at.col + 1});
  }
}

// Adds one typed character to the active cell and returns false when it was refused. In a cell two
// wide that holds "13" and was just entered, 1 gives "1", 0 gives "10", and a further digit is
// refused.
bool Frm_L4_H2VOID::barKeyTyped(char32_t ch) {
  const ui::Cell at = SS->activeCell();
  const std::optional<char32_t> key = voidKey("SS", ch);
  const CellSpan span = barCellSpan(at.row, at.col);
  if (!key || !span.width || gradeCell(at.row, at.col)) return false;  // refused: dropped
  QString t = freshCell_ ? QString() : SS->text(at.row, at.col);
  // A cell takes at most its field's width.
  if (t.size() >= span.width) return false;
  t += QChar(char16_t(*key));
  SS->setText(at.row, at.col, t);
  freshCell_ = false;
  // Counted from the grid after the change, so the dots in the picture follow each key.
  const BarCounts n = zoneCounts(barGrid(), at.row, at.col);
  PicDsp->setCounts(countDots(n.top), countDots(n.bottom));
  return true;
}

// A trimmed copy of the whole grid, counted from 0 where the grid counts from 1. Rows or cells the
// grid does not deliver stay empty, which keeps both loops in range.
BarGrid Frm_L4_H2VOID::barGrid() const {
  BarGrid g;
  const auto texts = SS->blockTexts(ui::Block{1, 1, kBarRows, kBarColumns});
  for (int r = 0; r < kBarRows && r < int(texts.size()); ++r)
    for (int c = 0; c < kBarColumns && c < texts[std::size_t(r)].size(); ++c)
      g[std::size_t(r)][std::size_t(c)] = s8(texts[std::size_t(r)][c].trimmed());
  return g;
}

// Writes all cells at once with drawing held back until the end. The colours come from the given
// texts, so the grid need not be read again.
void Frm_L4_H2VOID::showGrid(const BarGrid& g) {
  std::vector<QStringList> cells;
  for (const auto& line : g) {
    QStringList l;
    for (const std::string& t : line) l.push_back(qt(t));
    cells.push_back(l);
  }
  ui::Grid::RedrawOff off(*SS);
  SS->setBlock(1, 1, cells);  // one transfer
  colourDiameters(g);
}

void Frm_L4_H2VOID::colourDiameters() { colourDiameters(barGrid()); }

// Colours the diameters in the grid and the four in the boxes below, whose grades stand in the
// hidden boxes. Call it after a grade changes in either place, as the colour is the only sign of
// it.
void Frm_L4_H2VOID::colourDiameters(const BarGrid& g) {
  for (int r = 1; r <= kBarRows; ++r)
    for (int c = 1; c <= kBarColumns; ++c)
      if (diameterCell(r, c)) {
        const QColor want = gradeShown(g, r, c) ? kGradeSet : QColor(Qt::white);
        // Set only when it differs, which spares a change for most of the cells on each cursor
        // move.
        if (SS->backColour(r, c) != want) SS->setBackColour(ui::Block{r, c, r, c}, want);
      }
  for (int k = 0; k < 4; ++k)
    if (QLineEdit* kei = box(indexedControl("imTxt_HHKei", k))) {
      const bool set = !box(indexedControl("imTxt_HHZaishu", k))->text().trimmed().isEmpty();
      // An empty style sheet gives the box its usual look back.
      kei->setStyleSheet(set ? QStringLiteral("background-color: #00ffff;") : QString());
    }
}

// Runs whenever the cursor arrives at a cell, by moving or by focus, and brings text, colours,
// guidance and picture in line with it.
void Frm_L4_H2VOID::cellShow(ui::Cell cell) {
  // A cell left holding "0" empties, and the diameters take their grades' colours again.
  for (int r = 1; r <= kBarRows; ++r)
    for (int c = 1; c <= kBarColumns; ++c)
      if (SS->text(r, c).trimmed() == QStringLiteral("0")) SS->setText(r, c, QString());
  colourDiameters();
  PicDsp->clearLit();
  const GuideKeys keys = barGuideKeys(cell.row, cell.col);
  showGuide(keys.key, keys.more);
  // A cell with no highlight also loses the dots of the one before.
  if (!highlightOf(cell.row, cell.col)) {
    PicDsp->setCounts({}, {});
    return;
  }
  const Highlight h = *highlightOf(cell.row, cell.col);
  const QColor colour = h.kind == BarRowKind::Top ? kTopColour : h.kind == BarRowKind::Bottom ? kBottomColour : kWidthStopColour;
  PicDsp->light(h.direction, h.zone, colour, h.kind == BarRowKind::WidthStop);
  // The counts belong to the zone of the cell, so moving within a zone leaves the dots the same.
  const BarCounts n = zoneCounts(barGrid(), cell.row, cell.col);
  PicDsp->setCounts(countDots(n.top), countDots(n.bottom));
}

// An empty key gives an empty panel. The second text follows the first directly, so a line break
// between them has to be part of the texts.
void Frm_L4_H2VOID::showGuide(const std::string& key, const std::string& more) {
  QString text = key.empty() ? QString() : guideText(kGuideSection, key);
  if (!more.empty()) text += guideText(kGuideSection, more);
  SSPnl_Guid_String->setText(text);
}

// Reads the marks and the project's lists, then shows the first mark. When a read fails it reports
// the error and returns false with loaded_ still unset.
bool Frm_L4_H2VOID::onLoad() {
  if (guide_) {
    // Only keys the guidance file lacks are written; a text already there is kept, even if it was
    // changed.
    for (const VoidGuideText& t : voidGuideTexts())
      if (guide_->Guide_Read(t.section, t.key) == shell::guide::kGuideMissingText) guide_->Guide_Write(t.section, t.key, t.text);
    guide_->Guide_Read(kCheckSection, "記号");  // a first read writes the check's texts where the file lacks them
  }
  try {
    marks_ = voidRowsOf(common::readListTable(ctx_.project, voidTable()));
    const common::screens::ProjectLists lists = common::screens::readProjectLists(ctx_, true);
    Cmb_CON->addItems(lists.concretes);
    QStringList formworks = lists.formworks;
    // Goes second, after the list's first entry, or first if the list is empty.
    formworks.insert(formworks.isEmpty() ? 0 : 1, QStringLiteral("0 底型枠なし"));
    Cmb_Katawaku->addItems(formworks);
    Cmb_BUI->addItems(lists.elements);
    grades_ = lists.grades;
    // Only a blank first entry is dropped; if the list starts with a real grade, that one stays.
    if (!grades_.isEmpty() && grades_.front().trimmed().isEmpty()) grades_.removeFirst();
    storeys_ = common::Kai_ListLoad("床", std::nullopt, ctx_.project);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
  // Set only after every read has succeeded. SSR_PRN and queryClose rely on it, so that empty
  // widgets are never saved over the stored list.
  loaded_ = true;
  // Both "1" and "-1" tick the box; a text that is no number counts as 0.
  if (guide_) SSCheck_Tanbu->setChecked(std::abs(std::atoi(guide_->Guide_Read("画面", "端部自動複写").c_str())) == 1);
  shown_ = 1;
  setRows(1);
  Get_Ssp(1);
  return true;
}

void Frm_L4_H2VOID::onActivate() {
  common::screens::activateFace(ctx_, formName(), "床", storeys_);
}

// Takes the shown mark back first, so the caller gets what is on the screen. The reference is to
// marks_ itself and follows later row commands.
const std::vector<VoidRow>& Frm_L4_H2VOID::rows() {
  SSR_PRN();
  return marks_;
}

void Frm_L4_H2VOID::ListDisplay() { setRows(std::max(1, TSS->activeCell().row)); }

// Fills the whole list again and selects the given row. It does not load that mark into the boxes;
// a caller who needs this calls Get_Ssp afterwards.
void Frm_L4_H2VOID::setRows(int active) {
  // Keeps the selection made below from reaching the rowChosen handler, which would write back and
  // load a mark in the middle of the fill.
  filling_ = true;
  {
    ui::Grid::RedrawOff off(*TSS);
    std::vector<QStringList> cells;
    cells.reserve(marks_.size());
    for (std::size_t i = 0; i < marks_.size(); ++i) {
      QStringList line;
      for (const std::string& t : voidListLine(marks_[i], int(i) + 1)) line.push_back(qt(t));
      cells.push_back(line);
    }
    TSS->setRowCount(0);
    // Set from 0 again, so nothing of the former rows remains.
    TSS->setRowCount(int(marks_.size()));
    TSS->setBlock(1, 1, cells);
    // The inner max keeps the upper bound at 1 for an empty list; clamp requires that it is not
    // below the lower one.
    active = std::clamp(active, 1, std::max(1, TSS->rowCount()));
    ListFace::rows_->selectRows(active, active);
  }
  filling_ = false;
}

void Frm_L4_H2VOID::showListLine(int row) {
  // Rows count from 1. The grid is tested too, as it can be shorter than marks_ until setRows has
  // run.
  if (row < 1 || row > int(marks_.size()) || row > TSS->rowCount()) return;
  const std::vector<std::string> line = voidListLine(marks_[std::size_t(row - 1)], row);
  for (int c = 1; c <= 6; ++c) TSS->setText(row, c, qt(line[std::size_t(c - 1)]));
}

void Frm_L4_H2VOID::selectedMarks(int& a, int& b) const {
  // Without a selected range the row of the cursor stands for both ends.
  if (!ListFace::rows_->selectedRows(a, b)) a = b = std::max(1, TSS->activeCell().row);
}

// Loads a mark into the widgets and makes it the shown one. It discards what the widgets held, so
// SSR_PRN comes first wherever that still matters. A number out of range changes nothing.
void Frm_L4_H2VOID::Get_Ssp(int row) {
  if (row < 1 || row > int(marks_.size())) return;
  filling_ = true;
  shown_ = row;
  const VoidRow& r = marks_[std::size_t(row - 1)];
  const VoidBoxes b = voidBoxesOf(r);
  SSPnl_SEQ->setText(qt(b.seq));
  box("imTxt_Kigou")->setText(qt(b.kigou));
  for (int i = 0; i < 2; ++i) box(indexedControl("imTxt_Kai", i))->setText(qt(b.kai[i]));
  box("imTxt_Atsu")->setText(qt(b.atsu));
  box("imTxt_Atsu2")->setText(qt(b.atsu2));
  // A code the project has not selected shows bare and goes back unchanged.
  common::screens::setComboCode(Cmb_Katawaku, qt(b.katawaku));
  common::screens::setComboCode(Cmb_CON, qt(b.con));
  for (int i = 0; i < 8; ++i) box(indexedControl("imText2", i))->setText(qt(b.ends[i]));
  for (int k = 0; k < 4; ++k) {
    box(indexedControl("imTxt_HHZaishu", k))->setText(qt(b.hhZaishu[k]));
    box(indexedControl("imTxt_HHKei", k))->setText(qt(b.hhKei[k]));
    box(indexedControl("imTxt_HHPitch", k))->setText(qt(b.hhPitch[k]));
  }
  box("imTxt_HABA")->setText(qt(b.haba));
  chkSignOnly->setChecked(b.signOnly);
  common::screens::setElementCode(Cmb_BUI, qt(b.bui2));
  // Comes after the hidden grade boxes are filled, because showGrid also colours the diameters
  // that depend on them.
  showGrid(barGridOf(r));
  // Done while filling_ is set: the first diameter becomes the active cell, but the guidance stays
  // as it is.
  SS->setActiveCell({1, 2});
  filling_ = false;
}

// Takes the widgets back into the shown record. It does nothing before loading has finished or
// when shown_ is out of range, and calling it twice is harmless, so callers use it freely.
void Frm_L4_H2VOID::SSR_PRN() {
  if (!loaded_ || shown_ < 1 || shown_ > int(marks_.size())) return;
  VoidRow& r = marks_[std::size_t(shown_ - 1)];
  VoidBoxes b = voidBoxesOf(r);  // 部位 is carried
  b.kigou = s8(box("imTxt_Kigou")->text());
  for (int i = 0; i < 2; ++i) b.kai[i] = s8(box(indexedControl("imTxt_Kai", i))->text());
  b.atsu = s8(box("imTxt_Atsu")->text());
  b.atsu2 = s8(box("imTxt_Atsu2")->text());
  // The code is the first character of the entry: "0 底型枠なし" gives "0".
  b.katawaku = s8(Cmb_Katawaku->currentText().left(1));
  b.con = s8(Cmb_CON->currentText().left(1));
  for (int i = 0; i < 8; ++i) b.ends[i] = s8(box(indexedControl("imText2", i))->text());
  for (int k = 0; k < 4; ++k) {
    b.hhZaishu[k] = s8(box(indexedControl("imTxt_HHZaishu", k))->text());
    b.hhKei[k] = s8(box(indexedControl("imTxt_HHKei", k))->text());
    b.hhPitch[k] = s8(box(indexedControl("imTxt_HHPitch", k))->text());
  }
  b.haba = s8(box("imTxt_HABA")->text());
  b.signOnly = chkSignOnly->isChecked();
  // This code is two characters long, unlike the two above.
  b.bui2 = s8(Cmb_BUI->currentText().left(2));
  b.seq = s8(SSPnl_SEQ->text());
  // The old record goes in as well as the new boxes and grid, and the result replaces it.
  r = writeVoidMark(b, barGrid(), r);
}

// Checks the shown mark and returns 0 for no finding, 1 when checking is off or the user answers
// Yes to go on, and 2 when the answer is No. With 2 the caller has to stop, since the focus is
// then on the box at fault.
int Frm_L4_H2VOID::eazyCheck() {
  if (!checkOn()) return 1;
  // The check reads the record, so the typed values must be in it first.
  SSR_PRN();
  const VoidRow& r = marks_[std::size_t(shown_ - 1)];
  const std::optional<VoidFinding> f = voidCheck(voidBoxesOf(r), r, storeys_);
  if (!f) return 0;
  const QString text = guideText(kCheckSection, f->key);
  const ui::Answer a = ui::messages().show({QStringLiteral("入力エラー"), text, ui::Icon::Exclamation, ui::Buttons::YesNo, ui::Answer::No});
  if (a == ui::Answer::Yes) {
    TSS->setFocus();
    return 1;
  }
  focusInput(f->control);
  return 2;
}

// Numbers 5 and 6, delete and add, go through without a check.
void Frm_L4_H2VOID::checkedRowCommand(int choice) {
  // Cut, copy and the inserts first check the shown mark; a No keeps it and runs nothing.
  if (choice >= 1 && choice <= 4 && eazyCheck() == 2) return;
  Row_Command(choice);
}

void Frm_L4_H2VOID::Row_Command(int choice) {
  int a = 0, b = 0;
  // Read at the start, before the focus and the rows change.
  selectedMarks(a, b);
  // Only the delete asks first; a cut goes ahead, as its rows are kept for inserting.
  if (choice == 5) {
    const ui::Answer answer = ui::messages().show(
        {QString(), shell::codingsheet::deleteLinesQuestion(a, b), ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No});
    if (answer != ui::Answer::Yes) {
      TSS->setFocus();
      return;
    }
  }
  // The box being typed into is left for the list before the command, as a click on the button
  // leaves it: the shown mark goes into its own record now, so no box left after the command
  // writes it over the mark that has come up in that record's place (a cut or a delete
  // overwrote the next mark).
  TSS->setFocus();
  SSR_PRN();
  shell::codingsheet::SheetCopyState& copy = shell::codingsheet::sheetCopyState();
  switch (choice) {
    case 1:
    case 2:
      // The rows are kept in this screen, while the shared copy state only tells what kind of
      // thing was copied last. A copy made on another sheet changes that code and so blocks the
      // insert here.
      copied_ = copyVoidRows(marks_, a, b);
      copy.wholeLines = true;
      copy.records = int(copied_.size());
      copy.sheetCode = QString::fromUtf8(kVoidRowsCopyCode);
      // After the copy, otherwise there would be nothing left to keep.
      if (choice == 1) deleteVoidRows(marks_, a, b);
      break;
    case 3:
      // Rows copied on another screen (or a block of the bar grid) are not marks of this list.
      if (copy.sheetCode == QString::fromUtf8(kVoidRowsCopyCode)) insertCopiedVoidRows(marks_, a, copied_);
      break;
    case 4: insertBlankVoidRows(marks_, a, b); break;
    case 5: deleteVoidRows(marks_, a, b); break;
    case 6: addVoidRows(marks_); break;
    default: return;
  }
  // If marks 4 and 5 are deleted and 3 remain, min(4, 3) selects the new last one.
  const int active = std::min(a, int(marks_.size()));
  setRows(active);
  TSS->setFocus();
  // The shown mark is the list's active one again (after adding rows it stays as it was).
  if (choice != 6 || shown_ > int(marks_.size())) Get_Ssp(active);
}

// Runs one action on the selected block, or on the active cell when nothing is selected. The work
// is done on a copy of the grid, which is then shown and written to the record.
void Frm_L4_H2VOID::mnu_TekkinRight_Click(int action) {
  std::vector<ui::Block> sel = SS->selections();
  const ui::Cell at = SS->activeCell();
  BarBlock block{at.row, at.col, at.row, at.col};
  bool wholeRows = false;
  if (!sel.empty()) {
    const ui::Block b = sel.front();
    wholeRows = b.left == -1;
    // An edge of -1 means all rows or all columns and is turned into the real first or last
    // number.
    block = {b.top == -1 ? 1 : b.top, b.left == -1 ? 1 : b.left, b.bottom == -1 ? kBarRows : b.bottom,
             b.right == -1 ? kBarColumns : b.right};
  }
  BarGrid g = barGrid();
  shell::codingsheet::SheetCopyState& copy = shell::codingsheet::sheetCopyState();
  switch (action) {
    case 0:
    case 1:
      // Copied before the clearing of a cut, which works on the same g.
      clip_ = copyBarBlock(g, block, wholeRows);
      copy.wholeLines = wholeRows;
      copy.records = 0;
      copy.sheetCode = QString::fromUtf8(kVoidBlockCopyCode);
      if (action == 0) clearBarBlock(g, block);
      break;
    case 2:
      // Pasted only while the last copy was a block of bars; copied list rows set another code.
      if (copy.sheetCode == QString::fromUtf8(kVoidBlockCopyCode)) pasteBarBlock(g, block, wholeRows, clip_);
      break;
    case 3: clearBarBlock(g, block); break;
    default: return;
  }
  zeroClear(g);
  showGrid(g);
  // After showGrid, because SSR_PRN reads the bars from the grid widget and not from g.
  SSR_PRN();
  ListDisplay();
  // The block again, from the diameter when it started on a grade.
  if (gradeCell(block.top, block.left)) ++block.left;
  SS->setActiveCell({block.top, block.left});
  SS->select(ui::Block{block.top, block.left, block.bottom, block.right});
  const BarCounts n = zoneCounts(g, block.top, block.left);
  PicDsp->setCounts(countDots(n.top), countDots(n.bottom));
}

// Opens the grade dialog for the bar under the cursor when mode is negative, else for void
// reinforcing bar 0 to 3. Returns null when the cursor is not on a diameter.
Frm_L4_VOID_Sub* Frm_L4_H2VOID::openMaterial(int mode) {
  // Kept by value for the handler below, so the grade goes to the cell the dialog was opened for.
  ui::Cell target = SS->activeCell();
  QString caption, current;
  if (mode < 0) {
    if (!diameterCell(target.row, target.col)) return nullptr;
    caption = qt(gradeCaption(target.row, target.col));
    // A grade stands in the column just left of its diameter.
    current = SS->text(target.row, target.col - 1);
  } else {
    caption = qt(holdDownCaption(mode));
    current = box(indexedControl("imTxt_HHZaishu", mode))->text();
  }
  auto* dialog = new Frm_L4_VOID_Sub(caption, grades_, current.trimmed(), window());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // show() returns at once, so the face is disabled until the dialog has finished; its marks
  // cannot change in the meantime.
  setEnabled(false);
  connect(dialog, &QDialog::finished, this, [this, dialog, mode, target] {
    // finished comes after accepting and after cancelling alike, so the dialog's grade is written
    // back in both cases.
    const QString grade = dialog->grade();
    if (mode < 0) SS->setText(target.row, target.col - 1, grade);
    else box(indexedControl("imTxt_HHZaishu", mode))->setText(grade);
    colourDiameters();
    setEnabled(true);
  });
  dialog->show();
  return dialog;
}

bool Frm_L4_H2VOID::Data_Output() {
  try {
    // rows() brings in the shown mark first. An error in writing is reported and returned as
    // false, which keeps the window open.
    common::writeListTable(ctx_.project, voidTable(), voidMarksOf(rows()));
    return true;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
}

bool Frm_L4_H2VOID::seekSeq(const project::screens::SeqSeek& seek) {
  // The number is left in the shared search text, where SeqSerch picks it up without asking.
  shell::codingsheet::SeqSearchText() = QString::fromStdString(seek.seq);
  SeqSerch(true);
  return true;
}

// Finds a mark by its SEQ and shows it. With true the text already set is used; otherwise the user
// is asked, and a blank answer ends the search.
void Frm_L4_H2VOID::SeqSerch(bool fromErrorList) {
  QString& text = shell::codingsheet::SeqSearchText();
  if (!fromErrorList) {
    text.clear();
    text = shell::codingsheet::askSeqNumber(this);
    if (text.trimmed().isEmpty()) return;
  }
  // Takes the shown mark back before another one may replace it in the widgets.
  SSR_PRN();
  const int found = findVoidSeq(marks_, s8(text));
  // Marks count from 1, so 0 or less means not found; the shown mark then stays.
  if (found <= 0) {
    TSS->setFocus();
    return;
  }
  setRows(found);
  // Needed after setRows, whose selection does not load the mark.
  Get_Ssp(found);
}

// The grid and the end copy box are asked for by name here; the other names go to control().
QWidget* Frm_L4_H2VOID::input(const std::string& name) const {
  if (name == "SS") return SS;
  if (name == "SSCheck_Tanbu") return SSCheck_Tanbu;
  return control(name);
}

void Frm_L4_H2VOID::enterFrom(QWidget* from, bool backward) {
  if (!from) return;
  // Goes by object name through focusInput, so that entering the grid also refreshes its guidance
  // and picture.
  if (QWidget* to = ui::FocusRing::target(from, backward)) focusInput(s8(to->objectName()));
}

void Frm_L4_H2VOID::focusInput(const std::string& name) {
  if (name == "SS") {
    SS->setFocus();
    cellShow(SS->activeCell());
    return;
  }
  if (name == "SSCheck_Tanbu") {
    SSCheck_Tanbu->setFocus();
    return;
  }
  if (QWidget* w = control(name)) w->setFocus();
}

void Frm_L4_H2VOID::listFocused() {
  SSPnl_Guid_String->clear();
  PicDsp->clearLit();
}

// k / 2 is the direction and k % 2 the face: box 3 gives direction 1, long side, and the lower
// face.
void Frm_L4_H2VOID::boxEntered(std::string_view name) {
  showGuide(voidGuideKey(name));
  if (bare(name) == "imTxt_HHKei" || bare(name) == "imTxt_HHPitch") {
    const int k = indexOf(name);
    PicDsp->clearLit();
    PicDsp->lightDirection(k / 2, k % 2 == 0 ? kTopColour : kBottomColour);
  }
}

// Ignored while a mark is being loaded, as the boxes then change without any typing.
void Frm_L4_H2VOID::boxLeft(std::string_view name) {
  if (filling_) return;
  if (bare(name) == "imTxt_HHKei" || bare(name) == "imTxt_HHPitch") PicDsp->clearLit();
  if (bare(name) == "imTxt_Kai") {
    QLineEdit* e = box(name);
    // Put into storey form before SSR_PRN below reads the box, so record and list get the tidied
    // text.
    e->setText(qt(common::storeyBoxText(s8(e->text()))));
  }
  if (bare(name) == "imTxt_Kigou" || bare(name) == "imTxt_Kai") {
    // The list shows the mark as typed.
    SSR_PRN();
    showListLine(shown_);
  }
}

void Frm_L4_H2VOID::enterPressed(std::string_view name, bool backward) { enterFrom(input(std::string(name)), backward); }

std::optional<char32_t> Frm_L4_H2VOID::keyTaken(std::string_view name, char32_t typed) const {
  // Boxes of one group share one rule, so the index is cut off.
  return voidKey(bare(name), typed);
}

bool Frm_L4_H2VOID::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (SSCheck_Tanbu && watched == SSCheck_Tanbu) {
    if (type == QEvent::FocusIn) showGuide(voidGuideKey("SSCheck_Tanbu"));
    if (type == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(event);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        const bool back = k->modifiers() & Qt::ShiftModifier;
        // Going back enters the grid at its end, as the box comes right after the last cell.
        if (back) SS->setActiveCell({kBarRows, kBarColumns});
        enterFrom(SSCheck_Tanbu, back);
        return true;
      }
    }
  }
  if (SS && (watched == SS || watched == SS->view()) && type == QEvent::FocusIn) cellShow(SS->activeCell());
  // A key let go with the cursor on a grade column puts it on the diameter to its right: grades
  // are chosen in the material dialog, never typed. A held key's repeats do not count.
  if (SS && watched == SS->view() && type == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
    offGradeColumn();
  // F1 in, or a double click on, a void reinforcing bar's diameter chooses its grade.
  if ((type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) ||
      type == QEvent::MouseButtonDblClick)
    for (int k = 0; k < 4; ++k)
      if (watched == box(indexedControl("imTxt_HHKei", k))) {
        openMaterial(k);
        // Used up here, so the box does not act on the key or the double click as well.
        return true;
      }
  return ListFace::eventFilter(watched, event);
}

// Returning false keeps the window open: after a No in the check, or when saving failed.
bool Frm_L4_H2VOID::queryClose(CloseReason) {
  // A list that never loaded has nothing to save: saving it would empty the table.
  if (!loaded_) return true;
  SSR_PRN();
  const int check = eazyCheck();
  if (check == 2) return false;
  // The setting is stored only when the check ran and found nothing. If it cannot be written, a
  // message is shown and the marks are still saved.
  if (check == 0 && guide_ && !guide_->Guide_Write("画面", "端部自動複写", SSCheck_Tanbu->isChecked() ? "1" : "0"))
    ui::messages().show({QStringLiteral("確認"), QStringLiteral("ＩＮＩファイルへの書込みに失敗しました．"), ui::Icon::Critical,
                         ui::Buttons::Ok, ui::Answer::Ok});
  shell::codingsheet::BusyCursor busy;
  // A save that fails keeps the editor open with its rows and its lock.
  saved_ = Data_Output();
  return saved_;
}

void Frm_L4_H2VOID::onUnload() {
  ctx_.buttons(kVoidCode, 0);
  // The lock is given up after a save or when nothing was loaded; in any other case it stays held.
  if (saved_ || !loaded_) ctx_.locks.Haita_Clear(kVoidLock);
}

}  // namespace estimator::lists::void_slab::screens
