#include "estimator/lists/column/screens/frm_l2.h"

#include <QMenu>

#include "estimator/lists/column/column_list.h"
#include "estimator/lists/common/loaded_sheets.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/shell/window_helpers/menu_builder.h"
#include "ui/grid/heading_strip.h"
#include "ui/services/message_service.h"

namespace estimator::lists::column::screens {

using shell::codingsheet::SheetLayout;

namespace {

std::vector<std::vector<ui::HeadingBand>> headingBands() {
  std::vector<std::vector<ui::HeadingBand>> lines;
  for (const auto& line : columnHeading()) {
    std::vector<ui::HeadingBand> bands;
    for (const HeadingCaption& c : line) bands.push_back({c.first, c.last, QString::fromStdString(c.text)});
    lines.push_back(std::move(bands));
  }
  return lines;
}

}  // namespace

SheetLayout Frm_L2::columnSheetLayout() {
  SheetLayout l{columnRecordLayout()};
  l.sheetCode = QString::fromUtf8(kColumnSheetCode);
  l.seqCode = QStringLiteral("C1");
  l.markerCell = 109;
  l.markerFirstLineOnly = true;
  l.undoNumber = 2;
  l.rowsPerAdd = 100;
  l.blankRowsAfterLoad = kColumnBlankRowsAfterLoad;
  l.designRows = 2;  // an empty table still shows one mark before the blank ones
  l.minimumRows = kColumnMinimumRows;
  l.marking = false;
  l.rowHeightTwips = 240;
  l.cellWidthTwips = 165;
  l.colourLine = 1;  // the colour of a mark is that of its C2 row's first cell
  l.colourCell = 1;
  return l;
}

Frm_L2::Frm_L2(ScreenContext& context, QWidget* parent)
    : SheetScreen(QStringLiteral("Frm_L2"), columnSheetLayout(), {}, parent), ctx_(context) {
  setWindowTitle(QStringLiteral("柱リスト"));
  Picture1 = new ui::HeadingStrip(*SS, this);
  Picture1->setLines(headingBands());
  setSheetHeader(Picture1);
  Command1 = addButton(QStringLiteral("上書"));
  Insert = addButton(QStringLiteral("行追加"));
  Command2 = addButton(QStringLiteral("絵入力"));
  Close = addButton(QStringLiteral("閉じる"));
  const auto made = shell::window_helpers::addElementMenus(
      {[this](const QString& title, bool first) { return addMenu(title, first ? Mnu_Edit : nullptr); },
       [this](const QString& command) { ctx_.command(command); }});
  for (const auto& [command, action] : made)
    if (command == QStringLiteral("Com_L4_H2VOID_Click")) mnuVoidList = action;

  connect(Command1, &QPushButton::clicked, this, &Frm_L2::overwrite);
  connect(Insert, &QPushButton::clicked, this, [this] {
    sheet()->addRows();
    SS->setFocus();
  });
  connect(Command2, &QPushButton::clicked, this, &Frm_L2::switchToOverview);
  connect(Close, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  resize(1018, 627);
}

Frm_L2::~Frm_L2() { common::loadedListSheets().remove(this); }

bool Frm_L2::onLoad() {
  if (mnuVoidList) mnuVoidList->setVisible(ctx_.voidSlabOption);
  Command2->setEnabled(static_cast<bool>(openOverview));
  if (!SheetScreen::onLoad()) return false;
  SS->setActiveCell({1, 3});
  // The figure take-off screens' refresh writes this sheet before it reads the lists.
  common::loadedListSheets().add("Frm_L2", this, [this] { return Data_Output(); });
  return true;
}

void Frm_L2::onUnload() {
  common::loadedListSheets().remove(this);
  SheetScreen::onUnload();
}

std::vector<std::u32string> Frm_L2::readImages() {
  std::vector<std::u32string> images;
  loadedColours_.clear();
  for (const ColumnMark& m : readColumnList(ctx_.project)) {
    for (std::u32string& line : columnMarkLines(m)) images.push_back(std::move(line));
    loadedColours_.push_back(m.colour);
  }
  return images;
}

void Frm_L2::afterLoad(std::size_t) {
  for (std::size_t k = 0; k < loadedColours_.size(); ++k)
    if (loadedColours_[k]) sheet()->paintRecord(int(k) + 1, *loadedColours_[k]);
  loadedColours_.clear();
}

void Frm_L2::writeImages(const std::vector<std::u32string>& images) {
  writeColumnList(ctx_.project, columnMarksFromRows(images, sheet()->recordColours()));
}

void Frm_L2::releaseLock() {
  ctx_.locks.Haita_Clear(kColumnLock);
  ctx_.buttons(kColumnSheetCode, 0);
}

void Frm_L2::onActivate() {
  if (ctx_.activated) ctx_.activated(formName());
}

void Frm_L2::switchToOverview() {
  if (!openOverview) return;
  try {
    shell::menus::Gamen_FlagSet(ctx_.project, kColumnChoiceKey, "1");
  } catch (const std::exception& e) {
    ui::dbError(e);
  }
  openOverview();
}

}  // namespace estimator::lists::column::screens
