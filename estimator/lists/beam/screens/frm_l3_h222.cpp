#include "estimator/lists/beam/screens/frm_l3_h222.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

#include "estimator/lists/beam/beam_overview.h"
#include "estimator/lists/beam/screens/frm_l3.h"
#include "estimator/lists/beam/screens/frm_l3_sub.h"
#include "estimator/lists/beam/screens/section_painter.h"
#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/common/screens/list_commands.h"
#include "estimator/lists/common/screens/scrolled_face.h"
#include "estimator/shell/records/record_layout.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid.h"
#include "ui/keys/key_filter.h"
#include "ui/services/message_service.h"

namespace estimator::lists::beam::screens {

namespace {

namespace rec = shell::records;

using ::estimator::shell::window_helpers::s8;
using ::estimator::shell::window_helpers::qt;
using common::indexedControl;

const char* const kGuideSection = "G梁ﾘｽﾄ";
const char* const kCheckSection = "C梁ﾘｽﾄ";

// The mark list: the beam's list shows the part besides the mark.
const common::screens::ListColumn kColumns[] = {{"No", 36}, {"部位", 36}, {"記号", 70}, {"階1", 34}, {"階2", 34}, {"SEQ", 40}};

// The guidance this screen reads, written into a guide file that lacks it; the company may
// edit it.
const std::pair<const char*, const char*> kGuideTexts[] = {
    {"部位", "部位を入力。■FG：基礎大梁 FB：基礎小梁■G：大梁 B：小梁"},
    {"記号", "梁の記号を入力。■半角８文字以内"},
    {"階(1)", "階を入力。■範囲のときは右に最上階を入力"},
    {"ﾊﾝﾁ長さ", "ハンチの長さ・巾・成をmmで入力。"},
    {"断面寸法", "梁巾×梁成をmmで入力。■全断面をクリックするとハンチ込みの寸法で入力"},
    {"主筋①", "主筋の径を入力。"},
    {"主筋①外端", "外端の主筋本数を段ごとに入力。■無入力時は中央と同じ"},
    {"主筋①中央", "中央の主筋本数を段ごとに入力。"},
    {"主筋①内端", "内端の主筋本数を段ごとに入力。■無入力時は外端と同じ"},
    {"外端ｽﾀｰﾗｯﾌﾟ", "外端のスターラップの径・形式・本数・ピッチを入力。"},
    {"中央ｽﾀｰﾗｯﾌﾟ", "中央のスターラップの径・形式・本数・ピッチを入力。"},
    {"内端ｽﾀｰﾗｯﾌﾟ", "内端のスターラップの径・形式・本数・ピッチを入力。"},
    {"腹筋①", "腹筋の径と本数を入力。■無入力時は梁基準による"},
    {"巾止筋", "巾止筋の径・本数・ピッチを入力。"},
    {"トップコン厚", "ハーフPCのトップコンクリート厚をmmで入力。"},
};

// The typing classes of the boxes (the totals are read-only: F1 or a click opens the haunch
// dialog).
enum K : int { Mark, Part, Storey, Digits, Form, DigitOrBlank, Total };

// The blocks the boxes stand in: the section's inputs, the bars, the beam-type page.
enum Block { kSection, kBars, kType };

// The boxes in their Enter order (the beam types only while their tab is shown, as the ring
// passes over hidden boxes), then the ones Enter leaves alone; the third layers, outside the
// ring, are written back when they are left as every count box is, so a count typed there goes
// with its mark when another is chosen straight after it. The bars stand in two groups side
// by side, the main bars (columns 0-3) and the stirrups, web and tie bars (columns 5-8), so
// the face is low enough for a 1366 x 768 screen.
const common::screens::FaceBox kBoxes[] = {
    {"imTxt_Bui", "部位", K::Part, true, true, {kSection, 0, 1, "部位", 2}},
    {"imTxt_Kigou", "記号", K::Mark, true, true, {kSection, 0, 3, "記号", 8}},
    {"imTxt_Kai(0)", "階(1)", K::Storey, true, true, {kSection, 0, 5, "階", 2}},
    {"imTxt_Kai(1)", "階(1)", K::Storey, true, true, {kSection, 0, 7, "～", 2}},
    // The totals with the haunches stand beside "全断面" (laid out by the face itself).
    {"imTxt_Danmen_Lbl(0)", "", K::Total, true, false},
    {"imTxt_Danmen_Lbl(1)", "", K::Total, true, false},
    {"imTxt_Danmen(0)", "断面寸法", K::Digits, true, true, {kSection, 1, 1, "", 4}},
    {"imTxt_Danmen(1)", "断面寸法", K::Digits, true, true, {kSection, 1, 2, "", 4}},
    {"imTxt_Kei(0)", "主筋①", K::Digits, true, true, {kBars, 0, 1, "", 2}},
    {"imTxt_Honsuu(0)", "主筋①外端", K::Digits, true, true, {kBars, 2, 1, "", 2}},
    {"imTxt_Honsuu(1)", "主筋①外端", K::Digits, true, true, {kBars, 3, 1, "", 2}},
    {"imTxt_Honsuu(2)", "主筋①外端", K::Digits, true, true, {kBars, 6, 1, "", 2}},
    {"imTxt_Honsuu(3)", "主筋①外端", K::Digits, true, true, {kBars, 7, 1, "", 2}},
    {"imTxt_Honsuu(4)", "主筋①中央", K::Digits, true, true, {kBars, 2, 2, "", 2}},
    {"imTxt_Honsuu(5)", "主筋①中央", K::Digits, true, true, {kBars, 3, 2, "", 2}},
    {"imTxt_Honsuu(6)", "主筋①中央", K::Digits, true, true, {kBars, 6, 2, "", 2}},
    {"imTxt_Honsuu(7)", "主筋①中央", K::Digits, true, true, {kBars, 7, 2, "", 2}},
    {"imTxt_Honsuu(8)", "主筋①内端", K::Digits, true, true, {kBars, 2, 3, "", 2}},
    {"imTxt_Honsuu(9)", "主筋①内端", K::Digits, true, true, {kBars, 3, 3, "", 2}},
    {"imTxt_Honsuu(10)", "主筋①内端", K::Digits, true, true, {kBars, 6, 3, "", 2}},
    {"imTxt_Honsuu(11)", "主筋①内端", K::Digits, true, true, {kBars, 7, 3, "", 2}},
    {"imTxt_Kei(1)", "外端ｽﾀｰﾗｯﾌﾟ", K::Digits, true, true, {kBars, 2, 6, "", 2}},
    {"imTxt_Keishiki(0)", "外端ｽﾀｰﾗｯﾌﾟ", K::Form, true, true, {kBars, 3, 6, "", 1}},
    {"imTxt_Honsuu(12)", "外端ｽﾀｰﾗｯﾌﾟ", K::Digits, true, true, {kBars, 4, 6, "", 1}},
    {"imTxt_Pitch(0)", "外端ｽﾀｰﾗｯﾌﾟ", K::Digits, true, true, {kBars, 5, 6, "", 3}},
    {"imTxt_Kei(2)", "中央ｽﾀｰﾗｯﾌﾟ", K::Digits, true, true, {kBars, 2, 7, "", 2}},
    {"imTxt_Keishiki(1)", "中央ｽﾀｰﾗｯﾌﾟ", K::Form, true, true, {kBars, 3, 7, "", 1}},
    {"imTxt_Honsuu(13)", "中央ｽﾀｰﾗｯﾌﾟ", K::Digits, true, true, {kBars, 4, 7, "", 1}},
    {"imTxt_Pitch(1)", "中央ｽﾀｰﾗｯﾌﾟ", K::Digits, true, true, {kBars, 5, 7, "", 3}},
    {"imTxt_Kei(3)", "内端ｽﾀｰﾗｯﾌﾟ", K::Digits, true, true, {kBars, 2, 8, "", 2}},
    {"imTxt_Keishiki(2)", "内端ｽﾀｰﾗｯﾌﾟ", K::Form, true, true, {kBars, 3, 8, "", 1}},
    {"imTxt_Honsuu(14)", "内端ｽﾀｰﾗｯﾌﾟ", K::Digits, true, true, {kBars, 4, 8, "", 1}},
    {"imTxt_Pitch(2)", "内端ｽﾀｰﾗｯﾌﾟ", K::Digits, true, true, {kBars, 5, 8, "", 3}},
    {"imTxt_Kei(4)", "腹筋①", K::Digits, true, true, {kBars, 6, 6, "", 2}},
    {"imTxt_Honsuu(15)", "腹筋①", K::Digits, true, true, {kBars, 6, 7, "", 2}},
    {"imTxt_Kei(5)", "巾止筋", K::Digits, true, true, {kBars, 7, 6, "", 2}},
    {"imTxt_Honsuu(16)", "巾止筋", K::Digits, true, true, {kBars, 7, 7, "", 2}},
    {"imTxt_Pitch(3)", "巾止筋", K::Digits, true, true, {kBars, 7, 8, "", 3}},
    {"imtBType", "梁種別", K::DigitOrBlank, true, true, {kType, 2, 1, "梁種別", 1}},
    {"imtTopcon", "トップコン厚", K::DigitOrBlank, true, true, {kType, 3, 1, "トップコン厚", 4}},
    {"imTxt_Hanti(0)", "ﾊﾝﾁ長さ", K::Digits, false, true, {kSection, 2, 1, "", 4}},
    {"imTxt_Hanti(1)", "ﾊﾝﾁ長さ", K::Digits, false, true, {kSection, 2, 2, "", 4}},
    {"imTxt_Hanti(2)", "ﾊﾝﾁ長さ", K::Digits, false, true, {kSection, 2, 3, "", 4}},
    {"imTxt_Honsuu3(0)", "", K::Digits, false, true, {kBars, 4, 1, "", 2}},
    {"imTxt_Honsuu3(1)", "", K::Digits, false, true, {kBars, 5, 1, "", 2}},
    {"imTxt_Honsuu3(2)", "", K::Digits, false, true, {kBars, 4, 2, "", 2}},
    {"imTxt_Honsuu3(3)", "", K::Digits, false, true, {kBars, 5, 2, "", 2}},
    {"imTxt_Honsuu3(4)", "", K::Digits, false, true, {kBars, 4, 3, "", 2}},
    {"imTxt_Honsuu3(5)", "", K::Digits, false, true, {kBars, 5, 3, "", 2}},
};

// The blocks' texts: the section's row captions, the bars' heads and rows.
const ui::FaceText kTexts[] = {
    {kSection, 1, 0, "断面寸法 B×D (mm)"}, {kSection, 1, 3, "全断面"}, {kSection, 2, 0, "ハンチ 長/巾/成"},
    {kBars, 0, 0, "主筋 径"}, {kBars, 1, 1, "外端"}, {kBars, 1, 2, "中央"}, {kBars, 1, 3, "内端"},
    {kBars, 2, 0, "上段 1段"}, {kBars, 3, 0, "上段 2段"}, {kBars, 4, 0, "上 3段"}, {kBars, 5, 0, "下 3段"},
    {kBars, 6, 0, "下段 2段"}, {kBars, 7, 0, "下段 1段"},
    {kBars, 1, 6, "外端"}, {kBars, 1, 7, "中央"}, {kBars, 1, 8, "内端"},
    {kBars, 2, 5, "ｽﾀｰﾗｯﾌﾟ 径"}, {kBars, 3, 5, "形式"}, {kBars, 4, 5, "本数"}, {kBars, 5, 5, "ﾋﾟｯﾁ(mm)"},
    {kBars, 6, 5, "腹筋 径/本数"}, {kBars, 7, 5, "巾止筋 径/本数/ﾋﾟｯﾁ"},
};

// The character a box takes for a typed one (a letter as its capital but in the mark); none:
// refused.
std::optional<char32_t> simpleKey(int keyClass, char32_t typed) {
  if (typed > 0xFFFF || keyClass == K::Total) return typed;
  QChar ch{char16_t(typed)};
  if (keyClass == K::Mark) {
    // Only what a stored cell holds in one byte.
    if (ui::keys::singleByteCode(typed) >= 0) return typed;
    return std::nullopt;
  }
  if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ch = ch.toUpper();
  const bool digit = ch.isDigit() && ch.unicode() < 128, space = ch == QLatin1Char(' ');
  bool taken = false;
  switch (keyClass) {
    case K::Part: taken = space || QStringLiteral("BFG").contains(ch); break;
    case K::Storey: taken = space || digit || QStringLiteral("BFPR").contains(ch); break;
    case K::Digits: taken = digit; break;
    case K::Form: taken = ch >= QLatin1Char('0') && ch <= QLatin1Char('7'); break;
    case K::DigitOrBlank: taken = space || digit; break;
    default: taken = true;
  }
  if (!taken) return std::nullopt;
  return char32_t(ch.unicode());
}

}  // namespace

// The three zones' sections of the shown mark.
class SimpleSections : public QWidget {
 public:
  explicit SimpleSections(Frm_L3_H222* owner) : QWidget(owner), owner_(owner) { setMinimumSize(330, 110); }
  std::array<StirrupPicture, 3> stirrups{};
  std::array<bool, 3> innerHoops{};
  int beamType = -1;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const char* captions[3] = {"外端", "中央", "内端"};
    const int w = width() / 3;
    for (int z = 0; z < 3; ++z) {
      p.setPen(Qt::black);
      p.drawText(QRect(z * w, 0, w, 16), Qt::AlignCenter, QString::fromUtf8(captions[z]));
      SectionLook look;
      look.stirrup = stirrups[std::size_t(z)];
      look.innerHoop = innerHoops[std::size_t(z)];
      look.steel = beamType == 5;
      look.beamType = beamType;
      // The section keeps its proportions (1305 × 1545 twips).
      const int h = std::min(height() - 24, (w - 12) * 1545 / 1305);
      const int pw = h * 1305 / 1545;
      paintBeamSection(p, QRect(z * w + (w - pw) / 2, 18, pw, h), owner_->bars(), z, owner_->webBars(), look);
    }
  }

