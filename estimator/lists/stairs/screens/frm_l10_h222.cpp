/*
 * Edits one stair mark at a time in named boxes over the coding sheet. Get_Ssp reads the mark from
 * the sheet into mark_, the boxes work on mark_, and SSP_PRN writes it back. The two layer boxes,
 * imTxt_Haikin(0) for the flight and imTxt_Haikin(1) for the landing, give the pattern that
 * decides the picture, the greyed boxes and the boxes Enter passes over. Pic_Show brings picture
 * and greying in line with mark_, so it has to run after a mark is read or a layer box changes.
 */
#include "estimator/lists/stairs/screens/frm_l10_h222.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "estimator/lists/common/screens/face_blocks.h"
#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/lists/common/screens/scrolled_face.h"
#include "estimator/lists/stairs/screens/frm_l10.h"
#include "estimator/lists/stairs/screens/stair_sketch.h"
#include "estimator/lists/stairs/simple_stair.h"
#include "estimator/lists/stairs/stair_overview.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"

namespace estimator::lists::stairs::screens {

namespace {

using ::estimator::shell::window_helpers::qt;

// FaceBox carries the key class as a plain int; classKey turns it back into a StairKey.
constexpr int key(StairKey k) { return int(k); }
constexpr int kMark = key(StairKey::Mark), kStorey = key(StairKey::Storey), kSize = key(StairKey::Size),
              kDigits = key(StairKey::Digits), kLayers = key(StairKey::Layers);

// The boxes in their Enter order, wrapping at 記号; a single layer's bottom bars are passed over.
const common::screens::FaceBox kBoxes[] = {
    {"imTxt_Kigou", "記号", kMark, true},           {"imTxt_Kai(0)", "階(1)", kStorey, true},
    {"imTxt_Kai(1)", "階(1)", kStorey, true},       {"imTxt_Danmen(0)", "断面寸法", kSize, true},
    {"imTxt_Danmen(1)", "断面寸法", kSize, true},   {"imTxt_Danmen(2)", "断面寸法", kSize, true},
    {"imTxt_Haikin(0)", "通し筋", kLayers, true},   {"imTxt_Kei(0)", "通し筋上端", kDigits, true},
    {"imTxt_Pitch(0)", "通し筋上端", kSize, true},  {"imTxt_Kei(1)", "通し筋上端", kDigits, true},
    {"imTxt_Pitch(1)", "通し筋上端", kSize, true},  {"imTxt_Kei(2)", "ｲﾅｽﾞﾏ筋①", kDigits, true},
    {"imTxt_Pitch(2)", "ｲﾅｽﾞﾏ筋①", kSize, true},    {"imTxt_Kei(3)", "ｲﾅｽﾞﾏ筋①", kDigits, true},
    {"imTxt_Pitch(3)", "ｲﾅｽﾞﾏ筋①", kSize, true},    {"imTxt_Kei(4)", "段筋上端", kDigits, true},
    {"imTxt_Honsuu(0)", "段筋上端", kDigits, true}, {"imTxt_Kei(5)", "段筋上端", kDigits, true},
    {"imTxt_Honsuu(1)", "段筋上端", kDigits, true}, {"imTxt_Danmen(3)", "踊場ｽﾗﾌﾞ厚", kSize, true},
    {"imTxt_Haikin(1)", "踊場ｽﾗﾌﾞSW", kLayers, true}, {"imTxt_Kei(6)", "短辺上端", kDigits, true},
    {"imTxt_Kei(7)", "短辺上端", kDigits, true},    {"imTxt_Pitch(4)", "短辺上端", kSize, true},
    {"imTxt_Kei(8)", "短辺下端", kDigits, true},    {"imTxt_Kei(9)", "短辺下端", kDigits, true},
    {"imTxt_Pitch(5)", "短辺下端", kSize, true},    {"imTxt_Kei(10)", "長辺上端", kDigits, true},
    {"imTxt_Kei(11)", "長辺上端", kDigits, true},   {"imTxt_Pitch(6)", "長辺上端", kSize, true},
    {"imTxt_Kei(12)", "長辺下端", kDigits, true},   {"imTxt_Kei(13)", "長辺下端", kDigits, true},
    {"imTxt_Pitch(7)", "長辺下端", kSize, true},
};

// The part each picture group shows in red.
const char* groupCaption(const std::string& group) {
  // "Main" has no entry, so the whole-stair picture gets the empty caption and with it neither red
  // frame nor text.
  static const std::pair<const char*, const char*> captions[] = {{"Toshi", "通し筋"},    {"Inazuma", "ｲﾅｽﾞﾏ筋"},
                                                                 {"DanU", "段筋 上端"},  {"DanS", "段筋 下端"},
                                                                 {"Tan", "踊り場 短辺"}, {"Tyo", "踊り場 長辺"}};
  for (auto [g, caption] : captions)
    if (group == g) return caption;
  return "";
}

}  // namespace

// --- the picture -----------------------------------------------------------------------------------

StairPictureView::StairPictureView(QWidget* parent) : QWidget(parent) { setFixedSize(200, 135); }

// Dropping the pixmap is what makes paintEvent draw the sketch again; otherwise the last folder
// picture would stay on view.
void StairPictureView::show(const std::string& key, bool lShape) {
  key_ = key;
  lShape_ = lShape;
  picture_ = QPixmap();
  update();
}

// Leaves lShape_ as it was, since a pixmap is painted as it is. Give it a picture that is not
// null: with a null one paintEvent would draw the sketch with the earlier shape.
void StairPictureView::showPicture(const std::string& key, const QPixmap& picture) {
  key_ = key;
  picture_ = picture;
  update();
}

namespace {

void paintStairPicture(QPainter& p, const QRect& area, const std::string& key, bool lShape) {
  p.fillRect(area, Qt::white);
  // "Inazuma_SW" splits into the group "Inazuma" and the pattern "SW": a single-layer flight and a
  // double-layer landing. A key without an underscore is all group and is drawn with both in
  // double layers.
  const std::size_t cut = key.find('_');
  const std::string group = key.substr(0, cut), pattern = cut == std::string::npos ? "WW" : key.substr(cut + 1);
  StairSketch s;
  s.lShape = lShape;
  s.flightSingle = !pattern.empty() && pattern[0] == 'S';
  s.landingSingle = pattern.size() > 1 && pattern[1] == 'S';
  // The 24 pixels left free at the bottom hold the caption.
  paintStairSketch(p, area.adjusted(6, 6, -6, -24), s);
  if (const char* caption = groupCaption(group); *caption) {
    p.setPen(QPen(Qt::red, 2));
    p.drawRect(area.adjusted(1, 1, -2, -2));
    p.drawText(area.adjusted(6, 0, -6, -4), Qt::AlignBottom | Qt::AlignLeft, QString::fromUtf8(caption));
  }
}

}  // namespace

// Draws a picture without a widget, in the size the view is fixed to. The key says nothing of an L
// shape, so the straight stair is drawn.
QImage StairPictureView::drawn(const std::string& key) {
  QImage image(200, 135, QImage::Format_RGB32);
  QPainter p(&image);
  paintStairPicture(p, image.rect(), key, false);
  return image;
}

void StairPictureView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // No pixmap is set at first or after show(), and the sketch is drawn from the key.
  if (picture_.isNull()) {
    paintStairPicture(p, rect(), key_, lShape_);
    return;
  }
  common::screens::paintFittedPicture(p, rect(), picture_);
}

