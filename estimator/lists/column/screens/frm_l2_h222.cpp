/*
 * Edits one column mark in a reduced set of boxes, with a drawn section and picture buttons for
 * the hoop types and column kinds. Get_Ssp loads the mark's two sheet rows into mark_ and the
 * boxes. Typing updates mark_, from which applyRules greys boxes and redraw draws the section.
 * SSP_PRN writes the boxes back into the sheet, and ListDisplay rebuilds the mark list from the
 * sheet, so it has to come after SSP_PRN to show new values. While loading_ is set, changes in the
 * boxes start neither the rules nor the drawing.
 */
#include "estimator/lists/column/screens/frm_l2_h222.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QPalette>
#include <array>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>
#include <span>

#include "estimator/lists/column/column_overview.h"
#include "estimator/standards/drawing/section_painter.h"
#include "estimator/lists/column/screens/frm_l2.h"
#include "estimator/lists/common/kani_check.h"
#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/lists/common/screens/scrolled_face.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/window_helpers/menu_builder.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/standards/hoop_types.h"
#include "estimator/standards/screens/hoop_pickers.h"
#include "ui/frame/mdi_frame.h"
#include "ui/grid/grid.h"
#include "ui/grid/row_selection.h"
#include "ui/services/message_service.h"

namespace estimator::lists::column::screens {

namespace {

using common::screens::ListCommand;

using ::estimator::shell::window_helpers::qt;
using ::estimator::shell::window_helpers::s8;
namespace drawing = standards::drawing;
using standards::PictureFace;
using standards::SectionPicture;
using standards::mainBarCount;
using standards::sectionPicture;

// The first section supplies the guidance of the boxes, the second the questions that Kani_Check
// asks.
const char* const kGuideSection = "G柱ﾘｽﾄ";
const char* const kCheckSection = "C柱ﾘｽﾄ";

// The column kinds of the "種別" tab.
const char* const kKinds[] = {"RC", "フルPC", "ハーフPC", "SRC", "S"};
// The picture files of the column kinds' buttons, in their order.
const char* const kKindFiles[] = {"PT_RC.gif", "PT_fullPC.gif", "PT_halfPC.gif", "PT_SRC.gif", "PT_S.gif"};

// Where each picture button of a tab stands (by its index) and the caption under it. The hoop
// page sets the letters in threes, A to G, I to Q, then Q, H (the spiral) and Z; the diamond and
// kind pages in twos.
struct PicturePlace {
  int row, column;
  const char* caption;
};
// The index here is the index given to hoopLetter, so the entries must keep their order; a button
// is moved by changing its row and column. Index 7 (H) thus stands at row 5, column 1, while index
// 17 (Q) stands to its left at column 0.
constexpr PicturePlace kHoopPlaces[] = {
    {0, 0, ""}, {0, 1, ""}, {0, 2, ""}, {1, 0, ""}, {1, 1, ""}, {1, 2, ""}, {2, 0, ""},             // A-G
    {5, 1, "ｽﾊﾟｲﾗﾙﾌｰﾌﾟ"}, {5, 2, ""},                                                               // H, Z
    {2, 1, ""}, {2, 2, ""}, {3, 0, ""}, {3, 1, ""}, {3, 2, ""}, {4, 0, ""}, {4, 1, ""}, {4, 2, ""},  // I-P
    {5, 0, ""}};                                                                                    // Q
// The length of this table, like that of the hoop table, decides how many buttons the page gets.
constexpr PicturePlace kDiamondPlaces[] = {{0, 0, "斜2本"},     {0, 1, "斜1本"},    {1, 0, "XY方向1本"},
                                           {1, 1, "X方向1本"},  {2, 0, "Y方向1本"}, {2, 1, "X方向2本"},
                                           {3, 0, "Y方向2本"},  {3, 1, "XY方向2本"}, {4, 0, ""},
                                           {4, 1, "特殊\nﾀﾞｲﾔﾌｰﾌﾟ"}};
constexpr PicturePlace kKindPlaces[] = {{0, 0, ""}, {0, 1, ""}, {1, 0, ""}, {1, 1, ""}, {2, 0, ""}};

using Key = SimpleKey;
// Negative so that it cannot be mistaken for a key class; classKey lets the character through
// unchanged when it meets this value.
constexpr int kNoKeys = -1;  // the check box: no typed text
constexpr int key(Key k) { return int(k); }

// The boxes in their Enter order and their places: the section (block 0) and the bars (block 1);
// the column kind only while its tab is shown (the ring passes over hidden boxes, and over the
// boxes the mark disables).
enum Block { kSection, kBars };
// Block, row and column in the last group are grid positions shared with kTexts, so moving a box
// means moving its caption, head or unit there too. The last entry has no position, since the
// constructor puts that box on the kind page itself.
const common::screens::FaceBox kBoxes[] = {
    {"imTxt_Kigou", "記号", key(Key::Mark), true, true, {kSection, 0, 2, "C"}},
    {"imTxt_Kai(0)", "階(1)", key(Key::Storey), true, true, {kSection, 1, 2, "最下階"}},
    {"imTxt_Kai(1)", "階(1)", key(Key::Storey), true, true, {kSection, 1, 4, "～ 最上階"}},
    {"imTxt_Danmen(0)", "断面寸法", key(Key::Digits), true, true, {kSection, 2, 2, "X"}},
    {"imTxt_Danmen(1)", "断面寸法", key(Key::Digits), true, true, {kSection, 2, 4, "× Y"}},
    {"SSCheck_Keijou", "形状", kNoKeys, true, true, {kSection, 3, 1}},
    {"imTxt_Kei(0)", "主筋①", key(Key::Digits), true, true, {kBars, 1, 2}},
    {"imTxt_Honsuu(0)", "主筋①", key(Key::Digits), true, true, {kBars, 1, 3}},
    {"imTxt_Kei(1)", "主筋②", key(Key::Digits), true, true, {kBars, 2, 2}},
    {"imTxt_Honsuu(1)", "主筋②", key(Key::Digits), true, true, {kBars, 2, 3}},
    {"imTxt_Type(0)", "ﾌｰﾌﾟ筋(一般)", key(Key::HoopType), true, true, {kBars, 4, 1, "フープ筋(一般)"}},
    {"imTxt_Kei(2)", "ﾌｰﾌﾟ筋(一般)", key(Key::Digits), true, true, {kBars, 4, 2}},
    {"imTxt_Pitch(0)", "ﾌｰﾌﾟ筋(一般)", key(Key::Digits), true, true, {kBars, 4, 3}},
    {"imTxt_Nagasa(0)", "ﾌｰﾌﾟ筋(一般)", key(Key::Digits), true, true, {kBars, 4, 4}},
    {"imTxt_Type(1)", "ﾌｰﾌﾟ筋(仕口)", key(Key::HoopType), true, true, {kBars, 5, 1, "フープ筋(仕口)"}},
    {"imTxt_Kei(3)", "ﾌｰﾌﾟ筋(仕口)", key(Key::Digits), true, true, {kBars, 5, 2}},
    {"imTxt_Pitch(1)", "ﾌｰﾌﾟ筋(仕口)", key(Key::Digits), true, true, {kBars, 5, 3}},
    {"imTxt_Nagasa(1)", "ﾌｰﾌﾟ筋(仕口)", key(Key::Digits), true, true, {kBars, 5, 4}},
    {"imTxt_Type(2)", "ﾀﾞｲﾔﾌｰﾌﾟ", key(Key::HoopType), true, true, {kBars, 6, 1, "ダイヤフープ筋"}},
    {"imTxt_Kei(4)", "ﾀﾞｲﾔﾌｰﾌﾟ", key(Key::Digits), true, true, {kBars, 6, 2}},
    {"imTxt_Pitch(2)", "ﾀﾞｲﾔﾌｰﾌﾟ", key(Key::Digits), true, true, {kBars, 6, 3}},
    {"imTxt_Nagasa(2)", "ﾀﾞｲﾔﾌｰﾌﾟ", key(Key::Digits), true, true, {kBars, 6, 4}},
    {"imTxt_Shiji", "補強筋①", key(Key::Instruction), true, true, {kBars, 8, 1, "補強筋"}},
    {"imTxt_Kei(5)", "補強筋①", key(Key::Digits), true, true, {kBars, 8, 2}},
    {"imTxt_Nagasa(3)", "補強筋①", key(Key::Digits), true, true, {kBars, 8, 3}},
    {"imTxt_Honsuu(2)", "補強筋①", key(Key::Digits), true, true, {kBars, 8, 4}},
    {"imtPType", "柱種別", key(Key::Kind), true},
};

// The blocks' row captions, column heads and units.
const ui::FaceText kTexts[] = {
    {kSection, 0, 0, "記号"}, {kSection, 1, 0, "階"}, {kSection, 2, 0, "断面寸法"}, {kSection, 2, 5, "mm"},
    {kBars, 0, 2, "径"}, {kBars, 0, 3, "本数"},
    {kBars, 1, 0, "主筋①  D"}, {kBars, 2, 0, "主筋②  D"},
    {kBars, 3, 1, "タイプ"}, {kBars, 3, 2, "径"}, {kBars, 3, 3, "ﾋﾟｯﾁ(mm)"}, {kBars, 3, 4, "長さ(mm)"},
    {kBars, 7, 1, "指示"}, {kBars, 7, 2, "径"}, {kBars, 7, 3, "長さ(mm)"}, {kBars, 7, 4, "本数"},
};

}  // namespace

// The simple screen's drawn section, the simple face of the picture model.
class SimpleSection : public QWidget {
 public:
  explicit SimpleSection(QWidget* parent) : QWidget(parent) { setFixedSize(190, 190); }
  SectionPicture picture;
  int columnType = -1;
  QColor ground = Qt::white;  // the screen colour of the picture's background, once set

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), ground);
    // The origin is the twip point that falls on the widget's corner, so the point (555, 105) is
    // drawn ten pixels in from the left and from the top.
    drawing::paintSection(p, picture, QPointF(555 - 10 * drawing::kTwipsPerPixel, 105 - 10 * drawing::kTwipsPerPixel), columnType);
    // Kind 1 (RC) is drawn without a name. The range test also keeps the index inside kKinds: kind
    // 3 reads kKinds[2], "ハーフPC", and -1 reads nothing.
    if (columnType >= 2 && columnType <= 5) {
      p.setPen(QColor(0, 0, 160));
      p.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignRight | Qt::AlignBottom, QString::fromUtf8(kKinds[columnType - 1]));
    }
  }
};

