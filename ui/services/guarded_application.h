#pragma once
// The application object of both programs. An exception that leaves a slot, a timer or an event
// handler would pass through Qt's event loop, which cannot carry it, and end the program with
// every open window and what is typed in them. Here it stops at the event's delivery: the error
// is shown (uncaughtErrorText, critical, "エラーメッセージ") and the program goes on with its
// windows and their data as they were when the event came. Its windows are drawn in the control
// layer's style (ui/widgets/control_style.h).
#include <QApplication>
#include <QString>
#include <exception>

namespace ui {

class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// What the box of an exception stopped at the event loop says: that the operation stopped, why
// (the exception's text), and that the data on the screens is kept.
QString uncaughtErrorText(const QString& what);

}  // namespace ui
