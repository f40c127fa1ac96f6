/*
 * Two property screens for openings, one in walls and one in floors or footing slabs, each built
 * from box tables and working on its form's working entry. The wall screen writes its take-off
 * boxes into the entry in check, just before the form's own checks. The floor screen writes as the
 * user types or chooses, so its check has nothing to gather. In both, showValues fills the
 * controls from the entry, and option buttons count from 0 while the stored places count from 1.
 */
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

// Shared by the wall opening screens for as long as the program runs; a new screen opens on this
// page.
int wallTab = 0;

// A master's list with an empty first item.
QComboBox* fillMaster(QComboBox* c, const std::vector<model::start::MasterEntry>& list) {
  // The empty item shifts the list by one: master entry 2 is shown as item 3, and the code that
  // stores a choice takes 1 off again. The empty item itself is thus stored as -1.
  c->addItem(QString());
  for (const auto& e : list) c->addItem(qt(e.text));
  return c;
}

// The wall opening: its size above the tabs; its place on the wall (squares, upright bars beside
// them, flat bars below); its take-off.
const ScreenBlock kOpenWallSizeBlocks[] = {{"開口寸法", 0, 0, 0}};
const ScreenBox kOpenWallSizeBoxes[] = {
    {{"txtSpSize0", {1, 0, 0}, ui::InCell::Filling, "Ｗ"}, BoxKind::Number, ui::InputType::Decimal},
    {{"txtSpSize1", {1, 0, 0}, ui::InCell::Packed, "Ｈ"}, BoxKind::Number, ui::InputType::Decimal},
};
// The number in the name is the button's index and the label is the stored place: optWopPosi9 is
// labelled 10 and stored as WopPosi 10. Names, labels and order have to stay in step.
const ScreenBox kOpenWallPlaces[] = {
    {{"optWopPosi0", {0, 0, 0}}, BoxKind::Option, {}, "1"},    {{"optWopPosi1", {0, 0, 1}}, BoxKind::Option, {}, "2"},
    {{"optWopPosi2", {0, 0, 2}}, BoxKind::Option, {}, "3"},    {{"optWopPosi3", {0, 1, 0}}, BoxKind::Option, {}, "4"},
    {{"optWopPosi4", {0, 1, 1}}, BoxKind::Option, {}, "5"},    {{"optWopPosi5", {0, 1, 2}}, BoxKind::Option, {}, "6"},
    {{"optWopPosi6", {0, 2, 0}}, BoxKind::Option, {}, "7"},    {{"optWopPosi7", {0, 2, 1}}, BoxKind::Option, {}, "8"},
    {{"optWopPosi8", {0, 2, 2}}, BoxKind::Option, {}, "9"},    {{"optWopPosi9", {0, 0, 3}}, BoxKind::Option, {}, "10"},
    {{"optWopPosi10", {0, 1, 3}}, BoxKind::Option, {}, "11"},  {{"optWopPosi11", {0, 2, 3}}, BoxKind::Option, {}, "12"},
    {{"optWopPosi12", {0, 3, 0}}, BoxKind::Option, {}, "13"},  {{"optWopPosi13", {0, 3, 1}}, BoxKind::Option, {}, "14"},
    {{"optWopPosi14", {0, 3, 2}}, BoxKind::Option, {}, "15"},
};
const ScreenBox kOpenWallTakeoff[] = {
    {{"txtOpenNum", {0, 0, 1, "開口個所"}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"cmbMesh0", {0, 2, 1, "ﾒｯｼｭ①"}}, BoxKind::List},
    {{"txtMeshNum0", {0, 2, 2}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"cmbMesh1", {0, 3, 1, "ﾒｯｼｭ②"}}, BoxKind::List},
    {{"txtMeshNum1", {0, 3, 2}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtWeldNum0", {0, 4, 1, "溶接個所"}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtWeldNum1", {0, 4, 2}}, BoxKind::Number, ui::InputType::DigitsOnly},
};
// The weld captions stand in row 5, under their boxes in row 4: txtWeldNum0 is the 縦 count and
// txtWeldNum1 the 横 count.
const ui::FaceText kOpenWallTakeoffTexts[] = {{0, 1, 1, "種別"}, {0, 1, 2, "個所"}, {0, 5, 1, "縦"}, {0, 5, 2, "横"}};