// Builds the face from left to right: mark list, then section and bars with the guidance, then the
// picture tabs. The boxes are created before the captions are looked up and before declareBoxes is
// called.
Frm_L2_H222::Frm_L2_H222(project::screens::ScreenContext& context, Frm_L2& sheet,
                         std::optional<shell::guide::GuideSettings> guide, QWidget* parent)
    : SimpleListFace(QStringLiteral("Frm_L2_H222"), context, sheet, std::move(guide), "柱", parent) {
  setWindowTitle(QStringLiteral("柱リスト（簡易モード）"));
  // A window smaller than the design size scrolls.
  auto* body = new QHBoxLayout(common::screens::scrolledFace(*this, common::screens::kFaceDesignTwips));

  // The mark list and its commands.
  listPanel_ = new QGroupBox(QStringLiteral("柱リスト一覧"), this);
  listPanel_->setObjectName(QStringLiteral("SSPnl_List_Form"));
  auto* listSide = new QVBoxLayout(listPanel_);
  const auto [row1, row2] = listButtonRows(common::screens::ListButtons::CutFirst);
  listSide->addLayout(row1);
  listSide->addLayout(row2);
  makeMarkList({"No", "記号", "階1", "階2", "SEQ"}, 250);
  listSide->addWidget(TSS, 1);
  body->addWidget(listPanel_);

  // The mark: section, bars, guidance.
  const auto makeBox = [this](std::string_view control) {
    // The field's width in the sheet is passed on to the new box; a control without a field gets
    // width 1.
    const SimpleField* f = simpleField(control);
    QLineEdit* e = addBox(control, f ? f->width : 1, 16);
    // Keeps mark_ in step with the box at each change, whether typed or set by code. The handler
    // holds its own copy of the control name, because the string_view may be gone when the signal
    // comes. During a load just the text is stored, as the rules and the picture would otherwise
    // work on a half-filled mark.
    connect(e, &QLineEdit::textChanged, this, [this, name = std::string(control)](const QString& t) {
      mark_.texts[name] = s8(t);
      if (!loading_) {
        applyRules();
        redraw();
      }
    });
    return e;
  };
  auto* middle = new QVBoxLayout;
  sectionPanel_ = new QGroupBox(QStringLiteral("断面情報"), this);
  // The section's boxes stand on a panel of their own beside the picture.
  auto* sectionRow = new QHBoxLayout(sectionPanel_);
  sectionInputs_ = new QWidget(this);
  sectionInputs_->setObjectName(QStringLiteral("SSPnl_Danmen_Panel"));
  sectionRow->addWidget(sectionInputs_, 1);
  auto* sp = new QGridLayout(sectionInputs_);
  sp->setContentsMargins(0, 0, 0, 0);
  SSCheck_Keijou = new QCheckBox(QStringLiteral("円柱"), this);
  SSCheck_Keijou->setObjectName(QStringLiteral("SSCheck_Keijou"));
  setCheckField(SSCheck_Keijou);
  // The SEQ's caption (which 配色08 colours) and the number beside it.
  SSPnl_SEQ_Lbl = new QLabel(QStringLiteral("SEQ"), this);
  SSPnl_SEQ_Lbl->setObjectName(QStringLiteral("SSPnl_SEQ_Lbl"));
  SSPnl_SEQ_Lbl->setContentsMargins(4, 1, 4, 1);
  // The section's boxes take grid rows 0 to 3, so the SEQ goes into row 4; a new row of boxes in
  // kBoxes would collide with it.
  sp->addWidget(SSPnl_SEQ_Lbl, 4, 0, Qt::AlignLeft | Qt::AlignVCenter);
  SSPnl_SEQ = new QLabel(this);
  SSPnl_SEQ->setObjectName(QStringLiteral("SSPnl_SEQ"));
  sp->addWidget(SSPnl_SEQ, 4, 1, 1, 4);
  section_ = new SimpleSection(this);
  section_->setObjectName(QStringLiteral("SSPnl_Danmen_Picture"));
  sectionRow->addWidget(section_, 0, Qt::AlignTop);
  sp->setColumnStretch(5, 1);
  middle->addWidget(sectionPanel_);

  auto* lower = new QHBoxLayout;
  barsPanel_ = new QGroupBox(QStringLiteral("鉄筋情報"), this);
  barInputs_ = new QWidget(this);
  barInputs_->setObjectName(QStringLiteral("SSPnl_Fe_Panel"));
  (new QVBoxLayout(barsPanel_))->addWidget(barInputs_);
  // Indexed by the Block values, so the order must follow that enum: the section's grid first,
  // then the bars' grid.
  QGridLayout* const blocks[] = {sp, new QGridLayout(barInputs_)};
  blocks[kBars]->setContentsMargins(0, 0, 0, 0);
  blocks[kBars]->setVerticalSpacing(2);
  layOutBoxes(kBoxes, blocks, kTexts, [&](const common::screens::FaceBox& b) { return makeBox(b.control); });
  xCaption = caption("imTxt_Danmen(0)");
  yCaption = caption("imTxt_Danmen(1)");
  // The unit label is found by its place, which must match the entry {kSection, 2, 5, "mm"} in
  // kTexts. If that text is moved, yUnit stays null and applyRules leaves the unit alone.
  if (QLayoutItem* unit = sp->itemAtPosition(2, 5)) yUnit = qobject_cast<QLabel*>(unit->widget());
  lower->addWidget(barsPanel_);
  auto* guidance = new QGroupBox(QStringLiteral("ｶﾞｲﾀﾞﾝｽ表示"), this);
  guidancePanel_ = guidance;
  auto* gp = new QVBoxLayout(guidance);
  SSPnl_Guid_String = new QLabel(this);
  SSPnl_Guid_String->setObjectName(QStringLiteral("SSPnl_Guid_String"));
  SSPnl_Guid_String->setWordWrap(true);
  SSPnl_Guid_String->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SSPnl_Guid_String->setMinimumWidth(170);
  gp->addWidget(SSPnl_Guid_String);
  lower->addWidget(guidance, 1);
  middle->addLayout(lower, 1);
  middle->addLayout(closeButtons(true));
  body->addLayout(middle, 1);

  // The picture buttons, each under its letter (digit) and over its caption where it has one.
  SSTab_HoopType = new QTabWidget(this);
  SSTab_HoopType->setObjectName(QStringLiteral("SSTab_HoopType"));
  using standards::HoopKind;
  // Stacks heading, button and optional caption in one grid cell. The closing stretch pushes them
  // to the top, so buttons in the same row line up whether or not they have a caption.
  const auto pictureCell = [this](QGridLayout* g, QPushButton* b, const PicturePlace& at, const QString& head) {
    auto* cell = new QVBoxLayout;
    cell->setSpacing(0);
    auto* above = new QLabel(head, this);
    above->setAlignment(Qt::AlignCenter);
    cell->addWidget(above);
    cell->addWidget(b, 0, Qt::AlignHCenter);
    if (at.caption[0] != '\0') {
      auto* below = new QLabel(QString::fromUtf8(at.caption), this);
      below->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      QFont small = below->font();  // as narrow as the button above it
      small.setPointSizeF(small.pointSizeF() * 0.8);
      below->setFont(small);
      cell->addWidget(below);
    }
    cell->addStretch();
    g->addLayout(cell, at.row, at.column);
  };
  // Builds one page of type buttons, one button for each entry of `places`, and adds them to `out`
  // in index order.
  const auto pictures = [this, pictureCell](HoopKind kind, std::vector<QPushButton*>& out, std::span<const PicturePlace> places) {
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    g->setVerticalSpacing(2);
    g->setHorizontalSpacing(2);
    const int iconSize = kind == HoopKind::Hoop ? 34 : 44;
    for (int i = 0; i < int(places.size()); ++i) {
      const std::optional<char> letter = standards::hoopLetter(kind, i);
      // An index without a letter gives an empty value, so clicking that button clears the type
      // box.
      const QString value = letter ? QString(QChar::fromLatin1(*letter)) : QString();
      auto* b = new QPushButton(page);
      // Without focus of their own, the buttons leave it in the box being edited, so a click does
      // not make the face treat that box as left.
      b->setFocusPolicy(Qt::NoFocus);
      if (letter && *letter != 'X' && *letter != 'Z') {
        b->setIcon(standards::screens::hoopTypePicture(kind, *letter));
        b->setIconSize(QSize(iconSize, iconSize));
      } else {
        b->setText(value);  // no picture of its own
        // Ten pixels larger than the icon size, to be about as big as the picture buttons: 44 on
        // the hoop page, 54 on the diamond page.
        b->setFixedSize(iconSize + 10, iconSize + 10);
      }
      b->setObjectName(QStringLiteral("%1(%2)").arg(kind == HoopKind::Hoop ? QStringLiteral("Cmd_hoopI") : QStringLiteral("Cmd_hoopD")).arg(i));
      // The file name is built from page and letter: hoop A asks for "F_A.gif", diamond B for
      // "D_B.gif".
      if (letter) addFolderButton(b, std::string(kind == HoopKind::Hoop ? "F_" : "D_") + *letter + ".gif");
      pictureCell(g, b, places[std::size_t(i)], value);
      out.push_back(b);
      // A diamond button has one fixed target. For a hoop button the target is chosen at the
      // moment of the click, because jointHoop_ changes as the user moves between the general and
      // the joint type box.
      const char* target = kind == HoopKind::Hoop ? nullptr : "imTxt_Type(2)";
      connect(b, &QPushButton::clicked, this, [this, value, target] {
        putType(target ? std::string_view(target) : std::string_view(jointHoop_ ? "imTxt_Type(1)" : "imTxt_Type(0)"), value);
      });
    }
    g->setRowStretch(g->rowCount(), 1);
    return page;
  };
  SSTab_HoopType->addTab(pictures(HoopKind::Hoop, hoopButtons_, kHoopPlaces), QStringLiteral("ﾌｰﾌﾟ"));
  SSTab_HoopType->addTab(pictures(HoopKind::Diamond, diamondButtons_, kDiamondPlaces), QStringLiteral("ﾀﾞｲﾔ"));
  auto* kindPage = new QWidget(this);
  auto* kp = new QVBoxLayout(kindPage);
  kp->addWidget(new QLabel(QStringLiteral("柱種別"), this));
  auto* kindBox = makeBox("imtPType");
  kp->addWidget(kindBox);
  auto* kindGrid = new QGridLayout;
  for (int i = 0; i < 5; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(kKinds[i]), kindPage);
    b->setObjectName(QStringLiteral("cmdPType(%1)").arg(i));
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(64, 48);
    pictureCell(kindGrid, b, kKindPlaces[std::size_t(i)], QString::number(i + 1));
    kindButtons_.push_back(b);
    addFolderButton(b, kKindFiles[i]);
    // Kinds count from 1 and the buttons from 0, so button 2 writes "3", "ハーフPC".
    connect(b, &QPushButton::clicked, this, [this, i] { putType("imtPType", QString::number(i + 1)); });
  }
  kp->addLayout(kindGrid);
  kp->addStretch();
  SSTab_HoopType->addTab(kindPage, QStringLiteral("種別"));
  SSTab_HoopType->setFixedWidth(170);
  body->addWidget(SSTab_HoopType);

  connect(SSCheck_Keijou, &QCheckBox::toggled, this, [this](bool on) {
    mark_.circular = on;
    if (loading_) return;
    applyRules();
    redraw();
  });
  declareBoxes(kGuideSection, kBoxes);
  wireFace();
  offerOnlyMiscTakeoffs();

  // The buttons show the pictures of the workstation's folder.
  usePictureFolder("GIF_HASHIRA");
}

