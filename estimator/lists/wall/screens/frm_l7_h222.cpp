/*
 * Shows one wall mark in simple form and writes its changes back to the two sheet rows the mark
 * occupies. Get_Ssp reads the rows into mark_ and the boxes; typing keeps mark_.texts current and
 * redraws the section when the bar arrangement or wall kind changes. SSP_PRN carries the boxes to
 * the sheet, and ListDisplay rebuilds the mark list from the sheet, so SSP_PRN has to run before
 * it for an edit to appear. The constructor lays out the boxes from the kBoxes table, which also
 * drives key filtering and the greying of inner bars. The pictures are drawn by the face itself or
 * taken from a picture folder.
 */
#include "estimator/lists/wall/screens/frm_l7_h222.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "estimator/lists/common/kani_check.h"
#include "estimator/lists/common/screens/face_blocks.h"
#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/lists/common/screens/scrolled_face.h"
#include "estimator/lists/wall/screens/wall_section_painter.h"
#include "estimator/lists/wall/screens/wall_sheets.h"
#include "estimator/lists/wall/wall_form.h"
#include "estimator/lists/wall/wall_overview.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"

namespace estimator::lists::wall::screens {

namespace {

using ::estimator::shell::window_helpers::qt;
using ::estimator::shell::window_helpers::s8;

// The box table holds a key class as a plain int; keyTaken turns it back into a WallKey.
constexpr int key(WallKey k) { return int(k); }

// The boxes in their Enter order, wrapping at 記号; with single bars the ring passes over the
// inner main bars.
// The blocks the boxes stand in: the section's keys, the bars, the wall-kind page.
enum Block { kKeys, kBars, kKind };

// The bars stand in two groups side by side, the main bars on the left (columns 0-4) and the
// opening, corner and tie bars on the right (columns 6-9), so the face is low enough for a
// 1366 x 768 screen.
const common::screens::FaceBox kBoxes[] = {
    {"imTxt_Kigou", "記号", key(WallKey::Mark), true, true, {kKeys, 1, 1, "", 0, 4}},
    {"imTxt_Kai(0)", "階(1)", key(WallKey::Storey), true, true, {kKeys, 2, 2, "最下階"}},
    {"imTxt_Kai(1)", "階(1)", key(WallKey::Storey), true, true, {kKeys, 2, 4, "～ 最上階"}},
    {"imTxt_Atsu", "厚", key(WallKey::Thickness), true, true, {kKeys, 3, 1, "", 0, 2}},
    {"imTxt_Haikin", "SWT", key(WallKey::Layers), true, true, {kBars, 0, 2}},
    {"imTxt_Kei(0)", "縦主筋外側", key(WallKey::Digits), true, true, {kBars, 2, 2, "外側"}},
    {"imTxt_Kei(1)", "縦主筋外側", key(WallKey::Digits), true, true, {kBars, 2, 3}},
    {"imTxt_Pitch(0)", "縦主筋外側", key(WallKey::Pitch), true, true, {kBars, 2, 4}},
    {"imTxt_Kei(2)", "縦主筋内側", key(WallKey::Digits), true, true, {kBars, 3, 2, "内側"}},
    {"imTxt_Kei(3)", "縦主筋内側", key(WallKey::Digits), true, true, {kBars, 3, 3}},
    {"imTxt_Pitch(1)", "縦主筋内側", key(WallKey::Pitch), true, true, {kBars, 3, 4}},
    {"imTxt_Kei(4)", "横主筋外側", key(WallKey::Digits), true, true, {kBars, 4, 2, "外側"}},
    {"imTxt_Kei(5)", "横主筋外側", key(WallKey::Digits), true, true, {kBars, 4, 3}},
    {"imTxt_Pitch(2)", "横主筋外側", key(WallKey::Pitch), true, true, {kBars, 4, 4}},
    {"imTxt_Kei(6)", "横主筋内側", key(WallKey::Digits), true, true, {kBars, 5, 2, "内側"}},
    {"imTxt_Kei(7)", "横主筋内側", key(WallKey::Digits), true, true, {kBars, 5, 3}},
    {"imTxt_Pitch(3)", "横主筋内側", key(WallKey::Pitch), true, true, {kBars, 5, 4}},
    {"imTxt_Kei(8)", "開口補強筋", key(WallKey::Digits), true, true, {kBars, 2, 8, "縦"}},
    {"imTxt_Honsuu(0)", "開口補強筋", key(WallKey::Digits), true, true, {kBars, 2, 9}},
    {"imTxt_Kei(9)", "開口補強筋", key(WallKey::Digits), true, true, {kBars, 3, 8, "横"}},
    {"imTxt_Honsuu(1)", "開口補強筋", key(WallKey::Digits), true, true, {kBars, 3, 9}},
    {"imTxt_Kei(10)", "開口補強筋", key(WallKey::Digits), true, true, {kBars, 4, 8, "斜"}},
    {"imTxt_Honsuu(2)", "開口補強筋", key(WallKey::Digits), true, true, {kBars, 4, 9}},
    {"imTxt_Kei(11)", "ｺｰﾅｰ補強筋", key(WallKey::Digits), true, true, {kBars, 5, 8, "上"}},
    {"imTxt_Honsuu(3)", "ｺｰﾅｰ補強筋", key(WallKey::Digits), true, true, {kBars, 5, 9}},
    {"imTxt_Kei(12)", "ｺｰﾅｰ補強筋", key(WallKey::Digits), true, true, {kBars, 6, 8, "下"}},
    {"imTxt_Honsuu(4)", "ｺｰﾅｰ補強筋", key(WallKey::Digits), true, true, {kBars, 6, 9}},
    {"imTxt_Kei(13)", "ｺｰﾅｰ補強筋", key(WallKey::Digits), true, true, {kBars, 7, 8, "縦"}},
    {"imTxt_Honsuu(5)", "ｺｰﾅｰ補強筋", key(WallKey::Digits), true, true, {kBars, 7, 9}},
    {"imTxt_Kei(14)", "巾止筋", key(WallKey::Digits), true, true, {kBars, 7, 3}},
    {kSimplePitchBox, "巾止筋", key(WallKey::Pitch), true, true, {kBars, 7, 4}},
    {"imtWLType", "壁種別", key(WallKey::Type), true, true, {kKind, 0, 1, "壁種別"}},
    {"imtPcThick", "PC厚", key(WallKey::Type), true, true, {kKind, 4, 1, "ﾊｰﾌPC厚"}},
};

// The blocks' texts: the keys' captions and unit, the bars' heads and group captions.
const ui::FaceText kTexts[] = {
    {kKeys, 0, 0, "SEQ"}, {kKeys, 1, 0, "記号"}, {kKeys, 2, 0, "階"}, {kKeys, 3, 0, "厚"}, {kKeys, 3, 3, "mm"},
    {kBars, 0, 0, "配筋(SWT)", 2}, {kBars, 0, 3, "S:シングル W:ダブル T:千鳥", 7},
    {kBars, 1, 2, "径①"}, {kBars, 1, 3, "径②"}, {kBars, 1, 4, "ﾋﾟｯﾁ(mm)"},
    {kBars, 2, 0, "縦主筋"}, {kBars, 4, 0, "横主筋"},
    {kBars, 1, 8, "径"}, {kBars, 1, 9, "本数"}, {kBars, 2, 6, "開口補強筋"}, {kBars, 5, 6, "コーナー補強筋"},
    {kBars, 6, 3, "径"}, {kBars, 6, 4, "ﾋﾟｯﾁ(m)"}, {kBars, 7, 0, "巾止筋"},
};

bool pitchTooLongShown(const QString& text) { return pitchTooLong(s8(text)); }

// Shared by SSP_PRN and queryClose, so a pitch refused on writing and one refused on closing give
// the same message. Setting the focus is left to the caller.
void refusePitch() { ui::messages().show({QStringLiteral("入力エラー"), QString::fromUtf8(kPitchTooLong), ui::Icon::Critical}); }

}  // namespace

// --- the detail picture ------------------------------------------------------------------------

WallDetailView::WallDetailView(QWidget* parent) : QWidget(parent) { setFixedSize(190, 150); }

// Changes which bar group the drawn sketch lights. A picture given by showPicture stays in front
// of the sketch, because this does not clear it.
void WallDetailView::show(const std::string& key) {
  key_ = key;
  update();
}

// The picture replaces the sketch until another is given; a null pixmap brings the sketch back.
void WallDetailView::showPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

// A folder picture, if there is one, is painted alone. Otherwise a wall with an opening is drawn,
// and the bar group named by key_ stands out in red.
void WallDetailView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!picture_.isNull()) {
    common::screens::paintFittedPicture(p, rect(), picture_);
    return;
  }
  p.fillRect(rect(), Qt::white);
  const QRectF wall = QRectF(rect()).adjusted(10, 10, -10, -10);
  // Centred in the wall. At the fixed size of 190 x 150 the wall spans x 10-180 and y 10-140, so
  // its centre is (95, 75) and the opening runs from (65, 53) to (125, 97).
  const QRectF opening(wall.center().x() - 30, wall.center().y() - 22, 60, 44);
  p.setPen(QPen(Qt::black, 1));
  p.drawRect(wall);
  p.fillRect(opening, QColor(230, 240, 255));
  p.drawRect(opening);
  // Draws a group thick and red when its name is the current key, else thin and grey. A key that
  // names no group, such as KK_Main, leaves the whole sketch grey.
  const auto bars = [&](const std::string& name, const std::vector<QLineF>& lines) {
    const bool lit = key_ == name;
    p.setPen(QPen(lit ? Qt::red : Qt::darkGray, lit ? 2.5 : 1));
    for (const QLineF& l : lines) p.drawLine(l);
  };
  // The edges of the opening, from which the reinforcing bars are set off. KK_KaiTate, for
  // example, stands 6 outside each side and runs 18 past top and bottom: x = 59 and 131, y from 35
  // to 115.
  const double l = opening.left(), r = opening.right(), t = opening.top(), b = opening.bottom();
  bars("KK_KaiTate", {{l - 6, t - 18, l - 6, b + 18}, {r + 6, t - 18, r + 6, b + 18}});
  bars("KK_KaiYoko", {{l - 18, t - 6, r + 18, t - 6}, {l - 18, b + 6, r + 18, b + 6}});
  bars("KK_KaiNaname", {{l - 14, t + 4, l + 4, t - 14}, {r - 4, t - 14, r + 14, t + 4}, {l - 14, b - 4, l + 4, b + 14},
                        {r - 4, b + 14, r + 14, b - 4}});
  bars("KK_KonaUe", {{wall.left() + 4, wall.top() + 5, wall.right() - 4, wall.top() + 5}});
  bars("KK_KonaSita", {{wall.left() + 4, wall.bottom() - 5, wall.right() - 4, wall.bottom() - 5}});
  bars("KK_KonaTate", {{wall.left() + 5, wall.top() + 4, wall.left() + 5, wall.bottom() - 4},
                       {wall.right() - 5, wall.top() + 4, wall.right() - 5, wall.bottom() - 4}});
}

