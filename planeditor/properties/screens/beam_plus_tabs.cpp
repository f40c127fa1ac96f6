#include "planeditor/properties/screens/beam_plus_tabs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "planeditor/properties/beam_settings.h"
#include "planeditor/properties/screens/formwork_grid.h"
#include "planeditor/properties/screens/property_screen.h"
#include "ui/grid/grid.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {

using model::member::I2;

namespace {

ui::TextBox* beamPlusBox(QWidget* parent, const QString& name) {
  return numberBox(parent, name, int(ui::InputType::SignedDecimal));
}

// Thickening grid columns: 2 厚, 3 side, 4 はなれ, 5 長さ, 6 自動.
constexpr int kThick = 2, kSide = 3, kDistance = 4, kLength = 5, kAuto = 6;

}  // namespace

BeamPlusTabs::BeamPlusTabs(BeamForm& form, ui::TabPages& tabs, std::function<std::array<std::string, 2>()> levels)
    : QObject(&tabs), form_(form), levels_(std::move(levels)) {
  // 情報3
  auto* info = new QWidget(&tabs);
  auto* il = new QGridLayout(info);
  auto* high = new QGroupBox(QStringLiteral("高所"), info);
  auto* hl = new QGridLayout(high);
  hl->addWidget(new QLabel(QStringLiteral("長さ"), high), 0, 1);
  hl->addWidget(new QLabel(QStringLiteral("厚"), high), 0, 2);
  for (std::size_t i = 0; i < 2; ++i) {
    const int r = static_cast<int>(i) + 1;
    hl->addWidget(new QLabel(i == 0 ? QStringLiteral("側面") : QStringLiteral("底"), high), r, 0);
    txtKousyoLen[i] = beamPlusBox(high, QStringLiteral("txtKousyoLen%1").arg(i));
    txtKousyoThick[i] = beamPlusBox(high, QStringLiteral("txtKousyoThick%1").arg(i));
    hl->addWidget(txtKousyoLen[i], r, 1);
    hl->addWidget(txtKousyoThick[i], r, 2);
  }
  il->addWidget(high, 0, 0);
  auto* pc = new QGroupBox(QStringLiteral("PC"), info);
  auto* pl = new QGridLayout(pc);
  const char* pcLabels[] = {"ジョイント巾1", "ジョイント巾2", "トップコン厚", "ハーフPC用スラブ記号厚左",
                            "ハーフPC用スラブ記号厚右"};
  txtJyoint = {beamPlusBox(pc, "txtJyoint0"), beamPlusBox(pc, "txtJyoint1")};
  txtTopCon = beamPlusBox(pc, "txtTopCon");
  txtHPC = {numberBox(pc, "txtHPC0", int(ui::InputType::Printable)),
            numberBox(pc, "txtHPC1", int(ui::InputType::Printable))};
  ui::TextBox* pcBoxes[] = {txtJyoint[0], txtJyoint[1], txtTopCon, txtHPC[0], txtHPC[1]};
  for (int i = 0; i < 5; ++i) {
    pl->addWidget(new QLabel(QString::fromUtf8(pcLabels[i]), pc), i, 0);
    pl->addWidget(pcBoxes[i], i, 1);
  }
  il->addWidget(pc, 0, 1, 2, 1);
  auto* kubun = new QGroupBox(QStringLiteral("接続躯体区分情報"), info);
  auto* kl = new QGridLayout(kubun);
  const char* kubunLabels[] = {"基礎区分", "柱梁区分", "PC指示"};
  kl->addWidget(new QLabel(QStringLiteral("左"), kubun), 0, 1);
  kl->addWidget(new QLabel(QStringLiteral("右"), kubun), 0, 2);
  for (std::size_t i = 0; i < 3; ++i) {
    const int r = static_cast<int>(i) + 1;
    kl->addWidget(new QLabel(QString::fromUtf8(kubunLabels[i]), kubun), r, 0);
    txtConKubunL[i] = numberBox(kubun, QStringLiteral("txtConKubunL%1").arg(i), int(ui::InputType::Printable));
    txtConKubunR[i] = numberBox(kubun, QStringLiteral("txtConKubunR%1").arg(i), int(ui::InputType::Printable));
    kl->addWidget(txtConKubunL[i], r, 1);
    kl->addWidget(txtConKubunR[i], r, 2);
  }
  il->addWidget(kubun, 1, 0);
  il->setRowStretch(2, 1);
  tabs.addPage(QStringLiteral("情報3"), info);

  // 増打設定
  auto* plus = new QWidget(&tabs);
  auto* xl = new QGridLayout(plus);
  vasMStrike = new ui::Grid(plus);
  vasMStrike->setObjectName("vasMStrike");
  vasMStrike->setRowCount(4);
  vasMStrike->setColumnCount(6);
  vasMStrike->setHeadersVisible(false, true);
  const char* heads[] = {" ", "厚", " ", "はなれ", "長さ", " "};
  for (int c = 1; c <= 6; ++c) vasMStrike->setHeaderText(c, QString::fromUtf8(heads[c - 1]));
  const char* rows[] = {"側面(左)", "側面(右)", "底", "上面"};
  for (int r = 1; r <= 4; ++r) vasMStrike->setText(r, 1, QString::fromUtf8(rows[r - 1]));
  vasMStrike->setLocked({1, 1, 4, 1}, true);
  ui::CellStyle text;
  text.kind = ui::CellKind::Text;
  text.maxLength = 10;
  text.alignment = Qt::AlignRight | Qt::AlignVCenter;
  for (const int c : {kThick, kDistance, kLength}) vasMStrike->setStyle({1, c, 4, c}, text);
  ui::CellStyle side;
  side.kind = ui::CellKind::Combo;
  side.items = itemTexts(kThickeningSides);
  vasMStrike->setStyle({1, kSide, 4, kSide}, side);
  ui::CellStyle button;
  button.kind = ui::CellKind::Button;
  button.caption = QStringLiteral("自動");
  vasMStrike->setStyle({1, kAuto, 4, kAuto}, button);
  vasMStrike->setColumnWidthChars(1, 9);
  for (const int c : {kThick, kDistance, kLength}) vasMStrike->setColumnWidthChars(c, 8);
  vasMStrike->setColumnWidthChars(kSide, 8);
  vasMStrike->setColumnWidthChars(kAuto, 6);
  vasMStrike->setRowHeightPixels(20);
  vasMStrike->setFixedHeight(108);
  xl->addWidget(vasMStrike, 0, 0, 1, 2);
  xl->addWidget(new QLabel(QStringLiteral("・X方向梁は上面が側面左\n・厚のみ入力で梁全長増打"), plus), 1, 0);
  auto* target = new QHBoxLayout;
  target->addWidget(new QLabel(QStringLiteral("集計先部位"), plus));
  cmbCalSpPls = new QComboBox(plus);
  cmbCalSpPls->setObjectName("cmbCalSpPls");
  cmbCalSpPls->addItems(itemTexts(kThickeningTargets));
  target->addWidget(cmbCalSpPls);
  target->addStretch(1);
  xl->addLayout(target, 1, 1);
  ckReinforced = new QCheckBox(QStringLiteral("鉄筋不要"), plus);
  ckReinforced->setObjectName("ckReinforced");
  xl->addWidget(ckReinforced, 2, 0);
  frmReinforce = new QGroupBox(plus);
  frmReinforce->setObjectName("frmReinforce");
  auto* rl = new QGridLayout(frmReinforce);
  const char* barRows[] = {"（主筋）1.", "2.", "3.", "（ｽﾀｰﾗｯﾌﾟ）", "（腹筋）"};
  rl->addWidget(new QLabel(QStringLiteral("材種"), frmReinforce), 0, 1);
  rl->addWidget(new QLabel(QStringLiteral("径"), frmReinforce), 0, 2);
  rl->addWidget(new QLabel(QStringLiteral("本数/ﾋﾟｯﾁ"), frmReinforce), 0, 3);
  rl->addWidget(new QLabel(QStringLiteral("定着"), frmReinforce), 0, 4);
  QStringList bars{QString()};
  for (const auto& e : form.context().data.masters.lists[model::start::kBarList]) bars << qt(e.text);
  for (std::size_t i = 0; i < 5; ++i) {
    const int r = static_cast<int>(i) + 1;
    rl->addWidget(new QLabel(QString::fromUtf8(barRows[i]), frmReinforce), r, 0);
    cmbRfType[i] = new QComboBox(frmReinforce);
    cmbRfType[i]->setObjectName(QStringLiteral("cmbRfType%1").arg(i));
    cmbRfType[i]->addItems(bars);
    txtRfRadi[i] = numberBox(frmReinforce, QStringLiteral("txtRfRadi%1").arg(i), int(ui::InputType::Printable));
    txtRfNum[i] = numberBox(frmReinforce, QStringLiteral("txtRfNum%1").arg(i), int(ui::InputType::Printable));
    txtRfFix[i] = numberBox(frmReinforce, QStringLiteral("txtRfFix%1").arg(i), int(ui::InputType::Printable));
    rl->addWidget(cmbRfType[i], r, 1);
    rl->addWidget(txtRfRadi[i], r, 2);
    rl->addWidget(txtRfNum[i], r, 3);
    rl->addWidget(txtRfFix[i], r, 4);
  }
  xl->addWidget(frmReinforce, 3, 0, 1, 2);
  for (std::size_t i = 0; i < 5; ++i)
    for (QWidget* b : {static_cast<QWidget*>(txtRfRadi[i]), static_cast<QWidget*>(txtRfNum[i]),
                       static_cast<QWidget*>(txtRfFix[i])}) {
      barOrder_.push_back(b);
      b->installEventFilter(this);
    }
  auto* codes = new QHBoxLayout;
  codes->addWidget(new QLabel(QStringLiteral("鉄筋計算ﾊﾟﾀｰﾝ番号："), plus));
  txtTkPtn = numberBox(plus, "txtTkPtn", int(ui::InputType::Printable));
  codes->addWidget(txtTkPtn);
  codes->addWidget(new QLabel(QStringLiteral("ｺﾝｸﾘｰﾄ強度ｺｰﾄﾞ："), plus));
  txtConc = numberBox(plus, "txtConc", int(ui::InputType::Printable));
  codes->addWidget(txtConc);
  codes->addStretch(1);
  xl->addLayout(codes, 4, 0, 1, 2);
  xl->setRowStretch(5, 1);
  tabs.addPage(QStringLiteral("増打設定"), plus);

  // 階ｺﾋﾟｰ寄り
  auto* copy = new QWidget(&tabs);
  auto* cl = new QVBoxLayout(copy);
  auto* copyGroup = new QButtonGroup(copy);
  for (std::size_t i = 0; i < 3; ++i) {
    auto* row = new QHBoxLayout;
    optSCopy[i] = new QRadioButton(copy);
    optSCopy[i]->setObjectName(QStringLiteral("optSCopy%1").arg(i));
    copyGroup->addButton(optSCopy[i], static_cast<int>(i));
    row->addWidget(optSCopy[i]);
    row->addWidget(new QLabel(QString::fromUtf8(kBeamCopyFaces[i]), copy));
    row->addStretch(1);
    cl->addLayout(row);
  }
  cl->addStretch(1);
  tabs.addPage(QStringLiteral("階ｺﾋﾟｰ寄り"), copy);

  // Edits into the working record.
  for (std::size_t i = 0; i < 2; ++i) {
    connect(txtKousyoLen[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (!showing_) beam().Kousyo[i * 2] = t.toStdString();
    });
    connect(txtKousyoThick[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (!showing_) beam().Kousyo[i * 2 + 1] = t.toStdString();
    });
    connect(txtJyoint[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (!showing_) beam().Jyoint[i] = t.toStdString();
    });
    connect(txtHPC[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (!showing_) beam().HPC[i] = t.toStdString();
    });
  }
  connect(txtTopCon, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!showing_) beam().TopCon = t.toStdString();
  });
  for (std::size_t i = 0; i < 3; ++i) {
    connect(txtConKubunL[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (!showing_) beam().ConKubunL[i] = t.toStdString();
    });
    connect(txtConKubunR[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (!showing_) beam().ConKubunR[i] = t.toStdString();
    });
  }
  connect(vasMStrike, &ui::Grid::cellEdited, this, [this](int r, int c) {
    if (showing_ || r < 1 || r > 4) return;
    const auto i = static_cast<std::size_t>(r - 1);
    const std::string t = vasMStrike->text(r, c).toStdString();
    if (c == kThick) setThickness(beam(), r - 1, t);
    else if (c == kSide) beam().MStrikeSide[i] = static_cast<I2>(t == kThickeningSides[2] ? -1 : 0);
    else if (c == kDistance) beam().MStrikeVal1[i] = t;
    else if (c == kLength) beam().MStrikeVal2[i] = t;
  });
  connect(vasMStrike, &ui::Grid::buttonClicked, this, [this](int r, int c) {
    if (c == kAuto && r >= 1 && r <= 4) autoRow(r - 1);
  });
  connect(cmbCalSpPls, &QComboBox::activated, this,
          [this](int i) { beam().CalSpPls = cmbCalSpPls->itemText(i).toStdString(); });
  connect(ckReinforced, &QCheckBox::clicked, this, [this](bool on) {
    beam().NoRebar = static_cast<I2>(on ? 1 : 0);
    frmReinforce->setEnabled(!on);
  });
  for (std::size_t i = 0; i < 5; ++i) {
    connect(cmbRfType[i], &QComboBox::activated, this,
            [this, i](int p) { beam().RfType[i] = static_cast<I2>(p - 1); });
    connect(txtRfRadi[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (!showing_) beam().RfRadi[i] = t.toStdString();
    });
    connect(txtRfNum[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (showing_) return;
      (i == 3 ? beam().RfSPitch : beam().RfNum[i]) = t.toStdString();
    });
    connect(txtRfFix[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (!showing_) beam().RfFix[i] = t.toStdString();
    });
  }
  connect(txtTkPtn, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!showing_) beam().TkPtn = t.toStdString();
  });
  connect(txtConc, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!showing_) beam().Conc = t.toStdString();
  });
  connect(copyGroup, &QButtonGroup::idClicked, this, [this](int i) {
    beam().Line.SCopy = static_cast<I2>(i);
    colourCopy();
  });
}