Frm_L2_H222::~Frm_L2_H222() = default;

const SectionPicture& Frm_L2_H222::picture() const { return section_->picture; }

void Frm_L2_H222::seedGuideTexts() { seedGuide(columnGuideTexts()); }

// Takes the mark from the sheet's active cell: row 6 belongs to the pair that starts at row 5. A
// row below 1 counts as row 1, and so does a face without a sheet.
int Frm_L2_H222::markRow() const {
  if (!sheet_) return 1;
  return Frm_L2::markRow(std::max(1, sheet_->SS->activeCell().row));
}

// Applies the workstation's numbered colours. A number for which guideColour reports none leaves
// that part as it is, and without guide settings nothing is coloured.
void Frm_L2_H222::applyScreenColours() {
  if (!guide_) return;
  using common::screens::paintRole;
  const auto colourOf = [this](int n, QColor& out) { return common::screens::guideColour(guide_, n, out); };
  QColor c;
  const std::array<QGroupBox*, 4> panels{listPanel_, sectionPanel_, barsPanel_, guidancePanel_};
  // 01 the heading bars (the panels' titles), 02 the panels and the section picture.
  if (colourOf(1, c))
    for (QGroupBox* g : panels)
      if (g) g->setStyleSheet(QStringLiteral("QGroupBox::title { background-color: %1; }").arg(c.name()));
  if (colourOf(2, c)) {
    for (QGroupBox* g : {sectionPanel_, barsPanel_, guidancePanel_}) paintRole(g, QPalette::Window, c);
    // The section paints its own background from `ground`, so setting a palette would not show;
    // the field is set and a repaint asked for.
    section_->ground = c;
    section_->update();
  }
  // 03 the mark list area, 04 the three picture pages, 05 the boxes' panels.
  if (colourOf(3, c)) {
    paintRole(listPanel_, QPalette::Window, c);
    paintRole(TSS, QPalette::Window, c);
  }
  if (colourOf(4, c))
    for (int i = 0; i < SSTab_HoopType->count(); ++i) paintRole(SSTab_HoopType->widget(i), QPalette::Window, c);
  if (colourOf(5, c))
    for (QWidget* w : {sectionInputs_, barInputs_}) paintRole(w, QPalette::Window, c);
  // 06 "閉じる" and "詳細", 07 the list edit buttons, 08 the SEQ panel.
  paintCommandColours();
}

