#include "ui/input/combo_box.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace ui {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::currentIndexChanged, this, &ComboBox::changed);
}

int ComboBox::addEntry(const QString& text, int data) {
  addItem(text, data);
  return count() - 1;
}

std::optional<int> ComboBox::selectedData() const {
  const int i = currentIndex();
  if (i < 0) return std::nullopt;
  bool ok = false;
  const int v = itemData(i).toInt(&ok);
  if (!ok) return std::nullopt;
  return v;
}

int ComboBox::indexOfData(int data) const {
  for (int i = 0; i < count(); ++i) {
    bool ok = false;
    if (itemData(i).toInt(&ok) == data && ok) return i;
  }
  return -1;
}

bool ComboBox::selectData(int data) {
  const int i = indexOfData(data);
  if (i < 0) return false;
  setCurrentIndex(i);
  return true;
}

void ComboBox::setDigitsOnly(int maxDigits) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  const QString re = maxDigits > 0 ? QStringLiteral("\\d{0,%1}").arg(maxDigits) : QStringLiteral("\\d*");
  lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression(re), this));
  lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
}

}  // namespace ui