BeamPlusTabs::~BeamPlusTabs() = default;

bool BeamPlusTabs::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(e)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  for (std::size_t i = 0; i + 1 < barOrder_.size(); ++i)
    if (barOrder_[i] == watched) {
      barOrder_[i + 1]->setFocus();
      return true;
    }
  return false;
}

void BeamPlusTabs::showThickening() {
  auto& b = beam();
  const bool was = showing_;
  showing_ = true;
  for (std::size_t i = 0; i < 4; ++i) {
    const int r = static_cast<int>(i) + 1;
    if (b.MStrike[i] != 0) {
      vasMStrike->setText(r, kThick, qt(b.MStrikeThk[i]));
      vasMStrike->setText(r, kSide, QString::fromUtf8(kThickeningSides[b.MStrikeSide[i] == -1 ? 2 : 1]));
      vasMStrike->setText(r, kDistance, qt(b.MStrikeVal1[i]));
      vasMStrike->setText(r, kLength, qt(b.MStrikeVal2[i]));
    } else {
      // An absent row shows empty and drops what it held besides the thickness.
      for (const int c : {kThick, kDistance, kLength}) vasMStrike->setText(r, c, QString());
      vasMStrike->setText(r, kSide, QString::fromUtf8(kThickeningSides[0]));
      b.MStrikeSide[i] = 0;
      b.MStrikeVal1[i].clear();
      b.MStrikeVal2[i].clear();
    }
  }
  showing_ = was;
}

