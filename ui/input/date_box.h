#pragma once
// A box for a date, shown "yyyy/MM/dd". Typing takes digits and "/"; on leaving, a text that is
// no valid date ("2024/02/30") goes back to the last valid date, so the box always holds a valid
// date or, where allowed, nothing.
#include <QDate>
#include <optional>

#include "ui/input/text_box.h"

namespace ui {

class DateBox : public TextBox {
  Q_OBJECT
 public:
  explicit DateBox(QWidget* parent = nullptr);

  // Whether the box may be left empty (no date); off: an emptied box gets its last date back.
  void setEmptyAllowed(bool on) { emptyAllowed_ = on; }

  std::optional<QDate> date() const { return date_; }
  void setDate(std::optional<QDate> date);

  // "yyyy/M/d", "yyyy-M-d" or "yyyyMMdd"; none for anything else or an impossible date.
  static std::optional<QDate> parse(const QString& text);
  static QString show(const QDate& date);

 signals:
  void dateChanged(std::optional<QDate> date);

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void settle();
  std::optional<QDate> date_;
  bool emptyAllowed_ = true;
};

}  // namespace ui
