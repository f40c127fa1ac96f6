#pragma once
// An editable drop-down whose field holds only what its list offers: a bar diameter or count, a
// material, concrete or formwork code. The list stays an aid for typing (a number is typed as
// it stands, a code by its letter), but a value the user typed that no entry holds is refused,
// saying what to type instead ("「2」は「主筋１径」の一覧にありません。\n「主筋１径」には 6・9・10
// ・… のどれかを入力して下さい。", title "確認"): when the box is left for another input, when
// Enter is pressed in it, and when the screen writes its values back (acceptListedTexts). A value
// the program put into the box (a stored code the project no longer selects, shown bare) is no
// typed value: it goes back as it was, and the checks report it. A plain box can be held the
// same way to a list it is given (the simple faces' diameter boxes, which have no drop-down):
// what the user typed into it since the program last set its text is the typed value.
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QStringList>

class QWidget;

namespace ui {

// How a typed text is looked up among the entries.
enum class ListedBy {
  Number,  // equal to an entry but for blanks ("2" and " 2")
  Code,    // equal to an entry's first word ("A" and "A 普通")
};

// Holds an editable box to its entries (the entries it has whenever it is asked); `caption`
// names the field in the refusal. Install it after the screen's own event filters on the box,
// so that a refused Enter stops before the screen moves the focus on.
void holdToEntries(QComboBox& box, ListedBy by, const QString& caption);
// Whether the box was held to its entries.
bool heldToEntries(const QComboBox& box);
// The box may keep its text: not held to its entries, blank, an entry's, or not typed by the
// user since the box was last filled.
bool holdsItsText(const QComboBox& box);
// Refuses the box's text when it may not keep it, giving the box the focus; true when it may.
bool acceptListedText(QComboBox& box);
// The same for a plain box, held to `entries` (their keys as for a combo's entries).
void holdToEntries(QLineEdit& box, const QStringList& entries, ListedBy by, const QString& caption);
// The list a held plain box takes from now on.
void setHeldEntries(QLineEdit& box, const QStringList& entries);
bool heldToEntries(const QLineEdit& box);
bool holdsItsText(const QLineEdit& box);
bool acceptListedText(QLineEdit& box);
// The boxes below `parent` were filled by the program: what they show now is no typed value.
void entriesFilled(QWidget& parent);
// acceptListedText on the boxes below `parent` held to their entries (drop-downs and plain
// boxes), in the order they were made, up to the first refused; true when none is.
bool acceptListedTexts(QWidget& parent);
// Whether every held box below `parent` may keep its text (nothing is said).
bool holdTheirTexts(const QWidget& parent);
// Widens a drop-down so that each of its entries, chosen, shows whole in its field (no wider
// than `widest` pixels): its field scrolls a longer text to the end, cutting off the code it
// starts with. Call it again when the entries change.
void widenToEntries(QComboBox& box, int widest = 320);
// What a held box takes, in words: its entries' numbers or codes, a run of three or more
// consecutive numbers as its ends ("1～99"), joined by "・".
QString listedChoices(const QComboBox& box);

}  // namespace ui
