/*
 * Runs a section list's coding sheet from load through editing to save. On load readImages() turns
 * the table's marks into text rows and keeps their colours aside, and afterLoad() paints those
 * colours once the rows exist. Saving goes the other way: writeImages() decodes the rows, joins
 * them with the sheet's present colours and writes the table. While loaded, the sheet is
 * registered so that other screens can have it save itself first. The remaining methods hand over
 * to the overview, move the cursor to a SEQ and give the lock back.
 */
#include "estimator/lists/common/screens/list_sheet.h"

#include "estimator/shell/codingsheet/row_colours.h"
#include "estimator/shell/lookups/loaded_sheets.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/menu_builder.h"
#include "ui/grid/heading_strip.h"
#include "ui/services/message_service.h"

namespace estimator::lists::common::screens {

namespace {

// Keeps the nesting: one inner vector a heading line, one band a caption, in the order given. The
// braces fill HeadingBand by position, so its field order matters here.
std::vector<std::vector<ui::HeadingBand>> headingBands(const std::vector<std::vector<HeadingCaption>>& heading) {
  std::vector<std::vector<ui::HeadingBand>> lines;
  for (const auto& line : heading) {
    std::vector<ui::HeadingBand> bands;
    for (const HeadingCaption& c : line) bands.push_back({c.first, c.last, QString::fromStdString(c.text), c.stacked});
    lines.push_back(std::move(bands));
  }
  return lines;
}

}  // namespace

shell::codingsheet::SheetLayout listSheetLayout(shell::records::RecordLayout record) {
  shell::codingsheet::SheetLayout l{std::move(record)};
  l.rowsPerAdd = 100;
  l.designRows = 2;
  l.marking = false;
  l.rowHeightTwips = 240;
  l.cellWidthTwips = 165;
  l.colourCell = 1;
  return l;
}

// The base is initialised before the members, so it still reads formName and editMenu from `setup`
// before setup_ takes the contents over. The body must use setup_, as `setup` has been moved from
// by then.
ListSheet::ListSheet(project::screens::ScreenContext& context, ListSheetSpec setup, shell::codingsheet::SheetLayout layout,
                     QWidget* parent)
    : SheetScreen(setup.formName, std::move(layout), setup.editMenu, parent), ctx_(context), setup_(std::move(setup)) {
  sheet_ = sheet();
  // F2 marks rows in the frame's tag colour as it stands when the key is pressed.
  sheet()->setHighlightSource([this]() -> QColor {
    return ctx_.tagColour ? shell::codingsheet::colourOfNumber(ctx_.tagColour()) : QColor(255, 192, 192);
  });
  setWindowTitle(setup_.caption);
  Picture1 = new ui::HeadingStrip(*SS, this);
  Picture1->setLines(headingBands(setup_.heading));
  setSheetHeader(Picture1);
  Command1 = addButton(QStringLiteral("上書"));
  Insert = addButton(QStringLiteral("行追加"));
  Command2 = addButton(QStringLiteral("絵入力"));
  Close = addButton(QStringLiteral("閉じる"));
  const auto made = shell::window_helpers::addElementMenus(
      {[this](const QString& title, bool first) { return addMenu(title, first ? Mnu_Edit : nullptr); },
       [this](const QString& command) { ctx_.command(command); }, true,
       setup_.greyedFrameMenus ? shell::window_helpers::GreyedFrameMenus::Detailed : shell::window_helpers::GreyedFrameMenus::None});
  // Kept so that onLoad() can show or hide the entry. Where no menu carries the command the
  // pointer stays null, which onLoad() checks.
  for (const auto& [command, action] : made)
    if (command == QStringLiteral("Com_L4_H2VOID_Click")) mnuVoidList = action;

  connect(Command1, &QPushButton::clicked, this, &ListSheet::overwrite);
  connect(Insert, &QPushButton::clicked, this, [this] {
    sheet()->addRows();
    SS->setFocus();
  });
  connect(Command2, &QPushButton::clicked, this, &ListSheet::switchToOverview);
  connect(Close, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  resize(1018, 627);
}

// The registered callback captures `this`, so the entry must not outlive the sheet, even when it
// is destroyed without onUnload() having run.
ListSheet::~ListSheet() { shell::lookups::loadedListSheets().remove(this); }

void ListSheet::fillFrameWhenAsked() {
  // The flag is added to the window's other state flags rather than replacing them. Without a host
  // window nothing happens.
  if (QWidget* host = hostWindow(); host && setup_.maximised) host->setWindowState(host->windowState() | Qt::WindowMaximized);
}

bool ListSheet::onLoad() {
  if (mnuVoidList) mnuVoidList->setVisible(setup_.voidListAlwaysShown || ctx_.voidSlabOption);
  // Decided once, at load: the program must set openOverview before the sheet loads, or the button
  // stays disabled.
  Command2->setEnabled(static_cast<bool>(openOverview));
  if (!SheetScreen::onLoad()) return false;
  // Registration comes after the base's load has succeeded, so a sheet that failed to load is
  // never asked to save its rows over the table.
  SS->setActiveCell({1, 3});
  // The figure take-off screens' refresh writes this sheet before it reads the lists.
  shell::lookups::loadedListSheets().add(setup_.formName.toStdString(), this, [this] { return Data_Output(); });
  return true;
}

void ListSheet::onUnload() {
  shell::lookups::loadedListSheets().remove(this);
  SheetScreen::onUnload();
}

std::vector<std::u32string> ListSheet::markLines(const ListMark& mark) const {
  return shell::records::encodeRecord(*setup_.table->layout, mark.values);
}

// Images are flat, one a line, while colours are one a mark: three marks of two lines give six
// images and three colours. Clearing first keeps a second read from adding to colours left by an
// earlier one.
std::vector<std::u32string> ListSheet::readImages() {
  std::vector<std::u32string> images;
  loadedColours_.clear();
  for (const ListMark& m : readListTable(ctx_.project, *setup_.table)) {
    for (std::u32string& line : markLines(m)) images.push_back(std::move(line));
    loadedColours_.push_back(m.colour);
  }
  return images;
}

void ListSheet::afterLoad(std::size_t) {
  for (std::size_t k = 0; k < loadedColours_.size(); ++k)
    if (loadedColours_[k]) sheet()->paintRecord(int(k) + 1, *loadedColours_[k]);
  loadedColours_.clear();
}

// Colours come from the sheet at the time of saving, not from loadedColours_, which is empty after
// the load; this way colours changed while editing are saved too.
void ListSheet::writeImages(const std::vector<std::u32string>& images) {
  writeListTable(ctx_.project, *setup_.table, listMarksFromRows(*setup_.table, images, sheet()->recordColours()));
}

void ListSheet::releaseLock() {
  ctx_.locks.Haita_Clear(setup_.lock);
  ctx_.buttons(setup_.code, 0);
}

void ListSheet::onActivate() {
  if (ctx_.activated) ctx_.activated(formName());
}

void ListSheet::switchToOverview() {
  if (!openOverview) return;
  // A failure to record the choice is shown but doesn't stop the switch; the overview opens all
  // the same.
  if (setup_.choiceKey > 0) {
    try {
      shell::menus::Gamen_FlagSet(ctx_.project, setup_.choiceKey, "1");
    } catch (const std::exception& e) {
      shell::ui_bridge::dbError(e);
    }
  }
  // The overview shows in its normal window: a sheet that filled the frame lets go of it first
  // (back from the overview it fills the frame again).
  if (QWidget* host = hostWindow(); host && host->isMaximized()) host->setWindowState(host->windowState() & ~Qt::WindowMaximized);
  openOverview();
}

bool ListSheet::Seq_Find(const QString& seq) { return sheet()->findSeq(seq); }

// For "Frm_L1" the dialog looked for is "Frm_L1_Sub". Seq_Find() has to come before goToField(),
// because it makes the found line active and the field is then sought from that row.
bool ListSheet::seekSeq(const project::screens::SeqSeek& seek) {
  if (!seek.detailMayBeOpen && ctx_.isLoaded(setup_.formName.toStdString() + "_Sub")) return false;
  if (!Seq_Find(QString::fromStdString(seek.seq))) return false;
  // The field the error names, on the mark's lines.
  sheet()->goToField(SS->activeCell().row, seek.item, seek.columns);
  return true;
}

}  // namespace estimator::lists::common::screens
