/*
 * Edits one foundation mark at a time in named boxes over the two sheet rows that hold it. Get_Ssp
 * spreads the rows over the boxes, every change of a box is mirrored into mark_, and SSP_PRN puts
 * the differing cells back into the sheet, from which ListDisplay then rebuilds the mark list. The
 * shape letter steers the face: Keijou_Set enables the boxes the shape uses, and Guid_Disp picks
 * the section and guide pictures for the focused box. Those pictures are drawn from the shape
 * model unless a picture folder supplies them. While loading_ is set, changes made by the load
 * start none of this.
 */
#include "estimator/lists/foundation/screens/frm_l1_h222.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTableView>
#include <QVBoxLayout>
#include <array>

#include "estimator/lists/common/kani_check.h"
#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/lists/common/screens/scrolled_face.h"
#include "estimator/lists/foundation/foundation_form.h"
#include "estimator/lists/foundation/foundation_overview.h"
#include "estimator/lists/foundation/foundation_shape.h"
#include "estimator/lists/foundation/screens/frm_l1.h"
#include "estimator/lists/foundation/screens/shape_painter.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/window_helpers/menu_builder.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/frame/mdi_frame.h"
#include "ui/grid/grid.h"
#include "ui/grid/row_selection.h"
#include "ui/services/message_service.h"

