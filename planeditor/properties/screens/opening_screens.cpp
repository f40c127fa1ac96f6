#include "planeditor/properties/screens/opening_screens.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {

using model::member::I2;

namespace {

int wallTab = 0;

QComboBox* masterCombo(QWidget* parent, const char* name, const std::vector<model::start::MasterEntry>& list) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->addItem(QString());
  for (const auto& e : list) c->addItem(qt(e.text));
  return c;
}

}  // namespace

frmEditSpPopenwl::frmEditSpPopenwl(FormContext& c, int enterKey, QWidget* parent)
    : PropertyScreen(std::make_unique<OpenWallForm>(c), QStringLiteral("壁開口プロパティ"),
                     QStringLiteral("建具記号"), enterKey, parent) {
  lblID[0]->hide(), lblID[1]->hide();
  frmSpSize = new QGroupBox(QStringLiteral("開口寸法"), this);
  frmSpSize->setObjectName("frmSpSize");
  auto* sl = new QHBoxLayout(frmSpSize);
  for (int i = 0; i < 2; ++i) {
    sl->addWidget(new QLabel(i == 0 ? QStringLiteral("Ｗ") : QStringLiteral("Ｈ"), frmSpSize));
    txtSpSize[static_cast<std::size_t>(i)] =
        numberBox(frmSpSize, QStringLiteral("txtSpSize%1").arg(i), int(ui::InputType::Decimal));
    sl->addWidget(txtSpSize[static_cast<std::size_t>(i)]);
    connect(txtSpSize[static_cast<std::size_t>(i)], &QLineEdit::editingFinished, this, [this, i] {
      wall().working.OpenWallEdit.SpSize[static_cast<std::size_t>(i)] =
          sizeFromBox(txtSpSize[static_cast<std::size_t>(i)]->text().toStdString());
    });
  }
  sl->addStretch(1);
  body()->addWidget(frmSpSize);
  addTabs(wallTab);

  auto* place = new QGroupBox(QStringLiteral("壁接続位置"), SSTabInf);
  place->setObjectName("frmPosi");
  auto* pl = new QGridLayout(place);
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 15; ++i) {
    auto* b = new QRadioButton(QString::number(i + 1), place);
    b->setObjectName(QStringLiteral("optWopPosi%1").arg(i));
    optWopPosi[static_cast<std::size_t>(i)] = b;
    group->addButton(b, i);
    if (i < 9) pl->addWidget(b, i / 3, i % 3);
    else if (i < 12) pl->addWidget(b, 0 + (i - 9), 3);  // upright bars beside the squares
    else pl->addWidget(b, 3, i - 12);                   // flat bars below
  }
  connect(group, &QButtonGroup::idClicked, this, [this](int id) { wall().working.OpenWallEdit.WopPosi = static_cast<I2>(id + 1); });
  SSTabInf->addPage(QStringLiteral("配置情報"), place);

  auto* takeoff = new QWidget(SSTabInf);
  auto* tl = new QGridLayout(takeoff);
  tl->addWidget(new QLabel(QStringLiteral("開口個所"), takeoff), 0, 0);
  txtOpenNum = numberBox(takeoff, "txtOpenNum", int(ui::InputType::DigitsOnly));
  tl->addWidget(txtOpenNum, 0, 1);
  tl->addWidget(new QLabel(QStringLiteral("種別"), takeoff), 1, 1);
  tl->addWidget(new QLabel(QStringLiteral("個所"), takeoff), 1, 2);
  const auto& meshes = c.data.masters.lists[model::start::kMeshList];
  for (int i = 0; i < 2; ++i) {
    tl->addWidget(new QLabel(i == 0 ? QStringLiteral("ﾒｯｼｭ①") : QStringLiteral("ﾒｯｼｭ②"), takeoff), 2 + i, 0);
    cmbMesh[static_cast<std::size_t>(i)] = masterCombo(takeoff, i == 0 ? "cmbMesh0" : "cmbMesh1", meshes);
    tl->addWidget(cmbMesh[static_cast<std::size_t>(i)], 2 + i, 1);
    txtMeshNum[static_cast<std::size_t>(i)] =
        numberBox(takeoff, QStringLiteral("txtMeshNum%1").arg(i), int(ui::InputType::DigitsOnly));
    tl->addWidget(txtMeshNum[static_cast<std::size_t>(i)], 2 + i, 2);
  }
  tl->addWidget(new QLabel(QStringLiteral("溶接個所"), takeoff), 4, 0);
  for (int i = 0; i < 2; ++i) {
    txtWeldNum[static_cast<std::size_t>(i)] =
        numberBox(takeoff, QStringLiteral("txtWeldNum%1").arg(i), int(ui::InputType::DigitsOnly));
    tl->addWidget(new QLabel(i == 0 ? QStringLiteral("縦") : QStringLiteral("横"), takeoff), 5, 1 + i);
    tl->addWidget(txtWeldNum[static_cast<std::size_t>(i)], 4, 1 + i);
  }
  SSTabInf->addPage(QStringLiteral("拾い情報"), takeoff);
  SSTabInf->setCurrent(wallTab, false);
}

