#pragma once
// A drop-down list whose entries carry a number (the item data of the code tables). `changed`
// fires when the selection changes, by the user or by code.
#include <QComboBox>
#include <optional>

namespace ui {

class ComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit ComboBox(QWidget* parent = nullptr);

  // Adds an entry at the end; returns its index.
  int addEntry(const QString& text, int data);
  // The data of the selected entry; none without a selection.
  std::optional<int> selectedData() const;
  // Selects the first entry, in list order, carrying `data`. When none does, the selection stays
  // as it is and the result is false.
  bool selectData(int data);
  int indexOfData(int data) const;

  // An editable combo that takes only digits (up to `maxDigits`, 0 = any number).
  void setDigitsOnly(int maxDigits = 0);

  // The list drops down within the screen: a long list scrolls instead of running past the
  // screen's edge (some styles show every entry at once, whatever the visible-items limit).
  void showPopup() override;

 signals:
  void changed(int index);
};

}  // namespace ui
