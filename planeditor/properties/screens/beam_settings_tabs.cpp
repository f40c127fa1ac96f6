/*
 * Builds two tab pages for a beam from tables of blocks and boxes, and carries values both ways
 * between their controls and the form's working record. The constructor lays the pages out, finds
 * the controls by object name and then connects them, so that edits reach the record as they are
 * made. showValues goes the other way with showing_ set, which the text boxes' handlers test so
 * that filling them stores nothing. Grid cells are turned into array positions on editing and back
 * on showing, so both sides must keep the same arithmetic.
 */
#include "planeditor/properties/screens/beam_settings_tabs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

#include "planeditor/properties/beam_settings.h"
#include "planeditor/properties/screens/formwork_grid.h"
#include "planeditor/properties/screens/property_screen.h"
#include "ui/grid/grid.h"
#include "ui/grid/heading_strip.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {

using model::member::I2;
using model::member::SpBeamInf;

namespace {

// An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
// buttons are set. An id that matches no button therefore leaves the whole group unchecked: with
// list orders 0 to 4, a value of 7 clears all five.
void checkBeamOption(QButtonGroup* group, int id) {
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(group->id(b) == id);
  group->setExclusive(true);
}

ui::CellStyle beamCombo(const QStringList& items) {
  ui::CellStyle s;
  s.kind = ui::CellKind::Combo;
  s.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  s.items = items;
  return s;
}

// The order matters: the connection grid's handler and showValues both treat a position in this
// list as the item number.
QStringList formworkTexts(const FormworkItems& items) {
  QStringList out;
  for (const auto& t : items.texts()) out << qt(t);
  return out;
}

// Gives -1 for a text not in the list, and the first position if a text occurs twice.
int itemPosition(const QStringList& items, const QString& text) { return static_cast<int>(items.indexOf(text)); }

// The connection formwork's combo columns, by ConPModel position.
constexpr std::array<int, 6> kConnColumns = {2, 4, 5, 7, 9, 10};
// These are positions 2 and 5 of kConnColumns, the last column of either end. They draw on
// kReducedMembers, the other four on the formwork list, and filling, editing and showing all ask
// here which list applies.
bool reducedColumn(int col) { return col == 5 || col == 10; }

// The grids of 情報2: the connections' formwork, the anchor plates, the cut-off lengths.
// The connection grid comes in a holder with the band naming its two ends over it.
ui::Grid* connectionGrid(QWidget* parent, const FormworkItems& faces) {
  // The band and the grid share this holder so that a layout can place them as one control. The
  // grid is returned, not the holder, so the caller has to hand grid->parentWidget() to the
  // layout.
  auto* holder = new QWidget(parent);
  auto* g = new ui::Grid(holder);
  auto* band = new ui::HeadingStrip(*g, holder);
  band->setObjectName("vasConPModelHeading");
  // Columns 1 to 5 belong to the left end and 6 to 10 to the right, the same five headings
  // repeated.
  band->setLines({{{1, 5, QStringLiteral("左")}, {6, 10, QStringLiteral("右")}}});
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(band);
  column->addWidget(g);
  g->setObjectName("vasConPModel");
  g->setRowCount(1);
  g->setColumnCount(10);
  g->setHeadersVisible(false, true);
  const char* heads[] = {"ｺｰﾄﾞ", "基礎", "ｺｰﾄﾞ", "柱梁", "減分部位", "ｺｰﾄﾞ", "基礎", "ｺｰﾄﾞ", "柱梁", "減分部位"};
  for (int c = 1; c <= 10; ++c) {
    g->setHeaderText(c, QString::fromUtf8(heads[c - 1]));
    g->setColumnWidthChars(c, c == 1 || c == 3 || c == 6 || c == 8 ? 4 : 9);
  }
  for (const int c : kConnColumns)
    g->setStyle({1, c, 1, c}, beamCombo(reducedColumn(c) ? itemTexts(kReducedMembers) : formworkTexts(faces)));
  // The code columns cannot be typed into; the pale green sets them off from the combo columns
  // beside them.
  for (const int c : {1, 3, 6, 8}) {
    g->setLocked({1, c, 1, c}, true);
    g->setBackColour({1, c, 1, c}, QColor(223, 255, 223));
  }
  g->setRowHeightPixels(20);
  g->setFixedHeight(48);
  return g;
}

// Column 1 carries the row names and is locked. The four combo cells, rows 1 to 2 by columns 2 to
// 3, correspond row by row to TPlate[0] to TPlate[3].
ui::Grid* plateGrid(QWidget* parent) {
  auto* g = new ui::Grid(parent);
  g->setObjectName("vaTPlate");
  g->setRowCount(2);
  g->setColumnCount(3);
  g->setHeadersVisible(false, true);
  g->setHeaderText(1, QStringLiteral(" "));
  g->setHeaderText(2, QStringLiteral("左"));
  g->setHeaderText(3, QStringLiteral("右"));
  g->setText(1, 1, QStringLiteral("上端"));
  g->setText(2, 1, QStringLiteral("下端"));
  g->setLocked({1, 1, 2, 1}, true);
  g->setStyle({1, 2, 2, 3}, beamCombo(itemTexts(kAnchorPlates)));
  g->setColumnWidthChars(1, 5);
  g->setColumnWidthChars(2, 10);
  g->setColumnWidthChars(3, 10);
  g->setRowHeightPixels(20);
  g->setFixedHeight(68);
  return g;
}

// The cells take free text, not a choice, and are tied to the record through cutOffText by row and
// column. Even columns hold the lengths and are wider (8 characters) than the odd 余長 columns
// beside them (6).
ui::Grid* cutOffGrid(QWidget* parent) {
  auto* g = new ui::Grid(parent);
  g->setObjectName("vaCutOff");
  g->setRowCount(2);
  g->setColumnCount(5);
  g->setHeadersVisible(false, true);
  g->setHeaderText(1, QStringLiteral(" "));
  g->setHeaderText(2, QStringLiteral("左"));
  g->setHeaderText(3, QStringLiteral("余長"));
  g->setHeaderText(4, QStringLiteral("右"));
  g->setHeaderText(5, QStringLiteral("余長"));
  g->setText(1, 1, QStringLiteral("上端"));
  g->setText(2, 1, QStringLiteral("下端"));
  g->setLocked({1, 1, 2, 1}, true);
  const ui::CellStyle text = sizeCells();
  g->setStyle({1, 2, 2, 5}, text);
  g->setColumnWidthChars(1, 5);
  for (int c = 2; c <= 5; ++c) g->setColumnWidthChars(c, c % 2 == 0 ? 8 : 6);
  g->setRowHeightPixels(20);
  g->setFixedHeight(68);
  return g;
}

// 拾い情報: the slab and footing-slab connections, the list order, the anchorage with its
// picture, the bars fixed from the column's outside, and the faces' formwork.
const ScreenBlock kTakeoffBlocks[] = {{"スラブ接続", 0, 0, 0},      {"礎版接続", 0, 1, 0},
                                      {"リスト指示", 0, 0, 1, 2, 1}, {"アンカー指示", 0, 2, 0, 1, 1, true},
                                      {"主筋を柱の外側から定着", 0, 2, 1}, {"型枠種別設定", 0, 3, 0, 1, 2}};
// The first number of a place is the block, counted from 1 in kTakeoffBlocks, so {3, 4, 0} is row
// 4 of リスト指示. Boxes sharing a cell stand side by side. The constructor finds the boxes by these
// names, and option names must end in consecutive digits from 0, since the digit becomes the
// button's id and thus the stored value.
const ScreenBox kTakeoffBoxes[] = {
    {{"optConFlrF0", {1, 0, 0, "", 0, 3}}, BoxKind::Option, {}, "両側"},
    {{"optConFlrF1", {1, 0, 0, "", 0, 3}}, BoxKind::Option, {}, "片側"},
    {{"optConFlrF2", {1, 0, 0, "", 0, 3}}, BoxKind::Option, {}, "なし"},
    {{"optConFinfF0", {1, 1, 0, "", 0, 3}}, BoxKind::Option, {}, "記号"},
    {{"optConFinfF1", {1, 1, 0, "", 0, 3}}, BoxKind::Option, {}, "寸法"},
    {{"txtConFinf", {1, 1, 0, "", 0, 3}}, BoxKind::Number, ui::InputType::Printable},
    {{"ckConFlr", {1, 2, 0}}, BoxKind::Check, {}, "優先"},
    {{"optConFlrB0", {2, 0, 0, "", 0, 3}}, BoxKind::Option, {}, "両側"},
    {{"optConFlrB1", {2, 0, 0, "", 0, 3}}, BoxKind::Option, {}, "片側"},
    {{"optConFlrB2", {2, 0, 0, "", 0, 3}}, BoxKind::Option, {}, "なし"},
    {{"optConFinfB0", {2, 1, 0, "", 0, 3}}, BoxKind::Option, {}, "記号"},
    {{"optConFinfB1", {2, 1, 0, "", 0, 3}}, BoxKind::Option, {}, "寸法"},
    {{"txtConBinf", {2, 1, 0, "", 0, 3}}, BoxKind::Number, ui::InputType::Printable},
    {{"ckConBflr", {2, 2, 0}}, BoxKind::Check, {}, "優先"},
    {{"optList0", {3, 0, 0}}, BoxKind::Option, {}, kBeamListOrders[0]},
    {{"optList1", {3, 1, 0}}, BoxKind::Option, {}, kBeamListOrders[1]},
    {{"optList2", {3, 2, 0}}, BoxKind::Option, {}, kBeamListOrders[2]},
    {{"optList3", {3, 3, 0}}, BoxKind::Option, {}, kBeamListOrders[3]},
    {{"optList4", {3, 4, 0}}, BoxKind::Option, {}, kBeamListOrders[4]},
    {{"cmbAnc", {4, 0, 0}}, BoxKind::List},
    {{"txtFixPlr0", {5, 0, 0}, ui::InCell::Filling, "左寸法"}},
    {{"txtFixPlr1", {5, 0, 0}, ui::InCell::Filling, "右寸法"}},
    {{"vasPModel", {6, 0, 0}}, BoxKind::Own},
};
const ui::FaceText kTakeoffTexts[] = {{3, 5, 0, "(最終梁は内端･中央･外端)"}, {6, 1, 0, "(X方向梁は上面が側面左)"}};

// 情報2: the division, the totalling storey, the connections' formwork, the anchor plates and
// the cut-off lengths.
const ScreenBlock kInfoBlocks[] = {{"躯体区分", 0, 0, 0},           {"集計階", 0, 0, 1},
                                   {"接続型枠種別", 0, 1, 0, 1, 2}, {"定着プレート", 0, 2, 0},
                                   {"カットオフ長さ", 0, 2, 1}};
// The three boxes of kind Own are made by the constructor's maker, which picks the grid by name; a
// further one added here needs its own branch there, or it would be taken for the cut-off grid.
const ScreenBox kInfoBoxes[] = {
    {{"txtKubun", {1, 0, 0}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"SumKai", {2, 0, 0}}, BoxKind::Number, ui::InputType::CapitalsDigits},
    {{"vasConPModel", {3, 0, 0}}, BoxKind::Own},
    {{"vaTPlate", {4, 0, 0, "", 0, 4}}, BoxKind::Own},
    {{"chkTPlate", {4, 1, 0}}, BoxKind::Check, {}, "最上階指示"},
    {{"txtPbm0", {4, 3, 1}}},
    {{"txtPbm1", {4, 3, 2}}},
    {{"vaCutOff", {5, 0, 0}}, BoxKind::Own},
};
// The texts 左 and 右 stand in row 2, columns 1 and 2 of block 4, right above txtPbm0 and txtPbm1 in
// row 3.
const ui::FaceText kInfoTexts[] = {{4, 2, 0, "接続柱梁巾："}, {4, 2, 1, "左"}, {4, 2, 2, "右"},
                                   {5, 1, 0, "㎜ または １/ｎ　入力"}, {5, 2, 0, "未入力時はﾘｽﾄのｶｯﾄｵﾌ長さ"},
                                   {5, 3, 0, "ﾘｽﾄ未入力時は１/４"}};

}  // namespace