// Prepares the face for showing. The type boxes are emptied before Get_Ssp fills them from the
// sheet, and jointHoop_ is reset so that the hoop buttons write to the general hoop until the
// joint type box is entered.
void Frm_L2_H222::Sub2_Show() {
  applyScreenColours();
  showButtonPictures();
  for (const char* t : {"imTxt_Type(0)", "imTxt_Type(1)", "imTxt_Type(2)"}) box(t)->clear();
  loadAllowed_ = true;
  Get_Ssp();
  jointHoop_ = false;
}

// Loads the current mark into the face. Without a sheet, or with fewer than two lines for the
// mark, the face keeps what it shows.
void Frm_L2_H222::Get_Ssp() {
  if (!sheet_) return;
  const std::vector<std::u32string> lines = markLines();
  if (lines.size() < 2) return;
  mark_ = readSimpleMark(lines[0], lines[1]);
  // Setting a box runs its textChanged handler, which writes the box's text back into mark_. The
  // loop therefore reads from this copy, and mark_ is restored from it afterwards, so it ends up
  // exactly as read from the sheet.
  const SimpleMark loaded = mark_;
  loading_ = true;
  for (const auto& [control, e] : boxes_) e->setText(qt(loaded.text(control)));
  SSCheck_Keijou->setChecked(loaded.circular);
  mark_ = loaded;
  loading_ = false;
  SSPnl_SEQ->setText(qt(mark_.seq));
  applyRules();
  redraw();
}

