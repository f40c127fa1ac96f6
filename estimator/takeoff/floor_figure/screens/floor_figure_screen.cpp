/*
 * Lays out the floor sheet's screen on top of FigureScreen and registers it under its form name.
 * The overrides supply what is particular to this sheet: header buttons, the row area with its
 * picture, code lists, focus order and headings. Boxes are tied to the row grid by column number
 * and to the focus order by object name, so the numbers must match the sheet's grid and the names
 * must match those set here. The header buttons keep their state in the line list's cells 部位 and
 * 構造土間, which showHeaderExtras reads and storeHeaderExtras writes.
 */
#include "estimator/takeoff/floor_figure/screens/floor_figure_screen.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/takeoff/figure/code_lists.h"
#include "estimator/takeoff/floor_figure/floor_sheet.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "estimator/takeoff/takeoff_sheets.h"
#include "ui/input/text_box.h"

namespace estimator::takeoff::floor_figure::screens {

using estimator::shell::window_helpers::qt;

namespace fg = figure;

namespace {

// Index i is the edge whose grid columns begin at kEdgeFirst + 3 * i; the picture, the third
// setting tab and the headings share this order.
const char* const kEdgeNames[] = {"Ｘ①", "Ｘ②", "Ｙ①", "Ｙ②"};

}  // namespace

// The slab (or footing slab) between its four edges, with the inner dimensions drawn. Every
// edge box lies inside it, and it is no wider than the row area leaves beside the setting tabs
// in the frame's smallest work area, so that the boxes stay clear of the panels.
class SlabPicture : public QWidget {
 public:
  // The size is fixed because buildRowArea places boxes in the picture at absolute positions,
  // outside any layout.
  explicit SlabPicture(QWidget* parent) : QWidget(parent) { setFixedSize(508, 280); }
  void setFooting(bool on) {
    footing_ = on;
    update();
  }
  // Painting and box placement both start from this rectangle, so changing it moves both. QRect
  // counts its last pixel in: right() is 359 and bottom() 201, which is why the members beyond
  // them begin at + 1.
  static constexpr QRect slab() { return {160, 72, 200, 130}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(192, 255, 192));
    const QRect s = slab();
    // The members around it.
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(s.left() - 14, s.top() - 14, s.width() + 28, 14);
    p.drawRect(s.left() - 14, s.bottom() + 1, s.width() + 28, 14);
    p.drawRect(s.left() - 14, s.top(), 14, s.height());
    p.drawRect(s.right() + 1, s.top(), 14, s.height());
    // The slab: a footing slab is shown thicker, with its hatching.
    p.setBrush(footing_ ? QBrush(QColor(220, 200, 160), Qt::BDiagPattern) : QBrush(QColor(235, 235, 235)));
    p.setPen(QPen(Qt::black, footing_ ? 3 : 1));
    p.drawRect(s);
    // Without this the opening would be filled with the slab's brush.
    p.setBrush(Qt::NoBrush);
    // An opening with its bars.
    const QRect o(s.right() - 44, s.top() + 12, 30, 24);
    p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    p.drawRect(o);
    p.drawLine(o.topLeft() - QPoint(8, 8), o.bottomRight() + QPoint(8, 8));
    // The inner dimensions.
    p.setPen(QPen(Qt::red, 1));
    const int y = s.bottom() - 18, x = s.left() + 18;
    p.drawLine(s.left() + 2, y, s.right() - 2, y);
    p.drawLine(x, s.top() + 2, x, s.bottom() - 2);
    // dir must have length 1, as the head is scaled from it: 7 long and 6 wide. For the tip (357,
    // 183) and dir (1, 0), n is (0, 1) and the other two corners are (350, 186) and (350, 180).
    const auto arrow = [&p](QPointF tip, QPointF dir) {
      const QPointF n(-dir.y(), dir.x());
      QPainterPath head(tip);
      head.lineTo(tip - dir * 7 + n * 3);
      head.lineTo(tip - dir * 7 - n * 3);
      head.closeSubpath();
      p.fillPath(head, Qt::red);
    };
    arrow(QPointF(s.left() + 2, y), QPointF(-1, 0));
    arrow(QPointF(s.right() - 2, y), QPointF(1, 0));
    arrow(QPointF(x, s.top() + 2), QPointF(0, -1));
    arrow(QPointF(x, s.bottom() - 2), QPointF(0, 1));
    p.setPen(Qt::black);
    p.drawText(QRect(s.left() - 60, s.center().y() - 8, 40, 16), Qt::AlignCenter, QString::fromUtf8(kEdgeNames[0]));
    p.drawText(QRect(s.right() + 108, s.center().y() + 6, 40, 16), Qt::AlignCenter, QString::fromUtf8(kEdgeNames[1]));
    p.drawText(QRect(s.center().x() - 20, s.bottom() + 16, 40, 16), Qt::AlignCenter, QString::fromUtf8(kEdgeNames[2]));
    p.drawText(QRect(s.center().x() - 20, s.top() - 30, 40, 16), Qt::AlignCenter, QString::fromUtf8(kEdgeNames[3]));
    p.drawText(QRect(s.left(), s.top() + 2, 80, 16), Qt::AlignLeft, footing_ ? QStringLiteral("FS") : QStringLiteral(" S"));
  }

