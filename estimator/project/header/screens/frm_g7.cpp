#include "estimator/project/header/screens/frm_g7.h"

#include <QLabel>
#include <QMenu>

#include "estimator/shell/lookups/loaded_sheets.h"
#include "estimator/project/header/storey_table.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/codingsheet/cell_helpers.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/menu_builder.h"
#include "ui/services/message_service.h"

namespace estimator::project::header::screens {

using shell::codingsheet::Cell_RightSet;
using shell::codingsheet::EditMenu;
using shell::codingsheet::SheetLayout;

namespace {

constexpr int kStoreyLock = 7;

bool blankCells(const ui::Grid& g, int row, int first, int last) {
  for (int c = first; c <= last; ++c)
    if (!g.text(row, c).trimmed().isEmpty()) return false;
  return true;
}

// The storey table's edit menu: its own captions of the two insert commands; no undo, and
// lines go without a question.
EditMenu storeyEditMenu() {
  EditMenu m;
  m.insertBlank.caption = QStringLiteral("行挿入（空白）(&H)");
  m.insertCopied.caption = QStringLiteral("行挿入(ｺﾋﾟｰ）(&I)");
  m.undoEntries = false;
  m.confirmDelete = false;
  return m;
}

}  // namespace

SheetLayout Frm_G7::storeySheetLayout() {
  SheetLayout l{header::storeyRecordLayout()};
  l.sheetCode = QString::fromUtf8(kStoreySheetCode);
  l.markerCell = 83;
  l.undoNumber = 0;  // the storey table records no undo steps
  l.rowsPerAdd = 100;
  l.blankRowsAfterLoad = 99;
  l.minimumRows = 26;
  l.marking = true;
  // A paste goes into the selected columns from the active line down to the last selected line.
  l.cellsPasteFromActiveLine = true;
  l.pasteWithinSelection = true;
  return l;
}

Frm_G7::Frm_G7(ScreenContext& context, QWidget* parent)
    : SheetScreen(QStringLiteral("Frm_G7"), storeySheetLayout(), storeyEditMenu(), parent), ctx_(context) {
  setWindowTitle(QStringLiteral("階基準"));
  setOffersIconArrangement(true);  // its window menu lists "ｱｲｺﾝの整列(&A)"
  setSheetHeader(new QLabel(
      QStringLiteral("区分 | 階ｺｰﾄﾞ(垂直 水平) | 階高 | 面積 | ｺﾝｸﾘｰﾄ強度(垂直 水平) | 基礎台数 | 柱台数 | "
                     "基礎大梁・大梁(部位 記号寸法 梁成 延長) | 基礎小梁・小梁(部位 記号寸法 梁成 延長) | スラブ記号 | 壁延長 | ＳＥＱ"),
      this));
  Command1 = addButton(QStringLiteral("閉じる"));
  Command2 = addButton(QStringLiteral("行追加"));
  Command3 = addButton(QStringLiteral("絵入力"));
  Command4 = addButton(QStringLiteral("上書"));
  addElementMenus();

  connect(Command1, &QPushButton::clicked, this, [this] {
    ScreenContext& ctx = ctx_;
    if (requestClose(CloseReason::Code) && ctx.isSimpleMode()) ctx.command(QStringLiteral("Com_G7_Click"));
  });
  connect(Command2, &QPushButton::clicked, this, [this] { sheet()->addRows(); });
  connect(Command3, &QPushButton::clicked, this, &Frm_G7::switchToForm);
  connect(Command4, &QPushButton::clicked, this, &Frm_G7::overwrite);
  // Without a form screen in the program the table stays the storey screen.
  Command3->setEnabled(static_cast<bool>(ctx_.openStoreyForm));
  resize(1018, 627);
}

Frm_G7::~Frm_G7() { shell::lookups::loadedListSheets().remove(this); }

void Frm_G7::addElementMenus() {
  const auto made = shell::window_helpers::addElementMenus(
      {[this](const QString& title, bool first) { return addMenu(title, first ? Mnu_Edit : nullptr); },
       [this](const QString& command) { ctx_.command(command); }});
  for (const auto& [command, action] : made)
    if (command == QStringLiteral("Com_L4_H2VOID_Click")) mnuVoidList = action;
}

bool Frm_G7::onLoad() {
  if (mnuVoidList) mnuVoidList->setVisible(ctx_.voidSlabOption);
  if (!SheetScreen::onLoad()) return false;
  SS->setActiveCell({1, 3});
  // The figure take-off screens have the storey rows typed here written before they read 階基準.
  shell::lookups::loadedListSheets().add("Frm_G7", this, [this] { return Data_Output(); });
  return true;
}

std::vector<std::u32string> Frm_G7::readImages() {
  std::vector<std::u32string> images;
  for (const header::StoreyRow& r : header::readStoreyTable(ctx_.project)) images.push_back(header::storeyRecord(r));
  return images;
}

void Frm_G7::writeImages(const std::vector<std::u32string>& images) {
  header::writeStoreyTable(ctx_.project, header::storeyRowsFromRecords(images));
}

void Frm_G7::afterLoad(std::size_t images) {
  // A loaded table gets twice its lines before the 99 blank ones.
  sheet()->appendRows(int(images));
}

void Frm_G7::onUnload() {
  shell::lookups::loadedListSheets().remove(this);
  SheetScreen::onUnload();
}

void Frm_G7::releaseLock() {
  ctx_.locks.Haita_Clear(kStoreyLock);
  ctx_.buttons(kStoreySheetCode, 0);
}

void Frm_G7::onActivate() {
  if (ctx_.activated) ctx_.activated(formName());
}

void Frm_G7::switchToForm() {
  if (!ctx_.openStoreyForm) return;
  ScreenContext& ctx = ctx_;
  if (!closeKeepingLock()) return;
  // The lock stays with the user across the switch.
  ctx.locks.Haita_Set(kStoreyLock);
  try {
    shell::menus::Gamen_FlagSet(ctx.project, shell::menus::kChoiceStoreyTable, "1");
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  ctx.openStoreyForm();
}

bool Frm_G7::enterRule(ui::Cell cur, bool shift) {
  const bool lastLine = cur.row >= SS->rowCount();
  // The code letters go to the first field of the next line (of this line with Shift).
  if (cur.col <= 2) {
    SS->moveTo({shift || lastLine ? cur.row : cur.row + 1, 3});
    return true;
  }
  // Shift+Enter in the first storey field of line 1 stays on the line, at the wall length.
  if (shift && cur.row == 1 && cur.col <= 4) {
    const QString head = SS->text(1, 3);
    if (!head.isEmpty() && head[0] >= QLatin1Char('1') && head[0] <= QLatin1Char('9')) Cell_RightSet(*SS, 3, 2);
    SS->moveTo({1, 61});
    return true;
  }
  // A girder or beam mark field holds a depth (right-justified) when its kind is blank.
  if (cur.col >= 27 && cur.col <= 34 && blankCells(*SS, cur.row, 25, 26)) Cell_RightSet(*SS, 27, 8);
  if (cur.col >= 41 && cur.col <= 48 && blankCells(*SS, cur.row, 39, 40)) Cell_RightSet(*SS, 41, 8);
  // Enter from the wall length or beyond on the last line goes back to its first field.
  if (!shift && lastLine && cur.col >= 61) {
    if (cur.col <= 64) Cell_RightSet(*SS, 61, 4);
    SS->moveTo({cur.row, 3});
    return true;
  }
  return false;
}

}  // namespace estimator::project::header::screens