void frmEditSpPopenwl::showValues() {
  const auto& o = wall().working.OpenWallEdit;
  const bool bySize = wall().memberKind() == model::member::kOpenWallSize;
  frmSpSize->setVisible(bySize);
  frmSpList->setVisible(!bySize);
  for (int i = 0; i < 2; ++i) txtSpSize[static_cast<std::size_t>(i)]->setText(qt(plainNumber(o.SpSize[static_cast<std::size_t>(i)])));
  optWopPosi[static_cast<std::size_t>(o.WopPosi - 1)]->setChecked(true);
  txtOpenNum->setText(qt(o.OpenNum));
  for (int i = 0; i < 2; ++i) {
    const auto k = static_cast<std::size_t>(i);
    cmbMesh[k]->setCurrentIndex(o.Mesh[k] >= 0 ? o.Mesh[k] + 1 : -1);
    txtMeshNum[k]->setText(qt(o.MeshNum[k]));
    txtWeldNum[k]->setText(qt(o.WeldNum[k]));
  }
}

std::optional<PropertyScreen::Refusal> frmEditSpPopenwl::check() {
  auto& o = wall().working.OpenWallEdit;
  if (wall().memberKind() == model::member::kOpenWallSize)
    for (int i = 0; i < 2; ++i)
      o.SpSize[static_cast<std::size_t>(i)] = sizeFromBox(txtSpSize[static_cast<std::size_t>(i)]->text().toStdString());
  o.OpenNum = txtOpenNum->text().toStdString();
  for (int i = 0; i < 2; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (cmbMesh[k]->currentIndex() >= 0) o.Mesh[k] = static_cast<I2>(cmbMesh[k]->currentIndex() - 1);
    o.MeshNum[k] = txtMeshNum[k]->text().toStdString();
    o.WeldNum[k] = txtWeldNum[k]->text().toStdString();
  }
  if (const auto r = wall().confirmChecks()) return Refusal{qt(*r), true};
  return std::nullopt;
}