// --- the face ------------------------------------------------------------------------------------

Frm_L7_H222::Frm_L7_H222(project::screens::ScreenContext& context, Frm_L7& sheet, std::optional<shell::guide::GuideSettings> guide,
                         QWidget* parent)
    : SimpleListFace(QStringLiteral("Frm_L7_H222"), context, sheet, std::move(guide), "壁", parent) {
  setWindowTitle(QStringLiteral("壁リスト（簡易モード）"));
  // A window smaller than the design size scrolls.
  auto* body = new QHBoxLayout(common::screens::scrolledFace(*this, common::screens::kFaceDesignTwips));
  const auto makeBox = [this](std::string_view control) {
    // A control missing from the field list gets a box one character wide.
    int width = 1;
    for (const common::MarkField& f : simpleWallFields())
      if (f.control == control) width = f.width;
    // Placed after the loop so that it overrides the field's width: this box takes the pitch as
    // text with a decimal point, not as the sheet's cells.
    if (control == kSimplePitchBox) width = 4;  // "9.99"
    QLineEdit* e = addBox(control, width, 18);
    // Keeps mark_ in step with the boxes, which Danmen_Disp relies on since it reads mark_ and not
    // the boxes. While loading_ is set the redraw is held back, as the boxes then hold a mixture
    // of the old and the new mark; Get_Ssp redraws once at its end.
    connect(e, &QLineEdit::textChanged, this, [this, name = std::string(control)](const QString& t) {
      mark_.texts[name] = s8(t);
      if (!loading_ && (name == "imTxt_Haikin" || name == "imtWLType")) Danmen_Disp();
    });
    return e;
  };

  common::screens::FaceBlocks blocks(*this);
  // Left: the mark list and its commands.
  body->addWidget(markListBlock(blocks, "壁リスト一覧", markColumns({"No", "記号", "階1", "階2", "SEQ"}), 260));

  // Middle: the section and the bars.
  auto* middle = new QVBoxLayout;
  QGroupBox* sectionBlock = blocks.block("断面情報");
  auto* sb = new QHBoxLayout(sectionBlock);
  // The section's boxes and the bars' boxes stand on panels of their own (配色05).
  sectionInputs_ = new QWidget(sectionBlock);
  sectionInputs_->setObjectName(QStringLiteral("SSPnl_Danmen_Panel"));
  auto* keys = new QGridLayout(sectionInputs_);
  keys->setContentsMargins(2, 2, 2, 2);
  SSPnl_SEQ = blocks.seqPanel();
  // Row 0, beside the SEQ caption from kTexts. The panel is not an entry of kBoxes, so it is
  // placed by hand.
  keys->addWidget(SSPnl_SEQ, 0, 1, 1, 4);
  keys->setRowStretch(4, 1);
  sb->addWidget(sectionInputs_);
  section_ = new WallSectionView(this);
  section_->setObjectName(QStringLiteral("SSPnl_Danmen_Picture"));
  section_->setFixedSize(120, 120);  // small enough for the face to fit a 1366 x 768 screen
  sb->addWidget(section_);
  detail_ = new WallDetailView(this);
  detail_->setObjectName(QStringLiteral("SSPnl_Danmen_Kaikou"));
  sb->addWidget(detail_);
  middle->addWidget(sectionBlock);

  QGroupBox* barsBlock = blocks.block("鉄筋情報");
  barInputs_ = new QWidget(barsBlock);
  barInputs_->setObjectName(QStringLiteral("SSPnl_Fe_Panel"));
  (new QVBoxLayout(barsBlock))->addWidget(barInputs_);
  auto* bg = new QGridLayout(barInputs_);
  bg->setContentsMargins(2, 2, 2, 2);
  bg->setColumnMinimumWidth(5, 12);  // between the two groups
  bg->setColumnStretch(10, 1);
  middle->addWidget(barsBlock);
  middle->addStretch();
  body->addLayout(middle, 1);

  // Right: the wall kind, the guidance, 詳細 and 閉じる.
  auto* right = new QVBoxLayout;
  auto* tab = new QTabWidget(this);
  tab->setObjectName(QStringLiteral("SSTab_KatamotiType"));
  auto* page = new QWidget(this);
  tab_ = page;
  auto* pg = new QGridLayout(page);
  const char* kinds[] = {"１ RC", "２ フルPC", "３ ハーフPC"};
  // The wall kind's code is i + 1, both in the icon and in the text a click puts into imtWLType.
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(kinds[i]), page);
    b->setObjectName(QStringLiteral("SSCmd_WLType%1").arg(i + 1));
    // A click leaves the focus where it is, so the Enter order goes on from the box being edited.
    b->setFocusPolicy(Qt::NoFocus);
    QPixmap icon(40, 40);
    icon.fill(Qt::white);
    {
      // The painter lives in a block of its own so that it has ended before the pixmap is copied
      // into the icon.
      QPainter p(&icon);
      paintWallSection(p, QRect(4, 4, 32, 32), BarLayers::Double, false, i + 1);
    }
    b->setIcon(QIcon(icon));
    b->setIconSize(icon.size());
    // Grid rows 1-3, between the wall-kind box in row 0 and the ﾊｰﾌPC厚 box in row 4 of the same
    // page.
    pg->addWidget(b, 1 + i, 0, 1, 2);
    typeButtons_.push_back(b);
    const char* files[] = {"WL_RC.gif", "WL_FullPC.gif", "WL_HalfPC.gif"};
    addFolderButton(b, files[i]);
    // Setting the text redraws the section only if the text changes, so Danmen_Disp is called
    // again for a click on the kind already set. SSP_PRN comes before ListDisplay because the list
    // is read from the sheet.
    connect(b, &QPushButton::clicked, this, [this, i] {
      box("imtWLType")->setText(QString::number(i + 1));
      Danmen_Disp();
      SSP_PRN();
      ListDisplay();
      RowPositionSet();
    });
  }
  pg->setRowStretch(5, 1);
  // The order has to follow the enum Block (kKeys, kBars, kKind), since a box or text names its
  // grid by that number.
  QGridLayout* const grids[] = {keys, bg, pg};
  layOutBoxes(kBoxes, grids, kTexts, [&](const common::screens::FaceBox& b) { return makeBox(b.control); });
  // Only the first box of each inner row carries the 内側 caption. The captions exist once
  // layOutBoxes has run, and Danmen_Disp greys them together with the boxes.
  for (const char* inner : {"imTxt_Kei(2)", "imTxt_Kei(6)"}) innerLabels_.push_back(caption(inner));
  tab->addTab(page, QStringLiteral("壁種別"));
  right->addWidget(tab);
  right->addWidget(blocks.guideBlock(SSPnl_Guid_String), 1);
  right->addLayout(closeButtons(false));
  body->addLayout(right);
  headers_ = blocks.headers();

  declareBoxes(kWallGuideSection, kBoxes);
  wireFace();
  offerOnlyMiscTakeoffs(false);  // its manual's item is not shown
  // drawnPictures takes the sizes of section_ and detail_, so both views must have been created by
  // now.
  usePictureFolder("GIF_KABE", drawnPictures());
}

