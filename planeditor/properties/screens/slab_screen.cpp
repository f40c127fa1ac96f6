/*
 * Runs one screen for both slab kinds, and the dialog that sets a floor's slope. The constructor
 * makes the controls for the kind and connects them so that an edit goes straight into the
 * SlabForm's record; showValues does the reverse, with showing_ set while the text boxes are
 * filled. The miscellaneous tab is the exception: check stores it just before the form's checks.
 * The slope dialog works on its own drawing and its own copy of the frame and levels, and
 * takeSlope hands these to the form once the dialog was confirmed.
 */
#include "planeditor/properties/screens/slab_screen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "planeditor/properties/screens/formwork_grid.h"
#include "planeditor/properties/screens/misc_takeoff_tab.h"
#include "platform/cad/view/drawing_view.h"
#include "ui/grid/grid.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {

using model::member::I2;

namespace {

// The two slab kinds remember their last tab apart; addTabs takes the matching variable by
// reference.
int floorTab = 0;
int baseFloorTab = 0;

// 配置情報: the wall connection (a floor's has the outer size too), the type and the level; a
// floor's level has its plane or slope.
const ScreenBlock kSlabWallBlocks[] = {{"壁接続時", 0, 0, 0}};
const ScreenBox kFloorWallBoxes[] = {
    {{"optConWl0", {1, 0, 0}}, BoxKind::Option, {}, "内法寸法"},
    {{"optConWl1", {1, 0, 0}}, BoxKind::Option, {}, "芯寸法"},
    {{"optConWl2", {1, 0, 0}, ui::InCell::Packed}, BoxKind::Option, {}, "外寸法"},
};
const ScreenBox kBaseFloorWallBoxes[] = {
    {{"optConWl0", {1, 0, 0}}, BoxKind::Option, {}, "内法寸法"},
    {{"optConWl1", {1, 0, 0}, ui::InCell::Packed}, BoxKind::Option, {}, "芯寸法"},
};
const ScreenBlock kSlabPlaceBlocks[] = {{"タイプ", 0, 0, 0}, {"高低", 0, 0, 0}};
// Positions start with the block number, 1 being the first block of the table and 0 the layout
// handed to layOutBoxes. An Own box is a widget the constructor has already made, matched by its
// object name.
const ScreenBox kSlabPlaceBoxes[] = {
    {{"optPutType0", {1, 0, 0}}, BoxKind::Option, {}, "通常"},
    {{"optPutType1", {1, 0, 0}, ui::InCell::Packed}, BoxKind::Option, {}, "梁上（芯寸法で計算）"},
    {{"lblSL", {2, 0, 0}}, BoxKind::Own},
    {{"txtSL", {2, 0, 1}}},
};
const ScreenBox kFloorKindBoxes[] = {
    {{"optFlrTyp0", {0, 1, 0, "", 0, 2}}, BoxKind::Option, {}, "平面"},
    {{"optFlrTyp1", {0, 1, 0, "", 0, 2}}, BoxKind::Option, {}, "傾斜"},
    {{"cmdSlopeDisp", {0, 1, 2}}, BoxKind::Button, {}, "傾斜設定"},
};

// 拾い情報: the edges' connections; the formwork, the totalling storey and the division; a
// floor's high places and its PC and deck neighbours.
const ScreenBlock kSlabConnectBlocks[] = {{"接続", 0, 0, 0, 1, 2}};
const ScreenBox kSlabConnectBoxes[] = {
    {{"cmbFixTyp0", {1, 1, 1, "Ｘ①"}}, BoxKind::List}, {{"cmbFixSp0", {1, 1, 2}}, BoxKind::List},
    {{"txtFixInf0", {1, 1, 3}}, BoxKind::Number, ui::InputType::Printable},
    {{"cmbFixTyp1", {1, 2, 1, "Ｘ②"}}, BoxKind::List}, {{"cmbFixSp1", {1, 2, 2}}, BoxKind::List},
    {{"txtFixInf1", {1, 2, 3}}, BoxKind::Number, ui::InputType::Printable},
    {{"cmbFixTyp2", {1, 3, 1, "Ｙ①"}}, BoxKind::List}, {{"cmbFixSp2", {1, 3, 2}}, BoxKind::List},
    {{"txtFixInf2", {1, 3, 3}}, BoxKind::Number, ui::InputType::Printable},
    {{"cmbFixTyp3", {1, 4, 1, "Ｙ②"}}, BoxKind::List}, {{"cmbFixSp3", {1, 4, 2}}, BoxKind::List},
    {{"txtFixInf3", {1, 4, 3}}, BoxKind::Number, ui::InputType::Printable},
    {{"ckPrecedence", {1, 5, 3}}, BoxKind::Check, {}, "優先"},
};
const ui::FaceText kSlabConnectTexts[] = {{1, 0, 1, "定着指示"}, {1, 0, 2, "部位"}, {1, 0, 3, "記号・寸法"}};
const ScreenBlock kSlabTakeoffBlocks[] = {{"型枠種別設定", 0, 1, 0, 2, 1}, {"集計階", 0, 1, 1}, {"躯体区分", 0, 2, 1}};
const ScreenBox kSlabTakeoffBoxes[] = {
    {{"vasPModel", {1, 0, 0}}, BoxKind::Own},
    {{"SumKai", {2, 0, 0}}, BoxKind::Number, ui::InputType::CapitalsDigits},
    {{"chkLineRev", {2, 0, 0}}, BoxKind::Check, {}, "短長逆転"},
    {{"txtKubun", {3, 0, 0}, ui::InCell::Packed}, BoxKind::Number, ui::InputType::DigitsOnly},
};
const ScreenBlock kFloorTakeoffBlocks[] = {{"高所", 0, 0, 2}, {"PC、デッキ隣接床指示", 0, 1, 2, 2, 1}};
const ScreenBox kFloorTakeoffBoxes[] = {
    {{"txtKousyoLen", {1, 3, 1}}}, {{"txtKousyoThick", {1, 3, 2}}}, {{"txtKousyoX", {1, 1, 1}}}, {{"txtKousyoY", {1, 1, 2}}},
    {{"cmbPCDekki0", {2, 0, 1, "X①"}}, BoxKind::List}, {{"cmbPCDekki1", {2, 1, 1, "X②"}}, BoxKind::List},
    {{"cmbPCDekki2", {2, 2, 1, "Y①"}}, BoxKind::List}, {{"cmbPCDekki3", {2, 3, 1, "Y②"}}, BoxKind::List},
};
const ui::FaceText kFloorTakeoffTexts[] = {{1, 0, 1, "Ｘ"},    {1, 0, 2, "Ｙ"}, {1, 1, 0, "底"},
                                           {1, 2, 1, "長さ"}, {1, 2, 2, "厚"}, {1, 3, 0, "側面"}};

// An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
// states are set. An id that no button has, such as -1, therefore leaves the whole group clear.
// setChecked does not emit idClicked, so showing a value does not write it back.
void checkOnly(QButtonGroup* group, int id) {
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(group->id(b) == id);
  group->setExclusive(true);
}

// The handlers store the chosen index itself, so the order of the items is part of the stored
// data: inserting one in the middle would change what existing records mean.
QComboBox* fillList(QComboBox* b, const auto& items) {
  for (const char* t : items) b->addItem(QString::fromUtf8(t));
  return b;
}

// An index outside the list clears the box instead of picking an entry: with four items, 3 selects
// the last, while 4 or -1 shows nothing.
void showChoice(QComboBox* b, int i) { b->setCurrentIndex(i >= 0 && i < b->count() ? i : -1); }

}  // namespace

