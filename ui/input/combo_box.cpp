#include "ui/input/combo_box.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QScreen>

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace ui {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::currentIndexChanged, this, &ComboBox::changed);
}

void ComboBox::showPopup() {
  QComboBox::showPopup();
  QWidget* popup = view() ? view()->window() : nullptr;
  QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!popup || popup == window() || !shown) return;
  // The room less a margin for the popup's frame, which the window system adds around it.
  const QRect room = shown->availableGeometry().adjusted(0, 8, 0, -8);
  QRect g = popup->geometry();
  if (g.height() > room.height()) g.setHeight(room.height());
  if (g.bottom() > room.bottom()) g.moveBottom(room.bottom());
  if (g.top() < room.top()) g.moveTop(room.top());
  if (g != popup->geometry()) popup->setGeometry(g);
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