// The size is fixed because paintEvent draws at absolute pixel positions, reaching x 114 and y 56.
AnchorPicture::AnchorPicture(QWidget* parent) : QWidget(parent) {
  setObjectName("imgAnc");
  setFixedSize(120, 60);
}

// A value outside 1 to 3, such as -1 for no choice, becomes 0 and draws the plain beam, so callers
// may pass a record's value or a combo index unchecked.
void AnchorPicture::setKind(int kind) {
  kind_ = kind >= 1 && kind <= 3 ? kind : 0;
  update();
}

void AnchorPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // The column at the left, the beam running off to the right, its top and bottom bars.
  p.setPen(Qt::black);
  p.drawRect(8, 4, 24, 52);
  p.drawLine(32, 14, 114, 14);
  p.drawLine(32, 46, 114, 46);
  p.setPen(QPen(Qt::red, 2));
  // Kind 3 sets both flags, so the two bars are drawn independently of each other.
  const bool top = kind_ == 1 || kind_ == 3, bottom = kind_ == 2 || kind_ == 3;
  // The column spans x 8 to 32. An anchored bar starts at 14, inside the column; one that is not
  // starts at the column's face, 32.
  p.drawLine(top ? 14 : 32, 20, 110, 20);
  p.drawLine(bottom ? 14 : 32, 40, 110, 40);
  // The hooks turn towards each other: the top bar's runs down from 20 to 34, the bottom bar's up
  // from 40 to 26.
  if (top) p.drawLine(14, 20, 14, 34);
  if (bottom) p.drawLine(14, 40, 14, 26);
}

