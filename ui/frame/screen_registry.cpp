/*
 * Keeps a list of form names with guarded widget pointers and answers which screens are loaded and
 * which one is in use. The queries rely on prune(), which drops entries whose widget has gone, so
 * the list is mutable and may shrink inside const methods. A name is compared by its trimmed,
 * case-folded key, while names() and nameOf() give it back as it was added. A new entry, a removal
 * and a widget's destruction emit changed().
 */
#include "ui/frame/screen_registry.h"

#include <QApplication>
#include <algorithm>

namespace ui {

ScreenRegistry::ScreenRegistry(QObject* parent) : QObject(parent) {}

QString ScreenRegistry::key(const QString& name) { return name.trimmed().toCaseFolded(); }

void ScreenRegistry::prune() const {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.widget.isNull(); }),
                 entries_.end());
}

void ScreenRegistry::add(const QString& formName, QWidget* widget) {
  if (!widget) return;
  prune();
  for (const Entry& e : entries_)
    if (e.widget == widget) return;
  entries_.push_back({key(formName), formName, widget});
  // QPointers to the widget are already null when destroyed is emitted, so prune() finds its entry
  // here.
  connect(widget, &QObject::destroyed, this, [this] {
    prune();
    emit changed();
  });
  emit changed();
}

void ScreenRegistry::remove(QWidget* widget) {
  prune();
  const auto before = entries_.size();
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [widget](const Entry& e) { return e.widget == widget; }),
                 entries_.end());
  if (entries_.size() != before) {
    // Without this, a removed widget would still cause a changed() when it is destroyed later.
    disconnect(widget, &QObject::destroyed, this, nullptr);
    emit changed();
  }
}

bool ScreenRegistry::isLoaded(const QString& formName) const { return find(formName) != nullptr; }

QWidget* ScreenRegistry::find(const QString& formName) const {
  prune();
  const QString k = key(formName);
  for (const Entry& e : entries_)
    if (e.key == k) return e.widget;
  return nullptr;
}

std::vector<QWidget*> ScreenRegistry::findAll(const QString& formName) const {
  prune();
  const QString k = key(formName);
  std::vector<QWidget*> out;
  for (const Entry& e : entries_)
    if (e.key == k) out.push_back(e.widget);
  return out;
}

int ScreenRegistry::count() const {
  prune();
  return static_cast<int>(entries_.size());
}

QStringList ScreenRegistry::names() const {
  prune();
  QStringList out;
  for (const Entry& e : entries_) out << e.name;
  return out;
}

QString ScreenRegistry::nameOf(const QWidget* widget) const {
  prune();
  for (const Entry& e : entries_)
    if (e.widget == widget) return e.name;
  return QString();
}

QWidget* ScreenRegistry::activeScreen() const {
  prune();
  // Starts at the resolver's widget, or at Qt's active window without a resolver, and climbs to
  // the nearest registered one.
  QWidget* w = resolver_ ? resolver_() : QApplication::activeWindow();
  for (; w; w = w->parentWidget())
    for (const Entry& e : entries_)
      if (e.widget == w) return w;
  return nullptr;
}

QWidget* ScreenRegistry::focusedControl() const {
  QWidget* screen = activeScreen();
  if (!screen) return nullptr;
  QWidget* f = QApplication::focusWidget();
  if (f && (f == screen || screen->isAncestorOf(f))) return f;
  return screen->focusWidget();
}

}  // namespace ui