// Every picture the face shows, by the name of its file in the folder, drawn as the face draws
// it without a folder: the section of each bar arrangement and wall kind, the detail of each
// bar group.
std::vector<common::screens::SimpleListFace::DrawnPicture> Frm_L7_H222::drawnPictures() const {
  // Sixteen entries: three bar arrangements times three wall kinds, and seven details. Each entry
  // carries a function that draws into a temporary view, with the sizes captured by value, so
  // drawing does not touch the views on the face.
  std::vector<DrawnPicture> drawn;
  const QSize sectionSize = section_->size(), detailSize = detail_->size();
  for (const char* layers : {"S", "T", "W"})
    for (const char* kind : {"1", "2", "3"})
      drawn.push_back({wallSectionPicture(layers, kind) + ".gif", [sectionSize, layers, kind] {
                         WallSectionView view;
                         view.resize(sectionSize);
                         // The same choice as in Danmen_Disp: 1 is single, 3 staggered, anything
                         // else double. If the two differed, a picture made for the folder would
                         // not match the section drawn on the face.
                         const int k = sketchKind(layers);
                         view.setSection(k == 1 ? BarLayers::Single : k == 3 ? BarLayers::Staggered : BarLayers::Double,
                                         precastKind(kind));
                         return viewPicture(view);
                       }});
  for (const char* key : {"KK_Main", "KK_KaiTate", "KK_KaiYoko", "KK_KaiNaname", "KK_KonaUe", "KK_KonaSita", "KK_KonaTate"})
    drawn.push_back({std::string(key) + ".gif", [detailSize, key] {
                       WallDetailView view;
                       view.resize(detailSize);
                       view.show(key);
                       return viewPicture(view);
                     }});
  return drawn;
}