// --- the face ------------------------------------------------------------------------------------

Frm_L10_H222::Frm_L10_H222(project::screens::ScreenContext& context, Frm_L10& sheet,
                           std::optional<shell::guide::GuideSettings> guide, QWidget* parent)
    : SimpleListFace(QStringLiteral("Frm_L10_H222"), context, sheet, std::move(guide), "階段", parent) {
  setWindowTitle(QStringLiteral("階段リスト（簡易モード）"));
  // A window smaller than the design size scrolls.
  auto* body = new QHBoxLayout(common::screens::scrolledFace(*this, common::screens::kFaceDesignTwips));
  common::screens::FaceBlocks blocks(*this);
  // The callback matters for the two layer boxes only: their S or W changes the pattern, so
  // picture and greying are worked out anew, with the whole stair shown.
  const auto makeBox = [this](std::string_view control) -> QWidget* {
    return addMarkBox(simpleStairLayout(), control, mark_, [this](const std::string& name) {
      if (name == "imTxt_Haikin(0)" || name == "imTxt_Haikin(1)") Pic_Show("Main");
    });
  };

  body->addWidget(markListBlock(blocks, "階段リスト一覧", markColumns({"No", "記号", "階1", "階2", "SEQ"}), 250));

  // Middle: the mark with the picture, then the sizes and bars of flight and landing.
  auto* middle = new QVBoxLayout;
  QGroupBox* sectionBlock = blocks.block("断面情報");
  auto* sb = new QHBoxLayout(sectionBlock);
  // The section's boxes and the bars' boxes stand on panels of their own (配色05).
  sectionInputs_ = new QWidget(sectionBlock);
  sectionInputs_->setObjectName(QStringLiteral("SSPnl_Danmen_Panel"));
  auto* keys = new QGridLayout(sectionInputs_);
  keys->setContentsMargins(2, 2, 2, 2);
  SSPnl_SEQ = blocks.seqPanel();
  keys->addWidget(blocks.label("SEQ"), 0, 0);
  keys->addWidget(SSPnl_SEQ, 0, 1);
  keys->addWidget(blocks.label("記号"), 1, 0);
  keys->addWidget(makeBox("imTxt_Kigou"), 1, 1);
  keys->addWidget(blocks.label("階"), 2, 0);
  auto* storeys = new QHBoxLayout;
  storeys->addWidget(blocks.label("最下階"));
  storeys->addWidget(makeBox("imTxt_Kai(0)"));
  storeys->addWidget(blocks.label("～ 最上階"));
  storeys->addWidget(makeBox("imTxt_Kai(1)"));
  storeys->addStretch();
  keys->addLayout(storeys, 2, 1);
  // The flight's section sizes.
  keys->addWidget(blocks.label("段スラブ"), 3, 0);
  auto* sizes = new QGridLayout;
  int col = 0;
  // Spelling out std::pair in the first element gives the list its type; the plain braces after it
  // could not be deduced alone.
  for (auto [caption, control] : {std::pair{"踏面", "imTxt_Danmen(0)"}, {"蹴上", "imTxt_Danmen(1)"}, {"厚", "imTxt_Danmen(2)"}}) {
    sizes->addWidget(blocks.label(caption), 0, col);
    sizes->addWidget(makeBox(control), 1, col++);
  }
  // col is 3 here, one past the last box, so the empty column takes the spare width and the boxes
  // stay at the left.
  sizes->setColumnStretch(col, 1);
  keys->addLayout(sizes, 3, 1);
  keys->setRowStretch(4, 1);
  sb->addWidget(sectionInputs_, 1);
  picture_ = new StairPictureView(this);
  picture_->setObjectName(QStringLiteral("SSPnl_Danmen_Picture"));
  sb->addWidget(picture_);
  middle->addWidget(sectionBlock);

  QGroupBox* barsBlock = blocks.block("断面＆鉄筋情報");
  auto* bars = new QHBoxLayout(barsBlock);
  flightInputs_ = new QWidget(barsBlock);
  flightInputs_->setObjectName(QStringLiteral("SSPnl_Fe_Panel(0)"));
  auto* flightGrid = new QGridLayout(flightInputs_);
  flightGrid->setContentsMargins(2, 2, 2, 2);
  common::screens::BoxRows flight(blocks, flightGrid, makeBox);
  flight.single("段スラブ 配筋(SW)", "imTxt_Haikin(0)", "S/W");
  flight.head({"径", "ﾋﾟｯﾁ(mm)"});
  flight.line("通し筋", "上端", {"imTxt_Kei(0)", "imTxt_Pitch(0)"});
  // The captions of a bottom row are kept so that Pic_Show can grey them with their boxes: index 0
  // is the flight, 1 the landing's short side and 2 its long side.
  bottomCaptions_[0] = flight.line("", "下端", {"imTxt_Kei(1)", "imTxt_Pitch(1)"});
  flight.line("ｲﾅｽﾞﾏ筋", "鉄筋①", {"imTxt_Kei(2)", "imTxt_Pitch(2)"});
  flight.line("", "鉄筋②", {"imTxt_Kei(3)", "imTxt_Pitch(3)"});
  flight.head({"径", "本数"});
  flight.line("段筋", "上端", {"imTxt_Kei(4)", "imTxt_Honsuu(0)"});
  flight.line("", "下端", {"imTxt_Kei(5)", "imTxt_Honsuu(1)"});
  flightGrid->setRowStretch(flight.row(), 1);
  bars->addWidget(flightInputs_);
  bars->addSpacing(12);
  landingInputs_ = new QWidget(barsBlock);
  landingInputs_->setObjectName(QStringLiteral("SSPnl_Fe_Panel(1)"));
  auto* landingGrid = new QGridLayout(landingInputs_);
  landingGrid->setContentsMargins(2, 2, 2, 2);
  common::screens::BoxRows landing(blocks, landingGrid, makeBox);
  landing.head({"厚"});
  landing.line("踊り場スラブ", "断面寸法", {"imTxt_Danmen(3)"});
  landing.single("配筋(SW)", "imTxt_Haikin(1)", "S/W");
  landing.head({"径①", "径②", "ﾋﾟｯﾁ(mm)"});
  landing.line("短辺", "上端", {"imTxt_Kei(6)", "imTxt_Kei(7)", "imTxt_Pitch(4)"});
  // The landing's bottom rows follow the landing's own layers, not the flight's.
  bottomCaptions_[1] = landing.line("", "下端", {"imTxt_Kei(8)", "imTxt_Kei(9)", "imTxt_Pitch(5)"});
  landing.line("長辺", "上端", {"imTxt_Kei(10)", "imTxt_Kei(11)", "imTxt_Pitch(6)"});
  bottomCaptions_[2] = landing.line("", "下端", {"imTxt_Kei(12)", "imTxt_Kei(13)", "imTxt_Pitch(7)"});
  landingGrid->setRowStretch(landing.row(), 1);
  bars->addWidget(landingInputs_);
  bars->addStretch();
  middle->addWidget(barsBlock);
  middle->addStretch();
  body->addLayout(middle, 1);

  // Right: 詳細 and 閉じる on top, where a window lower than the face still shows them; the
  // guidance.
  auto* right = new QVBoxLayout;
  right->addLayout(closeButtons(false));
  right->addWidget(blocks.guideBlock(SSPnl_Guid_String, 170), 1);
  body->addLayout(right);
  // Read once the blocks above are built; Sub2_Show colours these headers.
  headers_ = blocks.headers();

  // kBoxes names the same 33 controls that makeBox was given above. A box added to the face needs
  // its entry there too, at its place in the Enter order.
  declareBoxes(kStairGuideSection, kBoxes);
  wireFace();
  offerOnlyMiscTakeoffs(false);  // its manual's item is not shown
  // The stairs list finds a mark by its SEQ without asking the simple check.
  seqSearchAsksCheck_ = false;
  // The pictures of the parts, by part and layers, from the workstation's folder.
  std::vector<DrawnPicture> drawn;
  // Seven groups by four patterns make 28 pictures, each a file name with a function that draws
  // it.
  for (const char* group : {"Main", "Toshi", "Inazuma", "DanU", "DanS", "Tan", "Tyo"})
    for (const char* layers : {"SS", "SW", "WS", "WW"}) {
      const std::string key = stairPicture(group, layers);
      // The key is captured by value because the function outlives this turn of the loop.
      drawn.push_back({key + ".gif", [key] { return StairPictureView::drawn(key); }});
    }
  usePictureFolder("GIF_KAIDAN", drawn);
}