 private:
  Frm_L3_H222* owner_;
};

Frm_L3_H222::Frm_L3_H222(project::screens::ScreenContext& context, Frm_L3& sheet, std::optional<shell::guide::GuideSettings> guide,
                         QWidget* parent)
    : SimpleListFace(QStringLiteral("Frm_L3_H222"), context, sheet, std::move(guide), "梁", parent) {
  setWindowTitle(QStringLiteral("梁リスト（簡易モード）"));
  // A window smaller than the design size scrolls.
  auto* root = new QHBoxLayout(common::screens::scrolledFace(*this, common::screens::kFaceDesignTwips));
  // Left: the mark list over the guidance.
  auto* left = new QVBoxLayout;
  listPanel_ = markListBlock("梁リスト一覧", kColumns, 290, common::screens::ListButtons::CutFirst);
  listPanel_->setObjectName(QStringLiteral("SSPnl_List_Form"));
  left->addWidget(listPanel_, 1);
  auto* guidance = new QGroupBox(QStringLiteral("ｶﾞｲﾀﾞﾝｽ表示"), this);
  guidance->setObjectName(QStringLiteral("SSPnl_Guid_Foam"));
  guidancePanel_ = guidance;
  auto* gl = new QVBoxLayout(guidance);
  SSPnl_Guid_String = new QLabel(guidance);
  SSPnl_Guid_String->setWordWrap(true);
  SSPnl_Guid_String->setMinimumHeight(40);
  gl->addWidget(SSPnl_Guid_String);
  left->addWidget(guidance);
  root->addLayout(left);

  // Right: SEQ and the buttons, the section (its inputs over its pictures), the bars beside
  // the stirrup forms and beam types.
  auto* right = new QVBoxLayout;
  auto* head = new QHBoxLayout;
  SSPnl_SEQ_Lbl = new QLabel(QStringLiteral("SEQ"), this);
  SSPnl_SEQ_Lbl->setObjectName(QStringLiteral("SSPnl_SEQ_Lbl"));
  head->addWidget(SSPnl_SEQ_Lbl);
  SSPnl_SEQ = new QLabel(this);
  SSPnl_SEQ->setFrameShape(QFrame::Panel);
  SSPnl_SEQ->setMinimumWidth(50);
  head->addWidget(SSPnl_SEQ);
  head->addStretch(1);
  SSCmd_Syosai = new QPushButton(QStringLiteral("詳細"), this);
  SSCmd_Close = new QPushButton(QStringLiteral("閉じる"), this);
  SSCmd_Close->installEventFilter(this);
  head->addWidget(SSCmd_Syosai);
  head->addWidget(SSCmd_Close);
  right->addLayout(head);
  sectionPanel_ = new QGroupBox(QStringLiteral("断面情報"), this);
  sectionPanel_->setObjectName(QStringLiteral("SSPnl_Danmen_Form"));
  auto* sectionBody = new QVBoxLayout(sectionPanel_);
  sectionInputs_ = new QWidget(sectionPanel_);
  sectionInputs_->setObjectName(QStringLiteral("SSPnl_Danmen_Panel"));
  auto* form = new QGridLayout(sectionInputs_);
  form->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 4; ++i) {
    imTxt_Danmen_Lbl[i] = new QLineEdit(this);
    imTxt_Danmen_Lbl[i]->setObjectName(qt(indexedControl("imTxt_Danmen_Lbl", i)));
    imTxt_Danmen_Lbl[i]->setReadOnly(true);
    imTxt_Danmen_Lbl[i]->setMaximumWidth(60);
    imTxt_Danmen_Lbl[i]->installEventFilter(this);
    if (i < 2) {
      // The two shown totals are boxes of the Enter ring.
      adoptBox(indexedControl("imTxt_Danmen_Lbl", i), imTxt_Danmen_Lbl[i]);
      form->addWidget(imTxt_Danmen_Lbl[i], 1, 4 + i);
    } else {
      imTxt_Danmen_Lbl[i]->hide();  // the copies beside the pictures
    }
  }
  sectionBody->addWidget(sectionInputs_);
  sections_ = new SimpleSections(this);
  sections_->setObjectName(QStringLiteral("SSPnl_Danmen_Picture"));
  sectionBody->addWidget(sections_, 1);
  right->addWidget(sectionPanel_, 1);
  barsPanel_ = new QGroupBox(QStringLiteral("鉄筋情報"), this);
  barsPanel_->setObjectName(QStringLiteral("SSPnl_Fe_Form"));
  auto* barsBody = new QHBoxLayout(barsPanel_);
  barInputs_ = new QWidget(barsPanel_);
  barInputs_->setObjectName(QStringLiteral("SSPnl_Fe_Panel"));
  auto* bars = new QGridLayout(barInputs_);
  bars->setContentsMargins(0, 0, 0, 0);
  bars->setVerticalSpacing(2);
  bars->setColumnMinimumWidth(4, 10);  // between the two groups
  bars->setRowStretch(8, 1);
  barsBody->addWidget(barInputs_);
  auto* barsRow = new QHBoxLayout;
  barsRow->addWidget(barsPanel_);
  SSTab_StirrupKeishiki = new QTabWidget(this);
  auto* forms = new QWidget;
  forms->setObjectName(QStringLiteral("SSPnl_StirrupKeishiki_From"));
  auto* formGrid = new QGridLayout(forms);
  // The forms by kind: plain (1, and 4 the closed hoop), spiral (2, 3), welded (5), two-piece
  // (6, and 7 with two-piece ties).
  const char* groups[5] = {"一般", "ｽﾊﾟｲﾗﾙ", "溶接付き", "2つ割り", "2つ割り"};
  for (int g = 0; g < 5; ++g) formGrid->addWidget(new QLabel(qt(groups[g]), forms), 0, g, Qt::AlignHCenter);
  const int place[7][2] = {{1, 0}, {1, 1}, {2, 1}, {2, 0}, {1, 2}, {1, 3}, {1, 4}};
  for (int i = 0; i < 7; ++i) {
    SSCmd_Keishiki[i] = new QPushButton(QString::number(i + 1), forms);
    SSCmd_Keishiki[i]->setObjectName(qt(indexedControl("SSCmd_Keishiki", i)));
    SSCmd_Keishiki[i]->setProperty("picture", QStringLiteral("S_%1").arg(i + 1));
    SSCmd_Keishiki[i]->setIcon(stirrupFormIcon(i + 1, QSize(27, 32)));
    SSCmd_Keishiki[i]->setIconSize(QSize(27, 32));
    SSCmd_Keishiki[i]->setMaximumWidth(64);
    SSCmd_Keishiki[i]->installEventFilter(this);  // taking the focus empties the guidance
    formGrid->addWidget(SSCmd_Keishiki[i], place[i][0], place[i][1]);
    connect(SSCmd_Keishiki[i], &QPushButton::clicked, this, [this, i] {
      putBox(indexedControl("imTxt_Keishiki", stirrupZone_), QString::number(i + 1));
    });
  }
  formGrid->setRowStretch(3, 1);
  SSTab_StirrupKeishiki->addTab(forms, QStringLiteral("ｽﾀｰﾗｯﾌﾟ形式"));
  auto* types = new QWidget;
  types->setObjectName(QStringLiteral("SSPanelBTypeForm"));
  auto* typeGrid = new QGridLayout(types);
  const char* typeNames[5] = {"1 RC", "2 フルPC", "3 ハーフPC", "4 SRC", "5 S"};
  const char* typePictures[5] = {"BT_RC", "BT_fullPC", "BT_halfPC", "BT_SRC", "BT_S"};
  for (int i = 0; i < 5; ++i) {
    cmdBType[i] = new QPushButton(qt(typeNames[i]), types);
    cmdBType[i]->setObjectName(qt(indexedControl("cmdBType", i)));
    cmdBType[i]->setProperty("picture", QString::fromLatin1(typePictures[i]));
    cmdBType[i]->setIcon(beamTypeIcon(i + 1, QSize(30, 36)));
    cmdBType[i]->setIconSize(QSize(30, 36));
    typeGrid->addWidget(cmdBType[i], i / 3, i % 3);
    connect(cmdBType[i], &QPushButton::clicked, this, [this, i] { putBox("imtBType", QString::number(i + 1)); });
  }
  typeGrid->setRowStretch(4, 1);
  SSTab_StirrupKeishiki->addTab(types, QStringLiteral("梁種別"));
  barsRow->addWidget(SSTab_StirrupKeishiki);
  right->addLayout(barsRow);
  root->addLayout(right, 1);

  const auto addBox = [this](const std::string& name, int length) {
    auto* e = new QLineEdit(this);
    e->setMaxLength(length);
    e->setMaximumWidth(14 * std::max(length, 3) + 12);
    adoptBox(name, e);
    // The bar counts, the stirrups' forms and the beam type redraw the pictures as they change.
    if (name.rfind("imTxt_Keishiki", 0) == 0 || name.rfind("imTxt_Honsuu", 0) == 0 || name == "imtBType")
      connect(e, &QLineEdit::textChanged, this, [this] {
        if (!filling_) refresh();
      });
    return e;
  };
  QGridLayout* const blocks[] = {form, bars, typeGrid};
  layOutBoxes(kBoxes, blocks, kTexts, [&](const common::screens::FaceBox& b) { return addBox(b.control, b.place.width); });

  declareBoxes(kGuideSection, kBoxes);
  wireFace();
  // The frame's menus as simple mode has them: "Z9 雑２" and the screen's manual besides.
  addSecondMiscTakeoffAndManual();
}

