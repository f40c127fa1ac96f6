/*
 * Keeps what a user types into an editable drop-down or a plain box within a list, and answers a
 * text the list lacks with a message. What is known of a held box is stored as dynamic properties
 * on the box itself, so the functions need only the widget; a valid kBy marks it as held.
 * holdToEntries sets the properties and installs a ListedFilter, which asks on Enter and on
 * leaving, while acceptListedTexts asks for a whole form. Both rely on holdsText for the verdict
 * and acceptText for the refusal. After filling drop-downs the program must call entriesFilled, or
 * earlier typing still counts.
 */
#include "ui/input/listed_combo.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <vector>

#include "ui/input/text_box.h"
#include "ui/services/message_service.h"

namespace ui {

namespace {

const char* const kBy = "ui_listedBy";
const char* const kCaption = "ui_listedCaption";
const char* const kTyped = "ui_listedTyped";
const char* const kEntries = "ui_listedEntries";  // a plain box's list

// ListedBy's first value is stored as 0, so the test is whether the property exists, not whether
// it is non-zero.
bool held(const QWidget& box) { return box.property(kBy).isValid(); }
ListedBy byOf(const QWidget& box) { return ListedBy(box.property(kBy).toInt()); }

// The part of a text an entry is known by.
QString keyOf(const QString& text, ListedBy by) {
  const QString bare = text.trimmed();
  if (by == ListedBy::Number) return bare;
  // An entry's key ends at a blank or at a full-width colon ("1：斜").
  qsizetype end = bare.indexOf(QLatin1Char(' '));
  // Whichever separator comes first ends the key: "A 普通：x" gives "A", "1：斜" gives "1", and a text
  // with neither is its own key.
  const qsizetype colon = bare.indexOf(QChar(u'：'));
  if (colon >= 0 && (end < 0 || colon < end)) end = colon;
  return end < 0 ? bare : bare.left(end);
}

// A held box as the rules see it: a drop-down, or a plain box with the list it was given.
QStringList entriesOf(const QWidget& box) {
  if (const auto* c = qobject_cast<const QComboBox*>(&box)) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  }
  return box.property(kEntries).toStringList();
}
QString textOf(const QWidget& box) {
  if (const auto* c = qobject_cast<const QComboBox*>(&box)) return c->currentText();
  if (const auto* e = qobject_cast<const QLineEdit*>(&box)) return e->text();
  return {};
}
// Typed by the user since the program last filled it: a drop-down counts its field's edits, a
// plain box its modified state (which setting its text clears).
bool typed(const QWidget& box) {
  if (const auto* e = qobject_cast<const QLineEdit*>(&box)) return e->isModified();
  return box.property(kTyped).toBool();
}
QLineEdit* editorOf(QWidget& box) {
  if (auto* c = qobject_cast<QComboBox*>(&box)) return c->lineEdit();
  return qobject_cast<QLineEdit*>(&box);
}

// Blank entries give no key, so a list of blanks alone counts as empty and refuses nothing in
// holdsText.
QStringList entryKeys(const QWidget& box) {
  QStringList keys;
  for (const QString& entry : entriesOf(box)) {
    const QString k = keyOf(entry, byOf(box));
    if (!k.isEmpty()) keys << k;
  }
  return keys;
}

bool holdsText(const QWidget& box) {
  if (!held(box) || !typed(box)) return true;
  const QString typedText = keyOf(textOf(box), byOf(box));
  if (typedText.isEmpty()) return true;
  const QStringList keys = entryKeys(box);
  // A list with nothing to choose holds nobody to it.
  return keys.isEmpty() || keys.contains(typedText);
}

QString choicesOf(const QWidget& box) {
  const QStringList keys = entryKeys(box);
  if (byOf(box) == ListedBy::Code) return keys.join(QStringLiteral("・"));
  std::vector<int> numbers;
  for (const QString& k : keys) numbers.push_back(k.toInt());
  QStringList parts;
  // Each pass takes the longest run from i to j. The numbers 6, 7, 8, 10, 11 give "6～8・10・11": the
  // first run has three members and is shortened, the second has two and is written out.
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

bool acceptText(QWidget& box) {
  if (holdsText(box)) return true;
  const QString caption = box.property(kCaption).toString();
  const QString where = caption.isEmpty() ? QStringLiteral("この欄") : QStringLiteral("「%1」").arg(caption);
  // The three texts go into one arg() call, which fills the places in a single pass; chained calls
  // would take a "%2" typed by the user for a place to fill.
  refuse(QStringLiteral("「%1」は%2の一覧にありません。\n%2には %3 のどれかを入力して下さい。")
             .arg(textOf(box).trimmed(), where, choicesOf(box)));
  box.setFocus(Qt::OtherFocusReason);
  if (QLineEdit* e = editorOf(box)) e->selectAll();
  return false;
}

// The box's refusals: its Enter and its leaving for another input.
class ListedFilter : public QObject {
 public:
  ListedFilter(QWidget& box) : QObject(&box), box_(box) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Showing the message and giving back the focus can send further focus or key events to the
    // box; while refusing_ is set they pass through, so one refusal cannot start another.
    if (refusing_) return false;
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      // acceptText gives false after refusing, so the filter returns true here and the Enter goes
      // no further.
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !holdsText(box_)) return !refuse();
    } else if (event->type() == QEvent::FocusOut) {
      // Losing the focus cannot be held up, so the event still reaches the box; acceptText sets
      // the focus back to it.
      if (leftForAnotherInput(*static_cast<QFocusEvent*>(event)) && !holdsText(box_)) refuse();
    }
    return false;
  }

 private:
  bool refuse() {
    refusing_ = true;
    const bool taken = acceptText(box_);
    refusing_ = false;
    return taken;
  }
  QWidget& box_;
  bool refusing_ = false;
};