namespace estimator::lists::foundation::screens {

namespace {

using common::screens::ListCommand;

using ::estimator::shell::window_helpers::qt;
using ::estimator::shell::window_helpers::s8;

const char* const kGuideSection = "G基礎ﾘｽﾄ";
const char* const kCheckSection = "C基礎ﾘｽﾄ";

// The shape entry a picture key draws: its leading letter, or the mark's shape for the keys
// of a family ("GH_…", "IJ_…", "0ABCDEF_…").
int entryOfKey(const std::string& key, int shown) {
  // Only a single character before the underscore names a shape: "A_guid_1_tan" gives 1 and a key
  // starting "J_" gives 10. In "GH_Renzoku_hoop" the second character is H, so the mark's own
  // shape is drawn. The length test comes first because key[1] is read.
  if (key.size() >= 2 && key[1] == '_') {
    if (key[0] == '0') return 0;
    if (key[0] >= 'A' && key[0] <= 'J') return key[0] - 'A' + 1;
  }
  return shown;
}

using Key = FoundationKey;
constexpr int kNoKeys = -1;  // the check box: no typed text
constexpr int key(Key k) { return int(k); }

// The boxes in their Enter order, wrapping at 記号, and their places: the keys (block 0), the
// section sizes (1) and the bars (2); the ring passes over the boxes the shape greys out, and
// passedOver a count whose pitch is given.
enum Block { kKeys, kSizes, kBars };
// The order of the entries, not their rows, makes the ring: imTxt_Tanbu stands in row 8 but is
// entered before the ハカマ筋 boxes of rows 6 and 7. Bar rows 0, 5, 9 and 12 hold no boxes, as kTexts
// puts column heads there. The control names are also the keys of mark_.texts and of the field
// table, so a name changed here must change there too.
const common::screens::FaceBox kBoxes[] = {
    {"imTxt_Kigou", "記号", key(Key::Mark), true, true, {kKeys, 1, 1, "記号"}},
    {"imTxt_Kai", "階(1)", key(Key::Storey), true, true, {kKeys, 2, 1, "階"}},
    {"imTxt_Keijou", "形状", key(Key::Shape), true, true, {kKeys, 3, 1, "形状"}},
    {"imTxt_Danmen(0)", "断面短辺①", key(Key::Size), true, true, {kSizes, 1, 1}},
    {"imTxt_Danmen(1)", "断面短辺①", key(Key::Size), true, true, {kSizes, 1, 2}},
    {"imTxt_Danmen(2)", "断面短辺①", key(Key::Size), true, true, {kSizes, 1, 3}},
    {"imTxt_Danmen(3)", "断面短辺①", key(Key::Size), true, true, {kSizes, 2, 1}},
    {"imTxt_Danmen(4)", "断面短辺①", key(Key::Size), true, true, {kSizes, 2, 2}},
    {"imTxt_Danmen(5)", "断面短辺①", key(Key::Size), true, true, {kSizes, 2, 3}},
    {"imTxt_Danmen(6)", "断面短辺①", key(Key::Size), true, true, {kSizes, 3, 3}},
    {"imTxt_Kei(0)", "ﾍﾞｰｽ筋①短辺", key(Key::Digits), true, true, {kBars, 1, 2}},
    {"imTxt_Kei(1)", "ﾍﾞｰｽ筋①短辺", key(Key::Digits), true, true, {kBars, 1, 3}},
    {"imTxt_Pitch(0)", "ﾍﾞｰｽ筋①短辺", key(Key::Size), true, true, {kBars, 1, 4}},
    {"imTxt_Honsuu(0)", "ﾍﾞｰｽ筋①短辺", key(Key::Digits), true, true, {kBars, 1, 5}},
    {"imTxt_Kei(2)", "ﾍﾞｰｽ筋②短辺", key(Key::Digits), true, true, {kBars, 2, 2}},
    {"imTxt_Kei(3)", "ﾍﾞｰｽ筋②短辺", key(Key::Digits), true, true, {kBars, 2, 3}},
    {"imTxt_Pitch(1)", "ﾍﾞｰｽ筋②短辺", key(Key::Size), true, true, {kBars, 2, 4}},
    {"imTxt_Honsuu(1)", "ﾍﾞｰｽ筋②短辺", key(Key::Digits), true, true, {kBars, 2, 5}},
    {"imTxt_Kei(4)", "ﾍﾞｰｽ筋①長辺", key(Key::Digits), true, true, {kBars, 3, 2}},
    {"imTxt_Kei(5)", "ﾍﾞｰｽ筋①長辺", key(Key::Digits), true, true, {kBars, 3, 3}},
    {"imTxt_Pitch(2)", "ﾍﾞｰｽ筋①長辺", key(Key::Size), true, true, {kBars, 3, 4}},
    {"imTxt_Honsuu(2)", "ﾍﾞｰｽ筋①長辺", key(Key::Digits), true, true, {kBars, 3, 5}},
    {"imTxt_Kei(6)", "ﾍﾞｰｽ筋②長辺", key(Key::Digits), true, true, {kBars, 4, 2}},
    {"imTxt_Kei(7)", "ﾍﾞｰｽ筋②長辺", key(Key::Digits), true, true, {kBars, 4, 3}},
    {"imTxt_Pitch(3)", "ﾍﾞｰｽ筋②長辺", key(Key::Size), true, true, {kBars, 4, 4}},
    {"imTxt_Honsuu(3)", "ﾍﾞｰｽ筋②長辺", key(Key::Digits), true, true, {kBars, 4, 5}},
    {"imTxt_Tanbu", "端部長さ", key(Key::End), true, true, {kBars, 8, 2}},
    {"imTxt_Kei(8)", "ﾊｶﾏ筋短辺", key(Key::Digits), true, true, {kBars, 6, 2}},
    {"imTxt_Pitch(4)", "ﾊｶﾏ筋短辺", key(Key::Size), true, true, {kBars, 6, 4}},
    {"imTxt_Honsuu(4)", "ﾊｶﾏ筋短辺", key(Key::Digits), true, true, {kBars, 6, 5}},
    {"imTxt_Kei(9)", "ﾊｶﾏ筋長辺", key(Key::Digits), true, true, {kBars, 7, 2}},
    {"imTxt_Pitch(5)", "ﾊｶﾏ筋長辺", key(Key::Size), true, true, {kBars, 7, 4}},
    {"imTxt_Honsuu(5)", "ﾊｶﾏ筋長辺", key(Key::Digits), true, true, {kBars, 7, 5}},
    {"imTxt_Kei(10)", "他の鉄筋①", key(Key::Digits), true, true, {kBars, 10, 2}},
    {"imTxt_Nagasa(0)", "他の鉄筋①", key(Key::Size), true, true, {kBars, 10, 4}},
    {"imTxt_Honsuu(6)", "他の鉄筋①", key(Key::Digits), true, true, {kBars, 10, 5}},
    {"imTxt_Kei(11)", "他の鉄筋②", key(Key::Digits), true, true, {kBars, 11, 2}},
    {"imTxt_Nagasa(1)", "他の鉄筋②", key(Key::Size), true, true, {kBars, 11, 4}},
    {"imTxt_Honsuu(7)", "他の鉄筋②", key(Key::Digits), true, true, {kBars, 11, 5}},
    {"imTxt_Kei(12)", "巾止筋①", key(Key::Digits), true, true, {kBars, 13, 2}},
    {"imTxt_Pitch(6)", "巾止筋①", key(Key::Size), true, true, {kBars, 13, 4}},
    {"imTxt_Honsuu(8)", "巾止筋①", key(Key::Digits), true, true, {kBars, 13, 5}},
    {"imTxt_Kei(13)", "巾止筋②", key(Key::Digits), true, true, {kBars, 14, 2}},
    {"imTxt_Pitch(7)", "巾止筋②", key(Key::Size), true, true, {kBars, 14, 4}},
    {"imTxt_Honsuu(9)", "巾止筋②", key(Key::Digits), true, true, {kBars, 14, 5}},
    {"SSCheck_Stirrup", "縦筋指示", kNoKeys, true, true, {kBars, 15, 2, "", 0, 2}},
};

// The blocks' row captions, column heads, units and notes. A bar line's two captions go grey
// with its boxes.
const ui::FaceText kTexts[] = {
    {kKeys, 0, 0, "SEQ"}, {kKeys, 2, 2, "F"},
    {kSizes, 0, 1, "短辺"}, {kSizes, 0, 2, "長辺"}, {kSizes, 0, 3, "高さ"},
    {kSizes, 1, 0, "断面寸法①"}, {kSizes, 2, 0, "断面寸法②"}, {kSizes, 3, 0, "断面寸法③"}, {kSizes, 3, 4, "mm"},
    {kBars, 0, 2, "径①"}, {kBars, 0, 3, "径②"}, {kBars, 0, 4, "ﾋﾟｯﾁ(mm)"}, {kBars, 0, 5, "本数"},
    {kBars, 1, 0, "ベース筋 短辺"}, {kBars, 1, 1, "鉄筋①"}, {kBars, 2, 1, "鉄筋②"},
    {kBars, 3, 0, "ベース筋 長辺"}, {kBars, 3, 1, "鉄筋①"}, {kBars, 4, 1, "鉄筋②"},
    {kBars, 5, 2, "径"}, {kBars, 5, 4, "ﾋﾟｯﾁ(mm)"}, {kBars, 5, 5, "本数"},
    {kBars, 6, 0, "ハカマ筋"}, {kBars, 6, 1, "短辺鉄筋"}, {kBars, 7, 1, "長辺鉄筋"},
    {kBars, 8, 0, "端部長さ"}, {kBars, 8, 1, "ベース筋(立上り)"}, {kBars, 8, 3, "※径倍又は長さ(mm)", 3},
    {kBars, 9, 2, "径"}, {kBars, 9, 4, "長さ(cm)"}, {kBars, 9, 5, "本数"},
    {kBars, 10, 0, "他の鉄筋"}, {kBars, 10, 1, "鉄筋①"}, {kBars, 11, 1, "鉄筋②"},
    {kBars, 12, 2, "径"}, {kBars, 12, 4, "ﾋﾟｯﾁ(mm)"}, {kBars, 12, 5, "本数"},
    {kBars, 13, 0, "巾止筋"}, {kBars, 13, 1, "鉄筋①"}, {kBars, 14, 1, "鉄筋②"},
    {kBars, 15, 0, "スターラップ・縦筋", 2},
};

// The rows of the bar lines whose captions go grey with their boxes.
bool barLine(const ui::BoxPlace& p) {
  // Rows 8 (端部長さ) and 15 (スターラップ・縦筋) are left out, so their captions never enter labels_ and stay
  // black whatever the shape.
  return p.block == kBars && p.row != 8 && p.row != 15;
}

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
};
// Starts from an inside-out box so that the first point sets all four sides. y grows downward as
// on the screen, so bottom is the largest y. An outline without points would come back inside out.
Box boundsOf(const std::vector<ShapePoint>& outline) {
  Box b{1e9, 1e9, -1e9, -1e9};
  for (const ShapePoint& p : outline) {
    b.left = std::min(b.left, p.x);
    b.top = std::min(b.top, p.y);
    b.right = std::max(b.right, p.x);
    b.bottom = std::max(b.bottom, p.y);
  }
  return b;
}

}  // namespace

