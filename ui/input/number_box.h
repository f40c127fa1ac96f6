#pragma once
// A box for a number that may be absent: digits, and where allowed a decimal point and a
// leading minus. The value is what the text says; an empty box has no value.
#include <QString>
#include <optional>

#include "ui/input/text_box.h"

namespace ui {

class NumberBox : public TextBox {
  Q_OBJECT
 public:
  explicit NumberBox(QWidget* parent = nullptr);

  // Which characters may be typed besides digits.
  void setDecimalAllowed(bool on);
  void setNegativeAllowed(bool on);
  bool decimalAllowed() const { return decimal_; }
  bool negativeAllowed() const { return negative_; }

  // None when the box is empty or its text is not a number.
  std::optional<double> value() const;
  // Writes the value in the display format (plain text without one); none empties the box.
  void setValue(std::optional<double> value);

 signals:
  void valueChanged(std::optional<double> value);

 private:
  void updateFilter();
  bool decimal_ = false;
  bool negative_ = false;
};

}  // namespace ui
