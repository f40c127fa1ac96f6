/*
 * Builds the dialog that edits one floor mark of the sheet in labelled boxes beside a drawn
 * section. A spec hands the fields, the two sheet rows and the Enter order to MarkDialog, and two
 * tables say in which block, row and column each box and text stands. The constructor then fills
 * the lists, lays the boxes out and calls Get_Ssp, in that order. From then on slabKindRule and
 * sectionRule work out the enabled boxes, the picture and whether Text5 shows, reading the box
 * texts afresh each time. On writing, Text5 is blanked where it does not apply before MarkDialog
 * does the rest.
 */
#include "estimator/lists/floor/screens/frm_l4_sub.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/common/screens/simple_list_face.h"
#include "estimator/lists/floor/floor_form.h"
#include "estimator/lists/floor/screens/frm_l4.h"
#include "estimator/lists/floor/screens/slab_painter.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/window_helpers/qt_text.h"

namespace estimator::lists::floor::screens {

namespace {

using ::estimator::shell::window_helpers::qt;

using common::indexedControl;

// The spec holds a plain pointer to the result of floorFormFields, so that table has to outlive
// the use made of the spec.
common::screens::MarkDialogSpec subSpec() {
  common::screens::MarkDialogSpec s;
  s.formName = QStringLiteral("Frm_L4_Sub");
  s.caption = QStringLiteral("床一般リストサブ");
  s.fields = &floorFormFields();
  // Has to agree with the opener, which passes row 2n - 1 and a count of 2 for mark n: mark 3 is
  // rows 5 and 6.
  s.rowsPerMark = 2;
  s.cells = 136;
  // One entry for each row of the mark, both ending at 132, just short of the 133 given as
  // seqFirst.
  s.written = {{0, 3, 132}, {1, 3, 132}};
  s.blanks = floorFormBlanks();
  s.seqLine = 0;
  s.seqFirst = 133;
  s.markControl = "Combo4";  // 部位 takes the focus after a move; 記号 is the mark tidied when left
  s.markBox = "Text1";
  s.panels = {"Combo6", "Combo7", "Combo8", "cmbSlbType", "txtKakari", "txtMinusThick", "txtOmuniaThick",
              "cmbHabadomeSW", "cmbHabadomeZai", "Cmb_BUI"};
  // Indices 0 to 23 are the main bars, 24 the supporting bar, 25 the cantilever bar and 26 to 33
  // the haunches. The bound has to follow kFloorBoxes if a bar is added there.
  for (int i = 0; i <= 33; ++i) s.panels.push_back(indexedControl("Combo2", i));
  s.key = floorKey;
  s.enterOrder = floorFocusCycle();
  // 片持梁巾指示 is reached by mouse or Tab only; from it Enter goes on with the cantilever's bars.
  s.offOrderEnter = {{"cmbTeidyaku", {"txtHarihabaL", "Combo3(25)"}}};
  s.horizontalStoreys = true;  // the storeys are offered by 階水平, by 階垂直 where that is blank
  s.maxLength = floorMaxLength;
  return s;
}

using ui::InCell;

// Where the controls stand: the header (block 0), the thicknesses under the picture (1), the
// main bars by zone and layer, short side then long side (2), the haunches of both sides (3)
// and the rest (4): concrete, formwork, slab kind with its deck fields, the end zone; pattern,
// cantilever, mesh; supporting and width-stop bars; the tally element and the flags.
enum FloorBlock { kFloorHead, kFloorThick, kFloorBars, kFloorHaunch, kFloorRest };
// An entry names the control, then its block, row and column, and a caption where it has one. The
// main bars follow a pattern: grid row 2 + r holds Combo2 and Combo3 numbers 2r and 2r + 1 with
// Text2(r) for the short side, and 12 + 2r and 13 + 2r with Text2(6 + r) for the long side. Row 5
// (r = 3) thus holds 6, 7, Text2(3), 18, 19 and Text2(9). Text4 and Text5 share one cell of the
// thickness block.
const ui::DialogBox kFloorBoxes[] = {
    {"Combo4", {kFloorHead, 1, 1, "部位"}}, {"Text1", {kFloorHead, 2, 1, "記号"}},
    {"Combo1(0)", {kFloorHead, 3, 1, "階 (1)"}}, {"Combo1(1)", {kFloorHead, 3, 3, "(2)"}},
    {"Text3(0)", {kFloorHead, 1, 4, "短辺"}}, {"Text3(2)", {kFloorHead, 1, 5}}, {"Text3(1)", {kFloorHead, 2, 4, "長辺"}},
    {"Text3(3)", {kFloorHead, 2, 5}}, {"Combo5(0)", {kFloorHead, 4, 2}}, {"Combo5(1)", {kFloorHead, 4, 5}},
    {"Text4", {kFloorThick, 0, 0}, InCell::Filling, "厚"}, {"Text5", {kFloorThick, 0, 0}, InCell::Packed, "厚２"},
    {"Combo2(0)", {kFloorBars, 2, 2, "上端"}, InCell::Packed}, {"Combo3(0)", {kFloorBars, 2, 3}},
    {"Combo2(1)", {kFloorBars, 2, 4}, InCell::Packed}, {"Combo3(1)", {kFloorBars, 2, 5}},
    {"Text2(0)", {kFloorBars, 2, 6}}, {"Combo2(12)", {kFloorBars, 2, 7}, InCell::Packed},
    {"Combo3(12)", {kFloorBars, 2, 8}}, {"Combo2(13)", {kFloorBars, 2, 9}, InCell::Packed},
    {"Combo3(13)", {kFloorBars, 2, 10}}, {"Text2(6)", {kFloorBars, 2, 11}},
    {"Combo2(2)", {kFloorBars, 3, 2, "下端"}, InCell::Packed}, {"Combo3(2)", {kFloorBars, 3, 3}},
    {"Combo2(3)", {kFloorBars, 3, 4}, InCell::Packed}, {"Combo3(3)", {kFloorBars, 3, 5}},
    {"Text2(1)", {kFloorBars, 3, 6}}, {"Combo2(14)", {kFloorBars, 3, 7}, InCell::Packed},
    {"Combo3(14)", {kFloorBars, 3, 8}}, {"Combo2(15)", {kFloorBars, 3, 9}, InCell::Packed},
    {"Combo3(15)", {kFloorBars, 3, 10}}, {"Text2(7)", {kFloorBars, 3, 11}},
    {"Combo2(4)", {kFloorBars, 4, 2, "上端"}, InCell::Packed}, {"Combo3(4)", {kFloorBars, 4, 3}},
    {"Combo2(5)", {kFloorBars, 4, 4}, InCell::Packed}, {"Combo3(5)", {kFloorBars, 4, 5}},
    {"Text2(2)", {kFloorBars, 4, 6}}, {"Combo2(16)", {kFloorBars, 4, 7}, InCell::Packed},
    {"Combo3(16)", {kFloorBars, 4, 8}}, {"Combo2(17)", {kFloorBars, 4, 9}, InCell::Packed},
    {"Combo3(17)", {kFloorBars, 4, 10}}, {"Text2(8)", {kFloorBars, 4, 11}},
    {"Combo2(6)", {kFloorBars, 5, 2, "下端"}, InCell::Packed}, {"Combo3(6)", {kFloorBars, 5, 3}},
    {"Combo2(7)", {kFloorBars, 5, 4}, InCell::Packed}, {"Combo3(7)", {kFloorBars, 5, 5}},
    {"Text2(3)", {kFloorBars, 5, 6}}, {"Combo2(18)", {kFloorBars, 5, 7}, InCell::Packed},
    {"Combo3(18)", {kFloorBars, 5, 8}}, {"Combo2(19)", {kFloorBars, 5, 9}, InCell::Packed},
    {"Combo3(19)", {kFloorBars, 5, 10}}, {"Text2(9)", {kFloorBars, 5, 11}},
    {"Combo2(8)", {kFloorBars, 6, 2, "上端"}, InCell::Packed}, {"Combo3(8)", {kFloorBars, 6, 3}},
    {"Combo2(9)", {kFloorBars, 6, 4}, InCell::Packed}, {"Combo3(9)", {kFloorBars, 6, 5}},
    {"Text2(4)", {kFloorBars, 6, 6}}, {"Combo2(20)", {kFloorBars, 6, 7}, InCell::Packed},
    {"Combo3(20)", {kFloorBars, 6, 8}}, {"Combo2(21)", {kFloorBars, 6, 9}, InCell::Packed},
    {"Combo3(21)", {kFloorBars, 6, 10}}, {"Text2(10)", {kFloorBars, 6, 11}},
    {"Combo2(10)", {kFloorBars, 7, 2, "下端"}, InCell::Packed}, {"Combo3(10)", {kFloorBars, 7, 3}},
    {"Combo2(11)", {kFloorBars, 7, 4}, InCell::Packed}, {"Combo3(11)", {kFloorBars, 7, 5}},
    {"Text2(5)", {kFloorBars, 7, 6}}, {"Combo2(22)", {kFloorBars, 7, 7}, InCell::Packed},
    {"Combo3(22)", {kFloorBars, 7, 8}}, {"Combo2(23)", {kFloorBars, 7, 9}, InCell::Packed},
    {"Combo3(23)", {kFloorBars, 7, 10}}, {"Text2(11)", {kFloorBars, 7, 11}}, {"Combo10(0)", {kFloorHaunch, 0, 1, "短辺"}},
    {"txt_SHanchiS", {kFloorHaunch, 0, 2}}, {"txt_SHanchiN", {kFloorHaunch, 0, 3}},
    {"Combo2(26)", {kFloorHaunch, 0, 4}}, {"Combo3(26)", {kFloorHaunch, 0, 5}}, {"Combo2(27)", {kFloorHaunch, 0, 6}},
    {"Combo3(27)", {kFloorHaunch, 0, 7}}, {"txt_SNPicchi", {kFloorHaunch, 0, 8}}, {"Combo2(28)", {kFloorHaunch, 0, 9}},
    {"Combo3(28)", {kFloorHaunch, 0, 10}}, {"Combo11(0)", {kFloorHaunch, 0, 11}}, {"Combo2(29)", {kFloorHaunch, 0, 12}},
    {"Combo3(29)", {kFloorHaunch, 0, 13}}, {"Combo11(1)", {kFloorHaunch, 0, 14}},
    {"Combo10(1)", {kFloorHaunch, 1, 1, "長辺"}}, {"txt_LHanchiS", {kFloorHaunch, 1, 2}},
    {"txt_LHanchiN", {kFloorHaunch, 1, 3}}, {"Combo2(30)", {kFloorHaunch, 1, 4}}, {"Combo3(30)", {kFloorHaunch, 1, 5}},
    {"Combo2(31)", {kFloorHaunch, 1, 6}}, {"Combo3(31)", {kFloorHaunch, 1, 7}}, {"txt_LNPicchi", {kFloorHaunch, 1, 8}},
    {"Combo2(32)", {kFloorHaunch, 1, 9}}, {"Combo3(32)", {kFloorHaunch, 1, 10}}, {"Combo11(2)", {kFloorHaunch, 1, 11}},
    {"Combo2(33)", {kFloorHaunch, 1, 12}}, {"Combo3(33)", {kFloorHaunch, 1, 13}}, {"Combo11(3)", {kFloorHaunch, 1, 14}},
    {"Combo6", {kFloorRest, 0, 1, "コンクリート強度"}, InCell::Packed},
    {"Combo7", {kFloorRest, 0, 3, "型枠"}, InCell::Packed},
    {"cmbSlbType", {kFloorRest, 0, 5, "床種別"}, InCell::Packed}, {"txt_Tanbuhani", {kFloorRest, 0, 7, "端部範囲"}},
    {"txtOmuniaThick", {kFloorRest, 1, 1, "オムニア厚"}, InCell::Packed},
    {"txtKakari", {kFloorRest, 1, 3, "かかり代"}, InCell::Packed},
    {"txtMinusThick", {kFloorRest, 1, 5, "減厚分"}, InCell::Packed}, {"chk_Kozodoma", {kFloorRest, 1, 6, "", 0, 2}},
    {"Combo8", {kFloorRest, 2, 1, "配筋(SWE)"}, InCell::Packed}, {"Combo9", {kFloorRest, 2, 3, "片持指示"}},
    {"CmbWire", {kFloorRest, 2, 5, "メッシュ"}}, {"Combo2(25)", {kFloorRest, 3, 1, "片持補強筋 材種"}, InCell::Packed},
    {"Combo3(25)", {kFloorRest, 3, 3, "径"}}, {"txtHarihabaL", {kFloorRest, 3, 5, "片持上端定着(mmまたは径倍)"}},
    {"cmbTeidyaku", {kFloorRest, 3, 6, "", 0, 2}}, {"cmbUke", {kFloorRest, 4, 1, "受筋"}},
    {"Combo2(24)", {kFloorRest, 4, 3, "材種"}, InCell::Packed}, {"Combo3(24)", {kFloorRest, 4, 5, "径"}},
    {"cmbHabadomeSW", {kFloorRest, 5, 1, "巾止筋 SW"}, InCell::Packed},
    {"cmbHabadomeZai", {kFloorRest, 5, 3, "材種"}, InCell::Packed}, {"cmbHabadomeKei", {kFloorRest, 5, 5, "径"}},
    {"txtHabadomeP", {kFloorRest, 5, 7, "ピッチ"}}, {"Cmb_BUI", {kFloorRest, 6, 1, "集計部位"}, InCell::Packed},
    {"chkSignOnly", {kFloorRest, 6, 2, "", 0, 2}},
};

// Texts that belong to no single box. The last number, where given, is the width in columns: 短辺方向
// starts at 2 and takes 5, so 長辺方向 begins at 7, in step with the bar columns above. Moving a bar
// column means moving its head here too.
const ui::FaceText kFloorTexts[] = {
    {kFloorHead, 0, 0, "SEQ"}, {kFloorHead, 0, 4, "芯寸法"}, {kFloorHead, 0, 5, "内法寸法"}, {kFloorHead, 2, 6, "㎜"},
    {kFloorHead, 4, 0, "短辺方向連続数", 2}, {kFloorHead, 4, 3, "長辺方向連続数", 2}, {kFloorBars, 0, 2, "短辺方向", 5},
    {kFloorBars, 1, 2, "材種"}, {kFloorBars, 1, 3, "径"}, {kFloorBars, 1, 4, "材種"}, {kFloorBars, 1, 5, "径"},
    {kFloorBars, 1, 6, "ピッチ"}, {kFloorBars, 0, 7, "長辺方向", 5}, {kFloorBars, 1, 7, "材種"}, {kFloorBars, 1, 8, "径"},
    {kFloorBars, 1, 9, "材種"}, {kFloorBars, 1, 10, "径"}, {kFloorBars, 1, 11, "ピッチ"}, {kFloorBars, 2, 0, "端部"},
    {kFloorBars, 4, 0, "中央"}, {kFloorBars, 6, 0, "柱列"},
};

}  // namespace

FloorSectionView::FloorSectionView(QWidget* parent) : QWidget(parent) { setMinimumSize(330, 100); }

// Stores what to draw; a picture set by showPicture stays in front of it, since shown_ is not
// touched. The name hides QWidget::show() for calls made through this type, so making the widget
// visible that way needs the qualified name.
void FloorSectionView::show(CardPicture picture, SlabBars bars, CantileverBars cantilever, std::optional<int> overlay) {
  picture_ = picture;
  bars_ = std::move(bars);
  cantilever_ = std::move(cantilever);
  overlay_ = overlay;
  // Only schedules the repaint, so several changes in a row can end in one paint with the last
  // values.
  update();
}

// The values given to show() are kept underneath, so a null pixmap brings back the latest drawing
// and not an old one.
void FloorSectionView::showPicture(const QPixmap& picture) {
  shown_ = picture;
  update();
}

void FloorSectionView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!shown_.isNull()) {
    common::screens::paintFittedPicture(p, rect(), shown_);
    return;
  }
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), Qt::white);
  const QRectF area = QRectF(rect()).adjusted(6, 6, -6, -6);
  if (picture_ == CardPicture::Cantilever || picture_ == CardPicture::FootingCantilever) {
    const bool footing = picture_ == CardPicture::FootingCantilever;
    const double w = footing ? kFootingCantileverWidth : kCantileverWidth;
    // The painters stretch width and height separately to the target, so the proportions have to
    // be fixed here. The smaller scale fits both ways: 0.20 by width and 0.15 by height gives
    // 0.15, with the spare room left at the right.
    const double scale = std::min(area.width() / w, area.height() / kCardPictureHeight);
    paintCantileverPicture(p, QRectF(area.left(), area.top(), w * scale, kCardPictureHeight * scale), footing, cantilever_,
                           overlay_);
  } else {
    // Measured by the dialog's picture size because PictureFace::Dialog makes paintSlabPicture
    // scale by those same constants; the card's size here would distort the section.
    const double scale = std::min(area.width() / kDialogPictureWidth, area.height() / kDialogPictureHeight);
    paintSlabPicture(p, QRectF(area.left(), area.top(), kDialogPictureWidth * scale, kDialogPictureHeight * scale),
                     PictureFace::Dialog, picture_ == CardPicture::Footing, bars_, overlay_);
  }
}

