#include "planeditor/properties/screens/area_footing_screen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "planeditor/properties/screens/formwork_grid.h"
#include "planeditor/properties/screens/misc_takeoff_tab.h"
#include "planeditor/properties/screens/pictures.h"
#include "ui/grid/grid.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {

namespace {

int areaFootingTab = 0;

QGroupBox* framed(const QString& title, QWidget* parent, QWidget* content) {
  auto* g = new QGroupBox(title, parent);
  auto* l = new QHBoxLayout(g);
  l->setContentsMargins(6, 2, 6, 2);
  l->addWidget(content);
  return g;
}

}  // namespace

frmEditSpPareafnd::frmEditSpPareafnd(FormContext& c, int enterKey, QWidget* parent)
    : LineMemberScreen(std::make_unique<AreaFootingForm>(c), QStringLiteral("連続基礎 プロパティ"),
                       QStringLiteral("連続基礎記号"), enterKey, parent) {
  addTabs(areaFootingTab);
  QVBoxLayout* pageLayout = nullptr;
  QWidget* page = placePage(pageLayout);
  auto* high = new QGroupBox(QStringLiteral("高低"), page);
  auto* hl = new QHBoxLayout(high);
  hl->addWidget(new QLabel(QStringLiteral("ＳＬ－基礎底"), high));
  txtSL = numberBox(high, "txtSL", int(ui::InputType::SignedDecimal));
  hl->addWidget(txtSL);
  hl->addStretch(1);
  auto* placeColumn = new QVBoxLayout;
  placeColumn->addWidget(high);
  placeColumn->addWidget(shift);
  placeColumn->addStretch(1);

  // 拾い情報 beside the placement.
  auto* takeoff = new QGroupBox(QStringLiteral("拾い情報"), page);
  auto* tl = new QGridLayout(takeoff);
  SumKai = numberBox(takeoff, "SumKai", int(ui::InputType::CapitalsDigits));
  tl->addWidget(framed(QStringLiteral("集計階"), takeoff, SumKai), 0, 0);
  txtKubun = numberBox(takeoff, "txtKubun", int(ui::InputType::DigitsOnly));
  tl->addWidget(framed(QStringLiteral("躯体区分"), takeoff, txtKubun), 0, 1);
  auto* con = new QGroupBox(QStringLiteral("接続躯体区分"), takeoff);
  auto* cl = new QHBoxLayout(con);
  const QString sideNames[] = {QStringLiteral("左"), QStringLiteral("右")};
  for (std::size_t j = 0; j < 2; ++j) {
    cl->addWidget(new QLabel(sideNames[j], con));
    txtConKubun[j] = numberBox(con, QStringLiteral("txtConKubun%1").arg(j), int(ui::InputType::DigitsOnly));
    cl->addWidget(txtConKubun[j]);
  }
  tl->addWidget(con, 0, 2);
  const FormworkItems& items = footing().formwork;
  auto* forms = new QGroupBox(QStringLiteral("型枠種別設定"), takeoff);
  auto* fl = new QVBoxLayout(forms);
  vasPModel = formworkGrid(forms, "vasPModel", QStringLiteral("型枠種別"),
                           {QStringLiteral("側面①"), QStringLiteral("側面②")}, items);
  fl->addWidget(vasPModel);
  fl->addWidget(new QLabel(QStringLiteral("(X方向は上面が側面左)"), forms));
  tl->addWidget(forms, 1, 0, 1, 2);
  auto* conForms = new QGroupBox(QStringLiteral("接続型枠"), takeoff);
  auto* cfl = new QVBoxLayout(conForms);
  vasConPModel =
      formworkGrid(conForms, "vasConPModel", QStringLiteral("接続型枠種別"), {sideNames[0], sideNames[1]}, items);
  cfl->addWidget(vasConPModel);
  cfl->addStretch(1);
  tl->addWidget(conForms, 1, 2);
  const QString endTitles[] = {QStringLiteral("左端部ﾀｲﾌﾟ"), QStringLiteral("右端部ﾀｲﾌﾟ")};
  const QString endNames[] = {"cmbEndSpLType", "cmbEndSpRType"};
  const QString boxNames[] = {"txtConnectL", "txtConnectR"};
  for (std::size_t j = 0; j < 2; ++j) {
    auto* g = new QGroupBox(takeoff);
    auto* gl = new QGridLayout(g);
    gl->addWidget(new QLabel(endTitles[j], g), 0, 0);
    cmbEndSpType[j] = new QComboBox(g);
    cmbEndSpType[j]->setObjectName(endNames[j]);
    for (const char* t : kFootingEndTypes) cmbEndSpType[j]->addItem(QString::fromUtf8(t));
    gl->addWidget(cmbEndSpType[j], 0, 1, 1, 2);
    auto& labels = sizeLabels_[j];
    labels[0] = new QLabel(QStringLiteral("接続記号"), g);
    labels[1] = new QLabel(QStringLiteral("接続寸法"), g);
    labels[2] = new QLabel(QStringLiteral("mm"), g);
    txtConnect[j][0] = numberBox(g, boxNames[j] + "0", int(ui::InputType::Printable));
    txtConnect[j][1] = numberBox(g, boxNames[j] + "1", int(ui::InputType::DigitsOnly));
    gl->addWidget(labels[0], 1, 0);
    gl->addWidget(txtConnect[j][0], 1, 1);
    gl->addWidget(labels[1], 2, 0);
    gl->addWidget(txtConnect[j][1], 2, 1);
    gl->addWidget(labels[2], 2, 2);
    tl->addWidget(g, 2, static_cast<int>(j), 1, j == 0 ? 1 : 2);
  }
  imgEndType = new FootingEndPicture(takeoff);
  tl->addWidget(imgEndType, 3, 0, 1, 3, Qt::AlignLeft);
  tl->setRowStretch(4, 1);
  auto* row = new QHBoxLayout;
  row->addLayout(placeColumn);
  row->addWidget(takeoff, 1);
  pageLayout->addLayout(row);
  SSTabInf->addPage(QStringLiteral("配置・拾い情報"), page);
  zatu = new MiscTakeoffTab(model::member::kAreaFoundation, SSTabInf);
  SSTabInf->addPage(QStringLiteral("雑入力"), zatu);
  SSTabInf->setCurrent(areaFootingTab, false);
  addCountLabel();

  connect(txtSL, &QLineEdit::editingFinished, this, [this] {
    footing().level = txtSL->text().toStdString();
    footing().commitLevel();
  });
  for (std::size_t j = 0; j < 2; ++j) {
    connect(cmbEndSpType[j], &QComboBox::activated, this, [this, j](int t) {
      footing().footing().EndSpType[j] = static_cast<model::member::I2>(t);
      enableConnect(static_cast<int>(j));
    });
    connect(txtConnect[j][0], &QLineEdit::textChanged, this, [this, j](const QString& t) {
      if (!showing_) footing().footing().ConnectMark[j] = t.toStdString();
    });
    connect(txtConnect[j][1], &QLineEdit::textChanged, this, [this, j](const QString& t) {
      if (!showing_) footing().footing().ConnectSize[j] = AreaFootingForm::connectSize(t.toStdString());
    });
    connect(txtConKubun[j], &QLineEdit::textChanged, this, [this, j](const QString& t) {
      if (!showing_) footing().footing().ConKubun[j] = t.toStdString();
    });
  }
  connect(SumKai, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!showing_) footing().footing().SumKai = t.toStdString();
  });
  connect(txtKubun, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!showing_) footing().footing().Kubun = t.toStdString();
  });
  bindFormwork(*vasPModel, items, 2, [this](int r) -> model::member::I2& {
    return footing().footing().PModel[static_cast<std::size_t>(r - 1)];
  });
  bindFormwork(*vasConPModel, items, 2, [this](int r) -> model::member::I2& {
    return footing().footing().ConPModel[static_cast<std::size_t>(r - 1)];
  });
  setFixedSize(sizeHint());
}

