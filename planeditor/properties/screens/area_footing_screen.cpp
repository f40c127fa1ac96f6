/*
 * Builds the continuous footing's property screen from tables of blocks and boxes and ties its
 * widgets to the record held by the form. The constructor makes the widgets, finds them by name
 * and connects them, so edits go straight into that record. showValues goes the other way and
 * raises `showing_` while it fills the text boxes, so that filling them does not count as typing.
 * check() collects what the signals may not have delivered yet and leaves the verdict to the form.
 */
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

// Held outside the class, so its value outlasts one screen. The constructor hands it to addTabs
// and later opens the tab it names.
int areaFootingTab = 0;

// 配置情報's level, before the offsets.
const ScreenBlock kAreaFootingLevelBlocks[] = {{"高低", 0, 0, 0}};
const ScreenBox kAreaFootingLevelBoxes[] = {{{"txtSL", {1, 0, 0}, ui::InCell::Packed, "ＳＬ－基礎底"}}};

// 拾い情報 beside the placement: the totalling storey, the divisions, the formwork of the sides
// and of the connections, and the ends with their connections.
const ScreenBlock kAreaFootingSumBlocks[] = {{"集計階", 0, 0, 0}, {"躯体区分", 0, 0, 1}, {"接続躯体区分", 0, 0, 2}};
// The constructor looks the boxes up by these names, the numbered ones through indexed(), so a
// name changed here has to change there as well.
const ScreenBox kAreaFootingSumBoxes[] = {
    {{"SumKai", {1, 0, 0}}, BoxKind::Number, ui::InputType::CapitalsDigits},
    {{"txtKubun", {2, 0, 0}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtConKubun0", {3, 0, 0}, ui::InCell::Filling, "左"}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtConKubun1", {3, 0, 0}, ui::InCell::Filling, "右"}, BoxKind::Number, ui::InputType::DigitsOnly},
};
const ScreenBlock kAreaFootingFormBlocks[] = {
    {"型枠種別設定", 0, 1, 0, 1, 2}, {"接続型枠", 0, 1, 2}, {"", 0, 2, 0}, {"", 0, 2, 1, 1, 2}};
// The Own entries name widgets that the constructor makes itself. The two formwork grids and the
// connection labels must therefore exist under these names before layOutBoxes is given this table.
const ScreenBox kAreaFootingFormBoxes[] = {
    {{"vasPModel", {1, 0, 0}}, BoxKind::Own},
    {{"vasConPModel", {2, 0, 0}}, BoxKind::Own},
    {{"cmbEndSpLType", {3, 0, 1, "左端部ﾀｲﾌﾟ", 0, 2}}, BoxKind::List},
    {{"lblConMark0", {3, 1, 0}}, BoxKind::Own},
    {{"txtConnectL0", {3, 1, 1}}, BoxKind::Number, ui::InputType::Printable},
    {{"lblConSize0", {3, 2, 0}}, BoxKind::Own},
    {{"txtConnectL1", {3, 2, 1}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"lblConMm0", {3, 2, 2}}, BoxKind::Own},
    {{"cmbEndSpRType", {4, 0, 1, "右端部ﾀｲﾌﾟ", 0, 2}}, BoxKind::List},
    {{"lblConMark1", {4, 1, 0}}, BoxKind::Own},
    {{"txtConnectR0", {4, 1, 1}}, BoxKind::Number, ui::InputType::Printable},
    {{"lblConSize1", {4, 2, 0}}, BoxKind::Own},
    {{"txtConnectR1", {4, 2, 1}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"lblConMm1", {4, 2, 2}}, BoxKind::Own},
};
const ui::FaceText kAreaFootingFormTexts[] = {{1, 1, 0, "(X方向は上面が側面左)"}};

}  // namespace