// Writes the face back into the mark's two sheet rows; the table is not touched. It does nothing
// without a sheet, while the face is unloading, when a diameter is refused, or when the second row
// lies past the sheet's end.
void Frm_L2_H222::SSP_PRN() {
  if (!sheet_ || unloading_ || !diametersHeld()) return;  // a refused diameter goes nowhere
  ui::Grid& ss = *sheet_->SS;
  const int r = markRow();
  if (r + 1 > ss.rowCount()) return;
  for (const auto& [control, e] : boxes_) mark_.texts[control] = s8(e->text());
  mark_.circular = SSCheck_Keijou->isChecked();
  // Starts from the mark's present lines, which writeSimpleMark changes in place, rather than from
  // blank ones.
  std::vector<std::u32string> lines = markLines();
  writeSimpleMark(mark_, lines[0], lines[1]);
  ui::Grid::RedrawOff off(ss);
  // Cells count from 1 and the string from 0, so cell 3 takes character 2. Cells 1 and 2 are left
  // alone in both rows. Together the loops can set 103 + 102 = 205 cells, which is why redrawing
  // is held off.
  for (int c = 3; c <= 105; ++c) ss.setText(r, c, QString(QChar(char16_t(lines[0][std::size_t(c - 1)]))));
  for (int c = 3; c <= 104; ++c)
    if (!ss.isLocked(r + 1, c)) ss.setText(r + 1, c, QString(QChar(char16_t(lines[1][std::size_t(c - 1)]))));
}