frmEditSpPfloor::frmEditSpPfloor(FormContext& c, int kind, int enterKey, QWidget* parent)
    : PropertyScreen(std::make_unique<SlabForm>(c, kind),
                     kind == model::member::kFloor ? QStringLiteral("床 プロパティ") : QStringLiteral("礎版 プロパティ"),
                     QStringLiteral("床記号"), enterKey, parent) {
  const bool floor = slab().floorSlab();
  addTabs(floor ? floorTab : baseFloorTab);

  // 配置情報
  auto* place = new QWidget(SSTabInf);
  auto* pl = new QVBoxLayout(place);
  // The label must exist under this name before kSlabPlaceBoxes is laid out, since that table
  // places it as an Own box.
  lblSL = new QLabel(QStringLiteral("ＳＬ±床天端"), place);
  lblSL->setObjectName("lblSL");
  layOutBoxes(pl, kSlabWallBlocks, floor ? std::span<const ScreenBox>(kFloorWallBoxes) : std::span<const ScreenBox>(kBaseFloorWallBoxes));
  // A footing slab has two wall choices, so optConWl[2] stays null there.
  groups_[0] = optionGroup("optConWl", std::span(optConWl).first(floor ? 3 : 2));
  // Entry 0 of the result is the layout passed in and the blocks follow, so entry 2 is the grid of
  // the second block, 高低. The floor's plane and slope controls go into that same grid below.
  QGridLayout* hl = layOutBoxes(pl, kSlabPlaceBlocks, kSlabPlaceBoxes)[2];
  groups_[1] = optionGroup("optPutType", optPutType);
  txtSL = numberAt("txtSL");
  if (floor) {
    layOutBoxes(hl, {}, kFloorKindBoxes);
    groups_[2] = optionGroup("optFlrTyp", optFlrTyp);
    cmdSlopeDisp = boxAs<QPushButton>("cmdSlopeDisp");
  }
  hl->setColumnStretch(3, 1);
  pl->addStretch(1);
  SSTabInf->addPage(QStringLiteral("配置情報"), place);

  // 拾い情報
  auto* takeoff = new QWidget(SSTabInf);
  // Entry 0 is the page's own grid, kept so that the later tables can add their blocks beside this
  // one.
  auto* kl = layOutBoxes(new QGridLayout(takeoff), kSlabConnectBlocks, kSlabConnectBoxes, kSlabConnectTexts)[0];
  for (std::size_t i = 0; i < 4; ++i) {
    cmbFixTyp[i] = fillList(boxAs<QComboBox>(indexed("cmbFixTyp", i)), kSlabFixTypes);
    cmbFixSp[i] = fillList(boxAs<QComboBox>(indexed("cmbFixSp", i)), kSlabFixMembers);
    txtFixInf[i] = numberAt(indexed("txtFixInf", i));
  }
  ckPrecedence = boxAs<QCheckBox>("ckPrecedence");
  // The grid is made before kSlabTakeoffBoxes is laid out, because that table places it by name.
  vasPModel = formworkGrid(takeoff, "vasPModel", QStringLiteral("型枠種別"),
                           {QStringLiteral("底"), QStringLiteral("上"), QStringLiteral("横")}, slab().formwork);
  vasPModel->setColumnHidden(2, true);
  layOutBoxes(kl, kSlabTakeoffBlocks, kSlabTakeoffBoxes);
  SumKai = numberAt("SumKai");
  chkLineRev = boxAs<QCheckBox>("chkLineRev");
  txtKubun = numberAt("txtKubun");
  if (floor) {
    layOutBoxes(kl, kFloorTakeoffBlocks, kFloorTakeoffBoxes, kFloorTakeoffTexts);
    // The names follow the order of the record's Kousyo array (length, thickness, X, Y), not the
    // order on the screen, as the index i is used for both.
    const char* names[] = {"txtKousyoLen", "txtKousyoThick", "txtKousyoX", "txtKousyoY"};
    for (std::size_t i = 0; i < 4; ++i) {
      txtKousyo[i] = numberAt(names[i]);
      cmbPCDekki[i] = fillList(boxAs<QComboBox>(indexed("cmbPCDekki", i)), kSlabPCDeck);
    }
  }
  kl->setRowStretch(3, 1);
  SSTabInf->addPage(QStringLiteral("拾い情報"), takeoff);
  zatu = new MiscTakeoffTab(slab().kind(), SSTabInf);
  SSTabInf->addPage(QStringLiteral("雑入力"), zatu);
  SSTabInf->setCurrent(floor ? floorTab : baseFloorTab, false);
  addCountLabel();

  auto& f = slab();
  connect(groups_[0], &QButtonGroup::idClicked, this, [this](int i) { slab().setWallConnect(i); });
  connect(groups_[1], &QButtonGroup::idClicked, this, [this](int i) { slab().setPutType(i); });
  if (floor) {
    // The type is stored first, because showLevel reads it back from the record to decide which
    // level controls are enabled.
    connect(groups_[2], &QButtonGroup::idClicked, this, [this](int i) {
      slab().setFloorType(i);
      showLevel();
    });
    connect(cmdSlopeDisp, &QPushButton::clicked, this, &frmEditSpPfloor::openSlope);
  }
  // textChanged fires for setText as well as for typing; the showing_ test keeps a value that is
  // merely being displayed from being stored as an edit.
  connect(txtSL, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!showing_) slab().slab().SL = t.toStdString();
  });
  for (std::size_t i = 0; i < 4; ++i) {
    // activated is emitted for the user's choice and not for setCurrentIndex, so the lists need no
    // showing_ test, and a box shown empty leaves its stored value alone.
    connect(cmbFixTyp[i], &QComboBox::activated, this,
            [this, i](int t) { slab().slab().Fix.FixTyp[i] = static_cast<I2>(t); });
    connect(cmbFixSp[i], &QComboBox::activated, this,
            [this, i](int t) { slab().slab().Fix.FixSp[i] = static_cast<I2>(t); });
    connect(txtFixInf[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (!showing_) slab().slab().Fix.FixInf[i] = t.toStdString();
    });
    // The controls below are made for a floor slab alone; on a footing slab their pointers are
    // null and connecting them would fail.
    if (!floor) continue;
    connect(txtKousyo[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (!showing_) slab().slab().Kousyo[i] = t.toStdString();
    });
    // The choice is kept as text: picking the third item stores "2", which showValues turns back
    // into an index.
    connect(cmbPCDekki[i], &QComboBox::activated, this,
            [this, i](int t) { slab().slab().PCDekki[i] = std::to_string(t); });
  }
  connect(ckPrecedence, &QCheckBox::clicked, this,
          [this](bool on) { slab().slab().Fix.Precedence = static_cast<I2>(on ? 1 : 0); });
  connect(chkLineRev, &QCheckBox::clicked, this, [this](bool on) { slab().slab().LineRev = static_cast<I2>(on ? 1 : 0); });
  connect(SumKai, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!showing_) slab().slab().SumKai = t.toStdString();
  });
  connect(txtKubun, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!showing_) slab().slab().Kubun = t.toStdString();
  });
  // Grid rows count from 1 and PModel from 0: row 1 edits PModel[0] and row 3 edits PModel[2].
  bindFormwork(*vasPModel, f.formwork, 3,
               [this](int r) -> I2& { return slab().slab().PModel[static_cast<std::size_t>(r - 1)]; });
  setFixedSize(sizeHint());
}

