#pragma once
// The one-mark dialog of a list: the mark of the sheet's active row in labelled controls, read
// from the mark's sheet rows and written back into them (never into the table): on "▲"/"▼"
// before it moves to the previous or next mark, on "上書" before the sheet saves, and when it
// closes. "基準値表示" shows beside blank fields the defaults that apply, "非表示" hides them. The
// controls filter what is typed, Enter and Shift+Enter move round the list's order, a storey
// box and the mark box tidy their text when they lose the focus. A list gives its field map and
// rules and lays the controls out; a list with a record codec of its own gives no field map,
// makes its controls itself (addControl, addPanel) and reads and writes the mark in readMark
// and writeMark. A list may refuse a mark its record cannot hold (writeMark false, after saying
// why): then nothing goes back, and the dialog neither moves, nor saves, nor closes. A refused
// key is said with what its field takes; closing right after one asks before the mark goes back.
// What an input method commits, and what is pasted or dropped, is filtered by the same rules,
// character by character.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "estimator/lists/common/list_defaults.h"
#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/common/screens/list_sheet.h"
#include "estimator/lists/common/screens/mark_controls.h"
#include "estimator/project/screens/screen_context.h"
#include "ui/widgets/box_places.h"

namespace estimator::lists::common::screens {

// A length the dialog takes in metres and the sheet keeps in three cells (metre_cells.h): the
// box, its cells (on line `line` from cell `first`) and what 0 is stored as. A box above 9.99 m
// refuses the mark with `tooLong` (title "入力エラー") on every way it would go back.
struct MetreBox {
  std::string control;
  int line = 0, first = 0;
  std::string zero = "   ";
};

struct MarkDialogSpec {
  QString formName;   // "Frm_L1_Sub"
  QString caption;    // "基礎リストサブ"
  const std::vector<MarkField>* fields = nullptr;  // none: the list makes its controls
  int rowsPerMark = 1;
  int cells = 0;                       // cells of a row image
  std::vector<MarkCells> written;      // the cells written back (line, first, last)
  std::vector<MarkCells> blanks;       // of those, the ones that belong to no field
  int seqLine = 0, seqFirst = 0, seqWidth = 4;
  std::string singleEntry;             // the single-bar instruction's entry, if any
  std::string markControl = "Text1";  // focused after a move; empty: none
  std::string markBox;                // the mark, tidied when left; empty: markControl
  int markWidth = 8;
  bool horizontalStoreys = false;      // the storey lists prefer 階水平
  int storeyTableEndCell = 6;          // the open storey table's rows end at one blank in cells 3 to this
  std::vector<std::string> panels;     // the controls with a default panel
  std::vector<std::string> clickedPanels;  // of those, the ones a click hides, the cursor to their box
  std::function<std::optional<char32_t>(std::string_view control, char32_t ch)> key;
  // The controls Enter goes round (Shift+Enter backwards) on ui::FocusRing; Enter in any other
  // control stays.
  std::vector<std::string> enterOrder;
  // A control off enterOrder that still moves on Enter: its Enter and Shift+Enter targets.
  std::map<std::string, std::pair<std::string, std::string>, std::less<>> offOrderEnter;
  std::function<int(std::string_view control)> maxLength;
  std::function<std::vector<std::pair<std::string, std::string>>(const MarkTexts&, const List_DefDisp&)> defaults;
  std::vector<MetreBox> metreBoxes;  // the first too long one is named
  std::string metreTooLong;          // the refusal's text
};

class MarkDialog : public QDialog {
  Q_OBJECT
 public:
  MarkDialog(project::screens::ScreenContext& context, ListSheet& sheet, MarkDialogSpec setup, QWidget* parent = nullptr);
  ~MarkDialog() override;

  void Get_Ssp();  // the mark of the sheet's active row into the controls
  // The controls into the mark's rows; false when the list refused the mark (nothing written).
  bool SSP_PRN();
  // Closes as the close box does (the mark written back first); false when the mark was refused.
  bool requestClose() { return close(); }
  // The storey lists filled anew, each box keeping its storey; done whenever the dialog becomes
  // active, so storeys edited meanwhile are offered.
  virtual void refillStoreys();

  QWidget* control(std::string_view name) const { return controls_.find(name); }
  // The field a control edits; none for a list that makes its controls itself.
  const MarkField* field(std::string_view control) const {
    if (!setup_.fields) return nullptr;
    for (const MarkField& f : *setup_.fields)
      if (f.control == control) return &f;
    return nullptr;
  }
  // The error list's field: the control of `column`, else of the mark's cell (line, cell)
  // (namedField); false: none.
  bool goToField(std::string_view column, int line, int cell);
  QString text(std::string_view name) const { return controls_.text(name); }
  virtual void setText(std::string_view name, const QString& text);
  QLabel* defaultPanel(std::string_view name) const;
  void showDefaults();
  void hideDefaults();
  // Simple mode: the dialog moves to no other mark and saves nothing itself.
  void setSimpleMode(const QString& caption);