frmEditSpPareafnd::frmEditSpPareafnd(FormContext& c, int enterKey, QWidget* parent)
    : LineMemberScreen(std::make_unique<AreaFootingForm>(c), QStringLiteral("連続基礎 プロパティ"),
                       QStringLiteral("連続基礎記号"), enterKey, parent) {
  addTabs(areaFootingTab);
  QVBoxLayout* pageLayout = nullptr;
  QWidget* page = placePage(pageLayout);
  auto* placeColumn = new QVBoxLayout;
  layOutBoxes(placeColumn, kAreaFootingLevelBlocks, kAreaFootingLevelBoxes);
  txtSL = numberAt("txtSL");
  placeColumn->addWidget(shift);
  placeColumn->addStretch(1);

  // 拾い情報 beside the placement.
  auto* takeoff = new QGroupBox(QStringLiteral("拾い情報"), page);
  const auto sums = layOutBoxes(new QGridLayout(takeoff), kAreaFootingSumBlocks, kAreaFootingSumBoxes);
  for (QGridLayout* framed : {sums[1], sums[2]}) framed->setContentsMargins(6, 2, 6, 2);
  SumKai = numberAt("SumKai");
  txtKubun = numberAt("txtKubun");
  for (std::size_t j = 0; j < 2; ++j) txtConKubun[j] = numberAt(indexed("txtConKubun", j));
  const FormworkItems& items = footing().formwork;
  vasPModel = formworkGrid(takeoff, "vasPModel", QStringLiteral("型枠種別"),
                           {QStringLiteral("側面①"), QStringLiteral("側面②")}, items);
  vasConPModel = formworkGrid(takeoff, "vasConPModel", QStringLiteral("接続型枠種別"),
                              {QStringLiteral("左"), QStringLiteral("右")}, items);
  // Both ends get the same three labels, kept as sizeLabels_[end][text], because enableConnect
  // greys them together with the box they belong to.
  for (std::size_t j = 0; j < 2; ++j) {
    const char* texts[] = {"接続記号", "接続寸法", "mm"};
    const char* names[] = {"lblConMark", "lblConSize", "lblConMm"};
    for (std::size_t k = 0; k < 3; ++k) {
      auto* label = new QLabel(QString::fromUtf8(texts[k]), takeoff);
      label->setObjectName(QString::fromStdString(indexed(names[k], j)));
      sizeLabels_[j][k] = label;
    }
  }
  QGridLayout* tl = layOutBoxes(sums[0], kAreaFootingFormBlocks, kAreaFootingFormBoxes, kAreaFootingFormTexts)[2];
  tl->setRowStretch(1, 1);
  tl = sums[0];
  const char* endNames[] = {"cmbEndSpLType", "cmbEndSpRType"};
  const char* boxNames[] = {"txtConnectL", "txtConnectR"};
  for (std::size_t j = 0; j < 2; ++j) {
    cmbEndSpType[j] = boxAs<QComboBox>(endNames[j]);
    // The position in the list is the value stored as EndSpType, so the order of kFootingEndTypes
    // must match the values in the records.
    for (const char* t : kFootingEndTypes) cmbEndSpType[j]->addItem(QString::fromUtf8(t));
    txtConnect[j][0] = numberAt(indexed(boxNames[j], 0));
    txtConnect[j][1] = numberAt(indexed(boxNames[j], 1));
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
  // Comes after both addPage calls, since the remembered index may name either page.
  SSTabInf->setCurrent(areaFootingTab, false);
  addCountLabel();

  // editingFinished comes when the entry is ended and not at each key, so commitLevel does not
  // work on half-typed text. setText does not emit it, so no `showing_` test is needed.
  connect(txtSL, &QLineEdit::editingFinished, this, [this] {
    footing().level = txtSL->text().toStdString();
    footing().commitLevel();
  });
  for (std::size_t j = 0; j < 2; ++j) {
    // activated is emitted for the user's choice and not for setCurrentIndex, so showValues cannot
    // write into the record through it. The boxes of that end are switched at once to suit the new
    // type.
    connect(cmbEndSpType[j], &QComboBox::activated, this, [this, j](int t) {
      footing().footing().EndSpType[j] = static_cast<model::member::I2>(t);
      enableConnect(static_cast<int>(j));
    });
    connect(txtConnect[j][0], &QLineEdit::textChanged, this, [this, j](const QString& t) {
      // textChanged also fires on setText, hence the guard: without it, showing a record would
      // write its texts back into it.
      if (!showing_) footing().footing().ConnectMark[j] = t.toStdString();
    });
    connect(txtConnect[j][1], &QLineEdit::textChanged, this, [this, j](const QString& t) {
      // The record gets what connectSize makes of the text, not the text itself, so the box and
      // the record can differ until the values are shown again.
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
  // Rows count from 1 and the array from 0, so rows 1 and 2 reach PModel[0] and PModel[1]. The
  // callback returns a reference, which lets the grid's binding work on the record itself, looked
  // up afresh at each call.
  bindFormwork(*vasPModel, items, 2, [this](int r) -> model::member::I2& {
    return footing().footing().PModel[static_cast<std::size_t>(r - 1)];
  });
  bindFormwork(*vasConPModel, items, 2, [this](int r) -> model::member::I2& {
    return footing().footing().ConPModel[static_cast<std::size_t>(r - 1)];
  });
  // Last, because the size hint depends on all the pages and boxes added above.
  setFixedSize(sizeHint());
}

frmEditSpPareafnd::~frmEditSpPareafnd() = default;

// An end takes either a connection mark or a connection size, never both: one box is enabled
// exactly when the other is not, along with its labels. A disabled box keeps its text, and the
// record keeps the value. The type is read from the record, so it must be stored there before this
// is called.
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
    // A type outside the list selects nothing, so the box shows blank while the record keeps its
    // value.
    cmbEndSpType[j]->setCurrentIndex(t >= 0 && t < static_cast<int>(kFootingEndTypes.size()) ? t : -1);
    enableConnect(static_cast<int>(j));
    txtConnect[j][0]->setText(qt(r.ConnectMark[j]));
    txtConnect[j][1]->setText(qt(r.ConnectSize[j]));
    txtConKubun[j]->setText(qt(r.ConKubun[j]));
  }
  SumKai->setText(qt(r.SumKai));
  txtKubun->setText(qt(r.Kubun));
  // Lowered before the placement, formwork and take-off parts are shown, so the flag covers just
  // the boxes filled above.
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
  // Read again from the box because OK can come before editingFinished has delivered the last
  // text.
  f.level = txtSL->text().toStdString();
  // Stored before confirmChecks, so that the form checks the take-off entry as it stands on the
  // tab. In area mode the tab is not read here.
  if (!f.areaMode()) zatu->store(f.footing().Zatu);
  if (const auto r = f.confirmChecks()) return Refusal{qt(r->text), r->titled};
  return std::nullopt;
}

}  // namespace planeditor::properties::screens
