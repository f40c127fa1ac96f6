/*
 * Shows one mark of a list sheet in labelled controls and carries the edits back into the sheet's
 * grid. The constructor builds the buttons and, where the spec has a field map, the controls;
 * Get_Ssp then fills them from the rows at the active cell. SSP_PRN goes the other way, and
 * moving, saving and closing each call it first and stop when it returns false. The event filter
 * finds the control behind an event through names_ and applies the key rule, the Enter order and
 * the tidying on leaving. The texts kept in read_ and the refused key kept in refusedIn_ link
 * reading and typing to the later checks.
 */
#include "estimator/lists/common/screens/mark_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <algorithm>

#include "estimator/lists/common/metre_cells.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/records/record_layout.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/frame/unfinished_entry.h"
#include "ui/grid/grid.h"
#include "ui/input/focus_ring.h"
#include "ui/input/listed_combo.h"
#include "ui/input/number_combo.h"
#include "ui/input/refusal.h"
#include "ui/input/text_box.h"
#include "ui/input/typed_commit.h"
#include "ui/services/message_service.h"

namespace estimator::lists::common::screens {

namespace {

using ::estimator::shell::window_helpers::qt;

}  // namespace

// The spec is moved into setup_, so the body reads only setup_. No mark is read here: the controls
// stay empty until Get_Ssp is called. A list without a field map has no controls when this returns
// and adds them in its own constructor.
MarkDialog::MarkDialog(project::screens::ScreenContext& context, ListSheet& sheet, MarkDialogSpec setup, QWidget* parent)
    : QDialog(parent), ctx_(context), sheet_(&sheet), setup_(std::move(setup)) {
  setObjectName(setup_.formName);
  setWindowTitle(setup_.caption);
  SeqLabel = new QLabel(this);
  SeqLabel->setObjectName(QStringLiteral("Label1(53)"));
  Command1 = new QPushButton(QStringLiteral("閉じる"), this);
  Command2 = new QPushButton(QStringLiteral("上書"), this);
  Cmd_Pre = new QPushButton(QStringLiteral("▲"), this);
  Cmd_Next = new QPushButton(QStringLiteral("▼"), this);
  Command3 = new QPushButton(QStringLiteral("基準値表示"), this);
  Command4 = new QPushButton(QStringLiteral("非表示"), this);
  for (QPushButton* b : {Command1, Command2, Cmd_Pre, Cmd_Next, Command3, Command4}) {
    // Without this QDialog would let Enter press a button. With TabFocus a click leaves the focus
    // where it is, so the box being typed in stays the focus widget.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
  }
  connect(Command1, &QPushButton::clicked, this, &QDialog::close);
  connect(Command2, &QPushButton::clicked, this, [this] {
    shell::codingsheet::BusyCursor busy;
    // Written back while the dialog takes the focus, so a refusal puts it on its box; the box
    // being typed in keeps it across the save (the buttons take none), so typing goes on there.
    if (!SSP_PRN() || !sheet_) return;
    // Disabling the dialog takes the focus from its boxes, so the box is remembered first. The
    // QPointer turns null should the box be deleted during the save.
    const QPointer<QWidget> typing = focusWidget();
    setEnabled(false);
    sheet_->Data_Output();
    setEnabled(true);
    // A focus set elsewhere in the meantime is left alone. The reason given is one userFocus
    // rejects, so this return does not count as the user entering the box and does not reach
    // noteEntered.
    if (typing && !focusWidget()) typing->setFocus(Qt::ActiveWindowFocusReason);
  });
  connect(Cmd_Pre, &QPushButton::clicked, this, [this] { move(-1); });
  connect(Cmd_Next, &QPushButton::clicked, this, [this] { move(1); });
  connect(Command3, &QPushButton::clicked, this, &MarkDialog::showDefaults);
  connect(Command4, &QPushButton::clicked, this, &MarkDialog::hideDefaults);
  makeControls();
}

MarkDialog::~MarkDialog() = default;

// False when there is no field map, no matching field, no control for it, or the control is
// disabled; the focus then stays where it was.
bool MarkDialog::goToField(std::string_view column, int line, int cell) {
  const MarkField* f = setup_.fields ? namedField(*setup_.fields, column, line, cell) : nullptr;
  QWidget* w = f ? control(f->control) : nullptr;
  if (!w || !w->isEnabled()) return false;
  w->setFocus();
  return true;
}

// Without a field map nothing is made here, the default panels included, so such a list must add
// both itself.
void MarkDialog::makeControls() {
  if (!setup_.fields) return;
  const ProjectLists lists = readProjectLists(ctx_, setup_.horizontalStoreys, setup_.storeyTableEndCell);
  for (const MarkField& f : *setup_.fields) {
    QWidget* w = nullptr;
    if (f.kind == MarkControl::Text) {
      auto* e = new QLineEdit(this);
      // A limit of 0 or less leaves the line edit at its own default length.
      if (setup_.maxLength && setup_.maxLength(f.control) > 0) e->setMaxLength(setup_.maxLength(f.control));
      e->installEventFilter(this);
      names_[e] = f.control;
      connect(e, &QLineEdit::textChanged, this, [this, n = f.control] { controlChanged(n); });
      w = e;
    } else if (f.kind == MarkControl::Check) {
      auto* b = new QCheckBox(this);
      b->installEventFilter(this);
      names_[b] = f.control;
      w = b;
    } else {
      auto* c = new QComboBox(this);
      c->setEditable(true);
      c->setInsertPolicy(QComboBox::NoInsert);
      if (f.kind == MarkControl::Single) c->addItems({QString(), qt(setup_.singleEntry)});
      else if (f.kind == MarkControl::Shape) {
        c->addItem(QString());
        // One blank and the ten letters A to J, eleven entries in all.
        for (char l = 'A'; l <= 'J'; ++l) c->addItem(QString(QChar(l)));
      } else {
        c->addItems(listOf(lists, f.kind));
      }
      if (f.kind == MarkControl::Count || f.kind == MarkControl::Diameter) ui::keepTypedNumbers(*c);
      // Both the combo and its line edit are watched, since keys typed into an editable combo
      // arrive at the line edit. Qt runs the filter installed last first, which is why the order
      // against holdToEntries below matters.
      c->installEventFilter(this);
      c->lineEdit()->installEventFilter(this);
      // A diameter, a count or a code holds only what its list offers (after the dialog's
      // filters, so a refused Enter stays in the box).
      if (f.kind == MarkControl::Count || f.kind == MarkControl::Diameter)
        ui::holdToEntries(*c, ui::ListedBy::Number, qt(f.column));
      else if (f.kind == MarkControl::Concrete || f.kind == MarkControl::Formwork || f.kind == MarkControl::Grade)
        ui::holdToEntries(*c, ui::ListedBy::Code, qt(f.column));
      // Both objects lead to the same control name, so an event on either one is judged by the
      // same field's rules.
      names_[c] = f.control;
      names_[c->lineEdit()] = f.control;
      // Connected after the entries are added, so filling the list does not call controlChanged
      // while the dialog is still being constructed.
      connect(c, &QComboBox::currentTextChanged, this, [this, n = f.control] { controlChanged(n); });
      // Unlike currentTextChanged, activated comes only from a choice by the user, so reading a
      // mark into the box does not hide its default.
      connect(c, &QComboBox::activated, this, [this, n = f.control] {
        if (QLabel* p = defaultPanel(n)) p->hide();
      });
      w = c;
    }
    w->setObjectName(qt(f.control));
    // Wide enough for the field, so the dialog reads like the sheet it edits.
    switch (f.kind) {
      // 22 pixels and 9 for each character: a field of width 8 gets 94. A width of 0 counts as 1
      // and gets 31.
      case MarkControl::Text: w->setFixedWidth(22 + 9 * std::max(1, f.width)); break;
      case MarkControl::Storey: case MarkControl::Diameter: case MarkControl::Count: case MarkControl::Shape:
        w->setFixedWidth(60);
        break;
      case MarkControl::Grade: case MarkControl::Concrete: case MarkControl::Formwork: w->setFixedWidth(112); break;
      case MarkControl::Element: w->setFixedWidth(140); break;
      case MarkControl::Single: w->setFixedWidth(100); break;
      case MarkControl::Check: break;
    }
    controls_.add(f.control, w);
  }
  for (const std::string& name : setup_.panels) {
    auto* panel = new QLabel(this);
    panel->setObjectName(qt(name) + QStringLiteral("_default"));
    panel->setStyleSheet(QStringLiteral("QLabel { background: #ffffc0; color: #000080; border: 1px solid #a0a0a0; }"));
    panel->setMinimumWidth(60);
    panel->hide();
    // A QLabel has no clicked signal, so its mouse presses are caught in eventFilter.
    if (std::find(setup_.clickedPanels.begin(), setup_.clickedPanels.end(), name) != setup_.clickedPanels.end())
      panel->installEventFilter(this);
    panels_.emplace(name, panel);
  }
}

namespace {
// A focus move of the user's own, not a pop-up's or another window's coming and going.
bool userFocus(Qt::FocusReason reason) { return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason; }
}  // namespace

// An empty name means the object is no control of the field map; eventFilter hands such events
// straight to QDialog.
std::string MarkDialog::nameOf(QObject* o) const {
  const auto it = names_.find(o);
  return it == names_.end() ? std::string() : it->second;
}

// The field's kind decides how the value goes into its control, so the map is searched first. A
// name without a field is ignored.
void MarkDialog::setText(std::string_view name, const QString& value) {
  if (!setup_.fields) return;
  for (const MarkField& f : *setup_.fields)
    if (f.control == name) {
      controls_.setText(name, value, f.kind);
      return;
    }
}

QLabel* MarkDialog::defaultPanel(std::string_view name) const {
  const auto it = panels_.find(name);
  return it == panels_.end() ? nullptr : it->second;
}

// The row follows the sheet's active cell at the moment of the call, and nothing remembers which
// mark was read. The active cell must therefore stay within the mark between Get_Ssp and SSP_PRN,
// or the texts shown would go into another mark's rows. An active row below 1 counts as row 1.
int MarkDialog::firstRow() const {
  if (!sheet_) return 1;
  return sheet_->markRow(std::max(1, sheet_->SS->activeCell().row));
}

// Takes one image for each row of the mark: with three rows per mark and the first at 4, rows 4, 5
// and 6. The list's hook afterRead runs when all controls are filled.
void MarkDialog::Get_Ssp() {
  if (!sheet_) return;
  const int r = firstRow();
  std::vector<std::u32string> lines;
  for (int k = 0; k < setup_.rowsPerMark; ++k)
    lines.push_back(sheet_->sheet()->layout().rowImage(*sheet_->SS, r + k).toStdU32String());
  readMark(lines);
  ui::entriesFilled(*this);  // the mark read is no typed value
  // Taken from the controls, not from the rows, so writeMark compares texts that went through the
  // same conversion. Taken before afterRead, so a text changed there counts as changed.
  if (setup_.fields) read_ = controls_.texts(*setup_.fields);
  afterRead();
  updateButtons();
}

// Uses the field map unchecked, so a list without one must override this and writeMark.
void MarkDialog::readMark(const std::vector<std::u32string>& lines) {
  const MarkTexts texts = readMarkFields(*setup_.fields, lines, setup_.singleEntry);
  controls_.setTexts(*setup_.fields, texts);
  // The sequence line is held to the mark's last row: a seqLine of 2 in a mark of two rows reads
  // lines[1].
  const std::u32string& seqLine = lines[std::size_t(std::min(setup_.seqLine, setup_.rowsPerMark - 1))];
  SeqLabel->setText(qt(markCells(seqLine, setup_.seqFirst, setup_.seqWidth)).trimmed());
  // The sheet holds these lengths in hundredths of a metre.
  for (const MetreBox& m : setup_.metreBoxes)
    setText(m.control, qt(metreText(markCells(lines[std::size_t(m.line)], m.first, 3))));
}

// All checks come before the first change to lines, so a refusal leaves the rows as they were
// given. The first failing box gets the focus.
bool MarkDialog::writeMark(std::vector<std::u32string>& lines) {
  for (const MetreBox& m : setup_.metreBoxes)
    if (metreTooLong(text(m.control).toStdString())) {
      ui::messages().show({QStringLiteral("入力エラー"), qt(setup_.metreTooLong), ui::Icon::Critical});
      if (QWidget* box = control(m.control)) box->setFocus();
      return false;
    }
  const MarkTexts texts = controls_.texts(*setup_.fields);
  // A text its field cannot hold is refused, never stored cut.
  for (const MarkField& f : *setup_.fields) {
    // The other kinds are not measured here; the boxes held to a list are checked by
    // acceptListedTexts in SSP_PRN.
    if (f.kind != MarkControl::Text && f.kind != MarkControl::Diameter && f.kind != MarkControl::Count) continue;
    // A metre box shows a length such as "1.25", longer than the three cells it is kept in, so the
    // width test would refuse it; metreTooLong has judged it above.
    if (std::any_of(setup_.metreBoxes.begin(), setup_.metreBoxes.end(),
                    [&f](const MetreBox& m) { return m.control == f.control; }))
      continue;
    const auto it = texts.find(f.control);
    if (it == texts.end()) continue;
    // A pasted "D22" is no diameter: the field says what to type.
    const auto was = read_.find(f.control);
    // A stored text that is no number passes as long as it equals what Get_Ssp read, so an old
    // mark can still be closed or left. Once edited, it must be a number.
    const bool untouched = was != read_.end() && was->second == it->second;
    if ((f.kind == MarkControl::Diameter || f.kind == MarkControl::Count) && notANumber(it->second) && !untouched) {
      ui::refuse(qt(numberFieldText(f.column, f.kind == MarkControl::Diameter)));
      if (QWidget* box = control(f.control)) box->setFocus();
      return false;
    }
    // Counted in code points after trimSpaces, so a character outside the basic plane counts once.
    // With a width of 3, "123" passes and "1234" is refused.
    if (int(shell::records::codePoints(shell::trimSpaces(it->second)).size()) <= f.width) continue;
    ui::refuse(QStringLiteral("「%1」は %2 文字までしか入力できません。").arg(qt(f.column)).arg(f.width));
    if (QWidget* box = control(f.control)) box->setFocus();
    return false;
  }
  // The fields go in first and the metre cells after them, so the converted length wins where both
  // cover the same cells.
  writeMarkFields(*setup_.fields, texts, lines, setup_.cells, setup_.blanks);
  for (const MetreBox& m : setup_.metreBoxes) {
    const std::string metres = text(m.control).toStdString();
    const std::optional<std::string> cells = metreCells(metres, m.zero);
    // A length that is no number goes back as its first three characters, right-aligned.
    const std::u32string c = shell::records::codePoints(cells ? *cells : fieldCells(metres, 3, true));
    std::u32string& row = lines[std::size_t(m.line)];
    // A short row is padded so that the three writes below have places to go. This holds only
    // while m.first + 2 is no more than setup_.cells.
    if (row.size() < std::size_t(setup_.cells)) row.resize(std::size_t(setup_.cells), U' ');
    // Cells count from 1 and the string from 0: a first cell of 10 fills indexes 9, 10 and 11.
    // Missing characters become blanks.
    for (int i = 0; i < 3; ++i) row[std::size_t(m.first - 1 + i)] = std::size_t(i) < c.size() ? c[std::size_t(i)] : U' ';
  }
  return true;
}

// Works from the texts now in the controls, so values typed but not yet written back already
// decide which defaults apply.
std::vector<std::pair<std::string, std::string>> MarkDialog::shownDefaults(const List_DefDisp& tables) {
  if (!setup_.defaults || !setup_.fields) return {};
  return setup_.defaults(controls_.texts(*setup_.fields), tables);
}

// Tidies, collects the rows, lets writeMark check and fill them, checks the listed boxes, and only
// then touches the grid. With the sheet gone it returns true, as there is nothing to write and the
// dialog must still be able to close.
bool MarkDialog::SSP_PRN() {
  if (!sheet_) return true;
  // The box being typed in is tidied first, as leaving it tidies it: the buttons take no focus
  // and the close box moves none. The focus comes back to it, as with the window's return.
  if (QWidget* left = ui::leaveFocusedControl(this); left && !focusWidget()) left->setFocus(Qt::ActiveWindowFocusReason);
  ui::Grid& ss = *sheet_->SS;
  const int r = firstRow();
  std::vector<std::u32string> lines;
  // Read afresh from the grid, so writeMark starts from the cells as they are now, not as they
  // were when the mark was shown.
  for (int k = 0; k < setup_.rowsPerMark; ++k) lines.push_back(sheet_->sheet()->layout().rowImage(ss, r + k).toStdU32String());
  if (!writeMark(lines)) return false;
  // Nor does a value typed that its list does not hold (a diameter "2"); the list's own
  // refusals (a "D22" says to type 22) came first.
  if (!ui::acceptListedTexts(*this)) return false;
  {
    // Lasts for this block only, so it has ended by the time markChanged reaches its listeners.
    ui::Grid::RedrawOff off(ss);
    for (const MarkCells& w : setup_.written) {
      const int row = r + w.line;
      // A mark at the sheet's end may have fewer rows than rowsPerMark; lines past the last row
      // are dropped.
      if (row > ss.rowCount()) continue;
      const std::u32string& l = lines[std::size_t(w.line)];
      const shell::records::RecordLine& recordLine = sheet_->sheet()->layout().lineOf(row);
      for (int c = w.first; c <= w.last; ++c)
        // A black cell is written only where it still holds a field (the floor list's 片持梁巾指示).
        if (!ss.isLocked(row, c) || recordLine.fieldAt(c)) {
          // Column 1 is index 0. substr throws when the start lies beyond the string's end, so
          // each row image must reach the columns listed in written.
          const QString cell = QString::fromStdU32String(l.substr(std::size_t(c - 1), 1));
          // A cell is set only when its character differs, and an empty cell counts as equal to a
          // blank, so an unchanged mark sets no cell.
          if (ss.text(row, c) != cell && !(cell == QStringLiteral(" ") && ss.text(row, c).isEmpty())) ss.setText(row, c, cell);
        }
    }
  }
  // Sent on every successful write, even when no cell differed.
  emit markChanged();
  return true;
}

void MarkDialog::showDefaults() {
  // The tables are read afresh on every press, so the panels show the project as it is now; a
  // read that fails leaves the panels of what could be read.
  List_DefDisp tables;
  try {
    tables.DefRead_Tbl(ctx_.project);
  } catch (const std::exception&) {
  }
  // Worked out before DefErase, as shownDefaults still needs the tables.
  const std::vector<std::pair<std::string, std::string>> shown = shownDefaults(tables);
  tables.DefErase();
  // All panels are emptied first, so a control that has no default this time does not keep the
  // value of an earlier press.
  for (const auto& [name, panel] : panels_) {
    panel->clear();
    panel->hide();
  }
  for (const auto& [name, value] : shown)
    if (QLabel* p = defaultPanel(name)) {
      p->setText(qt(value));
      p->show();
    }
}

void MarkDialog::hideDefaults() {
  for (const auto& [name, panel] : panels_) panel->hide();
}

// There is no way back to normal mode. Closing still writes the mark into the sheet's rows.
void MarkDialog::setSimpleMode(const QString& caption) {
  simple_ = true;
  setWindowTitle(caption);
  updateButtons();
}

// Called with -1 or 1. With two rows per mark and the mark at row 3, back leads to row 1 and on to
// row 5; from row 1, back gives -1 and nothing moves. The default panels are hidden even then.
void MarkDialog::move(int marks) {
  if (!sheet_) return;
  hideDefaults();
  ui::Grid& ss = *sheet_->SS;
  const int r = firstRow(), to = r + marks * setup_.rowsPerMark;
  // Forwards only while a further mark begins before the sheet's last row, as the button shows.
  if (to < 1 || (marks > 0 && r + setup_.rowsPerMark >= ss.rowCount())) return;
  // Must come before the active cell changes, because SSP_PRN finds its rows from it. A refused
  // mark stays shown and active.
  if (!SSP_PRN()) return;
  ss.setActiveCell({to, 3});
  Get_Ssp();
  if (!setup_.markControl.empty())
    if (QWidget* mark = control(setup_.markControl)) mark->setFocus();
  emit markChanged();
}

// The test for the next mark must stay in step with the one in move. With two rows per mark and
// ten rows, the button works at row 7, as 9 < 10, and not at row 9.
void MarkDialog::updateButtons() {
  if (!sheet_) return;
  const int r = firstRow();
  Cmd_Pre->setEnabled(!simple_ && r > 1);
  Cmd_Next->setEnabled(!simple_ && r + setup_.rowsPerMark < sheet_->SS->rowCount());
  Command2->setEnabled(!simple_);
}

void MarkDialog::refillStoreys() {
  if (!setup_.fields) return;
  const QStringList storeys = readStoreys(ctx_, setup_.horizontalStoreys, setup_.storeyTableEndCell);
  for (const MarkField& f : *setup_.fields) {
    if (f.kind != MarkControl::Storey) continue;
    auto* c = qobject_cast<QComboBox*>(control(f.control));
    if (!c) continue;
    const QString kept = c->currentText().left(2);
    // Clearing and refilling would otherwise send currentTextChanged, and controlChanged would see
    // a blank storey the user never chose.
    const QSignalBlocker block(c);
    c->clear();
    c->addItems(storeys);
    // The combo is editable, so a storey no longer in the list still stays in the box as text.
    c->setCurrentText(kept);
  }
}

// The call is virtual, so a list's own refill runs here. The event goes on to QDialog in any case.
bool MarkDialog::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) refillStoreys();
  return QDialog::event(e);
}

