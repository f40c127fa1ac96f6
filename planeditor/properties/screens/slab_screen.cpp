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

int floorTab = 0;
int baseFloorTab = 0;

// Options of one choice in a frame; a choice outside them (-1, mixed) checks none.
QButtonGroup* options(QGroupBox* frame, QBoxLayout* layout, const QStringList& texts, const QString& name,
                      QRadioButton** out) {
  auto* group = new QButtonGroup(frame);
  for (int i = 0; i < texts.size(); ++i) {
    out[i] = new QRadioButton(texts[i], frame);
    out[i]->setObjectName(QStringLiteral("%1%2").arg(name).arg(i));
    group->addButton(out[i], i);
    layout->addWidget(out[i]);
  }
  return group;
}

void checkOnly(QButtonGroup* group, int id) {
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(group->id(b) == id);
  group->setExclusive(true);
}

QComboBox* listBox(QWidget* parent, const QString& name, const auto& items) {
  auto* b = new QComboBox(parent);
  b->setObjectName(name);
  for (const char* t : items) b->addItem(QString::fromUtf8(t));
  return b;
}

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
  auto* wall = new QGroupBox(QStringLiteral("壁接続時"), place);
  auto* wl = new QHBoxLayout(wall);
  QStringList walls{QStringLiteral("内法寸法"), QStringLiteral("芯寸法")};
  if (floor) walls << QStringLiteral("外寸法");
  groups_[0] = options(wall, wl, walls, "optConWl", optConWl.data());
  wl->addStretch(1);
  pl->addWidget(wall);
  auto* type = new QGroupBox(QStringLiteral("タイプ"), place);
  auto* tl = new QHBoxLayout(type);
  groups_[1] = options(type, tl, {QStringLiteral("通常"), QStringLiteral("梁上（芯寸法で計算）")}, "optPutType",
                       optPutType.data());
  tl->addStretch(1);
  pl->addWidget(type);
  auto* high = new QGroupBox(QStringLiteral("高低"), place);
  auto* hl = new QGridLayout(high);
  lblSL = new QLabel(QStringLiteral("ＳＬ±床天端"), high);
  lblSL->setObjectName("lblSL");
  txtSL = numberBox(high, "txtSL", int(ui::InputType::SignedDecimal));
  hl->addWidget(lblSL, 0, 0);
  hl->addWidget(txtSL, 0, 1);
  if (floor) {
    auto* kinds = new QHBoxLayout;
    groups_[2] = options(high, kinds, {QStringLiteral("平面"), QStringLiteral("傾斜")}, "optFlrTyp", optFlrTyp.data());
    hl->addLayout(kinds, 1, 0, 1, 2);
    cmdSlopeDisp = new QPushButton(QStringLiteral("傾斜設定"), high);
    cmdSlopeDisp->setObjectName("cmdSlopeDisp");
    hl->addWidget(cmdSlopeDisp, 1, 2);
  }
  hl->setColumnStretch(3, 1);
  pl->addWidget(high);
  pl->addStretch(1);
  SSTabInf->addPage(QStringLiteral("配置情報"), place);

  // 拾い情報
  auto* takeoff = new QWidget(SSTabInf);
  auto* kl = new QGridLayout(takeoff);
  auto* con = new QGroupBox(QStringLiteral("接続"), takeoff);
  auto* cl = new QGridLayout(con);
  cl->addWidget(new QLabel(QStringLiteral("定着指示"), con), 0, 1);
  cl->addWidget(new QLabel(QStringLiteral("部位"), con), 0, 2);
  cl->addWidget(new QLabel(QStringLiteral("記号・寸法"), con), 0, 3);
  const QString edges[] = {QStringLiteral("Ｘ①"), QStringLiteral("Ｘ②"), QStringLiteral("Ｙ①"), QStringLiteral("Ｙ②")};
  for (std::size_t i = 0; i < 4; ++i) {
    const int r = static_cast<int>(i) + 1;
    cl->addWidget(new QLabel(edges[i], con), r, 0);
    cmbFixTyp[i] = listBox(con, QStringLiteral("cmbFixTyp%1").arg(i), kSlabFixTypes);
    cmbFixSp[i] = listBox(con, QStringLiteral("cmbFixSp%1").arg(i), kSlabFixMembers);
    txtFixInf[i] = numberBox(con, QStringLiteral("txtFixInf%1").arg(i), int(ui::InputType::Printable));
    cl->addWidget(cmbFixTyp[i], r, 1);
    cl->addWidget(cmbFixSp[i], r, 2);
    cl->addWidget(txtFixInf[i], r, 3);
  }
  ckPrecedence = new QCheckBox(QStringLiteral("優先"), con);
  ckPrecedence->setObjectName("ckPrecedence");
  cl->addWidget(ckPrecedence, 5, 3);
  kl->addWidget(con, 0, 0, 1, 2);
  auto* forms = new QGroupBox(QStringLiteral("型枠種別設定"), takeoff);
  auto* fl = new QVBoxLayout(forms);
  vasPModel = formworkGrid(forms, "vasPModel", QStringLiteral("型枠種別"),
                           {QStringLiteral("底"), QStringLiteral("上"), QStringLiteral("横")}, slab().formwork);
  vasPModel->setColumnHidden(2, true);
  fl->addWidget(vasPModel);
  kl->addWidget(forms, 1, 0, 2, 1);
  auto* sums = new QGroupBox(QStringLiteral("集計階"), takeoff);
  auto* sl = new QHBoxLayout(sums);
  SumKai = numberBox(sums, "SumKai", int(ui::InputType::CapitalsDigits));
  sl->addWidget(SumKai);
  chkLineRev = new QCheckBox(QStringLiteral("短長逆転"), sums);
  chkLineRev->setObjectName("chkLineRev");
  sl->addWidget(chkLineRev);
  kl->addWidget(sums, 1, 1);
  auto* kubun = new QGroupBox(QStringLiteral("躯体区分"), takeoff);
  auto* ul = new QHBoxLayout(kubun);
  txtKubun = numberBox(kubun, "txtKubun", int(ui::InputType::DigitsOnly));
  ul->addWidget(txtKubun);
  ul->addStretch(1);
  kl->addWidget(kubun, 2, 1);
  if (floor) {
    auto* kousyo = new QGroupBox(QStringLiteral("高所"), takeoff);
    auto* ol = new QGridLayout(kousyo);
    const char* names[] = {"txtKousyoLen", "txtKousyoThick", "txtKousyoX", "txtKousyoY"};
    for (std::size_t i = 0; i < 4; ++i)
      txtKousyo[i] = numberBox(kousyo, QString::fromUtf8(names[i]), int(ui::InputType::SignedDecimal));
    ol->addWidget(new QLabel(QStringLiteral("Ｘ"), kousyo), 0, 1);
    ol->addWidget(new QLabel(QStringLiteral("Ｙ"), kousyo), 0, 2);
    ol->addWidget(new QLabel(QStringLiteral("底"), kousyo), 1, 0);
    ol->addWidget(txtKousyo[2], 1, 1);
    ol->addWidget(txtKousyo[3], 1, 2);
    ol->addWidget(new QLabel(QStringLiteral("長さ"), kousyo), 2, 1);
    ol->addWidget(new QLabel(QStringLiteral("厚"), kousyo), 2, 2);
    ol->addWidget(new QLabel(QStringLiteral("側面"), kousyo), 3, 0);
    ol->addWidget(txtKousyo[0], 3, 1);
    ol->addWidget(txtKousyo[1], 3, 2);
    kl->addWidget(kousyo, 0, 2);
    auto* pc = new QGroupBox(QStringLiteral("PC、デッキ隣接床指示"), takeoff);
    auto* pcl = new QGridLayout(pc);
    const char* rows[] = {"X①", "X②", "Y①", "Y②"};
    for (std::size_t i = 0; i < 4; ++i) {
      pcl->addWidget(new QLabel(QString::fromUtf8(rows[i]), pc), static_cast<int>(i), 0);
      cmbPCDekki[i] = listBox(pc, QStringLiteral("cmbPCDekki%1").arg(i), kSlabPCDeck);
      pcl->addWidget(cmbPCDekki[i], static_cast<int>(i), 1);
    }
    kl->addWidget(pc, 1, 2, 2, 1);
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
    connect(groups_[2], &QButtonGroup::idClicked, this, [this](int i) {
      slab().setFloorType(i);
      showLevel();
    });
    connect(cmdSlopeDisp, &QPushButton::clicked, this, &frmEditSpPfloor::openSlope);
  }
  connect(txtSL, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!showing_) slab().slab().SL = t.toStdString();
  });
  for (std::size_t i = 0; i < 4; ++i) {
    connect(cmbFixTyp[i], &QComboBox::activated, this,
            [this, i](int t) { slab().slab().Fix.FixTyp[i] = static_cast<I2>(t); });
    connect(cmbFixSp[i], &QComboBox::activated, this,
            [this, i](int t) { slab().slab().Fix.FixSp[i] = static_cast<I2>(t); });
    connect(txtFixInf[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (!showing_) slab().slab().Fix.FixInf[i] = t.toStdString();
    });
    if (!floor) continue;
    connect(txtKousyo[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (!showing_) slab().slab().Kousyo[i] = t.toStdString();
    });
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
  bindFormwork(*vasPModel, f.formwork, 3,
               [this](int r) -> I2& { return slab().slab().PModel[static_cast<std::size_t>(r - 1)]; });
  setFixedSize(sizeHint());
}

