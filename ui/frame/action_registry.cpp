/*
 * Maps names to actions or widgets, and reads, switches or runs them by name. Lookups by name go
 * through find(), which passes over entries whose object has been deleted, so a destroyed control
 * counts as unknown. Except in contains(), a failed lookup goes to report(), which records the
 * name and emits unknownName(). Entries hold weak pointers: the registry owns the actions made by
 * define(), and add() takes no ownership.
 */
#include "ui/frame/action_registry.h"

#include <QAbstractButton>
#include <QtDebug>

namespace ui {

namespace {
QString folded(const QString& name) { return name.trimmed().toCaseFolded(); }
}  // namespace

QString indexedName(const QString& arrayName, int index) {
  return QStringLiteral("%1(%2)").arg(arrayName).arg(index);
}

ActionRegistry::ActionRegistry(QObject* parent) : QObject(parent) {}

// The result points into entries_, so a later add() can invalidate it; use it before anything else
// is registered.
const ActionRegistry::Entry* ActionRegistry::find(const QString& name) const {
  const QString k = folded(name);
  for (const Entry& e : entries_)
    if (folded(e.name) == k && (e.action || e.widget)) return &e;
  return nullptr;
}

void ActionRegistry::report(const QString& name) const {
  if (!unknown_.contains(name, Qt::CaseInsensitive)) {
    unknown_ << name;
    qWarning().noquote() << "no command named" << name;
  }
  // The signal goes out on every miss, although the log gets a name once until the list is
  // cleared. The cast is needed because lookups are const and the signal is not.
  emit const_cast<ActionRegistry*>(this)->unknownName(name);
}

QAction* ActionRegistry::define(const ActionDef& def) {
  auto* a = new QAction(def.caption, this);
  a->setObjectName(def.name);
  if (!def.shortcut.isEmpty()) a->setShortcut(def.shortcut);
  if (!def.tip.isEmpty()) a->setToolTip(def.tip);
  // The handler is copied into the connection, so the definition may be a temporary.
  if (def.handler) connect(a, &QAction::triggered, this, [h = def.handler] { h(); });
  add(def.name, a);
  return a;
}

void ActionRegistry::define(std::span<const ActionDef> defs) {
  for (const ActionDef& d : defs) define(d);
}

void ActionRegistry::add(const QString& name, QAction* action) {
  const QString k = folded(name);
  // Dropping the old entry first keeps one entry per name, whatever its case; the replaced object
  // itself is not deleted.
  std::erase_if(entries_, [&k](const Entry& e) { return folded(e.name) == k; });
  entries_.push_back({name, action, nullptr});
}

void ActionRegistry::add(const QString& name, QWidget* widget) {
  const QString k = folded(name);
  std::erase_if(entries_, [&k](const Entry& e) { return folded(e.name) == k; });
  entries_.push_back({name, nullptr, widget});
}

bool ActionRegistry::contains(const QString& name) const { return find(name) != nullptr; }

// A name registered for a widget gives null here without a report, since the name is known.
QAction* ActionRegistry::action(const QString& name) const {
  const Entry* e = find(name);
  if (!e) report(name);
  return e ? e->action.data() : nullptr;
}

QWidget* ActionRegistry::widget(const QString& name) const {
  const Entry* e = find(name);
  if (!e) report(name);
  return e ? e->widget.data() : nullptr;
}

QStringList ActionRegistry::names() const {
  QStringList out;
  for (const Entry& e : entries_)
    if (e.action || e.widget) out << e.name;
  return out;
}

bool ActionRegistry::setEnabled(const QString& name, bool on) {
  const Entry* e = find(name);
  if (!e) {
    report(name);
    return false;
  }
  if (e->action) e->action->setEnabled(on);
  if (e->widget) e->widget->setEnabled(on);
  return true;
}

bool ActionRegistry::setVisible(const QString& name, bool on) {
  const Entry* e = find(name);
  if (!e) {
    report(name);
    return false;
  }
  if (e->action) e->action->setVisible(on);
  if (e->widget) e->widget->setVisible(on);
  return true;
}

bool ActionRegistry::isEnabled(const QString& name) const {
  const Entry* e = find(name);
  if (!e) {
    report(name);
    return false;
  }
  return e->action ? e->action->isEnabled() : e->widget->isEnabled();
}

bool ActionRegistry::isVisible(const QString& name) const {
  const Entry* e = find(name);
  if (!e) {
    report(name);
    return false;
  }
  // A widget counts as visible when it is not hidden itself, whether or not its window shows yet.
  return e->action ? e->action->isVisible() : !e->widget->isHidden();
}

bool ActionRegistry::trigger(const QString& name) {
  const Entry* e = find(name);
  if (!e) {
    report(name);
    return false;
  }
  if (e->action) {
    if (!e->action->isEnabled()) return false;
    // The handler may register names and so move the entries; e is not used after this call.
    e->action->trigger();
    return true;
  }
  if (!e->widget->isEnabled()) return false;
  if (auto* b = qobject_cast<QAbstractButton*>(e->widget.data())) {
    b->click();
    return true;
  }
  // A known widget that is not a button cannot be clicked, so this is false without a report.
  return false;
}

QStringList ActionRegistry::apply(std::span<const ActionState> table) {
  QStringList missing;
  for (const ActionState& row : table) {
    const Entry* e = find(row.name);
    if (!e) {
      report(row.name);
      missing << row.name;
      continue;
    }
    // This tests whether the row has a value, not what it is: false still disables, an absent
    // value changes nothing.
    if (row.enabled) setEnabled(row.name, *row.enabled);
    if (row.visible) setVisible(row.name, *row.visible);
  }
  return missing;
}

}  // namespace ui