frmEditSpPfloor::~frmEditSpPfloor() = default;

// The single level applies to a footing slab or a plane floor; with a slope the two levels of the
// slope window take its place, so the box is greyed.
void frmEditSpPfloor::showLevel() {
  auto& f = slab();
  const bool flat = !f.floorSlab() || f.slab().FlrTyp == 0;
  lblSL->setEnabled(flat);
  txtSL->setEnabled(flat);
  // A footing slab must leave here, as it has neither the slope option nor the slope button.
  if (!f.floorSlab()) return;
  optFlrTyp[1]->setEnabled(f.slopeOffered());
  cmdSlopeDisp->setEnabled(f.slopeOffered() && f.slab().FlrTyp == 1);
}

void frmEditSpPfloor::showValues() {
  auto& f = slab();
  auto& s = f.slab();
  showing_ = true;
  txtSL->setText(qt(s.SL));
  checkOnly(groups_[0], s.ConWl);
  checkOnly(groups_[1], s.PutType);
  if (f.floorSlab()) checkOnly(groups_[2], s.FlrTyp);
  showLevel();
  ckPrecedence->setChecked(s.Fix.Precedence == 1);
  for (std::size_t i = 0; i < 4; ++i) {
    showChoice(cmbFixTyp[i], s.Fix.FixTyp[i]);
    showChoice(cmbFixSp[i], s.Fix.FixSp[i]);
    txtFixInf[i]->setText(qt(s.Fix.FixInf[i]));
    if (!f.floorSlab()) continue;
    txtKousyo[i]->setText(qt(s.Kousyo[i]));
    // Text that holds no number gives -1, which shows the list without a choice.
    const auto pc = boxNumber(s.PCDekki[i]);
    showChoice(cmbPCDekki[i], pc ? static_cast<int>(*pc) : -1);
  }
  SumKai->setText(qt(s.SumKai));
  chkLineRev->setChecked(s.LineRev == 1);
  txtKubun->setText(qt(s.Kubun));
  showing_ = false;
  showFormwork(*vasPModel, f.formwork, s.PModel.data(), 3);
  showCount();
  zatu->showEntry(s.Zatu, f.areaMode());
}