void MarkDialog::enterToNeighbour(std::string_view name, bool backward) {
  const auto& order = setup_.enterOrder;
  if (!ringLinked_) {
    std::vector<QWidget*> ring;
    // A name in enterOrder that has no control is left out of the ring.
    for (const std::string& c : order)
      if (QWidget* w = control(c)) ring.push_back(w);
    ui::FocusRing::linkOrder(ring);
    ringLinked_ = true;
  }
  // Check boxes are on the orders too, and the ring leaves their Enter to them: the dialog
  // catches the key and asks the ring where to go.
  if (std::find(order.begin(), order.end(), name) == order.end()) {
    const auto off = setup_.offOrderEnter.find(name);
    if (off == setup_.offOrderEnter.end()) return;
    // The pair holds the target of Enter first and of Shift+Enter second. Here no hidden or
    // disabled control is passed over, as the ring does.
    if (QWidget* next = control(backward ? off->second.second : off->second.first)) next->setFocus(Qt::TabFocusReason);
    return;
  }
  if (QWidget* next = ui::FocusRing::target(control(name), backward)) next->setFocus(Qt::TabFocusReason);
}

// Panels come first because they are not in names_ and would drop out at the name test. Returning
// true keeps the event from the control; whatever is not handled goes on to QDialog.
bool MarkDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress)
    for (const std::string& n : setup_.clickedPanels)
      if (QLabel* p = defaultPanel(n); p && p == watched) {
        // The standard stands beside its box: a click on it puts it away and the cursor in the box.
        p->hide();
        if (QWidget* box = control(n)) box->setFocus(Qt::MouseFocusReason);
        return true;
      }
  const std::string name = nameOf(watched);
  if (name.empty()) return QDialog::eventFilter(watched, event);
  // A paste or a drop comes back as a commit, judged below as its keys are.
  if (setup_.key && ui::takePaste(*watched, *event)) return true;
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      enterToNeighbour(name, k->modifiers() & Qt::ShiftModifier);
      // Swallowed even when the control has no target, so Enter does nothing else in the dialog.
      return true;
    }
    const QString typed = k->text();
    // Only a single printable character is judged. Backspace and the Ctrl shortcuts go through to
    // the box untouched.
    if (setup_.key && typed.size() == 1 && typed[0].isPrint() && !(k->modifiers() & Qt::ControlModifier)) {
      const char32_t ch = typed[0].unicode();
      const auto taken = setup_.key(name, ch);
      if (!taken) {
        // Counts only after a key was taken in the same control: "1" then a refused "x" makes
        // closing ask, while an "x" typed first does not.
        noteRefused(name);
        sayRefused(name, typed[0]);
        return true;
      }
      noteTaken(name);
      // The rule may answer with another character, for instance 'A' for 'a'. That one is inserted
      // here and the key itself is swallowed, or both would appear.
      if (*taken != ch) {
        QLineEdit* e = qobject_cast<QLineEdit*>(watched);
        if (!e)
          if (auto* c = qobject_cast<QComboBox*>(watched)) e = c->lineEdit();
        if (e) e->insert(QString::fromStdU32String(std::u32string(1, *taken)));
        return true;
      }
    }
  } else if (event->type() == QEvent::InputMethod && setup_.key) {
    // What an input method commits is judged as its characters typed are.
    if (const auto c = ui::takeCommit(*watched, *event, [this, &name](char32_t ch) { return setup_.key(name, ch); })) {
      // Noted before the refusal: in a commit with both taken and refused characters, noteRefused
      // counts only once typedIn_ names this control.
      if (!c->taken.isEmpty()) noteTaken(name);
      if (c->refused) {
        noteRefused(name);
        sayRefused(name, *c->refused);
      }
      return true;
    }
  } else if (event->type() == QEvent::FocusOut) {
    if (ui::leftForAnotherInput(*static_cast<QFocusEvent*>(event))) noteLeft(name);
    // A pop-up taking the focus (the box's own menu, to paste from it) is no leaving of the box:
    // it is tidied when it is left.
    const bool popUp = static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason;
    // The map is there whenever this is reached, since only makeControls fills names_ and it does
    // so only with a field map.
    for (const MarkField& f : *setup_.fields) {
      if (popUp || f.control != name) continue;
      if (f.kind == MarkControl::Storey) {
        const std::string t = storeyBoxText(text(name).toStdString());
        // Set only when the tidied text differs, so leaving a box that is already tidy causes no
        // further change signal.
        if (qt(t) != text(name)) setText(name, qt(t));
      } else if (std::any_of(setup_.metreBoxes.begin(), setup_.metreBoxes.end(),
                             [&name](const MetreBox& m) { return m.control == name; })) {
        const std::string t = metreBoxText(text(name).toStdString());
        if (qt(t) != text(name)) setText(name, qt(t));
      } else if (name == (setup_.markBox.empty() ? setup_.markControl : setup_.markBox)) {
        const std::string t = markBoxText(text(name).toStdString(), setup_.markWidth);
        if (qt(t) != text(name)) setText(name, qt(t));
      }
    }
  } else if (event->type() == QEvent::FocusIn) {
    if (userFocus(static_cast<QFocusEvent*>(event)->reason())) noteEntered(name);
    // Queued, because the mouse press that brought the focus places the cursor afterwards and
    // would undo a selection made at once.
    if (auto* e = qobject_cast<QLineEdit*>(watched)) QMetaObject::invokeMethod(e, &QLineEdit::selectAll, Qt::QueuedConnection);
  }
  return QDialog::eventFilter(watched, event);
}

