/*
 * Builds and shows the message boxes and turns the button pressed into an Answer. The wrappers at
 * the end fill a Message and hand it to messages(), which picks the installed service or else the
 * real one. show() completes the title and the pointer, then present() gets the answer. The button
 * table in buttonsOf() feeds both the real box and offers(), so the two agree on what a box can
 * answer.
 */
#include "ui/services/message_service.h"

#include <QApplication>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

#include "ui/services/ordinary_pointer.h"
#include "ui/widgets/window_fit.h"

namespace ui {

namespace {

MessageService*& installedMessages() {
  static MessageService* service = nullptr;
  return service;
}

// The pointer goes to the centre of the screen before every box, so the box (centred too) comes
// up under it. Without a real screen (offscreen, Wayland) this does nothing.
void centrePointer() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen || QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  QCursor::setPos(screen, screen->geometry().center());
}

QMessageBox::Icon boxIcon(Icon icon) {
  switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Critical: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

struct ButtonDef {
  Answer answer;
  QMessageBox::StandardButton standard;
  const char* text;
};

// The order counts: the first entry is the default button when the message names none or names one
// that the box lacks. For YesNoCancel that is Yes.
std::vector<ButtonDef> buttonsOf(Buttons buttons) {
  const ButtonDef ok{Answer::Ok, QMessageBox::Ok, "OK"};
  const ButtonDef cancel{Answer::Cancel, QMessageBox::Cancel, "キャンセル"};
  const ButtonDef yes{Answer::Yes, QMessageBox::Yes, "はい(&Y)"};
  const ButtonDef no{Answer::No, QMessageBox::No, "いいえ(&N)"};
  switch (buttons) {
    case Buttons::Ok: return {ok};
    case Buttons::OkCancel: return {ok, cancel};
    case Buttons::YesNo: return {yes, no};
    case Buttons::YesNoCancel: return {yes, no, cancel};
  }
  return {ok};
}

}  // namespace

// Each answer here must be among those buttonsOf() gives for the same set, because present() finds
// the Escape button by looking for it among the buttons made.
Answer dismissAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::OkCancel: return Answer::Cancel;
    case Buttons::YesNo: return Answer::No;
    case Buttons::YesNoCancel: return Answer::Cancel;
  }
  return Answer::Ok;
}

bool offers(Buttons buttons, Answer answer) {
  for (const ButtonDef& b : buttonsOf(buttons))
    if (b.answer == answer) return true;
  return false;
}

namespace {
QString& setTitle() {
  static QString title;
  return title;
}
}  // namespace

void setProgramTitle(const QString& title) { setTitle() = title; }

// An empty title set through setProgramTitle() counts as none, so setting one brings the
// application's own name back.
QString programTitle() {
  if (!setTitle().isEmpty()) return setTitle();
  QString title = QGuiApplication::applicationDisplayName();
  return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

Answer MessageService::show(Message message) {
  if (message.title.isEmpty()) message.title = programTitle();
  centrePointer();
  // While a box waits for an answer the pointer is the ordinary one.
  const OrdinaryPointer pointer;
  return present(message);
}

// The caller keeps the returned pointer to put it back later, as ServiceScope does. Nothing here
// takes ownership, so a service must outlive its time in place, and nested scopes must end in
// reverse order.
MessageService* MessageService::install(MessageService* service) {
  MessageService* previous = installedMessages();
  installedMessages() = service;
  return previous;
}

MessageService& messages() {
  if (MessageService* s = installedMessages()) return *s;
  static BoxMessageService production;
  return production;
}

Answer BoxMessageService::present(const Message& message) {
  // Many texts break their lines with CR alone or CR LF; the box shows either as a line break.
  QString text = message.text;
  // CR LF has to go first: "a\r\nb" becomes "a\nb", whereas replacing the lone CR first would give
  // "a\n\nb", with an empty line between.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QMessageBox box(boxIcon(message.icon), message.title, text, QMessageBox::NoButton, QApplication::activeWindow());
  const std::vector<ButtonDef> defs = buttonsOf(message.buttons);
  std::vector<std::pair<QAbstractButton*, Answer>> made;
  for (const ButtonDef& d : defs) {
    QPushButton* b = box.addButton(d.standard);
    // The text set here replaces Qt's own for the standard button, so the label is Japanese even
    // when Qt's translation could not be loaded.
    b->setText(QString::fromUtf8(d.text));
    made.emplace_back(b, d.answer);
  }
  // A default that the box does not offer is passed over: Cancel asked of a Yes/No box gives Yes.
  const Answer wanted = message.defaultAnswer && offers(message.buttons, *message.defaultAnswer)
                            ? *message.defaultAnswer
                            : defs.front().answer;
  // Escape and the close box are tied to a real button, so they come back through clickedButton()
  // like a click.
  const Answer dismissed = dismissAnswer(message.buttons);
  for (auto& [button, answer] : made) {
    if (answer == wanted) box.setDefaultButton(static_cast<QPushButton*>(button));
    if (answer == dismissed) box.setEscapeButton(button);
  }
  // A box is at least as wide as its title, which the window's title bar would otherwise cut
  // (the box sizes itself by its text alone).
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(titleBarWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  for (auto& [button, answer] : made)
    if (button == clicked) return answer;
  // Reached when the box ended with no button of ours clicked, for example when code closed it.
  return dismissed;
}

void refuse(const QString& text) {
  messages().show({kConfirmTitle, text, Icon::Exclamation, Buttons::Ok, std::nullopt});
}

void refuseUntitled(const QString& text) {
  messages().show({QString(), text, Icon::Exclamation, Buttons::Ok, std::nullopt});
}

Answer ask(const QString& text, Buttons buttons, std::optional<Answer> defaultAnswer) {
  return messages().show({kConfirmTitle, text, Icon::Exclamation, buttons, defaultAnswer});
}

void info(const QString& text, const QString& title) {
  messages().show({title, text, Icon::Information, Buttons::Ok, std::nullopt});
}

void dbError(const QString& description, ErrorTitle title) {
  messages().show({title == ErrorTitle::Full ? kErrorTitle : kErrorTitleHalf, description,
                   Icon::Critical, Buttons::Ok, std::nullopt});
}

}  // namespace ui