// Only the miscellaneous tab needs storing, since the other controls wrote to the record as they
// were edited. In area mode it is left out, so the record's own entry stays as it was.
std::optional<PropertyScreen::Refusal> frmEditSpPfloor::check() {
  auto& f = slab();
  if (!f.areaMode()) zatu->store(f.slab().Zatu);
  if (const auto r = f.confirmChecks()) return Refusal{qt(r->text), r->titled};
  return std::nullopt;
}

// Opens with the record's present frame and levels. If no outline can be read, the window is not
// shown and the record stays unchanged.
void frmEditSpPfloor::openSlope() {
  auto& s = slab().slab();
  frmEditSpFlrSlope w(this);
  if (!w.SetInitialInf(slab().context().drawing, slab().working.GroupName, s.SlopeFrm, {s.SlopeSL[0], s.SlopeSL[1]}))
    return;
  w.exec();
  takeSlope(w);
}

// The flag is set by OK alone, so a window cancelled or closed changes nothing, even after clicks
// and typing in it.
void frmEditSpPfloor::takeSlope(const frmEditSpFlrSlope& w) {
  if (w.gs_bSubRet) slab().takeSlope(w.gs_nSlopeFrm, w.gs_cSLvalue);
}

// 床傾斜設定

frmEditSpFlrSlope::frmEditSpFlrSlope(QWidget* parent) : QDialog(parent) {
  setObjectName("frmEditSpFlrSlope");
  setWindowTitle(QStringLiteral("床傾斜設定"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* l = new QVBoxLayout(this);
  CADBslope = new platform::cad::view::DrawingView(this);
  CADBslope->setObjectName("CADBslope");
  CADBslope->setFixedSize(420, 300);
  // The view shows the dialog's own document, so the outline and labels added in SetInitialInf
  // never enter the plan.
  CADBslope->setDocument(&drawing_);
  l->addWidget(CADBslope);
  auto* boxes = new QHBoxLayout;
  const QString captions[] = {QStringLiteral("SL①±："), QStringLiteral("SL②±：")};
  for (std::size_t i = 0; i < 2; ++i) {
    boxes->addWidget(new QLabel(captions[i], this));
    txtSL[i] = numberBox(this, QStringLiteral("txtSL%1").arg(i), int(ui::InputType::SignedDecimal));
    boxes->addWidget(txtSL[i]);
    // A box without a number keeps the last number.
    connect(txtSL[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      // Clearing a box that read 50 thus leaves "50" as the level that OK hands over.
      if (boxNumber(t.toStdString())) gs_cSLvalue[i] = t.toStdString();
    });
  }
  boxes->addStretch(1);
  l->addLayout(boxes);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cmdOK = new QPushButton(QStringLiteral("確定"), this);
  cmdOK->setObjectName("cmdOK");
  CmdCancel = new QPushButton(QStringLiteral("取消"), this);
  CmdCancel->setObjectName("CmdCancel");
  buttons->addWidget(cmdOK);
  buttons->addWidget(CmdCancel);
  l->addLayout(buttons);
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    gs_bSubRet = true;
    accept();
  });
  connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(CADBslope, &platform::cad::view::DrawingView::mousePress, this,
          [this](int, int, double x, double y) { clickAt({x, y}); });
  setFixedSize(sizeHint());
}