// The guide picture: the shape's section with the bars the focused box describes drawn in red
// and named (the picture keys of the guidance: "A_guid_1_tan", "GH_Renzoku_hoop" …).
class GuidePictureView : public QWidget {
 public:
  explicit GuidePictureView(QWidget* parent) : QWidget(parent) { setMinimumSize(200, 120); }
  // Hides QWidget::show(), which can't be called without arguments through this type. It leaves a
  // folder picture in place, and paintEvent prefers that picture, so a caller working with a
  // folder has to follow with showPicture to change what is seen.
  void show(const std::string& key, int entry) {
    key_ = key;
    entry_ = entry;
    update();
  }
  const std::string& key() const { return key_; }
  // A picture shown in place of the drawing (the pictures of the face's folder); a null one
  // shows the drawing again.
  void showPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (!picture_.isNull()) {
      common::screens::paintFittedPicture(p, rect(), picture_);
      return;
    }
    p.fillRect(rect(), Qt::white);
    if (key_.empty() || key_ == "blank") return;
    // The section view alone, widened into the picture.
    ShapeDrawing d = foundationShape(entryOfKey(key_, entry_));
    // The plan lies left of 45 units and the section right of 55, so a left edge of 50 or more
    // picks out the section's outlines. This rests on the layout foundationShape keeps.
    std::vector<std::vector<ShapePoint>> section;
    for (const auto& o : d.outlines)
      if (boundsOf(o).left >= 50) section.push_back(o);
    if (section.empty()) return;
    // The section's 50 by 100 units are fitted with one scale for both directions and 40 pixels
    // spare. At 200 × 120 that is min(160 / 50, 80 / 100) = 0.8. The origin puts unit 75 on the
    // middle of the widget (100 - 75 * 0.8 = 40) and starts at 24, under the caption line.
    const double sx = (width() - 40) / 50.0, sy = (height() - 40) / 100.0, s = std::min(sx, sy);
    const QPointF origin(width() / 2.0 - 75 * s, 24);
    const auto at = [&](double x, double y) { return origin + QPointF(x * s, y * s); };
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(QColor(235, 235, 235));
    // The base is the outline that reaches lowest; it is found while drawing because the bars
    // below are placed from its edges.
    std::size_t base = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
      QPolygonF poly;
      for (const ShapePoint& pt : section[i]) poly << at(pt.x, pt.y);
      p.drawPolygon(poly);
      if (boundsOf(section[i]).bottom > boundsOf(section[base]).bottom) base = i;
    }
    const Box b = boundsOf(section[base]);
    // The upper part is what stands on the base: its lower edge meets the base's top within one
    // unit. For the blank shape that is the tier ending at 62, not the column ending at 50; for A
    // it is the column itself. With nothing on the base, the bars fall back to the base's own
    // bounds.
    Box upper = b;
    for (std::size_t i = 0; i < section.size(); ++i)
      if (i != base && boundsOf(section[i]).bottom >= b.top - 1) upper = boundsOf(section[i]);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(220, 0, 0), 2.0));
    // Parts of the key select what is drawn. The first part that matches in the chain below
    // decides the red bar, and further parts such as "_2" or "_tan" only vary its place or
    // caption.
    const auto has = [this](const char* part) { return key_.find(part) != std::string::npos; };
    QString caption;
    if (has("_guid_")) {
      p.drawLine(at(b.left + 2, b.bottom - 3), at(b.right - 2, b.bottom - 3));
      caption = QStringLiteral("ベース筋") + (has("_guid_2") ? QStringLiteral("②") : QStringLiteral("①")) +
                (has("_tan") ? QStringLiteral(" 短辺方向") : QStringLiteral(" 長辺方向"));
    } else if (has("tatiagari")) {
      // An L-shaped bar: a foot of 4 units along the base's bottom, then up the middle of the
      // upper part to just below its top.
      const double x = (upper.left + upper.right) / 2;
      p.drawPolyline(QPolygonF{at(x + 4, b.bottom - 3), at(x, b.bottom - 3), at(x, upper.top + 3)});
      caption = QStringLiteral("ベース筋 立上り");
    } else if (has("hakama")) {
      // Drawn as a cap open at the bottom: up the left side of the base, across its top and down
      // the right side.
      p.drawPolyline(QPolygonF{at(b.left + 2, b.bottom - 6), at(b.left + 2, b.top + 2), at(b.right - 2, b.top + 2),
                               at(b.right - 2, b.bottom - 6)});
      caption = QStringLiteral("ハカマ筋") + (has("_tan") ? QStringLiteral(" 短辺") : has("_tyo") ? QStringLiteral(" 長辺") : QString());
    } else if (has("sonota")) {
      p.drawLine(at(b.left + 6, b.bottom - 8), at(b.right - 6, b.top + 4));
      caption = QStringLiteral("他の鉄筋");
    } else if (has("haba")) {
      // The two ties lie 4 units above and below the middle of the upper part. On a stem from 36
      // to 72 the first is at 50 and the second at 58.
      const double y = has("_2") ? (upper.top + upper.bottom) / 2 + 4 : (upper.top + upper.bottom) / 2 - 4;
      p.drawLine(at(upper.left + 1, y), at(upper.right - 1, y));
      caption = QStringLiteral("巾止筋");
    } else if (has("Renzoku_single") || has("Renzoku_hoop")) {
      caption = QString();
    }
    // The stirrups of G and H: one bar (シングル) or a closed hoop.
    if (has("_single")) {
      // Tested apart from the chain above, so a key that names both a tie and a stirrup gets both
      // drawn, with the two captions joined by two blanks.
      const double x = (upper.left + upper.right) / 2;
      p.setPen(QPen(QColor(0, 128, 0), 1.6));
      p.drawLine(at(x, upper.top + 2), at(x, b.bottom - 4));
      caption += (caption.isEmpty() ? QString() : QStringLiteral("  ")) + QStringLiteral("シングル");
    } else if (has("_hoop")) {
      p.setPen(QPen(QColor(0, 128, 0), 1.6));
      p.drawRect(QRectF(at(upper.left + 1.5, upper.top + 2), at(upper.right - 1.5, b.bottom - 4)));
      caption += (caption.isEmpty() ? QString() : QStringLiteral("  ")) + QStringLiteral("フープ");
    }
    p.setPen(QColor(160, 0, 0));
    p.drawText(QRect(4, 2, width() - 8, 18), Qt::AlignLeft | Qt::AlignVCenter, caption);
  }

 private:
  std::string key_ = "blank";
  int entry_ = 0;
  QPixmap picture_;
};