std::array<StirrupPicture, 3> Frm_L3_H222::stirrups() const { return sections_->stirrups; }
std::array<bool, 3> Frm_L3_H222::innerHoops() const { return sections_->innerHoops; }

void Frm_L3_H222::seedGuideTexts() {
  // The check's questions too; the company may edit them.
  for (const auto& [key, text] : beamCheckTexts())
    if (guide_->Guide_Read(kCheckSection, key) == shell::guide::kGuideMissingText) guide_->Guide_Write(kCheckSection, key, text);
  for (const auto& [key, text] : kGuideTexts)
    if (guide_->Guide_Read(kGuideSection, key) == shell::guide::kGuideMissingText) guide_->Guide_Write(kGuideSection, key, text);
}

bool Frm_L3_H222::onLoad() {
  if (!sheet_) return false;
  try {
    standards_ = DefRead_Hari(ctx_.project);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  return SimpleListFace::onLoad();
}

int Frm_L3_H222::markRow() const { return sheet_ ? Frm_L3::markRow(std::max(1, sheet_->SS->activeCell().row)) : 1; }

void Frm_L3_H222::Sub2_Show() {
  stirrupZone_ = 1;
  Get_Ssp();
  applyScreenColours();
}

void Frm_L3_H222::applyScreenColours() {
  if (!guide_) return;
  const auto colourOf = [this](int n, QColor& out) { return common::screens::guideColour(guide_, n, out); };
  const auto paint = common::screens::paintRole;
  const std::array<QGroupBox*, 4> panels{listPanel_, sectionPanel_, barsPanel_, guidancePanel_};
  QColor c;
  // 01 the panels' headings, 02 their bodies with the pictures, 03 the mark list's panel.
  if (colourOf(1, c))
    for (QGroupBox* g : panels) g->setStyleSheet(QStringLiteral("QGroupBox::title { background-color: %1; }").arg(c.name()));
  if (colourOf(2, c))
    for (QWidget* w : {static_cast<QWidget*>(sectionPanel_), static_cast<QWidget*>(barsPanel_), static_cast<QWidget*>(guidancePanel_),
                       static_cast<QWidget*>(sections_)})
      paint(w, QPalette::Window, c);
  if (colourOf(3, c)) paint(listPanel_, QPalette::Window, c);
  // 04 the button groups, 05 the input panels.
  if (colourOf(4, c))
    for (int i = 0; i < SSTab_StirrupKeishiki->count(); ++i) paint(SSTab_StirrupKeishiki->widget(i), QPalette::Window, c);
  if (colourOf(5, c))
    for (QWidget* w : {sectionInputs_, barInputs_}) paint(w, QPalette::Window, c);
  paintCommandColours();
}

void Frm_L3_H222::Get_Ssp() {
  const std::vector<std::u32string> lines = markLines();
  if (lines.size() < 2) return;
  snapshot_[0] = rec::utf8Text(lines[0]);
  snapshot_[1] = rec::utf8Text(lines[1]);
  filling_ = true;
  for (const auto& [name, value] : simpleBoxes(snapshot_[0], snapshot_[1]))
    if (QLineEdit* e = box(name)) e->setText(qt(value));
  oneSide_ = cellsOf(snapshot_[1], 28, 28);
  SSPnl_SEQ->setText(qt(cellsOf(snapshot_[0], 148, 151)).trimmed());
  filling_ = false;
  totals();
  refresh();
}

void Frm_L3_H222::SSP_PRN() {
  if (!sheet_ || unloading_ || !diametersHeld()) return;  // a refused diameter goes nowhere
  ui::Grid& ss = *sheet_->SS;
  const int r = markRow();
  if (r + 1 > ss.rowCount()) return;
  SimpleBoxes b;
  for (const auto& [name, e] : boxes_) b[name] = s8(e->text());
  const auto [g1, g2] = writeSimpleBoxes(b, snapshot_[0], snapshot_[1]);
  const std::u32string r1 = rec::codePoints(g1), r2 = rec::codePoints(g2);
  ui::Grid::RedrawOff off(ss);
  for (int c = 3; c <= 147; ++c) ss.setText(r, c, QString::fromUcs4(&r1[std::size_t(c - 1)], 1));
  for (int c = 3; c <= 146; ++c)
    if (!ss.isLocked(r + 1, c)) ss.setText(r + 1, c, QString::fromUcs4(&r2[std::size_t(c - 1)], 1));
}

void Frm_L3_H222::totals() {
  const bool one = oneSide_ == "1";
  const QString w = qt(sectionWidthWithHaunch(s8(box("imTxt_Danmen(0)")->text()), s8(box("imTxt_Hanti(1)")->text()), one));
  const QString d = qt(sectionDepthWithHaunch(s8(box("imTxt_Danmen(1)")->text()), s8(box("imTxt_Hanti(2)")->text())));
  imTxt_Danmen_Lbl[0]->setText(w);
  imTxt_Danmen_Lbl[2]->setText(w);
  imTxt_Danmen_Lbl[1]->setText(d);
  imTxt_Danmen_Lbl[3]->setText(d);
}

void Frm_L3_H222::refresh() {
  SimpleBoxes b;
  for (const auto& [name, e] : boxes_) b[name] = s8(e->text());
  const auto [g1, g2] = writeSimpleBoxes(b, snapshot_[0], snapshot_[1]);
  // The dots are the face's own count boxes; the second main-bar kind it keeps unshown adds none.
  bars_ = sectionBars(g1, {});
  // The face's own web-bar rule: its one web-bar box, and standard bars only for a typed beam type.
  webBars_ = simpleFaceWebBars(cellsOf(g1, 74, 75), cellsOf(g1, 3, 4), cellsOf(g1, 23, 26), cellsOf(g1, 27, 27), standards_);
  // Each picture's stirrup from its own zone's form and legs, or another zone's where it has none.
  std::array<std::string, 3> forms, legs;
  for (int k = 0; k < 3; ++k) {
    forms[std::size_t(k)] = s8(box(indexedControl("imTxt_Keishiki", k))->text());
    legs[std::size_t(k)] = s8(box(indexedControl("imTxt_Honsuu", 12 + k))->text());
  }
  const std::array<int, 3> from = stirrupSources(forms, legs);
  for (int k = 0; k < 3; ++k) {
    const std::size_t z = std::size_t(k), f = std::size_t(from[z]);
    sections_->stirrups[z] = stirrupPicture(forms[f], legs[f]);
    sections_->innerHoops[z] = innerHoopEntered(g2, k);
  }
  const QString type = box("imtBType")->text().trimmed();
  sections_->beamType = type.isEmpty() || !type[0].isDigit() ? -1 : type[0].digitValue();
  sections_->update();
}

void Frm_L3_H222::putBox(const std::string& name, const QString& value) {
  if (QLineEdit* e = box(name)) e->setText(value);
  SSP_PRN();
  refresh();
  ListDisplay();
  RowPositionSet();
}

void Frm_L3_H222::ListDisplay() {
  if (!sheet_) return;
  const auto images = common::screens::sheetRowImages(*sheet_);
  filling_ = true;
  {
    ui::Grid::RedrawOff off(*TSS);
    std::vector<QStringList> cells;
    for (std::size_t r = 0; r < images.size(); r += 2) {
      QStringList row;
      for (const std::string& t : beamListRow(int(r / 2) + 1, rec::utf8Text(images[r]))) row << qt(t);
      cells.push_back(row);
    }
    TSS->setRowCount(0);
    TSS->setRowCount(int(cells.size()));
    TSS->setBlock(1, 1, cells);
  }
  filling_ = false;
}

// The mark's boxes only: the list stays as it is.
void Frm_L3_H222::chooseMark(int n) {
  if (!sheet_ || n < 1 || 2 * n > sheet_->SS->rowCount()) return;
  Srow = 2 * n - 1;
  sheet_->SS->setActiveCell({Srow, 3});
  Get_Ssp();
  RowPositionSet();
}

bool Frm_L3_H222::Kani_Check() {
  if (!checkOn() || !sheet_) return true;
  SSP_PRN();
  BeamSimpleBoxes b{s8(box("imTxt_Bui")->text()), s8(box("imTxt_Kigou")->text()),
                    {s8(box("imTxt_Kai(0)")->text()), s8(box("imTxt_Kai(1)")->text())},
                    {s8(box("imTxt_Danmen(0)")->text()), s8(box("imTxt_Danmen(1)")->text())}};
  const auto found = beamSimpleCheck(b, markLines(), storeys_);
  // The check leaves the section sizes as whole numbers.
  for (int i = 0; i < 2; ++i)
    if (box(indexedControl("imTxt_Danmen", i))->text() != qt(b.size[i])) box(indexedControl("imTxt_Danmen", i))->setText(qt(b.size[i]));
  if (!found) return true;
  const bool yes = ui::messages().show({QStringLiteral("入力エラー"), guideText(kCheckSection, found->key), ui::Icon::Exclamation,
                                        ui::Buttons::YesNo, ui::Answer::No}) == ui::Answer::Yes;
  // A part the beam may still go on with keeps the focus where it is; every other question
  // takes the focus to its box whatever the answer.
  if (!(yes && found->key == "部位"))
    if (QLineEdit* e = box(found->box)) e->setFocus();
  return yes;
}

void Frm_L3_H222::openHaunch(int from) {
  auto* dialog = new Frm_L3_HANTI(window() == this ? parentWidget() : window());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowFlag(Qt::Window);
  dialog->input.beamWidth = s8(box("imTxt_Danmen(0)")->text());
  dialog->input.beamDepth = s8(box("imTxt_Danmen(1)")->text());
  dialog->input.oneSide = oneSide_ == "1";
  dialog->Text1[0]->setText(imTxt_Danmen_Lbl[0]->text());
  dialog->Text1[1]->setText(imTxt_Danmen_Lbl[1]->text());
  dialog->accepted = [this](const HaunchResult& r) {
    box("imTxt_Hanti(1)")->setText(qt(r.haunchWidth));
    box("imTxt_Hanti(2)")->setText(qt(r.haunchDepth));
    for (int i : {0, 2}) imTxt_Danmen_Lbl[i]->setText(qt(r.width));
    for (int i : {1, 3}) imTxt_Danmen_Lbl[i]->setText(qt(r.depth));
    SSP_PRN();
  };
  setEnabled(false);
  connect(dialog, &QObject::destroyed, this, [this, from] {
    setEnabled(true);
    imTxt_Danmen_Lbl[from]->setFocus();
  });
  dialog->show();
  dialog->Text1[from]->setFocus();
}

void Frm_L3_H222::listFocused() { SSPnl_Guid_String->clear(); }

void Frm_L3_H222::boxEntered(std::string_view control) {
  // A total has no guidance of its own and leaves the one shown.
  if (control.rfind("imTxt_Danmen_Lbl", 0) == 0) return;
  // Nor has a third-layer count box.
  if (const common::screens::FaceBox* b = faceBox(control); b && !*b->guide) return;
  showGuidance(control);
  if (control.rfind("imTxt_Keishiki", 0) == 0) {
    stirrupZone_ = control[control.size() - 2] - '0';
    SSTab_StirrupKeishiki->setCurrentIndex(0);
  }
}

QString Frm_L3_H222::tidyBox(std::string_view control, const QString& text) const {
  const common::screens::FaceBox* b = faceBox(control);
  return b && b->keyClass == K::Storey ? qt(simpleStorey(s8(text))) : text;
}

void Frm_L3_H222::afterBoxLeft(std::string_view) {
  totals();
  refresh();
}

void Frm_L3_H222::enterPressed(std::string_view control, bool backward) { enterToNeighbour(control, backward); }

std::optional<char32_t> Frm_L3_H222::classKey(int keyClass, char32_t typed) const { return simpleKey(keyClass, typed); }

bool Frm_L3_H222::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::FocusIn)
    for (QPushButton* b : SSCmd_Keishiki)
      if (watched == b) SSPnl_Guid_String->clear();
  for (int i = 0; i < 2; ++i)
    if (watched == imTxt_Danmen_Lbl[i] &&
        (type == QEvent::MouseButtonPress || (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1))) {
      openHaunch(i);
      return true;
    }
  return SimpleListFace::eventFilter(watched, event);
}

QWidget* Frm_L3_H222::fieldBox(std::string_view, int line, int cell) const {
  // The sheet has found the field's cell; the box showing it.
  const std::string box = simpleBoxAt(line, cell);
  return box.empty() ? nullptr : control(box);
}

}  // namespace estimator::lists::beam::screens
