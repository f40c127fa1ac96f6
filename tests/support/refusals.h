#pragma once
// What a test typing into boxes and cells expects of the boxes that come up: only the refusals
// of characters it typed ("「x」は入力できません。…", "空白は入力できません。…").
#include <gtest/gtest.h>

#include <QString>

#include "ui/testing/scripted_messages.h"

namespace tests {

// The refusal's first line for a character.
inline QString refusalOf(QChar c) {
  return c == QLatin1Char(' ') ? QStringLiteral("空白は入力できません。") : QStringLiteral("「%1」は入力できません。").arg(c);
}

// Every box shown is the refusal of a character of `typed`.
inline void expectOnlyRefusalsOf(const ui::ScriptedMessages& boxes, const QString& typed) {
  for (const ui::Message& m : boxes.shown()) {
    bool ofTyped = false;
    for (QChar c : typed) ofTyped = ofTyped || m.text.startsWith(refusalOf(c));
    EXPECT_TRUE(ofTyped) << "a box other than a refusal of \"" << typed.toStdString() << "\": " << m.text.toStdString();
  }
}

}  // namespace tests
