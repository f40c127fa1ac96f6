/*
 * Builds the two dialogs that edit one wall mark, with static tables deciding where each control
 * stands and a WallForm saying how controls map to the sheet. The shared base turns the form into
 * the spec that MarkDialog takes, makes the sketch and the common header, and gathers the defaults
 * to show. Each dialog's constructor then fills its code lists, lays out its boxes and calls
 * Get_Ssp last. After that, afterRead and controlChanged keep the sketch or the end-bar words in
 * step with the boxes. Block numbers in the tables index the grid array that layOut passes to
 * layOutBoxes, so enum, table and array must change together.
 */
#include "estimator/lists/wall/screens/wall_dialogs.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/wall/screens/wall_section_painter.h"
#include "estimator/lists/wall/screens/wall_sheets.h"
#include "estimator/lists/wall/wall_overview.h"
#include "estimator/shell/records/record_layout.h"
#include "ui/services/message_service.h"

namespace estimator::lists::wall::screens {

namespace {

// A free function over the form, because its result is needed for the MarkDialog base before the
// member form_ is bound.
common::screens::MarkDialogSpec subSpec(const WallForm& f) {
  common::screens::MarkDialogSpec s;
  s.formName = QString::fromUtf8(f.formName);
  s.caption = QString::fromUtf8(f.caption);
  // Stores a pointer to the form's own field table, not a copy, so the form has to outlive the
  // spec and whatever keeps it.
  s.fields = &f.fields();
  // Two sheet rows make one mark; the overview counts the same way, so changing this alone would
  // split the two apart.
  s.rowsPerMark = 2;
  s.cells = f.cells;
  s.written = f.written();
  s.blanks = f.blanks();
  s.seqLine = 0;
  s.seqFirst = f.seqFirst;
  s.panels = f.panels();
  s.key = f.key;
  s.enterOrder = f.cycle();
  s.maxLength = f.maxLength;
  // Ties the form's width-stop pitch box to its sheet cell as a value typed in metres. Box and
  // cell both come from the form, which lets one line serve both dialogs although the boxes
  // differ: Text2(4) on the wall dialog, Text2(8) on the basement one.
  s.metreBoxes = {{f.pitchBox, 0, f.pitchCell, "  0"}};
  s.metreTooLong = kPitchTooLong;
  return s;
}

using common::indexedControl;
using ui::InCell;

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

void refill(QComboBox* c, const QStringList& entries) { common::screens::refillCombo(c, entries); }

QStringList entries(const std::vector<std::string>& e) { return common::screens::comboEntries(e); }

// An end-bar type box: the codes "", "1", "2", "3" in the box, and a drop-down that lists what
// each type means (entry n for type n), so the user picks a meaning rather than a bare digit.
void fillEndBarTypes(QComboBox* c) {
  if (!c) return;
  // Must run before the meanings are added, as they are attached to the four rows made here: row 0
  // is the blank code, rows 1 to 3 are the codes of the same number.
  refill(c, {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
  auto* model = qobject_cast<QStandardItemModel*>(c->model());
  // With another kind of model there is no second column to fill, and the box simply keeps its
  // plain list of codes.
  if (!model) return;
  const QString meanings[] = {QStringLiteral("上下端部筋なし"), QStringLiteral("下側にのみ上下端部筋有り"),
                              QStringLiteral("上側にのみ上下端部筋有り"), QStringLiteral("上下共に上下端部筋有り")};
  // Column 0 keeps the codes and column 1 takes the meanings. A combo box shows and returns column
  // 0 by default, so text() still yields "2" when the user picks the third line.
  model->setColumnCount(2);
  for (int n = 0; n < 4 && n < model->rowCount(); ++n) {
    auto* item = new QStandardItem(meanings[n]);
    // Keeps the meaning from being edited in place in the drop-down.
    item->setEditable(false);
    model->setItem(n, 1, item);
  }
  auto* view = new QTableView(c);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setShowGrid(false);
  view->horizontalHeader()->hide();
  view->verticalHeader()->hide();
  // The combo box gives the view its model here and takes ownership of it. Hiding and sizing
  // columns has to follow, because a table view without a model has no columns to act on.
  c->setView(view);
  view->setColumnHidden(0, true);
  view->resizeColumnToContents(1);
  view->horizontalHeader()->setStretchLastSection(true);
  // Makes the drop-down wide enough for the longest meaning plus a small margin, independent of
  // the box, which is set to only 60 pixels.
  view->setMinimumWidth(view->columnWidth(1) + 8);
}

// A blank entry, then the digits from `from` up to 9: '0' gives eleven entries, '1' gives ten. The
// blank lets the user clear the box.
QStringList digits(char from) {
  QStringList out{QString()};
  for (char c = from; c <= '9'; ++c) out << QString(QChar(c));
  return out;
}

// The thickness, concrete and formwork of both wall dialogs, beside the mark and storeys: the
// wall list's thickness in "mm", the basement list's in "㎜".
const ui::DialogBox kMarkHeaderBoxes[] = {
    {"Text4", {0, 3, 1}, InCell::Packed, "", "mm"},
    {"Combo6", {0, 0, 3, "コンクリート強度"}, InCell::Packed},
    {"Combo7", {0, 1, 3, "型枠"}, InCell::Packed},
};
const ui::DialogBox kBasementHeaderBoxes[] = {
    {"Text4", {0, 3, 1}, InCell::Packed, "", "㎜"},
    {"Combo6", {0, 0, 3, "コンクリート強度"}, InCell::Packed},
    {"Combo7", {0, 1, 3, "型枠"}, InCell::Packed},
};

// Where the wall dialog's own controls stand: the header (block 0, beside the shared mark
// header), the main and cap bars (1), the other bars (2) and the foot (3). A bar's grade and
// diameter share a cell.
enum WallBlock { kWallHead, kWallMains, kWallOthers, kWallFoot };
const ui::DialogBox kWallBoxes[] = {
    {"Combo8", {kWallHead, 2, 3, "配筋(SWT)"}, InCell::Packed}, {"Combo9", {kWallHead, 3, 3, "耐力壁"}},
    {"cmbWallType", {kWallHead, 0, 5, "壁種別"}, InCell::Packed}, {"txtHalfPCThick", {kWallHead, 1, 5, "ハーフPC厚"}},
    {"Combo2(0)", {kWallMains, 1, 2, "外側"}}, {"Combo3(0)", {kWallMains, 1, 2}}, {"Combo2(1)", {kWallMains, 1, 3}},
    {"Combo3(1)", {kWallMains, 1, 3}}, {"Text2(0)", {kWallMains, 1, 4}}, {"Combo2(2)", {kWallMains, 2, 2, "内側"}},
    {"Combo3(2)", {kWallMains, 2, 2}}, {"Combo2(3)", {kWallMains, 2, 3}}, {"Combo3(3)", {kWallMains, 2, 3}},
    {"Text2(1)", {kWallMains, 2, 4}}, {"Combo2(4)", {kWallMains, 3, 2, "外側"}}, {"Combo3(4)", {kWallMains, 3, 2}},
    {"Combo2(5)", {kWallMains, 3, 3}}, {"Combo3(5)", {kWallMains, 3, 3}}, {"Text2(2)", {kWallMains, 3, 4}},
    {"Combo2(6)", {kWallMains, 4, 2, "内側"}}, {"Combo3(6)", {kWallMains, 4, 2}}, {"Combo2(7)", {kWallMains, 4, 3}},
    {"Combo3(7)", {kWallMains, 4, 3}}, {"Text2(3)", {kWallMains, 4, 4}}, {"Combo2(21)", {kWallMains, 5, 2, "垂直部"}},
    {"Combo3(21)", {kWallMains, 5, 2}}, {"Combo2(22)", {kWallMains, 5, 3}}, {"Combo3(22)", {kWallMains, 5, 3}},
    {"Text2(9)", {kWallMains, 5, 4}}, {"Combo2(23)", {kWallMains, 6, 2, "水平部"}}, {"Combo3(23)", {kWallMains, 6, 2}},
    {"Combo2(24)", {kWallMains, 6, 3}}, {"Combo3(24)", {kWallMains, 6, 3}}, {"Text2(10)", {kWallMains, 6, 4}},
    {"txt_teityaku", {kWallMains, 7, 2}}, {"txt_UNagasa1", {kWallMains, 9, 2, "上"}, InCell::Filling, "", "＋"},
    {"txt_UNagasa2", {kWallMains, 9, 2}, InCell::Packed},
    {"txt_SNagasa1", {kWallMains, 10, 2, "下", 0, 2}, InCell::Filling, "", "＋"},
    {"txt_SNagasa2", {kWallMains, 10, 2, "", 0, 2}},
    {"chk_HariSei", {kWallMains, 10, 2, "", 0, 2}, InCell::Packed}, {"Combo2(8)", {kWallOthers, 1, 2, "縦"}},
    {"Combo3(8)", {kWallOthers, 1, 2}}, {"Combo4(0)", {kWallOthers, 1, 3}, InCell::Packed},
    {"Combo2(9)", {kWallOthers, 2, 2, "横"}}, {"Combo3(9)", {kWallOthers, 2, 2}},
    {"Combo4(1)", {kWallOthers, 2, 3}, InCell::Packed}, {"Combo2(10)", {kWallOthers, 3, 2, "斜"}},
    {"Combo3(10)", {kWallOthers, 3, 2}}, {"Combo4(2)", {kWallOthers, 3, 3}, InCell::Packed},
    {"Combo2(11)", {kWallOthers, 4, 2}}, {"Combo3(11)", {kWallOthers, 4, 2}},
    {"Text2(4)", {kWallOthers, 4, 3}, InCell::Packed}, {"Combo2(12)", {kWallOthers, 5, 2, "上"}},
    {"Combo3(12)", {kWallOthers, 5, 2}}, {"Combo4(3)", {kWallOthers, 5, 3}, InCell::Packed},
    {"Combo2(13)", {kWallOthers, 6, 2, "下"}}, {"Combo3(13)", {kWallOthers, 6, 2}},
    {"Combo4(4)", {kWallOthers, 6, 3}, InCell::Packed}, {"Combo2(14)", {kWallOthers, 7, 2, "縦"}},
    {"Combo3(14)", {kWallOthers, 7, 2}}, {"Combo4(5)", {kWallOthers, 7, 3}, InCell::Packed},
    {"Combo2(17)", {kWallOthers, 8, 2, "縦軸補強"}}, {"Combo3(17)", {kWallOthers, 8, 2}},
    {"Combo10", {kWallOthers, 8, 3}, InCell::Packed}, {"Combo2(18)", {kWallOthers, 9, 2, "横"}},
    {"Combo3(18)", {kWallOthers, 9, 2}}, {"Text2(7)", {kWallOthers, 9, 3}, InCell::Packed},
    {"Combo2(19)", {kWallOthers, 10, 2, "水平部"}}, {"Combo3(19)", {kWallOthers, 10, 2}},
    {"Text2(8)", {kWallOthers, 10, 3}, InCell::Packed}, {"Combo2(20)", {kWallOthers, 11, 2, "横軸補強"}},
    {"Combo3(20)", {kWallOthers, 11, 2}}, {"Combo11", {kWallOthers, 11, 3}, InCell::Packed},
    {"Combo5(0)", {kWallOthers, 13, 2, "外", 0, 2}}, {"Combo2(15)", {kWallOthers, 13, 2, "", 0, 2}},
    {"Combo3(15)", {kWallOthers, 13, 2, "", 0, 2}}, {"Text2(5)", {kWallOthers, 13, 2, "", 0, 2}},
    {"Text3(0)", {kWallOthers, 13, 2, "", 0, 2}}, {"Combo5(1)", {kWallOthers, 14, 2, "内", 0, 2}},
    {"Combo2(16)", {kWallOthers, 14, 2, "", 0, 2}}, {"Combo3(16)", {kWallOthers, 14, 2, "", 0, 2}},
    {"Text2(6)", {kWallOthers, 14, 2, "", 0, 2}}, {"Text3(1)", {kWallOthers, 14, 2, "", 0, 2}},
    {"Cmb_BUI", {kWallFoot, 0, 1, "集計部位"}, InCell::Packed}, {"chkSignOnly", {kWallFoot, 0, 1}, InCell::Packed},
};

// Rows used here as heads are left free of boxes in kWallBoxes: row 0 of both bar blocks, row 8
// above the anchorage lengths in rows 9 and 10, and row 12 above the end bars in rows 13 and 14.
// Where two heads share a cell, such as 長さ① and 長さ②, their alignment keeps them apart.
const ui::FaceText kWallTexts[] = {
    // The columns' heads: the bars' grades (with their diameters) and pitches, the counts, the
    // anchorage's two lengths, the end bars' type and length.
    {kWallMains, 0, 2, "材種", 1, Qt::AlignLeft}, {kWallMains, 0, 3, "材種", 1, Qt::AlignLeft},
    {kWallMains, 0, 4, "ピッチ", 1, Qt::AlignHCenter}, {kWallMains, 8, 2, "長さ①", 1, Qt::AlignLeft},
    {kWallMains, 8, 2, "長さ②", 1, Qt::AlignHCenter}, {kWallMains, 8, 3, "定着", 1, Qt::AlignLeft},
    {kWallOthers, 0, 2, "材種", 1, Qt::AlignLeft}, {kWallOthers, 0, 3, "本数", 1, Qt::AlignLeft},
    {kWallOthers, 12, 2, "タイプ", 2, Qt::AlignLeft}, {kWallOthers, 12, 2, "長さ", 2, Qt::AlignRight},
    {kWallMains, 1, 0, "縦主筋"}, {kWallMains, 3, 0, "横主筋"}, {kWallMains, 5, 0, "キャップ筋"}, {kWallMains, 7, 0, "キャップ筋 定着", 2},
    {kWallMains, 9, 0, "縦主筋定着"}, {kWallOthers, 1, 0, "開口補強筋"}, {kWallOthers, 4, 0, "巾止筋"},
    {kWallOthers, 5, 0, "コーナー補強筋"}, {kWallOthers, 8, 0, "スリット補強筋"}, {kWallOthers, 13, 0, "上下端部筋"},
};

// The basement-wall dialog's own controls: the divisors and anchorage beside the shared mark
// header (block 0), the main bars by direction, zone and face (1), the width-stop and the top and
// bottom bars (2) and the foot (3).
enum BasementBlock { kBasementHead, kBasementMains, kBasementOthers, kBasementFoot };
const ui::DialogBox kBasementBoxes[] = {
    {"Combo4(0)", {kBasementHead, 1, 5, "Lo / n"}, InCell::Packed},
    {"Combo4(1)", {kBasementHead, 1, 6}, InCell::Packed},
    {"Combo4(2)", {kBasementHead, 2, 5, "Ho / n"}, InCell::Packed},
    {"Combo4(3)", {kBasementHead, 2, 6}, InCell::Packed},
    {"Combo5", {kBasementHead, 3, 5, "ｱﾝｶｰ指示"}, InCell::Packed},
    {"Combo8", {kBasementHead, 3, 6}, InCell::Packed}, {"Combo2(0)", {kBasementMains, 1, 3, "外側"}},
    {"Combo3(0)", {kBasementMains, 1, 3}}, {"Combo2(1)", {kBasementMains, 1, 4}},
    {"Combo3(1)", {kBasementMains, 1, 4}}, {"Text2(0)", {kBasementMains, 1, 5}},
    {"Combo2(2)", {kBasementMains, 2, 3, "内側"}}, {"Combo3(2)", {kBasementMains, 2, 3}},
    {"Combo2(3)", {kBasementMains, 2, 4}}, {"Combo3(3)", {kBasementMains, 2, 4}},
    {"Text2(1)", {kBasementMains, 2, 5}}, {"Combo2(4)", {kBasementMains, 3, 3, "外側"}},
    {"Combo3(4)", {kBasementMains, 3, 3}}, {"Combo2(5)", {kBasementMains, 3, 4}},
    {"Combo3(5)", {kBasementMains, 3, 4}}, {"Text2(2)", {kBasementMains, 3, 5}},
    {"Combo2(6)", {kBasementMains, 4, 3, "内側"}}, {"Combo3(6)", {kBasementMains, 4, 3}},
    {"Combo2(7)", {kBasementMains, 4, 4}}, {"Combo3(7)", {kBasementMains, 4, 4}},
    {"Text2(3)", {kBasementMains, 4, 5}}, {"Combo2(8)", {kBasementMains, 5, 3, "外側"}},
    {"Combo3(8)", {kBasementMains, 5, 3}}, {"Combo2(9)", {kBasementMains, 5, 4}},
    {"Combo3(9)", {kBasementMains, 5, 4}}, {"Text2(4)", {kBasementMains, 5, 5}},
    {"Combo2(10)", {kBasementMains, 6, 3, "内側"}}, {"Combo3(10)", {kBasementMains, 6, 3}},
    {"Combo2(11)", {kBasementMains, 6, 4}}, {"Combo3(11)", {kBasementMains, 6, 4}},
    {"Text2(5)", {kBasementMains, 6, 5}}, {"Combo2(12)", {kBasementMains, 7, 3, "外側"}},
    {"Combo3(12)", {kBasementMains, 7, 3}}, {"Combo2(13)", {kBasementMains, 7, 4}},
    {"Combo3(13)", {kBasementMains, 7, 4}}, {"Text2(6)", {kBasementMains, 7, 5}},
    {"Combo2(14)", {kBasementMains, 8, 3, "内側"}}, {"Combo3(14)", {kBasementMains, 8, 3}},
    {"Combo2(15)", {kBasementMains, 8, 4}}, {"Combo3(15)", {kBasementMains, 8, 4}},
    {"Text2(7)", {kBasementMains, 8, 5}}, {"Combo2(16)", {kBasementOthers, 0, 2}},
    {"Combo3(16)", {kBasementOthers, 0, 2}}, {"Text2(8)", {kBasementOthers, 0, 3}, InCell::Packed, "", "m"},
    {"Combo2(17)", {kBasementOthers, 1, 2}, InCell::Filling, "端部"},
    {"Combo3(17)", {kBasementOthers, 1, 2}}, {"Text2(9)", {kBasementOthers, 1, 2}},
    {"Text3(0)", {kBasementOthers, 1, 2}, InCell::Filling, "長さ", "mm"},
    {"Combo2(19)", {kBasementOthers, 1, 3}, InCell::Filling, "中央"},
    {"Combo3(19)", {kBasementOthers, 1, 3}}, {"Text2(11)", {kBasementOthers, 1, 3}},
    {"Text3(2)", {kBasementOthers, 1, 3}, InCell::Filling, "長さ", "mm"},
    {"Combo2(18)", {kBasementOthers, 2, 2}, InCell::Filling, "端部"},
    {"Combo3(18)", {kBasementOthers, 2, 2}}, {"Text2(10)", {kBasementOthers, 2, 2}},
    {"Text3(1)", {kBasementOthers, 2, 2}, InCell::Filling, "長さ", "mm"},
    {"Combo2(20)", {kBasementOthers, 2, 3}, InCell::Filling, "中央"},
    {"Combo3(20)", {kBasementOthers, 2, 3}}, {"Text2(12)", {kBasementOthers, 2, 3}},
    {"Text3(3)", {kBasementOthers, 2, 3}, InCell::Filling, "長さ", "mm"}, {"Cmb_BUI", {kBasementFoot, 0, 1, "集計部位"}, InCell::Packed},
    {"chkSignOnly", {kBasementFoot, 0, 1}, InCell::Packed},
};

// Direction stands in column 0 at rows 1 and 5, zone in column 1 at rows 1, 3, 5 and 7. Each zone
// covers two lines, outer then inner face, whose names come from the labels in kBasementBoxes.
const ui::FaceText kBasementTexts[] = {
    // The heads of the main bars' columns: each face's two bars (grade and diameter) and pitch.
    {kBasementMains, 0, 3, "材種", 1, Qt::AlignLeft}, {kBasementMains, 0, 3, "径", 1, Qt::AlignRight},
    {kBasementMains, 0, 4, "材種", 1, Qt::AlignLeft}, {kBasementMains, 0, 4, "径", 1, Qt::AlignRight},
    {kBasementMains, 0, 5, "ピッチ", 1, Qt::AlignHCenter},
    {kBasementHead, 0, 5, "外"}, {kBasementHead, 0, 6, "内"}, {kBasementMains, 1, 0, "縦主筋"},
    {kBasementMains, 1, 1, "端部"}, {kBasementMains, 3, 1, "中央"}, {kBasementMains, 5, 0, "横主筋"},
    {kBasementMains, 5, 1, "端部"}, {kBasementMains, 7, 1, "中央"}, {kBasementOthers, 0, 0, "巾止筋"},
    {kBasementOthers, 1, 0, "上下端部筋 外側"}, {kBasementOthers, 2, 0, "内側"},
};

// Only 1 and 3 are singled out; any other number, including one for a blank or unknown layer text,
// is drawn as a double layer.
BarLayers layersOf(int kind) {
  return kind == 1 ? BarLayers::Single : kind == 3 ? BarLayers::Staggered : BarLayers::Double;
}

}  // namespace

// --- shared ------------------------------------------------------------------------------------

WallMarkDialog::WallMarkDialog(project::screens::ScreenContext& context, common::screens::ListSheet& sheet, const WallForm& form,
                               QWidget* parent)
    : MarkDialog(context, sheet, subSpec(form), parent), form_(form) {
  Picture1 = new WallSectionView(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  // A fixed size, so the header row does not stretch the sketch when the dialog grows.
  Picture1->setFixedSize(150, 150);
  // The panels take the height of the box they stand beside.
  for (const std::string& name : form.panels())
    if (QLabel* panel = defaultPanel(name)) panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Works from what the boxes hold at this moment, not from the sheet, so defaults that depend on
// another box follow what has been typed. The form does the actual choice from three sources: the
// box texts, the list defaults in `tables` and the project's wall standards.
std::vector<std::pair<std::string, std::string>> WallMarkDialog::shownDefaults(const common::List_DefDisp& tables) {
  common::WallStandardDefaults standards;
  try {
    // If this throws, the assignment does not happen and `standards` keeps its default-constructed
    // state, with which the form is then asked as usual.
    standards = common::DefRead_Kabe(context().project);
  } catch (const std::exception&) {
    // A standards row that cannot be read shows no standards' defaults; the rest still show.
  }
  common::MarkTexts texts;
  // Collects a text for every field of the form, keyed by control name, so the form can look at
  // any box without knowing the dialog.
  for (const common::MarkField& f : form_.fields()) texts.emplace(f.control, text(f.control).toStdString());
  return form_.defaults(texts, tables, standards);
}

// Fills the left part of the header grid; the caller goes on to place its own boxes in the same
// grid, in cells these tables leave free. On the wall dialog, concrete and formwork take rows 0
// and 1 of column 3, and the layers and bearing wall follow in rows 2 and 3.
void WallMarkDialog::markHeader(QGridLayout* g, const QString& thickness, const QString& markPrefix, bool basement) {
  seqMarkAndStoreys(g, "Text1", "Combo1(0)", "Combo1(1)", QStringLiteral("(1)"), QStringLiteral("(2)"));
  if (!markPrefix.isEmpty()) {
    // The fixed text in front of the mark, as the list prints it.
    QWidget* mark = control("Text1");
    // seqMarkAndStoreys has already put the mark box in the grid. A widget belongs to one layout
    // at a time, so it is taken out before it joins the row that holds prefix and box, and that
    // row then goes into cell (1, 1).
    g->removeWidget(mark);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(markPrefix, this));
    row->addWidget(mark, 1);
    g->addLayout(row, 1, 1);
  }
  // An empty caption adds no label; the basement dialog relies on this.
  if (!thickness.isEmpty()) g->addWidget(caption(thickness, this), 3, 0);
  // Just one grid is passed, so the two header tables may use block 0 and no other.
  QGridLayout* const blocks[] = {g};
  if (basement) layOutBoxes(kBasementHeaderBoxes, blocks, {});
  else layOutBoxes(kMarkHeaderBoxes, blocks, {});
}

// --- the wall list -------------------------------------------------------------------------------

Frm_L7_Sub::Frm_L7_Sub(project::screens::ScreenContext& context, Frm_L7& sheet, QWidget* parent)
    : WallMarkDialog(context, sheet, wallForm(), parent) {
  // Lists and layout come first and Get_Ssp last, so that it finds the boxes complete. The call
  // stands here rather than in the base constructor, where virtual calls would not yet reach this
  // class's afterRead and controlChanged.
  fillCodeLists();
  layOut();
  Get_Ssp();
}

void Frm_L7_Sub::fillCodeLists() {
  refill(qobject_cast<QComboBox*>(control("Combo8")), entries(wallLayerEntries()));
  refill(qobject_cast<QComboBox*>(control("Combo9")), entries(bearingEntries()));
  refill(qobject_cast<QComboBox*>(control("cmbWallType")), entries(wallKindEntries()));
  for (int i = 0; i < 2; ++i) fillEndBarTypes(qobject_cast<QComboBox*>(control(indexedControl("Combo5", i))));
  // Combo4(0) to (2) are the counts of the opening bars and (3) to (5) those of the corner bars;
  // zero is on offer here, unlike in the two slit-bar boxes below.
  for (int i = 0; i <= 5; ++i) refill(qobject_cast<QComboBox*>(control(indexedControl("Combo4", i))), digits('0'));
  for (const char* n : {"Combo10", "Combo11"}) refill(qobject_cast<QComboBox*>(control(n)), digits('1'));
  // Narrow boxes for short codes. For Combo5 the drop-down's own minimum width keeps the meanings
  // readable.
  for (const char* n : {"Combo5(0)", "Combo5(1)", "Combo9", "Combo10", "Combo11"})
    if (QWidget* w = control(n)) w->setFixedWidth(60);
}

// Draws once from the boxes as read, so the sketch is right even if no change has been reported
// for them.
void Frm_L7_Sub::afterRead() { drawSketch(); }

// Reacts to the two boxes the sketch depends on, layers and wall kind; a change in another box is
// ignored here.
void Frm_L7_Sub::controlChanged(const std::string& name) {
  if (name == "Combo8" || name == "cmbWallType") {
    // Once the layers box changes, the panel showing its default is hidden. A change of wall kind
    // leaves that panel alone.
    if (name == "Combo8")
      if (QLabel* p = defaultPanel("Combo8")) p->hide();
    drawSketch();
  }
}

void Frm_L7_Sub::drawSketch() {
  if (!Picture1) return;
  // Two steps for the layers: sketchKind turns the box's text into a number and layersOf turns
  // that into an arrangement. The wall kind goes through precastKind separately, so either can
  // change without the other.
  Picture1->setSection(layersOf(sketchKind(text("Combo8").toStdString())), precastKind(text("cmbWallType").toStdString()));
}

// Creates the grids, then lets layOutBoxes fill them from the tables. The boxes themselves come
// from control(), so adding one here means a table entry, not a new widget.
void Frm_L7_Sub::layOut() {
  auto* top = layoutWithButtons();

  // Header: the mark, storeys and thickness; concrete, formwork, layers, bearing wall, wall kind.
  auto* head = new QHBoxLayout;
  auto* hg = new QGridLayout;
  markHeader(hg, QStringLiteral("厚"), {}, false);
  head->addLayout(hg, 1);
  head->addWidget(Picture1);
  top->addLayout(head);

  // Main bars and cap bars: two pairs and a pitch a line; the opening, width-stop, corner, top
  // and bottom, and slit bars: a bar and its count or pitch.
  auto* groups = new QHBoxLayout;
  auto* mains = new QGroupBox(QStringLiteral("主筋・キャップ筋"), this);
  auto* mg = new QGridLayout(mains);
  // Row 11 is the first row under the last main-bar line, row 10, and the other block runs to row
  // 14. If a line is added to the main bars, this number has to move down with it.
  mg->setRowStretch(11, 1);  // the room the other bars' taller block leaves goes under the rows
  groups->addWidget(mains);
  auto* others = new QGroupBox(QStringLiteral("補強筋"), this);
  auto* og = new QGridLayout(others);
  groups->addWidget(others);
  top->addLayout(groups, 1);
  auto* foot = new QGridLayout;
  top->addLayout(foot);

  // The order must match enum WallBlock: a box marked kWallOthers (2) lands in the third grid, og.
  // Swapping two entries would move whole groups of boxes without any compile error.
  QGridLayout* const blocks[] = {hg, mg, og, foot};
  layOutBoxes(kWallBoxes, blocks, kWallTexts);
  // The check boxes carry their own text, which the layout table does not hold, so it is set here.
  if (auto* beam = qobject_cast<QCheckBox*>(control("chk_HariSei"))) beam->setText(QStringLiteral("+ 基礎梁成"));
  if (auto* sign = qobject_cast<QCheckBox*>(control("chkSignOnly"))) sign->setText(QStringLiteral("記号のみ印刷"));
}

// --- the basement-wall list ----------------------------------------------------------------------

Frm_L8_Sub::Frm_L8_Sub(project::screens::ScreenContext& context, Frm_L8& sheet, QWidget* parent)
    : WallMarkDialog(context, sheet, basementWallForm(), parent) {
  // Made before layOut, which places them, and before Get_Ssp, since controlChanged writes to
  // them. なし stands until a type with a text of its own is read or chosen.
  for (int i = 0; i < 2; ++i) {
    Label7[i] = new QLabel(QStringLiteral("なし"), this);
    Label7[i]->setObjectName(QStringLiteral("Label7(%1)").arg(i));
  }
  // Set once at construction; controlChanged in this dialog does not touch the sketch.
  Picture1->setSection(BarLayers::Double, 0);  // always both faces' layers
  fillCodeLists();
  layOut();
  Get_Ssp();
}

void Frm_L8_Sub::fillCodeLists() {
  // Both anchorage boxes offer the same choices: Combo5 stands under the 外 head and Combo8 under
  // 内.
  for (const char* n : {"Combo5", "Combo8"}) refill(qobject_cast<QComboBox*>(control(n)), entries(anchorageEntries()));
  for (int i = 0; i < 2; ++i) fillEndBarTypes(qobject_cast<QComboBox*>(control(indexedControl("Combo10", i))));
  // These are the n in "Lo / n" and "Ho / n", so the list starts at 1 and offers no zero. The wall
  // dialog uses the name Combo4 for bar counts, which do start at 0.
  for (int i = 0; i <= 3; ++i) refill(qobject_cast<QComboBox*>(control(indexedControl("Combo4", i))), digits('1'));
  for (const char* n : {"Combo10(0)", "Combo10(1)"})
    if (QWidget* w = control(n)) w->setFixedWidth(60);
}

// Passes both end-bar boxes through controlChanged as if they had just been changed, so the words
// beside them match the mark that was read.
void Frm_L8_Sub::afterRead() {
  for (int i = 0; i < 2; ++i) controlChanged(indexedControl("Combo10", i));
}

// Matches the name against Combo10(0) and Combo10(1) and updates the label of the same index: a
// change in Combo10(1) rewrites Label7(1), the inner face.
void Frm_L8_Sub::controlChanged(const std::string& name) {
  for (int i = 0; i < 2; ++i)
    if (name == indexedControl("Combo10", i) && Label7[i]) {
      const std::string t = endBarTypeText(text(name).toStdString());
      if (!t.empty()) Label7[i]->setText(QString::fromStdString(t));  // another code leaves it as it was
    }
}

// Same scheme as the wall dialog, but the groups stand one above the other, and the basement
// header gets the prefix BW and no thickness caption.
void Frm_L8_Sub::layOut() {
  auto* top = layoutWithButtons();

  // Header: the mark, storeys and thickness; concrete and formwork; the divisors and anchorage.
  auto* head = new QHBoxLayout;
  auto* hg = new QGridLayout;
  markHeader(hg, {}, QStringLiteral("BW"), true);
  head->addLayout(hg, 1);
  head->addWidget(Picture1);
  top->addLayout(head);

  // The main bars: two pairs and a pitch a line; the width-stop bars and the top and bottom bars
  // of both faces by zone, each face's end type beside its name.
  auto* mains = new QGroupBox(QStringLiteral("主筋"), this);
  auto* mg = new QGridLayout(mains);
  top->addWidget(mains);
  auto* others = new QGroupBox(QStringLiteral("巾止筋・上下端部筋"), this);
  auto* og = new QGridLayout(others);
  top->addWidget(others);
  // Face 0 goes to row 1 and face 1 to row 2, level with the texts 外側 and 内側 in column 0 of
  // kBasementTexts. The type box and its word share column 1, which kBasementBoxes leaves empty in
  // these rows.
  for (int face = 0; face < 2; ++face) {
    auto* type = new QHBoxLayout;
    type->addWidget(control(indexedControl("Combo10", face)));
    type->addWidget(Label7[face]);
    og->addLayout(type, 1 + face, 1);
  }
  auto* foot = new QGridLayout;
  top->addLayout(foot);

  // The order must match enum BasementBlock, in the same way as for the wall dialog.
  QGridLayout* const blocks[] = {hg, mg, og, foot};
  layOutBoxes(kBasementBoxes, blocks, kBasementTexts);
  if (auto* sign = qobject_cast<QCheckBox*>(control("chkSignOnly"))) sign->setText(QStringLiteral("記号のみ印刷"));
}

}  // namespace estimator::lists::wall::screens
