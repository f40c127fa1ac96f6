#pragma once
// Message boxes of both programs. Every box goes through messages().show(), so a test can
// answer them (ScriptedMessages) and a real box is answered the same way it is shown.
//
// Habits shared by every screen, kept here once:
//  - before a box is shown the mouse pointer moves to the centre of the screen, and while it is
//    up the pointer is the ordinary one, also in the middle of work under the busy pointer;
//  - a box without a title of its own carries the program's title;
//  - refusals and confirmations: exclamation icon, title "確認";
//  - database errors: the error's own description, critical icon, title "エラーメッセージ"
//    (locks, opening, connection and database routines, most screens) or "ｴﾗｰﾒｯｾｰｼﾞ"
//    (the project manager window and some master saves).
#include <QString>
#include <optional>

namespace ui {

enum class Icon { None, Information, Exclamation, Question, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

inline const QString kConfirmTitle = QStringLiteral("確認");
inline const QString kErrorTitle = QStringLiteral("エラーメッセージ");
inline const QString kErrorTitleHalf = QStringLiteral("ｴﾗｰﾒｯｾｰｼﾞ");

// Which of the two error titles a routine uses.
enum class ErrorTitle { Full, Half };

struct Message {
  QString title;  // empty: the program's title
  QString text;
  Icon icon = Icon::None;
  Buttons buttons = Buttons::Ok;
  std::optional<Answer> defaultAnswer = {};  // none: the first button (Ok or Yes)
};

// The answer a box gives when it is closed without a choice (Escape, close box): Cancel where
// there is one, else No, else Ok. Test doubles answer unexpected boxes the same way.
Answer dismissAnswer(Buttons buttons);
// True when `answer` is one of the buttons of `buttons`.
bool offers(Buttons buttons, Answer answer);

class MessageService {
 public:
  virtual ~MessageService() = default;

  // Resolves the title (program title when empty), centres the pointer, then presents the box.
  Answer show(Message message);

  // The process-wide service; see service_scope.h.
  static MessageService* install(MessageService* service);

 protected:
  // Shows the box and returns the button chosen; `message.title` is never empty here.
  virtual Answer present(const Message& message) = 0;
};

// The service in place: a test's or batch's, else the one showing real boxes.
MessageService& messages();

// The title shown on boxes that have none: the one set here, else the application's display
// name. A program whose window captions must stand as given sets it instead of a display name,
// which the window system would append to every caption.
QString programTitle();
void setProgramTitle(const QString& title);

// The production service: a modal QMessageBox over the active window, Japanese button texts.
class BoxMessageService : public MessageService {
 protected:
  Answer present(const Message& message) override;
};

// Wrappers for the kinds of box every screen shows.
// A refusal: exclamation, "確認", OK.
void refuse(const QString& text);
// A refusal in the program's own title (the lock refusals of the openers carry no title of
// their own).
void refuseUntitled(const QString& text);
// A confirmation: exclamation, "確認"; Yes/No by default.
Answer ask(const QString& text, Buttons buttons = Buttons::YesNo,
           std::optional<Answer> defaultAnswer = std::nullopt);
// Information: information icon, OK; title empty = the program's title.
void info(const QString& text, const QString& title = QString());
// A database error: its description, critical icon, OK. An error caught is told by the program's
// own layer (the estimator's shell::ui_bridge::dbError), which knows what to say of it in place of
// the engine's words.
void dbError(const QString& description, ErrorTitle title = ErrorTitle::Full);

}  // namespace ui
