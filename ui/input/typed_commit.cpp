#include "ui/input/typed_commit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>

namespace ui {

namespace {

// The commit takeCommit is passing on: the filters it goes through again let it by.
const QEvent* passing = nullptr;

bool readOnly(QObject& target) {
  QLineEdit* e = qobject_cast<QLineEdit*>(&target);
  if (!e)
    if (auto* c = qobject_cast<QComboBox*>(&target)) e = c->lineEdit();
  return e && e->isReadOnly();
}

}  // namespace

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
  event.accept();
  return judged;
}

}  // namespace ui