Frm_L1_H222::Frm_L1_H222(project::screens::ScreenContext& context, Frm_L1& sheet,
                         std::optional<shell::guide::GuideSettings> guide, QWidget* parent)
    : SimpleListFace(QStringLiteral("Frm_L1_H222"), context, sheet, std::move(guide), "基礎", parent) {
  setWindowTitle(QStringLiteral("基礎リスト（簡易モード）"));
  // A window smaller than the design size scrolls.
  auto* body = new QHBoxLayout(common::screens::scrolledFace(*this, common::screens::kFaceDesignTwips));

  // Left: the key fields, the mark list and its commands.
  auto* left = new QVBoxLayout;
  auto* keys = new QGridLayout;
  // Makes the line edit for one entry of kBoxes, as wide as its field in the table; a control the
  // table doesn't know gets width 1.
  const auto makeBox = [this](std::string_view control) {
    int width = 1;
    for (const common::MarkField& f : simpleFoundationFields())
      if (f.control == control) width = f.width;
    QLineEdit* e = addBox(control, width, 18);
    // Mirrors each change into mark_, during a load as well; only the reaction to a new shape is
    // held back by loading_. The name is captured as a string of its own because the view it came
    // from may not outlive this call.
    connect(e, &QLineEdit::textChanged, this, [this, name = std::string(control)](const QString& t) {
      mark_.texts[name] = s8(t);
      if (!loading_ && name == "imTxt_Keijou") Keijou_Set();
    });
    return e;
  };
  SSPnl_SEQ = new QLabel(this);
  SSPnl_SEQ->setObjectName(QStringLiteral("SSPnl_SEQ"));
  SSPnl_SEQ->setMinimumWidth(50);
  SSPnl_SEQ->setFrameShape(QFrame::Panel);
  SSPnl_SEQ->setFrameShadow(QFrame::Sunken);
  keys->addWidget(SSPnl_SEQ, 0, 1, 1, 3);
  SSPnl_Keijou = new QLabel(QStringLiteral("独立基礎"), this);
  SSPnl_Keijou->setObjectName(QStringLiteral("SSPnl_Keijou"));
  keys->addWidget(SSPnl_Keijou, 3, 2, 1, 2);
  keys->setColumnStretch(3, 1);
  left->addLayout(keys);

  QGroupBox* listBlock = markListBlock("基礎リスト一覧", markColumns({"No", "記号", "階１", "階(2)", "SEQ"}), 260,
                                       common::screens::ListButtons::AddFirst);
  headers_.push_back(listBlock);
  left->addWidget(listBlock, 1);
  body->addLayout(left);

  // Middle: the section, the bars, the guidance.
  auto* middle = new QVBoxLayout;
  auto* sectionBlock = new QGroupBox(QStringLiteral("断面情報"), this);
  headers_.push_back(sectionBlock);
  auto* sb = new QHBoxLayout(sectionBlock);
  section_ = new FoundationShapeView(this);
  section_->setObjectName(QStringLiteral("SSPnl_Danmen_Picture"));
  section_->setFixedSize(230, 120);
  sb->addWidget(section_);
  // The section's boxes and the bars' boxes stand on panels of their own (配色05).
  sectionInputs_ = new QWidget(sectionBlock);
  sectionInputs_->setObjectName(QStringLiteral("SSPnl_Danmen_Panel"));
  auto* sizes = new QGridLayout(sectionInputs_);
  sizes->setContentsMargins(2, 2, 2, 2);
  sizes->setRowStretch(4, 1);
  sb->addWidget(sectionInputs_);
  middle->addWidget(sectionBlock);

  auto* barsBlock = new QGroupBox(QStringLiteral("鉄筋情報"), this);
  headers_.push_back(barsBlock);
  barInputs_ = new QWidget(barsBlock);
  barInputs_->setObjectName(QStringLiteral("SSPnl_Fe_Panel"));
  auto* barsFrame = new QVBoxLayout(barsBlock);
  barsFrame->setContentsMargins(9, 2, 9, 2);
  barsFrame->addWidget(barInputs_);
  auto* bg = new QGridLayout(barInputs_);
  bg->setVerticalSpacing(2);
  bg->setContentsMargins(0, 0, 0, 0);
  bg->setColumnStretch(6, 1);
  middle->addWidget(barsBlock);
  SSCheck_Stirrup = new QCheckBox(QStringLiteral("シングル"), this);
  SSCheck_Stirrup->setObjectName(QStringLiteral("SSCheck_Stirrup"));
  setCheckField(SSCheck_Stirrup);
  // Indexed by the block number in each place, so the order must be that of the enum: kKeys,
  // kSizes, kBars.
  QGridLayout* const blocks[] = {keys, sizes, bg};
  layOutBoxes(kBoxes, blocks, kTexts, [&](const common::screens::FaceBox& b) { return makeBox(b.control); });
  // The caption before the SEQ number takes the SEQ colour (配色08).
  if (QLayoutItem* item = keys->itemAtPosition(0, 0)) {
    // The caption was made by layOutBoxes from the first entry of kTexts and has no member of its
    // own, so it is looked up by its cell, which works only after the layout.
    SSPnl_SEQ_Lbl = qobject_cast<QLabel*>(item->widget());
    if (SSPnl_SEQ_Lbl) SSPnl_SEQ_Lbl->setObjectName(QStringLiteral("SSPnl_SEQ_Lbl"));
  }
  // Notes for each bar box the captions in columns 0 and 1 of its row. Boxes of one row get equal
  // lists, by which Keijou_Set later recognises a line. Row 2 has a caption in column 1 alone, so
  // its list holds one widget.
  for (const common::screens::FaceBox& b : kBoxes) {
    if (!barLine(b.place)) continue;
    for (int column : {0, 1})
      if (QLayoutItem* item = bg->itemAtPosition(b.place.row, column); item && item->widget())
        labels_[b.control].push_back(item->widget());
  }

  auto* guideBlock = new QGroupBox(QStringLiteral("ｶﾞｲﾀﾞﾝｽ表示"), this);
  headers_.push_back(guideBlock);
  auto* gb = new QVBoxLayout(guideBlock);
  guidePicture_ = new GuidePictureView(this);
  guidePicture_->setObjectName(QStringLiteral("SSPnl_Guid_Picture"));
  guidePicture_->setFixedSize(200, 120);
  gb->addWidget(guidePicture_, 0, Qt::AlignHCenter);
  SSPnl_Guid_String = new QLabel(this);
  SSPnl_Guid_String->setObjectName(QStringLiteral("SSPnl_Guid_String"));
  SSPnl_Guid_String->setWordWrap(true);
  SSPnl_Guid_String->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SSPnl_Guid_String->setMinimumWidth(200);
  SSPnl_Guid_String->setMinimumHeight(48);
  gb->addWidget(SSPnl_Guid_String, 1);
  middle->addStretch();
  body->addLayout(middle, 1);

  // Right: the shape buttons, 詳細 and 閉じる.
  auto* right = new QVBoxLayout;
  SSTab_Keijou = new QTabWidget(this);
  SSTab_Keijou->setObjectName(QStringLiteral("SSTab_Keijou"));
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("SSPnl_Keijou_inSSTab_Form"));
  auto* pg = new QGridLayout(page);
  pg->addWidget(new QLabel(QStringLiteral("独立基礎"), this), 0, 0, 1, 2);
  pg->addWidget(new QLabel(QStringLiteral("連続基礎"), this), 5, 0, 1, 2);
  for (int i = 0; i <= 10; ++i) {
    auto* b = new QPushButton(page);
    b->setObjectName(QStringLiteral("SSCmd_Keijou(%1)").arg(i));
    // A click leaves the focus in the box being edited, so choosing a shape doesn't count as
    // leaving that box.
    b->setFocusPolicy(Qt::NoFocus);
    b->setText(i == 0 ? QStringLiteral("無記入") : QString(QChar('A' + i - 1)));
    QPixmap icon(52, 28);
    icon.fill(Qt::white);
    {
      // The inner block ends the painter before the pixmap is handed to the button; a pixmap
      // shouldn't be copied while it is being painted on.
      QPainter p(&icon);
      paintFoundationShape(p, QRectF(0, 0, 52, 28), foundationShape(i), {}, false);
    }
    b->setIcon(icon);
    b->setIconSize(icon.size());
    // The blank shape and A-F fill rows 1 to 4 and G-J rows 6 and 7, two a row, under the captions
    // in rows 0 and 5. F (6) lands at row 4, column 0; H (8) at row 6, column 1.
    const int row = i <= 6 ? 1 + i / 2 : 6 + (i - 7) / 2, col = i <= 6 ? i % 2 : (i - 7) % 2;
    pg->addWidget(b, row, col);
    shapeButtons_.push_back(b);
    addFolderButton(b, (i == 0 ? std::string("0") : std::string(1, char('A' + i - 1))) + "_3D.gif");
    // Setting the text runs Keijou_Set through textChanged when the letter differs; PRN_List then
    // carries the shape to the sheet and the list. The blank button empties the box.
    connect(b, &QPushButton::clicked, this, [this, i] {
      box("imTxt_Keijou")->setText(i == 0 ? QString() : QString(QChar('A' + i - 1)));
      PRN_List();
    });
  }
  pg->setVerticalSpacing(2);
  pg->setRowStretch(8, 1);
  SSTab_Keijou->addTab(page, QStringLiteral("形状"));
  right->addWidget(SSTab_Keijou);
  right->addWidget(guideBlock, 1);
  right->addLayout(closeButtons(false));
  body->addLayout(right);

  connect(SSCheck_Stirrup, &QCheckBox::toggled, this, [this](bool on) {
    // The text is "1" or empty, the form in which Get_Ssp and SSP_PRN treat the check box too.
    // During a load the picture is left alone.
    mark_.texts["SSCheck_Stirrup"] = on ? "1" : "";
    if (loading_) return;
    guidePicture_->show(stirrupPicture(on), shapeEntry());
    showFolderGuide();
  });
  declareBoxes(kGuideSection, kBoxes);
  wireFace();
  offerOnlyMiscTakeoffs(false);  // its manual's item is not shown
  // Comes last because drawnPictures takes its picture sizes from section_ and guidePicture_,
  // which must exist with their fixed sizes by now.
  usePictureFolder("GIF_KISO", drawnPictures());
}