// Needs setup_.key, which both callers have tested. A diameter or count is told which number to
// type; another field gets its column name and a test of which characters its rule takes.
void MarkDialog::sayRefused(const std::string& name, QChar refused) {
  // Said with what the field takes.
  const MarkField* f = field(name);
  if (f && (f->kind == MarkControl::Diameter || f->kind == MarkControl::Count))
    ui::refuseTyped(refused, qt(numberFieldText(f->column, f->kind == MarkControl::Diameter)));
  else
    ui::refuseTyped(refused, f ? QStringLiteral("「%1」").arg(qt(f->column)) : QString(),
                    [this, &name](QChar c) { return setup_.key(name, c.unicode()).has_value(); });
}

// The boxes and panels are looked up by name, so a list that makes its own must have added them
// before this call.
void MarkDialog::layOutBoxes(std::span<const ui::DialogBox> boxes, std::span<QGridLayout* const> blocks,
                             std::span<const ui::FaceText> texts, int panelSpacing) {
  ui::layOutCells(boxes, blocks, texts,
                  {[this](std::string_view name) { return control(name); },
                   [this](std::string_view name) { return defaultPanel(name); }},
                  this, panelSpacing);
}

QVBoxLayout* MarkDialog::layoutWithButtons() {
  // Installs itself as the dialog's layout, so this may be called only once for a dialog.
  auto* top = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command1, Command2, Cmd_Pre, Cmd_Next, Command3, Command4}) buttons->addWidget(b);
  buttons->addStretch();
  top->addLayout(buttons);
  return top;
}

