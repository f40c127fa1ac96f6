// The application object of both programs: an exception thrown from a click, a timer or a key
// is shown and the program goes on with its window and the text typed in it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

#include "tests/support/screenshot.h"
#include "ui/services/guarded_application.h"
#include "ui/testing/scripted_messages.h"

namespace {

// Throws from a click, a key and a timer in one live window, and checks that a critical box shows
// the error while the window keeps its text. The test runs the Thrower cases in turn on the same
// window, so a later case also meets what the earlier exceptions left behind. The main function
// builds the ui::GuardedApplication first, since Qt needs an application object before any widget.
struct Thrower {
  const char* name;
  std::function<void(QWidget& window, QPushButton& button)> run;
};

TEST(GuardedApplication, AThrowingEventIsShownAndTheWindowKeepsItsData) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* typed = new QLineEdit(&window);
  auto* button = new QPushButton(QStringLiteral("新規作成"), &window);
  layout->addWidget(typed);
  layout->addWidget(button);
  QObject::connect(button, &QPushButton::clicked, [] {
    throw std::logic_error("サーバー「pg:db/vudadi」には、ファイルのフォルダがありません。");
  });
  window.show();
  typed->setText(QStringLiteral("入力中の値"));

  const Thrower cases[] = {
      {"click", [](QWidget&, QPushButton& b) { QTest::mouseClick(&b, Qt::LeftButton); }},
      {"space on the button", [](QWidget&, QPushButton& b) {
         b.setFocus();
         QTest::keyClick(&b, Qt::Key_Space);
       }},
      {"timer", [](QWidget&, QPushButton&) {
         QTimer::singleShot(0, [] { throw std::runtime_error("サーバー「pg:db/vudadi」には、ファイルのフォルダがありません。"); });
         // The timer fires inside the event loop that qWait runs; without the wait the exception
         // would come after the script had been verified.
         QTest::qWait(20);
       }},
  };
  for (const Thrower& c : cases) {
    SCOPED_TRACE(c.name);
    ui::ScriptedMessages boxes;
    boxes.expect({"エラーメッセージ", QStringLiteral("ファイルのフォルダがありません。"), ui::Icon::Critical});
    c.run(window, *button);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(typed->text(), QStringLiteral("入力中の値"));
  }
  EXPECT_EQ(ui::uncaughtErrorText(QStringLiteral("x")),
            QStringLiteral("操作を続けられませんでした。\nx\n画面の入力内容はそのまま残っています。"));
  tests::saveScreenshot(window, "guarded_application_after_throw");
}

}  // namespace

int main(int argc, char** argv) {
  // Set before the application object is built, because Qt chooses its platform plugin in that
  // constructor; a value already in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ui::GuardedApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("ZAV/RC"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
