#pragma once
// How engine code (no Qt) shows a message or asks a question. The screens install an adapter
// onto the message service of the control layer; tests install a scripted one.
#include <exception>
#include <string>
#include <vector>

namespace estimator::shell {

enum class PromptIcon { None, Information, Exclamation, Question, Critical };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

struct Prompt {
  std::string title;  // "確認", "エラーメッセージ", "ｴﾗｰﾒｯｾｰｼﾞ"; empty: the program's title
  std::string text;
  PromptIcon icon = PromptIcon::None;
  PromptButtons buttons = PromptButtons::Ok;
  PromptAnswer defaultAnswer = PromptAnswer::Ok;
};

class UserPrompt {
 public:
  virtual ~UserPrompt() = default;
  virtual PromptAnswer show(const Prompt& p) = 0;
  // True where a person answers each box as it comes (the screens): a question whose answer left
  // things as they were may be asked again, since the person may act before the next answer.
  // Every other prompt (the batch, one that answers for itself) gives the same answer again, so a
  // routine that would ask the same question again ends instead.
  virtual bool attended() const { return false; }

  // The usual shapes: a refusal or confirmation note, a database error, a yes/no question.
  void refuse(const std::string& text) { show({"確認", text, PromptIcon::Exclamation}); }
  void dbError(const std::string& description, bool halfWidthTitle = false) {
    show({halfWidthTitle ? "ｴﾗｰﾒｯｾｰｼﾞ" : "エラーメッセージ", description, PromptIcon::Critical});
  }
  // The same box for an error caught: its text by errorText (db_objects.h), so that a project
  // that lacks a table is told to be repaired instead of the engine's words.
  void dbError(const std::exception& error, bool halfWidthTitle = false);
  bool askYesNo(const std::string& text, PromptAnswer def = PromptAnswer::Yes) {
    return show({"確認", text, PromptIcon::Question, PromptButtons::YesNo, def}) == PromptAnswer::Yes;
  }
};

// The messages of a work that may be done again (a reading of a set that another save changed as
// it was read), kept from hold() until the work is known to stand: said then in their order
// (say), or never (drop); after either, and before hold(), every message is said at once. A
// question is asked at once, through the prompt it wraps.
class HeldMessages : public UserPrompt {
 public:
  explicit HeldMessages(UserPrompt& inner) : inner_(inner) {}
  PromptAnswer show(const Prompt& p) override {
    if (!holding_ || p.buttons != PromptButtons::Ok) return inner_.show(p);
    held_.push_back(p);
    return PromptAnswer::Ok;
  }
  void hold() {
    held_.clear();
    holding_ = true;
  }
  void drop() {
    held_.clear();
    holding_ = false;
  }
  void say() {
    holding_ = false;
    std::vector<Prompt> said;
    said.swap(held_);
    for (const Prompt& p : said) inner_.show(p);
  }

 private:
  UserPrompt& inner_;
  std::vector<Prompt> held_;
  bool holding_ = false;
};

}  // namespace estimator::shell