// The controls for mark, from and to must exist by now. Without a `before` text the storey row
// starts directly with the first box.
void MarkDialog::seqMarkAndStoreys(QGridLayout* g, const std::string& mark, const std::string& from, const std::string& to,
                                   const QString& before, const QString& between) {
  g->addWidget(new QLabel(QStringLiteral("SEQ"), this), 0, 0);
  g->addWidget(SeqLabel, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("記号"), this), 1, 0);
  g->addWidget(control(mark), 1, 1);
  g->addWidget(new QLabel(QStringLiteral("階"), this), 2, 0);
  auto* storeys = new QHBoxLayout;
  if (!before.isEmpty()) storeys->addWidget(new QLabel(before, this));
  storeys->addWidget(control(from));
  storeys->addWidget(new QLabel(between, this));
  storeys->addWidget(control(to));
  storeys->addStretch();
  g->addLayout(storeys, 2, 1);
}

void MarkDialog::closeEvent(QCloseEvent* e) {
  // A list that never asks has its note dropped here, so closing goes straight on to the write.
  if (!refusedIn_.empty() && !asksAboutARefusedBox()) refusedIn_.clear();
  if (!refusedIn_.empty()) {
    const MarkField* f = field(refusedIn_);
    QWidget* box = control(refusedIn_);
    // One callback forgets the refusal, the other puts the cursor back into the box it happened
    // in.
    const ui::UnfinishedEntry entry{qt(f ? f->column : refusedIn_), text(refusedIn_), [this] { refusedIn_.clear(); },
                                    [box] { if (box) box->setFocus(); }};
    if (!ui::confirmUnfinishedEntry(entry)) {
      // Nothing has been written yet at this point, so the dialog stays open with the sheet
      // unchanged.
      e->ignore();
      return;
    }
  }
  // A refused mark keeps the dialog open on it.
  if (!SSP_PRN()) {
    e->ignore();
    return;
  }
  // QDialog::closeEvent calls reject() while the dialog is visible, and reject() here only calls
  // close() again. Hidden first, the dialog lets the base accept the event.
  hide();
  QDialog::closeEvent(e);
}

}  // namespace estimator::lists::common::screens
