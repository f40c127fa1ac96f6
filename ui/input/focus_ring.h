#pragma once
// Enter and Shift+Enter move the focus on forms, as Tab and Shift+Tab do: to the next or previous
// control, passing over hidden and disabled ones. The Enter key itself is consumed.
//
// Where a control has explicit neighbours (link(), or the order given to setOrder()), Enter
// goes there; a neighbour that is hidden or disabled passes the move on along its own links, so
// a chain of such controls is skipped. A control without a neighbour in that direction moves in
// the form's tab order. Buttons and multi-line editors keep their own Enter; a check box linked
// into an order moves on along its links.
//
// Option groups (serveGroups) route Enter by what is chosen: from any box of a group to the
// chosen box of the next group.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QAbstractButton;

namespace ui {

class FocusRing : public QObject {
  Q_OBJECT
 public:
  // Serves every control inside `form`.
  explicit FocusRing(QWidget* form);
  ~FocusRing() override;

  // Links each control to the one before and after it, the last back to the first.
  void setOrder(const std::vector<QWidget*>& order);
  // Links each control to the one before and after it, the last back to the first, without a
  // ring or serving (for forms whose own filter asks target()).
  static void linkOrder(const std::vector<QWidget*>& order);
  // The place after `at` (backwards: before) in a ring of `count` places, round from the last to
  // the first as setOrder links controls; from -1 (none of them) the first (backwards: the last).
  // For places that are no widgets of their own, such as the cells of a grid, whose key hook
  // moves itself.
  static int ringStep(int at, int count, bool backwards);
  // Explicit neighbours of one control; nullptr = the tab order in that direction, the control
  // itself = Enter that way keeps the focus where it is.
  static void link(QWidget* control, QWidget* previous, QWidget* next);
  static void unlink(QWidget* control);
  // Enter in this one control moves the focus, also on a form without a ring (the wrapped boxes).
  static void serve(QWidget* control);
  static void unserve(QWidget* control);
  // The controls linked in this order, the last back to the first, each served: Enter moves
  // round them on a form without a ring and leaves every other control's Enter alone.
  static void serveOrder(const std::vector<QWidget*>& order);

  // A control whose neighbour is decided as Enter is pressed: `decide` (backwards: Shift+Enter)
  // gives the control to go to; the control itself keeps the focus where it is, nullptr moves in
  // the tab order.
  static void route(QWidget* control, std::function<QWidget*(bool backwards)> decide);

  // One option group of a form: its boxes, and the box its current choice makes the group's
  // (nullptr: nothing is chosen in it).
  struct OptionGroup {
    std::vector<QWidget*> boxes;
    std::function<QWidget*()> chosen;
  };
  // Enter in any box of a group goes to the chosen box of the next group, from the last group
  // to `after`; Shift+Enter to the previous group's, from the first to `before` (nullptr: round
  // to the last or first group's). A group with nothing chosen takes no focus: Enter towards it
  // keeps the focus where it is. The boxes are served, so the rule holds with a ring or without.
  static void serveGroups(const std::vector<OptionGroup>& groups, QWidget* before, QWidget* after);

  // Where Enter (backwards: Shift+Enter) in `from` sends the focus; nullptr when nowhere.
  static QWidget* target(QWidget* from, bool backwards);
  // Moves the focus from `from`; false when there was nowhere to go.
  static bool move(QWidget* from, bool backwards);
  // Gives `to` the focus as Tab (backwards: Shift+Tab) would, shown as the keyboard's focus: a
  // list box or a button focused by a program's move shows no focus otherwise.
  static void focusByKey(QWidget* to, bool backwards);

  // The next or previous control of `from`'s window in tab order that can take the focus
  // (visible, enabled, taking Tab focus).
  static QWidget* tabNeighbour(QWidget* from, bool backwards);

  // Whether the ring handles Enter in `w` (not in buttons other than linked check boxes,
  // multi-line editors or lists open).
  static bool handlesEnter(const QWidget* w);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> form_;
};

// True for an Enter or Return key press without Ctrl or Alt; `backwards` tells Shift.
bool isEnterKey(const QEvent* event, bool* backwards = nullptr);

// Plain Enter on `button`, focused, presses it, as Space does: for the buttons of dialogs that
// keep Enter from pressing a default button (their boxes move the focus on Enter instead), where
// the keyboard path ends on a button. Shift+Enter is left to the button and its form.
void pressOnEnter(QAbstractButton* button);

}  // namespace ui