// The tabs widget is the parent of this object and the owner for the box tables, so the controls,
// the button groups and this object go with it. faces and bottom are declared before form_ and so
// are initialised first, which is why they read the parameter form and not form_. They must be
// ready before the body runs, because the grids take their combo items from them.
BeamSettingsTabs::BeamSettingsTabs(BeamForm& form, ui::TabPages& tabs)
    : QObject(&tabs),
      BoxTables(&tabs),
      faces(form.context().data.masters.lists[model::start::kFormList]),
      bottom(form.context().data.masters.lists[model::start::kFormList], true),
      form_(form) {
  // 拾い情報
  auto* page = new QWidget(&tabs);
  // The maker can ignore the name it is given, as vasPModel is the one box of kind Own in this
  // table.
  const auto takeoff = layOutBoxes(new QGridLayout(page), kTakeoffBlocks, kTakeoffBoxes, kTakeoffTexts,
                                   [this](std::string_view, QWidget* parent) -> QWidget* {
                                     vasPModel = formworkGrid(parent, "vasPModel", QStringLiteral("型枠種別"),
                                                              {QStringLiteral("側面(左)"), QStringLiteral("側面(右)"),
                                                               QStringLiteral("底")},
                                                              faces);
                                     // Row 3 is the bottom face, whose items come from its own
                                     // list; the handler and showValues make the same distinction
                                     // for row 3.
                                     vasPModel->setStyle({3, 3, 3, 3}, beamCombo(formworkTexts(bottom)));
                                     vasPModel->setColumnWidthChars(1, 9);
                                     return vasPModel;
                                   });
  std::array<QRadioButton*, 3> sides{};
  std::array<QRadioButton*, 2> kinds{};
  const char* conNames[] = {"F", "B"};
  for (std::size_t k = 0; k < 2; ++k) {
    // optionGroup appends the digit: "optConFlrF" yields optConFlrF0 to optConFlrF2. The arrays
    // sides and kinds are just scratch space that sets how many buttons are looked up; the groups
    // keep the buttons.
    optConFlr[k] = optionGroup(std::string("optConFlr") + conNames[k], sides);
    optConFinf[k] = optionGroup(std::string("optConFinf") + conNames[k], kinds);
    txtConFinf[k] = numberAt(k == 0 ? "txtConFinf" : "txtConBinf");
    ckConFlr[k] = boxAs<QCheckBox>(k == 0 ? "ckConFlr" : "ckConBflr");
    txtFixPlr[k] = numberAt(indexed("txtFixPlr", k));
  }
  std::array<QRadioButton*, kBeamListOrders.size()> orders{};
  optList = optionGroup("optList", orders);
  cmbAnc = boxAs<QComboBox>("cmbAnc");
  cmbAnc->addItems(itemTexts(kBeamAnchors));
  // The block アンカー指示 is stacked, so the combo's parent is the frame itself and its layout a
  // column; the picture is added after the layout call and lands below the combo.
  imgAnc = new AnchorPicture(cmbAnc->parentWidget());
  cmbAnc->parentWidget()->layout()->addWidget(imgAnc);
  // Element 0 is the page's own grid. The blocks fill rows 0 to 3, so the empty row 4 takes the
  // spare height and the blocks stay at the top.
  takeoff[0]->setRowStretch(4, 1);
  tabs.addPage(QStringLiteral("拾い情報"), page);

  // 情報2
  auto* info = new QWidget(&tabs);
  layOutBoxes(new QGridLayout(info), kInfoBlocks, kInfoBoxes, kInfoTexts,
              [this](std::string_view name, QWidget* parent) -> QWidget* {
                // The holder goes into the layout and is what box("vasConPModel") finds; the grid
                // inside is reached through the member.
                if (name == "vasConPModel") return (vasConPModel = connectionGrid(parent, faces))->parentWidget();
                if (name == "vaTPlate") return vaTPlate = plateGrid(parent);
                return vaCutOff = cutOffGrid(parent);
              })[0]
      ->setRowStretch(3, 1);
  txtKubun = numberAt("txtKubun");
  SumKai = numberAt("SumKai");
  chkTPlate = boxAs<QCheckBox>("chkTPlate");
  for (std::size_t i = 0; i < 2; ++i) txtPbm[i] = numberAt(indexed("txtPbm", i));
  tabs.addPage(QStringLiteral("情報2"), info);

  // Edits into the working record.
  for (std::size_t k = 0; k < 2; ++k) {
    // idClicked comes from the user's clicks and not from setChecked, so the option handlers need
    // no test of showing_. The same holds for clicked and activated below.
    connect(optConFlr[k], &QButtonGroup::idClicked, this,
            [this, k](int i) { (k == 0 ? beam().ConFlr : beam().ConBflr) = static_cast<I2>(i); });
    connect(optConFinf[k], &QButtonGroup::idClicked, this,
            [this, k](int i) { (k == 0 ? beam().ConFinf : beam().ConBinf) = static_cast<I2>(i); });
    // textChanged is also emitted for setText, so without the test showValues would write back
    // into the record it is reading.
    connect(txtConFinf[k], &QLineEdit::textChanged, this, [this, k](const QString& t) {
      if (!showing_) (k == 0 ? beam().ConFinfVal : beam().ConBinfVal) = t.toStdString();
    });
    connect(ckConFlr[k], &QCheckBox::clicked, this,
            [this, k](bool on) { (k == 0 ? beam().ConFlrPrec : beam().ConBflrPrec) = static_cast<I2>(on ? 1 : 0); });
    connect(txtFixPlr[k], &QLineEdit::textChanged, this, [this, k](const QString& t) {
      if (!showing_) beam().FixPlr[k] = t.toStdString();
    });
    connect(txtPbm[k], &QLineEdit::textChanged, this, [this, k](const QString& t) {
      if (!showing_) beam().Pbm[k] = t.toStdString();
    });
  }
  connect(optList, &QButtonGroup::idClicked, this, [this](int i) { beam().ListPtn = static_cast<I2>(i); });
  // Setting the index from code does not emit activated, so showValues has to set the picture
  // itself.
  connect(cmbAnc, &QComboBox::activated, this, [this](int i) {
    beam().Anc = static_cast<I2>(i);
    imgAnc->setKind(i);
  });
  connect(txtKubun, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!showing_) beam().Kubun = t.toStdString();
  });
  connect(SumKai, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!showing_) beam().SumKai = t.toStdString();
  });
  // The value passes through areaCheckValue, the counterpart of showAreaCheck in showValues,
  // instead of the bool that clicked carries.
  connect(chkTPlate, &QCheckBox::clicked, this, [this] { beam().TPlateTop = areaCheckValue(chkTPlate); });
  // Rows 1 to 3 of column 3 become PModel[0] to PModel[2]. A list item gives its kind by position;
  // when comboItem is negative, the kind is looked up by the cell's text instead.
  connect(vasPModel, &ui::Grid::cellEdited, this, [this](int r, int c) {
    if (c != 3 || r < 1 || r > 3) return;
    const FormworkItems& items = r == 3 ? bottom : faces;
    const int item = vasPModel->comboItem(r, 3);
    beam().PModel[static_cast<std::size_t>(r - 1)] =
        item >= 0 ? items.kindOf(item) : items.kindOfText(vasPModel->text(r, 3).toStdString());
  });
  connect(vasConPModel, &ui::Grid::cellEdited, this, [this](int, int c) {
    // Turns the grid column into its ConPModel position: column 7 is the fourth entry, so it goes
    // to ConPModel[3]. A column not in the table changes nothing.
    for (std::size_t i = 0; i < kConnColumns.size(); ++i) {
      if (kConnColumns[i] != c) continue;
      const QStringList items = reducedColumn(c) ? itemTexts(kReducedMembers) : formworkTexts(faces);
      const int item = vasConPModel->comboItem(1, c);
      beam().ConPModel[i] = connFormworkOf(item >= 0 ? item : itemPosition(items, vasConPModel->text(1, c)));
    }
  });
  // The anchor plates keep their own choice: the formwork list plays no part in it.
  connect(vaTPlate, &ui::Grid::cellEdited, this, [this](int r, int c) {
    if (r < 1 || r > 2 || c < 2 || c > 3) return;
    // Row by row, two cells to a row: row 2, column 3 gives (2 - 1) * 2 + (3 - 2) = 3. The choice
    // is found by text, and a text not in the list is passed on as -1.
    beam().TPlate[static_cast<std::size_t>((r - 1) * 2 + (c - 2))] =
        anchorPlateOf(itemPosition(itemTexts(kAnchorPlates), vaTPlate->text(r, c)));
  });
  connect(vaCutOff, &ui::Grid::cellEdited, this, [this](int r, int c) {
    // The pointer is tested because not all cells need have a text in the record, column 1 with
    // its row names for one.
    if (std::string* t = cutOffText(beam(), r, c)) *t = vaCutOff->text(r, c).toStdString();
  });
}