// The floor opening: its size and bars, and (but for a footing slab's) its place.
const ScreenBlock kOpenFloorBlocks[] = {{"開口寸法", 0, 0, 0}, {"開口補強筋", 0, 1, 0}};
const ScreenBox kOpenFloorBoxes[] = {
    {{"txtOpSize0", {1, 0, 0}, ui::InCell::Filling, "Ｘ"}, BoxKind::Number, ui::InputType::Decimal},
    {{"txtOpSize1", {1, 0, 0}, ui::InCell::Filling, "Ｙ"}, BoxKind::Number, ui::InputType::Decimal},
    {{"cmbRfType", {2, 1, 0}}, BoxKind::List},
    {{"txtRfRadi", {2, 1, 1}}, BoxKind::Number, ui::InputType::Decimal},
    {{"txtRfXval", {2, 1, 2}}, BoxKind::Number, ui::InputType::Decimal},
    {{"txtRfYval", {2, 1, 3}}, BoxKind::Number, ui::InputType::Decimal},
    {{"txtRfFval", {2, 1, 4}}, BoxKind::Number, ui::InputType::Decimal},
};
const ui::FaceText kOpenFloorTexts[] = {{2, 0, 0, "材種"}, {2, 0, 1, "径"}, {2, 0, 2, "Ｘ"}, {2, 0, 3, "Ｙ"}, {2, 0, 4, "斜"}};
// Placed in the second column, beside the size and bar frames and across both of their rows.
const ScreenBlock kOpenFloorPlaceBlocks[] = {{"配置位置", 0, 0, 1, 2, 1}};
const ScreenBox kOpenFloorPlaces[] = {
    {{"optFop0", {1, 0, 0}}, BoxKind::Option, {}, "1"}, {{"optFop1", {1, 0, 1}}, BoxKind::Option, {}, "2"},
    {{"optFop2", {1, 0, 2}}, BoxKind::Option, {}, "3"}, {{"optFop3", {1, 1, 0}}, BoxKind::Option, {}, "4"},
    {{"optFop4", {1, 1, 1}}, BoxKind::Option, {}, "5"}, {{"optFop5", {1, 1, 2}}, BoxKind::Option, {}, "6"},
    {{"optFop6", {1, 2, 0}}, BoxKind::Option, {}, "7"}, {{"optFop7", {1, 2, 1}}, BoxKind::Option, {}, "8"},
    {{"optFop8", {1, 2, 2}}, BoxKind::Option, {}, "9"},
};

}  // namespace

