#include "estimator/takeoff/screens/takeoff_screen.h"

#include <QMenu>
#include <QResizeEvent>

#include "estimator/project/header/screens/overview/frm_g3_lists.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/codingsheet/cell_helpers.h"
#include "estimator/shell/codingsheet/row_colours.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/menu_builder.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "estimator/takeoff/screens/popups.h"
#include "estimator/takeoff/screens/takeoff_menus.h"
#include "estimator/takeoff/screens/wz_lines.h"
#include "estimator/takeoff/takeoff_records.h"
#include "estimator/takeoff/wall_type/wz_record.h"
#include "ui/grid/heading_strip.h"
#include "ui/services/message_service.h"

namespace estimator::takeoff::screens {

using shell::codingsheet::EditMenu;
using shell::codingsheet::SheetLayout;

namespace {

using ::estimator::shell::window_helpers::qt;

EditMenu editMenuOf(const TakeoffSheet& sheet) {
  EditMenu m;
  m.insertBlank.caption = qt(sheet.insertBlankCaption);
  m.insertCopied.caption = qt(sheet.insertCopiedCaption);
  // The take-off sheets delete selected lines without asking.
  m.confirmDelete = false;
  return m;
}

std::vector<std::vector<ui::HeadingBand>> headingOf(const TakeoffSheet& sheet) {
  std::vector<ui::HeadingBand> groups{{1, 2, QStringLiteral("区分")}};
  for (const TakeoffSheet::Band& b : sheet.headingGroups) groups.push_back({b.first, b.last, qt(b.text)});
  std::vector<ui::HeadingBand> fields{{1, 2, qt(sheet.code)}};
  // WZ lists its element fields over its line headers' cells: those go to the group band.
  int shown = 0;
  for (const shell::records::RecordField& f : sheet.layout.lines.front().fields)
    if (f.stored() && f.first > shown && f.last() <= sheet.cells()) {
      fields.push_back({f.first, f.last(), qt(f.column)});
      shown = f.last();
    }
  return {groups, fields};
}

// The instruction cell in front of each of G9's mark-or-dimension fields: the field is
// right-justified by Enter only while that cell is blank.
struct Instructed {
  int instruction;
  int first;
};
constexpr Instructed kG9Instructed[] = {{26, 27}, {40, 41}, {49, 50}};

}  // namespace

SheetLayout TakeoffScreen::sheetLayout(const TakeoffSheet& sheet) {
  SheetLayout l{sheet.layout};
  l.sheetCode = qt(sheet.copyCode);
  l.seqCode = qt(sheet.code);
  l.markerCell = sheet.markerLoad;
  l.undoNumber = sheet.undoNumber;
  l.rowsPerAdd = 100;
  l.blankRowsAfterLoad = 99;
  l.designRows = 2;
  l.minimumRows = 26;
  l.rowHeightTwips = 240;
  l.cellWidthTwips = 165;
  l.colourLine = 0;
  l.colourCell = 1;
  // Shift+Up after a Shift+Enter back a row is a plain Up, as on the paper forms.
  l.shiftUpAfterWrapMovesUp = true;
  // A block of cells pastes from the cursor's line down to the selection's last.
  l.cellsPasteFromActiveLine = true;
  // Never typed: black and locked, so typing and Backspace step over them; whole lines carry them.
  if (sheet.untypedFirst > 0)
    for (int c = sheet.untypedFirst; c <= sheet.untypedLast; ++c) l.lines.front().lockedCells.push_back(c);
  l.carriedFirst = sheet.untypedFirst;
  l.carriedLast = sheet.untypedLast;
  l.codeAndSeqLocked = sheet.codeAndSeqLocked;
  return l;
}

TakeoffScreen::TakeoffScreen(ScreenContext& context, const TakeoffSheet& sheet, QWidget* parent)
    : SheetScreen(qt(sheet.form), sheetLayout(sheet), editMenuOf(sheet), parent), ctx_(context), sheet_(sheet) {
  setWindowTitle(qt(sheet.caption));
  vaSpread1 = new ui::HeadingStrip(*SS, this);
  vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
  vaSpread1->setLines(headingOf(sheet));
  // While columns are fixed, their edge is a red line in the heading.
  if (sheet.frozenColumns > 0) vaSpread1->setFrozenEdge(QColor(Qt::red), 2);
  putButtonsOnTop();
  setSheetHeader(vaSpread1);

  CloseButton = addButton(QStringLiteral("閉じる"));
  if (sheet.hasFigureInput()) FigureButton = addButton(QStringLiteral("絵入力"));
  InsertButton = addButton(QStringLiteral("行追加"));
  SaveButton = addButton(QStringLiteral("上書"));
  ListButton = addButton(QStringLiteral("一覧移動"));
  if (sheet.frozenColumns > 0) FixButton = addButton(QStringLiteral("列固定"));
  DivisionButton = addButton(QStringLiteral("躯体区分名"));

  addTakeoffMenus(*this, ctx_, Mnu_Edit, {.voidList = sheet.voidListInMenu, .captions = sheet.menuCaptions});

  disconnect(mnuInsertBlank, &QAction::triggered, this, nullptr);
  connect(mnuInsertBlank, &QAction::triggered, this, [this] { insertBlankLines(); });

  connect(CloseButton, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  if (FigureButton) connect(FigureButton, &QPushButton::clicked, this, [this] { switchToFigure(); });
  connect(InsertButton, &QPushButton::clicked, this, [this] {
    addRows();
    SS->setFocus();
  });
  connect(SaveButton, &QPushButton::clicked, this, &TakeoffScreen::overwrite);
  connect(ListButton, &QPushButton::clicked, this, &TakeoffScreen::showRowList);
  if (FixButton) connect(FixButton, &QPushButton::clicked, this, &TakeoffScreen::toggleColumnFixing);
  // Beside the sheet without blocking it, one at a time.
  connect(DivisionButton, &QPushButton::clicked, this,
          [this] { project::header::screens::overview::showDivisionViewer(ctx_.project, this); });
  resize(sheet.widthPixels, 627);
}

TakeoffScreen::~TakeoffScreen() = default;

bool TakeoffScreen::onLoad() {
  if (FigureButton) FigureButton->setEnabled(figureScreen(sheet_.figureForm) != nullptr);
  columnsFixed_ = false;
  if (const TableTakeUp* takeUp = tableTakeUp(sheet_.figureForm)) {
    try {
      (*takeUp)(ctx_);
    } catch (const std::exception& e) {
      shell::ui_bridge::dbError(e);
      return false;
    }
  }
  if (!SheetScreen::onLoad()) return false;
  SS->setActiveCell({1, 3});
  return true;
}

void TakeoffScreen::onActivate() {
  if (ctx_.activated) ctx_.activated(formName());
}

std::vector<std::u32string> TakeoffScreen::readImages() {
  const std::vector<TakeoffRecord> records = readTakeoff(ctx_.project, sheet_);
  std::vector<std::u32string> images;
  loadedColours_.clear();
  images.reserve(records.size() * std::size_t(sheet_.rowsPerRecordLoaded));
  for (const TakeoffRecord& r : records) {
    images.push_back(sheet_.id == SheetId::WZ ? wall_type::wzLine(r) : takeoffLine(sheet_, r));
    loadedColours_.push_back(r.colour);
  }
  // As many empty rows again as records, before the blank rows every sheet gets (not on G9).
  if (sheet_.rowsPerRecordLoaded > 1)
    images.resize(images.size() * std::size_t(sheet_.rowsPerRecordLoaded));
  return images;
}

void TakeoffScreen::afterLoad(std::size_t) {
  for (std::size_t k = 0; k < loadedColours_.size(); ++k)
    if (loadedColours_[k]) sheet()->paintRecord(int(k) + 1, *loadedColours_[k]);
  loadedColours_.clear();
}

void TakeoffScreen::writeImages(const std::vector<std::u32string>& images) {
  // WZ keeps only each line's own kind's fields in the cells the two kinds share.
  if (sheet_.id == SheetId::WZ)
    wall_type::writeWz(ctx_.project, wall_type::wzRecords(images, sheet()->recordColours()));
  else
    writeTakeoff(ctx_.project, sheet_, takeoffRecords(sheet_, images, sheet()->recordColours()));
}

void TakeoffScreen::releaseLock() {
  ctx_.locks.Haita_Clear(sheet_.lock);
  ctx_.buttons(sheet_.enablingCode, 0);
}

void TakeoffScreen::addRows() {
  const int first = SS->rowCount() + 1;
  sheet()->appendRows(100, true);
  if (sheet_.markerAdd != sheet_.markerLoad) {
    for (int r = first; r <= SS->rowCount(); ++r) {
      SS->setText(r, sheet_.markerLoad, QString());
      SS->setText(r, sheet_.markerAdd, QStringLiteral(" "));
    }
  }
  sheet()->storeUndoStep();
}

bool TakeoffScreen::switchToFigure() {
  const FigureShow* show = figureScreen(sheet_.figureForm);
  if (!show) return false;
  // The figure screen reads the table: it must hold what the sheet shows.
  if (!saveSheet()) return false;
  bool comments = false;
  try {
    comments = hasCommentLines(ctx_.project, sheet_);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
  if (comments) {
    ui::messages().show({ui::kConfirmTitle, kCommentRefusal, ui::Icon::Exclamation, ui::Buttons::Ok});
    SS->setFocus();
    return false;
  }
  if (figureRefused(sheet_.figureForm, ctx_)) {
    SS->setFocus();
    return false;
  }
  ScreenContext& ctx = ctx_;
  const TakeoffSheet& sheet = sheet_;
  if (!closeKeepingLock()) return false;
  // `this` is going: only the context and the sheet's table entry are used from here.
  ctx.buttons(sheet.enablingCode, 0);
  try {
    shell::menus::Gamen_FlagSet(ctx.project, sheet.choiceKey, "1");
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  bool shown = false;
  try {
    shown = (*show)(ctx, sheet);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  if (!shown) {
    // Nobody holds the sheet now: its lock goes back.
    ctx.locks.Haita_Clear(sheet.lock);
    return true;
  }
  ctx.buttons(sheet.enablingCode, 1);
  return true;
}

void TakeoffScreen::toggleColumnFixing() {
  if (sheet_.frozenColumns <= 0) return;
  const int top = SS->topRow();
  {
    ui::Grid::RedrawOff off(*SS);
    columnsFixed_ = !columnsFixed_;
    SS->setFrozenColumns(columnsFixed_ ? sheet_.frozenColumns : 0);
    FixButton->setText(columnsFixed_ ? QStringLiteral("列固定解除") : QStringLiteral("列固定"));
  }
  SS->setTopRow(top);
  vaSpread1->update();
}

void TakeoffScreen::resizeEvent(QResizeEvent* event) {
  SheetScreen::resizeEvent(event);
  // Fixed, the sheet starts again from its first column after the fixed ones.
  if (columnsFixed_) SS->setLeftColumn(sheet_.frozenColumns + 1);
}

void TakeoffScreen::showRowList() {
  const int row = askRowListRow(formName(), *SS, this);
  if (row > 0) goToRow(*SS, row);
  SS->setFocus();
}

void TakeoffScreen::showStringInput() {
  const QString text = askTableString(this);
  if (!text.isEmpty()) writeTableString(*SS, text);
  sheet()->storeUndoStep();
}

void TakeoffScreen::insertBlankLines() {
  const std::vector<ui::Block> blocks = SS->selections();
  if (!blocks.empty() && blocks.back().wholeCols()) return;
  SheetScreen::insertBlankLines();
}

bool TakeoffScreen::Seq_Find(const QString& seq) {
  return shell::codingsheet::Seq_Find(*SS, seq, sheet_.layout.seqCell(), 4);
}

bool TakeoffScreen::commentRow(int row) const {
  return SS->text(row, 3) == QLatin1String("*") && SS->text(row, 4) == QLatin1String("*");
}

ui::KeyResult TakeoffScreen::keyRule(const ui::KeyDown& key) {
  // The function keys act whatever modifier comes with them.
  // F2 paints in the frame's tag colour as it stands now; the shared rule does the painting.
  if (key.key == Qt::Key_F2 && ctx_.tagColour) sheet()->setHighlightColour(shell::codingsheet::colourOfNumber(ctx_.tagColour()));
  // F1 and F6 end a Shift+Enter's move back a row, as the keys the shared rules take do.
  if (key.key == Qt::Key_F1) {
    sheet()->endMovedBack();
    showRowList();
    return ui::KeyResult::Swallow;
  }
  if (key.key == Qt::Key_F6) {
    sheet()->endMovedBack();
    showStringInput();
    return ui::KeyResult::Swallow;
  }
  if (key.modifiers != Qt::NoModifier) return ui::KeyResult::Pass;
  // Left and Right step over the untyped cells as typing and Backspace do.
  if (sheet_.untypedFirst > 0 && (key.key == Qt::Key_Left || key.key == Qt::Key_Right)) {
    const ui::Cell at = SS->activeCell();
    const int from = key.key == Qt::Key_Right ? sheet_.untypedFirst - 1 : sheet_.untypedLast + 1;
    const int to = key.key == Qt::Key_Right ? sheet_.untypedLast + 1 : sheet_.untypedFirst - 1;
    if (at.valid() && at.col == from) {
      SS->moveTo({at.row, to});
      return ui::KeyResult::Swallow;
    }
  }
  return ui::KeyResult::Pass;
}

bool TakeoffScreen::enterRule(ui::Cell at, bool) {
  if (commentRow(at.row)) return false;
  // W9's member kinds: an empty first cell becomes a space, so the kind reads left-aligned.
  if (const shell::records::RecordField* field = sheet_.layout.lines.front().fieldAt(at.col))
    for (const int first : sheet_.spacePadFields)
      if (field->first == first && SS->text(at.row, first).isEmpty()) SS->setText(at.row, first, QStringLiteral(" "));
  if (sheet_.id != SheetId::G9) return false;
  for (const Instructed& i : kG9Instructed)
    if (at.col >= i.first && at.col < i.first + 8) {
      const QString letter = SS->text(at.row, i.instruction);
      if (letter.trimmed().isEmpty()) shell::codingsheet::Cell_RightSet(*SS, i.first, 8);
    }
  return false;  // the move is the shared one
}

int TakeoffScreen::keyClassRule(ui::Cell at, int fieldClass) {
  if (commentRow(at.row)) {
    if (at.col == 3 && sheet_.commentKeys == CommentKeys::AnyButKind) return fieldClass;
    return 100;
  }
  if (sheet_.lineHeaders && at.col >= 4 && at.col <= 15 && SS->text(at.row, 3) == QLatin1String("T")) return 0;
  // The code letters take the sheet's class; other cells of no field any single-byte character
  // as typed.
  if (at.col <= 2) return sheet_.codeCellsClass;
  const shell::records::RecordLine* own = lineRule(at.row);
  if (!(own ? *own : sheet_.layout.lines.front()).fieldAt(at.col)) return 100;
  return fieldClass;
}

void TakeoffScreen::afterTyped(ui::Cell at) {
  if (!sheet_.lineHeaders || at.col != 3 || SS->text(at.row, 3) != QLatin1String("T")) return;
  for (int c = 4; c <= 15; ++c) {
    const QString t = SS->text(at.row, c);
    if (t.size() == 1 && t[0] >= QLatin1Char('a') && t[0] <= QLatin1Char('z')) SS->setText(at.row, c, t.toUpper());
  }
}

bool TakeoffScreen::justifiesRow(int row) { return !commentRow(row); }

int TakeoffScreen::backspaceTarget(ui::Cell at, int computed) {
  // C9's ＩＤ follows 集計階 past the spare cells.
  if (sheet_.id == SheetId::C9 && at.col == 75) return 57;
  return computed;
}

const shell::records::RecordLine* TakeoffScreen::lineRule(int row) {
  if (sheet_.id != SheetId::WZ) return nullptr;
  return SS->text(row, 3) == QLatin1String("T") ? &wzHeaderLine() : &wzElementLine();
}

}  // namespace estimator::takeoff::screens
