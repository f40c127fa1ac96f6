#include "ui/input/typed_commit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>

namespace ui {

namespace {

// The commit takeCommit is passing on: the filters it goes through again let it by.
const QEvent* passing = nullptr;

QLineEdit* lineEditOf(QObject& target) {
  if (auto* e = qobject_cast<QLineEdit*>(&target)) return e;
  if (auto* c = qobject_cast<QComboBox*>(&target)) return c->lineEdit();
  return nullptr;
}

bool readOnly(QObject& target) {
  const QLineEdit* e = lineEditOf(target);
  return e && e->isReadOnly();
}

// The box's text and selection as a composition found them, while it is shown.
const char* const kComposedOver = "ui.composedOver";

}  // namespace

void noteComposition(QLineEdit& box, const QInputMethodEvent& event) {
  if (&event == passing || !event.commitString().isEmpty() || box.isReadOnly()) return;
  if (event.preeditString().isEmpty()) box.setProperty(kComposedOver, QVariant());  // given up
  else if (box.hasSelectedText())
    box.setProperty(kComposedOver, QVariantList{box.text(), box.selectionStart(), int(box.selectedText().size())});
}

void commitEnded(QLineEdit& box, bool tookNothing) {
  const QVariantList was = box.property(kComposedOver).toList();
  box.setProperty(kComposedOver, QVariant());
  if (!tookNothing || was.size() != 3) return;
  const QString text = was[0].toString();
  const int start = was[1].toInt(), length = was[2].toInt();
  // Only a box that stands as the composition left it: anything else was an edit of the user's.
  if (box.text() != QString(text).remove(start, length)) return;
  box.setText(text);
  box.setSelection(start, length);
}

std::optional<JudgedCommit> judgedCommit(const QEvent& event, const TypedRule& rule) {
  if (event.type() != QEvent::InputMethod || &event == passing) return std::nullopt;
  const QString commit = static_cast<const QInputMethodEvent&>(event).commitString();
  if (commit.isEmpty()) return std::nullopt;
  JudgedCommit out;
  for (const char32_t c : commit.toUcs4()) {
    if (c < 0x20 || c == 0x7F) continue;
    if (const std::optional<char32_t> taken = rule(c)) {
      out.taken += QString::fromUcs4(&*taken, 1);
    } else if (!out.refused && c <= 0xFFFF) {
      out.refused = QChar(char16_t(c));
    }
  }
  return out;
}

std::optional<JudgedCommit> takeCommit(QObject& target, QEvent& event, const TypedRule& rule,
                                       const std::function<void()>& beforeTaking) {
  if (readOnly(target)) return std::nullopt;
  QLineEdit* box = lineEditOf(target);
  if (box && event.type() == QEvent::InputMethod) noteComposition(*box, static_cast<const QInputMethodEvent&>(event));
  std::optional<JudgedCommit> judged = judgedCommit(event, rule);
  if (!judged) return judged;
  if (!judged->taken.isEmpty() && beforeTaking) beforeTaking();
  const auto& original = static_cast<const QInputMethodEvent&>(event);
  QInputMethodEvent cut(original.preeditString(), original.attributes());
  // A commit of nothing the rule takes changes nothing, as its keys would not: what it was to
  // replace stays.
  if (judged->taken.isEmpty()) cut.setCommitString(QString());
  else cut.setCommitString(judged->taken, original.replacementStart(), original.replacementLength());
  const QEvent* outer = passing;
  passing = &cut;
  QCoreApplication::sendEvent(&target, &cut);
  passing = outer;
  // What went in replaced the selection, as its first key would; a composition that goes on
  // after a commit of nothing still holds what it took.
  if (box && (!judged->taken.isEmpty() || original.preeditString().isEmpty())) commitEnded(*box, judged->taken.isEmpty());
  event.accept();
  return judged;
}

}  // namespace ui
