/*
 * Edits one floor mark at a time in boxes, with the two sheet lines of the mark as the stored
 * form. Get_Ssp reads the lines into mark_ and the boxes, each change of a box goes back into
 * mark_ and may redraw the section, and SSP_PRN writes the result into the sheet's cells. The mark
 * list is filled from the sheet, so the boxes have to be written before it is refreshed. Choosing
 * another mark, closing and the check go through beforeListCommand, which writes the present mark
 * first. While loading_ is set, the handlers still store texts but leave the picture and the
 * enabled boxes alone.
 */
#include "estimator/lists/floor/screens/frm_l4_h222.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <map>

#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/lists/common/screens/mark_controls.h"
#include "estimator/lists/common/screens/scrolled_face.h"
#include "estimator/lists/floor/floor_form.h"
#include "estimator/lists/floor/screens/frm_l4.h"
#include "estimator/lists/floor/screens/frm_l4_sub.h"
#include "estimator/lists/floor/screens/slab_painter.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"

namespace estimator::lists::floor::screens {

namespace {

using ::estimator::shell::window_helpers::qt;
using ::estimator::shell::window_helpers::s8;

const char* const kGuideSection = "G床ﾘｽﾄ";
const char* const kCheckSection = "C床ﾘｽﾄ";

// Indexed by bar group and face: groups 0-2 are the short side and 3-5 the long side, each as end,
// middle and column strip; face 0 is the top and 1 the bottom. So [4][1] is 長辺方向下端中央.
const char* const kGroupGuides[6][2] = {{"短辺方向上端端部", "短辺方向下端端部"}, {"短辺方向上端中央", "短辺方向下端中央"},
                                        {"短辺方向上端柱列", "短辺方向下端柱列"}, {"長辺方向上端端部", "長辺方向下端端部"},
                                        {"長辺方向上端中央", "長辺方向下端中央"}, {"長辺方向上端柱列", "長辺方向下端柱列"}};

// The blocks the boxes stand in: the section, the bars, the slab-kind page.
enum Block { kSection, kBars, kKinds };

// The boxes in their Enter order and their places: the header, the bars group by group (the
// pattern disables and passes over the ones it does not use), then the slab-kind page (its
// closed deck boxes passed over; hidden with its page).
std::vector<common::screens::FaceBox> makeBoxes() {
  // Static because the table keeps bare character pointers into these strings for as long as the
  // program runs. The function must run once only, which faceBoxes sees to: a second run would
  // append to the same vector and could move the strings.
  static std::vector<std::string> names;  // the FaceBox table points at these
  std::vector<common::screens::FaceBox> b = {
      {"Cmb_Bui", "部位", 0, true, true, {kSection, 0, 1, "部位", 0, 4}},
      {"imTxt_Kigou", "記号", 0, true, true, {kSection, 1, 2, "", 0, 3}},
      {"imTxt_Kai(0)", "階(1)", 0, true, true, {kSection, 2, 2, "最下階"}},
      {"imTxt_Kai(1)", "階(1)", 0, true, true, {kSection, 2, 4, "～ 最上階"}},
      {"imTxt_Atsu", "厚", 0, true, true, {kSection, 3, 2}},
      {"imTxt_Katamoti", "片持指示", 0, true, true, {kSection, 4, 2}},
      {"Cmb_Katawaku", "型枠種別", 0, true, true, {kSection, 5, 1, "型枠", 0, 4}},
      {"imTxt_Haikin", "SWE", 0, true, true, {kBars, 8, 2}},
  };
  // 6 groups x 2 faces x 3 boxes. Reserving them all up front keeps push_back from moving the
  // strings, which would leave the pointers already in the table dangling.
  names.reserve(36);
  for (int k = 0; k < 6; ++k)
    for (int f = 0; f < 2; ++f) {
      // short side groups k 0-2, long side 3-5; a zone's two faces on two rows
      const int row = 2 + (k % 3) * 2 + f, col0 = 2 + (k / 3) * 3;
      // Group 4, face 1 (long side, middle, bottom) gives row 2 + 1 x 2 + 1 = 5 and first column 2
      // + 1 x 3 = 5, so its two diameters and its pitch stand in columns 5 to 7, under the long
      // side's heads.
      int col = col0;
      for (const std::string& n : {keiBox(k, f, 0), keiBox(k, f, 1), pitchBox(k, f)}) {
        names.push_back(n);
        b.push_back({names.back().c_str(), kGroupGuides[k][f], 0, true, true, {kBars, row, col++}});
      }
    }
  // The Enter order is the order of this table and not that of the grid rows: かかり代 stands in row
  // 1, yet comes after the boxes of rows 2 and 3.
  for (const common::screens::FaceBox& x :
       {common::screens::FaceBox{"imtSlbType", "床種別", 0, true, true, {kKinds, 0, 1, "床種別"}},
        {"imtMinusThick", "減厚分", 0, true, true, {kKinds, 2, 1, "減厚分"}},
        {"imtOmuniaThick", "オムニア厚", 0, true, true, {kKinds, 3, 1, "オムニア厚"}},
        {"imtKakari", "かかり代", 0, true, true, {kKinds, 1, 1, "かかり代"}},
        {"CmbWire", "メッシュ材種", 0, true, true, {kKinds, 4, 1, "メッシュ"}}})
    b.push_back(x);
  return b;
}

// The blocks' texts: the section's row captions and unit, the bars' heads and rows.
const ui::FaceText kTexts[] = {
    {kSection, 1, 0, "記号"}, {kSection, 2, 0, "階"}, {kSection, 3, 0, "厚"}, {kSection, 3, 3, "mm"},
    {kSection, 4, 0, "片持指示"}, {kSection, 6, 0, "SEQ"},
    {kBars, 0, 2, "短辺", 3, Qt::AlignHCenter}, {kBars, 0, 5, "長辺", 3, Qt::AlignHCenter},
    {kBars, 1, 2, "径①"}, {kBars, 1, 3, "径②"}, {kBars, 1, 4, "ﾋﾟｯﾁ(mm)"},
    {kBars, 1, 5, "径①"}, {kBars, 1, 6, "径②"}, {kBars, 1, 7, "ﾋﾟｯﾁ(mm)"},
    {kBars, 2, 0, "端部"}, {kBars, 4, 0, "中央"}, {kBars, 6, 0, "柱列"},
    {kBars, 2, 1, "上端"}, {kBars, 3, 1, "下端"}, {kBars, 4, 1, "上端"}, {kBars, 5, 1, "下端"},
    {kBars, 6, 1, "上端"}, {kBars, 7, 1, "下端"}, {kBars, 8, 0, "配筋(SWE)", 2},
};

// Built on first use and then shared by the constructor's layout and the box declaration.
const std::vector<common::screens::FaceBox>& faceBoxes() {
  static const std::vector<common::screens::FaceBox> boxes = makeBoxes();
  return boxes;
}

// The bar group and face of a bar box; -1 for another box.
int groupOf(std::string_view control, int* face = nullptr) {
  // The number in the brackets carries group and face. Diameters count four to a group, two a
  // face: imTxt_Kei(7) is group 1, face 1. Pitches count two to a group: imTxt_Pitch(7) is group
  // 3, face 1. A numbered box of another kind, such as imTxt_Kai(0), gives -1.
  const std::size_t open = control.find('(');
  if (open == std::string_view::npos) return -1;
  const int i = std::atoi(std::string(control.substr(open + 1)).c_str());
  if (control.starts_with("imTxt_Kei(")) {
    if (face) *face = (i / 2) % 2;
    return i / 4;
  }
  if (control.starts_with("imTxt_Pitch(")) {
    if (face) *face = i % 2;
    return i / 2;
  }
  return -1;
}

// Row i belongs to cantilever type i + 1, in the same order as kJoined in the constructor.
const char* const kCantileverCaptions[5][2] = {{"短辺　１辺", "長辺　接続なし"}, {"短辺　１辺", "長辺　１辺"},
                                               {"短辺　１辺", "長辺　２辺"},     {"短辺　接続なし", "長辺　１辺"},
                                               {"短辺　２辺", "長辺　１辺"}};
const char* const kSlabCaptions[7] = {"1:RC", "2:F-ﾃﾞｯｷ", "3:ﾄﾗｽ筋", "4:合成", "5:ﾊｰﾌPC", "6:ﾌﾙPC", "7:置ｽﾗﾌﾞ"};

// A control that the field table does not list gets a width of one character.
int fieldWidth(std::string_view control) {
  for (const common::MarkField& f : simpleFloorFields())
    if (f.control == control) return f.width;
  return 1;
}

}  // namespace

// The order of the later steps matters. The boxes are made by layOutBoxes, the combo pointers are
// looked up after that, and fillCombos needs those pointers. The section view gets its fixed size
// before drawnPictures reads it.
Frm_L4_H222::Frm_L4_H222(project::screens::ScreenContext& context, Frm_L4& sheet,
                         std::optional<shell::guide::GuideSettings> guide, QWidget* parent)
    : SimpleListFace(QStringLiteral("Frm_L4_H222"), context, sheet, std::move(guide), "床", parent) {
  setWindowTitle(QStringLiteral("床リスト（簡易モード）"));
  // A window smaller than the design size scrolls.
  auto* body = new QHBoxLayout(common::screens::scrolledFace(*this, common::screens::kFaceDesignTwips));
  const auto makeBox = [this](const std::string& control) {
    QLineEdit* e = addBox(control, fieldWidth(control), 16);
    // The text goes into mark_ even during a load, but the redraw waits until the load is over,
    // since halfway through it the boxes belong partly to the old mark and partly to the new one.
    connect(e, &QLineEdit::textChanged, this, [this, control](const QString& t) {
      mark_.boxes[control] = s8(t);
      if (loading_) return;
      // These three boxes, with the part combo, make up the key of the section picture.
      if (control == "imTxt_Haikin" || control == "imTxt_Katamoti" || control == "imtSlbType") Danmen_ZuSet();
      if (control == "imtSlbType") slabKindEnabled();
    });
    return e;
  };
  const auto makeCombo = [this](const char* control) {
    auto* c = new QComboBox(this);
    c->setEditable(true);
    // A typed text stays in the edit field and is not added to the choices.
    c->setInsertPolicy(QComboBox::NoInsert);
    adoptCombo(control, c);
    connect(c, &QComboBox::currentTextChanged, this, [this, name = std::string(control)](const QString& t) {
      mark_.boxes[name] = s8(t);
      if (!loading_ && name == "Cmb_Bui") Danmen_ZuSet();
    });
    return c;
  };

  // Left: the mark list and its commands.
  static constexpr common::screens::ListColumn kColumns[] = {{"No", 34}, {"部位", 30}, {"記号", 76},
                                                              {"階1", 28}, {"階2", 28}, {"SEQ", 40}};
  QGroupBox* listBlock = markListBlock("床リスト一覧", kColumns, 250, common::screens::ListButtons::CutFirst);
  headers_.push_back(listBlock);
  body->addWidget(listBlock);

  // Middle: the section with its boxes, the bars.
  auto* middle = new QVBoxLayout;
  auto* sectionBlock = new QGroupBox(QStringLiteral("断面情報"), this);
  headers_.push_back(sectionBlock);
  // The section's and the bars' boxes stand on panels of their own (配色05).
  sectionInputs_ = new QWidget(sectionBlock);
  sectionInputs_->setObjectName(QStringLiteral("SSPnl_Danmen_Panel"));
  (new QVBoxLayout(sectionBlock))->addWidget(sectionInputs_);
  auto* sg = new QGridLayout(sectionInputs_);
  sg->setContentsMargins(2, 2, 2, 2);
  // Danmen_ZuSet switches this between S and FS with the part.
  Label1 = new QLabel(QStringLiteral("S"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  sg->addWidget(Label1, 1, 1);
  // A label and not a box: the SEQ is shown here, and SSP_PRN leaves its cells alone.
  SSPnl_SEQ = new QLabel(this);
  SSPnl_SEQ->setObjectName(QStringLiteral("SSPnl_SEQ"));
  SSPnl_SEQ->setFrameShape(QFrame::Panel);
  SSPnl_SEQ->setFrameShadow(QFrame::Sunken);
  SSPnl_SEQ->setMinimumWidth(50);
  sg->addWidget(SSPnl_SEQ, 6, 1, 1, 2);
  section_ = new FloorSectionView(this);
  section_->setObjectName(QStringLiteral("SSPnl_Danmen_Picture"));
  // Narrower than the bars below it, so the face fits a 1366 x 768 screen.
  section_->setFixedSize(240, 110);
  sg->addWidget(section_, 0, 6, 7, 1);
  sg->setColumnStretch(5, 1);
  middle->addWidget(sectionBlock);

  auto* barsBlock = new QGroupBox(QStringLiteral("鉄筋情報"), this);
  headers_.push_back(barsBlock);
  barInputs_ = new QWidget(barsBlock);
  barInputs_->setObjectName(QStringLiteral("SSPnl_Fe_Panel"));
  (new QVBoxLayout(barsBlock))->addWidget(barInputs_);
  auto* bg = new QGridLayout(barInputs_);
  bg->setContentsMargins(2, 2, 2, 2);
  bg->setVerticalSpacing(1);
  bg->setColumnStretch(8, 1);
  middle->addWidget(barsBlock);
  middle->addStretch();
  body->addLayout(middle, 1);

  // Right: the cantilever and slab-kind pages, the guidance, 詳細 and 閉じる.
  auto* right = new QVBoxLayout;
  SSTab_KatamotiType = new QTabWidget(this);
  SSTab_KatamotiType->setObjectName(QStringLiteral("SSTab_KatamotiType"));
  auto* cantileverPage = new QWidget(this);
  cantileverPage->setObjectName(QStringLiteral("SSPnl_KatamotiType_From"));
  auto* cp = new QGridLayout(cantileverPage);
  for (int i = 0; i < 5; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(kCantileverCaptions[i][0]) + QStringLiteral("\n") +
                                  QString::fromUtf8(kCantileverCaptions[i][1]),
                              cantileverPage);
    b->setObjectName(QStringLiteral("SSCmd_KatamotiType(%1)").arg(i));
    // A click must not take the focus out of the box being typed in.
    b->setFocusPolicy(Qt::NoFocus);
    // The type's shape: the cantilever slab in plan, the sides it is joined on drawn heavy
    // (short sides left and right, long sides top and bottom).
    {
      // Type 3 (i = 2) is {1, 2}: one short side, drawn on the left, and two long sides, drawn at
      // the top and the bottom.
      static constexpr int kJoined[5][2] = {{1, 0}, {1, 1}, {1, 2}, {0, 1}, {2, 1}};  // short, long
      QPixmap icon(18, 14);
      icon.fill(Qt::white);
      QPainter p(&icon);
      const QRectF slab(2, 3, 14, 8);
      p.setPen(QPen(QColor(128, 128, 128), 1));
      p.drawRect(slab);
      p.setPen(QPen(Qt::black, 2));
      if (kJoined[i][0] >= 1) p.drawLine(slab.topLeft(), slab.bottomLeft());
      if (kJoined[i][0] >= 2) p.drawLine(slab.topRight(), slab.bottomRight());
      if (kJoined[i][1] >= 1) p.drawLine(slab.topLeft(), slab.topRight());
      if (kJoined[i][1] >= 2) p.drawLine(slab.bottomLeft(), slab.bottomRight());
      // The painter has to let go of the pixmap before the icon takes it.
      p.end();
      b->setIcon(icon);
      b->setIconSize(icon.size());
    }
    cp->addWidget(b, i / 2, i % 2);
    cantileverButtons_.push_back(b);
    addFolderButton(b, "K_" + std::to_string(i + 1) + ".gif");
    // Setting the text runs the box's own handler, which updates mark_ and redraws the section.
    // The write to the sheet and the list follows from there.
    connect(b, &QPushButton::clicked, this, [this, i] {
      box("imTxt_Katamoti")->setText(QString::number(i + 1));
      writeAndList();
    });
  }
  SSTab_KatamotiType->addTab(cantileverPage, QStringLiteral("片持ﾀｲﾌﾟ"));
  auto* slabPage = new QWidget(this);
  auto* spg = new QGridLayout(slabPage);
  for (int i = 1; i <= 7; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(kSlabCaptions[i - 1]), slabPage);
    b->setObjectName(QStringLiteral("SSCmd_SlbType%1").arg(i));
    b->setFocusPolicy(Qt::NoFocus);
    // The kind's drawing: the slab with its overlay.
    QPixmap icon(64, 24);
    icon.fill(Qt::white);
    {
      QPainter p(&icon);
      p.setRenderHint(QPainter::Antialiasing);
      // Drawn with the same function as the overview's cards, without bars, so the button shows
      // just the kind's overlay on the slab.
      paintSlabPicture(p, QRectF(0, 0, 64, 24), PictureFace::Card, false, {}, slabKindOverlay("", " ", i));
    }
    b->setIcon(icon);
    b->setIconSize(icon.size());
    spg->addWidget(b, (i - 1) / 2, (i - 1) % 2);
    slabButtons_.push_back(b);
    // 置ｽﾗﾌﾞ shows the RC slab's picture.
    static const char* const kSlabFiles[7] = {"SLB_RC.gif",    "SLB_F.gif",      "SLB_TORASU.gif", "SLB_GOSEI.gif",
                                              "SLB_HalfPC.gif", "SLB_FullPC.gif", "SLB_RC.gif"};
    addFolderButton(b, kSlabFiles[i - 1]);
    connect(b, &QPushButton::clicked, this, [this, i] {
      box("imtSlbType")->setText(QString::number(i));
      writeAndList();
    });
  }
  auto* kinds = new QGridLayout;
  // Seven buttons in two columns fill rows 0 to 3, so the kind's boxes start in row 4.
  spg->addLayout(kinds, 4, 0, 1, 2);
  // Kept so that Danmen_ZuSet can find the captions of the bars by their grid cell.
  barsGrid_ = bg;
  QGridLayout* const blocks[] = {sg, bg, kinds};
  // The name decides the widget: a control starting with Cmb becomes a combo, and any other a line
  // edit.
  layOutBoxes(faceBoxes(), blocks, kTexts, [&](const common::screens::FaceBox& b) -> QWidget* {
    if (std::string_view(b.control).starts_with("Cmb")) return makeCombo(b.control);
    return makeBox(b.control);
  });
  Cmb_Bui = qobject_cast<QComboBox*>(control("Cmb_Bui"));
  Cmb_Katawaku = qobject_cast<QComboBox*>(control("Cmb_Katawaku"));
  CmbWire = qobject_cast<QComboBox*>(control("CmbWire"));
  // Second tab. The cantilever page has to stay at index 0, which boxEntered and Sub2_Show use by
  // number.
  SSTab_KatamotiType->addTab(slabPage, QStringLiteral("床種別"));
  right->addWidget(SSTab_KatamotiType);

  auto* guideBlock = new QGroupBox(QStringLiteral("ｶﾞｲﾀﾞﾝｽ表示"), this);
  headers_.push_back(guideBlock);
  auto* gb = new QVBoxLayout(guideBlock);
  SSPnl_Guid_String = new QLabel(this);
  SSPnl_Guid_String->setObjectName(QStringLiteral("SSPnl_Guid_String"));
  SSPnl_Guid_String->setWordWrap(true);
  SSPnl_Guid_String->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SSPnl_Guid_String->setMinimumSize(200, 70);
  gb->addWidget(SSPnl_Guid_String, 1);
  right->addWidget(guideBlock, 1);
  right->addLayout(closeButtons(false));
  body->addLayout(right);

  fillCombos();
  declareBoxes(kGuideSection, faceBoxes());
  wireFace();
  offerOnlyMiscTakeoffs(false);  // its manual's item is not shown
  usePictureFolder("GIF_YUKA_IPPAN", drawnPictures());
}

Frm_L4_H222::~Frm_L4_H222() = default;

// Every section picture by the name of its file in the folder, drawn as the face draws it
// without a folder: the footing slab's by pattern, the slab's by pattern and slab kind, each
// with and without a cantilever.
std::vector<common::screens::SimpleListFace::DrawnPicture> Frm_L4_H222::drawnPictures() const {
  // Eight footing names here and 6 x (5 + 3) = 48 slab names below make 56 pictures.
  std::vector<std::string> keys = {"Sban_B", "Sban_S", "Sban_W", "Sban_E", "Sban_X", "K_Sban_S", "K_Sban_X", "K_Sban_BWE"};
  for (int n = 1; n <= 6; ++n) {
    for (const char* swe : {"B", "S", "W", "E", "X"}) keys.push_back(std::string("Slab_") + swe + "_" + std::to_string(n));
    for (const char* swe : {"S", "X", "BWE"}) keys.push_back(std::string("K_Slab_") + swe + "_" + std::to_string(n));
  }
  std::vector<DrawnPicture> drawn;
  const QSize size = section_->size();
  for (const std::string& key : keys)
    drawn.push_back({key + ".gif", [size, key] {
                       // The view is made when the picture is asked for. Size and key are captured
                       // by value, so the function does not depend on this window or on the loop's
                       // variable.
                       FloorSectionView view;
                       view.setFixedSize(size);
                       const SectionDrawing d = sectionDrawing(key);
                       view.show(d.picture, d.bars, d.cantilever, d.overlay);
                       return viewPicture(view);
                     }});
  return drawn;
}

void Frm_L4_H222::fillCombos() {
  // Adding the first item to an empty combo makes it current and would signal a change. Blocked,
  // the filling neither writes into mark_ nor redraws the section.
  const QSignalBlocker a(Cmb_Bui), b(Cmb_Katawaku), c(CmbWire);
  Cmb_Bui->addItems({QString::fromUtf8(kFloorSlabEntry), QString::fromUtf8(kFloorFootingEntry)});
  const common::screens::ProjectLists lists = common::screens::readProjectLists(ctx_);
  Cmb_Katawaku->addItem(QString());
  Cmb_Katawaku->addItem(QStringLiteral("0 底型枠なし"));
  // Starts at 1: the first entry of the project's list is passed over, and the two items added
  // above stand at the head instead.
  for (int i = 1; i < lists.formworks.size(); ++i) Cmb_Katawaku->addItem(lists.formworks[i]);
  CmbWire->addItem(QStringLiteral(" "));
  try {
    // The entries begin with the wire's code, followed by its trimmed name, which may be empty.
    for (const auto row : ctx_.project.query("SELECT ワイヤーコード AS c, ifnull(変更名称, '') AS n FROM 物件概要３ワイヤー "
                                             "WHERE 選択区分 = 1 AND ワイヤーコード IN (4, 5, 6) ORDER BY ワイヤーコード"))
      CmbWire->addItem(qt(row.text("c") + " " + shell::trimSpaces(row.text("n"))));
  } catch (const std::exception&) {
    // A project without the table offers the blank entry alone.
  }
}

QString Frm_L4_H222::comboText(QComboBox* c) const { return c->currentText(); }

// The part is matched by its whole text, and a text not among the choices is still shown as it
// stands. The other combos are set by code, with a blank value going to entry 0.
void Frm_L4_H222::setCombo(QComboBox* c, const std::string& value) {
  if (c == Cmb_Bui) {
    const int i = c->findText(qt(value));
    if (i >= 0) c->setCurrentIndex(i);
    c->setCurrentText(qt(value));
    return;
  }
  common::screens::setComboCode(c, qt(value));
  if (shell::trimSpaces(value).empty()) c->setCurrentIndex(0);  // the blank entry
}

void Frm_L4_H222::seedGuideTexts() { seedGuide(floorGuideTexts()); }



// The mark is loaded before the colours are applied. The input panels get a colour of their own
// only when the guide settings supply one.
void Frm_L4_H222::Sub2_Show() {
  loadAllowed_ = true;
  Get_Ssp();
  paintFaceColours(headers_, SSTab_KatamotiType->widget(0));
  QColor c;
  if (common::screens::guideColour(guide_, 5, c))
    for (QWidget* w : {sectionInputs_, barInputs_}) common::screens::paintRole(w, QPalette::Window, c);
  showButtonPictures();
}

void Frm_L4_H222::Get_Ssp() {
  if (!sheet_) return;
  const std::vector<std::u32string> lines = markLines();
  // A mark needs both of its lines; otherwise the boxes keep what they show.
  if (lines.size() < 2) return;
  const SimpleFloor loaded = readSimpleFloor(lines[0], lines[1]);
  loading_ = true;
  for (const auto& [control, e] : boxes_) e->setText(qt(loaded.text(control)));
  setCombo(Cmb_Bui, loaded.text("Cmb_Bui"));
  setCombo(Cmb_Katawaku, loaded.text("Cmb_Katawaku"));
  setCombo(CmbWire, loaded.text("CmbWire"));
  // Assigned after the boxes are set, because their handlers have been writing into the old mark_
  // meanwhile. This also brings in the snapshot, without which SSP_PRN refuses to write.
  mark_ = loaded;
  loading_ = false;
  // The SEQ is in cells 133 to 136 of the first line.
  SSPnl_SEQ->setText(qt(common::markCells(lines[0], 133, 4)).trimmed());
  // Both updates were held back while loading_ was set, so they are made here once for the
  // complete mark.
  slabKindEnabled();
  Danmen_ZuSet();
}

void Frm_L4_H222::SSP_PRN() {
  if (!sheet_ || unloading_ || !diametersHeld()) return;  // a refused diameter goes nowhere
  ui::Grid& ss = *sheet_->SS;
  const int r = markRow();
  // Nothing is written when the mark's second row lies outside the sheet, or when no mark has been
  // loaded yet.
  if (r + 1 > ss.rowCount() || mark_.snapshot.size() < 2) return;
  // The boxes are read again and win over mark_. A value changed in mark_ alone is therefore lost
  // here unless its box was changed too.
  for (const auto& [control, e] : boxes_) mark_.boxes[control] = s8(e->text());
  for (QComboBox* c : {Cmb_Bui, Cmb_Katawaku, CmbWire}) mark_.boxes[s8(c->objectName())] = s8(comboText(c));
  // Starts from the sheet's present lines, so that cells outside the simple form's fields are
  // carried along instead of being blanked.
  std::vector<std::u32string> lines = markLines();
  writeSimpleFloor(mark_, lines[0], lines[1]);
  ui::Grid::RedrawOff off(ss);
  // Writes a cell only when its content differs, and counts an empty cell and a blank as equal.
  // Unchanged cells are thus never set, and an untouched empty cell does not turn into a space.
  const auto put = [&ss](int row, int c, char32_t ch) {
    const QString cell = QString::fromStdU32String(std::u32string(1, ch));
    const QString now = ss.text(row, c);
    if (now != cell && !(now.isEmpty() && cell == QStringLiteral(" "))) ss.setText(row, c, cell);
  };
  // Cells count from 1 and the strings from 0, hence c - 1. The range ends at 132, before the SEQ
  // cells.
  for (int c = 3; c <= 132; ++c) put(r, c, lines[0][std::size_t(c - 1)]);
  // Locked cells of the second line are passed over, with cell 96 as the exception: it is written
  // even when locked.
  for (int c = 3; c <= 131; ++c)
    if (!ss.isLocked(r + 1, c) || c == 96) put(r + 1, c, lines[1][std::size_t(c - 1)]);
}

// The list is built from the sheet, so the boxes must be written first. The row position is set
// last, on the refilled list.
void Frm_L4_H222::writeAndList() {
  SSP_PRN();
  ListDisplay();
  RowPositionSet();
}

// Brings everything that depends on part, cantilever, bar pattern and slab kind up to date: the
// picture, the S or FS label, the bar boxes and their captions. It changes no text in the boxes,
// so calling it from their handlers starts no loop.
void Frm_L4_H222::Danmen_ZuSet() {
  const std::string part = s8(comboText(Cmb_Bui)), swe = mark_.text("imTxt_Haikin");
  sectionKey_ = sectionPictureKey(part, mark_.text("imTxt_Katamoti"), swe, mark_.text("imtSlbType"));
  const SectionDrawing d = sectionDrawing(sectionKey_);
  section_->show(d.picture, d.bars, d.cantilever, d.overlay);
  if (picturesFromFolder()) {
    // The folder's picture of the key: a slab's is emptied first; a footing slab keeps the one it
    // showed when its file cannot be shown (said).
    const bool footing = sectionKey_.find("Sban_") != std::string::npos;
    if (!footing) section_->showPicture(QPixmap());
    if (const QPixmap shown = folderPicture(sectionKey_ + ".gif"); !shown.isNull()) section_->showPicture(shown);
  }
  Label1->setText(isFootingSlab(part) ? QStringLiteral("FS") : QStringLiteral("S"));
  // The bars the pattern does not use are greyed.
  for (int k = 0; k < 6; ++k)
    for (int f = 0; f < 2; ++f) {
      // The pattern decides for a whole face of a group, so its two diameters and its pitch open
      // and close together.
      const bool on = barBoxEnabled(swe, k, f);
      for (const std::string& n : {keiBox(k, f, 0), keiBox(k, f, 1), pitchBox(k, f)})
        if (QLineEdit* e = box(n)) {
          e->setEnabled(on);
          QPalette p = e->palette();
          p.setColor(QPalette::Base, on ? palette().color(QPalette::Base) : QColor(0xC0, 0xC0, 0xC0));
          e->setPalette(p);
        }
    }
  // A caption is greyed when none of the boxes it names takes bars: a face's row by both sides,
  // a zone by both faces, the heads by every box.
  const auto label = [this](int row, int col) -> QWidget* {
    // An empty grid cell or an item that is not a label gives null, and the callers then skip it.
    QLayoutItem* item = barsGrid_ ? barsGrid_->itemAtPosition(row, col) : nullptr;
    return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
  };
  bool anyBar = false;
  for (int z = 0; z < 3; ++z) {
    bool zone = false;
    for (int f = 0; f < 2; ++f) {
      // Zone z covers group z on the short side and z + 3 on the long side. For the middle, z = 1,
      // these are groups 1 and 4, with captions in rows 4 and 5.
      const bool on = barBoxEnabled(swe, z, f) || barBoxEnabled(swe, z + 3, f);
      if (QWidget* l = label(2 + 2 * z + f, 1)) l->setEnabled(on);
      zone = zone || on;
    }
    if (QWidget* l = label(2 + 2 * z, 0)) l->setEnabled(zone);
    anyBar = anyBar || zone;
  }
  // Row 0 holds two heads spanning three columns each, so the same label is reached three times
  // and given the same state.
  for (int row : {0, 1})
    for (int col = 2; col <= 7; ++col)
      if (QWidget* l = label(row, col)) l->setEnabled(anyBar);
}

// Opens the deck boxes that the slab kind uses and greys the rest. The texts of closed boxes are
// kept.
void Frm_L4_H222::slabKindEnabled() {
  const std::string kind = shell::trimSpaces(mark_.text("imtSlbType"));
  // A blank kind counts as kind 1, the RC slab.
  const DeckFields open = deckFields(kind.empty() ? 1 : slabKindOf(kind));
  for (const auto& [name, on] : {std::pair{"imtKakari", open.bearing}, {"imtMinusThick", open.reduction}, {"imtOmuniaThick", open.plank}})
    if (QLineEdit* e = box(name)) {
      e->setEnabled(on);
      QPalette p = e->palette();
      p.setColor(QPalette::Base, on ? QColor(Qt::white) : QColor(0xC0, 0xC0, 0xC0));
      e->setPalette(p);
      // A closed deck box's caption is greyed with it.
      if (QLabel* l = caption(name)) l->setEnabled(on);
    }
}

void Frm_L4_H222::ListDisplay() {
  if (!sheet_) return;
  // Reads the whole sheet each time, so the list also follows changes made by the list commands
  // and not just the mark in the boxes.
  const std::vector<FloorListRow> list = floorMarkList(common::screens::sheetRowImages(*sheet_));
  std::vector<QStringList> cells;
  for (const FloorListRow& m : list)
    cells.push_back({QString::number(m.number), qt(m.part), qt(m.mark), qt(m.from), qt(m.to), qt(m.seq)});
  fillMarkList(std::move(cells));
}

void Frm_L4_H222::beforeListCommand() {
  // Leaving a mark without a name: the "W" it showed as a start is not kept.
  clearPatternOfUnnamedMark(mark_);
  // Clearing the pattern in mark_ is not enough: SSP_PRN reads the boxes again and would bring the
  // "W" back from this one.
  if (shell::trimSpaces(mark_.text("imTxt_Kigou")).empty()) box("imTxt_Haikin")->setText(QString());
  SSP_PRN();
}

void Frm_L4_H222::chooseMark(int n) {
  // Mark n needs rows 2n - 1 and 2n: a sheet of 100 rows takes 1 to 50. An invalid number returns
  // before anything is written.
  if (!sheet_ || n < 1 || 2 * n > sheet_->SS->rowCount()) return;
  // The present mark goes into the sheet before the base class moves on to another one.
  beforeListCommand();
  SimpleListFace::chooseMark(n);
}

bool Frm_L4_H222::queryClose(CloseReason reason) {
  // Leaving the screen on a mark without a name: the "W" it showed as a start is not kept, with
  // the check off as with it on.
  if (!unloading_ && sheet_) beforeListCommand();
  return SimpleListFace::queryClose(reason);
}

// True means the caller may go on: with the check off, with nothing found, or when the user
// answers Yes to the message. The mark is written first so that the check sees the sheet lines as
// the boxes now stand.
bool Frm_L4_H222::Kani_Check() {
  if (!checkOn() || !sheet_) return true;
  beforeListCommand();
  const std::optional<SimpleFloorFinding> found = simpleFloorCheck(mark_, markLines(), storeys_);
  // Brings the thickness box level with mark_ after the check. Left different, the box would put
  // its old text back at the next SSP_PRN.
  if (box("imTxt_Atsu")->text() != qt(mark_.text("imTxt_Atsu"))) box("imTxt_Atsu")->setText(qt(mark_.text("imTxt_Atsu")));
  if (!found) return true;
  const ui::Message question{QStringLiteral("入力エラー"), guideText(kCheckSection, found->key), ui::Icon::Exclamation,
                             ui::Buttons::YesNo, ui::Answer::No};
  // No is the preset answer. Either way the focus goes to the box the finding names, so a Yes also
  // leaves the user there.
  const bool yes = ui::messages().show(question) == ui::Answer::Yes;
  if (QLineEdit* e = box(found->box)) e->setFocus();
  return yes;
}

QString Frm_L4_H222::tidyBox(std::string_view control, const QString& text) const {
  // Just the two storey boxes are reformatted; other texts come back unchanged.
  if (control.starts_with("imTxt_Kai(")) return qt(common::storeyBoxText(s8(text)));
  return text;
}

// True for bar boxes whose group the pattern leaves out, unless it is the group that enterPressed
// has marked as being gone through.
bool Frm_L4_H222::passedOver(std::string_view control) const {
  const int g = groupOf(control);
  return g >= 0 && g != insideGroup_ && barGroupPassedOver(mark_.text("imTxt_Haikin"), g);
}

void Frm_L4_H222::listFocused() { showGuidance("TSS"); }

void Frm_L4_H222::boxEntered(std::string_view control) {
  showGuidance(control);
  // 片持指示 shows the cantilever types.
  if (control == "imTxt_Katamoti") SSTab_KatamotiType->setCurrentIndex(0);
}

void Frm_L4_H222::enterPressed(std::string_view control, bool backward) {
  // A group the order passes over is still gone through when the focus was put into it.
  const int g = groupOf(control);
  // Set for this one step only. If the user clicked into a group the pattern leaves out, Enter
  // goes on to that group's next box instead of jumping out. The reset below makes the group
  // passed over again when the focus arrives from outside.
  insideGroup_ = g >= 0 && barGroupPassedOver(mark_.text("imTxt_Haikin"), g) ? g : -1;
  enterToNeighbour(control, backward);
  insideGroup_ = -1;
}

std::optional<char32_t> Frm_L4_H222::keyTaken(std::string_view control, char32_t typed) const {
  return simpleFloorKey(control, typed);
}

// The same table fieldWidth reads, so the boxes' widths and the fields given to the base class
// come from one place.
const std::vector<common::MarkField>* Frm_L4_H222::markFields() const { return &simpleFloorFields(); }

}  // namespace estimator::lists::floor::screens