// Every picture the face shows, by the name of its file in the folder, drawn as the face draws
// it without a folder: the whole shape and the shape with each size it uses lit, the guide
// pictures of every box, shape and stirrup.
std::vector<common::screens::SimpleListFace::DrawnPicture> Frm_L1_H222::drawnPictures() const {
  std::vector<DrawnPicture> drawn;
  // One entry a file name: the first one added wins. A picture shared by several shapes is
  // therefore drawn with the first shape that asks for it.
  const auto add = [&drawn](const std::string& name, std::function<QImage()> draw) {
    for (const DrawnPicture& d : drawn)
      if (d.file == name + ".gif") return;
    drawn.push_back({name + ".gif", std::move(draw)});
  };
  const QSize sectionSize = section_->size(), guideSize = guidePicture_->size();
  for (int entry = 0; entry <= 10; ++entry) {
    const std::string letter = entry == 0 ? "0" : std::string(1, char('A' + entry - 1));
    // Returns a function that draws later, on a view of its own. Everything is captured by value
    // because these functions outlive this call.
    const auto section = [sectionSize, entry](const std::string& lit) {
      return [sectionSize, entry, lit] {
        FoundationShapeView view;
        view.resize(sectionSize);
        view.setEntry(entry);
        view.setHighlight(lit);
        return viewPicture(view);
      };
    };
    add(letter, section({}));
    for (const common::screens::FaceBox& b : kBoxes) {
      for (const bool single : {false, true}) {
        // Goes through every shape, box and stirrup setting with the same function Guid_Disp uses,
        // so the names listed here are the names asked for later.
        const FoundationGuidance g = simpleFoundationGuide(entry, b.control, single);
        if (g.section != letter) add(g.section, section(sizeDimension(sizeIndex(b.control))));
        add(g.picture, [guideSize, key = g.picture, entry] {
          GuidePictureView view(nullptr);
          view.resize(guideSize);
          view.show(key, entry);
          return viewPicture(view);
        });
      }
    }
  }
  return drawn;
}

