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

const char* const kGroupGuides[6][2] = {{"短辺方向上端端部", "短辺方向下端端部"}, {"短辺方向上端中央", "短辺方向下端中央"},
                                        {"短辺方向上端柱列", "短辺方向下端柱列"}, {"長辺方向上端端部", "長辺方向下端端部"},
                                        {"長辺方向上端中央", "長辺方向下端中央"}, {"長辺方向上端柱列", "長辺方向下端柱列"}};

// The boxes in their Enter order: the header, the bars group by group (the pattern disables
// and passes over the ones it does not use), then the slab-kind page (its closed deck boxes
// passed over; hidden with its page).
std::vector<common::screens::FaceBox> makeBoxes() {
  static std::vector<std::string> names;  // the FaceBox table points at these
  std::vector<common::screens::FaceBox> b = {
      {"Cmb_Bui", "部位", 0, true},          {"imTxt_Kigou", "記号", 0, true},    {"imTxt_Kai(0)", "階(1)", 0, true},
      {"imTxt_Kai(1)", "階(1)", 0, true},    {"imTxt_Atsu", "厚", 0, true},       {"imTxt_Katamoti", "片持指示", 0, true},
      {"Cmb_Katawaku", "型枠種別", 0, true}, {"imTxt_Haikin", "SWE", 0, true},
  };
  names.reserve(36);
  for (int k = 0; k < 6; ++k)
    for (int f = 0; f < 2; ++f)
      for (const std::string& n : {keiBox(k, f, 0), keiBox(k, f, 1), pitchBox(k, f)}) {
        names.push_back(n);
        b.push_back({names.back().c_str(), kGroupGuides[k][f], 0, true});
      }
  for (const common::screens::FaceBox& x :
       {common::screens::FaceBox{"imtSlbType", "床種別", 0, true}, {"imtMinusThick", "減厚分", 0, true},
        {"imtOmuniaThick", "オムニア厚", 0, true}, {"imtKakari", "かかり代", 0, true}, {"CmbWire", "メッシュ材種", 0, true}})
    b.push_back(x);
  return b;
}

const std::vector<common::screens::FaceBox>& faceBoxes() {
  static const std::vector<common::screens::FaceBox> boxes = makeBoxes();
  return boxes;
}

// The bar group and face of a bar box; -1 for another box.
int groupOf(std::string_view control, int* face = nullptr) {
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

const char* const kCantileverCaptions[5][2] = {{"短辺　１辺", "長辺　接続なし"}, {"短辺　１辺", "長辺　１辺"},
                                               {"短辺　１辺", "長辺　２辺"},     {"短辺　接続なし", "長辺　１辺"},
                                               {"短辺　２辺", "長辺　１辺"}};
const char* const kSlabCaptions[7] = {"1:RC", "2:F-ﾃﾞｯｷ", "3:ﾄﾗｽ筋", "4:合成", "5:ﾊｰﾌPC", "6:ﾌﾙPC", "7:置ｽﾗﾌﾞ"};

int fieldWidth(std::string_view control) {
  for (const common::MarkField& f : simpleFloorFields())
    if (f.control == control) return f.width;
  return 1;
}

}  // namespace

