#include "ui/input/date_box.h"

#include <QFocusEvent>
#include <QRegularExpression>

namespace ui {

DateBox::DateBox(QWidget* parent) : TextBox(parent) {
  setInputMethodAllowed(false);
  setFilter([](QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('/'); });
  setLimit(10);
}

std::optional<QDate> DateBox::parse(const QString& text) {
  const QString t = text.trimmed();
  static const QRegularExpression separated(QStringLiteral("^(\\d{4})[/-](\\d{1,2})[/-](\\d{1,2})$"));
  static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
  QRegularExpressionMatch m = separated.match(t);
  if (!m.hasMatch()) m = compact.match(t);
  if (!m.hasMatch()) return std::nullopt;
  const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  if (!d.isValid()) return std::nullopt;
  return d;
}

QString DateBox::show(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

void DateBox::setDate(std::optional<QDate> date) {
  if (date && !date->isValid()) date.reset();
  const bool differs = date != date_;
  date_ = date;
  setText(date_ ? show(*date_) : QString());
  if (differs) emit dateChanged(date_);
}

void DateBox::settle() {
  if (text().trimmed().isEmpty() && emptyAllowed_) {
    setDate(std::nullopt);
    return;
  }
  if (const std::optional<QDate> d = parse(text())) {
    setDate(d);
    return;
  }
  setText(date_ ? show(*date_) : QString());  // back to the last valid date
}

void DateBox::focusOutEvent(QFocusEvent* event) {
  const Qt::FocusReason r = event->reason();
  if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason) settle();
  TextBox::focusOutEvent(event);
}

}  // namespace ui