 private:
  bool footing_ = false;
};

FloorFigureScreen::FloorFigureScreen(fg::screens::ScreenContext& ctx, QWidget* parent)
    : FigureScreen(ctx, floorSheet(), &takeoffSheet(SheetId::S7), parent) {
  // Called from this constructor because a virtual call made while the base is being constructed
  // would not reach the overrides below.
  build();
}

void FloorFigureScreen::buildHeaderExtras(QHBoxLayout* row) {
  // The header's boxes and its extras stand closer: the screen, held at the width its header
  // needs, fits the frame's work area on a 1366x768 screen.
  row->setSpacing(4);
  // Radio buttons with a common parent exclude one another, so the two get a parent of their own.
  // Its name opT1 stands in focusOrder, and the focus proxy passes the focus on to the checked
  // button.
  auto* pair = new QWidget(this);
  pair->setObjectName(QStringLiteral("opT1"));
  auto* l = new QHBoxLayout(pair);
  l->setContentsMargins(0, 0, 0, 0);
  opSlab = new QRadioButton(QStringLiteral("スラブ"), pair);
  opSlab->setObjectName(QStringLiteral("opT1_0"));
  opFooting = new QRadioButton(QStringLiteral("礎 版"), pair);
  opFooting->setObjectName(QStringLiteral("opT1_1"));
  l->addWidget(opSlab);
  l->addWidget(opFooting);
  opSlab->setChecked(true);
  pair->setFocusProxy(opSlab);
  chk_Kozodoma = new QCheckBox(QStringLiteral("構造土間"), this);
  chk_Kozodoma->setObjectName(QStringLiteral("chk_Kozodoma"));
  row->addWidget(pair);
  row->addWidget(chk_Kozodoma);
  for (QWidget* w : {static_cast<QWidget*>(opSlab), static_cast<QWidget*>(opFooting), static_cast<QWidget*>(chk_Kozodoma)})
    w->installEventFilter(this);
  // toggled also fires when showHeaderExtras sets a button, so the picture and the mark prefix
  // follow a change of line as well as a click. As the pair is exclusive, opFooting alone tells
  // both directions. picture is tested because buildRowArea is what creates it.
  connect(opFooting, &QRadioButton::toggled, this, [this, pair](bool on) {
    pair->setFocusProxy(on ? static_cast<QWidget*>(opFooting) : opSlab);
    if (picture) picture->setFooting(on);
    setMarkPrefix(on ? QStringLiteral("FS") : QStringLiteral(" S"));
  });
  // clicked comes from the user and not from setChecked, so showing a line does not write its
  // values back into the list.
  connect(chk_Kozodoma, &QCheckBox::clicked, this, [this] { storeHeaderExtras(currentListRow()); });
  connect(opSlab, &QRadioButton::clicked, this, [this] { storeHeaderExtras(currentListRow()); });
  connect(opFooting, &QRadioButton::clicked, this, [this] { storeHeaderExtras(currentListRow()); });
}

