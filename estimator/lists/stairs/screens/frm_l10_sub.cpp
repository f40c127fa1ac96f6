/*
 * Builds the one-mark stairs dialog mostly from data: a specification handed to the shared
 * MarkDialog base, and two tables that place boxes and captions in four layout blocks. The
 * constructor makes the sketch, fills the code lists, lays out the boxes and only then reads the
 * mark. From there the sketch follows the boxes: it is redrawn after a read and when the shape or
 * either layer box changes. Its state is derived from the box texts each time, so the boxes stay
 * the one source.
 */
#include "estimator/lists/stairs/screens/frm_l10_sub.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/stairs/screens/frm_l10.h"
#include "estimator/lists/stairs/screens/stair_sketch.h"
#include "estimator/lists/stairs/stair_form.h"
#include "estimator/lists/stairs/stair_list.h"

namespace estimator::lists::stairs::screens {

namespace {

// Runs in the constructor's initialiser list, before the dialog exists, so it may use only free
// functions and constants. The specification holds the address of the field table, which therefore
// has to outlive the dialog.
common::screens::MarkDialogSpec subSpec() {
  common::screens::MarkDialogSpec s;
  s.formName = QStringLiteral("Frm_L10_Sub");
  s.caption = QStringLiteral("階段リストサブ");
  s.fields = &stairFormFields();
  s.rowsPerMark = 2;
  s.storeyTableEndCell = 10;  // a row with only its storey height does not end the list
  s.cells = kStairCells;
  s.written = stairFormWritten();
  s.blanks = stairFormBlanks();
  s.seqLine = 0;
  s.seqFirst = 84;
  s.panels = stairDefaultPanels();
  s.key = stairKey;
  s.enterOrder = stairFocusCycle();
  s.maxLength = stairMaxLength;
  s.defaults = stairDefaults;
  // The two length boxes share cell 52 and differ in their row: i = 0 for the first, 1 for the
  // second.
  for (int i = 0; i < 2; ++i) s.metreBoxes.push_back({kLengthBoxes[i], i, 52, "   "});
  s.metreTooLong = kLengthTooLong;
  return s;
}

using common::indexedControl;
using ui::InCell;

// Where the controls stand: the header (block 0), the flight slab (1), the landing slab (2) and
// the in-wall bars (3). Each slab's bars stand under the heads of the first and second bar and
// the pitch; the flight's sizes under their label. A bar's grade and diameter share a cell; a slab's thickness and
// arrangement share a line over its bars.
enum StairBlock { kStairHead, kStairFlight, kStairLanding, kStairWall };
// An entry names a control, then its block, row and column. Controls given the same three numbers
// share one cell: Combo2(4), Combo3(4) and Combo1(0) all stand in the flight's row 8, column 2.
// The names must match the control names of the form's field table.
const ui::DialogBox kStairBoxes[] = {
    {"Combo8", {kStairHead, 3, 1, "形状"}}, {"Combo6", {kStairHead, 0, 3, "コンクリート強度"}, InCell::Packed},
    {"Combo7", {kStairHead, 1, 3, "型枠"}, InCell::Packed}, {"Cmb_BUI", {kStairHead, 2, 3, "集計部位"}, InCell::Packed},
    {"chkSignOnly", {kStairHead, 3, 3}}, {"Text4(0)", {kStairFlight, 1, 0, "", 0, 5}, InCell::Filling, "踏面"},
    {"Text4(1)", {kStairFlight, 1, 0, "", 0, 5}, InCell::Packed, "蹴上"},
    {"Text4(2)", {kStairFlight, 2, 0, "", 0, 5}, InCell::Filling, "厚"},
    {"Combo4(0)", {kStairFlight, 2, 0, "", 0, 5}, InCell::Packed, "配筋(SW)"},
    {"Combo2(0)", {kStairFlight, 4, 2, "上端"}}, {"Combo3(0)", {kStairFlight, 4, 2}}, {"Text2(0)", {kStairFlight, 4, 4}},
    {"Combo2(1)", {kStairFlight, 5, 2, "下端"}}, {"Combo3(1)", {kStairFlight, 5, 2}}, {"Text2(1)", {kStairFlight, 5, 4}},
    {"Combo2(2)", {kStairFlight, 6, 2, "上端"}}, {"Combo3(2)", {kStairFlight, 6, 2}}, {"Text2(2)", {kStairFlight, 6, 4}},
    {"Combo2(3)", {kStairFlight, 7, 2, "下端"}}, {"Combo3(3)", {kStairFlight, 7, 2}}, {"Text2(3)", {kStairFlight, 7, 4}},
    {"Combo2(4)", {kStairFlight, 8, 2, "上端"}}, {"Combo3(4)", {kStairFlight, 8, 2}},
    {"Combo1(0)", {kStairFlight, 8, 2}, InCell::Filling, "", "本"}, {"Combo2(5)", {kStairFlight, 8, 3}},
    {"Combo3(5)", {kStairFlight, 8, 3}}, {"Text2(4)", {kStairFlight, 8, 4}}, {"Combo2(6)", {kStairFlight, 9, 2, "下端"}},
    {"Combo3(6)", {kStairFlight, 9, 2}}, {"Combo1(1)", {kStairFlight, 9, 2}, InCell::Filling, "", "本"},
    {"Combo2(7)", {kStairFlight, 9, 3}}, {"Combo3(7)", {kStairFlight, 9, 3}}, {"Text2(5)", {kStairFlight, 9, 4}},
    {"Text4(3)", {kStairLanding, 0, 0, "", 0, 5}, InCell::Filling, "厚"},
    {"Combo4(1)", {kStairLanding, 0, 0, "", 0, 5}, InCell::Packed, "配筋(SW)"},
    {"Combo2(8)", {kStairLanding, 2, 2, "上端"}}, {"Combo3(8)", {kStairLanding, 2, 2}},
    {"Combo2(9)", {kStairLanding, 2, 3}}, {"Combo3(9)", {kStairLanding, 2, 3}}, {"Text2(6)", {kStairLanding, 2, 4}},
    {"Combo2(10)", {kStairLanding, 3, 2, "下端"}}, {"Combo3(10)", {kStairLanding, 3, 2}},
    {"Combo2(11)", {kStairLanding, 3, 3}}, {"Combo3(11)", {kStairLanding, 3, 3}}, {"Text2(7)", {kStairLanding, 3, 4}},
    {"Combo2(12)", {kStairLanding, 4, 2, "上端"}}, {"Combo3(12)", {kStairLanding, 4, 2}},
    {"Combo2(13)", {kStairLanding, 4, 3}}, {"Combo3(13)", {kStairLanding, 4, 3}}, {"Text2(8)", {kStairLanding, 4, 4}},
    {"Combo2(14)", {kStairLanding, 5, 2, "下端"}}, {"Combo3(14)", {kStairLanding, 5, 2}},
    {"Combo2(15)", {kStairLanding, 5, 3}}, {"Combo3(15)", {kStairLanding, 5, 3}}, {"Text2(9)", {kStairLanding, 5, 4}},
    {"Combo2(16)", {kStairWall, 1, 2, "鉄筋①"}}, {"Combo3(16)", {kStairWall, 1, 2}}, {"Text3(0)", {kStairWall, 1, 3}},
    {"Combo1(2)", {kStairWall, 1, 4}}, {"Combo2(17)", {kStairWall, 2, 2, "鉄筋②"}}, {"Combo3(17)", {kStairWall, 2, 2}},
    {"Text3(1)", {kStairWall, 2, 3}}, {"Combo1(3)", {kStairWall, 2, 4}}, {"Combo2(18)", {kStairWall, 3, 2, "鉄筋①"}},
    {"Combo3(18)", {kStairWall, 3, 2}}, {"Combo1(4)", {kStairWall, 3, 4}}, {"Combo2(19)", {kStairWall, 4, 2, "鉄筋②"}},
    {"Combo3(19)", {kStairWall, 4, 2}}, {"Combo1(5)", {kStairWall, 4, 4}},
};

// Captions that belong to no single box. Their rows must move with those of kStairBoxes: 通し筋 in
// row 4 heads the bars of rows 4 and 5, ｲﾅｽﾞﾏ筋 rows 6 and 7, 段筋 rows 8 and 9.
const ui::FaceText kStairTexts[] = {
    {kStairFlight, 0, 0, "断面寸法", 5}, {kStairFlight, 3, 2, "鉄筋①"}, {kStairFlight, 3, 3, "鉄筋②"},
    {kStairFlight, 3, 4, "ピッチ"}, {kStairFlight, 4, 0, "通し筋"}, {kStairFlight, 6, 0, "ｲﾅｽﾞﾏ筋"}, {kStairFlight, 8, 0, "段筋"}, {kStairLanding, 1, 2, "鉄筋①"}, {kStairLanding, 1, 3, "鉄筋②"},
    {kStairLanding, 1, 4, "ピッチ"}, {kStairLanding, 2, 0, "短辺方向"},
    {kStairLanding, 4, 0, "長辺方向"}, {kStairWall, 0, 2, "材種"}, {kStairWall, 0, 3, "長さ"}, {kStairWall, 0, 4, "本数"},
    {kStairWall, 1, 0, "縦補強筋"}, {kStairWall, 3, 0, "斜補強筋"},
};

}  // namespace

// The order matters: layOut puts Picture1 into the header, so the view must exist by then, and
// Get_Ssp comes last so that the lists and the sketch are ready for the mark's values. In this
// body virtual calls already reach this class's overrides, which they would not do from the base
// constructor.
Frm_L10_Sub::Frm_L10_Sub(project::screens::ScreenContext& context, Frm_L10& sheet, QWidget* parent)
    : MarkDialog(context, sheet, subSpec(), parent) {
  Picture1 = new StairSketchView(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->setFixedSize(260, 120);
  // A fixed vertical policy keeps these panels at their hinted height when the dialog grows; a
  // name without a panel is skipped.
  for (const std::string& name : stairDefaultPanels())
    if (QLabel* panel = defaultPanel(name)) panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  fillCodeLists();
  layOut();
  Get_Ssp();
}

// Meant to run once per dialog: the formwork entry below is inserted without looking whether it is
// already there.
void Frm_L10_Sub::fillCodeLists() {
  common::screens::refillCombo(control("Combo8"), common::screens::comboEntries(stairShapeEntries()));
  for (int i = 0; i < 2; ++i) common::screens::refillCombo(control(indexedControl("Combo4", i)), common::screens::comboEntries(stairLayerEntries()));
  const QStringList counts = common::screens::oneDigitCounts();
  for (int k = 0; k < 6; ++k) common::screens::refillCombo(control(indexedControl("Combo1", k)), counts);
  // The stairs may have no bottom formwork: kind 0 after the blank entry.
  if (auto* c = qobject_cast<QComboBox*>(control("Combo7"))) {
    // Inserting ahead of the current entry shifts the current index, which QComboBox would signal
    // as a change although nobody chose anything.
    const QSignalBlocker block(c);
    // Index 1 keeps the blank entry at 0 and moves the other kinds down by one place.
    c->insertItem(1, QString::fromUtf8(kNoBottomFormwork));
  }
  // The sixth character tells the boxes apart: '8' in "Combo8" gives width 60, '4' in "Combo4(0)"
  // and "Combo4(1)" gives 100.
  for (const char* n : {"Combo8", "Combo4(0)", "Combo4(1)"})
    if (QWidget* w = control(n)) w->setFixedWidth(n[5] == '8' ? 60 : 100);
}

void Frm_L10_Sub::afterRead() { drawSketch(); }

// These are the three boxes drawSketch reads. A further box used there must be named here too, or
// the sketch would go stale while the user edits.
void Frm_L10_Sub::controlChanged(const std::string& name) {
  if (name == "Combo8" || name == "Combo4(0)" || name == "Combo4(1)") drawSketch();
}

void Frm_L10_Sub::drawSketch() {
  // Picture1 is null until the constructor's body has made it; a change arriving earlier is
  // ignored.
  if (!Picture1) return;
  // Only the first character after trimming counts, so an entry may carry text after its code. A
  // blank box gives an empty code: plain stairs, double layers. With "S" in Combo4(0) and the
  // others blank, the sketch has one bar line in the flight and two rows of dots in the landing.
  const auto code = [this](const char* name) { return text(name).trimmed().left(1); };
  Picture1->setSketch({code("Combo8") == QStringLiteral("L"), code("Combo4(0)") == QStringLiteral("S"),
                       code("Combo4(1)") == QStringLiteral("S")});
}

void Frm_L10_Sub::layOut() {
  auto* top = layoutWithButtons();

  // Header: the mark, storeys, concrete, formwork, shape, 集計部位; the sketch beside it.
  auto* head = new QHBoxLayout;
  auto* hg = new QGridLayout;
  // The mark and storey boxes are missing from kStairBoxes because they are placed here, in the
  // same grid that takes the table's header block.
  seqMarkAndStoreys(hg, "Text1", "Combo5(0)", "Combo5(1)");
  head->addLayout(hg, 1);
  head->addWidget(Picture1);
  top->addLayout(head);

  // The flight and landing slabs: thickness and arrangement, then one or two bars and a pitch a
  // line; the in-wall reinforcement: vertical bars with their length and count, diagonal bars.
  auto* groups = new QHBoxLayout;
  auto* flight = new QGroupBox(QStringLiteral("段スラブ"), this);
  auto* fg = new QGridLayout(flight);
  groups->addWidget(flight);
  auto* landing = new QGroupBox(QStringLiteral("踊り場スラブ"), this);
  auto* lg = new QGridLayout(landing);
  lg->setRowStretch(6, 1);  // the landing's rows stand under its thickness, the room below them
  groups->addWidget(landing);
  top->addLayout(groups);
  auto* wall = new QGroupBox(QStringLiteral("壁内補強筋"), this);
  auto* wg = new QGridLayout(wall);
  // The bars use columns 0 to 4, so the empty column 5 takes the spare width and keeps them
  // together at the left.
  wg->setColumnStretch(5, 1);
  top->addWidget(wall);
  top->addStretch();

  // Indexed by StairBlock, so the order must be head, flight, landing, wall. Swapping two grids
  // would put one group's boxes into the other.
  QGridLayout* const blocks[] = {hg, fg, lg, wg};
  layOutBoxes(kStairBoxes, blocks, kStairTexts);
  if (auto* sign = qobject_cast<QCheckBox*>(control("chkSignOnly"))) sign->setText(QStringLiteral("記号のみ印刷"));
}

}  // namespace estimator::lists::stairs::screens