// Works from mark_ and not from the boxes, so mark_ must be up to date before the call. The test
// is negated because greyBoxes wants to know which boxes to grey, not which to enable.
void Frm_L2_H222::applyRules() {
  // The boxes the mark does not use stand disabled and grey.
  greyBoxes([this](std::string_view control) { return !simpleControlEnabled(mark_, control); });
  const bool round = mark_.circular;
  // A round section: its diameter in mm, the Y and its mm greyed with the Y box.
  xCaption->setText(round ? QStringLiteral("直径") : QStringLiteral("X"));
  // This label stands between the two size boxes. For a round section its "mm" is the unit of the
  // diameter on its left and keeps the normal colour; just the "Y" takes the disabled colour,
  // hence the rich text.
  const QString greyY = QStringLiteral("mm&nbsp;&nbsp;<span style=\"color:%1\">Y</span>")
                            .arg(yCaption->palette().color(QPalette::Disabled, QPalette::WindowText).name());
  yCaption->setText(round ? greyY : QStringLiteral("× Y"));
  if (yUnit) yUnit->setEnabled(!round);
}

// Rebuilds the drawn section from mark_: bar counts, shape, general hoop type and diamond type.
void Frm_L2_H222::redraw() {
  const int count = mainBarCount(mark_.text("imTxt_Honsuu(0)"), mark_.text("imTxt_Honsuu(1)"));
  section_->picture = sectionPicture(PictureFace::Simple, count, mark_.circular, mark_.text("imTxt_Type(0)"), mark_.text("imTxt_Type(2)"));
  // Has to follow the assignment above, which replaces the whole picture and its outline width
  // with it.
  section_->picture.outlineWidth = 3;  // the full-size pictures draw the column bolder than the cards
  bool ok = false;
  const int kind = qt(mark_.text("imtPType")).trimmed().toInt(&ok);
  // The badge is kept for kinds 2 to 5, while the section gets whatever number was typed. "3"
  // gives 3 for both, "1" gives badge -1 and column type 1, and a blank or unreadable text gives
  // -1 for both.
  badge_ = ok && kind >= 2 && kind <= 5 ? kind : -1;
  section_->columnType = ok ? kind : -1;
  section_->update();
}

