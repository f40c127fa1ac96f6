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
#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {

using model::member::I2;
using model::member::SpBeamInf;

namespace {

QButtonGroup* beamOptionRow(QWidget* parent, QBoxLayout* layout, const QStringList& texts) {
  auto* group = new QButtonGroup(parent);
  for (int i = 0; i < texts.size(); ++i) {
    auto* b = new QRadioButton(texts[i], parent);
    group->addButton(b, i);
    layout->addWidget(b);
  }
  return group;
}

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

QStringList formworkTexts(const FormworkItems& items) {
  QStringList out;
  for (const auto& t : items.texts()) out << qt(t);
  return out;
}

int itemPosition(const QStringList& items, const QString& text) { return static_cast<int>(items.indexOf(text)); }

// The connection formwork's combo columns, by ConPModel position.
constexpr std::array<int, 6> kConnColumns = {2, 4, 5, 7, 9, 10};
bool reducedColumn(int col) { return col == 5 || col == 10; }

}  // namespace

AnchorPicture::AnchorPicture(QWidget* parent) : QWidget(parent) {
  setObjectName("imgAnc");
  setFixedSize(120, 60);
}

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
  const bool top = kind_ == 1 || kind_ == 3, bottom = kind_ == 2 || kind_ == 3;
  p.drawLine(top ? 14 : 32, 20, 110, 20);
  p.drawLine(bottom ? 14 : 32, 40, 110, 40);
  if (top) p.drawLine(14, 20, 14, 34);
  if (bottom) p.drawLine(14, 40, 14, 26);
}

