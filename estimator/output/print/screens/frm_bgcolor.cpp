/*
 * Lets the user recolour eight screen items, with the settings file as the store and the sample
 * panels as the preview. Opening reads the stored texts, keeps them unchanged and paints the
 * samples; palette clicks and the reset alter only the colours in memory and on screen. Closing
 * with 確定 or 取消 writes all eight keys, from the current colours or from the kept texts. One item
 * index runs through the item table, the radio buttons, the samples, the kept texts and the
 * colours, so their order must stay the same.
 */
#include "estimator/output/print/screens/frm_bgcolor.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>

#include "ui/services/message_service.h"

namespace estimator::output::print::screens {

// The number after the key is how many sample panels the constructor builds for the item. Colours
// have blue in the high byte and red in the low one: 0xC0E0FF is red FF, green E0, blue C0, a
// light orange.
const std::array<ColourItem, kColourItems>& colourItems() {
  static const std::array<ColourItem, kColourItems> items{{
      {"ヘッダー", "配色01", 4, 0xC0FFC0},
      {"パネル背景", "配色02", 3, 0xC0FFFF},
      {"リスト背景", "配色03", 1, 0x8000000F},
      {"形状一覧背景", "配色04", 1, 0xC0FFC0},
      {"パネル", "配色05", 2, 0xC0E0FF},
      {"ボタン", "配色06", 2, 0xC0E0FF},
      {"リストボタン", "配色07", 6, 0xFFC0C0},
      {"ＳＥＱ", "配色08", 1, 0x80FFFF},
  }};
  return items;
}

// The position here is the button number passed to clickPalette, so reordering the list moves the
// colours on the buttons too.
const std::array<unsigned, 16>& paletteColours() {
  static const std::array<unsigned, 16> p{0xC0C0FF, 0xC0E0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0,
                                          0xFFC0FF, 0x8080FF, 0x80C0FF, 0x80FFFF, 0x80FF80, 0xFFFF80,
                                          0xFF8080, 0xFF80FF, 0xC0C0C0, 0xE0E0E0};
  return p;
}

// 0xC0FFC0 gives "&HC0FFC0" and 0 gives "&H0". The longest text, such as "&H8000000F", takes 10
// characters and the end mark, which fits the buffer.
std::string colourText(unsigned colour) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "&H%X", colour);
  return buf;
}

bool colourFromText(const std::string& text, unsigned& colour) { return shell::guide::colourFromText(text, colour); }