void Frm_L2_H222::ListDisplay() {
  if (!sheet_) return;
  const std::vector<MarkListRow> list = markList(common::screens::sheetRowImages(*sheet_));
  std::vector<QStringList> cells;
  for (const MarkListRow& m : list) cells.push_back({QString::number(m.number), qt(m.mark), qt(m.from), qt(m.to), qt(m.seq)});
  fillMarkList(std::move(cells));
}

// Answers true when there is nothing to stop for: the check is off, there is no sheet, nothing was
// found, or the user accepts the finding with Yes. The boxes are written to the sheet first, so
// that mark_ and the lines given to simpleCheck agree.
bool Frm_L2_H222::Kani_Check() {
  if (!checkOn() || !sheet_) return true;
  SSP_PRN();
  const std::optional<SimpleFinding> found = simpleCheck(mark_, markLines(), storeys_);
  // The check leaves the section sizes as whole numbers in their boxes.
  for (const char* b : {"imTxt_Danmen(0)", "imTxt_Danmen(1)"})
    if (box(b)->text() != qt(mark_.text(b))) box(b)->setText(qt(mark_.text(b)));
  if (!found) return true;
  const ui::Message question{QStringLiteral("入力エラー"), guideText(kCheckSection, found->key), ui::Icon::Exclamation,
                             ui::Buttons::YesNo, ui::Answer::No};
  const bool yes = ui::messages().show(question) == ui::Answer::Yes;
  // The box with the finding gets the focus after either answer, so after No the user can correct
  // it at once.
  if (QLineEdit* e = box(found->control)) e->setFocus();
  return yes;
}