// The key is set even when a folder picture will cover the sketch, because detailPicture reports
// it.
void Frm_L7_H222::showDetail(const std::string& key) {
  detail_->show(key);
  // A picture that cannot be shown has been said; the panel keeps the one it showed.
  if (picturesFromFolder())
    if (const QPixmap shown = folderPicture(key + ".gif"); !shown.isNull()) detail_->showPicture(shown);
}

Frm_L7_H222::~Frm_L7_H222() = default;

// The picture's name without its extension; Danmen_Disp adds ".gif" to look it up in the folder.
std::string Frm_L7_H222::sectionPicture() const {
  return wallSectionPicture(mark_.text("imTxt_Haikin"), mark_.text("imtWLType"));
}
std::string Frm_L7_H222::detailPicture() const { return detail_->key(); }

void Frm_L7_H222::seedGuideTexts() { seedGuide(wallGuideTexts()); }



// Loads the current mark before painting colours and pictures, and starts with the neutral detail,
// in which no bar group is lit.
void Frm_L7_H222::Sub2_Show() {
  loadAllowed_ = true;
  Get_Ssp();
  // The wall-kind page keeps its own colour; the boxes' panels take 配色05.
  paintFaceColours(headers_, nullptr);
  QColor c;
  // When the guide settings give no such colour, the two panels are left unpainted.
  if (common::screens::guideColour(guide_, 5, c))
    for (QWidget* w : {sectionInputs_, barInputs_}) common::screens::paintRole(w, QPalette::Window, c);
  showButtonPictures();
  showDetail("KK_Main");
}