namespace {

// A Windows colour on screen: 0x00BBGGRR, or a system colour (the button face for any).
QColor qtColour(unsigned c) {
  // The top bit must be tested first: 0x8000000F split into bytes would come out as a near-black
  // red instead of the button face.
  if (c & 0x80000000u) return QApplication::palette().color(QPalette::Button);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

const QString kBackColourTitle = QStringLiteral("簡易モード　背景色変更");

}  // namespace

Frm_BgColor::Frm_BgColor(const shell::guide::GuideSettings& guide, QWidget* parent)
    : QDialog(parent), guide_(guide) {
  setObjectName(QStringLiteral("Frm_BgColor"));
  setWindowTitle(kBackColourTitle);
  auto* top = new QHBoxLayout(this);
  auto* itemsBox = new QGroupBox(QStringLiteral("変更項目"), this);
  auto* itemsLayout = new QVBoxLayout(itemsBox);
  for (int i = 0; i < kColourItems; ++i) {
    SSOption_itm[i] = new QRadioButton(QString::fromUtf8(colourItems()[i].caption), itemsBox);
    SSOption_itm[i]->setObjectName(QStringLiteral("SSOption_itm_%1").arg(i));
    itemsLayout->addWidget(SSOption_itm[i]);
  }
  // One item is checked from the start and the radio buttons exclude each other within their box,
  // so a palette click has exactly one item to paint.
  SSOption_itm[0]->setChecked(true);
  top->addWidget(itemsBox);

  auto* middle = new QVBoxLayout;
  auto* paletteBox = new QGroupBox(QStringLiteral("ﾊﾟﾚｯﾄ"), this);
  auto* grid = new QGridLayout(paletteBox);
  for (int b = 0; b < 16; ++b) {
    auto* button = new QPushButton(paletteBox);
    button->setObjectName(QStringLiteral("SSCmd_Color_%1").arg(b));
    button->setFixedSize(36, 28);
    button->setStyleSheet(QStringLiteral("background-color: %1").arg(qtColour(paletteColours()[b]).name()));
    connect(button, &QPushButton::clicked, this, [this, b] { clickPalette(b); });
    // Eight buttons to a row: button 11 sits in row 1, column 3, both counted from 0.
    grid->addWidget(button, b / 8, b % 8);
    SSCmd_Color[b] = button;
  }
  middle->addWidget(paletteBox);
  auto* stateBox = new QGroupBox(QStringLiteral("状態"), this);
  auto* stateGrid = new QGridLayout(stateBox);
  for (int i = 0; i < kColourItems; ++i) {
    stateGrid->addWidget(new QLabel(QString::fromUtf8(colourItems()[i].caption), stateBox), i, 0);
    for (int s = 0; s < colourItems()[i].samples; ++s) {
      auto* panel = new QFrame(stateBox);
      panel->setFrameShape(QFrame::Panel);
      panel->setFrameShadow(QFrame::Sunken);
      // Without this the panel would not fill itself with the Window colour that paint sets.
      panel->setAutoFillBackground(true);
      panel->setFixedSize(40, 18);
      stateGrid->addWidget(panel, i, s + 1);
      samples[i].push_back(panel);
    }
  }
  middle->addWidget(stateBox);
  top->addLayout(middle);

  auto* buttons = new QVBoxLayout;
  Cmd_OK = new QPushButton(QStringLiteral("確定"), this);
  Cmd_Cancel = new QPushButton(QStringLiteral("取消"), this);
  Cmd_Reset = new QPushButton(QStringLiteral("リセット"), this);
  for (QPushButton* b : {Cmd_OK, Cmd_Cancel, Cmd_Reset}) buttons->addWidget(b);
  buttons->addStretch();
  top->addLayout(buttons);
  connect(Cmd_OK, &QPushButton::clicked, this, &Frm_BgColor::confirm);
  connect(Cmd_Cancel, &QPushButton::clicked, this, &Frm_BgColor::cancel);
  connect(Cmd_Reset, &QPushButton::clicked, this, &Frm_BgColor::reset);

  // Loading: each key read (a missing key reads as the button face) and kept.
  for (int i = 0; i < kColourItems; ++i) {
    // The text is kept as read, even when it holds no colour, so that 取消 writes back the same
    // text. 確定 would write "&H8000000F" for such an item. This loop needs the panels built above,
    // since paint colours the ones in samples.
    read_[i] = guide_.Guide_Read("画面", colourItems()[i].key);
    unsigned c = 0x8000000F;
    if (!colourFromText(read_[i], c)) c = 0x8000000F;
    paint(i, c);
  }
}

void Frm_BgColor::Display(const shell::guide::GuideSettings& guide, QWidget* parent) {
  Frm_BgColor dialog(guide, parent);
  dialog.exec();
}

// The stored colour and the panels change together here, so what 確定 writes is what the samples
// show.
void Frm_BgColor::paint(int item, unsigned colour) {
  colours_[item] = colour;
  for (QFrame* panel : samples[item]) {
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, qtColour(colour));
    panel->setPalette(p);
  }
}

void Frm_BgColor::chooseItem(int item) {
  if (item >= 0 && item < kColourItems) SSOption_itm[item]->setChecked(true);
}

void Frm_BgColor::clickPalette(int button) {
  if (button < 0 || button >= 16) return;
  for (int i = 0; i < kColourItems; ++i)
    if (SSOption_itm[i]->isChecked()) paint(i, paletteColours()[button]);
}

bool Frm_BgColor::writeAll(const std::array<std::string, kColourItems>& texts) {
  for (int i = 0; i < kColourItems; ++i) {
    // A result of 0 means the write failed; the loop stops there and the later keys are not tried.
    if (guide_.Guide_Write("画面", colourItems()[i].key, texts[i]) == 0) {
      ui::messages().show({ui::kConfirmTitle, QStringLiteral("ＩＮＩファイルへの書込みに失敗しました．"), ui::Icon::Critical});
      return false;
    }
  }
  return true;
}

void Frm_BgColor::confirm() {
  std::array<std::string, kColourItems> texts;
  for (int i = 0; i < kColourItems; ++i) texts[i] = colourText(colours_[i]);
  if (writeAll(texts)) accept();
}

void Frm_BgColor::cancel() {
  // After a 確定 that failed partway, this puts back the keys it had already changed. The dialog
  // closes only when all eight texts are written.
  if (writeAll(read_)) reject();
}

void Frm_BgColor::reset() {
  const ui::Answer a = ui::messages().show({QStringLiteral("初期設定色変更　確認画面"),
                                            QStringLiteral("初期設定色へ戻しますが、宜しいですか？"),
                                            ui::Icon::Exclamation, ui::Buttons::YesNo, ui::Answer::No});
  if (a != ui::Answer::Yes) return;
  // Only the samples change; the defaults reach the settings file with a later 確定, and 取消 still
  // restores the texts read at opening.
  for (int i = 0; i < kColourItems; ++i) paint(i, colourItems()[i].defaultColour);
}

}  // namespace estimator::output::print::screens