// Does for a clicked picture what typing and leaving the box would do. The order matters: the
// sheet is written before the list is rebuilt from it, and RowPositionSet follows because the list
// has just been refilled.
void Frm_L2_H222::putType(std::string_view control, const QString& value) {
  if (QLineEdit* e = box(control)) e->setText(value);
  SSP_PRN();
  ListDisplay();
  RowPositionSet();
}

// Brings up the picture page that belongs to the type box entered. Other boxes leave jointHoop_ as
// it was: going from the joint type to the joint diameter, a click on a hoop picture still changes
// the joint type. Entering the diamond type sends later hoop clicks to the general hoop again.
void Frm_L2_H222::boxEntered(std::string_view control) {
  showGuidance(control);
  if (control == "imTxt_Type(0)" || control == "imTxt_Type(1)") {
    SSTab_HoopType->setCurrentIndex(0);
    jointHoop_ = control == "imTxt_Type(1)";
  } else if (control == "imTxt_Type(2)") {
    SSTab_HoopType->setCurrentIndex(1);
    jointHoop_ = false;
  }
}

// Normalises the two storey boxes; the text of other controls, unknown ones included, comes back
// unchanged.
QString Frm_L2_H222::tidyBox(std::string_view control, const QString& text) const {
  const common::screens::FaceBox* b = faceBox(control);
  return b && b->keyClass == key(Key::Storey) ? qt(normaliseStorey(s8(text))) : text;
}

void Frm_L2_H222::listFocused() { SSPnl_Guid_String->clear(); }

// The X size is copied before the focus moves on, so X 600 with Y blank becomes 600 × 600. A Y
// already filled in is kept, and with both blank nothing changes.
void Frm_L2_H222::enterPressed(std::string_view control, bool backward) {
  // Enter (with Shift or without) from the section with Y blank: the section is square.
  if ((control == "imTxt_Danmen(0)" || control == "imTxt_Danmen(1)") && box("imTxt_Danmen(1)")->text().trimmed().isEmpty())
    box("imTxt_Danmen(1)")->setText(box("imTxt_Danmen(0)")->text());
  enterToNeighbour(control, backward);
}

std::optional<char32_t> Frm_L2_H222::classKey(int keyClass, char32_t typed) const {
  return keyClass == kNoKeys ? std::optional<char32_t>(typed) : simpleKey(Key(keyClass), typed);
}

// Finds the box for a sheet field. A matching column name wins; with an empty or unknown name, the
// line and cell decide. A field starting at cell 10 with width 3 covers cells 10 to 12. Where
// several fields match, the first in simpleFields is taken, and null means this face has no box
// for the place.
QWidget* Frm_L2_H222::fieldBox(std::string_view column, int line, int cell) const {
  // The column's fields are its own table: by the column, else by the cell.
  for (const SimpleField& f : simpleFields())
    if (!column.empty() && f.column == column) return control(f.control);
  for (const SimpleField& f : simpleFields())
    if (f.line == line && cell >= f.first && cell < f.first + f.width) return control(f.control);
  return nullptr;
}

}  // namespace estimator::lists::column::screens