void Frm_L1_H222::showFolderSection() {
  // Without a folder the view goes on drawing itself from its entry and highlight. With one,
  // sectionKey_ must already hold the new name when this is called.
  if (!picturesFromFolder()) return;
  // A picture that cannot be shown has been said; the panel keeps the one it showed.
  if (const QPixmap shown = folderPicture(sectionKey_ + ".gif"); !shown.isNull()) section_->showPicture(shown);
}

void Frm_L1_H222::showFolderGuide() {
  if (!picturesFromFolder()) return;
  if (const QPixmap shown = folderPicture(guidePicture_->key() + ".gif"); !shown.isNull()) guidePicture_->showPicture(shown);
}

Frm_L1_H222::~Frm_L1_H222() = default;

// Reads the letter from mark_, not from the box; textChanged keeps the two alike. The namespace is
// spelled out because this method hides the free function of the same name.
int Frm_L1_H222::shapeEntry() const { return foundation::shapeEntry(mark_.text("imTxt_Keijou")); }
std::string Frm_L1_H222::sectionPicture() const { return sectionKey_; }
std::string Frm_L1_H222::guidePicture() const { return guidePicture_->key(); }

void Frm_L1_H222::seedGuideTexts() { seedGuide(foundationGuideTexts()); }



// Loading is allowed only from here on. Keijou_Set is called again although Get_Ssp ends with it,
// because Get_Ssp returns early when there is no sheet or the mark's two lines can't be had; the
// boxes then still match the emptied shape.
void Frm_L1_H222::Sub2_Show() {
  box("imTxt_Keijou")->clear();
  loadAllowed_ = true;
  Get_Ssp();
  Keijou_Set();
  paintFaceColours(headers_, SSTab_Keijou->widget(0));
  QColor c;
  if (common::screens::guideColour(guide_, 5, c))
    for (QWidget* w : {sectionInputs_, barInputs_}) common::screens::paintRole(w, QPalette::Window, c);
  showButtonPictures();
}