// A 部位 of T shows as a footing slab; a blank or any other value shows as a plain slab. Setting one
// button clears the other.
void FloorFigureScreen::showHeaderExtras(int listRow) {
  const bool footing = listCell(listRow, "部位").trimmed() == QLatin1String("T");
  (footing ? opFooting : opSlab)->setChecked(true);
  // A new line starts without the structural ground slab.
  chk_Kozodoma->setChecked(listCell(listRow, "構造土間") == QLatin1String("1"));
}

void FloorFigureScreen::storeHeaderExtras(int listRow) {
  // setListCell is given no row, so a listRow other than the current one is refused rather than
  // written to the wrong line. Rows count from 1; below that there is no line to store to.
  if (listRow < 1 || listRow != currentListRow()) return;
  setListCell("部位", opFooting->isChecked() ? QStringLiteral("T") : QStringLiteral(" "));
  setListCell("構造土間", chk_Kozodoma->isChecked() ? QStringLiteral("1") : QStringLiteral(" "));
}

// The number passed with a box is its grid column: 2 to 5 for the slab's own fields, 6 to 17 for
// the edges, 18 to 25 for the two panels and 29 to 41 for the tabs. Boxes on the picture are its
// children and placed by hand; the rest sit in layouts.
void FloorFigureScreen::buildRowArea(QWidget* area) {
  auto* row = new QHBoxLayout(area);
  row->setContentsMargins(2, 2, 2, 2);
  picture = new SlabPicture(area);
  picture->setObjectName(QStringLiteral("imgHD"));

  const auto text = [this](QWidget* parent, const char* name, int column, int chars) {
    return addRowText(parent, QString::fromUtf8(name), column, chars);
  };
  const auto combo = [this](QWidget* parent, const QString& name, int column, std::vector<fg::Choice> choices, int width) {
    return addRowCombo(parent, name, column, std::move(choices), width);
  };
  // The box starts 4 pixels after the caption, whose width is taken from sizeHint because no
  // layout has sized the label. It is raised 3 pixels against the caption.
  const auto labelled = [](QWidget* parent, const QString& caption, QWidget* box, QPoint at) {
    auto* l = new QLabel(caption, parent);
    l->move(at);
    box->move(at + QPoint(l->sizeHint().width() + 4, -3));
  };
  const QRect s = SlabPicture::slab();
  labelled(picture, QStringLiteral("符号"), text(picture, "imHFugou", 2, 1), s.topLeft() + QPoint(50, 6));
  // The inner dimensions under their caption.
  auto* inner = new QLabel(QStringLiteral("内法寸法"), picture);
  inner->move(s.topLeft() + QPoint(30, 28));
  labelled(picture, QStringLiteral("Ｘ方向"), text(picture, "imHUXSunpou", 3, 6), s.topLeft() + QPoint(30, 50));
  labelled(picture, QStringLiteral("Ｙ方向"), text(picture, "imHUYSunpou", 4, 6), s.topLeft() + QPoint(30, 74));
  labelled(picture, QStringLiteral("個所"), text(picture, "imHKasyo", 5, 2), s.topLeft() + QPoint(42, 98));
  // The edges: anchorage, member kind and its mark or dimension, at each side of the slab, each
  // under its caption; stacked beside the slab at Ｘ① and Ｘ②, in a row over and under it at Ｙ②
  // and Ｙ①.
  std::vector<fg::Choice> anchor = anchorages(), kinds = memberKinds();
  // In the order of kEdgeNames; with the slab's rectangle these come to (4, 72), (379, 72), (130,
  // 251) and (130, 18).
  const QPoint at[] = {{4, s.top()}, {s.right() + 20, s.top()}, {s.left() - 30, s.bottom() + 50}, {s.left() - 30, 18}};
  const auto captioned = [picture = picture](QWidget* box, const char* caption, QPoint to) {
    box->move(to);
    auto* l = new QLabel(QString::fromUtf8(caption), picture);
    QFont f = l->font();
    // A font set in pixels has a point size of -1 and is left as it is; otherwise the caption is
    // made one point smaller, with 6 as the least.
    if (f.pointSizeF() > 0) f.setPointSizeF(std::max(6.0, f.pointSizeF() - 1));
    l->setFont(f);
    l->adjustSize();
    l->move(to - QPoint(0, l->height()));
  };
  for (int i = 0; i < 4; ++i) {
    const int col = kEdgeFirst + 3 * i;
    QComboBox* a = combo(picture, QStringLiteral("cmbHSTeityaku%1").arg(i), col, anchor, 124);
    QComboBox* k = combo(picture, QStringLiteral("cmbHSBui%1").arg(i), col + 1, kinds, 100);
    ui::TextBox* m = addRowText(picture, QStringLiteral("imHSKigou%1").arg(i), col + 2, 8);
    // Boxes at the Ｘ edges go down by 42, those at the Ｙ edges go right by 130: the kind box of Ｘ①
    // is at (4, 114), that of Ｙ① at (260, 251).
    const QPoint step = i < 2 ? QPoint(0, 42) : QPoint(130, 0);
    captioned(a, "定 着 指 示", at[i]);
    captioned(k, "部  位", at[i] + step);
    // At a Ｙ edge the kind box starts 130 from the edge's first box and is 100 wide, so the mark
    // box at 236 leaves a gap of 6; two full steps would put it at 260.
    captioned(m, "記号･寸法", i < 2 ? at[i] + 2 * step : at[i] + QPoint(236, 0));
  }

  // Under the picture the opening bars and the footing adjustment, beside them the setting tabs.
  auto* left = new QVBoxLayout;
  left->setSpacing(2);
  left->addWidget(picture);
  auto* panels = new QHBoxLayout;
  auto* opening = new QGroupBox(QStringLiteral("開口補強筋"), area);
  auto* ol = new QGridLayout(opening);
  // Tight rows: with the edge boxes over them the panels must fit the smallest work area.
  ol->setContentsMargins(6, 2, 6, 2);
  ol->setVerticalSpacing(2);
  ol->addWidget(new QLabel(QStringLiteral("材  種"), opening), 0, 0);
  // Created without choices; loadCodeLists fills it later by its column number, as it does the
  // formwork and 躯体区分 boxes.
  ol->addWidget(combo(opening, QStringLiteral("cmbHKaiZaisyu"), 18, {}, 120), 0, 1, 1, 3);
  ol->addWidget(new QLabel(QStringLiteral("径"), opening), 0, 4);
  ol->addWidget(text(opening, "imHKaiKei", 19, 2), 0, 5);
  ol->addWidget(new QLabel(QStringLiteral("本 数  X方向"), opening), 1, 0);
  ol->addWidget(text(opening, "imHKaiX", 20, 1), 1, 1);
  ol->addWidget(new QLabel(QStringLiteral("Y方向"), opening), 1, 2);
  ol->addWidget(text(opening, "imHKaiY", 21, 1), 1, 3);
  ol->addWidget(new QLabel(QStringLiteral("斜め"), opening), 1, 4);
  ol->addWidget(text(opening, "imHKaiN", 22, 1), 1, 5);
  panels->addWidget(opening);
  auto* base = new QGroupBox(QStringLiteral("基礎部分調整"), area);
  auto* bl = new QGridLayout(base);
  bl->setContentsMargins(6, 2, 6, 2);
  bl->setVerticalSpacing(2);
  bl->addWidget(new QLabel(QStringLiteral("Ｘ方向"), base), 0, 0);
  bl->addWidget(text(base, "imHKisoX", 23, 4), 0, 1);
  bl->addWidget(new QLabel(QStringLiteral("Ｙ方向"), base), 0, 2);
  bl->addWidget(text(base, "imHKisoY", 24, 4), 0, 3);
  bl->addWidget(new QLabel(QStringLiteral("個所"), base), 1, 0);
  bl->addWidget(text(base, "imHKisoKasyo", 25, 2), 1, 1);
  panels->addWidget(base);
  panels->addStretch();
  left->addLayout(panels);
  left->addStretch();
  row->addLayout(left);
  auto* side = new QVBoxLayout;

  SSTab_Config = new QTabWidget(area);
  SSTab_Config->setObjectName(QStringLiteral("SSTab_Config"));
  auto* t1 = new QWidget;
  auto* l1 = new QGridLayout(t1);
  l1->addWidget(new QLabel(QStringLiteral("型枠種別"), t1), 0, 0, 1, 2);
  const char* formwork[] = {"底", "上", "横"};
  for (int i = 0; i < 3; ++i) {
    l1->addWidget(new QLabel(QString::fromUtf8(formwork[i]), t1), i + 1, 0);
    l1->addWidget(combo(t1, QStringLiteral("cmbKSbt%1").arg(i), 29 + i, {}, 140), i + 1, 1);
  }
  auto* t2 = new QWidget;
  auto* l2 = new QGridLayout(t2);
  l2->addWidget(new QLabel(QStringLiteral("躯体区分"), t2), 0, 0, 1, 2);
  l2->addWidget(combo(t2, QStringLiteral("cmbKutaiKbn"), 32, {}, 140), 1, 0, 1, 2);
  const char* height[][2] = {{"高所分底X", "imtKoshoX"}, {"高所分底Y", "imtKoshoY"}, {"高所分側面厚さ", "imtKoshoT"}, {"高所分側面長さ", "imtKoshoL"}};
  for (int i = 0; i < 4; ++i) {
    l2->addWidget(new QLabel(QString::fromUtf8(height[i][0]), t2), 2 + i, 0);
    l2->addWidget(text(t2, height[i][1], 33 + i, 5), 2 + i, 1);
  }
  auto* reverse = new QCheckBox(QStringLiteral("短長逆転"), t2);
  reverse->setObjectName(QStringLiteral("sckReverse"));
  // The helpers above make text boxes and combos, so this check box is made by hand and tied to
  // column 37, 短長逆転, through addRowBox.
  addRowBox(37, reverse);
  l2->addWidget(reverse, 6, 0, 1, 2);
  auto* t3 = new QWidget;
  auto* l3 = new QGridLayout(t3);
  l3->addWidget(new QLabel(QStringLiteral("隣接床有"), t3), 0, 0, 1, 4);
  for (int i = 0; i < 4; ++i) {
    l3->addWidget(new QLabel(QString::fromUtf8(kEdgeNames[i]), t3), 1, i);
    // Columns 38 to 41 hold the adjoining-slab flags in the order of kEdgeNames, so the caption
    // over a box and its column agree.
    l3->addWidget(addRowText(t3, QStringLiteral("imtSetuzoku%1").arg(i), 38 + i, 1), 2, i);
  }
  SSTab_Config->addTab(t1, QStringLiteral("設定1"));
  SSTab_Config->addTab(t2, QStringLiteral("設定2"));
  SSTab_Config->addTab(t3, QStringLiteral("設定3"));
  side->addWidget(SSTab_Config);
  side->addStretch();
  row->addLayout(side);
  row->addStretch();
}

