#include "estimator/project/header/screens/storey/editor_keys.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace estimator::project::header::screens::storey {

EditorKeys::EditorKeys(ui::Grid& grid, std::function<ui::KeyResult(ui::KeyPress&)> hook)
    : QObject(&grid), viewport_(grid.view()->viewport()), hook_(std::move(hook)) {
  viewport_->installEventFilter(this);
}

bool EditorKeys::eventFilter(QObject* watched, QEvent* event) {
  QWidget* viewport = viewport_.data();
  if (!viewport) return false;
  if (watched == viewport) {
    // The child is still being built when it is added: what it is shows when it takes keys.
    if (event->type() == QEvent::ChildAdded) static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    return false;
  }
  if (event->type() != QEvent::KeyPress || forwarding_ || !hook_) return false;
  auto* editor = qobject_cast<QLineEdit*>(watched);
  if (!editor || editor->parent() != viewport) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Enter is the hook's too, whether or not the keyboard gave it a text.
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (key->text().isEmpty() && !enter) return false;
  const QChar typed = enter ? QLatin1Char('\r') : key->text().at(0);
  ui::KeyPress press{typed, key->modifiers()};
  if (hook_(press) != ui::KeyResult::Pass || press.ch.isNull()) return true;
  if (press.ch == typed) return false;
  forwarding_ = true;
  QKeyEvent changed(QEvent::KeyPress, key->key(), key->modifiers(), QString(press.ch));
  QCoreApplication::sendEvent(editor, &changed);
  forwarding_ = false;
  return true;
}

}  // namespace estimator::project::header::screens::storey
