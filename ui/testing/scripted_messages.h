#pragma once
// A MessageService for tests: each box must have been announced with expect(), in order.
//
//   ui::ScriptedMessages boxes;                 // in place until it goes out of scope
//   boxes.expect({"確認", "削除しますか", ui::Icon::Exclamation, ui::Buttons::YesNo}, ui::Answer::Yes);
//   screen.deleteRows();
//   EXPECT_TRUE(boxes.verify()) << boxes.report();
//
// A box that does not match the next expectation is recorded as unexpected and answered as if
// closed without a choice (Cancel, else No, else Ok); verify() then fails, as it does while an
// expectation is still unmet.
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/services/message_service.h"
#include "ui/services/service_scope.h"

namespace ui {

struct ExpectedMessage {
  QString title = {};         // empty: any title
  QString textContains = {};  // empty: any text
  std::optional<Icon> icon = std::nullopt;
  std::optional<Buttons> buttons = std::nullopt;

  bool matches(const Message& message) const;
  QString describe() const;
};

class ScriptedMessages : public MessageService {
 public:
  ScriptedMessages();
  ~ScriptedMessages() override;

  // `answer`: the button to press; none = the box's first button (OK or Yes).
  ScriptedMessages& expect(const ExpectedMessage& expected, std::optional<Answer> answer = std::nullopt);

  // Every box shown, in order (titles resolved).
  const std::vector<Message>& shown() const { return shown_; }
  const std::vector<Message>& unexpected() const { return unexpected_; }
  int pending() const { return static_cast<int>(expected_.size()); }

  // True when every expectation was met and no other box came up.
  bool verify() const;
  // What went wrong, one line per fault; empty when verify() holds.
  std::string report() const;

 protected:
  Answer present(const Message& message) override;

 private:
  struct Entry {
    ExpectedMessage expected;
    std::optional<Answer> answer;
  };
  std::deque<Entry> expected_;
  std::vector<Message> shown_;
  std::vector<Message> unexpected_;
  QStringList faults_;
  ServiceScope<MessageService> scope_;
};

QString describe(const Message& message);

}  // namespace ui