  // The first sheet row of the mark shown.
  int firstRow() const;

  QLabel* SeqLabel = nullptr;
  QPushButton* Command1 = nullptr;  // 閉じる
  QPushButton* Command2 = nullptr;  // 上書
  QPushButton* Cmd_Pre = nullptr;   // ▲
  QPushButton* Cmd_Next = nullptr;  // ▼
  QPushButton* Command3 = nullptr;  // 基準値表示
  QPushButton* Command4 = nullptr;  // 非表示

 signals:
  // The dialog moved to another mark or wrote its mark back.
  void markChanged();

 protected:
  // The mark's rows into the controls, and the controls into the rows (the rows as wide as the
  // sheet's; only the cells of `written` go back). By default through the field map. writeMark
  // false: the mark is refused (the list said why) and its rows stay as they were.
  virtual void readMark(const std::vector<std::u32string>& lines);
  virtual bool writeMark(std::vector<std::u32string>& lines);
  // What "基準値表示" shows, by control, for the tables read for this press.
  virtual std::vector<std::pair<std::string, std::string>> shownDefaults(const List_DefDisp& tables);
  // A control or a default panel the list made itself.
  void addControl(const std::string& name, QWidget* w) { controls_.add(name, w); }
  // Enter in control `name` (backward: Shift+Enter): the focus round the dialog's enterOrder on
  // ui::FocusRing, passing over hidden and disabled controls; a control off the order keeps it.
  void enterToNeighbour(std::string_view name, bool backward);
  void addPanel(const std::string& name, QLabel* panel) { panels_.emplace(name, panel); }
  // The entry of a control: a key taken into it, a key refused in it (and said) after others
  // were taken, which closing asks about until the user types on in it (noteTaken), enters a
  // control again (noteEntered, the user's own focus moves only) or leaves it for another input.
  void noteRefused(const std::string& name) {
    if (typedIn_ == name) refusedIn_ = name;
  }
  void noteTaken(const std::string& name) {
    typedIn_ = name;
    if (refusedIn_ == name) refusedIn_.clear();
  }
  void noteEntered(const std::string&) {
    typedIn_.clear();
    refusedIn_.clear();
  }
  void noteLeft(const std::string& name) {
    if (refusedIn_ == name) refusedIn_.clear();
  }
  // Whether closing asks before it writes a box in which the last key was refused; a list whose
  // dialog always writes its boxes as they stand asks nothing.
  virtual bool asksAboutARefusedBox() const { return true; }
  // After a mark was read into the controls (the list's own rules: its shape, …).
  virtual void afterRead() {}
  // A control changed its text.
  virtual void controlChanged(const std::string& name) { (void)name; }
  // The controls of the table (ui::layOutCells), each with its default panel, and the texts into
  // the grids of their blocks (the grids already in their widgets); `panelSpacing` between a
  // control and its panel (-1: the style's).
  void layOutBoxes(std::span<const ui::DialogBox> boxes, std::span<QGridLayout* const> blocks,
                   std::span<const ui::FaceText> texts, int panelSpacing = -1);
  // The dialog's layout with its buttons' row on top.
  QVBoxLayout* layoutWithButtons();
  // Rows 0-2 of columns 0-1 of `g`: SEQ, the mark box, and the storeys "from ～ to" (`before`
  // the first storey box, `between` the two).
  void seqMarkAndStoreys(QGridLayout* g, const std::string& mark, const std::string& from, const std::string& to,
                         const QString& before = {}, const QString& between = QStringLiteral("～"));
  const MarkDialogSpec& setup() const { return setup_; }
  ListSheet* sheet() const { return sheet_; }
  project::screens::ScreenContext& context() { return ctx_; }

  void closeEvent(QCloseEvent* e) override;
  // Escape closes as the close box does, so it writes the mark back too.
  void reject() override { close(); }
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* e) override;

 private:
  void makeControls();
  void move(int marks);
  void updateButtons();
  std::string nameOf(QObject* o) const;

  project::screens::ScreenContext& ctx_;
  QPointer<ListSheet> sheet_;
  MarkDialogSpec setup_;
  MarkControls controls_;
  std::map<QObject*, std::string> names_;
  std::map<std::string, QLabel*, std::less<>> panels_;
  bool simple_ = false;
  bool ringLinked_ = false;  // the controls are the list's, made after the base: linked on first use
  // The control a refused key was typed into, until the user types on in it or goes to another
  // control; closing asks before it writes the mark back.
  std::string refusedIn_;
  std::string typedIn_;
  // A character typed or committed into the control and refused by the list's key rule.
  void sayRefused(const std::string& name, QChar refused);
  MarkTexts read_;  // the mark as read: a stored value the user leaves is written back as it was
};

}  // namespace estimator::lists::common::screens
