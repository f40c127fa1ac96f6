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

QComboBox* wallCombo(QWidget* parent, const QString& name, const QStringList& items) {
  auto* b = new QComboBox(parent);
  b->setObjectName(name);
  b->addItems(items);
  return b;
}
QCheckBox* wallCheck(QWidget* parent, const QString& name, const QString& text) {
  auto* b = new QCheckBox(text, parent);
  b->setObjectName(name);
  return b;
}
void showWallChoice(QComboBox* b, int i) { b->setCurrentIndex(i >= 0 && i < b->count() ? i : -1); }
void showWallCheck(QCheckBox* b, I2 v) {
  b->setTristate(v == 2);
  b->setCheckState(v == 2 ? Qt::PartiallyChecked : v != 0 ? Qt::Checked : Qt::Unchecked);
}
I2 checkValue(const QCheckBox* b) {
  return static_cast<I2>(b->checkState() == Qt::Checked ? 1 : b->checkState() == Qt::PartiallyChecked ? 2 : 0);
}

constexpr int kThick = 2, kSide = 3, kDistance = 4, kLength = 5;

}  // namespace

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
    const QRect cell(12 + (i % 3) * 120, 12 + (i / 3) * 120, 114, 114);
    p.setPen(Qt::gray);
    p.drawRect(cell.adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    p.drawText(QRect(cell.left(), cell.bottom() - 18, cell.width(), 16), Qt::AlignCenter, QString::fromUtf8(t.name));
    // Slabs above and below, the wall between, the bar drawn in red.
    const int x = cell.center().x(), top = cell.top() + 14, bottom = cell.bottom() - 26;
    p.drawLine(cell.left() + 8, top, cell.right() - 8, top);
    p.drawLine(cell.left() + 8, bottom, cell.right() - 8, bottom);
    p.setPen(QPen(Qt::red, 2));
    const int from = t.bottom ? bottom + 6 : bottom - 4, to = t.top ? top + 4 : top - 6;
    p.drawLine(x, from, x, to);
    if (t.top) p.drawLine(x, to, x + 10, to);
    if (t.bottom) p.drawLine(x, from, x + 10, from);
    if (t.dowels) p.drawLine(x - 6, bottom + 8, x - 6, bottom - 16);
  }
}