BeamSettingsTabs::~BeamSettingsTabs() = default;

// Fills both pages from the record. showing_ must be set before the first setText and cleared
// after the last, or the text handlers would store during the filling or ignore later typing.
void BeamSettingsTabs::showValues() {
  SpBeamInf& b = beam();
  showing_ = true;
  checkBeamOption(optConFlr[0], b.ConFlr);
  checkBeamOption(optConFlr[1], b.ConBflr);
  checkBeamOption(optConFinf[0], b.ConFinf);
  checkBeamOption(optConFinf[1], b.ConBinf);
  txtConFinf[0]->setText(qt(b.ConFinfVal));
  txtConFinf[1]->setText(qt(b.ConBinfVal));
  ckConFlr[0]->setChecked(b.ConFlrPrec == 1);
  ckConFlr[1]->setChecked(b.ConBflrPrec == 1);
  checkBeamOption(optList, b.ListPtn);
  // An index outside the list shows an empty combo instead of a wrong choice; setKind does its own
  // range check.
  cmbAnc->setCurrentIndex(b.Anc >= 0 && b.Anc < cmbAnc->count() ? b.Anc : -1);
  imgAnc->setKind(b.Anc);
  for (std::size_t i = 0; i < 2; ++i) {
    txtFixPlr[i]->setText(qt(b.FixPlr[i]));
    txtPbm[i]->setText(qt(b.Pbm[i]));
  }
  txtKubun->setText(qt(b.Kubun));
  SumKai->setText(qt(b.SumKai));
  showAreaCheck(chkTPlate, b.TPlateTop);
  for (int r = 1; r <= 3; ++r)
    vasPModel->setText(r, 3, qt((r == 3 ? bottom : faces).textOf(b.PModel[static_cast<std::size_t>(r - 1)])));
  for (std::size_t i = 0; i < kConnColumns.size(); ++i) {
    const int c = kConnColumns[i];
    const QStringList items = reducedColumn(c) ? itemTexts(kReducedMembers) : formworkTexts(faces);
    // The stored value is one less than the item's position: -1 shows the first item, 0 the
    // second. Anything below -1 or past the list's end leaves the cell empty.
    const int at = b.ConPModel[i] + 1;
    vasConPModel->setText(1, c, at >= 0 && at < items.size() ? items[at] : QString());
  }
  const QStringList plates = itemTexts(kAnchorPlates);
  for (std::size_t i = 0; i < 4; ++i) {
    const int v = b.TPlate[i];
    // The inverse of the edit handler's formula: i = 3 gives row 3 / 2 + 1 = 2 and column 3 % 2 +
    // 2 = 3.
    vaTPlate->setText(static_cast<int>(i / 2) + 1, static_cast<int>(i % 2) + 2,
                      v >= 0 && v < plates.size() ? plates[v] : QString());
  }
  for (int r = 1; r <= 2; ++r)
    for (int c = 2; c <= 5; ++c) vaCutOff->setText(r, c, qt(*cutOffText(b, r, c)));
  showing_ = false;
}

// Sends the active cell through the same handler as a finished edit. If that cell had been stored
// already, the same text is stored again without harm; with no active cell nothing happens.
void BeamSettingsTabs::store() {
  const ui::Cell at = vaCutOff->activeCell();
  if (at.valid()) emit vaCutOff->cellEdited(at.row, at.col);
}

}  // namespace planeditor::properties::screens