void FloorFigureScreen::loadCodeLists() {
  platform::db::Connection& project = context().project;
  // Without any rebar in 物件概要３鉄筋 the material list stays empty, its blank item too.
  std::vector<fg::Choice> bars;
  // The count covers the whole table, the query below just 選択区分 = 1: with rebars present but none
  // selected, the list holds the blank item alone.
  if (project.query("SELECT count(*) AS n FROM 物件概要３鉄筋")[0].integer("n") > 0) bars.push_back({" ", "          "});
  for (const auto r : project.query("SELECT 材種コード AS c, 変更名称 AS n FROM 物件概要３鉄筋 WHERE 選択区分 = 1 ORDER BY 材種コード"))
    bars.push_back({r.text("c"), r.text("c") + ":" + r.text("n")});
  setChoices(18, bars);
  std::vector<fg::Choice> forms = {{"", ""}, {"0", "0 型枠なし"}};
  for (fg::Choice& f : fg::formworkChoices(project, " ")) forms.push_back(std::move(f));
  for (int i = 0; i < 3; ++i) setChoices(29 + i, forms);
  std::vector<fg::Choice> divisions = {{" ", " "}};
  for (fg::Choice& d : fg::divisionChoices(project)) divisions.push_back(std::move(d));
  setChoices(32, divisions);
}

