#pragma once
// "色設定": the line colour of an earthwork part, chosen among the kind's default colour and the
// drawing's sixteen user colours (任意色1 to 任意色16, colour-table indexes 16 to 31).
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>

class QIcon;
class QPushButton;
class QRadioButton;

namespace planeditor::properties::earthwork::screens {

// A small square of the colour, for the colour buttons.
QIcon soilColourSwatch(std::uint32_t rgb);

class SoilColourScreen : public QDialog {
 public:
  // colourOf gives the RGB of a colour-table index. A kind outside 30 to 34 is refused().
  SoilColourScreen(int kind, int index, std::function<std::uint32_t(int)> colourOf, QWidget* parent = nullptr);

  bool refused() const { return defaultIndex_ < 0; }
  // The index shown: the user colour chosen, or the kind's default index.
  int chosen() const { return chosen_; }
  // As a click on the option: 0 the default, 16 to 31 a user colour.
  void choose(int option);

 private:
  void showReference();

  std::function<std::uint32_t(int)> colourOf_;
  int defaultIndex_ = -1;
  int chosen_ = 0;
  QPushButton* reference_ = nullptr;
  std::array<QRadioButton*, 17> options_{};  // [0] the default, [1..16] 任意色1..16
};

}  // namespace planeditor::properties::earthwork::screens
