#include "ui/input/box_wrappers.h"

#include "ui/input/focus_ring.h"
#include "ui/input/number_format.h"

namespace ui {

CharFilter TextBoxEx::filterFor(int inputType) {
  if (inputType == int(InputType::DigitsOnly))
    return [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
  if (inputType == int(InputType::Decimal))
    return [](QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'); };
  if (inputType == int(InputType::SignedDecimal))
    return [](QChar c) {
      return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('-') ||
             c == QLatin1Char('+');
    };
  if (inputType == int(InputType::CapitalsDigits))
    return [](QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')); };
  if (inputType == int(InputType::Printable))
    return [](QChar c) {
      const char16_t u = c.unicode();
      return (u >= 0x21 && u <= 0x7E) || (u >= 0xFF61 && u <= 0xFF9F);
    };
  return nullptr;
}

TextBoxEx::TextBoxEx(TextBox* box, int inputType, bool selectOnFocus, const QString& displayFormat,
                     QWidget* previous, QWidget* next)
    : QObject(box), box_(box), format_(displayFormat) {
  if (CharFilter f = filterFor(inputType))
    box->setFilter(std::move(f));
  else
    box->clearFilter();
  box->setSelectAllOnFocus(selectOnFocus);
  box->setDisplayFormat(displayFormat);
  FocusRing::link(box, previous, next);
  FocusRing::serve(box);
}

TextBoxEx::~TextBoxEx() {
  if (box_) {
    FocusRing::unlink(box_);
    FocusRing::unserve(box_);
  }
}

QString TextBoxEx::text() const { return box_ ? box_->text() : QString(); }

void TextBoxEx::setText(const QString& text) {
  if (box_) box_->setText(ui::formatText(text, format_));
}

QString TextBoxEx::formatText() const { return ui::formatText(text(), format_); }

void TextBoxEx::setFocus() {
  if (box_) box_->setFocus(Qt::OtherFocusReason);
}

ComboBoxEx::ComboBoxEx(ComboBox* combo, QWidget* previous, QWidget* next) : QObject(combo), combo_(combo) {
  FocusRing::link(combo, previous, next);
  FocusRing::serve(combo);
}

ComboBoxEx::~ComboBoxEx() {
  if (combo_) {
    FocusRing::unlink(combo_);
    FocusRing::unserve(combo_);
  }
}

void ComboBoxEx::addItem(const QString& text, int itemData) {
  if (combo_) combo_->addEntry(text, itemData);
}

std::optional<int> ComboBoxEx::itemData() const { return combo_ ? combo_->selectedData() : std::nullopt; }

void ComboBoxEx::setItemData(int itemData) {
  if (combo_) combo_->selectData(itemData);
}

void ComboBoxEx::clear() {
  if (combo_) combo_->clear();
}

}  // namespace ui