// A mark needs both of its sheet lines; with fewer, the boxes and mark_ stay as they are.
void Frm_L7_H222::Get_Ssp() {
  if (!sheet_) return;
  const std::vector<std::u32string> lines = markLines();
  if (lines.size() < 2) return;
  const SimpleWall loaded = readSimpleWall(lines[0], lines[1]);
  // Each setText below fires the textChanged handler, which would redraw the section for a
  // half-loaded mark if this were not set first.
  loading_ = true;
  for (const auto& [control, e] : boxes_) e->setText(qt(loaded.text(control)));
  // Assigned after the boxes are filled, because the handlers have been writing into the old mark_
  // meanwhile. This replaces their texts and brings the loaded mark's other parts, such as its
  // SEQ.
  mark_ = loaded;
  loading_ = false;
  SSPnl_SEQ->setText(qt(mark_.seq));
  Danmen_Disp();
}

// Writes the boxes to the mark's rows r and r + 1. Nothing is written while the face is unloading,
// when a diameter is refused, when the second row would lie past the sheet's end, or when the
// snapshot has fewer than two lines.
void Frm_L7_H222::SSP_PRN() {
  if (!sheet_ || unloading_ || !diametersHeld()) return;  // a refused diameter goes nowhere
  ui::Grid& ss = *sheet_->SS;
  const int r = markRow();
  if (r + 1 > ss.rowCount() || mark_.snapshot.size() < 2) return;
  // Taken from the boxes once more, greyed ones included, so the write does not depend on the
  // change handlers having run.
  for (const auto& [control, e] : boxes_) mark_.texts[control] = s8(e->text());
  // A pitch the sheet cannot hold is refused: the mark stays as the sheet has it.
  if (pitchTooLongShown(box(kSimplePitchBox)->text())) {
    refusePitch();
    box(kSimplePitchBox)->setFocus();
    return;
  }
  // Starts from the lines as the sheet has them now, so what writeSimpleWall does not change goes
  // back as it was.
  std::vector<std::u32string> lines = markLines();
  writeSimpleWall(mark_, lines[0], lines[1]);
  // Holds the grid's redraw until the function returns, so the many single-cell changes are not
  // painted one by one.
  ui::Grid::RedrawOff off(ss);
  // The first line is compared over columns 3-96, the second over 3-95. Column c is character c -
  // 1 of the line, so c = 3 reads index 2.
  for (int k = 0; k < 2; ++k)
    for (int c = 3; c <= (k == 0 ? 96 : 95); ++c) {
      const QString cell = QString::fromStdU32String(lines[std::size_t(k)].substr(std::size_t(c - 1), 1));
      const QString now = ss.text(r + k, c);
      // Only cells that differ are set. An empty cell and a blank count as equal, so writing an
      // unchanged mark does not fill its empty cells with spaces.
      if (now != cell && !(now.isEmpty() && cell == QStringLiteral(" "))) ss.setText(r + k, c, cell);
    }
}