frmEditSpPopenflr::frmEditSpPopenflr(FormContext& c, int kind, int enterKey, QWidget* parent)
    : PropertyScreen(std::make_unique<OpenFloorForm>(c, kind),
                     kind == model::member::kOpenFloor ? QStringLiteral("床開口 プロパティ")
                                                       : QStringLiteral("礎版開口 プロパティ"),
                     QString(), enterKey, parent) {
  frmSpList->hide();
  auto* tabs = new ui::TabPages(this);
  body()->addWidget(tabs);
  auto* page = new QWidget(tabs);
  auto* pl = new QGridLayout(page);
  auto* size = new QGroupBox(QStringLiteral("開口寸法"), page);
  auto* sl = new QHBoxLayout(size);
  for (int i = 0; i < 2; ++i) {
    sl->addWidget(new QLabel(i == 0 ? QStringLiteral("Ｘ") : QStringLiteral("Ｙ"), size));
    txtOpSize[static_cast<std::size_t>(i)] = numberBox(size, QStringLiteral("txtOpSize%1").arg(i), int(ui::InputType::Decimal));
    txtOpSize[static_cast<std::size_t>(i)]->setSelectAllOnFocus(true);
    sl->addWidget(txtOpSize[static_cast<std::size_t>(i)]);
    connect(txtOpSize[static_cast<std::size_t>(i)], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      slab().working.OpenFlrEdit.OpSize[static_cast<std::size_t>(i)] = sizeFromBox(t.toStdString());
    });
  }
  pl->addWidget(size, 0, 0);
  auto* bars = new QGroupBox(QStringLiteral("開口補強筋"), page);
  auto* bl = new QGridLayout(bars);
  cmbRfType = masterCombo(bars, "cmbRfType", c.data.masters.lists[model::start::kBarList]);
  bl->addWidget(new QLabel(QStringLiteral("材種"), bars), 0, 0);
  bl->addWidget(cmbRfType, 1, 0);
  connect(cmbRfType, &QComboBox::activated, this,
          [this](int i) { slab().working.OpenFlrEdit.RfType = static_cast<I2>(i - 1); });
  struct BarBox {
    ui::TextBox** box;
    const char* name;
    const char* caption;
    std::string model::member::SpOpenFlrInf::*field;
  };
  const BarBox barBoxes[] = {{&txtRfRadi, "txtRfRadi", "径", &model::member::SpOpenFlrInf::RfRadi},
                             {&txtRfXval, "txtRfXval", "Ｘ", &model::member::SpOpenFlrInf::RfXval},
                             {&txtRfYval, "txtRfYval", "Ｙ", &model::member::SpOpenFlrInf::RfYval},
                             {&txtRfFval, "txtRfFval", "斜", &model::member::SpOpenFlrInf::RfFval}};
  int col = 1;
  for (const BarBox& b : barBoxes) {
    *b.box = numberBox(bars, QString::fromUtf8(b.name), int(ui::InputType::Decimal));
    bl->addWidget(new QLabel(QString::fromUtf8(b.caption), bars), 0, col);
    bl->addWidget(*b.box, 1, col++);
    ui::TextBox* box = *b.box;
    auto field = b.field;
    connect(box, &QLineEdit::textChanged, this, [this, box, field](const QString& t) {
      const std::string kept = barText(t.toStdString());
      if (kept.empty() && !t.isEmpty()) box->clear();
      slab().working.OpenFlrEdit.*field = kept;
    });
  }
  pl->addWidget(bars, 1, 0);
  if (kind == model::member::kOpenFloor) {
    auto* place = new QGroupBox(QStringLiteral("配置位置"), page);
    auto* gl = new QGridLayout(place);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 9; ++i) {
      auto* b = new QRadioButton(QString::number(i + 1), place);
      b->setObjectName(QStringLiteral("optFop%1").arg(i));
      optFop[static_cast<std::size_t>(i)] = b;
      group->addButton(b, i);
      gl->addWidget(b, i / 3, i % 3);
    }
    optFop[4]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { slab().working.OpenFlrEdit.Fop = static_cast<I2>(id + 1); });
    pl->addWidget(place, 0, 1, 2, 1);
  }
  tabs->addPage(QStringLiteral("配置情報"), page);
}

void frmEditSpPopenflr::showValues() {
  const auto o = slab().working.OpenFlrEdit;
  for (int i = 0; i < 2; ++i) txtOpSize[static_cast<std::size_t>(i)]->setText(qt(wholeText(o.OpSize[static_cast<std::size_t>(i)])));
  cmbRfType->setCurrentIndex(o.RfType >= 0 ? o.RfType + 1 : -1);
  txtRfRadi->setText(qt(o.RfRadi));
  txtRfXval->setText(qt(o.RfXval));
  txtRfYval->setText(qt(o.RfYval));
  txtRfFval->setText(qt(o.RfFval));
  if (optFop[0] && o.Fop >= 1 && o.Fop <= 9) optFop[static_cast<std::size_t>(o.Fop - 1)]->setChecked(true);
}

std::optional<PropertyScreen::Refusal> frmEditSpPopenflr::check() {
  if (const auto r = slab().confirmChecks()) return Refusal{qt(*r), true};
  return std::nullopt;
}

}  // namespace planeditor::properties::screens