void hold(QWidget& box, ListedBy by, const QString& caption) {
  box.setProperty(kBy, int(by));
  box.setProperty(kCaption, caption);
  box.setProperty(kTyped, false);
  // The filter is a child of the box and is deleted with it, which keeps its reference to the box
  // valid.
  auto* filter = new ListedFilter(box);
  box.installEventFilter(filter);
  // Both the drop-down and its field are watched, as either may receive the event. The field
  // exists here because holdToEntries turns away drop-downs that are not editable.
  if (auto* c = qobject_cast<QComboBox*>(&box)) c->lineEdit()->installEventFilter(filter);
}

}  // namespace

bool heldToEntries(const QComboBox& box) { return held(box); }
bool heldToEntries(const QLineEdit& box) { return held(box); }

void holdToEntries(QComboBox& box, ListedBy by, const QString& caption) {
  // A second call changes nothing, so the rule and caption of the first stay and no second filter
  // is installed.
  if (!box.isEditable() || held(box)) return;
  // Only the user's own edits make a typed value; what the program sets is taken as it is.
  QObject::connect(box.lineEdit(), &QLineEdit::textEdited, &box, [b = &box] { b->setProperty(kTyped, true); });
  hold(box, by, caption);
}

void holdToEntries(QLineEdit& box, const QStringList& entries, ListedBy by, const QString& caption) {
  // The list is replaced on every call, but the rule and the caption stay those of the first.
  box.setProperty(kEntries, entries);
  if (held(box)) return;
  hold(box, by, caption);
}

void setHeldEntries(QLineEdit& box, const QStringList& entries) {
  if (held(box)) box.setProperty(kEntries, entries);
}

bool holdsItsText(const QComboBox& box) { return holdsText(box); }
bool holdsItsText(const QLineEdit& box) { return holdsText(box); }

QString listedChoices(const QComboBox& box) { return choicesOf(box); }

bool acceptListedText(QComboBox& box) { return acceptText(box); }
bool acceptListedText(QLineEdit& box) { return acceptText(box); }

void entriesFilled(QWidget& parent) {
  for (QWidget* box : parent.findChildren<QWidget*>()) {
    // The search covers all levels below `parent`, so it also meets the inner field of a held
    // drop-down; that field has no kBy of its own and is skipped.
    if (!held(*box)) continue;
    box->setProperty(kTyped, false);
    if (auto* e = qobject_cast<QLineEdit*>(box)) e->setModified(false);
  }
}

bool acceptListedTexts(QWidget& parent) {
  for (QWidget* box : parent.findChildren<QWidget*>())
    if (held(*box) && !acceptText(*box)) return false;
  return true;
}

bool holdTheirTexts(const QWidget& parent) {
  for (const QWidget* box : parent.findChildren<const QWidget*>())
    if (held(*box) && !holdsText(*box)) return false;
  return true;
}

void widenToEntries(QComboBox& box, int widest) {
  const QFontMetrics fm(box.lineEdit() ? box.lineEdit()->font() : box.font());
  // The text shown now is measured too, since it may be no entry of the list.
  int text = fm.horizontalAdvance(box.currentText());
  for (int i = 0; i < box.count(); ++i) text = std::max(text, fm.horizontalAdvance(box.itemText(i)));
  // The field's line keeps two pixels each side of its text.
  if (box.lineEdit()) text += 2 * 2;
  QStyleOptionComboBox opt;
  opt.initFrom(&box);
  opt.editable = box.isEditable();
  opt.frame = box.hasFrame();
  const QSize needed = box.style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(text, fm.height()), &box);
  // `widest` wins over both other widths: with 320, a needed width of 360 gives 320, while a
  // needed 90 with a hint of 110 gives 110.
  box.setMinimumWidth(std::min(widest, std::max(needed.width(), box.minimumSizeHint().width())));
}

}  // namespace ui