BeamSettingsTabs::BeamSettingsTabs(BeamForm& form, ui::TabPages& tabs)
    : QObject(&tabs),
      faces(form.context().data.masters.lists[model::start::kFormList]),
      bottom(form.context().data.masters.lists[model::start::kFormList], true),
      form_(form) {
  // 拾い情報
  auto* page = new QWidget(&tabs);
  auto* pl = new QGridLayout(page);
  const char* conTitles[] = {"スラブ接続", "礎版接続"};
  const char* conNames[] = {"Flr", "Bflr"};
  for (std::size_t k = 0; k < 2; ++k) {
    auto* g = new QGroupBox(QString::fromUtf8(conTitles[k]), page);
    auto* gl = new QGridLayout(g);
    auto* sides = new QHBoxLayout;
    optConFlr[k] = beamOptionRow(g, sides, {QStringLiteral("両側"), QStringLiteral("片側"), QStringLiteral("なし")});
    gl->addLayout(sides, 0, 0, 1, 3);
    auto* info = new QHBoxLayout;
    optConFinf[k] = beamOptionRow(g, info, {QStringLiteral("記号"), QStringLiteral("寸法")});
    txtConFinf[k] = numberBox(g, QStringLiteral("txtCon%1inf").arg(k == 0 ? "F" : "B"), int(ui::InputType::Printable));
    info->addWidget(txtConFinf[k]);
    gl->addLayout(info, 1, 0, 1, 3);
    ckConFlr[k] = new QCheckBox(QStringLiteral("優先"), g);
    ckConFlr[k]->setObjectName(QStringLiteral("ckCon%1").arg(conNames[k]));
    gl->addWidget(ckConFlr[k], 2, 0);
    pl->addWidget(g, static_cast<int>(k), 0);
  }
  auto* list = new QGroupBox(QStringLiteral("リスト指示"), page);
  auto* ll = new QVBoxLayout(list);
  optList = beamOptionRow(list, ll, itemTexts(kBeamListOrders));
  ll->addWidget(new QLabel(QStringLiteral("(最終梁は内端･中央･外端)"), list));
  pl->addWidget(list, 0, 1, 2, 1);
  auto* anc = new QGroupBox(QStringLiteral("アンカー指示"), page);
  auto* al = new QVBoxLayout(anc);
  cmbAnc = new QComboBox(anc);
  cmbAnc->setObjectName("cmbAnc");
  cmbAnc->addItems(itemTexts(kBeamAnchors));
  al->addWidget(cmbAnc);
  imgAnc = new AnchorPicture(anc);
  al->addWidget(imgAnc);
  pl->addWidget(anc, 2, 0);
  auto* fix = new QGroupBox(QStringLiteral("主筋を柱の外側から定着"), page);
  auto* fl = new QHBoxLayout(fix);
  const char* sides[] = {"左寸法", "右寸法"};
  for (std::size_t i = 0; i < 2; ++i) {
    fl->addWidget(new QLabel(QString::fromUtf8(sides[i]), fix));
    txtFixPlr[i] = numberBox(fix, QStringLiteral("txtFixPlr%1").arg(i), int(ui::InputType::SignedDecimal));
    fl->addWidget(txtFixPlr[i]);
  }
  pl->addWidget(fix, 2, 1);
  auto* forms = new QGroupBox(QStringLiteral("型枠種別設定"), page);
  auto* ml = new QVBoxLayout(forms);
  vasPModel = formworkGrid(forms, "vasPModel", QStringLiteral("型枠種別"),
                           {QStringLiteral("側面(左)"), QStringLiteral("側面(右)"), QStringLiteral("底")}, faces);
  vasPModel->setStyle({3, 3, 3, 3}, beamCombo(formworkTexts(bottom)));
  vasPModel->setColumnWidthChars(1, 9);
  ml->addWidget(vasPModel);
  ml->addWidget(new QLabel(QStringLiteral("(X方向梁は上面が側面左)"), forms));
  pl->addWidget(forms, 3, 0, 1, 2);
  pl->setRowStretch(4, 1);
  tabs.addPage(QStringLiteral("拾い情報"), page);

  // 情報2
  auto* info = new QWidget(&tabs);
  auto* il = new QGridLayout(info);
  auto* kubun = new QGroupBox(QStringLiteral("躯体区分"), info);
  auto* kl = new QHBoxLayout(kubun);
  txtKubun = numberBox(kubun, "txtKubun", int(ui::InputType::DigitsOnly));
  kl->addWidget(txtKubun);
  il->addWidget(kubun, 0, 0);
  auto* sums = new QGroupBox(QStringLiteral("集計階"), info);
  auto* sl = new QHBoxLayout(sums);
  SumKai = numberBox(sums, "SumKai", int(ui::InputType::CapitalsDigits));
  sl->addWidget(SumKai);
  il->addWidget(sums, 0, 1);
  auto* con = new QGroupBox(QStringLiteral("接続型枠種別"), info);
  auto* cl = new QVBoxLayout(con);
  vasConPModel = new ui::Grid(con);
  vasConPModel->setObjectName("vasConPModel");
  vasConPModel->setRowCount(1);
  vasConPModel->setColumnCount(10);
  vasConPModel->setHeadersVisible(false, true);
  const char* heads[] = {"ｺｰﾄﾞ", "左 基礎", "ｺｰﾄﾞ", "柱梁", "減分部位", "ｺｰﾄﾞ", "右 基礎", "ｺｰﾄﾞ", "柱梁", "減分部位"};
  for (int c = 1; c <= 10; ++c) {
    vasConPModel->setHeaderText(c, QString::fromUtf8(heads[c - 1]));
    vasConPModel->setColumnWidthChars(c, c == 1 || c == 3 || c == 6 || c == 8 ? 4 : 9);
  }
  for (const int c : kConnColumns)
    vasConPModel->setStyle({1, c, 1, c}, beamCombo(reducedColumn(c) ? itemTexts(kReducedMembers) : formworkTexts(faces)));
  for (const int c : {1, 3, 6, 8}) {
    vasConPModel->setLocked({1, c, 1, c}, true);
    vasConPModel->setBackColour({1, c, 1, c}, QColor(223, 255, 223));
  }
  vasConPModel->setRowHeightPixels(20);
  vasConPModel->setFixedHeight(48);
  cl->addWidget(vasConPModel);
  il->addWidget(con, 1, 0, 1, 2);
  auto* plate = new QGroupBox(QStringLiteral("定着プレート"), info);
  auto* tl = new QGridLayout(plate);
  vaTPlate = new ui::Grid(plate);
  vaTPlate->setObjectName("vaTPlate");
  vaTPlate->setRowCount(2);
  vaTPlate->setColumnCount(3);
  vaTPlate->setHeadersVisible(false, true);
  vaTPlate->setHeaderText(1, QStringLiteral(" "));
  vaTPlate->setHeaderText(2, QStringLiteral("左"));
  vaTPlate->setHeaderText(3, QStringLiteral("右"));
  vaTPlate->setText(1, 1, QStringLiteral("上端"));
  vaTPlate->setText(2, 1, QStringLiteral("下端"));
  vaTPlate->setLocked({1, 1, 2, 1}, true);
  vaTPlate->setStyle({1, 2, 2, 3}, beamCombo(itemTexts(kAnchorPlates)));
  vaTPlate->setColumnWidthChars(1, 5);
  vaTPlate->setColumnWidthChars(2, 10);
  vaTPlate->setColumnWidthChars(3, 10);
  vaTPlate->setRowHeightPixels(20);
  vaTPlate->setFixedHeight(68);
  tl->addWidget(vaTPlate, 0, 0, 1, 4);
  chkTPlate = new QCheckBox(QStringLiteral("最上階指示"), plate);
  chkTPlate->setObjectName("chkTPlate");
  tl->addWidget(chkTPlate, 1, 0);
  tl->addWidget(new QLabel(QStringLiteral("接続柱梁巾："), plate), 2, 0);
  for (std::size_t i = 0; i < 2; ++i) {
    tl->addWidget(new QLabel(i == 0 ? QStringLiteral("左") : QStringLiteral("右"), plate), 2, 1 + static_cast<int>(i));
    txtPbm[i] = numberBox(plate, QStringLiteral("txtPbm%1").arg(i), int(ui::InputType::SignedDecimal));
    tl->addWidget(txtPbm[i], 3, 1 + static_cast<int>(i));
  }
  il->addWidget(plate, 2, 0);
  auto* cut = new QGroupBox(QStringLiteral("カットオフ長さ"), info);
  auto* ul = new QVBoxLayout(cut);
  vaCutOff = new ui::Grid(cut);
  vaCutOff->setObjectName("vaCutOff");
  vaCutOff->setRowCount(2);
  vaCutOff->setColumnCount(5);
  vaCutOff->setHeadersVisible(false, true);
  vaCutOff->setHeaderText(1, QStringLiteral(" "));
  vaCutOff->setHeaderText(2, QStringLiteral("左"));
  vaCutOff->setHeaderText(3, QStringLiteral("余長"));
  vaCutOff->setHeaderText(4, QStringLiteral("右"));
  vaCutOff->setHeaderText(5, QStringLiteral("余長"));
  vaCutOff->setText(1, 1, QStringLiteral("上端"));
  vaCutOff->setText(2, 1, QStringLiteral("下端"));
  vaCutOff->setLocked({1, 1, 2, 1}, true);
  ui::CellStyle text;
  text.kind = ui::CellKind::Text;
  text.maxLength = 10;
  text.alignment = Qt::AlignRight | Qt::AlignVCenter;
  vaCutOff->setStyle({1, 2, 2, 5}, text);
  vaCutOff->setColumnWidthChars(1, 5);
  for (int c = 2; c <= 5; ++c) vaCutOff->setColumnWidthChars(c, c % 2 == 0 ? 8 : 6);
  vaCutOff->setRowHeightPixels(20);
  vaCutOff->setFixedHeight(68);
  ul->addWidget(vaCutOff);
  ul->addWidget(new QLabel(QStringLiteral("㎜ または １/ｎ　入力"), cut));
  ul->addWidget(new QLabel(QStringLiteral("未入力時はﾘｽﾄのｶｯﾄｵﾌ長さ"), cut));
  ul->addWidget(new QLabel(QStringLiteral("ﾘｽﾄ未入力時は１/４"), cut));
  il->addWidget(cut, 2, 1);
  il->setRowStretch(3, 1);
  tabs.addPage(QStringLiteral("情報2"), info);

  // Edits into the working record.
  for (std::size_t k = 0; k < 2; ++k) {
    connect(optConFlr[k], &QButtonGroup::idClicked, this,
            [this, k](int i) { (k == 0 ? beam().ConFlr : beam().ConBflr) = static_cast<I2>(i); });
    connect(optConFinf[k], &QButtonGroup::idClicked, this,
            [this, k](int i) { (k == 0 ? beam().ConFinf : beam().ConBinf) = static_cast<I2>(i); });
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
  connect(chkTPlate, &QCheckBox::clicked, this, [this](bool on) { beam().TPlateTop = static_cast<I2>(on ? 1 : 0); });
  connect(vasPModel, &ui::Grid::cellEdited, this, [this](int r, int c) {
    if (c != 3 || r < 1 || r > 3) return;
    const FormworkItems& items = r == 3 ? bottom : faces;
    beam().PModel[static_cast<std::size_t>(r - 1)] = items.kindOfText(vasPModel->text(r, 3).toStdString());
  });
  connect(vasConPModel, &ui::Grid::cellEdited, this, [this](int, int c) {
    for (std::size_t i = 0; i < kConnColumns.size(); ++i) {
      if (kConnColumns[i] != c) continue;
      const QStringList items = reducedColumn(c) ? itemTexts(kReducedMembers) : formworkTexts(faces);
      beam().ConPModel[i] = connFormworkOf(itemPosition(items, vasConPModel->text(1, c)));
    }
  });
  // The anchor plates keep their own choice: the formwork list plays no part in it.
  connect(vaTPlate, &ui::Grid::cellEdited, this, [this](int r, int c) {
    if (r < 1 || r > 2 || c < 2 || c > 3) return;
    beam().TPlate[static_cast<std::size_t>((r - 1) * 2 + (c - 2))] =
        anchorPlateOf(itemPosition(itemTexts(kAnchorPlates), vaTPlate->text(r, c)));
  });
  connect(vaCutOff, &ui::Grid::cellEdited, this, [this](int r, int c) {
    if (std::string* t = cutOffText(beam(), r, c)) *t = vaCutOff->text(r, c).toStdString();
  });
}

BeamSettingsTabs::~BeamSettingsTabs() = default;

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
  cmbAnc->setCurrentIndex(b.Anc >= 0 && b.Anc < cmbAnc->count() ? b.Anc : -1);
  imgAnc->setKind(b.Anc);
  for (std::size_t i = 0; i < 2; ++i) {
    txtFixPlr[i]->setText(qt(b.FixPlr[i]));
    txtPbm[i]->setText(qt(b.Pbm[i]));
  }
  txtKubun->setText(qt(b.Kubun));
  SumKai->setText(qt(b.SumKai));
  chkTPlate->setChecked(b.TPlateTop == 1);
  for (int r = 1; r <= 3; ++r)
    vasPModel->setText(r, 3, qt((r == 3 ? bottom : faces).textOf(b.PModel[static_cast<std::size_t>(r - 1)])));
  for (std::size_t i = 0; i < kConnColumns.size(); ++i) {
    const int c = kConnColumns[i];
    const QStringList items = reducedColumn(c) ? itemTexts(kReducedMembers) : formworkTexts(faces);
    const int at = b.ConPModel[i] + 1;
    vasConPModel->setText(1, c, at >= 0 && at < items.size() ? items[at] : QString());
  }
  const QStringList plates = itemTexts(kAnchorPlates);
  for (std::size_t i = 0; i < 4; ++i) {
    const int v = b.TPlate[i];
    vaTPlate->setText(static_cast<int>(i / 2) + 1, static_cast<int>(i % 2) + 2,
                      v >= 0 && v < plates.size() ? plates[v] : QString());
  }
  for (int r = 1; r <= 2; ++r)
    for (int c = 2; c <= 5; ++c) vaCutOff->setText(r, c, qt(*cutOffText(b, r, c)));
  showing_ = false;
}

void BeamSettingsTabs::store() {
  const ui::Cell at = vaCutOff->activeCell();
  if (at.valid()) emit vaCutOff->cellEdited(at.row, at.col);
}

}  // namespace planeditor::properties::screens
