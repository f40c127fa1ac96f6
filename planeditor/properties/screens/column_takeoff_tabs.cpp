/*
 * Builds three tab pages over a column's working record and keeps the two in step. The constructor
 * lays the pages out from tables and connects the handlers; showValues then fills the pages from
 * the record. Choices, grid edits and bar texts go into the record as the user makes them, while
 * the remaining text boxes wait for store. All of this runs through the pointers in f_ and
 * copyFace_, so the record must stay at its address while the tabs live. The showing_ flag tells
 * the text and anchor plate handlers that a change comes from the code. A small preview widget
 * works out the section's outline in draw and scales it to its own size when it paints.
 */
#include "planeditor/properties/screens/column_takeoff_tabs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QRadioButton>
#include <cmath>
#include <numbers>

#include "planeditor/properties/beam_settings.h"
#include "planeditor/properties/footing_rules.h"
#include "planeditor/properties/screens/formwork_grid.h"
#include "planeditor/properties/screens/pictures.h"
#include "planeditor/properties/screens/qt_text.h"
#include "ui/grid/grid.h"
#include "ui/input/text_box.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {

using model::member::I2;

namespace {

// 拾い情報: the type's options and the take-off boxes, the anchor plates, and the faces'
// formwork beside the section.
const ScreenBlock kColumnTakeoffBlocks[] = {{" ﾀｲﾌﾟ ", 0, 0, 0, 1, 2}, {"型枠種別設定", 0, 0, 3, 9, 1}};
// The first number of a place is the block: 0 is the page itself, 1 and 2 are the entries of the
// block table above in their order. The names are the keys by which the constructor fetches the
// boxes, so a name changed here must change there too.
const ScreenBox kColumnTakeoffBoxes[] = {
    {{"optPtype0", {1, 0, 0}}, BoxKind::Option, {}, "標準"},
    {{"optPtype1", {1, 0, 0}}, BoxKind::Option, {}, "途中階"},
    {{"optPtype2", {1, 0, 0}}, BoxKind::Option, {}, "間柱"},
    {{"txtFndHigh", {0, 1, 1, "（基礎高）"}}},
    {{"txtBmSize", {0, 2, 1, "（梁成）"}}},
    {{"vaTPlate", {0, 3, 0, "", 0, 2}}, BoxKind::Own},
    {{"SumKai", {0, 4, 1, "集計階"}}, BoxKind::Number, ui::InputType::CapitalsDigits},
    {{"GLC_CHECK", {0, 5, 0, "", 0, 2}}, BoxKind::Check, {}, "基礎柱をGL下ｺﾝｸﾘｰﾄに計上"},
    {{"txtKubun", {0, 6, 1, "躯体区分"}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtPanel", {0, 7, 1, "パネル高さ"}}},
    {{"txtKousyo", {0, 8, 1, "高所分高さ"}}},
    {{"vasPModel", {2, 0, 0}}, BoxKind::Own},
    {{"cbProPlr0", {2, 1, 0}}, BoxKind::Own},
};

// 増打設定: the faces' thickening beside the section, "鉄筋不要", the bars of the thickening
// (two axial rows and the hoop row) and the concrete's code.
const ScreenBlock kColumnPlusBlocks[] = {{"", 0, 2, 0, 1, 2}};
// The digit ending a bar box's name is its row in the record's arrays (0 and 1 axial, 2 hoop), and
// the constructor builds the names from that index. The hoop row has no txtRfNum2, which is why
// its column 3 stays empty and the loops over the rows test i < 2 for the count.
const ScreenBox kColumnPlusBoxes[] = {
    {{"vasMStrike", {0, 0, 0}}, BoxKind::Own},
    {{"cbProPlr1", {0, 0, 1}}, BoxKind::Own},
    {{"ckReinforced", {0, 1, 0}}, BoxKind::Check, {}, "鉄筋不要"},
    {{"cmbRfType0", {1, 2, 1, "1."}}, BoxKind::List},
    {{"txtRfRadi0", {1, 2, 2}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtRfNum0", {1, 2, 3}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtRfPitch0", {1, 2, 4}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtRfFix0", {1, 2, 5}}, BoxKind::Number, ui::InputType::Printable},
    {{"cmbRfType1", {1, 3, 1, "2."}}, BoxKind::List},
    {{"txtRfRadi1", {1, 3, 2}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtRfNum1", {1, 3, 3}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtRfPitch1", {1, 3, 4}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtRfFix1", {1, 3, 5}}, BoxKind::Number, ui::InputType::Printable},
    {{"cmbRfType2", {1, 6, 1}}, BoxKind::List},
    {{"txtRfRadi2", {1, 6, 2}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtRfPitch2", {1, 6, 4}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtRfFix2", {1, 6, 5}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtConc", {0, 3, 0, "", 0, 2}, ui::InCell::Packed, "ｺﾝｸﾘｰﾄ強度ｺｰﾄﾞ："}, BoxKind::Number, ui::InputType::Printable},
};
const ui::FaceText kColumnPlusTexts[] = {{1, 0, 0, "（軸補強筋）", 2}, {1, 1, 1, "材種"}, {1, 1, 2, "径"},
                                         {1, 1, 3, "本数"},        {1, 1, 4, "ﾋﾟｯﾁ"}, {1, 1, 5, "定着"},
                                         {1, 4, 0, "（フープ補強筋）", 2}, {1, 5, 1, "材種"}, {1, 5, 2, "径"},
                                         {1, 5, 4, "ﾋﾟｯﾁ"}, {1, 5, 5, "定着"}};

// The anchor plates at the column's head and foot: "　：なし" or "１：あり".
ui::Grid* anchorPlateGrid(QWidget* parent) {
  // The rows and columns of the grid count from 1, so row 1 (head) and row 2 (foot) belong to
  // slots 0 and 1 of the record. Column 1 holds fixed labels and is locked; column 2 is a list
  // filled from kAnchorPlates, whose order matters because the edit handler stores the chosen
  // text's position in it.
  auto* g = new ui::Grid(parent);
  g->setObjectName("vaTPlate");
  g->setRowCount(2);
  g->setColumnCount(2);
  g->setHeadersVisible(false, true);
  g->setHeaderText(1, QStringLiteral(" "));
  g->setHeaderText(2, QStringLiteral("定着ﾌﾟﾚｰﾄ"));
  g->setText(1, 1, QStringLiteral("柱頭"));
  g->setText(2, 1, QStringLiteral("柱脚"));
  g->setLocked({1, 1, 2, 1}, true);
  ui::CellStyle combo;
  combo.kind = ui::CellKind::Combo;
  combo.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  combo.items = itemTexts(kAnchorPlates);
  g->setStyle({1, 2, 2, 2}, combo);
  g->setColumnWidthChars(1, 5);
  g->setColumnWidthChars(2, 10);
  g->setRowHeightPixels(20);
  g->setFixedHeight(68);
  return g;
}


// The faces' thickening: the face number, "増打 厚" and, on the column's own screen, "自動".
ui::Grid* columnThickeningGrid(QWidget* parent, bool automatic) {
  auto* g = new ui::Grid(parent);
  g->setObjectName("vasMStrike");
  g->setRowCount(4);
  g->setColumnCount(automatic ? 3 : 2);
  g->setHeaderText(1, QStringLiteral(" "));
  g->setHeaderText(2, QStringLiteral("増打 厚"));
  g->setColumnWidthChars(1, 3);
  g->setColumnWidthChars(2, 8);
  // Without this flag the grid has only two columns, so there is no button cell from which a click
  // could reach autoClicked.
  if (automatic) {
    g->setHeaderText(3, QStringLiteral("　"));
    g->setColumnWidthChars(3, 6);
    ui::CellStyle button;
    button.kind = ui::CellKind::Button;
    button.caption = QStringLiteral("自動");
    g->setStyle({1, 3, 4, 3}, button);
  }
  g->setRowHeightPixels(20);
  for (int r = 1; r <= 4; ++r) g->setText(r, 1, qt(faceNumber(r)));
  g->setLocked({1, 1, 4, 1}, true);
  g->setHeadersVisible(false, true);
  // Room for five lines of 20 pixels, the header and the four faces, plus 6 more: 106 in all.
  g->setFixedHeight(20 * 5 + 6);
  return g;
}

// The option of the choice, none for a mixed (-1) or unknown one.
template <std::size_t N>
void showChoice(QButtonGroup* group, const std::array<QRadioButton*, N>& options, int choice) {
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
  // while all are cleared. Without that, a mixed value would leave the former choice standing.
  // Setting a button from code does not raise idClicked, so nothing is written back to the record.
  group->setExclusive(false);
  for (QRadioButton* b : options) b->setChecked(false);
  group->setExclusive(true);
  if (choice >= 0 && choice < static_cast<int>(N)) options[static_cast<std::size_t>(choice)]->setChecked(true);
}

}  // namespace

ColumnTakeoffTabs::ColumnTakeoffTabs(PropertyForm& form, ui::TabPages& tabs, ColumnFields fields, I2* copyFace,
                                     bool automatic)
    : QObject(&tabs), BoxTables(&tabs), form_(form), f_(fields), copyFace_(copyFace) {
  const auto& masters = form.context().data.masters.lists;
  // Must exist before the first page is laid out, because the factory below hands it to the
  // formwork grid.
  formwork_ = std::make_unique<FormworkItems>(masters[model::start::kFormList]);
  auto* takeoff = new QWidget(&tabs);
  const QStringList faceRows{qt(faceNumber(1)), qt(faceNumber(2)), qt(faceNumber(3)), qt(faceNumber(4))};
  // The factory makes the widgets marked BoxKind::Own, picked by name. What is not one of the two
  // grids falls through to the preview, so a further Own box in the table needs a branch of its
  // own before that.
  auto takeoffGrids = layOutBoxes(new QGridLayout(takeoff), kColumnTakeoffBlocks, kColumnTakeoffBoxes, {},
                                  [this, &faceRows](std::string_view name, QWidget* parent) -> QWidget* {
                                    if (name == "vaTPlate") return vaTPlate = anchorPlateGrid(parent);
                                    if (name == "vasPModel")
                                      return vasPModel = formworkGrid(parent, "vasPModel", QStringLiteral("型枠種別"),
                                                                      faceRows, *formwork_);
                                    cbProPlr[0] = new ColumnPreview(parent);
                                    cbProPlr[0]->setObjectName("cbProPlr0");
                                    return cbProPlr[0];
                                  });
  vasPModel->setColumnHidden(2, true);  // the formwork code is kept, not shown
  takeoffGrids[0]->setColumnStretch(2, 1);
  takeoffGrids[0]->setRowStretch(9, 1);
  ptypes = optionGroup("optPtype", optPtype);
  txtFndHigh = numberAt("txtFndHigh");
  txtBmSize = numberAt("txtBmSize");
  SumKai = numberAt("SumKai");
  GLC_CHECK = boxAs<QCheckBox>("GLC_CHECK");
  txtKubun = numberAt("txtKubun");
  txtPanel = numberAt("txtPanel");
  txtKousyo = numberAt("txtKousyo");
  tabs.addPage(QStringLiteral("拾い情報"), takeoff);

  auto* plus = new QWidget(&tabs);
  auto plusGrids = layOutBoxes(new QGridLayout(plus), kColumnPlusBlocks, kColumnPlusBoxes, kColumnPlusTexts,
                               [this, automatic](std::string_view name, QWidget* parent) -> QWidget* {
                                 if (name == "vasMStrike") return vasMStrike = columnThickeningGrid(parent, automatic);
                                 cbProPlr[1] = new ColumnPreview(parent);
                                 cbProPlr[1]->setObjectName("cbProPlr1");
                                 return cbProPlr[1];
                               });
  plusGrids[0]->setColumnStretch(2, 1);
  plusGrids[0]->setRowStretch(4, 1);
  ckReinforced = boxAs<QCheckBox>("ckReinforced");
  // The empty first item stands for no bar kind, which puts every list item one place above the
  // stored number: item 0 is stored as -1 and item 1 as 0.
  QStringList bars{QString()};
  for (const auto& e : masters[model::start::kBarList]) bars << qt(e.text);
  for (std::size_t i = 0; i < 3; ++i) {
    cmbRfType[i] = boxAs<QComboBox>(indexed("cmbRfType", i));
    cmbRfType[i]->addItems(bars);
    txtRfRadi[i] = numberAt(indexed("txtRfRadi", i));
    txtRfPitch[i] = numberAt(indexed("txtRfPitch", i));
    txtRfFix[i] = numberAt(indexed("txtRfFix", i));
    if (i < 2) txtRfNum[i] = numberAt(indexed("txtRfNum", i));
    // Enter goes along the row, then to the next row's diameter.
    barOrder_.push_back(txtRfRadi[i]);
    if (i < 2) barOrder_.push_back(txtRfNum[i]);
    barOrder_.push_back(txtRfPitch[i]);
    barOrder_.push_back(txtRfFix[i]);
  }
  // Only with this option do the boxes pass their key presses to eventFilter; otherwise Enter
  // keeps its usual effect in them.
  if (automatic)
    for (QWidget* b : barOrder_) b->installEventFilter(this);
  // The group box is reached through the first bar list's parent, so that list has to stay
  // directly inside the block. Enabling or disabling this one box then covers the axial rows and
  // the hoop row together.
  frmReinforce = static_cast<QGroupBox*>(cmbRfType[0]->parentWidget());
  frmReinforce->setObjectName("frmReinforce");
  txtConc = numberAt("txtConc");
  tabs.addPage(QStringLiteral("増打設定"), plus);

  auto* copy = new QWidget(&tabs);
  auto* cl = new QGridLayout(copy);
  faces = new QButtonGroup(this);
  const char* faceNames[] = {"中央", "左", "右", "上", "下", "左上", "左下", "右上", "右下"};
  // The button's id i is the very value kept in the record, so the order of the names and pictures
  // must not change. Ids 0 to 4 fill the first row and 5 to 8 the second: id 7 goes to row 1,
  // column 2.
  for (int i = 0; i < 9; ++i) {
    // Pictures without captions: the copied column's place in the storey's own.
    auto* o = optSCopy[static_cast<std::size_t>(i)] = new QRadioButton(copy);
    o->setObjectName(QStringLiteral("optSCopy%1").arg(i));
    o->setToolTip(QString::fromUtf8(faceNames[i]));
    o->setIcon(copyPlaceIcon(columnCopyPlace(i), false));
    o->setIconSize(copyPlacePixmap({}, false).size());
    faces->addButton(o, i);
    cl->addWidget(o, i < 5 ? 0 : 1, i < 5 ? i : i - 5);
  }
  cl->setColumnStretch(5, 1);
  cl->setRowStretch(2, 1);
  tabs.addPage(QStringLiteral("階ｺﾋﾟｰ寄り"), copy);

  // idClicked comes from the user's clicks only, so showing a record does not pass through here
  // and a mixed -1 survives until someone really chooses.
  connect(ptypes, &QButtonGroup::idClicked, this, [this](int i) { *f_.PType = static_cast<I2>(i); });
  connect(faces, &QButtonGroup::idClicked, this, [this](int i) {
    *copyFace_ = static_cast<I2>(i);
    colourCopy();
  });
  // Only column 2 holds a thickness. Grid row 1 is face index 0, hence r - 1.
  connect(vasMStrike, &ui::Grid::cellEdited, this, [this](int r, int c) {
    if (c == 2) setThickening(*f_.Reinf, r - 1, vasMStrike->text(r, 2).toStdString());
  });
  connect(vasMStrike, &ui::Grid::buttonClicked, this, [this](int r, int c) {
    if (c == 3 && autoClicked) autoClicked(r);
  });
  // The callback returns a reference to the slot itself, so an edit in the grid lands directly in
  // the working record.
  bindFormwork(*vasPModel, *formwork_, 4, [this](int r) -> I2& { return (*f_.PModel)[static_cast<std::size_t>(r - 1)]; });
  // A text that is not in the list gives -1, which showFormwork later shows as an empty cell. The
  // showing_ test keeps cells filled by the code from being taken for the user's choice.
  connect(vaTPlate, &ui::Grid::cellEdited, this, [this](int r, int c) {
    if (showing_ || c != 2 || r < 1 || r > 2) return;
    const int item = static_cast<int>(itemTexts(kAnchorPlates).indexOf(vaTPlate->text(r, 2)));
    (*f_.TPlate)[static_cast<std::size_t>(r - 1)] = static_cast<I2>(item);
  });
  // A mixed box is tristate, and Qt steps it from partly checked to checked, so the first click on
  // a mixed value arrives as on and stores 1. Tristate is then switched off, so that further
  // clicks alternate between on and off and cannot bring the mixed state back.
  connect(GLC_CHECK, &QCheckBox::clicked, this, [this](bool on) {
    GLC_CHECK->setTristate(false);
    *f_.GLCheck = static_cast<I2>(on ? 1 : 0);
  });
  connect(ckReinforced, &QCheckBox::clicked, this, [this](bool on) {
    f_.Reinf->NoRebarFlag[0] = static_cast<I2>(on ? 1 : 0);
    frmReinforce->setEnabled(!on);
  });
  for (std::size_t i = 0; i < 3; ++i) {
    auto& reinf = *f_.Reinf;
    // activated is raised by the user's choice and not by setCurrentIndex, so showBars does not
    // trigger it. p - 1 takes off the empty first item.
    connect(cmbRfType[i], &QComboBox::activated, this,
            [this, i](int p) { f_.Reinf->RfType[i] = static_cast<I2>(p - 1); });
    // Each box is tied to one string of the record by reference, and every keystroke is stored at
    // once; that is why store leaves the bar texts out. Texts set while showing_ is on are
    // ignored.
    const auto text = [this](ui::TextBox* box, std::string& slot) {
      connect(box, &QLineEdit::textChanged, this, [this, &slot](const QString& t) {
        if (!showing_) slot = t.toStdString();
      });
    };
    text(txtRfRadi[i], reinf.RfRadi[i]);
    text(txtRfPitch[i], reinf.RfPitch[i]);
    text(txtRfFix[i], reinf.RfFix[i]);
    if (i < 2) text(txtRfNum[i], reinf.RfNum[i]);
  }
}

ColumnTakeoffTabs::~ColumnTakeoffTabs() = default;

// Takes Enter from the bar boxes and leaves every other key and event to the widget. Returning
// true ends the key's handling, also on the last box, where the focus simply stays.
bool ColumnTakeoffTabs::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(e)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  for (std::size_t i = 0; i < barOrder_.size(); ++i)
    if (barOrder_[i] == watched) {
      // The order is 4 boxes for each axial row and 3 for the hoop row, 11 in all. From index 3,
      // the first row's txtRfFix, Enter goes to index 4, the second row's txtRfRadi.
      if (i + 1 < barOrder_.size()) barOrder_[i + 1]->setFocus();
      return true;
    }
  return false;
}

// Every button's style is set again on each call, so the former choice loses its colour. A mixed
// -1 equals no index and leaves all nine plain.
void ColumnTakeoffTabs::colourCopy() {
  // The chosen place shows green.
  for (std::size_t i = 0; i < optSCopy.size(); ++i)
    optSCopy[i]->setStyleSheet(*copyFace_ == static_cast<int>(i) ? QStringLiteral("background: #00C000;") : QString());
}

void ColumnTakeoffTabs::showValues(bool round, const model::start::SectionEntry* preview, double angle) {
  // The old state is put back at the end instead of plain false, because showFaces runs inside
  // this method and does the same. If it cleared the flag, the texts set by showBars afterwards
  // would count as typing.
  const bool was = showing_;
  showing_ = true;
  txtFndHigh->setText(qt(*f_.FndHigh));
  txtBmSize->setText(qt(*f_.BmSize));
  showChoice(ptypes, optPtype, *f_.PType);
  showChoice(faces, optSCopy, *copyFace_);
  colourCopy();
  showFaces(round);
  showBars();
  SumKai->setText(qt(*f_.SumKai));
  txtConc->setText(qt(*f_.Conc));
  // 2 is the mixed value of an area. Tristate is on only for that value, so a box showing 0 or 1
  // can be clicked to on and off alone.
  GLC_CHECK->setTristate(*f_.GLCheck == 2);
  GLC_CHECK->setCheckState(*f_.GLCheck == 2 ? Qt::PartiallyChecked : *f_.GLCheck == 1 ? Qt::Checked : Qt::Unchecked);
  txtKubun->setText(qt(*f_.Kubun));
  txtPanel->setText(qt(*f_.Panel));
  txtKousyo->setText(qt(*f_.Kousyo));
  for (ColumnPreview* p : cbProPlr) p->draw(form_.areaMode() ? nullptr : preview, angle);
  showing_ = was;
}

// Kept apart from showValues so that the two face grids can be redone for another section shape
// without touching the text boxes, whose contents reach the record only in store.
void ColumnTakeoffTabs::showFaces(bool round) {
  const bool was = showing_;
  showing_ = true;
  showThickening(round);
  showFormwork(round);
  showing_ = was;
}

void ColumnTakeoffTabs::showThickening(bool round) {
  const bool area = form_.areaMode();
  for (int r = 1; r <= 4; ++r) {
    // A round section has row 1 alone. Rows 2 to 4 turn grey and locked, but outside an area they
    // still show the thickness in the record; the formwork grid blanks such rows instead.
    const bool own = !round || r == 1;
    vasMStrike->setText(r, 2, area ? QString() : qt(thickeningText(*f_.Reinf, r - 1)));
    vasMStrike->setLocked({r, 2, r, 2}, area || !own);
    vasMStrike->setForeColour({r, 1, r, 2}, own && !area ? QColor(Qt::black) : QColor(Qt::gray));
  }
  // Never changed for an area.
  vasMStrike->setEnabled(!area);
}

void ColumnTakeoffTabs::showFormwork(bool round) {
  const bool area = form_.areaMode();
  for (auto& k : *f_.PModel) readNoFormwork(k);
  // The qualifier is needed: inside the class the plain name means this method, which hides the
  // shared function. The shared function fills all four rows, so the blanking and locking for a
  // round section has to follow it.
  screens::showFormwork(*vasPModel, *formwork_, f_.PModel->data(), 4);
  for (int row = 1; row <= 4; ++row) {
    const bool own = !round || row == 1;
    if (!own) vasPModel->setText(row, 3, QString());
    vasPModel->setLocked({row, 3, row, 3}, !own);
    vasPModel->setForeColour({row, 1, row, 3}, own ? QColor(Qt::black) : QColor(Qt::gray));
    vasPModel->setBackColour({row, 2, row, 2}, own && !area ? QColor(223, 255, 223) : QColor(Qt::lightGray));
  }
  for (int row = 1; row <= 2; ++row) {
    // Anything but 0 and 1, such as the -1 of a mixed area, shows as an empty cell.
    const I2 plate = (*f_.TPlate)[static_cast<std::size_t>(row - 1)];
    vaTPlate->setText(row, 2, plate == 0 || plate == 1 ? QString::fromUtf8(kAnchorPlates[static_cast<std::size_t>(plate)])
                                                       : QString());
  }
}

void ColumnTakeoffTabs::showBars() {
  const auto& reinf = *f_.Reinf;
  const bool area = form_.areaMode();
  ckReinforced->setChecked(reinf.NoRebarFlag[0] != 0);
  ckReinforced->setEnabled(!area);
  // Closed for an area and also while "鉄筋不要" is on. The click handler of that check box repeats
  // the second condition, so that the boxes react without a new showValues.
  frmReinforce->setEnabled(!area && reinf.NoRebarFlag[0] == 0);
  for (std::size_t i = 0; i < 3; ++i) {
    // Shifts past the empty first item: a stored 0 selects item 1, and a negative number selects
    // the empty one. A number beyond the end of the list also falls back to the empty item, with
    // the record left as it was.
    const int item = reinf.RfType[i] >= 0 ? reinf.RfType[i] + 1 : 0;
    cmbRfType[i]->setCurrentIndex(item < cmbRfType[i]->count() ? item : 0);
    txtRfRadi[i]->setText(qt(reinf.RfRadi[i]));
    txtRfPitch[i]->setText(qt(reinf.RfPitch[i]));
    txtRfFix[i]->setText(qt(reinf.RfFix[i]));
    if (i < 2) txtRfNum[i]->setText(qt(reinf.RfNum[i]));
  }
}

// Copies just the boxes that have no handler of their own, plus the GL check. Until this is
// called, the record still holds their old texts. A box still partly checked goes back as 2, so an
// untouched mixed value stays mixed.
void ColumnTakeoffTabs::store() {
  *f_.FndHigh = txtFndHigh->text().toStdString();
  *f_.BmSize = txtBmSize->text().toStdString();
  *f_.SumKai = SumKai->text().toStdString();
  *f_.Kubun = txtKubun->text().toStdString();
  *f_.Conc = txtConc->text().toStdString();
  *f_.Panel = txtPanel->text().toStdString();
  *f_.Kousyo = txtKousyo->text().toStdString();
  *f_.GLCheck = GLC_CHECK->checkState() == Qt::PartiallyChecked ? 2 : GLC_CHECK->isChecked() ? 1 : 0;
}

ColumnPreview::ColumnPreview(QWidget* parent) : QWidget(parent) {
  setFixedSize(150, 130);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

// Works in the section's own units about its centre, with y upwards, and starts by clearing the
// old drawing. A null entry or a type other than 1 and 2 therefore leaves the labels empty, and
// paintEvent then draws nothing.
void ColumnPreview::draw(const model::start::SectionEntry* column, double angle) {
  corners_.clear();
  labels_.clear();
  round_ = false;
  radius_ = 0;
  if (column && (column->type == 1 || column->type == 2)) {
    const Sizes sizes = columnSizes(*column);
    const double a = sizes.x / 2, b = sizes.y / 2;
    // Outside the middle of each side, by a text size of 50 over 15 at the scale of 0.02.
    const double gap = (50.0 / 15) / 0.02;
    // Type 2 is the circle, with its radius taken from the x size alone. The gap above comes to
    // about 167 units, so a diameter of 600 puts the number ① at (0, 467).
    if (column->type == 2) {
      round_ = true;
      radius_ = a;
      labels_ = {{faceNumber(1), {0, a + gap}}};
    } else {
      corners_ = {{-a, b}, {a, b}, {a, -b}, {-a, -b}};
      labels_ = {{faceNumber(1), {0, b + gap}},
                 {faceNumber(2), {a + gap, 0}},
                 {faceNumber(3), {0, -b - gap}},
                 {faceNumber(4), {-a - gap, 0}}};
    }
    // The angle is in degrees and turns counterclockwise; a turn of one degree or less is not
    // drawn. At 90 degrees a number at (0, 467) moves to (-467, 0), the left side. Corners and
    // numbers turn alike, so each number stays with its side.
    if (std::fabs(angle) > 1) {
      const double t = angle * std::numbers::pi / 180, c = std::cos(t), s = std::sin(t);
      const auto turn = [c, s](platform::cad::Point& p) { p = {p.x * c - p.y * s, p.x * s + p.y * c}; };
      for (auto& p : corners_) turn(p);
      for (auto& l : labels_) turn(l.second);
    }
  }
  update();
}

void ColumnPreview::paintEvent(QPaintEvent*) {
  if (labels_.empty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The numbers' places count towards the extent, since they lie outside the outline.
  double extent = radius_;
  for (const auto& p : corners_) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
  for (const auto& l : labels_) extent = std::max({extent, std::fabs(l.second.x), std::fabs(l.second.y)});
  if (extent <= 0) return;
  // The 12 pixels left free at the edge hold the half of a number's 18 pixel box that reaches past
  // its place. For a 600 square the extent is about 467 and half the height less 12 is 53, so the
  // scale is about 0.114 and a half side is drawn 34 pixels long.
  const double scale = (std::min(width(), height()) / 2.0 - 12) / extent;
  const QPointF centre(width() / 2.0, height() / 2.0);
  // The sign of y changes because the widget's y runs downwards.
  auto at = [&](platform::cad::Point p) { return centre + QPointF(p.x * scale, -p.y * scale); };
  painter.setPen(QPen(Qt::black, 1.5));
  if (round_) {
    painter.drawEllipse(centre, radius_ * scale, radius_ * scale);
  } else {
    QPolygonF ring;
    for (const auto& p : corners_) ring << at(p);
    painter.drawPolygon(ring);
  }
  // Upright numbers at their turned places.
  painter.setPen(Qt::blue);
  for (const auto& [text, p] : labels_)
    painter.drawText(QRectF(at(p) - QPointF(9, 9), QSizeF(18, 18)), Qt::AlignCenter, qt(text));
}

}  // namespace planeditor::properties::screens
