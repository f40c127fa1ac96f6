#pragma once
// A UserPrompt for engine tests: records every box, answers from a queue (or the box's dismiss
// answer when the queue is empty) and lets a test assert what was shown. It stands for the
// batch's unattended answers unless atScreen says a person answers, as at the screens.
#include <deque>
#include <string>
#include <vector>

#include "estimator/shell/user_prompt.h"

namespace tests {

class ScriptedPrompt : public estimator::shell::UserPrompt {
 public:
  using Answer = estimator::shell::PromptAnswer;
  estimator::shell::PromptAnswer show(const estimator::shell::Prompt& p) override {
    shown.push_back(p);
    if (!answers.empty()) {
      const Answer a = answers.front();
      answers.pop_front();
      return a;
    }
    switch (p.buttons) {
      case estimator::shell::PromptButtons::Ok: return Answer::Ok;
      case estimator::shell::PromptButtons::YesNo: return Answer::No;
      default: return Answer::Cancel;
    }
  }
  bool showedText(const std::string& part) const {
    for (const auto& p : shown)
      if (p.text.find(part) != std::string::npos) return true;
    return false;
  }
  bool attended() const override { return atScreen; }
  std::vector<estimator::shell::Prompt> shown;
  std::deque<Answer> answers;
  bool atScreen = false;
};

}  // namespace tests