WallSettingsTabs::WallSettingsTabs(WallForm& form, QWidget* owner, QBoxLayout* place, QBoxLayout* takeoff,
                                   ui::TabPages& tabs)
    : QObject(owner), formwork(form.context().data.masters.lists[model::start::kFormList]), form_(form) {
  QWidget* placePage = place->parentWidget();
  // 配置情報: 交点接続, the copy height, 接続部位.
  auto* cross = new QGroupBox(QStringLiteral("交点接続"), placePage);
  auto* cl = new QHBoxLayout(cross);
  ckConPoint = {wallCheck(cross, "ckConPoint0", QStringLiteral("左側・下側")),
                wallCheck(cross, "ckConPoint1", QStringLiteral("右側・上側"))};
  for (auto* b : ckConPoint) cl->addWidget(b);
  cl->addStretch(1);
  place->insertWidget(place->count() - 1, cross);
  ckCopyFixedLen = wallCheck(placePage, "ckCopyFixedLen",
                             QStringLiteral("階コピー時は、階基準ではなく、入力した高さでｺﾋﾟｰする"));
  place->insertWidget(place->count() - 1, ckCopyFixedLen);
  auto* conn = new QGroupBox(QStringLiteral("接続部位"), placePage);
  auto* nl = new QGridLayout(conn);
  const char* udNames[] = {"上", "下"};
  const char* lrNames[] = {"左", "右"};
  for (std::size_t i = 0; i < 2; ++i) {
    cmbConSpUD[i] = wallCombo(conn, QStringLiteral("cmbConSpUD%1").arg(i), itemTexts(kWallConnectUD));
    cmbConSpLR[i] = wallCombo(conn, QStringLiteral("cmbConSpLR%1").arg(i), itemTexts(kWallConnectLR));
    nl->addWidget(new QLabel(QString::fromUtf8(udNames[i]), conn), static_cast<int>(i), 0);
    nl->addWidget(cmbConSpUD[i], static_cast<int>(i), 1);
    nl->addWidget(new QLabel(QString::fromUtf8(lrNames[i]), conn), static_cast<int>(i), 2);
    nl->addWidget(cmbConSpLR[i], static_cast<int>(i), 3);
  }
  place->insertWidget(place->count() - 1, conn);

  // 拾い情報: slits, options, junctions, formwork.
  QWidget* takeoffPage = takeoff->parentWidget();
  auto* slits = new QGroupBox(QStringLiteral("スリット長さ"), takeoffPage);
  auto* sl = new QGridLayout(slits);
  sl->addWidget(new QLabel(QStringLiteral("長さmm"), slits), 0, 2);
  sl->addWidget(new QLabel(QStringLiteral("厚"), slits), 0, 3);
  sl->addWidget(new QLabel(QStringLiteral("補強筋"), slits), 0, 4);
  const char* slitNames[] = {"左", "右", "下"};
  for (std::size_t i = 0; i < 3; ++i) {
    const int r = static_cast<int>(i) + 1;
    sl->addWidget(new QLabel(QString::fromUtf8(slitNames[i]), slits), r, 0);
    ckSlit[i] = wallCheck(slits, QStringLiteral("ckSlit%1").arg(i), QString());
    txtSlit[i] = numberBox(slits, QStringLiteral("txtSlit%1").arg(i), int(ui::InputType::DigitsOnly));
    txtSlitATU[i] = numberBox(slits, QStringLiteral("txtSlitATU%1").arg(i), int(ui::InputType::DigitsOnly));
    cmbSlHo[i] = wallCombo(slits, QStringLiteral("cmbSlHo%1").arg(i), itemTexts(kWallAutoBars));
    sl->addWidget(ckSlit[i], r, 1);
    sl->addWidget(txtSlit[i], r, 2);
    sl->addWidget(txtSlitATU[i], r, 3);
    sl->addWidget(cmbSlHo[i], r, 4);
  }
  sl->addWidget(new QLabel(QStringLiteral("(Y方向壁は下側が左)　ﾁｪｯｸ有にて長さ自動計算"), slits), 4, 0, 1, 5);
  const char* optionNames[] = {"ｺｰﾅｰ補強筋個所", "縦軸補強筋個所", "直上梁ﾊﾝﾁ成", "直上梁ﾊﾝﾁ長",
                               "縦筋溶接個所数", "横筋溶接個所数", "横軸補強筋個所"};
  for (std::size_t k = 0; k < 7; ++k)
    txtOption[k] = numberBox(takeoffPage, QStringLiteral("txtOption%1").arg(k), int(ui::InputType::DigitsOnly));
  sl->addWidget(new QLabel(QString::fromUtf8(optionNames[1]), slits), 5, 0, 1, 2);
  sl->addWidget(txtOption[1], 5, 2);
  sl->addWidget(new QLabel(QString::fromUtf8(optionNames[6]), slits), 6, 0, 1, 2);
  sl->addWidget(txtOption[6], 6, 2);
  auto* options = new QGroupBox(QStringLiteral("共通・オプション"), takeoffPage);
  auto* ol = new QGridLayout(options);
  ol->addWidget(new QLabel(QStringLiteral("縦筋"), options), 0, 0);
  cmbVdirect = wallCombo(options, "cmbVdirect", itemTexts(kWallVertBars));
  ol->addWidget(cmbVdirect, 0, 1);
  Command1 = new QPushButton(QStringLiteral("?"), options);
  Command1->setObjectName("Command1");
  Command1->setFixedWidth(28);
  ol->addWidget(Command1, 0, 2);
  int row = 1;
  for (const std::size_t k : {0U, 2U, 3U, 4U, 5U}) {
    ol->addWidget(new QLabel(QString::fromUtf8(optionNames[k]), options), row, 0);
    ol->addWidget(txtOption[k], row++, 1);
  }
  auto* stairs = new QGroupBox(QStringLiteral("直上階取合 / 直下階取合（地下壁用）"), takeoffPage);
  auto* jl = new QGridLayout(stairs);
  cmbUpStair = wallCombo(stairs, "cmbUpStair", itemTexts(kWallUpStair));
  cmbDownStair = wallCombo(stairs, "cmbDownStair", itemTexts(kWallDownStair));
  txtUpStair = numberBox(stairs, "txtUpStair", int(ui::InputType::Printable));
  txtDownStair = numberBox(stairs, "txtDownStair", int(ui::InputType::Printable));
  jl->addWidget(cmbUpStair, 0, 0);
  jl->addWidget(txtUpStair, 0, 1);
  jl->addWidget(cmbDownStair, 1, 0);
  jl->addWidget(txtDownStair, 1, 1);
  auto* forms = new QGroupBox(QStringLiteral("型枠種別設定"), takeoffPage);
  auto* fl = new QHBoxLayout(forms);
  vasPModel = formworkGrid(forms, "vasPModel", QStringLiteral("型枠種別"),
                           {QStringLiteral("側面(左)"), QStringLiteral("側面(右)")}, formwork);
  vasPModel->setColumnWidthChars(1, 9);
  vasConPModel = formworkGrid(forms, "vasConPModel", QStringLiteral("接続型枠種別"),
                              {QStringLiteral("上"), QStringLiteral("左"), QStringLiteral("右")}, formwork);
  fl->addWidget(vasPModel);
  fl->addWidget(vasConPModel);
  auto* grid = new QGridLayout;
  grid->addWidget(slits, 0, 0, 2, 1);
  grid->addWidget(options, 0, 1);
  grid->addWidget(stairs, 1, 1);
  grid->addWidget(forms, 2, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("(X方向壁は上面が側面左)"), takeoffPage), 3, 0);
  // 集計階 and 躯体区分, already on the page, side by side below.
  std::vector<QWidget*> already;
  for (int i = 0; i < takeoff->count(); ++i)
    if (QWidget* w = takeoff->itemAt(i)->widget()) already.push_back(w);
  for (std::size_t i = 0; i < already.size() && i < 2; ++i) {
    takeoff->removeWidget(already[i]);
    grid->addWidget(already[i], 4, static_cast<int>(i));
  }
  takeoff->insertLayout(0, grid);

  // 情報2
  auto* info = new QWidget(&tabs);
  auto* il = new QGridLayout(info);
  const char* supportNames[] = {"上部床補強筋：", "下部床補強筋："};
  for (std::size_t i = 0; i < 2; ++i) {
    il->addWidget(new QLabel(QString::fromUtf8(supportNames[i]), info), static_cast<int>(i), 0);
    cmbFlrSupport[i] = wallCombo(info, QStringLiteral("cmbFlrSupport%1").arg(i), itemTexts(kWallAutoBars));
    il->addWidget(cmbFlrSupport[i], static_cast<int>(i), 1);
  }
  auto* high = new QGroupBox(QStringLiteral("高所分高さ"), info);
  auto* hl = new QHBoxLayout(high);
  txtKousyo = numberBox(high, "txtKousyo", int(ui::InputType::DigitsOnly));
  hl->addWidget(txtKousyo);
  hl->addStretch(1);
  il->addWidget(high, 2, 0, 1, 2);
  auto* kubun = new QGroupBox(QStringLiteral("接続躯体区分"), info);
  auto* kl = new QHBoxLayout(kubun);
  const char* kubunNames[] = {"上", "左", "右"};
  for (std::size_t i = 0; i < 3; ++i) {
    kl->addWidget(new QLabel(QString::fromUtf8(kubunNames[i]), kubun));
    txtConKubun[i] = numberBox(kubun, QStringLiteral("txtConKubun%1").arg(i), int(ui::InputType::DigitsOnly));
    kl->addWidget(txtConKubun[i]);
  }
  il->addWidget(kubun, 3, 0, 1, 2);
  auto* adjoin = new QGroupBox(QStringLiteral("取合"), info);
  auto* al = new QGridLayout(adjoin);
  const char* adjoinNames[] = {"下", "左", "右"};
  for (std::size_t i = 0; i < 3; ++i) {
    const int r = static_cast<int>(i);
    al->addWidget(new QLabel(QString::fromUtf8(adjoinNames[i]), adjoin), r, 0);
    cmbToriai[i] = wallCombo(adjoin, QStringLiteral("cmbToriai%1").arg(i),
                             i == 0 ? itemTexts(kWallAdjoinBottom) : itemTexts(kWallAdjoinSide));
    txtToriai[i] = numberBox(adjoin, QStringLiteral("txtToriai%1").arg(i), 0);
    al->addWidget(cmbToriai[i], r, 1);
    al->addWidget(txtToriai[i], r, 2);
  }
  il->addWidget(adjoin, 4, 0, 1, 2);
  il->setRowStretch(5, 1);
  il->setColumnStretch(2, 1);
  tabs.addPage(QStringLiteral("情報2"), info);

  // 増打設定
  auto* plus = new QWidget(&tabs);
  auto* pl = new QGridLayout(plus);
  vasMStrike = new ui::Grid(plus);
  vasMStrike->setObjectName("vasMStrike");
  vasMStrike->setRowCount(2);
  vasMStrike->setColumnCount(5);
  vasMStrike->setHeadersVisible(false, true);
  const char* heads[] = {" ", "厚", " ", "はなれ", "長さ"};
  for (int c = 1; c <= 5; ++c) vasMStrike->setHeaderText(c, QString::fromUtf8(heads[c - 1]));
  vasMStrike->setText(1, 1, QStringLiteral("側面(左)"));
  vasMStrike->setText(2, 1, QStringLiteral("側面(右)"));
  vasMStrike->setLocked({1, 1, 2, 1}, true);
  ui::CellStyle text;
  text.kind = ui::CellKind::Text;
  text.maxLength = 10;
  text.alignment = Qt::AlignRight | Qt::AlignVCenter;
  for (const int c : {kThick, kDistance, kLength}) vasMStrike->setStyle({1, c, 2, c}, text);
  ui::CellStyle side;
  side.kind = ui::CellKind::Combo;
  side.items = {QString(), QStringLiteral("左から"), QStringLiteral("右から")};
  vasMStrike->setStyle({1, kSide, 2, kSide}, side);
  vasMStrike->setColumnWidthChars(1, 9);
  vasMStrike->setRowHeightPixels(20);
  vasMStrike->setFixedHeight(68);
  pl->addWidget(vasMStrike, 0, 0, 1, 6);
  pl->addWidget(new QLabel(QStringLiteral("・厚のみ入力で壁全長増打　・X方向壁は上面が側面左"), plus), 1, 0, 1, 6);
  QStringList bars{QString()};
  for (const auto& e : form.context().data.masters.lists[model::start::kBarList]) bars << qt(e.text);
  const char* barNames[] = {"（縦筋）", "（横筋）"};
  const char* noBarNames[] = {"縦筋不要", "横筋不要"};
  pl->addWidget(new QLabel(QStringLiteral("材種"), plus), 2, 2);
  pl->addWidget(new QLabel(QStringLiteral("径"), plus), 2, 3);
  pl->addWidget(new QLabel(QStringLiteral("ﾋﾟｯﾁ"), plus), 2, 4);
  pl->addWidget(new QLabel(QStringLiteral("定着"), plus), 2, 5);
  for (std::size_t i = 0; i < 2; ++i) {
    const int r = 3 + static_cast<int>(i);
    pl->addWidget(new QLabel(QString::fromUtf8(barNames[i]), plus), r, 0);
    ckReinforced[i] = wallCheck(plus, QStringLiteral("ckReinforced%1").arg(i), QString::fromUtf8(noBarNames[i]));
    cmbRfType[i] = wallCombo(plus, QStringLiteral("cmbRfType%1").arg(i), bars);
    txtRfRadi[i] = numberBox(plus, QStringLiteral("txtRfRadi%1").arg(i), int(ui::InputType::DigitsOnly));
    txtRfPitch[i] = numberBox(plus, QStringLiteral("txtRfPitch%1").arg(i), int(ui::InputType::DigitsOnly));
    txtRfFix[i] = numberBox(plus, QStringLiteral("txtRfFix%1").arg(i), int(ui::InputType::CapitalsDigits));
    pl->addWidget(ckReinforced[i], r, 1);
    pl->addWidget(cmbRfType[i], r, 2);
    pl->addWidget(txtRfRadi[i], r, 3);
    pl->addWidget(txtRfPitch[i], r, 4);
    pl->addWidget(txtRfFix[i], r, 5);
  }
  pl->addWidget(new QLabel(QStringLiteral("ｺﾝｸﾘｰﾄ強度ｺｰﾄﾞ："), plus), 5, 0);
  txtConc = numberBox(plus, "txtConc", int(ui::InputType::CapitalsDigits));
  pl->addWidget(txtConc, 5, 1);
  pl->setRowStretch(6, 1);
  tabs.addPage(QStringLiteral("増打設定"), plus);

  // 階ｺﾋﾟｰ寄り
  auto* copy = new QWidget(&tabs);
  auto* yl = new QVBoxLayout(copy);
  auto* copyGroup = new QButtonGroup(copy);
  const char* copyNames[] = {"中央寄り", "下面（左面）寄り", "上面（右面）寄り"};
  for (std::size_t i = 0; i < 3; ++i) {
    optSCopy[i] = new QRadioButton(QString::fromUtf8(copyNames[i]), copy);
    optSCopy[i]->setObjectName(QStringLiteral("optSCopy%1").arg(i));
    optSCopy[i]->setIcon(copyPlaceIcon(lineCopyPlace(static_cast<int>(i)), true));
    optSCopy[i]->setIconSize(copyPlacePixmap({}, true).size());
    copyGroup->addButton(optSCopy[i], static_cast<int>(i));
    yl->addWidget(optSCopy[i], 0, Qt::AlignLeft);
  }
  yl->addStretch(1);
  tabs.addPage(QStringLiteral("階ｺﾋﾟｰ寄り"), copy);

  // Edits into the working record.
  const auto onText = [this](ui::TextBox* box, auto field) {
    connect(box, &QLineEdit::textChanged, this, [this, field](const QString& t) {
      if (!showing_) field(wall()) = t.toStdString();
    });
  };
  const auto onChoice = [this](QComboBox* box, auto field) {
    connect(box, &QComboBox::activated, this, [this, field](int i) { field(wall()) = static_cast<I2>(i); });
  };
  for (std::size_t i = 0; i < 2; ++i) {
    connect(ckConPoint[i], &QCheckBox::clicked, this, [this, i](bool on) { wall().ConPoint[i] = static_cast<I2>(on); });
    onChoice(cmbConSpUD[i], [i](SpWallInf& w) -> I2& { return w.ConSpUD[i]; });
    onChoice(cmbConSpLR[i], [i](SpWallInf& w) -> I2& { return w.ConSpLR[i]; });
    connect(cmbFlrSupport[i], &QComboBox::activated, this,
            [this, i](int p) { wall().FlrSupport[i] = wallBarsOf(p); });
    connect(ckReinforced[i], &QCheckBox::clicked, this, [this, i](bool on) { wall().NoRebar[i] = static_cast<I2>(on); });
    connect(cmbRfType[i], &QComboBox::activated, this,
            [this, i](int p) { wall().Reinf.RfType[i] = static_cast<I2>(p - 1); });
    onText(txtRfRadi[i], [i](SpWallInf& w) -> std::string& { return w.Reinf.RfRadi[i]; });
    onText(txtRfPitch[i], [i](SpWallInf& w) -> std::string& { return w.Reinf.RfPitch[i]; });
    onText(txtRfFix[i], [i](SpWallInf& w) -> std::string& { return w.Reinf.RfFix[i]; });
  }
  connect(ckCopyFixedLen, &QCheckBox::clicked, this, [this] { wall().CopyFixedLen = checkValue(ckCopyFixedLen); });
  onChoice(cmbUpStair, [](SpWallInf& w) -> I2& { return w.UpStair; });
  onChoice(cmbDownStair, [](SpWallInf& w) -> I2& { return w.DownStair; });
  onChoice(cmbVdirect, [](SpWallInf& w) -> I2& { return w.Vdirect; });
  onText(txtUpStair, [](SpWallInf& w) -> std::string& { return w.UpStairVal; });
  onText(txtDownStair, [](SpWallInf& w) -> std::string& { return w.DownStairVal; });
  std::string SpWallInf::*const optionFields[] = {&SpWallInf::Option0, &SpWallInf::Option1, &SpWallInf::Option2,
                                             &SpWallInf::Option3, &SpWallInf::Option4, &SpWallInf::Option5,
                                             &SpWallInf::Option6};
  for (std::size_t k = 0; k < 7; ++k)
    onText(txtOption[k], [f = optionFields[k]](SpWallInf& w) -> std::string& { return w.*f; });
  for (std::size_t i = 0; i < 3; ++i) {
    connect(ckSlit[i], &QCheckBox::clicked, this, [this, i] { wall().Slit[i] = checkValue(ckSlit[i]); });
    onText(txtSlit[i], [i](SpWallInf& w) -> std::string& { return w.SlitLen[i]; });
    onText(txtSlitATU[i], [i](SpWallInf& w) -> std::string& { return w.SlitATU[i]; });
    connect(cmbSlHo[i], &QComboBox::activated, this, [this, i](int p) { wall().SlHo[i] = wallBarsOf(p); });
    onText(txtConKubun[i], [i](SpWallInf& w) -> std::string& { return w.ConKubun[i]; });
    onText(txtToriai[i], [i](SpWallInf& w) -> std::string& { return w.Toriai[i]; });
    connect(cmbToriai[i], &QComboBox::activated, this,
            [this, i](int p) { wall().ToriaiType[i] = cmbToriai[i]->itemText(p).toStdString(); });
  }
  onText(txtKousyo, [](SpWallInf& w) -> std::string& { return w.Kousyo; });
  onText(txtConc, [](SpWallInf& w) -> std::string& { return w.Conc; });
  connect(Command1, &QPushButton::clicked, owner, [owner] {
    FrmTATEKIN picture(owner);
    picture.exec();
  });
  bindFormwork(*vasPModel, formwork, 2, [this](int r) -> I2& { return wall().PModel[static_cast<std::size_t>(r - 1)]; });
  bindFormwork(*vasConPModel, formwork, 3,
               [this](int r) -> I2& { return wall().ConPModel[static_cast<std::size_t>(r - 1)]; });
  connect(vasMStrike, &ui::Grid::cellEdited, this, [this](int r, int c) {
    if (showing_ || r < 1 || r > 2) return;
    const auto i = static_cast<std::size_t>(r - 1);
    const std::string t = vasMStrike->text(r, c).toStdString();
    auto& rf = wall().Reinf;
    if (c == kThick) setWallThickness(wall(), r - 1, t);
    else if (c == kSide) rf.MStrikeSide[i] = static_cast<I2>(t == "右から" ? -1 : 0);
    else if (c == kDistance) rf.MStrikeVal1[i] = t;
    else if (c == kLength) rf.MStrikeVal2[i] = t;
  });
  connect(copyGroup, &QButtonGroup::idClicked, this, [this](int i) {
    wall().Line.SCopy = static_cast<I2>(i);
    colourCopy();
  });
}

