#include "ui/input/listed_combo.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <vector>

#include "ui/input/text_box.h"
#include "ui/services/message_service.h"

namespace ui {

namespace {

const char* const kBy = "ui_listedBy";
const char* const kCaption = "ui_listedCaption";
const char* const kTyped = "ui_listedTyped";

bool held(const QComboBox& box) { return box.property(kBy).isValid(); }
ListedBy byOf(const QComboBox& box) { return ListedBy(box.property(kBy).toInt()); }

// The part of a text an entry is known by.
QString keyOf(const QString& text, ListedBy by) {
  const QString bare = text.trimmed();
  if (by == ListedBy::Number) return bare;
  const qsizetype blank = bare.indexOf(QLatin1Char(' '));
  return blank < 0 ? bare : bare.left(blank);
}

QStringList entryKeys(const QComboBox& box) {
  QStringList keys;
  for (int i = 0; i < box.count(); ++i) {
    const QString k = keyOf(box.itemText(i), byOf(box));
    if (!k.isEmpty()) keys << k;
  }
  return keys;
}

// The box's refusals: its Enter and its leaving for another input.
class ListedFilter : public QObject {
 public:
  ListedFilter(QComboBox& box) : QObject(&box), box_(box) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (refusing_) return false;
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !holdsItsText(box_)) return !refuse();
    } else if (event->type() == QEvent::FocusOut) {
      if (leftForAnotherInput(*static_cast<QFocusEvent*>(event)) && !holdsItsText(box_)) refuse();
    }
    return false;
  }

 private:
  bool refuse() {
    refusing_ = true;
    const bool taken = acceptListedText(box_);
    refusing_ = false;
    return taken;
  }
  QComboBox& box_;
  bool refusing_ = false;
};

}  // namespace

bool heldToEntries(const QComboBox& box) { return held(box); }

void holdToEntries(QComboBox& box, ListedBy by, const QString& caption) {
  if (!box.isEditable() || held(box)) return;
  box.setProperty(kBy, int(by));
  box.setProperty(kCaption, caption);
  box.setProperty(kTyped, false);
  // Only the user's own edits make a typed value; what the program sets is taken as it is.
  QObject::connect(box.lineEdit(), &QLineEdit::textEdited, &box, [b = &box] { b->setProperty(kTyped, true); });
  auto* filter = new ListedFilter(box);
  box.installEventFilter(filter);
  box.lineEdit()->installEventFilter(filter);
}

bool holdsItsText(const QComboBox& box) {
  if (!held(box) || !box.property(kTyped).toBool()) return true;
  const QString typed = keyOf(box.currentText(), byOf(box));
  if (typed.isEmpty()) return true;
  const QStringList keys = entryKeys(box);
  // A list with nothing to choose holds nobody to it.
  return keys.isEmpty() || keys.contains(typed);
}

QString listedChoices(const QComboBox& box) {
  const QStringList keys = entryKeys(box);
  if (byOf(box) == ListedBy::Code) return keys.join(QStringLiteral("・"));
  std::vector<int> numbers;
  for (const QString& k : keys) numbers.push_back(k.toInt());
  QStringList parts;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    if (j >= i + 2) {
      parts << QStringLiteral("%1～%2").arg(numbers[i]).arg(numbers[j]);
    } else {
      for (std::size_t k = i; k <= j; ++k) parts << QString::number(numbers[k]);
    }
    i = j + 1;
  }
  return parts.join(QStringLiteral("・"));
}

bool acceptListedText(QComboBox& box) {
  if (holdsItsText(box)) return true;
  const QString caption = box.property(kCaption).toString();
  const QString where = caption.isEmpty() ? QStringLiteral("この欄") : QStringLiteral("「%1」").arg(caption);
  refuse(QStringLiteral("「%1」は%2の一覧にありません。\n%2には %3 のどれかを入力して下さい。")
             .arg(box.currentText().trimmed(), where, listedChoices(box)));
  box.setFocus(Qt::OtherFocusReason);
  box.lineEdit()->selectAll();
  return false;
}

void entriesFilled(QWidget& parent) {
  for (QComboBox* box : parent.findChildren<QComboBox*>())
    if (held(*box)) box->setProperty(kTyped, false);
}

bool acceptListedTexts(QWidget& parent) {
  for (QComboBox* box : parent.findChildren<QComboBox*>())
    if (!acceptListedText(*box)) return false;
  return true;
}

}  // namespace ui