// Reads the sheet and not the boxes, so an edit shows here only after SSP_PRN. Two row images
// belong to each mark: mark 3 starts at index 2 * 3 - 2 = 4.
void Frm_L7_H222::ListDisplay() {
  if (!sheet_) return;
  const std::vector<std::u32string> images = common::screens::sheetRowImages(*sheet_);
  const std::vector<WallListRow> list = wallMarkList(wallList(), images);
  std::vector<QStringList> cells;
  for (const WallListRow& m : list) {
    // The mark shows only when its first four cells hold something.
    const std::u32string& w1 = images[std::size_t(2 * m.number - 2)];
    // Both an empty result and four blanks count as nothing. Only the mark's name is hidden then;
    // the number, storeys and SEQ of the line still show.
    const bool shown = !common::markCells(w1, 3, 4).empty() && common::markCells(w1, 3, 4) != "    ";
    cells.push_back({QString::number(m.number), shown ? qt(m.mark) : QString(), qt(m.from), qt(m.to), qt(m.seq)});
  }
  fillMarkList(std::move(cells));
}

// Brings the section picture and the state of the inner-bar boxes in line with mark_. It runs on
// loading, on a click on a wall kind, and when the bar arrangement or wall kind is typed.
void Frm_L7_H222::Danmen_Disp() {
  const int kind = sketchKind(mark_.text("imTxt_Haikin"));
  const bool single = kind == 1;
  section_->setSection(single ? BarLayers::Single : kind == 3 ? BarLayers::Staggered : BarLayers::Double,
                       precastKind(mark_.text("imtWLType")));
  if (picturesFromFolder())
    if (const QPixmap shown = folderPicture(sectionPicture() + ".gif"); !shown.isNull()) section_->showPicture(shown);
  // Single bars have no inner main bars: greyed, their values kept and written back as they are.
  for (const common::screens::FaceBox& b : kBoxes)
    if (innerBar(b.control))
      if (QLineEdit* e = box(b.control)) {
        e->setEnabled(!single);
        // The empty style sheet takes the grey off again when the arrangement goes back from
        // single bars.
        e->setStyleSheet(single ? QStringLiteral("QLineEdit { background: rgb(192, 192, 192); }") : QString());
      }
  for (QWidget* l : innerLabels_) l->setEnabled(!single);
}

