#pragma once
// The named commands of a frame: menu items, menus, tool buttons and panel buttons under the
// control names the programs use (mnu_KKEISAN, mnu_HENSYUU, btnC0, SSCommand1(12)), so the
// enabling tables are data:
//
//   const ui::ActionState kSimple[] = {{"btnC0", false}, {"mnu_LIST", true, false}, ...};
//   frame.actions().apply(kSimple);   // returns the names it does not know
//
// Names compare without regard to case. A name asked for that is not registered is reported:
// apply() and the setters return false for it and it is kept in unknownNames(), so a table that
// names a missing control fails its test instead of doing nothing.
#include <QAction>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

namespace ui {

// One row of an enabling table: a name and what to set (an absent field is left as it is).
struct ActionState {
  QString name;
  std::optional<bool> enabled;
  std::optional<bool> visible;
};

// One command declared as data: its name, caption, shortcut, tip and handler.
struct ActionDef {
  QString name;
  QString caption;
  QKeySequence shortcut = {};
  QString tip = {};
  std::function<void()> handler = {};
};

// "SSCommand1" and 12 -> "SSCommand1(12)", the name of one element of a control array.
QString indexedName(const QString& arrayName, int index);

class ActionRegistry : public QObject {
  Q_OBJECT
 public:
  explicit ActionRegistry(QObject* parent = nullptr);

  // Creates an action owned by the registry.
  QAction* define(const ActionDef& def);
  void define(std::span<const ActionDef> defs);
  // Registers an existing action (a menu's menuAction(), a toolbar's action) or widget (a panel
  // button); a name registered again replaces the earlier entry.
  void add(const QString& name, QAction* action);
  void add(const QString& name, QWidget* widget);

  bool contains(const QString& name) const;
  QAction* action(const QString& name) const;
  QWidget* widget(const QString& name) const;
  QStringList names() const;

  bool setEnabled(const QString& name, bool on);
  bool setVisible(const QString& name, bool on);
  // False also for an unknown name (which is then reported).
  bool isEnabled(const QString& name) const;
  bool isVisible(const QString& name) const;
  // Runs the command as a click would; false when unknown or disabled.
  bool trigger(const QString& name);

  // Applies the rows in order; returns the names it did not know.
  QStringList apply(std::span<const ActionState> table);
  QStringList apply(std::initializer_list<ActionState> table) {
    return apply(std::span<const ActionState>(table.begin(), table.size()));
  }

  // Every unknown name asked for so far, once each.
  const QStringList& unknownNames() const { return unknown_; }
  void clearUnknownNames() { unknown_.clear(); }

 signals:
  void unknownName(const QString& name);

 private:
  struct Entry {
    QString name;
    QPointer<QAction> action;
    QPointer<QWidget> widget;
  };
  const Entry* find(const QString& name) const;
  void report(const QString& name) const;

  std::vector<Entry> entries_;
  mutable QStringList unknown_;
};

}  // namespace ui
