#include "estimator/earthwork/piles/screens/form_a02.h"

#include <vector>

#include "estimator/checks/piles/old_pile_list.h"
#include "estimator/earthwork/piles/pile_run.h"
#include "estimator/project/screen_locks.h"
#include "ui/grid/heading_strip.h"

namespace estimator::earthwork::piles::screens {

namespace {

shell::codingsheet::SheetLayout oldPileSheetLayout() {
  shell::codingsheet::SheetLayout l{checks::piles::oldPileRecordLayout()};
  l.sheetCode = QStringLiteral("P1");
  l.rowsPerAdd = 100;
  l.blankRowsAfterLoad = 99;
  l.colourLine = -1;
  // Cells wide enough for the captions over them; the 77 still fit the window.
  l.cellWidthTwips = 225;
  return l;
}

// The caption block over the columns, from each field's group down to its part.
std::vector<std::vector<ui::HeadingBand>> oldPileHeading() {
  const auto b = [](int first, int last, const char* caption) { return ui::HeadingBand{first, last, QString::fromUtf8(caption)}; };
  return {
      {b(1, 2, "区　分"), b(3, 6, "杭名"), b(7, 18, "杭径"), b(19, 26, "拡底高さ"), b(27, 34, "主筋"), b(35, 37, "継手"),
       b(38, 47, "杭頭範囲"), b(48, 51, "ハツリ"), b(52, 61, "フープ筋"), b(62, 63, "ＳＰ"), b(64, 69, "補強ﾌｰﾌﾟ"),
       b(70, 73, "ＳＰ"), b(74, 76, "定着"), b(77, 77, "個")},
      {b(7, 10, "杭頭"), b(11, 14, "杭脚"), b(15, 18, "拡底"), b(19, 22, "①"), b(23, 26, "②"), b(27, 30, "杭頭"),
       b(31, 34, "杭脚"), b(38, 42, "主筋"), b(43, 47, "ﾌｰﾌﾟ"), b(52, 56, "杭頭"), b(57, 61, "杭脚"), b(62, 63, "個所"),
       b(64, 65, "径"), b(66, 69, "ﾋﾟｯﾁ"), b(70, 73, "ﾋﾟｯﾁ"), b(74, 76, "長さ"), b(77, 77, "所")},
      {b(7, 10, "①"), b(11, 14, "②"), b(15, 18, "③"), b(27, 28, "径"), b(29, 30, "本数"), b(31, 32, "径"), b(33, 34, "本数"),
       b(52, 53, "径"), b(54, 56, "ﾋﾟｯﾁ"), b(57, 58, "径"), b(59, 61, "ﾋﾟｯﾁ")}};
}

}  // namespace

Form_A02::Form_A02(project::screens::ScreenContext& context, QWidget* parent)
    : SheetScreen(QStringLiteral("Form_A02"), oldPileSheetLayout(), {}, parent), ctx_(context) {
  setWindowTitle(QStringLiteral("杭リスト"));
  auto* heading = new ui::HeadingStrip(*SS, this);
  heading->setObjectName(QStringLiteral("Heading"));
  heading->setLines(oldPileHeading());
  setSheetHeader(heading);
  Command1 = addButton(QStringLiteral("閉じる"));
  Command2 = addButton(QStringLiteral("行追加"));
  Command3 = addButton(QStringLiteral("上書"));
  // The check of the old layout is run by nothing: the button is there, without an action.
  Command4 = addButton(QStringLiteral("チェック"));
  connect(Command1, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  connect(Command2, &QPushButton::clicked, this, [this] { sheet()->addRows(); });
  connect(Command3, &QPushButton::clicked, this, &Form_A02::overwrite);
  resize(1240, 620);
}

std::vector<std::u32string> Form_A02::readImages() { return checks::piles::readOldPileImages(ctx_.project); }

void Form_A02::writeImages(const std::vector<std::u32string>& images) { checks::piles::writeOldPileImages(ctx_.project, images); }

void Form_A02::afterLoad(std::size_t images) {
  // A loaded table gets twice its lines before the 99 blank ones.
  sheet()->appendRows(int(images));
}

// The category "P1" stands in columns 1 and 2 of every row, written by the sheet, never typed.
bool Form_A02::typedInto(ui::Cell at) { return at.col > 2; }

void Form_A02::releaseLock() { ctx_.locks.Haita_Clear(kPileListLock); }

}  // namespace estimator::earthwork::piles::screens
