/*
 * Builds three tab pages of the beam screen from tables of boxes and ties each box to a field of
 * the form's working beam record. Edits go straight into that record through signal handlers, so
 * nothing has to be gathered from the plain boxes on OK. showValues goes the other way, from the
 * record to the boxes, with showing_ set so that the text handlers don't write back what was just
 * read. The thickening grid has a single way in, its cellEdited handler, which store and autoRow
 * also use by emitting the signal themselves.
 */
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
#include "planeditor/properties/screens/thickening_grid.h"
#include "ui/grid/grid.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"
#include "ui/widgets/tab_pages.h"

namespace planeditor::properties::screens {

using model::member::I2;

namespace {

// Short names for the grid's columns; the cellEdited handler picks the field to write by them.
constexpr int kThick = kThickeningThick, kSide = kThickeningSide, kDistance = kThickeningDistance,
              kLength = kThickeningLength, kAuto = kThickeningAuto;

// 情報3: the high places, the PC sizes and the connections' divisions.
const ScreenBlock kInfo3Blocks[] = {{"高所", 0, 0, 0}, {"PC", 0, 0, 1, 2, 1}, {"接続躯体区分情報", 0, 1, 0}};
// A position starts with the block, where 0 is the page itself and 1 the first entry of the block
// table, then row and column. So {3, 1, 2} is row 1, column 2 of 接続躯体区分情報. The constructor looks
// the boxes up by these names, so a name changed here must change there too.
const ScreenBox kInfo3Boxes[] = {
    {{"txtKousyoLen0", {1, 1, 1, "側面"}}},
    {{"txtKousyoThick0", {1, 1, 2}}},
    {{"txtKousyoLen1", {1, 2, 1, "底"}}},
    {{"txtKousyoThick1", {1, 2, 2}}},
    {{"txtJyoint0", {2, 0, 1, "ジョイント巾1"}}},
    {{"txtJyoint1", {2, 1, 1, "ジョイント巾2"}}},
    {{"txtTopCon", {2, 2, 1, "トップコン厚"}}},
    {{"txtHPC0", {2, 3, 1, "ハーフPC用スラブ記号厚左"}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtHPC1", {2, 4, 1, "ハーフPC用スラブ記号厚右"}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtConKubunL0", {3, 1, 1, "基礎区分"}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtConKubunR0", {3, 1, 2}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtConKubunL1", {3, 2, 1, "柱梁区分"}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtConKubunR1", {3, 2, 2}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtConKubunL2", {3, 3, 1, "PC指示"}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtConKubunR2", {3, 3, 2}}, BoxKind::Number, ui::InputType::Printable},
};
// These headings take row 0 of blocks 1 and 3, which is why the boxes there start at row 1.
const ui::FaceText kInfo3Texts[] = {{1, 0, 1, "長さ"}, {1, 0, 2, "厚"}, {3, 0, 1, "左"}, {3, 0, 2, "右"}};

// 増打設定: the thickening rows, the totalling member, the bars of the thickening (unless it
// needs none) and the codes.
const ScreenBlock kPlusBlocks[] = {{"", 0, 3, 0, 1, 2}};
// Row 4 of block 1 is left free of boxes for the ﾋﾟｯﾁ heading, because the box under it in row 5,
// txtRfNum3, holds a pitch and not a number of bars.
const ScreenBox kPlusBoxes[] = {
    {{"vasMStrike", {0, 0, 0, "", 0, 2}}, BoxKind::Own},
    {{"cmbCalSpPls", {0, 1, 1}, ui::InCell::Packed, "集計先部位"}, BoxKind::List},
    {{"ckReinforced", {0, 2, 0}}, BoxKind::Check, {}, "鉄筋不要"},
    {{"cmbRfType0", {1, 1, 1, "（主筋）1."}}, BoxKind::List},
    {{"txtRfRadi0", {1, 1, 2}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtRfNum0", {1, 1, 3}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtRfFix0", {1, 1, 4}}, BoxKind::Number, ui::InputType::Printable},
    {{"cmbRfType1", {1, 2, 1, "2."}}, BoxKind::List},
    {{"txtRfRadi1", {1, 2, 2}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtRfNum1", {1, 2, 3}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtRfFix1", {1, 2, 4}}, BoxKind::Number, ui::InputType::Printable},
    {{"cmbRfType2", {1, 3, 1, "3."}}, BoxKind::List},
    {{"txtRfRadi2", {1, 3, 2}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtRfNum2", {1, 3, 3}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtRfFix2", {1, 3, 4}}, BoxKind::Number, ui::InputType::Printable},
    {{"cmbRfType3", {1, 5, 1, "（ｽﾀｰﾗｯﾌﾟ）"}}, BoxKind::List},
    {{"txtRfRadi3", {1, 5, 2}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtRfNum3", {1, 5, 3}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtRfFix3", {1, 5, 4}}, BoxKind::Number, ui::InputType::Printable},
    {{"cmbRfType4", {1, 6, 1, "（腹筋）"}}, BoxKind::List},
    {{"txtRfRadi4", {1, 6, 2}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtRfNum4", {1, 6, 3}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtRfFix4", {1, 6, 4}}, BoxKind::Number, ui::InputType::Printable},
    {{"txtTkPtn", {0, 4, 0, "", 0, 2}, ui::InCell::Filling, "鉄筋計算ﾊﾟﾀｰﾝ番号："}, BoxKind::Number, ui::InputType::Printable},
    {{"txtConc", {0, 4, 0, "", 0, 2}, ui::InCell::Packed, "ｺﾝｸﾘｰﾄ強度ｺｰﾄﾞ："}, BoxKind::Number, ui::InputType::Printable},
};
const ui::FaceText kPlusTexts[] = {{0, 1, 0, "・X方向梁は上面が側面左\n・厚のみ入力で梁全長増打"},
                                   {1, 0, 1, "材種"},
                                   {1, 0, 2, "径"},
                                   {1, 0, 3, "本数"},
                                   {1, 4, 3, "ﾋﾟｯﾁ"},
                                   {1, 0, 4, "定着"}};

// 階ｺﾋﾟｰ寄り: the face the storey copy keeps to.
const ScreenBox kCopyBoxes[] = {
    {{"optSCopy0", {0, 0, 0}, ui::InCell::Packed, "", kBeamCopyFaces[0]}, BoxKind::Option},
    {{"optSCopy1", {0, 1, 0}, ui::InCell::Packed, "", kBeamCopyFaces[1]}, BoxKind::Option},
    {{"optSCopy2", {0, 2, 0}, ui::InCell::Packed, "", kBeamCopyFaces[2]}, BoxKind::Option},
};

}  // namespace

// The tabs widget is the QObject parent, so Qt deletes this object along with it. form_ is only a
// reference and has to outlive the object. levels_ is kept as a function and called at each "自動",
// so it gives the level texts of that moment and not those at construction.
BeamPlusTabs::BeamPlusTabs(BeamForm& form, ui::TabPages& tabs, std::function<std::array<std::string, 2>()> levels)
    : QObject(&tabs), BoxTables(&tabs), form_(form), levels_(std::move(levels)) {
  // 情報3
  auto* info = new QWidget(&tabs);
  // The blocks fill rows 0 and 1; stretching the empty row 2 gives it the spare height and keeps
  // them at the top.
  layOutBoxes(new QGridLayout(info), kInfo3Blocks, kInfo3Boxes, kInfo3Texts)[0]->setRowStretch(2, 1);
  for (std::size_t i = 0; i < 2; ++i) {
    txtKousyoLen[i] = numberAt(indexed("txtKousyoLen", i));
    txtKousyoThick[i] = numberAt(indexed("txtKousyoThick", i));
    txtJyoint[i] = numberAt(indexed("txtJyoint", i));
    txtHPC[i] = numberAt(indexed("txtHPC", i));
  }
  txtTopCon = numberAt("txtTopCon");
  for (std::size_t i = 0; i < 3; ++i) {
    txtConKubunL[i] = numberAt(indexed("txtConKubunL", i));
    txtConKubunR[i] = numberAt(indexed("txtConKubunR", i));
  }
  tabs.addPage(QStringLiteral("情報3"), info);

  // 増打設定
  auto* plus = new QWidget(&tabs);
  // The callback makes the table's one BoxKind::Own box and sets vasMStrike on the way. It ignores
  // the name it is given, so a second Own box would need a test here. Row 5 is the first one below
  // the boxes and takes the spare height.
  layOutBoxes(new QGridLayout(plus), kPlusBlocks, kPlusBoxes, kPlusTexts,
              [this](std::string_view, QWidget* parent) -> QWidget* { return vasMStrike = thickeningGrid(parent, true); })[0]
      ->setRowStretch(5, 1);
  cmbCalSpPls = boxAs<QComboBox>("cmbCalSpPls");
  cmbCalSpPls->addItems(itemTexts(kThickeningTargets));
  ckReinforced = boxAs<QCheckBox>("ckReinforced");
  // The blank first entry shifts the list by one: RfType 0, the first bar, is item 1, and picking
  // the blank stores -1. The handler and showValues both rely on this shift.
  QStringList bars{QString()};
  for (const auto& e : form.context().data.masters.lists[model::start::kBarList]) bars << qt(e.text);
  for (std::size_t i = 0; i < 5; ++i) {
    cmbRfType[i] = boxAs<QComboBox>(indexed("cmbRfType", i));
    cmbRfType[i]->addItems(bars);
    txtRfRadi[i] = numberAt(indexed("txtRfRadi", i));
    txtRfNum[i] = numberAt(indexed("txtRfNum", i));
    txtRfFix[i] = numberAt(indexed("txtRfFix", i));
    // Enter goes through the three text boxes of a row and then to the next row, 15 boxes in all.
    // The type lists are not in the chain.
    for (QWidget* b : {static_cast<QWidget*>(txtRfRadi[i]), static_cast<QWidget*>(txtRfNum[i]),
                       static_cast<QWidget*>(txtRfFix[i])}) {
      barOrder_.push_back(b);
      b->installEventFilter(this);
    }
  }
  // The frame is reached as the parent of a box in it. The cast is unchecked, so cmbRfType0 must
  // stay a direct child of the block's group box.
  frmReinforce = static_cast<QGroupBox*>(cmbRfType[0]->parentWidget());
  frmReinforce->setObjectName("frmReinforce");
  txtTkPtn = numberAt("txtTkPtn");
  txtConc = numberAt("txtConc");
  tabs.addPage(QStringLiteral("増打設定"), plus);

  // 階ｺﾋﾟｰ寄り
  auto* copy = new QWidget(&tabs);
  layOutBoxes(new QGridLayout(copy), {}, kCopyBoxes)[0]->setRowStretch(3, 1);
  auto* copyGroup = optionGroup("optSCopy", optSCopy);
  tabs.addPage(QStringLiteral("階ｺﾋﾟｰ寄り"), copy);

  // Edits into the working record.
  for (std::size_t i = 0; i < 2; ++i) {
    // Kousyo is one flat array of length and thickness pairs: 0 and 1 for the side, 2 and 3 for
    // the bottom. For i = 1 the length goes to 2 and the thickness to 3.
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
  // Row 0 is the heading, so grid rows 1 to 4 are faces 0 to 3 and the rest is ignored. The side
  // is stored as -1 for the third choice and 0 for everything else, blank included. Thickness goes
  // through setThickness, while the other columns are plain writes.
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
  // Qt sends activated only for a pick by the user, not for setCurrentIndex, so this handler needs
  // no test of showing_. The same goes for clicked and idClicked below.
  connect(cmbCalSpPls, &QComboBox::activated, this,
          [this](int i) { beam().CalSpPls = cmbCalSpPls->itemText(i).toStdString(); });
  // A mixed area shows the box grey and lets clicks come back to grey, which keeps each beam's own.
  connect(ckReinforced, &QCheckBox::clicked, this, [this] {
    // NoRebar has three values: 0 bars needed, 1 none needed, 2 mixed. The bar boxes are open only
    // for 0.
    const Qt::CheckState s = ckReinforced->checkState();
    beam().NoRebar = static_cast<I2>(s == Qt::PartiallyChecked ? 2 : s == Qt::Checked ? 1 : 0);
    frmReinforce->setEnabled(s == Qt::Unchecked);
  });
  for (std::size_t i = 0; i < 5; ++i) {
    connect(cmbRfType[i], &QComboBox::activated, this,
            [this, i](int p) { beam().RfType[i] = static_cast<I2>(p - 1); });
    connect(txtRfRadi[i], &QLineEdit::textChanged, this, [this, i](const QString& t) {
      if (!showing_) beam().RfRadi[i] = t.toStdString();
    });
    // Row 3 is the stirrups, whose box writes RfSPitch; RfNum[3] is not touched from here.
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
  // The button's id is stored as the face number, and colourCopy reads the record, so the write
  // has to come first.
  connect(copyGroup, &QButtonGroup::idClicked, this, [this](int i) {
    beam().Line.SCopy = static_cast<I2>(i);
    colourCopy();
  });
}

BeamPlusTabs::~BeamPlusTabs() = default;

// Sees the keys of the bar boxes before they do and turns Enter into a step to the next one.
// Everything else returns false and goes on to the box as usual.
bool BeamPlusTabs::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(e)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  // Stopping one short keeps i + 1 in range. From the last box, index 14, no step is made and
  // Enter is handled normally.
  for (std::size_t i = 0; i + 1 < barOrder_.size(); ++i)
    if (barOrder_[i] == watched) {
      // Returning true ends the key press here, so neither the box nor the window around it acts
      // on this Enter.
      barOrder_[i + 1]->setFocus();
      return true;
    }
  return false;
}

// Puts the record's four faces into the grid. It also changes the record, so a mere redisplay can
// clear fields. The earlier showing_ is put back at the end, which lets a caller that is itself
// showing use it. The screens:: prefix is needed because this method hides the free function of
// the same name.
void BeamPlusTabs::showThickening() {
  auto& b = beam();
  const bool was = showing_;
  showing_ = true;
  screens::showThickening(*vasMStrike, b);
  // An absent row drops what it held besides the thickness.
  for (std::size_t i = 0; i < 4; ++i)
    if (b.MStrike[i] == 0) {
      b.MStrikeSide[i] = 0;
      b.MStrikeVal1[i].clear();
      b.MStrikeVal2[i].clear();
    }
  showing_ = was;
}

void BeamPlusTabs::colourCopy() {
  // The chosen face shows green.
  for (std::size_t i = 0; i < 3; ++i)
    optSCopy[i]->setStyleSheet(beam().Line.SCopy == static_cast<int>(i) ? QStringLiteral("background: #00C000;")
                                                                         : QString());
}

// Fills all three pages from the record. The form must hold the beam to show before this is
// called, as nothing is read from the boxes.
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
  // findText gives -1 for a text not in the list, which leaves the box without a choice.
  cmbCalSpPls->setCurrentIndex(cmbCalSpPls->findText(qt(b.CalSpPls)));
  // 2 is tested first, since any other value but 0 counts as checked. Setting the partial state
  // also makes Qt's check box three-state.
  ckReinforced->setCheckState(b.NoRebar == 2 ? Qt::PartiallyChecked : b.NoRebar != 0 ? Qt::Checked : Qt::Unchecked);
  // Setting the state from code sends no clicked signal, so the frame has to be switched here as
  // well.
  frmReinforce->setEnabled(b.NoRebar == 0);
  for (std::size_t i = 0; i < 5; ++i) {
    // Guards against a type beyond the bar list. With four bars the box has five items: type 3
    // shows item 4, while type 4 or -1 shows no choice at all.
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
  // Cleared before the grid is filled, because showThickening sets and restores the flag for
  // itself.
  showing_ = false;
  showThickening();
}

// Sends the active cell through the normal edit handler once more, which reads its text and writes
// it to the record. With no active cell nothing happens, and a cell outside rows 1 to 4 is dropped
// by the handler.
void BeamPlusTabs::store() {
  const ui::Cell at = vasMStrike->activeCell();
  if (at.valid()) emit vasMStrike->cellEdited(at.row, at.col);
}

// Works out the thickness of one face from the form's initial state and the current level texts.
// Without a result the cell keeps what it has. A result may carry a message, which is shown first,
// and its value is still entered.
void BeamPlusTabs::autoRow(int row) {
  const auto t = autoThickness(form_.context(), form_.initial, row, levels_());
  if (!t) return;
  if (!t->message.empty()) ui::messages().show({QString(), qt(t->message), ui::Icon::Exclamation});
  vasMStrike->setText(row + 1, kThick, qt(t->cell));
  // Row 2, say, is grid row 3, which the handler turns back into face 2. The signal takes the
  // computed value to setThickness just as if it had been typed.
  emit vasMStrike->cellEdited(row + 1, kThick);
}

}  // namespace planeditor::properties::screens
