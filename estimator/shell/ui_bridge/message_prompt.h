#pragma once
// Engine messages and questions shown through the control layer's message service, so a screen
// hands engine routines the same boxes (and a test the same scripted answers) as its own.
#include "estimator/shell/user_prompt.h"

namespace estimator::shell::ui_bridge {

class MessagePrompt : public UserPrompt {
 public:
  PromptAnswer show(const Prompt& p) override;
};

// The one instance the screens pass to engine routines.
MessagePrompt& messagePrompt();

}  // namespace estimator::shell::ui_bridge