// Compares with the buttons and not with opT1, since that widget's focus proxy puts the focus on
// one of them.
bool FloorFigureScreen::seqSearchFrom(const QWidget* w) const {
  // The slab kind's buttons take Enter only.
  return w != opSlab && w != opFooting;
}

// These are object names, so a box renamed where it is built has to be renamed here too. After the
// edges the list follows grid columns 18 to 25 and then 29 to 41, with PSS at the end.
std::vector<QString> FloorFigureScreen::focusOrder() const {
  std::vector<QString> order = {"Close", "TSS", "imTMei", "imTKai0", "imTKai1", "imTKigou", "imShukei",
                                "opT1", "chk_Kozodoma", "imHFugou", "imHUXSunpou", "imHUYSunpou", "imHKasyo"};
  for (int i = 0; i < 4; ++i) {
    order.push_back(QStringLiteral("cmbHSTeityaku%1").arg(i));
    order.push_back(QStringLiteral("cmbHSBui%1").arg(i));
    order.push_back(QStringLiteral("imHSKigou%1").arg(i));
  }
  for (const char* n : {"cmbHKaiZaisyu", "imHKaiKei", "imHKaiX", "imHKaiY", "imHKaiN", "imHKisoX", "imHKisoY",
                        "imHKisoKasyo", "cmbKSbt0", "cmbKSbt1", "cmbKSbt2", "cmbKutaiKbn", "imtKoshoX", "imtKoshoY",
                        "imtKoshoT", "imtKoshoL", "sckReverse", "imtSetuzoku0", "imtSetuzoku1", "imtSetuzoku2",
                        "imtSetuzoku3", "PSS"})
    order.push_back(QString::fromUtf8(n));
  return order;
}

