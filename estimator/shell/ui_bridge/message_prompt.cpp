/*
 * Translates engine prompts into messages of the control layer and the answers back.
 * MessagePrompt::show maps icon, buttons and default answer through the switch functions, hands
 * the message to the service and maps its answer back. dbError takes another way: its text goes
 * straight to the control layer's own error box, past show.
 */
#include "estimator/shell/ui_bridge/message_prompt.h"

#include "estimator/shell/db_objects.h"
#include "ui/services/message_service.h"

namespace estimator::shell::ui_bridge {

namespace {
// None also stands in for a value outside the enumerators; the three switches below fall back to
// Ok in the same way.
ui::Icon toIcon(PromptIcon i) {
  switch (i) {
    case PromptIcon::Information: return ui::Icon::Information;
    case PromptIcon::Exclamation: return ui::Icon::Exclamation;
    case PromptIcon::Question: return ui::Icon::Question;
    case PromptIcon::Critical: return ui::Icon::Critical;
    case PromptIcon::None: break;
  }
  return ui::Icon::None;
}
ui::Buttons toButtons(PromptButtons b) {
  switch (b) {
    case PromptButtons::OkCancel: return ui::Buttons::OkCancel;
    case PromptButtons::YesNo: return ui::Buttons::YesNo;
    case PromptButtons::YesNoCancel: return ui::Buttons::YesNoCancel;
    case PromptButtons::Ok: break;
  }
  return ui::Buttons::Ok;
}
ui::Answer toAnswer(PromptAnswer a) {
  switch (a) {
    case PromptAnswer::Cancel: return ui::Answer::Cancel;
    case PromptAnswer::Yes: return ui::Answer::Yes;
    case PromptAnswer::No: return ui::Answer::No;
    case PromptAnswer::Ok: break;
  }
  return ui::Answer::Ok;
}
PromptAnswer fromAnswer(ui::Answer a) {
  switch (a) {
    case ui::Answer::Cancel: return PromptAnswer::Cancel;
    case ui::Answer::Yes: return PromptAnswer::Yes;
    case ui::Answer::No: return PromptAnswer::No;
    case ui::Answer::Ok: break;
  }
  return PromptAnswer::Ok;
}
}  // namespace

PromptAnswer MessagePrompt::show(const Prompt& p) {
  ui::Message m;
  m.title = QString::fromStdString(p.title);
  m.text = QString::fromStdString(p.text);
  m.icon = toIcon(p.icon);
  // Has to come before the default answer, which is checked against the buttons set here.
  m.buttons = toButtons(p.buttons);
  // Ok is the first button of every box; only a different default needs saying.
  if (ui::offers(m.buttons, toAnswer(p.defaultAnswer))) m.defaultAnswer = toAnswer(p.defaultAnswer);
  return fromAnswer(ui::messages().show(m));
}

MessagePrompt& messagePrompt() {
  // Made on the first call and kept until the program ends, so a screen may hold on to the
  // reference.
  static MessagePrompt instance;
  return instance;
}

void dbError(const std::exception& error, ui::ErrorTitle title) { ui::dbError(QString::fromStdString(errorText(error)), title); }

}  // namespace estimator::shell::ui_bridge