Frm_L4_Sub::Frm_L4_Sub(project::screens::ScreenContext& context, Frm_L4& sheet, QWidget* parent)
    : MarkDialog(context, sheet, subSpec(), parent) {
  // Comes before the mark is read, because clearing a combo box afterwards would lose the value it
  // shows.
  fillOwnLists();
  // Has to exist before layOut places it and before sectionRule runs, which uses it without a null
  // test.
  Picture1 = new FloorSectionView(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  layOut();
  // Called here and not left to the base constructor, from which virtual calls would not reach the
  // overrides of this class.
  Get_Ssp();
}

void Frm_L4_Sub::fillOwnLists() {
  for (const common::MarkField& f : floorFormFields()) {
    const std::vector<std::string> entries = floorFormEntries(f.control);
    auto* c = qobject_cast<QComboBox*>(control(f.control));
    // Fields without entries of their own, and controls that are not combo boxes, keep what they
    // have.
    if (entries.empty() || !c) continue;
    // Clearing a combo box and adding its first entry change the current index; the block keeps
    // that from being taken for an edit.
    const QSignalBlocker block(c);
    c->clear();
    for (const std::string& e : entries) c->addItem(qt(e));
  }
  // Has to follow the loop above, whose clear() would drop it. Index 1 makes it the second entry.
  if (auto* c = qobject_cast<QComboBox*>(control("Combo7"))) c->insertItem(1, QStringLiteral("0 底型枠なし"));
  // The meshes the project selected (codes 4-6).
  if (auto* c = qobject_cast<QComboBox*>(control("CmbWire"))) {
    const QSignalBlocker block(c);
    c->clear();
    // Added ahead of the query, so it remains if the query throws. Each row found follows as its
    // code, a space and the trimmed name; a null name leaves just "5 " for code 5.
    c->addItem(QStringLiteral(" "));
    try {
      for (const auto r : context().project.query(
               "SELECT ワイヤーコード AS c, ifnull(変更名称, '') AS n FROM 物件概要３ワイヤー "
               "WHERE 選択区分 = 1 AND ワイヤーコード IN (4, 5, 6) ORDER BY ワイヤーコード"))
        c->addItem(qt(r.text("c") + " " + shell::trimSpaces(r.text("n"))));
    } catch (const std::exception&) {
      // A project without the table offers the blank entry alone.
    }
  }
  for (int i = 0; i < 4; ++i)
    if (auto* c = qobject_cast<QComboBox*>(control(indexedControl("Combo11", i)))) {
      const QSignalBlocker block(c);
      c->clear();
      // The width of 2 pads with a space, so 7 is listed as " 7" and 12 as "12". Anything
      // comparing these texts has to allow for the leading space.
      for (int n = 1; n <= 99; ++n) c->addItem(QStringLiteral("%1").arg(n, 2));
    }
}

void Frm_L4_Sub::layOut() {
  // The buttons stay in view above the rest, which scrolls on a screen too small for it.
  QVBoxLayout* top = layoutWithButtons();
  auto* scroll = new QScrollArea(this);
  // Lets the body grow with the window; without it the body would stay at its own size.
  scroll->setWidgetResizable(true);
  auto* body = new QWidget(scroll);
  scroll->setWidget(body);
  top->addWidget(scroll, 1);
  auto* v = new QVBoxLayout(body);

  // Header: SEQ, element, mark, storeys, the spans and their counts, thicknesses beside the picture.
  auto* head = new QHBoxLayout;
  auto* hg = new QGridLayout;
  head->addLayout(hg);
  auto* picture = new QVBoxLayout;
  picture->addWidget(Picture1);
  auto* thick = new QGridLayout;
  picture->addLayout(thick);
  head->addLayout(picture, 1);
  v->addLayout(head);
  // Placed by hand, as it is not in kFloorBoxes; the cell is the one beside the "SEQ" text of
  // kFloorTexts.
  hg->addWidget(SeqLabel, 0, 1);

  auto* bars = new QGroupBox(QStringLiteral("主筋"), body);
  auto* bg = new QGridLayout(bars);
  bg->setHorizontalSpacing(4);
  bg->setVerticalSpacing(1);
  // The bar boxes end at column 11, so this empty column takes the spare width and keeps them
  // together at the left. Column 15 of the haunches and column 8 of the last block do the same.
  bg->setColumnStretch(12, 1);
  v->addWidget(bars);

  // The title serves as the column heads of this block, which has none in kFloorTexts. Its words
  // follow grid columns 1 to 14 in order, so a moved haunch box needs the title changed as well.
  auto* haunch = new QGroupBox(QStringLiteral("ハンチ   形状 / 成 / 長さ / 斜め筋 材種 径 材種 径 ピッチ / つなぎ筋 材種 径 本数 材種 径 本数"), body);
  auto* hh = new QGridLayout(haunch);
  hh->setHorizontalSpacing(3);
  hh->setColumnStretch(15, 1);
  v->addWidget(haunch);
  // Narrows the haunch grades, 26 to 29 for the short side and 30 to 33 for the long: side 1 with
  // k = 2 is 26 + 4 + 2 = 32. The result of control() is used untested, so these names have to
  // stay in the field table.
  for (int side = 0; side < 2; ++side)
    for (int k = 0; k < 4; ++k) control(indexedControl("Combo2", 26 + 4 * side + k))->setFixedWidth(56);

  auto* rest = new QGridLayout;
  rest->setColumnStretch(8, 1);
  v->addLayout(rest);
  v->addStretch();

  // Indexed by FloorBlock, so the order has to match the enumerators: kFloorHaunch is 3 and finds
  // hh. A new block needs its place in both.
  QGridLayout* const blocks[] = {hg, thick, bg, hh, rest};
  layOutBoxes(kFloorBoxes, blocks, kFloorTexts, 2);
  if (auto* b = qobject_cast<QCheckBox*>(control("chk_Kozodoma"))) b->setText(QStringLiteral("構造土間"));
  if (auto* b = qobject_cast<QCheckBox*>(control("chkSignOnly"))) b->setText(QStringLiteral("記号のみ印刷"));
  resize(1320, 700);  // within a 1366 × 768 screen; the body scrolls when the window is smaller
}

void Frm_L4_Sub::afterRead() {
  // A blank element and a blank pattern show their entries, as the lists name them.
  for (const char* name : {"Combo4", "Combo8"})
    if (auto* c = qobject_cast<QComboBox*>(control(name)); c && c->currentText().trimmed().isEmpty()) {
      // Filling in the default is not an edit by the user, so it raises no change signal.
      const QSignalBlocker block(c);
      c->setCurrentIndex(0);
    }
  // With the signals blocked above, nothing else would bring the rules up to date. They run after
  // both combo boxes have their final text, which sectionRule reads.
  slabKindRule();
  sectionRule();
}

bool Frm_L4_Sub::eventFilter(QObject* watched, QEvent* event) {
  // 部位 left as "T" is the footing slab, left empty the slab, as the list names them.
  if (event->type() == QEvent::FocusOut)
    if (auto* part = qobject_cast<QComboBox*>(control("Combo4")); part && (watched == part || watched == part->lineEdit())) {
      const QString t = part->currentText().trimmed();
      // Index 0 stands for an empty text and index 1 for "T", so the first two entries of the list
      // must keep their places.
      if (t == QStringLiteral("T") || t.isEmpty()) part->setCurrentIndex(t.isEmpty() ? 0 : 1);
    }
  // Passed on after the tidying, so the base class meets the corrected text when it handles the
  // same event.
  return MarkDialog::eventFilter(watched, event);
}

// cmbSlbType drives both rules, as it opens deck boxes and also chooses the overlay; the other
// three names bear only on the picture and Text5.
void Frm_L4_Sub::controlChanged(const std::string& name) {
  if (name == "cmbSlbType") slabKindRule();
  if (name == "Combo4" || name == "Combo9" || name == "Combo8" || name == "cmbSlbType") sectionRule();
}

// Turns the slab kind into three flags, one for each deck box. A closed box is only disabled: its
// text is not cleared here, so it is still there when the kind is changed back.
void Frm_L4_Sub::slabKindRule() {
  const DeckFields open = deckFields(slabKindOf(text("cmbSlbType").toStdString()));
  if (QWidget* c = control("txtKakari")) c->setEnabled(open.bearing);
  if (QWidget* c = control("txtMinusThick")) c->setEnabled(open.reduction);
  if (QWidget* c = control("txtOmuniaThick")) c->setEnabled(open.plank);
  // A closed deck box's caption is greyed with it.
  for (QLabel* l : findChildren<QLabel*>()) {
    // The labels are found by their caption, so these strings have to match kFloorBoxes exactly; a
    // caption reworded only there would no longer grey with its box.
    const QString t = l->text();
    if (t == QStringLiteral("かかり代")) l->setEnabled(open.bearing);
    else if (t == QStringLiteral("減厚分")) l->setEnabled(open.reduction);
    else if (t == QStringLiteral("オムニア厚")) l->setEnabled(open.plank);
  }
}

// Chooses among four pictures by two questions, footing or not and cantilever or not, and passes
// on the bars and overlay for the one chosen. It reads the boxes and not the sheet, so it follows
// edits not yet written.
void Frm_L4_Sub::sectionRule() {
  const std::string part = text("Combo4").toStdString(), kata = text("Combo9").toStdString();
  // Keeps the first byte of the pattern, which is a whole character only for a plain ASCII letter.
  // An empty box gives an empty string, which slabBars below receives as a blank.
  const std::string swe = text("Combo8").toStdString().substr(0, text("Combo8").isEmpty() ? 0 : 1);
  const bool footing = isFootingSlab(part);
  const std::string trimmedKata = shell::trimSpaces(kata);
  // Exactly one character from 1 to 5 counts: "3" is a cantilever, while an empty text, "6" and
  // "12" are not.
  const bool cantilever = trimmedKata.size() == 1 && trimmedKata[0] >= '1' && trimmedKata[0] <= '5';
  // Without a value the painters draw no slab kind. Otherwise they reduce the number to a kind: 7
  // gives 7 % 30 % 6 + 1 = 2, the folded deck plate.
  const std::optional<int> overlay = slabKindOverlay(trimmedKata, swe, slabKindOf(text("cmbSlbType").toStdString()));
  // The picture kind decides which set of bars paintEvent uses, so the other set is passed empty
  // in either branch.
  if (cantilever)
    Picture1->show(footing ? CardPicture::FootingCantilever : CardPicture::Cantilever, {}, cantileverBars(footing, swe), overlay);
  else
    Picture1->show(footing ? CardPicture::Footing : CardPicture::Straight,
                   slabBars(PictureFace::Dialog, footing, swe.empty() ? " " : swe), {}, overlay);
  // The same test with the same two texts as in writeMark, so the box is hidden in just the cases
  // where it is written blank. Changing one without the other could blank a thickness still on
  // view.
  const bool second = secondThicknessApplies(part, kata);
  if (QWidget* t = control("Text5")) t->setVisible(second);
}

// Hiding Text5 leaves its text in place, which lets it return if the instruction is changed back.
// It therefore has to be emptied here, before the base class writes, or a thickness nobody can see
// would go into the sheet.
bool Frm_L4_Sub::writeMark(std::vector<std::u32string>& lines) {
  if (!secondThicknessApplies(text("Combo4").toStdString(), text("Combo9").toStdString())) setText("Text5", QString());
  return MarkDialog::writeMark(lines);
}

// Collects what floorDefaults works from: the current box texts, including edits not yet written,
// the given tables, the deck settings and the list of grades.
std::vector<std::pair<std::string, std::string>> Frm_L4_Sub::shownDefaults(const common::List_DefDisp& tables) {
  common::FloorDeckDefaults deck;
  try {
    // If this throws, deck keeps its initial values and the remaining defaults are still worked
    // out.
    deck = common::DefRead_Yuka(context().project);
  } catch (const std::exception&) {
    // No calculation settings: the deck panels show empty.
  }
  // Takes every entry the box offers, not the one chosen; without the combo box the list stays
  // empty.
  std::vector<std::string> grades;
  if (auto* c = qobject_cast<QComboBox*>(control("cmbHabadomeZai")))
    for (int i = 0; i < c->count(); ++i) grades.push_back(c->itemText(i).toStdString());
  common::MarkTexts texts;
  for (const common::MarkField& f : floorFormFields()) texts.emplace(f.control, text(f.control).toStdString());
  return floorDefaults(texts, tables, deck, grades);
}

}  // namespace estimator::lists::floor::screens
