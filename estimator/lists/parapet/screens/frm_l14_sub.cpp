/*
 * Builds the detail dialog for one parapet mark on top of MarkDialog. subSpec() hands the base
 * class the field list, key rules and focus order, and the two tables below it say where the boxes
 * and fixed texts stand. The constructor makes the picture, fills the code lists, lays the boxes
 * out and then calls Get_Ssp. After that the hooks do the work: a read or a change of shape or
 * layers redraws the picture, and shownDefaults works out the default texts from what the boxes
 * hold at that moment.
 */
#include "estimator/lists/parapet/screens/frm_l14_sub.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/parapet/parapet_form.h"
#include "estimator/lists/parapet/parapet_list.h"
#include "estimator/lists/parapet/parapet_overview.h"
#include "estimator/lists/parapet/screens/frm_l14.h"
#include "estimator/lists/parapet/screens/parapet_sketch.h"

namespace estimator::lists::parapet::screens {

namespace {

// The spec keeps only a pointer to the field list, so the list behind parapetFormFields() has to
// outlive the dialog. Control names in the spec, the field list and kParapetBoxes must agree
// letter for letter, index included, because controls are looked up by name.
common::screens::MarkDialogSpec subSpec() {
  common::screens::MarkDialogSpec s;
  s.formName = QStringLiteral("Frm_L14_Sub");
  s.caption = QStringLiteral("パラペットリストサブ");
  s.fields = &parapetFormFields();
  s.rowsPerMark = 2;
  s.cells = kParapetCells;
  s.written = parapetFormWritten();
  s.blanks = parapetFormBlanks();
  s.seqLine = 0;
  s.seqFirst = 80;
  s.panels = parapetDefaultPanels();
  s.clickedPanels = {"TXT_TEI(0)", "TXT_TEI(1)"};
  s.key = parapetKey;
  s.enterOrder = parapetFocusCycle();
  s.maxLength = parapetMaxLength;
  s.markControl = "TXT_KIGO";
  return s;
}

using common::indexedControl;
using ui::InCell;

// Where the controls stand: the header (block 0), the wall's bars (1), the chin's bars and the
// anchorages (2) and the foot (3). A bar's grade and diameter share a cell, as do a set's pair
// and its count.
enum ParapetBlock { kParapetHead, kParapetWall, kParapetChin, kParapetFoot };
// The numbers after the block are row and column in that block's grid. Entries with the same three
// numbers stand together in one cell: Cmb_TATE_Z(0) and Cmb_TATE_K(0) are both at wall row 1,
// column 1. The outer vertical bars have indexes 0 and 1 on row 1, the inner ones 2 and 3 on row
// 2. In the header, column 1 starts at row 3 because seqMarkAndStoreys fills the same grid.
const ui::DialogBox kParapetBoxes[] = {
    {"Cmb_KEIJYO", {kParapetHead, 3, 1, "形状"}},
    {"Combo6", {kParapetHead, 0, 3, "コンクリート強度"}, InCell::Packed}, {"Combo7", {kParapetHead, 1, 3, "型枠"}, InCell::Packed},
    {"Cmb_SWT", {kParapetHead, 2, 3, "縦筋(SWT)"}, InCell::Packed}, {"Cmb_SIJI", {kParapetHead, 3, 3, "縦筋指示"}, InCell::Packed},
    {"TXT_ATU", {kParapetHead, 0, 5, "厚"}}, {"TXT_TAKA", {kParapetHead, 0, 7, "高さ"}},
    {"TXT_HABA1", {kParapetHead, 1, 5, "巾①"}}, {"TXT_TAKA1", {kParapetHead, 1, 7, "高①"}},
    {"TXT_HABA2", {kParapetHead, 2, 5, "巾②"}}, {"TXT_TAKA2", {kParapetHead, 2, 7, "高②"}},
    {"Cmb_TATE_Z(0)", {kParapetWall, 1, 1, "縦主筋 外側"}}, {"Cmb_TATE_K(0)", {kParapetWall, 1, 1}},
    {"Cmb_TATE_Z(1)", {kParapetWall, 1, 2}}, {"Cmb_TATE_K(1)", {kParapetWall, 1, 2}}, {"TXT_TATE_P(0)", {kParapetWall, 1, 3}},
    {"Cmb_TATE_Z(2)", {kParapetWall, 2, 1, "内側"}}, {"Cmb_TATE_K(2)", {kParapetWall, 2, 1}},
    {"Cmb_TATE_Z(3)", {kParapetWall, 2, 2}}, {"Cmb_TATE_K(3)", {kParapetWall, 2, 2}}, {"TXT_TATE_P(1)", {kParapetWall, 2, 3}},
    {"Cmb_YOKO_Z(0)", {kParapetWall, 3, 1, "横主筋 鉄筋①", 0, 2}}, {"Cmb_YOKO_K(0)", {kParapetWall, 3, 1}},
    {"Cmb_YOKO_H(0)", {kParapetWall, 3, 1}, InCell::Filling, "", "本"},
    {"Cmb_YOKO_Z(1)", {kParapetWall, 4, 1, "鉄筋②", 0, 2}}, {"Cmb_YOKO_K(1)", {kParapetWall, 4, 1}},
    {"Cmb_YOKO_H(1)", {kParapetWall, 4, 1}, InCell::Filling, "", "本"},
    {"Cmb_UE_Z(0)", {kParapetWall, 5, 1, "上部横補強筋①", 0, 2}}, {"Cmb_UE_K(0)", {kParapetWall, 5, 1}},
    {"Cmb_UE_H(0)", {kParapetWall, 5, 1}, InCell::Filling, "", "本"},
    {"Cmb_UE_Z(1)", {kParapetWall, 6, 1, "鉄筋②", 0, 2}}, {"Cmb_UE_K(1)", {kParapetWall, 6, 1}},
    {"Cmb_UE_H(1)", {kParapetWall, 6, 1}, InCell::Filling, "", "本"},
    {"Cmb_SITA_Z(0)", {kParapetWall, 7, 1, "下部横補強筋①", 0, 2}}, {"Cmb_SITA_K(0)", {kParapetWall, 7, 1}},
    {"Cmb_SITA_H(0)", {kParapetWall, 7, 1}, InCell::Filling, "", "本"},
    {"Cmb_SITA_Z(1)", {kParapetWall, 8, 1, "鉄筋②", 0, 2}}, {"Cmb_SITA_K(1)", {kParapetWall, 8, 1}},
    {"Cmb_SITA_H(1)", {kParapetWall, 8, 1}, InCell::Filling, "", "本"},
    {"Cmb_AYOKO_Z(0)", {kParapetWall, 9, 1, "ｱｺﾞ部横筋①", 0, 2}}, {"Cmb_AYOKO_K(0)", {kParapetWall, 9, 1}},
    {"Cmb_AYOKO_H(0)", {kParapetWall, 9, 1}, InCell::Filling, "", "本"},
    {"Cmb_AYOKO_Z(1)", {kParapetWall, 10, 1, "鉄筋②", 0, 2}}, {"Cmb_AYOKO_K(1)", {kParapetWall, 10, 1}},
    {"Cmb_AYOKO_H(1)", {kParapetWall, 10, 1}, InCell::Filling, "", "本"},
    {"Cmb_KONA_Z(0)", {kParapetWall, 11, 1, "ｺｰﾅｰ補強筋①", 0, 2}}, {"Cmb_KONA_K(0)", {kParapetWall, 11, 1}},
    {"Cmb_KONA_H(0)", {kParapetWall, 11, 1}, InCell::Filling, "", "本"},
    {"Cmb_KONA_Z(1)", {kParapetWall, 12, 1, "鉄筋②", 0, 2}}, {"Cmb_KONA_K(1)", {kParapetWall, 12, 1}},
    {"Cmb_KONA_H(1)", {kParapetWall, 12, 1}, InCell::Filling, "", "本"},
    {"Cmb_ATATE_Z(0)", {kParapetChin, 0, 1, "ｱｺﾞ部縦筋"}}, {"Cmb_ATATE_K(0)", {kParapetChin, 0, 1}},
    {"Cmb_ATATE_Z(1)", {kParapetChin, 1, 1}}, {"Cmb_ATATE_K(1)", {kParapetChin, 1, 1}},
    {"TXT_ATATE_P", {kParapetChin, 2, 1, "ピッチ"}}, {"Cmb_ATATE_T", {kParapetChin, 3, 1, "タイプ"}}, {"TXT_ATATE_N", {kParapetChin, 4, 1, "長さ"}},
    {"TXT_TEI(0)", {kParapetChin, 5, 1, "定着長さ 縦"}, InCell::Packed}, {"TXT_TEI(1)", {kParapetChin, 6, 1, "ｱｺﾞ縦"}, InCell::Packed},
    {"Cmb_BUI", {kParapetFoot, 0, 1, "集計部位"}, InCell::Packed}, {"chkSignOnly", {kParapetFoot, 0, 1}, InCell::Packed},
};

// Wall row 0 is kept for these heads, which is why the bars start at row 1. The note on lengths
// goes to chin row 7, directly under the last anchorage box on row 6.
const ui::FaceText kParapetTexts[] = {
    {kParapetWall, 0, 1, "材種"}, {kParapetWall, 0, 2, "本数"}, {kParapetWall, 0, 3, "ピッチ"},
    {kParapetChin, 7, 0, "※径倍または長さ(㎝)", 2},
};

}  // namespace

Frm_L14_Sub::Frm_L14_Sub(project::screens::ScreenContext& context, Frm_L14& sheet, QWidget* parent)
    : MarkDialog(context, sheet, subSpec(), parent) {
  // PIC is made before the lists are filled, since changing Cmb_KEIJYO or Cmb_SWT leads to
  // drawShape, which needs it.
  PIC = new ParapetSectionView(this);
  PIC->setObjectName(QStringLiteral("PIC"));
  PIC->setFixedSize(150, 150);
  // The panels may grow in width but stay at their hinted height, so they do not stretch the grid
  // rows. A name without a panel is passed over.
  for (const std::string& name : parapetDefaultPanels())
    if (QLabel* panel = defaultPanel(name)) panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  fillCodeLists();
  layOut();
  // Comes last, when the code lists are filled and each box has its place.
  Get_Ssp();
}

// Replaces the entries of the shape, layer, instruction and chin type lists, and of the one-digit
// counts. It needs the controls to exist already, so it runs after the base constructor.
void Frm_L14_Sub::fillCodeLists() {
  common::screens::refillCombo(control("Cmb_KEIJYO"), common::screens::comboEntries(parapetShapeEntries()));
  common::screens::refillCombo(control("Cmb_SWT"), common::screens::comboEntries(parapetLayerEntries()));
  common::screens::refillCombo(control("Cmb_SIJI"), common::screens::comboEntries(verticalBarEntries()));
  common::screens::refillCombo(control("Cmb_ATATE_T"), common::screens::comboEntries(chinVerticalTypeEntries()));
  // The horizontal bars count to 99 (the project's count list); the others to 9.
  const QStringList counts = common::screens::oneDigitCounts();
  // Four bar kinds with two sets each, eight lists in all, from Cmb_UE_H(0) to Cmb_KONA_H(1).
  // Cmb_YOKO_H is left out on purpose of the longer count and keeps the list it has.
  for (const char* g : {"Cmb_UE_H", "Cmb_SITA_H", "Cmb_AYOKO_H", "Cmb_KONA_H"})
    for (int i = 0; i < 2; ++i) common::screens::refillCombo(control(indexedControl(g, i)), counts);
  // The std::string makes this a comparison of the text; two char pointers would be compared by
  // address. The shape list gets 60 pixels, the other three 120.
  for (const char* n : {"Cmb_KEIJYO", "Cmb_SWT", "Cmb_SIJI", "Cmb_ATATE_T"})
    if (QWidget* w = control(n)) w->setFixedWidth(n == std::string("Cmb_KEIJYO") ? 60 : 120);
}

// The picture is derived from two boxes and not stored with the mark, so it has to be drawn again
// once new values are in them.
void Frm_L14_Sub::afterRead() { drawShape(); }

// A change of layers hides the default panel of that box, which would otherwise stay up next to
// the new choice. The redraw is limited to the two boxes that drawShape reads.
void Frm_L14_Sub::controlChanged(const std::string& name) {
  if (name == "Cmb_SWT")
    if (QLabel* p = defaultPanel(name)) p->hide();
  if (name == "Cmb_KEIJYO" || name == "Cmb_SWT") drawShape();
}

// Does nothing while PIC is still null. An unknown shape gives section 0, for which the painter
// draws no concrete and no bars, leaving a white area; picture 2 gives section 3, the wall with
// its chin at the top inside. Only the first letter of the layers text counts: S draws one bar
// line, anything else asks for two. No instruction is passed, so the bar ends are not bent and no
// name is written below.
void Frm_L14_Sub::drawShape() {
  if (!PIC) return;
  const int picture = shapePicture(text("Cmb_KEIJYO").toStdString());
  // Pictures 0-4 are the sections of A-E, drawn as the cards' types 1-5.
  PIC->setSection(picture < 0 ? 0 : picture + 1, text("Cmb_SWT").trimmed().left(1) == QStringLiteral("S"));
}

// Collects the current text of each form field under its control name and lets parapetDefaults
// choose what to show. Since the texts come from the boxes and not from the sheet, edits not yet
// written back are taken into account.
std::vector<std::pair<std::string, std::string>> Frm_L14_Sub::shownDefaults(const common::List_DefDisp& tables) {
  common::MiscStandardDefaults standards;
  try {
    // If the read throws, the assignment never happens and standards keeps its initial values.
    // Only exceptions derived from std::exception are caught.
    standards = common::DefRead_Zatu(context().project);
  } catch (const std::exception&) {
    // A standards row that cannot be read shows empty anchorages; the rest still show.
  }
  common::MarkTexts texts;
  for (const common::MarkField& f : parapetFormFields()) texts.emplace(f.control, text(f.control).toStdString());
  return parapetDefaults(texts, tables, standards);
}

// Creates the empty grids first and fills them at the end through layOutBoxes, so a box is moved
// by changing its table entry, not this method.
void Frm_L14_Sub::layOut() {
  auto* top = layoutWithButtons();

  // Header: the mark, storeys, concrete, formwork, shape, layers and instruction; the sizes; the
  // picture beside them.
  auto* head = new QHBoxLayout;
  auto* hg = new QGridLayout;
  seqMarkAndStoreys(hg, "TXT_KIGO", "Combo1(0)", "Combo1(1)");
  // The stretch of 1 gives spare width to the header grid; the picture keeps its fixed 150 by 150.
  head->addLayout(hg, 1);
  head->addWidget(PIC);
  top->addLayout(head);

  // The wall's bars, under the heads of their grade, count and pitch: vertical bars by face, the
  // horizontal, top and bottom bars with counts;
  // the chin's vertical bars with their pitch, type and length, the anchorages.
  auto* groups = new QHBoxLayout;
  auto* wall = new QGroupBox(QStringLiteral("壁部"), this);
  auto* wg = new QGridLayout(wall);
  groups->addWidget(wall);
  auto* chin = new QGroupBox(QStringLiteral("ｱｺﾞ部縦筋・定着"), this);
  auto* cg = new QGridLayout(chin);
  // Rows 0 to 7 are in use. The empty row 8 takes the spare height, so the short chin group stays
  // packed at the top beside the taller wall group. A further chin row would have to move this
  // index too.
  cg->setRowStretch(8, 1);
  groups->addWidget(chin);
  top->addLayout(groups);

  auto* foot = new QGridLayout;
  top->addLayout(foot);

  // The order must follow ParapetBlock, because a block's value is the index here: 0 is the header
  // grid, 1 the wall, 2 the chin, 3 the foot.
  QGridLayout* const blocks[] = {hg, wg, cg, foot};
  layOutBoxes(kParapetBoxes, blocks, kParapetTexts);
  if (auto* sign = qobject_cast<QCheckBox*>(control("chkSignOnly"))) sign->setText(QStringLiteral("記号のみ印刷"));
}

}  // namespace estimator::lists::parapet::screens