void Frm_L1_H222::Get_Ssp() {
  if (!sheet_) return;
  const std::vector<std::u32string> lines = markLines();
  if (lines.size() < 2) return;
  const SimpleFoundation loaded = readSimpleFoundation(lines[0], lines[1]);
  // Held until mark_ is replaced, so that filling the boxes one by one neither switches shapes nor
  // changes the guide picture.
  loading_ = true;
  for (const auto& [control, e] : boxes_) e->setText(qt(loaded.text(control)));
  SSCheck_Stirrup->setChecked(loaded.text("SSCheck_Stirrup") == "1");
  // Assigned after the boxes are filled, since each setText wrote into the old mark_ on the way.
  // The loaded mark with its snapshot and SEQ takes the place of that mixture.
  mark_ = loaded;
  loading_ = false;
  SSPnl_SEQ->setText(qt(mark_.seq));
  Keijou_Set();
}

// Writes the boxes back to the mark's two rows. It does nothing without a sheet, while the face
// unloads, with a diameter that isn't accepted, when the second row lies past the sheet's end, or
// when mark_ lacks its two snapshot lines.
void Frm_L1_H222::SSP_PRN() {
  if (!sheet_ || unloading_ || !diametersHeld()) return;  // a refused diameter goes nowhere
  ui::Grid& ss = *sheet_->SS;
  const int r = markRow();
  if (r + 1 > ss.rowCount() || mark_.snapshot.size() < 2) return;
  for (const auto& [control, e] : boxes_) mark_.texts[control] = s8(e->text());
  mark_.texts["SSCheck_Stirrup"] = SSCheck_Stirrup->isChecked() ? "1" : "";
  // Starts from the lines as the sheet holds them now and lets writeSimpleFoundation work the
  // boxes into them, rather than building the lines from the boxes alone.
  std::vector<std::u32string> lines = markLines();
  writeSimpleFoundation(mark_, lines[0], lines[1]);
  ui::Grid::RedrawOff off(ss);
  const auto put = [&ss](int row, int c, char32_t ch) {
    const QString cell = QString::fromStdU32String(std::u32string(1, ch));
    const QString now = ss.text(row, c);
    // Touches a cell only when its text differs. An empty cell reads as a blank in the row image,
    // so a blank for an empty cell is no change and the cell stays empty.
    if (now != cell && !(now.isEmpty() && cell == QStringLiteral(" "))) ss.setText(row, c, cell);
  };
  // Cells count from 1 and the line's characters from 0, hence c - 1. Cells 1 and 2, the code
  // letters, are left as they are, and on the second line the locked cells as well.
  for (int c = 3; c <= 103; ++c) put(r, c, lines[0][std::size_t(c - 1)]);
  for (int c = 3; c <= 102; ++c)
    if (!ss.isLocked(r + 1, c)) put(r + 1, c, lines[1][std::size_t(c - 1)]);
}

// The order matters: the list is rebuilt from the sheet, so the boxes must be written there first,
// and the row is positioned only once the list has its new rows.
void Frm_L1_H222::PRN_List() {
  SSP_PRN();
  ListDisplay();
  RowPositionSet();
}

// Fits the whole face to the shape letter in mark_: section picture, family name, and which boxes
// and captions are in use. The texts of disabled boxes are kept, not cleared.
void Frm_L1_H222::Keijou_Set() {
  const int entry = shapeEntry();
  sectionKey_ = entry == 0 ? "0" : std::string(1, char('A' + entry - 1));
  section_->setEntry(entry);
  // No size is lit after a change of shape; the next Guid_Disp lights the one in focus again.
  section_->setHighlight({});
  showFolderSection();
  SSPnl_Keijou->setText(qt(shapeFamily(entry)));
  for (const auto& [control, e] : boxes_) {
    const bool on = simpleFoundationEnabled(entry, control);
    e->setEnabled(on);
    QPalette p = e->palette();
    // An enabled box takes the face's own base colour back, because its palette may still hold the
    // grey of an earlier shape.
    p.setColor(QPalette::Base, on ? palette().color(QPalette::Base) : QColor(0xC0, 0xC0, 0xC0));
    e->setPalette(p);
  }
  // The captions of a line go grey with the line when none of its boxes is in use.
  for (const auto& [control, captions] : labels_) {
    // Boxes with equal caption lists share a line. The four boxes of bar row 1 all hold the same
    // two captions, which go grey only when the shape uses none of the four.
    bool any = false;
    for (const auto& [c, others] : labels_)
      if (others == captions && simpleFoundationEnabled(entry, c)) any = true;
    for (QWidget* w : captions) w->setEnabled(any);
  }
  SSCheck_Stirrup->setEnabled(simpleFoundationEnabled(entry, "SSCheck_Stirrup"));
}