frmEditSpPareafnd::~frmEditSpPareafnd() = default;

void frmEditSpPareafnd::enableConnect(int end) {
  const auto j = static_cast<std::size_t>(end);
  const bool size = AreaFootingForm::takesSize(footing().footing().EndSpType[j]);
  txtConnect[j][0]->setEnabled(!size);
  sizeLabels_[j][0]->setEnabled(!size);
  txtConnect[j][1]->setEnabled(size);
  sizeLabels_[j][1]->setEnabled(size);
  sizeLabels_[j][2]->setEnabled(size);
}

void frmEditSpPareafnd::showValues() {
  auto& f = footing();
  auto& r = f.footing();
  showing_ = true;
  txtSL->setText(qt(f.level));
  for (std::size_t j = 0; j < 2; ++j) {
    const int t = r.EndSpType[j];
    cmbEndSpType[j]->setCurrentIndex(t >= 0 && t < static_cast<int>(kFootingEndTypes.size()) ? t : -1);
    enableConnect(static_cast<int>(j));
    txtConnect[j][0]->setText(qt(r.ConnectMark[j]));
    txtConnect[j][1]->setText(qt(r.ConnectSize[j]));
    txtConKubun[j]->setText(qt(r.ConKubun[j]));
  }
  SumKai->setText(qt(r.SumKai));
  txtKubun->setText(qt(r.Kubun));
  showing_ = false;
  showPlace();
  showFormwork(*vasPModel, f.formwork, r.PModel.data(), 2);
  showFormwork(*vasConPModel, f.formwork, r.ConPModel.data(), 2);
  showCount();
  zatu->showEntry(r.Zatu, f.areaMode());
}

std::optional<PropertyScreen::Refusal> frmEditSpPareafnd::check() {
  auto& f = footing();
  shift->store();
  f.level = txtSL->text().toStdString();
  if (!f.areaMode()) zatu->store(f.footing().Zatu);
  if (const auto r = f.confirmChecks()) return Refusal{qt(r->text), r->titled};
  return std::nullopt;
}

}  // namespace planeditor::properties::screens