WallSettingsTabs::~WallSettingsTabs() = default;

void WallSettingsTabs::colourCopy() {
  for (std::size_t i = 0; i < 3; ++i)
    optSCopy[i]->setStyleSheet(wall().Line.SCopy == static_cast<int>(i) ? QStringLiteral("background: #00C000;")
                                                                         : QString());
}

void WallSettingsTabs::showValues() {
  SpWallInf& w = wall();
  const bool area = form_.areaMode();
  showing_ = true;
  for (std::size_t i = 0; i < 2; ++i) {
    ckConPoint[i]->setChecked(w.ConPoint[i] == 1);
    showWallChoice(cmbConSpUD[i], w.ConSpUD[i]);
    showWallChoice(cmbConSpLR[i], w.ConSpLR[i]);
    showWallChoice(cmbFlrSupport[i], wallBarsShown(w.FlrSupport[i]));
    readNoFormwork(w.PModel[i]);
    // The thickening bars are each wall's own in an area: shown empty and closed.
    ckReinforced[i]->setChecked(!area && w.NoRebar[i] != 0);
    showWallChoice(cmbRfType[i], area ? -1 : w.Reinf.RfType[i] + 1);
    txtRfRadi[i]->setText(area ? QString() : qt(w.Reinf.RfRadi[i]));
    txtRfPitch[i]->setText(area ? QString() : qt(w.Reinf.RfPitch[i]));
    txtRfFix[i]->setText(area ? QString() : qt(w.Reinf.RfFix[i]));
    for (QWidget* b : std::initializer_list<QWidget*>{ckReinforced[i], cmbRfType[i], txtRfRadi[i], txtRfPitch[i],
                                                      txtRfFix[i]})
      b->setEnabled(!area);
  }
  for (auto& k : w.ConPModel) readNoFormwork(k);
  showWallCheck(ckCopyFixedLen, w.CopyFixedLen);
  showWallChoice(cmbUpStair, w.UpStair);
  showWallChoice(cmbDownStair, w.DownStair);
  showWallChoice(cmbVdirect, w.Vdirect);
  txtUpStair->setText(qt(w.UpStairVal));
  txtDownStair->setText(qt(w.DownStairVal));
  const std::string* options[] = {&w.Option0, &w.Option1, &w.Option2, &w.Option3, &w.Option4, &w.Option5, &w.Option6};
  for (std::size_t k = 0; k < 7; ++k) txtOption[k]->setText(qt(*options[k]));
  for (std::size_t i = 0; i < 3; ++i) {
    showWallCheck(ckSlit[i], w.Slit[i]);
    txtSlit[i]->setText(qt(w.SlitLen[i]));
    txtSlitATU[i]->setText(qt(w.SlitATU[i]));
    showWallChoice(cmbSlHo[i], wallBarsShown(w.SlHo[i]));
    txtConKubun[i]->setText(qt(w.ConKubun[i]));
    txtToriai[i]->setText(qt(w.Toriai[i]));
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
  colourCopy();
  showFormwork(*vasPModel, formwork, w.PModel.data(), 2);
  showFormwork(*vasConPModel, formwork, w.ConPModel.data(), 3);
  vasConPModel->setEnabled(!area);
  for (std::size_t i = 0; i < 2; ++i) {
    const int r = static_cast<int>(i) + 1;
    const bool present = w.Reinf.MStrike[i] != 0;
    vasMStrike->setText(r, kThick, present ? qt(w.Reinf.MStrikeThk[i]) : QString());
    vasMStrike->setText(r, kSide, present ? (w.Reinf.MStrikeSide[i] == -1 ? QStringLiteral("右から") : QStringLiteral("左から")) : QString());
    vasMStrike->setText(r, kDistance, present ? qt(w.Reinf.MStrikeVal1[i]) : QString());
    vasMStrike->setText(r, kLength, present ? qt(w.Reinf.MStrikeVal2[i]) : QString());
  }
  vasMStrike->setEnabled(!area);
  showing_ = false;
}

void WallSettingsTabs::store() {
  const ui::Cell at = vasMStrike->activeCell();
  if (at.valid()) emit vasMStrike->cellEdited(at.row, at.col);
}

}  // namespace planeditor::properties::screens