frmEditSpFlrSlope::~frmEditSpFlrSlope() = default;

// Reads the slab's outline from the plan and builds the picture from it. The flag is reset before
// either early return, so a failed start cannot pass for a confirmed one.
bool frmEditSpFlrSlope::SetInitialInf(const platform::cad::Document& plan, const std::string& group, int frame,
                                      const std::array<std::string, 2>& levels) {
  gs_bSubRet = false;
  if (group.empty()) return false;
  const auto o = slopeOutline(plan, group);
  if (!o) return false;
  outline_ = *o;
  gs_nSlopeFrm = frame;
  gs_cSLvalue = levels;
  auto& attr = drawing_.attributes();
  attr.textHeight = attr.textWidth = 150;
  for (const SlopeLine& line : outline_.lines) drawing_.addLine(line.a, line.b);
  const char* names[] = {"SL①±", "SL②±"};
  // Labels for both frames are added at once; showLabels then only switches their visibility, so a
  // click needs no new elements.
  for (std::size_t f = 0; f < 2; ++f)
    for (std::size_t i = 0; i < 2; ++i) labels_[f][i] = drawing_.addText(outline_.labels[f][i], names[i]);
  // Setting the text runs the textChanged handler, which stores the same number again; a level
  // without a number stays in gs_cSLvalue as it was passed in.
  for (std::size_t i = 0; i < 2; ++i) txtSL[i]->setText(qt(levels[i]));
  // The outline with a margin round it.
  double x1 = outline_.lines[0].a.x, y1 = outline_.lines[0].a.y, x2 = x1, y2 = y1;
  for (const SlopeLine& line : outline_.lines)
    for (const auto& q : {line.a, line.b})
      x1 = std::min(x1, q.x), y1 = std::min(y1, q.y), x2 = std::max(x2, q.x), y2 = std::max(y2, q.y);
  // The margin is a fifth of the longer side, on all four sides: an outline of 6000 by 4000 gets
  // 1200, so the area asked for is 8400 by 6400.
  const double margin = 0.2 * std::max(x2 - x1, y2 - y1);
  CADBslope->zoomRect({x1 - margin, y1 - margin}, {x2 + margin, y2 + margin});
  showLabels();
  return true;
}

void frmEditSpFlrSlope::showLabels() {
  // Frame 0 shows the first pair of labels and any other value the second: for frame 1 the
  // comparison is false for f = 0 and true for f = 1.
  for (int f = 0; f < 2; ++f)
    for (const auto no : labels_[static_cast<std::size_t>(f)]) drawing_.setVisible(no, (gs_nSlopeFrm == 0) == (f == 0));
  CADBslope->reDraw();
}

// Testing one label is enough, as showLabels switches the two of a frame together; a missing
// element counts as not shown.
bool frmEditSpFlrSlope::labelsShown(int frame) const {
  const platform::cad::Element* e = drawing_.element(labels_[frame == 0 ? 0 : 1][0]);
  return e && e->visible;
}

void frmEditSpFlrSlope::clickAt(platform::cad::Point p) {
  const auto view = CADBslope->viewArea();
  // Five pixels of the drawing as shown.
  const double tolerance = 5 * (view.x2 - view.x1) / std::max(1, CADBslope->width());
  // A click near no edge gives no frame, and the present choice stays.
  if (const auto f = slopeFrameAt(outline_, p, tolerance)) {
    gs_nSlopeFrm = *f;
    showLabels();
  }
}

}  // namespace planeditor::properties::screens
