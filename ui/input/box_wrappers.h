#pragma once
// The box wrappers of the standards screens (clsTextBoxEx, clsCombBoxEx): a screen binds one to
// a control for as long as it is open. They set the box's behaviour and give the ported screen
// code its familiar calls; the behaviour itself lives in TextBox, ComboBox and FocusRing.
#include <QObject>
#include <QPointer>
#include <optional>

#include "ui/input/combo_box.h"
#include "ui/input/text_box.h"

namespace ui {

// Input types of TextBoxEx.
enum class InputType {
  DigitsOnly = 1,
  Decimal = 2,
  SignedDecimal = 3,   // digits, "-", "+" and "."
  CapitalsDigits = 4,  // half-width capitals and digits
  Printable = 5,       // half-width letters, digits, symbols and katakana
};

class TextBoxEx : public QObject {
  Q_OBJECT
 public:
  // inputType by InputType; any other value: no filtering.
  TextBoxEx(TextBox* box, int inputType, bool selectOnFocus, const QString& displayFormat,
            QWidget* previous, QWidget* next);
  ~TextBoxEx() override;

  // The raw text of the box.
  QString text() const;
  // Writes `text`, in the display format when there is one.
  void setText(const QString& text);
  // The box's text in the display format, or the raw text without one.
  QString formatText() const;
  void setFocus();
  TextBox* box() const { return box_; }

  // The filter of an input type; none for types that filter nothing.
  static CharFilter filterFor(int inputType);

 private:
  QPointer<TextBox> box_;
  QString format_;
};

class ComboBoxEx : public QObject {
  Q_OBJECT
 public:
  ComboBoxEx(ComboBox* combo, QWidget* previous, QWidget* next);
  ~ComboBoxEx() override;

  void addItem(const QString& text, int itemData);
  // The data of the selected entry; none when nothing is selected.
  std::optional<int> itemData() const;
  // Selects the first entry with that data; without one the selection stays.
  void setItemData(int itemData);
  void clear();
  ComboBox* combo() const { return combo_; }

 private:
  QPointer<ComboBox> combo_;
};

}  // namespace ui