frmEditSpPopenwl::frmEditSpPopenwl(FormContext& c, int enterKey, QWidget* parent)
    : PropertyScreen(std::make_unique<OpenWallForm>(c), QStringLiteral("壁開口プロパティ"),
                     QStringLiteral("建具記号"), enterKey, parent) {
  lblID[0]->hide(), lblID[1]->hide();
  layOutBoxes(body(), kOpenWallSizeBlocks, kOpenWallSizeBoxes);
  for (std::size_t i = 0; i < 2; ++i) {
    txtSpSize[i] = numberAt(indexed("txtSpSize", i));
    // editingFinished comes when the box is left or Enter is pressed, so the entry does not follow
    // each keystroke.
    connect(txtSpSize[i], &QLineEdit::editingFinished, this, [this, i] {
      wall().working.OpenWallEdit.SpSize[i] = sizeFromBox(txtSpSize[i]->text().toStdString());
    });
  }
  // The cast relies on the size block being a group box; showValues hides or shows it as a whole.
  frmSpSize = static_cast<QGroupBox*>(txtSpSize[0]->parentWidget());
  frmSpSize->setObjectName("frmSpSize");
  // The pages below take SSTabInf as their parent, so the tabs are set up first.
  addTabs(wallTab);

  auto* place = new QGroupBox(QStringLiteral("壁接続位置"), SSTabInf);
  place->setObjectName("frmPosi");
  layOutBoxes(new QGridLayout(place), {}, kOpenWallPlaces);
  connect(optionGroup("optWopPosi", optWopPosi), &QButtonGroup::idClicked, this, [this](int id) { wall().working.OpenWallEdit.WopPosi = static_cast<I2>(id + 1); });
  SSTabInf->addPage(QStringLiteral("配置情報"), place);

  auto* takeoff = new QWidget(SSTabInf);
  layOutBoxes(new QGridLayout(takeoff), {}, kOpenWallTakeoff, kOpenWallTakeoffTexts);
  txtOpenNum = numberAt("txtOpenNum");
  const auto& meshes = c.data.masters.lists[model::start::kMeshList];
  for (std::size_t i = 0; i < 2; ++i) {
    cmbMesh[i] = fillMaster(boxAs<QComboBox>(indexed("cmbMesh", i)), meshes);
    txtMeshNum[i] = numberAt(indexed("txtMeshNum", i));
    txtWeldNum[i] = numberAt(indexed("txtWeldNum", i));
  }
  SSTabInf->addPage(QStringLiteral("拾い情報"), takeoff);
  // Done last, because the page has to exist before it can be selected.
  SSTabInf->setCurrent(wallTab, false);
}

void frmEditSpPopenwl::showValues() {
  const auto& o = wall().working.OpenWallEdit;
  const bool bySize = wall().memberKind() == model::member::kOpenWallSize;
  // An opening given by its size shows the size boxes, other kinds show the section list; the two
  // are never visible together.
  frmSpSize->setVisible(bySize);
  frmSpList->setVisible(!bySize);
  for (int i = 0; i < 2; ++i) txtSpSize[static_cast<std::size_t>(i)]->setText(qt(plainNumber(o.SpSize[static_cast<std::size_t>(i)])));
  // WopPosi has to be 1 to 15 here: 1 checks optWopPosi0 and 15 checks optWopPosi14.
  optWopPosi[static_cast<std::size_t>(o.WopPosi - 1)]->setChecked(true);
  txtOpenNum->setText(qt(o.OpenNum));
  for (int i = 0; i < 2; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // A negative value selects no item at all, not the empty one, which lets check tell an
    // untouched list from a chosen empty item.
    cmbMesh[k]->setCurrentIndex(o.Mesh[k] >= 0 ? o.Mesh[k] + 1 : -1);
    txtMeshNum[k]->setText(qt(o.MeshNum[k]));
    txtWeldNum[k]->setText(qt(o.WeldNum[k]));
  }
}

