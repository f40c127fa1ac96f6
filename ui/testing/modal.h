#pragma once
// Answering a real modal box in a headless test: the answer is queued before the code that
// opens the box runs, and acts once the box is the active modal widget.
//
//   ui::answerNextMessageBox(QMessageBox::Yes);
//   ui::BoxMessageService().show(...);   // returns Yes
#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace ui {

// Calls `fn` with the next modal widget to come up (polled from the event loop; gives up after
// `attempts` polls, in which case `fn` is not called). Returns at once.
void answerNextModal(std::function<void(QWidget* modal)> fn, int attempts = 500);
// The same for the next modal widget `wanted` accepts, passing over others (a screen that opens
// its second dialog as the first closes, a job's progress window).
void answerNextModalWhere(std::function<bool(QWidget* modal)> wanted, std::function<void(QWidget* modal)> fn,
                          int attempts = 500);
// The same for the next modal dialog of type W.
template <class W>
void answerNextModalOf(std::function<void(W* dialog)> fn, int attempts = 500) {
  answerNextModalWhere([](QWidget* w) { return qobject_cast<W*>(w) != nullptr; },
                       [fn = std::move(fn)](QWidget* w) { fn(qobject_cast<W*>(w)); }, attempts);
}

// Clicks `button` on the next modal QMessageBox (other modal windows, such as a job's progress
// window, are passed over; a button the box lacks closes it as Escape would); `seen`, when given, receives the box's title and
// text ("title\ntext") so the test can check what was asked.
void answerNextMessageBox(QMessageBox::StandardButton button, QString* seen = nullptr);

}  // namespace ui
