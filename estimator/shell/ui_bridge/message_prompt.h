#pragma once
// Engine messages and questions shown through the control layer's message service, so a screen
// hands engine routines the same boxes (and a test the same scripted answers) as its own.
#include <exception>

#include "estimator/shell/user_prompt.h"
#include "ui/services/message_service.h"

namespace estimator::shell::ui_bridge {

class MessagePrompt : public UserPrompt {
 public:
  PromptAnswer show(const Prompt& p) override;
  bool attended() const override { return true; }
};

// The one instance the screens pass to engine routines.
MessagePrompt& messagePrompt();

// The control layer's database error box for an error a screen caught, its text by errorText
// (db_objects.h): a project that lacks a table is told to be repaired, not the engine's words.
void dbError(const std::exception& error, ui::ErrorTitle title = ui::ErrorTitle::Full);

}  // namespace estimator::shell::ui_bridge
