#include "ui/testing/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <memory>

namespace ui {

namespace {

struct Waiter {
  std::function<bool(QWidget*)> wanted;
  std::function<void(QWidget*)> fn;
};

// One poll of the event loop; runs again until the wanted modal widget is up or the attempts
// are spent. A modal window already up (a job's progress window) is passed over.
void poll(std::shared_ptr<Waiter> waiter, int attemptsLeft) {
  QTimer::singleShot(10, qApp, [waiter, attemptsLeft] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && waiter->wanted(modal)) {
      waiter->fn(modal);
      return;
    }
    if (attemptsLeft > 1) poll(waiter, attemptsLeft - 1);
  });
}

}  // namespace

void answerNextModal(std::function<void(QWidget*)> fn, int attempts) {
  poll(std::make_shared<Waiter>(Waiter{[](QWidget*) { return true; }, std::move(fn)}), attempts);
}

void answerNextModalWhere(std::function<bool(QWidget*)> wanted, std::function<void(QWidget*)> fn, int attempts) {
  poll(std::make_shared<Waiter>(Waiter{std::move(wanted), std::move(fn)}), attempts);
}

void answerNextMessageBox(QMessageBox::StandardButton button, QString* seen) {
  auto fn = [button, seen](QWidget* modal) {
    auto* box = static_cast<QMessageBox*>(modal);
    if (seen) *seen = box->windowTitle() + QLatin1Char('\n') + box->text();
    if (QAbstractButton* b = box->button(button))
      b->click();
    else
      box->reject();
  };
  poll(std::make_shared<Waiter>(
           Waiter{[](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; }, fn}),
       500);
}

}  // namespace ui