Frm_L4_H222::Frm_L4_H222(project::screens::ScreenContext& context, Frm_L4& sheet,
                         std::optional<shell::guide::GuideSettings> guide, QWidget* parent)
    : SimpleListFace(QStringLiteral("Frm_L4_H222"), context, sheet, std::move(guide), "床", parent) {
  setWindowTitle(QStringLiteral("床リスト（簡易モード）"));
  auto* body = new QHBoxLayout(common::screens::scrolledFace(*this, QSize(15180, 9165)));
  const auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
  const auto makeBox = [this](const std::string& control) {
    QLineEdit* e = addBox(control, fieldWidth(control), 16);
    connect(e, &QLineEdit::textChanged, this, [this, control](const QString& t) {
      mark_.boxes[control] = s8(t);
      if (loading_) return;
      if (control == "imTxt_Haikin" || control == "imTxt_Katamoti" || control == "imtSlbType") Danmen_ZuSet();
      if (control == "imtSlbType") slabKindEnabled();
    });
    return e;
  };
  const auto makeCombo = [this](const char* control) {
    auto* c = new QComboBox(this);
    c->setEditable(true);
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
  auto* sg = new QGridLayout(sectionBlock);
  Cmb_Bui = makeCombo("Cmb_Bui");
  sg->addWidget(label("部位"), 0, 0);
  sg->addWidget(Cmb_Bui, 0, 1, 1, 2);
  sg->addWidget(label("記号"), 1, 0);
  Label1 = new QLabel(QStringLiteral("S"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  sg->addWidget(Label1, 1, 1);
  sg->addWidget(makeBox("imTxt_Kigou"), 1, 2);
  sg->addWidget(label("階"), 2, 0);
  auto* storeys = new QHBoxLayout;
  storeys->addWidget(label("最下階"));
  storeys->addWidget(makeBox("imTxt_Kai(0)"));
  storeys->addWidget(label("～ 最上階"));
  storeys->addWidget(makeBox("imTxt_Kai(1)"));
  storeys->addStretch();
  sg->addLayout(storeys, 2, 1, 1, 2);
  sg->addWidget(label("厚"), 3, 0);
  auto* thick = new QHBoxLayout;
  thick->addWidget(makeBox("imTxt_Atsu"));
  thick->addWidget(label("mm"));
  thick->addStretch();
  sg->addLayout(thick, 3, 1, 1, 2);
  sg->addWidget(label("片持指示"), 4, 0);
  sg->addWidget(makeBox("imTxt_Katamoti"), 4, 1);
  sg->addWidget(label("型枠"), 5, 0);
  Cmb_Katawaku = makeCombo("Cmb_Katawaku");
  sg->addWidget(Cmb_Katawaku, 5, 1, 1, 2);
  SSPnl_SEQ = new QLabel(this);
  SSPnl_SEQ->setObjectName(QStringLiteral("SSPnl_SEQ"));
  SSPnl_SEQ->setFrameShape(QFrame::Panel);
  SSPnl_SEQ->setFrameShadow(QFrame::Sunken);
  SSPnl_SEQ->setMinimumWidth(50);
  sg->addWidget(label("SEQ"), 6, 0);
  sg->addWidget(SSPnl_SEQ, 6, 1);
  section_ = new FloorSectionView(this);
  section_->setObjectName(QStringLiteral("SSPnl_Danmen_Picture"));
  section_->setFixedSize(300, 110);
  sg->addWidget(section_, 0, 3, 7, 1);
  middle->addWidget(sectionBlock);

  auto* barsBlock = new QGroupBox(QStringLiteral("鉄筋情報"), this);
  headers_.push_back(barsBlock);
  auto* bg = new QGridLayout(barsBlock);
  bg->setVerticalSpacing(1);
  const char* zones[] = {"端部", "中央", "柱列"};
  for (int side = 0; side < 2; ++side) {
    const int col0 = 2 + side * 3;
    bg->addWidget(label(side == 0 ? "短辺" : "長辺"), 0, col0, 1, 3, Qt::AlignHCenter);
    bg->addWidget(label("径①"), 1, col0);
    bg->addWidget(label("径②"), 1, col0 + 1);
    bg->addWidget(label("ﾋﾟｯﾁ(mm)"), 1, col0 + 2);
  }
  for (int zone = 0; zone < 3; ++zone)
    for (int f = 0; f < 2; ++f) {
      const int row = 2 + zone * 2 + f;
      if (f == 0) bg->addWidget(label(zones[zone]), row, 0);
      bg->addWidget(label(f == 0 ? "上端" : "下端"), row, 1);
      for (int side = 0; side < 2; ++side) {
        const int k = side * 3 + zone, col0 = 2 + side * 3;
        bg->addWidget(makeBox(keiBox(k, f, 0)), row, col0);
        bg->addWidget(makeBox(keiBox(k, f, 1)), row, col0 + 1);
        bg->addWidget(makeBox(pitchBox(k, f)), row, col0 + 2);
      }
    }
  bg->addWidget(label("配筋(SWE)"), 8, 0, 1, 2);
  bg->addWidget(makeBox("imTxt_Haikin"), 8, 2);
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
    b->setFocusPolicy(Qt::NoFocus);
    cp->addWidget(b, i / 2, i % 2);
    cantileverButtons_.push_back(b);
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
      paintSlabPicture(p, QRectF(0, 0, 64, 24), PictureFace::Card, false, {}, slabKindOverlay("", " ", i));
    }
    b->setIcon(icon);
    b->setIconSize(icon.size());
    spg->addWidget(b, (i - 1) / 2, (i - 1) % 2);
    slabButtons_.push_back(b);
    connect(b, &QPushButton::clicked, this, [this, i] {
      box("imtSlbType")->setText(QString::number(i));
      writeAndList();
    });
  }
  auto* kinds = new QGridLayout;
  int r = 0;
  for (const char* n : {"imtSlbType", "imtKakari", "imtMinusThick", "imtOmuniaThick"}) {
    static const std::map<std::string, const char*> captions = {
        {"imtSlbType", "床種別"}, {"imtKakari", "かかり代"}, {"imtMinusThick", "減厚分"}, {"imtOmuniaThick", "オムニア厚"}};
    kinds->addWidget(new QLabel(QString::fromUtf8(captions.at(n)), slabPage), r, 0);
    QLineEdit* e = makeBox(n);
    e->setParent(slabPage);
    kinds->addWidget(e, r++, 1);
  }
  kinds->addWidget(new QLabel(QStringLiteral("メッシュ"), slabPage), r, 0);
  CmbWire = makeCombo("CmbWire");
  CmbWire->setParent(slabPage);
  kinds->addWidget(CmbWire, r, 1);
  spg->addLayout(kinds, 4, 0, 1, 2);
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
}

Frm_L4_H222::~Frm_L4_H222() = default;

void Frm_L4_H222::fillCombos() {
  const QSignalBlocker a(Cmb_Bui), b(Cmb_Katawaku), c(CmbWire);
  Cmb_Bui->addItems({QString::fromUtf8(kFloorSlabEntry), QString::fromUtf8(kFloorFootingEntry)});
  const common::screens::ProjectLists lists = common::screens::readProjectLists(ctx_);
  Cmb_Katawaku->addItem(QString());
  Cmb_Katawaku->addItem(QStringLiteral("0 底型枠なし"));
  for (int i = 1; i < lists.formworks.size(); ++i) Cmb_Katawaku->addItem(lists.formworks[i]);
  CmbWire->addItem(QStringLiteral(" "));
  try {
    for (const auto row : ctx_.project.query("SELECT ワイヤーコード AS c, ifnull(変更名称, '') AS n FROM 物件概要３ワイヤー "
                                             "WHERE 選択区分 = 1 AND ワイヤーコード IN (4, 5, 6) ORDER BY ワイヤーコード"))
      CmbWire->addItem(qt(row.text("c") + " " + shell::trimSpaces(row.text("n"))));
  } catch (const std::exception&) {
    // A project without the table offers the blank entry alone.
  }
}

QString Frm_L4_H222::comboText(QComboBox* c) const { return c->currentText(); }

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



void Frm_L4_H222::Sub2_Show() {
  loadAllowed_ = true;
  Get_Ssp();
  paintFaceColours(headers_, SSTab_KatamotiType->widget(0));
}

void Frm_L4_H222::Get_Ssp() {
  if (!sheet_) return;
  const std::vector<std::u32string> lines = markLines();
  if (lines.size() < 2) return;
  const SimpleFloor loaded = readSimpleFloor(lines[0], lines[1]);
  loading_ = true;
  for (const auto& [control, e] : boxes_) e->setText(qt(loaded.text(control)));
  setCombo(Cmb_Bui, loaded.text("Cmb_Bui"));
  setCombo(Cmb_Katawaku, loaded.text("Cmb_Katawaku"));
  setCombo(CmbWire, loaded.text("CmbWire"));
  mark_ = loaded;
  loading_ = false;
  SSPnl_SEQ->setText(qt(common::markCells(lines[0], 133, 4)).trimmed());
  slabKindEnabled();
  Danmen_ZuSet();
}

void Frm_L4_H222::SSP_PRN() {
  if (!sheet_ || unloading_) return;
  ui::Grid& ss = *sheet_->SS;
  const int r = markRow();
  if (r + 1 > ss.rowCount() || mark_.snapshot.size() < 2) return;
  for (const auto& [control, e] : boxes_) mark_.boxes[control] = s8(e->text());
  for (QComboBox* c : {Cmb_Bui, Cmb_Katawaku, CmbWire}) mark_.boxes[s8(c->objectName())] = s8(comboText(c));
  std::vector<std::u32string> lines = markLines();
  writeSimpleFloor(mark_, lines[0], lines[1]);
  ui::Grid::RedrawOff off(ss);
  const auto put = [&ss](int row, int c, char32_t ch) {
    const QString cell = QString::fromStdU32String(std::u32string(1, ch));
    const QString now = ss.text(row, c);
    if (now != cell && !(now.isEmpty() && cell == QStringLiteral(" "))) ss.setText(row, c, cell);
  };
  for (int c = 3; c <= 132; ++c) put(r, c, lines[0][std::size_t(c - 1)]);
  for (int c = 3; c <= 131; ++c)
    if (!ss.isLocked(r + 1, c) || c == 96) put(r + 1, c, lines[1][std::size_t(c - 1)]);
}

void Frm_L4_H222::writeAndList() {
  SSP_PRN();
  ListDisplay();
  RowPositionSet();
}

void Frm_L4_H222::Danmen_ZuSet() {
  const std::string part = s8(comboText(Cmb_Bui)), swe = mark_.text("imTxt_Haikin");
  sectionKey_ = sectionPictureKey(part, mark_.text("imTxt_Katamoti"), swe, mark_.text("imtSlbType"));
  const SectionDrawing d = sectionDrawing(sectionKey_);
  section_->show(d.picture, d.bars, d.cantilever, d.overlay);
  Label1->setText(isFootingSlab(part) ? QStringLiteral("FS") : QStringLiteral("S"));
  // The bars the pattern does not use are greyed.
  for (int k = 0; k < 6; ++k)
    for (int f = 0; f < 2; ++f) {
      const bool on = barBoxEnabled(swe, k, f);
      for (const std::string& n : {keiBox(k, f, 0), keiBox(k, f, 1), pitchBox(k, f)})
        if (QLineEdit* e = box(n)) {
          e->setEnabled(on);
          QPalette p = e->palette();
          p.setColor(QPalette::Base, on ? palette().color(QPalette::Base) : QColor(0xC0, 0xC0, 0xC0));
          e->setPalette(p);
        }
    }
}

void Frm_L4_H222::slabKindEnabled() {
  const std::string kind = shell::trimSpaces(mark_.text("imtSlbType"));
  const DeckFields open = deckFields(kind.empty() ? 1 : slabKindOf(kind));
  for (const auto& [name, on] : {std::pair{"imtKakari", open.bearing}, {"imtMinusThick", open.reduction}, {"imtOmuniaThick", open.plank}})
    if (QLineEdit* e = box(name)) {
      e->setEnabled(on);
      QPalette p = e->palette();
      p.setColor(QPalette::Base, on ? QColor(Qt::white) : QColor(0xC0, 0xC0, 0xC0));
      e->setPalette(p);
    }
}

void Frm_L4_H222::ListDisplay() {
  if (!sheet_) return;
  const std::vector<FloorListRow> list = floorMarkList(common::screens::sheetRowImages(*sheet_));
  filling_ = true;
  {
    ui::Grid::RedrawOff off(*TSS);
    TSS->setRowCount(0);
    TSS->setRowCount(int(list.size()));
    std::vector<QStringList> cells;
    for (const FloorListRow& m : list)
      cells.push_back({QString::number(m.number), qt(m.part), qt(m.mark), qt(m.from), qt(m.to), qt(m.seq)});
    TSS->setBlock(1, 1, cells);
  }
  filling_ = false;
}

void Frm_L4_H222::beforeListCommand() {
  // Leaving a mark without a name: the "W" it showed as a start is not kept.
  clearPatternOfUnnamedMark(mark_);
  if (shell::trimSpaces(mark_.text("imTxt_Kigou")).empty()) box("imTxt_Haikin")->setText(QString());
  SSP_PRN();
}

void Frm_L4_H222::chooseMark(int n) {
  if (!sheet_ || n < 1 || 2 * n > sheet_->SS->rowCount()) return;
  beforeListCommand();
  SimpleListFace::chooseMark(n);
}

bool Frm_L4_H222::Kani_Check() {
  if (!checkOn() || !sheet_) return true;
  beforeListCommand();
  const std::optional<SimpleFloorFinding> found = simpleFloorCheck(mark_, markLines(), storeys_);
  if (box("imTxt_Atsu")->text() != qt(mark_.text("imTxt_Atsu"))) box("imTxt_Atsu")->setText(qt(mark_.text("imTxt_Atsu")));
  if (!found) return true;
  const ui::Message question{QStringLiteral("入力エラー"), guideText(kCheckSection, found->key), ui::Icon::Exclamation,
                             ui::Buttons::YesNo, ui::Answer::No};
  const bool yes = ui::messages().show(question) == ui::Answer::Yes;
  if (QLineEdit* e = box(found->box)) e->setFocus();
  return yes;
}

QString Frm_L4_H222::tidyBox(std::string_view control, const QString& text) const {
  if (control.starts_with("imTxt_Kai(")) return qt(common::storeyBoxText(s8(text)));
  return text;
}

bool Frm_L4_H222::passedOver(std::string_view control) const {
  const int g = groupOf(control);
  return g >= 0 && barGroupPassedOver(mark_.text("imTxt_Haikin"), g);
}

void Frm_L4_H222::listFocused() { showGuidance("TSS"); }

void Frm_L4_H222::boxEntered(std::string_view control) {
  showGuidance(control);
  // 片持指示 shows the cantilever types.
  if (control == "imTxt_Katamoti") SSTab_KatamotiType->setCurrentIndex(0);
}

void Frm_L4_H222::enterPressed(std::string_view control, bool backward) { enterToNeighbour(control, backward); }

std::optional<char32_t> Frm_L4_H222::keyTaken(std::string_view control, char32_t typed) const {
  return simpleFloorKey(control, typed);
}

}  // namespace estimator::lists::floor::screens