std::vector<std::vector<ui::HeadingBand>> FloorFigureScreen::gridHeadings() const {
  // Both ends are included and count from 1: band(6, 17) spans the twelve edge columns. Columns 28
  // to 31 get no band at any level; they are the grid's hidden ones.
  const auto band = [](int first, int last, const char* caption) {
    return ui::HeadingBand{first, last, QString::fromUtf8(caption)};
  };
  // Three levels: the groups, their parts (an edge over its three columns, 本数, 平面寸法), and
  // the columns under the parts.
  std::vector<ui::HeadingBand> top = {band(1, 1, "No"),          band(2, 2, "符 号"),    band(3, 4, "内法寸法"),
                                      band(5, 5, "個 所"),       band(6, 17, "接      続"), band(18, 22, "開口補強筋"),
                                      band(23, 25, "基礎部分調整"), band(26, 26, "ID"),      band(27, 27, "SEQ"),
                                      band(32, 37, "設定2"),       band(38, 41, "隣接床有")};
  std::vector<ui::HeadingBand> middle = {band(3, 3, "Ｘ方向"), band(4, 4, "Ｙ方向")};
  std::vector<ui::HeadingBand> bottom;
  for (int i = 0; i < 4; ++i) {
    const int c = kEdgeFirst + 3 * i;
    middle.push_back({c, c + 2, QString::fromUtf8(kEdgeNames[i])});
    bottom.push_back(band(c, c, "定着"));
    bottom.push_back(band(c + 1, c + 1, "部位"));
    bottom.push_back(band(c + 2, c + 2, "記号寸法"));
  }
  for (const auto& b : {band(18, 18, "材種"), band(19, 19, "径"), band(20, 22, "本数"), band(23, 24, "平面寸法"),
                        band(25, 25, "個所")})
    middle.push_back(b);
  for (const auto& b : {band(20, 20, "Ｘ"), band(21, 21, "Ｙ"), band(22, 22, "斜"), band(23, 23, "Ｘ"), band(24, 24, "Ｙ")})
    bottom.push_back(b);
  // These captions come from the sheet, so a heading changed in grid() shows here without an edit.
  for (int c = 32; c <= 41; ++c) bottom.push_back({c, c, qt(floorSheet().column(c).heading)});
  return {top, middle, bottom};
}

void registerScreens() {
  fg::screens::registerLeftoverTakeUp("Frm_H6_Sub", floorSheet().tables);
  takeoff::screens::registerFigureScreen("Frm_H6_Sub", [](project::screens::ScreenContext& ctx, const TakeoffSheet&) {
    auto* screen = new FloorFigureScreen(ctx);
    ctx.show(screen);
    // The load is judged after show. On failure the screen, already handed to ctx, is closed
    // through requestClose rather than deleted, and false goes back to the caller.
    if (screen->loadFailed()) {
      screen->requestClose(ui::Screen::CloseReason::Code);
      return false;
    }
    return true;
  });
}

}  // namespace estimator::takeoff::floor_figure::screens