void BeamPlusTabs::colourCopy() {
  // The chosen face shows green.
  for (std::size_t i = 0; i < 3; ++i)
    optSCopy[i]->setStyleSheet(beam().Line.SCopy == static_cast<int>(i) ? QStringLiteral("background: #00C000;")
                                                                         : QString());
}

void BeamPlusTabs::showValues() {
  auto& b = beam();
  showing_ = true;
  for (std::size_t i = 0; i < 2; ++i) {
    txtKousyoLen[i]->setText(qt(b.Kousyo[i * 2]));
    txtKousyoThick[i]->setText(qt(b.Kousyo[i * 2 + 1]));
    txtJyoint[i]->setText(qt(b.Jyoint[i]));
    txtHPC[i]->setText(qt(b.HPC[i]));
  }
  txtTopCon->setText(qt(b.TopCon));
  for (std::size_t i = 0; i < 3; ++i) {
    txtConKubunL[i]->setText(qt(b.ConKubunL[i]));
    txtConKubunR[i]->setText(qt(b.ConKubunR[i]));
  }
  cmbCalSpPls->setCurrentIndex(cmbCalSpPls->findText(qt(b.CalSpPls)));
  ckReinforced->setCheckState(b.NoRebar == 2 ? Qt::PartiallyChecked : b.NoRebar != 0 ? Qt::Checked : Qt::Unchecked);
  frmReinforce->setEnabled(b.NoRebar == 0);
  for (std::size_t i = 0; i < 5; ++i) {
    cmbRfType[i]->setCurrentIndex(b.RfType[i] >= 0 && b.RfType[i] + 1 < cmbRfType[i]->count() ? b.RfType[i] + 1 : -1);
    txtRfRadi[i]->setText(qt(b.RfRadi[i]));
    txtRfNum[i]->setText(qt(i == 3 ? b.RfSPitch : b.RfNum[i]));
    txtRfFix[i]->setText(qt(b.RfFix[i]));
  }
  txtTkPtn->setText(qt(b.TkPtn));
  txtConc->setText(qt(b.Conc));
  for (std::size_t i = 0; i < 3; ++i) {
    optSCopy[i]->setAutoExclusive(false);
    optSCopy[i]->setChecked(b.Line.SCopy == static_cast<int>(i));
    optSCopy[i]->setAutoExclusive(true);
  }
  colourCopy();
  showing_ = false;
  showThickening();
}

void BeamPlusTabs::store() {
  const ui::Cell at = vasMStrike->activeCell();
  if (at.valid()) emit vasMStrike->cellEdited(at.row, at.col);
}

void BeamPlusTabs::autoRow(int row) {
  const auto t = autoThickness(form_.context(), form_.initial, row, levels_());
  if (!t) return;
  if (!t->message.empty()) ui::messages().show({QString(), qt(t->message), ui::Icon::Exclamation});
  vasMStrike->setText(row + 1, kThick, qt(t->cell));
  emit vasMStrike->cellEdited(row + 1, kThick);
}

}  // namespace planeditor::properties::screens
