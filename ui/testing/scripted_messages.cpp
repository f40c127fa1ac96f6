#include "ui/testing/scripted_messages.h"

namespace ui {

namespace {

const char* iconName(Icon i) {
  switch (i) {
    case Icon::None: return "no icon";
    case Icon::Information: return "information";
    case Icon::Exclamation: return "exclamation";
    case Icon::Question: return "question";
    case Icon::Critical: return "critical";
  }
  return "?";
}

const char* buttonsName(Buttons b) {
  switch (b) {
    case Buttons::Ok: return "OK";
    case Buttons::OkCancel: return "OK/Cancel";
    case Buttons::YesNo: return "Yes/No";
    case Buttons::YesNoCancel: return "Yes/No/Cancel";
  }
  return "?";
}

Answer firstAnswer(Buttons b) {
  return b == Buttons::YesNo || b == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
}

}  // namespace

QString describe(const Message& m) {
  return QStringLiteral("[%1] \"%2\" (%3, %4)")
      .arg(m.title, m.text, QString::fromLatin1(iconName(m.icon)),
           QString::fromLatin1(buttonsName(m.buttons)));
}

bool ExpectedMessage::matches(const Message& m) const {
  if (!title.isEmpty() && m.title != title) return false;
  if (!textContains.isEmpty() && !m.text.contains(textContains)) return false;
  if (icon && m.icon != *icon) return false;
  if (buttons && m.buttons != *buttons) return false;
  return true;
}

QString ExpectedMessage::describe() const {
  return QStringLiteral("[%1] containing \"%2\" (%3, %4)")
      .arg(title.isEmpty() ? QStringLiteral("any title") : title, textContains,
           icon ? QString::fromLatin1(iconName(*icon)) : QStringLiteral("any icon"),
           buttons ? QString::fromLatin1(buttonsName(*buttons)) : QStringLiteral("any buttons"));
}

ScriptedMessages::ScriptedMessages() : scope_(*this) {}
ScriptedMessages::~ScriptedMessages() = default;

ScriptedMessages& ScriptedMessages::expect(const ExpectedMessage& expected, std::optional<Answer> answer) {
  expected_.push_back({expected, answer});
  return *this;
}

Answer ScriptedMessages::present(const Message& message) {
  shown_.push_back(message);
  if (!expected_.empty() && expected_.front().expected.matches(message)) {
    const Entry e = expected_.front();
    expected_.pop_front();
    const Answer answer = e.answer ? *e.answer : firstAnswer(message.buttons);
    if (offers(message.buttons, answer)) return answer;
    faults_ << QStringLiteral("answer not offered by box %1").arg(ui::describe(message));
    return dismissAnswer(message.buttons);
  }
  unexpected_.push_back(message);
  faults_ << QStringLiteral("unexpected box %1%2")
                 .arg(ui::describe(message),
                      expected_.empty() ? QString()
                                        : QStringLiteral(", expected %1")
                                              .arg(expected_.front().expected.describe()));
  return dismissAnswer(message.buttons);
}

bool ScriptedMessages::verify() const { return faults_.isEmpty() && expected_.empty(); }

std::string ScriptedMessages::report() const {
  QStringList lines = faults_;
  for (const Entry& e : expected_) lines << QStringLiteral("box never shown: %1").arg(e.expected.describe());
  return lines.join(QLatin1Char('\n')).toStdString();
}

}  // namespace ui