Frm_L10_H222::~Frm_L10_H222() = default;

// The first character stands for the flight and the second for the landing. Pic_Show reads both
// without checking the length, so stairPattern has to give at least two.
std::string Frm_L10_H222::pattern() const { return stairPattern(mark_.text("imTxt_Haikin(0)"), mark_.text("imTxt_Haikin(1)")); }

// The key of the picture on view. It can lag behind group_, because Pic_Show keeps the old picture
// when the folder has none for the new key.
std::string Frm_L10_H222::picture() const { return picture_->key(); }

void Frm_L10_H222::seedGuideTexts() { seedGuide(stairGuideTexts()); }

void Frm_L10_H222::Sub2_Show() {
  // Set before Get_Ssp loads the mark; the colours follow once boxes and picture are filled.
  loadAllowed_ = true;
  Get_Ssp();
  paintFaceColours(headers_);
  paintBoxPanels({sectionInputs_, flightInputs_, landingInputs_});
}

// Without a sheet nothing is read and the face stays as it is. The group last shown is kept, so
// going to another mark shows the same part of that stair. The picture comes after readMark
// because pattern and shape are taken from mark_.
void Frm_L10_H222::Get_Ssp() {
  if (!sheet_) return;
  readMark(simpleStairLayout(), mark_);
  Pic_Show(group_);
}

