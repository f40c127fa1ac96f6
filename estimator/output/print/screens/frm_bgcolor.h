#pragma once
// Frm_BgColor ("簡易モード　背景色変更"): the eight colours of the simple-mode input screens, kept
// in VODIRIDA.ini [画面] 配色01 to 配色08. A palette click paints the samples of the chosen item;
// "確定" writes the eight colours as shown, "取消" writes back the eight texts read at opening,
// "リセット" paints the defaults after asking. A write that fails says so and keeps the dialog
// open (the keys before it are written already).
#include <QDialog>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <string>
#include <vector>

#include "estimator/shell/guide/guide_settings.h"

namespace estimator::output::print::screens {

inline constexpr int kColourItems = 8;

struct ColourItem {
  const char* caption;
  const char* key;
  int samples;
  unsigned defaultColour;  // Windows colour 0x00BBGGRR, or a system colour with the top bit
};
const std::array<ColourItem, kColourItems>& colourItems();
const std::array<unsigned, 16>& paletteColours();

// "&H" and the upper-case hexadecimal without leading zeros.
std::string colourText(unsigned colour);
// The colour a settings text holds ("&HC0FFC0", a decimal number); false when none.
bool colourFromText(const std::string& text, unsigned& colour);

class Frm_BgColor : public QDialog {
  Q_OBJECT
 public:
  Frm_BgColor(const shell::guide::GuideSettings& guide, QWidget* parent = nullptr);
  // Display: modal.
  static void Display(const shell::guide::GuideSettings& guide, QWidget* parent = nullptr);

  unsigned sampleColour(int item, int sample = 0) const { return colours_[static_cast<std::size_t>(item)]; }
  void chooseItem(int item);
  void clickPalette(int button);
  void confirm();  // 確定
  void cancel();   // 取消
  void reset();    // リセット

  std::array<QRadioButton*, kColourItems> SSOption_itm{};
  std::array<QPushButton*, 16> SSCmd_Color{};
  std::array<std::vector<QFrame*>, kColourItems> samples{};
  QPushButton* Cmd_OK = nullptr;
  QPushButton* Cmd_Cancel = nullptr;
  QPushButton* Cmd_Reset = nullptr;

 private:
  void paint(int item, unsigned colour);
  bool writeAll(const std::array<std::string, kColourItems>& texts);

  const shell::guide::GuideSettings& guide_;
  std::array<std::string, kColourItems> read_{};
  std::array<unsigned, kColourItems> colours_{};
};

}  // namespace estimator::output::print::screens