frmEditSpPfloor::~frmEditSpPfloor() = default;

void frmEditSpPfloor::showLevel() {
  auto& f = slab();
  const bool flat = !f.floorSlab() || f.slab().FlrTyp == 0;
  lblSL->setEnabled(flat);
  txtSL->setEnabled(flat);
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

std::optional<PropertyScreen::Refusal> frmEditSpPfloor::check() {
  auto& f = slab();
  if (!f.areaMode()) zatu->store(f.slab().Zatu);
  if (const auto r = f.confirmChecks()) return Refusal{qt(r->text), r->titled};
  return std::nullopt;
}

void frmEditSpPfloor::openSlope() {
  auto& s = slab().slab();
  frmEditSpFlrSlope w(this);
  if (!w.SetInitialInf(slab().context().drawing, slab().working.GroupName, s.SlopeFrm, {s.SlopeSL[0], s.SlopeSL[1]}))
    return;
  w.exec();
  takeSlope(w);
}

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
  for (std::size_t f = 0; f < 2; ++f)
    for (std::size_t i = 0; i < 2; ++i) labels_[f][i] = drawing_.addText(outline_.labels[f][i], names[i]);
  for (std::size_t i = 0; i < 2; ++i) txtSL[i]->setText(qt(levels[i]));
  // The outline with a margin round it.
  double x1 = outline_.lines[0].a.x, y1 = outline_.lines[0].a.y, x2 = x1, y2 = y1;
  for (const SlopeLine& line : outline_.lines)
    for (const auto& q : {line.a, line.b})
      x1 = std::min(x1, q.x), y1 = std::min(y1, q.y), x2 = std::max(x2, q.x), y2 = std::max(y2, q.y);
  const double margin = 0.2 * std::max(x2 - x1, y2 - y1);
  CADBslope->zoomRect({x1 - margin, y1 - margin}, {x2 + margin, y2 + margin});
  showLabels();
  return true;
}

void frmEditSpFlrSlope::showLabels() {
  for (int f = 0; f < 2; ++f)
    for (const auto no : labels_[static_cast<std::size_t>(f)]) drawing_.setVisible(no, gs_nSlopeFrm == f);
  CADBslope->reDraw();
}

void frmEditSpFlrSlope::clickAt(platform::cad::Point p) {
  const auto view = CADBslope->viewArea();
  // Five pixels of the drawing as shown.
  const double tolerance = 5 * (view.x2 - view.x1) / std::max(1, CADBslope->width());
  if (const auto f = slopeFrameAt(outline_, p, tolerance)) {
    gs_nSlopeFrm = *f;
    showLabels();
  }
}

}  // namespace planeditor::properties::screens
