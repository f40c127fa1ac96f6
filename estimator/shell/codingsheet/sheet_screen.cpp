/*
 * Hosts a coding sheet in a window with an edit menu and a row of buttons, and moves its records
 * between the grid and storage through readImages and writeImages. Opening runs from onLoad to
 * loadSheet, which fills the sheet before its first undo step is stored. Closing saves first and
 * is refused when the save fails; onUnload then gives up the lock unless keepLock_ is set. Storage
 * errors are reported inside loadSheet and saveSheet, so callers see just true or false.
 */
#include "estimator/shell/codingsheet/sheet_screen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "estimator/shell/ui_bridge/message_prompt.h"
#include "ui/services/message_service.h"

namespace estimator::shell::codingsheet {

// Qt stacks override cursors, so each one set needs its own restore; tying the pair to a scope
// covers early returns and exceptions too.
BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

QString deleteLinesQuestion(int first, int last) {
  if (first == last) return QString::number(first) + QStringLiteral("行目を削除します。よろしいですか？");
  return QString::number(first) + QStringLiteral("行目から") + QString::number(last) +
         QStringLiteral("行目までを削除します。よろしいですか？");
}

// SS takes just the address of grid_, but sheet_ installs key hooks in the grid when built and
// removes them when destroyed, so grid_ must be declared ahead of sheet_.
SheetScreen::SheetScreen(const QString& formName, SheetLayout layout, EditMenu editMenu, QWidget* parent)
    : ui::Screen(formName, parent),
      SS(&grid_),
      grid_(this),
      sheet_(grid_, std::move(layout), nullptr, this),
      editMenu_(std::move(editMenu)) {
  grid_.setObjectName(QStringLiteral("SS"));
  grid_.onLeaveCell = [this](ui::Cell from, ui::Cell to) { return leaveCellRule(from, to); };
  body_ = new QVBoxLayout(this);
  body_->addWidget(&grid_, 1);
  buttons_ = new QHBoxLayout;
  buttons_->addStretch();
  body_->addLayout(buttons_);
  buildEditMenu(editMenu_);
  connect(&grid_, &ui::Grid::rightClicked, this, [this](int, int, QPoint pos) {
    updateLineCommands();
    Mnu_Edit->popup(pos);
  });
}

// The members are destroyed after this body, and the hook captures this: a cell change while they
// go down would otherwise call into a screen already half gone.
SheetScreen::~SheetScreen() { grid_.onLeaveCell = nullptr; }

void SheetScreen::buildEditMenu(const EditMenu& menu) {
  Mnu_Edit = addMenu(QStringLiteral("編集(&E)"));
  const auto entry = [this](const EditMenu::Entry& e, auto command) {
    QAction* a = Mnu_Edit->addAction(e.caption);
    if (!e.shortcut.isEmpty()) a->setShortcut(e.shortcut);
    connect(a, &QAction::triggered, this, command);
    addScreenAction(a);
    return a;
  };
  mnuCut = entry(menu.cut, [this] { cut(); });
  mnuCopy = entry(menu.copy, [this] { copy(); });
  mnuPaste = entry(menu.paste, [this] { paste(); });
  mnuInsertBlank = entry(menu.insertBlank, [this] { insertBlankLines(); });
  mnuInsertCopy = entry(menu.insertCopied, [this] { insertCopiedLines(); });
  mnuClear = entry(menu.clear, [this] { clear(); });
  mnuDelete = entry(menu.remove, [this] { deleteLines(); });
  if (menu.undoEntries) {
    Mnu_Edit->addSeparator();
    mnuUndo = entry(menu.undo, [this] { sheet_.undo(); });
    mnuRedo = entry(menu.redo, [this] { sheet_.redo(); });
  }
  // The selection and the undo steps change between two openings of the menu, so the entries are
  // enabled afresh each time.
  connect(Mnu_Edit, &QMenu::aboutToShow, this, &SheetScreen::updateLineCommands);
}

void SheetScreen::updateLineCommands() {
  int first = 0, last = 0;
  const bool lines = sheet_.selectedLines(first, last);
  for (QAction* a : {mnuInsertBlank, mnuInsertCopy, mnuDelete}) a->setEnabled(lines);
  sheet_.undoHistory().setMenus(mnuUndo, mnuRedo);
}

void SheetScreen::deleteLines() {
  const std::vector<ui::Block> blocks = grid_.selections();
  if (blocks.empty()) return;
  // With several blocks selected, the last in the list decides whether there are lines to delete
  // and which rows the question names.
  const ui::Block b = blocks.back();
  if (!b.wholeRows()) return;  // whole columns are no lines; the whole sheet is every line
  if (editMenu_.confirmDelete) {
    const int first = b.wholeCols() ? 1 : b.top;
    const int last = b.wholeCols() ? grid_.rowCount() : b.bottom;
    const ui::Message question{QString(), deleteLinesQuestion(first, last), ui::Icon::Question, ui::Buttons::YesNo,
                               ui::Answer::No};
    if (ui::messages().show(question) != ui::Answer::Yes) {
      // After a refusal the keyboard goes back to the sheet.
      grid_.setFocus();
      return;
    }
  }
  sheet_.deleteLines();
}

void SheetScreen::setSheetHeader(QWidget* header) {
  // A legend of the columns wraps: on one line it ran past the window's right edge.
  if (auto* legend = qobject_cast<QLabel*>(header)) legend->setWordWrap(true);
  // Places the header directly above the grid, or under the buttons when they are on top. A second
  // header would land above the first.
  body_->insertWidget(buttonsOnTop_ ? 1 : 0, header);
}

void SheetScreen::putButtonsOnTop() {
  if (buttonsOnTop_) return;
  // Taking the row out does not delete it, so the same layout with its buttons goes back in at the
  // top. A header set earlier ends up between buttons and grid.
  body_->removeItem(buttons_);
  body_->insertLayout(0, buttons_);
  buttonsOnTop_ = true;
}

QPushButton* SheetScreen::addButton(const QString& caption) {
  auto* b = new QPushButton(caption, this);
  // A click then leaves the keyboard focus in the grid.
  b->setFocusPolicy(Qt::NoFocus);
  // The stretch is the last item, and inserting before it keeps it there: the buttons line up from
  // the left in the order they are added.
  buttons_->insertWidget(buttons_->count() - 1, b);
  return b;
}

bool SheetScreen::loadSheet() {
  std::vector<std::u32string> records;
  try {
    // Reading is finished before the grid is touched, so a failed read leaves the sheet as it was.
    records = readImages();
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
  std::vector<QString> images;
  images.reserve(records.size());
  for (const std::u32string& r : records) images.push_back(QString::fromStdU32String(r));
  sheet_.load(images);
  afterLoad(images.size());
  // Comes after afterLoad, so what that changes in the sheet belongs to step 1 and is not undone
  // by the user.
  sheet_.display();
  return true;
}

bool SheetScreen::saveSheet() {
  std::vector<std::u32string> images;
  for (const QString& image : sheet_.rowImages()) images.push_back(image.toStdU32String());
  try {
    writeImages(images);
    return true;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
}

void SheetScreen::overwrite() {
  BusyCursor busy;
  // While disabled the screen takes no keys or clicks, so the sheet is not edited during the save.
  // A failed write returns false instead of throwing, so the screen is enabled again.
  setEnabled(false);
  saveSheet();
  setEnabled(true);
}

bool SheetScreen::closeKeepingLock() {
  // Set before the close is requested, because onUnload reads it. A refused close resets it, so
  // that a later ordinary close gives up the lock.
  keepLock_ = true;
  if (requestClose(CloseReason::Code)) return true;
  keepLock_ = false;
  return false;
}

bool SheetScreen::onLoad() {
  BusyCursor busy;
  keepLock_ = false;
  return loadSheet();
}

// A screen that cannot save closes at once. Otherwise the window is hidden during the save and
// shown again when that fails, with the edits still in the grid.
bool SheetScreen::queryClose(CloseReason) {
  if (!canSave()) return true;
  hostWindow()->hide();
  bool saved = false;
  {
    // This inner scope ends the wait cursor before the window is shown again.
    BusyCursor busy;
    saved = saveSheet();
  }
  if (!saved) {
    display();
    return false;
  }
  return true;
}

std::optional<ui::UnfinishedEntry> SheetScreen::unfinishedEntry() {
  if (const std::optional<CodingSheet::Unfinished> at = sheet_.unfinishedField()) {
    // The callbacks outlive this call, so they capture a copy of the row and field pointer, not
    // the local optional.
    const CodingSheet::Unfinished field = *at;
    return ui::UnfinishedEntry{QString::fromStdString(field.field->column), sheet_.fieldText(field),
                               [this, field] { sheet_.finishField(field); }, [this] { SS->setFocus(); }};
  }
  return ui::Screen::unfinishedEntry();
}

void SheetScreen::onUnload() {
  if (!keepLock_) releaseLock();
}

}  // namespace estimator::shell::codingsheet