// The reverse of Get_Ssp, through the same simpleStairLayout(), so a change to that layout affects
// reading and writing alike.
void Frm_L10_H222::SSP_PRN() {
  writeMark(simpleStairLayout(), mark_);
}

void Frm_L10_H222::ListDisplay() {
  if (!sheet_) return;
  const std::vector<StairListRow> list = stairMarkList(common::screens::sheetRowImages(*sheet_));
  std::vector<QStringList> rows;
  // The order of the texts is that of the columns given to markColumns in the constructor.
  for (const StairListRow& m : list) rows.push_back({QString::number(m.number), qt(m.mark), qt(m.from), qt(m.to), qt(m.seq)});
  fillMarkList(rows);
}

// Remembers the group for the next Get_Ssp, then sets picture, boxes and captions from the current
// pattern. It reads mark_ and leaves its values alone, so it can be called again at will.
void Frm_L10_H222::Pic_Show(const std::string& group) {
  group_ = group;
  const std::string p = pattern();
  // The shape comes from the snapshot's first line, not from a box. A mark without snapshot lines
  // counts as not L-shaped.
  const bool lShape = mark_.snapshot.size() > 0 && common::markCells(mark_.snapshot[0], 16, 1) == "L";
  const std::string key = stairPicture(group, p);
  // Only the drawn sketch can show the L shape; a folder picture is chosen by group and pattern
  // alone.
  if (!picturesFromFolder()) {
    picture_->show(key, lShape);
  } else if (const QPixmap shown = folderPicture(key + ".gif"); !shown.isNull()) {
    picture_->showPicture(key, shown);
  }  // else said missing; the picture shown stays
  // A single layer has no bottom bars: greyed, their values kept and written back as they are.
  greyBoxes([&p](std::string_view control) { return stairBoxLeftOut(control, p); });
  // For the pattern "SW" the flight's bottom caption is greyed while both of the landing's stay
  // enabled; "WS" gives the opposite.
  const bool flightOut = p[0] == 'S', landingOut = p[1] == 'S';
  for (QWidget* w : bottomCaptions_[0]) w->setEnabled(!flightOut);
  for (int k = 1; k < 3; ++k)
    for (QWidget* w : bottomCaptions_[k]) w->setEnabled(!landingOut);
}