// Shows text and pictures for one control. The guide picture depends on the shape and the stirrup
// check as well as the box, so it is asked for anew each time. Both folder calls come last since
// they look up the keys set before them.
void Frm_L1_H222::Guid_Disp(std::string_view control) {
  const FoundationGuidance g = simpleFoundationGuide(shapeEntry(), control, SSCheck_Stirrup->isChecked());
  showGuidance(control);
  guidePicture_->show(g.picture, shapeEntry());
  sectionKey_ = g.section;
  const int size = sizeIndex(control);
  // Only a section key containing "_G_" lights a dimension; with others the shape stands plain.
  section_->setHighlight(g.section.find("_G_") != std::string::npos ? sizeDimension(size) : std::string());
  showFolderSection();
  showFolderGuide();
}

void Frm_L1_H222::ListDisplay() {
  if (!sheet_) return;
  const std::vector<std::u32string> images = common::screens::sheetRowImages(*sheet_);
  const std::vector<FoundationListRow> list = foundationMarkList(images);
  std::vector<QStringList> cells;
  // The storeys stand as their cells hold them.
  for (const FoundationListRow& m : list) {
    // Mark n has its first line at index 2n - 2: mark 3 reads images[4], which is sheet row 5.
    // Cells 11-12 and 13-14 are taken with their blanks, so " 1" stays right-aligned, while two
    // blanks become an empty text.
    const std::u32string& b1 = images[std::size_t(2 * m.number - 2)];
    const QString from = qt(common::markCells(b1, 11, 2)), to = qt(common::markCells(b1, 13, 2));
    cells.push_back({QString::number(m.number), qt(m.mark), from.trimmed().isEmpty() ? QString() : from,
                     to.trimmed().isEmpty() ? QString() : to, qt(m.seq)});
  }
  fillMarkList(std::move(cells));
}

void Frm_L1_H222::chooseMark(int n) {
  // Mark n needs rows 2n - 1 and 2n, so with 100 rows mark 50 is the last that can be chosen.
  // Other numbers leave the present mark as it is.
  if (!sheet_ || n < 1 || 2 * n > sheet_->SS->rowCount()) return;
  SimpleListFace::chooseMark(n);
  Keijou_Set();
}

// Tells whether the caller may go on: true when checking is off, when nothing is found, or when
// the user answers Yes. The boxes are written first because the check reads the mark's lines from
// the sheet along with mark_.
bool Frm_L1_H222::Kani_Check() {
  if (!checkOn() || !sheet_) return true;
  SSP_PRN();
  const std::optional<FoundationFinding> found = simpleFoundationCheck(mark_, markLines(), storeys_);
  // The check leaves the sizes ① and ② as whole numbers in their boxes.
  for (int i = 0; i <= 5; ++i) {
    // Covers imTxt_Danmen(0) to (5), the pairs of three; the seventh box, 高さ③, isn't touched.
    const std::string b = "imTxt_Danmen(" + std::to_string(i) + ")";
    if (box(b)->text() != qt(mark_.text(b))) box(b)->setText(qt(mark_.text(b)));
  }
  if (!found) return true;
  // No is the default answer, so a hasty Enter keeps the user at the mark.
  const ui::Message question{QStringLiteral("入力エラー"), guideText(kCheckSection, found->key), ui::Icon::Exclamation,
                             ui::Buttons::YesNo, ui::Answer::No};
  const bool yes = ui::messages().show(question) == ui::Answer::Yes;
  // The focus goes to the box at fault whichever answer was given; a finding without a control
  // leaves it where it is.
  if (!found->control.empty())
    if (QLineEdit* e = box(found->control)) e->setFocus();
  return yes;
}

// Only boxes of the storey class are tidied. The class is looked up in kBoxes, and a control not
// found there gets its text back unchanged.
QString Frm_L1_H222::tidyBox(std::string_view control, const QString& text) const {
  const common::screens::FaceBox* b = faceBox(control);
  return b && b->keyClass == key(Key::Storey) ? qt(common::storeyBoxText(s8(text))) : text;
}

// A control that has no pitch box yields an empty name and is never passed over. With "200" in the
// pitch the matching count is skipped by the ring; with blanks only it is visited.
bool Frm_L1_H222::passedOver(std::string_view control) const {
  const std::string pitch = pitchOfCount(control);
  const QLineEdit* e = pitch.empty() ? nullptr : box(pitch);
  return e && !shell::isBlankText(s8(e->text()));
}

// The list is no box of kBoxes; "TSS" is the name under which the guidance is asked for when the
// list has the focus.
void Frm_L1_H222::listFocused() { Guid_Disp("TSS"); }

void Frm_L1_H222::boxEntered(std::string_view control) { Guid_Disp(control); }

void Frm_L1_H222::enterPressed(std::string_view control, bool backward) { enterToNeighbour(control, backward); }

// Gives back the character to enter in place of the typed one, or nothing when the key is refused.
// The check box's class lets every character through, as it holds no text.
std::optional<char32_t> Frm_L1_H222::classKey(int keyClass, char32_t typed) const {
  return keyClass == kNoKeys ? std::optional<char32_t>(typed) : simpleFoundationKey(Key(keyClass), typed);
}

const std::vector<common::MarkField>* Frm_L1_H222::markFields() const { return &simpleFoundationFields(); }

}  // namespace estimator::lists::foundation::screens