std::optional<PropertyScreen::Refusal> frmEditSpPopenwl::check() {
  auto& o = wall().working.OpenWallEdit;
  // Read again because a size still being typed may not have reached the entry through
  // editingFinished.
  if (wall().memberKind() == model::member::kOpenWallSize)
    for (int i = 0; i < 2; ++i)
      o.SpSize[static_cast<std::size_t>(i)] = sizeFromBox(txtSpSize[static_cast<std::size_t>(i)]->text().toStdString());
  o.OpenNum = txtOpenNum->text().toStdString();
  for (int i = 0; i < 2; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // With nothing selected the stored value is kept. Choosing the empty item gives 0 - 1 = -1,
    // and item 3 gives entry 2.
    if (cmbMesh[k]->currentIndex() >= 0) o.Mesh[k] = static_cast<I2>(cmbMesh[k]->currentIndex() - 1);
    o.MeshNum[k] = txtMeshNum[k]->text().toStdString();
    o.WeldNum[k] = txtWeldNum[k]->text().toStdString();
  }
  // confirmChecks gets no arguments and judges the form's own data, so the boxes must be stored
  // before this call. After a refusal the stored values stay in the working entry.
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
  // grids[0] is the page's outer grid; the place frame is added to it further down.
  const auto grids = layOutBoxes(new QGridLayout(page), kOpenFloorBlocks, kOpenFloorBoxes, kOpenFloorTexts);
  for (std::size_t i = 0; i < 2; ++i) {
    txtOpSize[i] = numberAt(indexed("txtOpSize", i));
    txtOpSize[i]->setSelectAllOnFocus(true);
    // textChanged also fires on setText, so this handler runs while showValues fills the box, not
    // only on typing.
    connect(txtOpSize[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      slab().working.OpenFlrEdit.OpSize[i] = sizeFromBox(t.toStdString());
    });
  }
  cmbRfType = fillMaster(boxAs<QComboBox>("cmbRfType"), c.data.masters.lists[model::start::kBarList]);
  // activated reports only the user's choice, so the setCurrentIndex in showValues does not write
  // back and a negative RfType survives being shown.
  connect(cmbRfType, &QComboBox::activated, this,
          [this](int i) { slab().working.OpenFlrEdit.RfType = static_cast<I2>(i - 1); });
  struct BarBox {
    ui::TextBox** box;
    const char* name;
    std::string model::member::SpOpenFlrInf::*field;
  };
  // Each row ties a box to its name and to the entry's field by member pointer, so one loop
  // connects all four alike.
  const BarBox barBoxes[] = {{&txtRfRadi, "txtRfRadi", &model::member::SpOpenFlrInf::RfRadi},
                             {&txtRfXval, "txtRfXval", &model::member::SpOpenFlrInf::RfXval},
                             {&txtRfYval, "txtRfYval", &model::member::SpOpenFlrInf::RfYval},
                             {&txtRfFval, "txtRfFval", &model::member::SpOpenFlrInf::RfFval}};
  for (const BarBox& b : barBoxes) {
    ui::TextBox* box = *b.box = numberAt(b.name);
    auto field = b.field;
    connect(box, &QLineEdit::textChanged, this, [this, box, field](const QString& t) {
      const std::string kept = barText(t.toStdString());
      // When barText keeps nothing of a text, the box is emptied too. clear runs this handler once
      // more with an empty text, which fails the test, so it goes no deeper.
      if (kept.empty() && !t.isEmpty()) box->clear();
      slab().working.OpenFlrEdit.*field = kept;
    });
  }
  // For a footing slab the place buttons are not built and optFop stays null, which showValues
  // tests.
  if (kind == model::member::kOpenFloor) {
    layOutBoxes(grids[0], kOpenFloorPlaceBlocks, kOpenFloorPlaces);
    auto* group = optionGroup("optFop", optFop);
    // setChecked does not raise idClicked, so this preselects the middle place on screen without
    // writing Fop.
    optFop[4]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { slab().working.OpenFlrEdit.Fop = static_cast<I2>(id + 1); });
  }
  tabs->addPage(QStringLiteral("配置情報"), page);
}

void frmEditSpPopenflr::showValues() {
  // A copy on purpose: the setText calls below run handlers that write into the working entry,
  // while the remaining fields must still come from the entry as it was.
  const auto o = slab().working.OpenFlrEdit;
  for (int i = 0; i < 2; ++i) txtOpSize[static_cast<std::size_t>(i)]->setText(qt(wholeText(o.OpSize[static_cast<std::size_t>(i)])));
  cmbRfType->setCurrentIndex(o.RfType >= 0 ? o.RfType + 1 : -1);
  txtRfRadi->setText(qt(o.RfRadi));
  txtRfXval->setText(qt(o.RfXval));
  txtRfYval->setText(qt(o.RfYval));
  txtRfFval->setText(qt(o.RfFval));
  // Fop 1 checks optFop0 and 9 checks optFop8; a value outside that range leaves the buttons as
  // they are.
  if (optFop[0] && o.Fop >= 1 && o.Fop <= 9) optFop[static_cast<std::size_t>(o.Fop - 1)]->setChecked(true);
}

std::optional<PropertyScreen::Refusal> frmEditSpPopenflr::check() {
  // The handlers have already stored the boxes, so the form can be checked as it stands.
  if (const auto r = slab().confirmChecks()) return Refusal{qt(*r), true};
  return std::nullopt;
}

}  // namespace planeditor::properties::screens
