#pragma once
// An input method's commit into a box whose screen judges typed characters in an event filter.
// A commit (the word chosen in the input method) is no key press, so a filter that reads only
// key presses lets it in whole. Here it is judged as its characters typed one by one would be,
// by the same rule: what the rule refuses stays out (the first refused is the screen's to say),
// what it changes goes in changed (a capital). The box then gets the commit as cut, so the
// composition ends as the commit ends it and nothing composed is left standing in the box.
//
//   if (const auto c = ui::takeCommit(*watched, *event, rule)) {
//     if (c->refused) ...say it, in the words the key path uses...
//     return true;
//   }
//
// A paste or a drop is neither a key press nor a commit, and would go in whole. `takePaste`
// sends its text to the box as a commit, which the same filter then judges as above:
//
//   if (ui::takePaste(*watched, *event)) return true;  // first, before the keys are read
#include <QChar>
#include <QString>
#include <functional>
#include <optional>

class QDropEvent;
class QEvent;
class QInputMethodEvent;
class QLineEdit;
class QObject;
class QPoint;

namespace ui {

// What a box's rule makes of one typed character: the character that goes in (the one typed or
// another), none when it is refused.
using TypedRule = std::function<std::optional<char32_t>(char32_t)>;

struct JudgedCommit {
  QString taken;                 // what goes in
  std::optional<QChar> refused;  // the first character refused (one a QChar can hold)
};

// The commit of an input-method event judged by `rule`, character by character. Control
// characters are no keys and are dropped unsaid. None for an event that commits nothing (a
// composition being shown, any other event) and for the commit takeCommit is passing on.
std::optional<JudgedCommit> judgedCommit(const QEvent& event, const TypedRule& rule);

// judgedCommit, the commit then passed on to `target` (the box or the editable combo the
// filter watches) cut to what was taken, replacing what the original would have replaced.
// `beforeTaking` runs first when something goes in (a list face makes room in a padded box).
// The filter returns true afterwards: the original goes no further. None as for judgedCommit,
// and for a read-only box, which takes no commit anyway.
std::optional<JudgedCommit> takeCommit(QObject& target, QEvent& event, const TypedRule& rule,
                                       const std::function<void()>& beforeTaking = {});

// A paste or a drop into `target` (the box or the editable combo the filter watches), taken:
// its text, as far as its first line break, is sent on to `target` as an input method's commit,
// for the filter to judge as it judges a commit. These are the paste keys (Ctrl+V, Shift+Insert),
// a middle click that pastes the selection (X), a drop of text, and the context menu, whose
// entries that change the text (undo, redo, cut, paste, delete) go to `target` as their keys, so
// that a box whose filter refuses a key refuses its entry too; copy and select all stay as they
// are. False for any other event and for a read-only box, which takes none of them anyway.
bool takePaste(QObject& target, QEvent& event);

// A drop of text at `at` (in `box`'s coordinates) given to `take`, which judges it as it judges
// typed text: the drag over the box ends as its own drop ends it, the box takes the focus as a
// click gives it (what goes in is the user's entry there) and the cursor goes where the text was
// dropped. What the box takes it takes as a copy, so the drag's source loses nothing the box
// refused; a drop of which nothing went in is refused. takePaste and ui::TextBox drop so.
void takeDrop(QLineEdit& box, QDropEvent& drop, const QPoint& at, const std::function<void(const QString&)>& take);

// A composition begun over a selection takes the selected text away as its first character
// shows (the line edit's way), where keys refused leave a selection standing. noteComposition,
// given each input-method event that commits nothing before `box` gets it, keeps what the
// composition took (a composition given up forgets it, as the line edit does); commitEnded,
// after a commit `box` got, puts it back selected when the commit put nothing in and ended the
// composition, as keys refused would have left the box, and forgets it. takeCommit and
// ui::TextBox do both; the commit takeCommit passes on is no event of the box's own.
void noteComposition(QLineEdit& box, const QInputMethodEvent& event);
void commitEnded(QLineEdit& box, bool tookNothing);

}  // namespace ui
