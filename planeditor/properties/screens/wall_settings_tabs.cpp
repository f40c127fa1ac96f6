/*
 * Supplies the wall screen's detailed settings: blocks added to its placement and take-off pages,
 * and three further pages. Tables describe the boxes, layOutBoxes creates them, and the
 * constructor then finds them by name and connects them to the SpWallInf record held by the form.
 * Edits go straight into that record, while showValues copies it back into the widgets with
 * showing_ raised to silence the text and thickening handlers. store passes on the active
 * thickening cell before a confirmation. A small dialog draws the vertical bar patterns for the
 * "?" button.
 */
#include "planeditor/properties/screens/wall_settings_tabs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <vector>

#include "planeditor/properties/screens/formwork_grid.h"
#include "planeditor/properties/screens/pictures.h"
#include "planeditor/properties/screens/property_screen.h"
#include "planeditor/properties/wall_settings.h"
#include "ui/grid/grid.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {

using model::member::I2;
using model::member::SpWallInf;

namespace {

// Hands the same box back, so a lookup, its filling and the assignment to a member fit in one
// expression.
QComboBox* fillWallList(QComboBox* b, const QStringList& items) {
  b->addItems(items);
  return b;
}
// An index outside the list selects nothing: in a list of three, 2 shows the last entry, while 3
// or -1 shows a blank box.
void showWallChoice(QComboBox* b, int i) { b->setCurrentIndex(i >= 0 && i < b->count() ? i : -1); }

// Grid columns count from 1, and column 1 holds the locked face name.
constexpr int kThick = 2, kSide = 3, kDistance = 4, kLength = 5;

// Row 1 is the left face and row 2 the right, matching elements 0 and 1 of the record's MStrike
// arrays.
ui::Grid* thickeningGrid(QWidget* parent) {
  auto* g = new ui::Grid(parent);
  g->setObjectName("vasMStrike");
  g->setRowCount(2);
  g->setColumnCount(5);
  g->setHeadersVisible(false, true);
  const char* heads[] = {" ", "厚", " ", "はなれ", "長さ"};
  for (int c = 1; c <= 5; ++c) g->setHeaderText(c, QString::fromUtf8(heads[c - 1]));
  g->setText(1, 1, QStringLiteral("側面(左)"));
  g->setText(2, 1, QStringLiteral("側面(右)"));
  g->setLocked({1, 1, 2, 1}, true);
  const ui::CellStyle text = sizeCells();
  for (const int c : {kThick, kDistance, kLength}) g->setStyle({1, c, 2, c}, text);
  ui::CellStyle side;
  side.kind = ui::CellKind::Combo;
  // The blank entry is the text showValues gives an absent row. The cellEdited handler compares
  // with "右から" literally, so the two spellings must stay the same.
  side.items = {QString(), QStringLiteral("左から"), QStringLiteral("右から")};
  g->setStyle({1, kSide, 2, kSide}, side);
  g->setColumnWidthChars(1, 9);
  for (const int c : {kThick, kSide, kDistance, kLength}) g->setColumnWidthChars(c, 8);
  g->setRowHeightPixels(20);
  // The header and two rows at 20 pixels take 60, leaving 8 over.
  g->setFixedHeight(68);
  return g;
}

// 配置情報: the crossings' connection, the copy height and the connected members.
const ScreenBlock kCrossBlocks[] = {{"交点接続", 0, 0, 0}};
// The first number of a place is the block, counted from 1; 0 means the layout itself, outside any
// block. Here both checks share one cell of block 1.
const ScreenBox kCrossBoxes[] = {
    {{"ckConPoint0", {1, 0, 0}}, BoxKind::Check, {}, "左側・下側"},
    {{"ckConPoint1", {1, 0, 0}, ui::InCell::Packed}, BoxKind::Check, {}, "右側・上側"},
};
const ScreenBox kCopyHeightBoxes[] = {
    {{"ckCopyFixedLen", {0, 0, 0}}, BoxKind::Check, {}, "階コピー時は、階基準ではなく、入力した高さでｺﾋﾟｰする"}};
const ScreenBlock kConnectBlocks[] = {{"接続部位", 0, 0, 0}};
// Row 0 holds the upper and left lists, row 1 the lower and right ones. Columns 0 and 2 hold no
// box.
const ScreenBox kConnectBoxes[] = {
    {{"cmbConSpUD0", {1, 0, 1, "上"}}, BoxKind::List}, {{"cmbConSpLR0", {1, 0, 3, "左"}}, BoxKind::List},
    {{"cmbConSpUD1", {1, 1, 1, "下"}}, BoxKind::List}, {{"cmbConSpLR1", {1, 1, 3, "右"}}, BoxKind::List},
};

// 拾い情報: the slits, the common options, the storeys above and below, the formwork.
const ScreenBlock kTakeoffBlocks[] = {{"スリット長さ", 0, 0, 0, 2, 1},
                                      {"共通・オプション", 0, 0, 1},
                                      {"直上階取合 / 直下階取合（地下壁用）", 0, 1, 1},
                                      {"型枠種別設定", 0, 2, 0, 1, 2}};
// The trailing digit of a name is the index the constructor passes to indexed(), so renaming or
// renumbering an entry breaks its lookup. txtOption1 and txtOption6 stand in the slit block,
// although they belong to the same run of seven as the other options. Both formwork grids share
// the one cell of block 4.
const ScreenBox kTakeoffBoxes[] = {
    {{"ckSlit0", {1, 1, 1, "左"}}, BoxKind::Check},
    {{"txtSlit0", {1, 1, 2}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtSlitATU0", {1, 1, 3}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"cmbSlHo0", {1, 1, 4}}, BoxKind::List},
    {{"ckSlit1", {1, 2, 1, "右"}}, BoxKind::Check},
    {{"txtSlit1", {1, 2, 2}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtSlitATU1", {1, 2, 3}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"cmbSlHo1", {1, 2, 4}}, BoxKind::List},
    {{"ckSlit2", {1, 3, 1, "下"}}, BoxKind::Check},
    {{"txtSlit2", {1, 3, 2}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtSlitATU2", {1, 3, 3}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"cmbSlHo2", {1, 3, 4}}, BoxKind::List},
    {{"txtOption0", {2, 1, 1, "ｺｰﾅｰ補強筋個所"}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtOption1", {1, 5, 2}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtOption2", {2, 2, 1, "直上梁ﾊﾝﾁ成"}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtOption3", {2, 3, 1, "直上梁ﾊﾝﾁ長"}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtOption4", {2, 4, 1, "縦筋溶接個所数"}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtOption5", {2, 5, 1, "横筋溶接個所数"}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtOption6", {1, 6, 2}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"cmbVdirect", {2, 0, 1, "縦筋"}}, BoxKind::List},
    {{"Command1", {2, 0, 2}}, BoxKind::Button, {}, "?"},
    {{"cmbUpStair", {3, 0, 0}}, BoxKind::List},
    {{"cmbDownStair", {3, 1, 0}}, BoxKind::List},
    {{"txtUpStair", {3, 0, 1}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtDownStair", {3, 1, 1}}, BoxKind::Number, ui::InputType::Printable},
    {{"vasPModel", {4, 0, 0}}, BoxKind::Own},
    {{"vasConPModel", {4, 0, 0}}, BoxKind::Own},
};
// The last number, where given, is how many columns the text spans: the slit note covers columns 0
// to 4, the whole width of that block.
const ui::FaceText kTakeoffTexts[] = {{1, 0, 2, "長さmm"},
                                      {1, 0, 3, "厚"},
                                      {1, 0, 4, "補強筋"},
                                      {1, 4, 0, "(Y方向壁は下側が左)　ﾁｪｯｸ有にて長さ自動計算", 5},
                                      {1, 5, 0, "縦軸補強筋個所", 2},
                                      {1, 6, 0, "横軸補強筋個所", 2},
                                      {0, 3, 0, "(X方向壁は上面が側面左)"}};

// 情報2: the floor's support bars, the high part's height, the connections' divisions and the
// adjoining members.
const ScreenBlock kWallInfoBlocks[] = {
    {"高所分高さ", 0, 2, 0, 1, 2}, {"接続躯体区分", 0, 3, 0, 1, 2}, {"取合", 0, 4, 0, 1, 2}};
// The two support lists belong to block 0 and take rows 0 and 1 of the page, which is why the
// framed blocks start at row 2.
const ScreenBox kWallInfoBoxes[] = {
    {{"cmbFlrSupport0", {0, 0, 1, "上部床補強筋："}}, BoxKind::List},
    {{"cmbFlrSupport1", {0, 1, 1, "下部床補強筋："}}, BoxKind::List},
    {{"txtKousyo", {1, 0, 0}, ui::InCell::Packed}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtConKubun0", {2, 0, 0}, ui::InCell::Filling, "上"}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtConKubun1", {2, 0, 0}, ui::InCell::Filling, "左"}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtConKubun2", {2, 0, 0}, ui::InCell::Filling, "右"}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"cmbToriai0", {3, 0, 1, "下"}}, BoxKind::List},
    {{"txtToriai0", {3, 0, 2}}, BoxKind::Number, ui::InputType{}},
    {{"cmbToriai1", {3, 1, 1, "左"}}, BoxKind::List},
    {{"txtToriai1", {3, 1, 2}}, BoxKind::Number, ui::InputType{}},
    {{"cmbToriai2", {3, 2, 1, "右"}}, BoxKind::List},
    {{"txtToriai2", {3, 2, 2}}, BoxKind::Number, ui::InputType{}},
};

// 増打設定: the thickening rows and the bars of each direction (unless it needs none).
const ScreenBox kWallPlusBoxes[] = {
    {{"vasMStrike", {0, 0, 0, "", 0, 6}}, BoxKind::Own},
    {{"ckReinforced0", {0, 3, 1, "（縦筋）"}}, BoxKind::Check, {}, "縦筋不要"},
    {{"cmbRfType0", {0, 3, 2}}, BoxKind::List},
    {{"txtRfRadi0", {0, 3, 3}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtRfPitch0", {0, 3, 4}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtRfFix0", {0, 3, 5}}, BoxKind::Number, ui::InputType::CapitalsDigits},
    {{"ckReinforced1", {0, 4, 1, "（横筋）"}}, BoxKind::Check, {}, "横筋不要"},
    {{"cmbRfType1", {0, 4, 2}}, BoxKind::List},
    {{"txtRfRadi1", {0, 4, 3}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtRfPitch1", {0, 4, 4}}, BoxKind::Number, ui::InputType::DigitsOnly},
    {{"txtRfFix1", {0, 4, 5}}, BoxKind::Number, ui::InputType::CapitalsDigits},
    {{"txtConc", {0, 5, 1, "ｺﾝｸﾘｰﾄ強度ｺｰﾄﾞ："}}, BoxKind::Number, ui::InputType::CapitalsDigits},
};
// Row 1 is the note and row 2 the headings over columns 2 to 5, between the grid in row 0 and the
// bar rows 3 and 4. Moving a bar box to another column means moving its heading too.
const ui::FaceText kWallPlusTexts[] = {{0, 1, 0, "・厚のみ入力で壁全長増打　・X方向壁は上面が側面左", 6},
                                       {0, 2, 2, "材種"},
                                       {0, 2, 3, "径"},
                                       {0, 2, 4, "ﾋﾟｯﾁ"},
                                       {0, 2, 5, "定着"}};

// 階ｺﾋﾟｰ寄り: the face the storey copy keeps to, each option with its picture.
const ScreenBox kWallCopyBoxes[] = {
    {{"optSCopy0", {0, 0, 0}, ui::InCell::Packed}, BoxKind::Option, {}, "中央寄り"},
    {{"optSCopy1", {0, 1, 0}, ui::InCell::Packed}, BoxKind::Option, {}, "下面（左面）寄り"},
    {{"optSCopy2", {0, 2, 0}, ui::InCell::Packed}, BoxKind::Option, {}, "上面（右面）寄り"},
};

}  // namespace

// A picture only, with no input to read back. Its size holds three by two cells of 120 pixels with
// 12 around them, that is 384 by 264.
FrmTATEKIN::FrmTATEKIN(QWidget* parent) : QDialog(parent) {
  setObjectName("FrmTATEKIN");
  setWindowTitle(QStringLiteral("縦筋指示"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(3 * 120 + 24, 2 * 120 + 24);
}

void FrmTATEKIN::paintEvent(QPaintEvent*) {
  // Each pattern: the storeys the vertical bars run through, and whether they start from dowels.
  struct Pattern {
    const char* name;
    // bottom and top make the bar end with a hook at that slab; when false, the bar stops short of
    // the lower slab line or runs on past the upper one. dowels adds a short second bar across the
    // lower slab line.
    bool bottom, top, dowels;
  };
  const Pattern patterns[] = {{"1:最下階", true, false, true},  {"2:一般階", false, false, true},
                              {"3:最上階", false, true, true},  {"4:最下階(差筋なし)", true, false, false},
                              {"5:最下最上階", true, true, true}, {"6:最下最上階(差筋なし)", true, true, false}};
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  QFont f = p.font();
  f.setPointSizeF(7);
  p.setFont(f);
  for (int i = 0; i < 6; ++i) {
    const Pattern& t = patterns[i];
    // Patterns fill the rows from left to right: index 4 falls in column 1 of row 1, so its cell
    // starts at 132, 132.
    const QRect cell(12 + (i % 3) * 120, 12 + (i / 3) * 120, 114, 114);
    p.setPen(Qt::gray);
    // drawRect paints its outline one pixel beyond the given width and height, so the rectangle is
    // shrunk by one to stay inside the cell.
    p.drawRect(cell.adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    p.drawText(QRect(cell.left(), cell.bottom() - 18, cell.width(), 16), Qt::AlignCenter, QString::fromUtf8(t.name));
    // Slabs above and below, the wall between, the bar drawn in red.
    const int x = cell.center().x(), top = cell.top() + 14, bottom = cell.bottom() - 26;
    p.drawLine(cell.left() + 8, top, cell.right() - 8, top);
    p.drawLine(cell.left() + 8, bottom, cell.right() - 8, bottom);
    p.setPen(QPen(Qt::red, 2));
    // y grows downwards, so bottom + 6 lies below the lower slab line and top - 6 above the upper
    // one.
    const int from = t.bottom ? bottom + 6 : bottom - 4, to = t.top ? top + 4 : top - 6;
    p.drawLine(x, from, x, to);
    // The hook is a 10 pixel stroke to the right from the end of the bar.
    if (t.top) p.drawLine(x, to, x + 10, to);
    if (t.bottom) p.drawLine(x, from, x + 10, from);
    // Drawn 6 pixels left of the main bar, from 8 below the lower slab line to 16 above it, so the
    // two are seen side by side.
    if (t.dowels) p.drawLine(x - 6, bottom + 8, x - 6, bottom - 16);
  }
}

// The owner is the QObject parent and also the widget given to BoxTables. place and takeoff are
// the caller's layouts and are only added to here, so the caller must have put in whatever should
// stand above. Each group is laid out before its boxes are looked up, and the signals are
// connected last, once the members are set.
WallSettingsTabs::WallSettingsTabs(WallForm& form, QWidget* owner, QBoxLayout* place, QGridLayout* takeoff,
                                   ui::TabPages& tabs)
    : QObject(owner), BoxTables(owner), formwork(form.context().data.masters.lists[model::start::kFormList]), form_(form) {
  // 配置情報: 交点接続, the copy height, 接続部位, after the offsets and the height.
  layOutBoxes(place, kCrossBlocks, kCrossBoxes);
  ckConPoint = {boxAs<QCheckBox>("ckConPoint0"), boxAs<QCheckBox>("ckConPoint1")};
  layOutBoxes(place, {}, kCopyHeightBoxes);
  ckCopyFixedLen = boxAs<QCheckBox>("ckCopyFixedLen");
  layOutBoxes(place, kConnectBlocks, kConnectBoxes);
  for (std::size_t i = 0; i < 2; ++i) {
    cmbConSpUD[i] = fillWallList(boxAs<QComboBox>(indexed("cmbConSpUD", i)), itemTexts(kWallConnectUD));
    cmbConSpLR[i] = fillWallList(boxAs<QComboBox>(indexed("cmbConSpLR", i)), itemTexts(kWallConnectLR));
  }

  // 拾い情報: slits, options, junctions, formwork, above 集計階 and 躯体区分.
  layOutBoxes(takeoff, kTakeoffBlocks, kTakeoffBoxes, kTakeoffTexts, [this](std::string_view name, QWidget* parent) -> QWidget* {
    // Called for the boxes marked Own, and keeps the created grid in a member as well as returning
    // it. Every name but vasPModel is taken as vasConPModel, so a further Own entry in the table
    // needs a branch of its own.
    if (name == "vasPModel") {
      vasPModel = formworkGrid(parent, "vasPModel", QStringLiteral("型枠種別"),
                               {QStringLiteral("側面(左)"), QStringLiteral("側面(右)")}, formwork);
      vasPModel->setColumnWidthChars(1, 9);
      return vasPModel;
    }
    return vasConPModel = formworkGrid(parent, "vasConPModel", QStringLiteral("接続型枠種別"),
                                       {QStringLiteral("上"), QStringLiteral("左"), QStringLiteral("右")}, formwork);
  });
  for (std::size_t i = 0; i < 3; ++i) {
    ckSlit[i] = boxAs<QCheckBox>(indexed("ckSlit", i));
    txtSlit[i] = numberAt(indexed("txtSlit", i));
    txtSlitATU[i] = numberAt(indexed("txtSlitATU", i));
    cmbSlHo[i] = fillWallList(boxAs<QComboBox>(indexed("cmbSlHo", i)), itemTexts(kWallAutoBars));
  }
  for (std::size_t k = 0; k < 7; ++k) txtOption[k] = numberAt(indexed("txtOption", k));
  cmbVdirect = fillWallList(boxAs<QComboBox>("cmbVdirect"), itemTexts(kWallVertBars));
  Command1 = boxAs<QPushButton>("Command1");
  Command1->setFixedWidth(28);
  cmbUpStair = fillWallList(boxAs<QComboBox>("cmbUpStair"), itemTexts(kWallUpStair));
  cmbDownStair = fillWallList(boxAs<QComboBox>("cmbDownStair"), itemTexts(kWallDownStair));
  txtUpStair = numberAt("txtUpStair");
  txtDownStair = numberAt("txtDownStair");

  // 情報2
  auto* info = new QWidget(&tabs);
  // Index 0 is the page's own grid; its rows 0 to 4 are in use, so row 5 takes the spare height.
  QGridLayout* il = layOutBoxes(new QGridLayout(info), kWallInfoBlocks, kWallInfoBoxes)[0];
  il->setRowStretch(5, 1);
  il->setColumnStretch(2, 1);
  txtKousyo = numberAt("txtKousyo");
  for (std::size_t i = 0; i < 2; ++i)
    cmbFlrSupport[i] = fillWallList(boxAs<QComboBox>(indexed("cmbFlrSupport", i)), itemTexts(kWallAutoBars));
  for (std::size_t i = 0; i < 3; ++i) {
    txtConKubun[i] = numberAt(indexed("txtConKubun", i));
    // The lower side offers a different list from the left and right sides.
    cmbToriai[i] = fillWallList(boxAs<QComboBox>(indexed("cmbToriai", i)),
                                i == 0 ? itemTexts(kWallAdjoinBottom) : itemTexts(kWallAdjoinSide));
    txtToriai[i] = numberAt(indexed("txtToriai", i));
  }
  tabs.addPage(QStringLiteral("情報2"), info);

  // 増打設定
  auto* plus = new QWidget(&tabs);
  // The name is ignored because vasMStrike is the only Own box in this table.
  layOutBoxes(new QGridLayout(plus), {}, kWallPlusBoxes, kWallPlusTexts,
              [this](std::string_view, QWidget* parent) -> QWidget* { return vasMStrike = thickeningGrid(parent); })[0]
      ->setRowStretch(6, 1);
  // The leading blank stands for no bar type and shifts the master list by one: its first bar is
  // at position 1 in the box but is stored as 0.
  QStringList bars{QString()};
  for (const auto& e : form.context().data.masters.lists[model::start::kBarList]) bars << qt(e.text);
  for (std::size_t i = 0; i < 2; ++i) {
    ckReinforced[i] = boxAs<QCheckBox>(indexed("ckReinforced", i));
    cmbRfType[i] = fillWallList(boxAs<QComboBox>(indexed("cmbRfType", i)), bars);
    txtRfRadi[i] = numberAt(indexed("txtRfRadi", i));
    txtRfPitch[i] = numberAt(indexed("txtRfPitch", i));
    txtRfFix[i] = numberAt(indexed("txtRfFix", i));
  }
  txtConc = numberAt("txtConc");
  tabs.addPage(QStringLiteral("増打設定"), plus);

  // 階ｺﾋﾟｰ寄り
  auto* copy = new QWidget(&tabs);
  layOutBoxes(new QGridLayout(copy), {}, kWallCopyBoxes)[0]->setRowStretch(3, 1);
  // The group's ids are stored as SCopy when clicked, so they have to agree with the order 0 to 2
  // used for the icons and the colouring.
  auto* copyGroup = optionGroup("optSCopy", optSCopy);
  for (std::size_t i = 0; i < 3; ++i) {
    optSCopy[i]->setIcon(copyPlaceIcon(lineCopyPlace(static_cast<int>(i)), true));
    // Takes the size from a pixmap of the same kind, so the pictures are not scaled down to the
    // style's default icon size.
    optSCopy[i]->setIconSize(copyPlacePixmap({}, true).size());
  }
  tabs.addPage(QStringLiteral("階ｺﾋﾟｰ寄り"), copy);

  // Edits into the working record.
  const auto onText = [this](ui::TextBox* box, auto field) {
    connect(box, &QLineEdit::textChanged, this, [this, field](const QString& t) {
      if (!showing_) field(wall()) = t.toStdString();
    });
  };
  // activated comes only from a choice by the user, not from setCurrentIndex, so no showing_ test
  // is needed. The list position itself is stored, which suits only lists whose order equals the
  // stored values.
  const auto onChoice = [this](QComboBox* box, auto field) {
    connect(box, &QComboBox::activated, this, [this, field](int i) { field(wall()) = static_cast<I2>(i); });
  };
  for (std::size_t i = 0; i < 2; ++i) {
    // clicked, unlike toggled, is not emitted by setChecked, so showValues does not set it off.
    // Stores 1 or 0, and showValues ticks the box only for 1.
    connect(ckConPoint[i], &QCheckBox::clicked, this, [this, i](bool on) { wall().ConPoint[i] = static_cast<I2>(on); });
    onChoice(cmbConSpUD[i], [i](SpWallInf& w) -> I2& { return w.ConSpUD[i]; });
    onChoice(cmbConSpLR[i], [i](SpWallInf& w) -> I2& { return w.ConSpLR[i]; });
    // The position is translated by wallBarsOf instead of being stored as it is; showValues uses
    // wallBarsShown for the way back.
    connect(cmbFlrSupport[i], &QComboBox::activated, this,
            [this, i](int p) { wall().FlrSupport[i] = wallBarsOf(p); });
    connect(ckReinforced[i], &QCheckBox::clicked, this, [this, i](bool on) { wall().NoRebar[i] = static_cast<I2>(on); });
    // Position 0, the blank, is stored as -1 and position 3 as 2; showValues adds the 1 again.
    connect(cmbRfType[i], &QComboBox::activated, this,
            [this, i](int p) { wall().Reinf.RfType[i] = static_cast<I2>(p - 1); });
    onText(txtRfRadi[i], [i](SpWallInf& w) -> std::string& { return w.Reinf.RfRadi[i]; });
    onText(txtRfPitch[i], [i](SpWallInf& w) -> std::string& { return w.Reinf.RfPitch[i]; });
    onText(txtRfFix[i], [i](SpWallInf& w) -> std::string& { return w.Reinf.RfFix[i]; });
  }
  // The value is read from the box by areaCheckValue, the counterpart of showAreaCheck in
  // showValues, and not taken from the signal's flag.
  connect(ckCopyFixedLen, &QCheckBox::clicked, this, [this] { wall().CopyFixedLen = areaCheckValue(ckCopyFixedLen); });
  onChoice(cmbUpStair, [](SpWallInf& w) -> I2& { return w.UpStair; });
  onChoice(cmbDownStair, [](SpWallInf& w) -> I2& { return w.DownStair; });
  onChoice(cmbVdirect, [](SpWallInf& w) -> I2& { return w.Vdirect; });
  onText(txtUpStair, [](SpWallInf& w) -> std::string& { return w.UpStairVal; });
  onText(txtDownStair, [](SpWallInf& w) -> std::string& { return w.DownStairVal; });
  // The options are separate fields and not an array, so this table gives them an index. Its order
  // must follow txtOption and the options list in showValues, or a box would show one field and
  // edit another.
  std::string SpWallInf::*const optionFields[] = {&SpWallInf::Option0, &SpWallInf::Option1, &SpWallInf::Option2,
                                             &SpWallInf::Option3, &SpWallInf::Option4, &SpWallInf::Option5,
                                             &SpWallInf::Option6};
  for (std::size_t k = 0; k < 7; ++k)
    onText(txtOption[k], [f = optionFields[k]](SpWallInf& w) -> std::string& { return w.*f; });
  for (std::size_t i = 0; i < 3; ++i) {
    connect(ckSlit[i], &QCheckBox::clicked, this, [this, i] { wall().Slit[i] = areaCheckValue(ckSlit[i]); });
    onText(txtSlit[i], [i](SpWallInf& w) -> std::string& { return w.SlitLen[i]; });
    onText(txtSlitATU[i], [i](SpWallInf& w) -> std::string& { return w.SlitATU[i]; });
    connect(cmbSlHo[i], &QComboBox::activated, this, [this, i](int p) { wall().SlHo[i] = wallBarsOf(p); });
    onText(txtConKubun[i], [i](SpWallInf& w) -> std::string& { return w.ConKubun[i]; });
    onText(txtToriai[i], [i](SpWallInf& w) -> std::string& { return w.Toriai[i]; });
    // Stores the entry's text and not its position, so changing the wording in the list affects
    // how records already stored are shown.
    connect(cmbToriai[i], &QComboBox::activated, this,
            [this, i](int p) { wall().ToriaiType[i] = cmbToriai[i]->itemText(p).toStdString(); });
  }
  onText(txtKousyo, [](SpWallInf& w) -> std::string& { return w.Kousyo; });
  onText(txtConc, [](SpWallInf& w) -> std::string& { return w.Conc; });
  // The dialog lives on the stack, and exec holds it open until the user closes it. The record is
  // not touched.
  connect(Command1, &QPushButton::clicked, owner, [owner] {
    FrmTATEKIN picture(owner);
    picture.exec();
  });
  // Grid rows count from 1 and the record's array from 0. The row count of 2 keeps the index
  // inside PModel.
  bindFormwork(*vasPModel, formwork, 2, [this](int r) -> I2& { return wall().PModel[static_cast<std::size_t>(r - 1)]; });
  bindFormwork(*vasConPModel, formwork, 3,
               [this](int r) -> I2& { return wall().ConPModel[static_cast<std::size_t>(r - 1)]; });
  connect(vasMStrike, &ui::Grid::cellEdited, this, [this](int r, int c) {
    // Beyond the showing_ test, the row limit guards the arrays of two indexed by r - 1 below.
    if (showing_ || r < 1 || r > 2) return;
    const auto i = static_cast<std::size_t>(r - 1);
    const std::string t = vasMStrike->text(r, c).toStdString();
    auto& rf = wall().Reinf;
    // Goes through setWallThickness, not a plain assignment like the other columns; the MStrike
    // flag that decides whether showValues treats the row as present is not set in this handler.
    // The side is stored as -1 for "右から" and as 0 for anything else, the blank included.
    if (c == kThick) setWallThickness(wall(), r - 1, t);
    else if (c == kSide) rf.MStrikeSide[i] = static_cast<I2>(t == "右から" ? -1 : 0);
    else if (c == kDistance) rf.MStrikeVal1[i] = t;
    else if (c == kLength) rf.MStrikeVal2[i] = t;
  });
  // idClicked follows a click only, so showValues has to call colourCopy itself.
  connect(copyGroup, &QButtonGroup::idClicked, this, [this](int i) {
    wall().Line.SCopy = static_cast<I2>(i);
    colourCopy();
  });
}

WallSettingsTabs::~WallSettingsTabs() = default;

// Gives the chosen option a green background and clears the others. An SCopy outside 0 to 2 leaves
// all three plain.
void WallSettingsTabs::colourCopy() {
  for (std::size_t i = 0; i < 3; ++i)
    optSCopy[i]->setStyleSheet(wall().Line.SCopy == static_cast<int>(i) ? QStringLiteral("background: #00C000;")
                                                                         : QString());
}

// Copies the record into the widgets. For an area, the values that stay each wall's own are shown
// blank and their widgets disabled. It also writes to the record in places, so it is more than a
// display step.
void WallSettingsTabs::showValues() {
  SpWallInf& w = wall();
  const bool area = form_.areaMode();
  showing_ = true;
  for (std::size_t i = 0; i < 2; ++i) {
    ckConPoint[i]->setChecked(w.ConPoint[i] == 1);
    showWallChoice(cmbConSpUD[i], w.ConSpUD[i]);
    showWallChoice(cmbConSpLR[i], w.ConSpLR[i]);
    showWallChoice(cmbFlrSupport[i], wallBarsShown(w.FlrSupport[i]));
    // Runs before showFormwork further down reads the same element; the ConPModel values are
    // treated likewise.
    readNoFormwork(w.PModel[i]);
    // The thickening bars are each wall's own in an area: shown empty and closed.
    ckReinforced[i]->setChecked(!area && w.NoRebar[i] != 0);
    // A stored -1 selects the blank at position 0 and a stored 0 the first bar. For an area, -1
    // selects nothing at all.
    showWallChoice(cmbRfType[i], area ? -1 : w.Reinf.RfType[i] + 1);
    txtRfRadi[i]->setText(area ? QString() : qt(w.Reinf.RfRadi[i]));
    txtRfPitch[i]->setText(area ? QString() : qt(w.Reinf.RfPitch[i]));
    txtRfFix[i]->setText(area ? QString() : qt(w.Reinf.RfFix[i]));
    for (QWidget* b : std::initializer_list<QWidget*>{ckReinforced[i], cmbRfType[i], txtRfRadi[i], txtRfPitch[i],
                                                      txtRfFix[i]})
      b->setEnabled(!area);
  }
  for (auto& k : w.ConPModel) readNoFormwork(k);
  showAreaCheck(ckCopyFixedLen, w.CopyFixedLen);
  showWallChoice(cmbUpStair, w.UpStair);
  showWallChoice(cmbDownStair, w.DownStair);
  showWallChoice(cmbVdirect, w.Vdirect);
  txtUpStair->setText(qt(w.UpStairVal));
  txtDownStair->setText(qt(w.DownStairVal));
  // Pointers in the same order as txtOption, so one loop can fill all seven boxes.
  const std::string* options[] = {&w.Option0, &w.Option1, &w.Option2, &w.Option3, &w.Option4, &w.Option5, &w.Option6};
  for (std::size_t k = 0; k < 7; ++k) txtOption[k]->setText(qt(*options[k]));
  for (std::size_t i = 0; i < 3; ++i) {
    showAreaCheck(ckSlit[i], w.Slit[i]);
    txtSlit[i]->setText(qt(w.SlitLen[i]));
    txtSlitATU[i]->setText(qt(w.SlitATU[i]));
    showWallChoice(cmbSlHo[i], wallBarsShown(w.SlHo[i]));
    txtConKubun[i]->setText(qt(w.ConKubun[i]));
    txtToriai[i]->setText(qt(w.Toriai[i]));
    // findText gives -1 when the text is not in the list. That case and an empty text both show
    // the first entry, while the record keeps its text.
    const int at = cmbToriai[i]->findText(qt(w.ToriaiType[i]));
    cmbToriai[i]->setCurrentIndex(w.ToriaiType[i].empty() || at < 0 ? 0 : at);
  }
  txtKousyo->setText(qt(w.Kousyo));
  txtConc->setText(qt(w.Conc));
  for (std::size_t i = 0; i < 3; ++i) {
    optSCopy[i]->setAutoExclusive(false);
    optSCopy[i]->setChecked(w.Line.SCopy == static_cast<int>(i));
    optSCopy[i]->setAutoExclusive(true);
  }
  // Needed after the options are set, since setChecked does not emit idClicked.
  colourCopy();
  showFormwork(*vasPModel, formwork, w.PModel.data(), 2);
  // The connection formwork and the thickening stay each wall's own in an area: shown empty
  // and closed, not as the first wall's.
  showFormwork(*vasConPModel, formwork, w.ConPModel.data(), 3);
  // showFormwork has just filled the rows, so column 3 is emptied after it and not before.
  if (area)
    for (int r = 1; r <= 3; ++r) vasConPModel->setText(r, 3, QString());
  vasConPModel->setEnabled(!area);
  for (std::size_t i = 0; i < 2; ++i) {
    const int r = static_cast<int>(i) + 1;
    const bool present = w.Reinf.MStrike[i] != 0;
    // An absent row drops its side, distance and length: a thickness typed into it later
    // thickens the whole wall, as the grid shows it.
    if (!present) {
      w.Reinf.MStrikeSide[i] = 0;
      w.Reinf.MStrikeVal1[i].clear();
      w.Reinf.MStrikeVal2[i].clear();
    }
    // In an area a present row is blanked on screen only; its values stay in the record. The
    // clearing of an absent row above is done in both modes.
    const bool shown = present && !area;
    vasMStrike->setText(r, kThick, shown ? qt(w.Reinf.MStrikeThk[i]) : QString());
    // Tests for exactly -1, the value the cellEdited handler writes for "右から".
    vasMStrike->setText(r, kSide, shown ? (w.Reinf.MStrikeSide[i] == -1 ? QStringLiteral("右から") : QStringLiteral("左から")) : QString());
    vasMStrike->setText(r, kDistance, shown ? qt(w.Reinf.MStrikeVal1[i]) : QString());
    vasMStrike->setText(r, kLength, shown ? qt(w.Reinf.MStrikeVal2[i]) : QString());
  }
  vasMStrike->setEnabled(!area);
  // Lowered only after the last cell is set; from here on, edits reach the record again.
  showing_ = false;
}

// Repeats cellEdited for the active cell, so the handler connected in the constructor copies that
// cell's text into the record. Without a valid active cell nothing happens, and for the face name
// in column 1 the handler stores nothing.
void WallSettingsTabs::store() {
  const ui::Cell at = vasMStrike->activeCell();
  if (at.valid()) emit vasMStrike->cellEdited(at.row, at.col);
}

}  // namespace planeditor::properties::screens