// With the focus in the mark list no box is being edited, so no bar group is lit and the guidance
// is emptied.
void Frm_L7_H222::listFocused() {
  showDetail("KK_Main");
  SSPnl_Guid_String->clear();
}

void Frm_L7_H222::boxEntered(std::string_view control) {
  showDetail(wallDetailPicture(control));
  showGuidance(control);
  // The wall kind and the precast thickness are one value each: typing replaces it.
  if (control == "imtWLType" || control == "imtPcThick")
    if (QLineEdit* e = box(control)) QMetaObject::invokeMethod(e, &QLineEdit::selectAll, Qt::QueuedConnection);
}

// Returns the tidied text and leaves the box to the caller. Storeys and the width-stop pitch have
// a form of their own; other texts come back unchanged.
QString Frm_L7_H222::tidyBox(std::string_view control, const QString& text) const {
  if (control == "imTxt_Kai(0)" || control == "imTxt_Kai(1)") return qt(common::storeyBoxText(s8(text)));
  if (control == kSimplePitchBox) return qt(pitchBoxText(s8(text)));
  return text;
}

// Uses the same condition as the greying in Danmen_Disp, so the Enter order skips exactly the
// boxes that are disabled.
bool Frm_L7_H222::passedOver(std::string_view control) const {
  return innerBar(control) && sketchKind(mark_.text("imTxt_Haikin")) == 1;
}

// A control outside the box table takes the character as typed. The last argument is needed
// because the width-stop pitch, in metres, shares its key class with the main-bar pitches in
// millimetres.
std::optional<char32_t> Frm_L7_H222::keyTaken(std::string_view control, char32_t typed) const {
  const common::screens::FaceBox* b = faceBox(control);
  if (!b) return typed;
  return simpleWallKey(WallKey(b->keyClass), typed, control == kSimplePitchBox);
}

// True lets the caller go on: the check is off, nothing was found, or the user answered Yes to the
// finding. SSP_PRN goes first because markLines reads the sheet, which must hold the latest input.
bool Frm_L7_H222::Kani_Check() {
  if (!checkOn() || !sheet_) return true;
  SSP_PRN();
  const std::optional<WallFinding> found = simpleWallCheck(mark_, markLines(), storeys_);
  // The check leaves a numeric thickness as its whole number.
  if (box("imTxt_Atsu")->text() != qt(mark_.text("imTxt_Atsu"))) box("imTxt_Atsu")->setText(qt(mark_.text("imTxt_Atsu")));
  if (!found) return true;
  // No is the preset answer, so confirming without a choice keeps the user on the mark.
  const ui::Message question{QStringLiteral("入力エラー"), guideText(kWallCheckSection, found->key), ui::Icon::Exclamation,
                             ui::Buttons::YesNo, ui::Answer::No};
  const bool yes = ui::messages().show(question) == ui::Answer::Yes;
  // The focus goes to the box in question after either answer.
  if (QLineEdit* e = box(found->control)) e->setFocus();
  return yes;
}

// A pitch that is too long stops a close by the user and puts the focus on its box. Closes with
// the reason Frame or Session, and a face already unloading, skip this question and go straight to
// the base class.
bool Frm_L7_H222::queryClose(CloseReason reason) {
  const bool userClose = reason != CloseReason::Frame && reason != CloseReason::Session;
  if (userClose && !unloading_ && sheet_ && pitchTooLongShown(box(kSimplePitchBox)->text())) {
    refusePitch();
    box(kSimplePitchBox)->setFocus();
    return false;
  }
  return SimpleListFace::queryClose(reason);
}

const std::vector<common::MarkField>* Frm_L7_H222::markFields() const { return &simpleWallFields(); }

}  // namespace estimator::lists::wall::screens
