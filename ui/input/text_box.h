#pragma once
// The one-line input box of every form: a character filter, a length limit in characters or in
// Shift-JIS bytes, select-all on entry, a display format applied on leaving, and a `left()`
// signal that the leave checks of the screens hang on.
//
// What reaches the filter and the limit: typed characters, input-method commits, pasted and
// dropped text. Text set by code is taken as it is (the screens load stored values that way).
// A character the filter refuses is dropped and said (the box's refusal notice, else what the
// filter takes in words: "「x」は入力できません。\nこの欄には数字・空白を入力して下さい。"); of an
// insertion that would cross the limit, the characters up to the first that does not fit are kept
// (a double-byte character that would need the last byte and one more is refused).
//
// A refusal in a value the user was typing (edited since entering the box) stays pending
// (refusalPending) until the user edits the box again (types on, deletes), or enters it again,
// or leaves it for another input: a screen closing meanwhile (from its close button or
// close box) asks before it saves a value the user may not have finished.
#include <QColor>
#include <QFocusEvent>
#include <QLineEdit>
#include <QString>
#include <functional>

namespace ui {

// A stored fixed-width value shown in a box fills it with its padding blanks up to the box's
// length, so that nothing typed would fit. Drops the blanks at both ends, the cursor staying
// before the same character of the value. True when any were dropped.
bool dropPadding(QLineEdit& box);
// dropPadding when the box has no room left for typing (at its maximum length, nothing
// selected).
bool makeRoomForTyping(QLineEdit& box);

// True when the character may be typed into the box.
using CharFilter = std::function<bool(QChar)>;

class TextBox : public QLineEdit {
  Q_OBJECT
 public:
  enum class Unit { Chars, SjisBytes };
  // The background marks of the standards screens.
  enum class Shade {
    Normal,
    FromStandard,  // light yellow: the value comes from the standard
    NotChosen,     // light red 255,192,192: the option is not chosen
  };

  explicit TextBox(QWidget* parent = nullptr);

  void setFilter(CharFilter filter) {
    filter_ = std::move(filter);
    keyClass_ = -1;
  }
  void clearFilter() {
    filter_ = nullptr;
    keyClass_ = -1;
  }
  bool accepts(QChar c) const { return !filter_ || filter_(c); }
  // Called with a typed or pasted character the filter or the key class refuses, so the screen
  // can say why in its own words (the character is dropped either way). Without one the box
  // says what its filter takes; where: accessibleName(), else "この欄".
  void setRefusalNotice(std::function<void(QChar)> notice) { refusalNotice_ = std::move(notice); }
  // A character was refused in a value the user was typing, and the user has not edited the
  // box since, nor entered it again or left it for another input.
  bool refusalPending() const { return refusalPending_; }
  void clearRefusal() { refusalPending_ = false; }
  // The coding sheets' character class (ui/keys): refused characters are dropped and, below
  // class 100, letters typed in lower case go in as capitals. Replaces the filter and switches
  // the input method off.
  void setKeyClass(int keyClass);
  int keyClass() const { return keyClass_; }

  // 0 = no limit. Not applied to text set by code.
  void setLimit(int n, Unit unit = Unit::Chars);
  int limit() const { return limit_; }
  Unit limitUnit() const { return unit_; }
  // Length of `text` in the limit's unit.
  int measure(const QString& text) const;

  void setSelectAllOnFocus(bool on) { selectAllOnFocus_ = on; }
  bool selectAllOnFocus() const { return selectAllOnFocus_; }

  // A number pattern ("0.0", "#0.0", "####0.00", "#,##0"); empty = none. The text is rewritten
  // in it when the box is left; a text that is not a number stays as it is.
  void setDisplayFormat(const QString& format) { format_ = format; }
  QString displayFormat() const { return format_; }
  // The text in the display format (the text itself when there is none).
  QString formattedText() const;
  // Sets the text in the display format.
  void setFormattedText(const QString& text);

  void setShade(Shade shade);
  Shade shade() const { return shade_; }
  static QColor shadeColour(Shade shade);

  // Inserts `text` at the cursor as typed text is: filtered and cut at the limit. Returns the
  // part that went in.
  QString insertTyped(const QString& text);
  // Replaces the whole text with `text` (its first line) as typing it over the text selected
  // would: what the filter and the limit take goes in; a text they take nothing of leaves the box
  // as it was (the refusal said), one that holds nothing empties it. A pop-up's paste.
  void replaceTyped(const QString& text);

  // Whether the input method may compose into the box (off for code and number boxes, whose
  // filters would refuse its characters anyway).
  void setInputMethodAllowed(bool on) { setAttribute(Qt::WA_InputMethodEnabled, on); }

 signals:
  // The text changed, by the user or by code.
  void changed(const QString& text);
  // The focus left the box for another control of the program. Not raised when a pop-up (a menu,
  // a combo list) or another window (a message box raised by a leave check, another program)
  // took it, so a leave check does not run again because of its own message.
  void left();
  // F1 .. F12 pressed in the box (1 .. 12); the key is consumed.
  void functionKey(int n);
  void doubleClicked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // A pasted or dropped text, at the cursor (replacing the selection): insertTyped. A box whose
  // typed keys go through more than its filter judges it as it judges them.
  virtual void takePasted(const QString& text);

 private:
  // The part of `text` that may go in at the cursor (replacing the selection).
  QString admissible(const QString& text) const;
  // admissible(), after the padding blanks were dropped when they keep some of text out.
  QString admissibleMakingRoom(const QString& text);
  void pasteFiltered();

  // Whether the filter and the key class take a character.
  bool takes(QChar ch) const;
  // Says the first character of text the filter or key class refuses (the notice, else the box's
  // words) and marks the refusal pending.
  void noticeRefused(const QString& text);

  CharFilter filter_;
  std::function<void(QChar)> refusalNotice_;
  int keyClass_ = -1;
  int limit_ = 0;
  Unit unit_ = Unit::Chars;
  // After an insertion that had a character refused: the refusal pending when the user had
  // edited the box since entering it (the insertion's own part counts).
  void settleRefusal();

  bool refusalPending_ = false;
  bool refusedNow_ = false;
  bool editedSinceEntry_ = false;
  bool insertingAfterRefusal_ = false;  // what a refused insertion still takes is no edit on
  bool selectAllOnFocus_ = false;
  bool selectOnRelease_ = false;
  QString format_;
  Shade shade_ = Shade::Normal;
};

// Shift-JIS bytes of a text: ASCII and half-width katakana one byte, everything else two.
int sjisByteLength(const QString& text);

// Whether a box losing the focus was left for another input of the program (not for a button,
// such as 閉じる, nor for a pop-up or another window): the user going on to the next value.
bool leftForAnotherInput(const QFocusEvent& event);

}  // namespace ui
