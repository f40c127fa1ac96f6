/*
 * Turns a TextBox into a number field: a character filter limits what is typed, and value() parses
 * the text afresh on each call, so no number is stored beside it.
 */
#include "ui/input/number_box.h"

#include "ui/input/number_format.h"

namespace ui {

NumberBox::NumberBox(QWidget* parent) : TextBox(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setInputMethodAllowed(false);
  updateFilter();
  connect(this, &TextBox::changed, this, [this] { emit valueChanged(value()); });
}

void NumberBox::setDecimalAllowed(bool on) {
  decimal_ = on;
  updateFilter();
}

void NumberBox::setNegativeAllowed(bool on) {
  negative_ = on;
  updateFilter();
}

void NumberBox::updateFilter() {
  // The filter holds copies of the flags, so it must be rebuilt whenever one changes. It judges
  // single characters, not their order.
  const bool decimal = decimal_, negative = negative_;
  setFilter([decimal, negative](QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (decimal && c == QLatin1Char('.')) ||
           (negative && c == QLatin1Char('-'));
  });
}

std::optional<double> NumberBox::value() const { return parseNumber(text()); }

void NumberBox::setValue(std::optional<double> v) {
  if (!v) {
    setText(QString());
    return;
  }
  setText(displayFormat().isEmpty() ? QString::number(*v, 'g', 15) : formatNumber(*v, displayFormat()));
}

}  // namespace ui