// The list is no input box, so the guidance of the box left behind is cleared.
void Frm_L10_H222::listFocused() { SSPnl_Guid_String->clear(); }

// Entering a box switches the picture to the part that box belongs to, which also renews the
// greying.
void Frm_L10_H222::boxEntered(std::string_view control) {
  Pic_Show(stairPictureGroup(control));
  showGuidance(control);
}

// The same test as the greying in Pic_Show, so Enter passes over the boxes that are greyed. The
// pattern is worked out afresh at each call, so a layer just changed in mark_ already counts.
bool Frm_L10_H222::passedOver(std::string_view control) const { return stairBoxLeftOut(control, pattern()); }

// Undoes key(): keyClass must be one of the values stored in kBoxes.
std::optional<char32_t> Frm_L10_H222::classKey(int keyClass, char32_t typed) const {
  return simpleStairKey(StairKey(keyClass), typed);
}

bool Frm_L10_H222::Kani_Check() {
  // simpleStairCheck gets the mark by non-const reference, together with the mark's lines and the
  // storeys to check it against.
  return checkMark(mark_, kStairCheckSection,
                   [this](common::SimpleMark& m) { return simpleStairCheck(m, markLines(), storeys_); });
}

// Points into the layout's own object, so the caller must not free it.
const std::vector<common::MarkField>* Frm_L10_H222::markFields() const { return &simpleStairLayout().fields; }

}  // namespace estimator::lists::stairs::screens
