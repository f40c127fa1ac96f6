#include "estimator/earthwork/piles/screens/form_a02.h"

#include <QLabel>

#include "estimator/checks/piles/old_pile_list.h"
#include "estimator/earthwork/piles/pile_run.h"
#include "estimator/project/screen_locks.h"
#include "ui/services/message_service.h"

namespace estimator::earthwork::piles::screens {

namespace {

shell::codingsheet::SheetLayout oldPileSheetLayout() {
  shell::codingsheet::SheetLayout l{checks::piles::oldPileRecordLayout()};
  l.sheetCode = QStringLiteral("P1");
  l.rowsPerAdd = 100;
  l.blankRowsAfterLoad = 99;
  l.colourLine = -1;
  return l;
}

}  // namespace

Form_A02::Form_A02(project::screens::ScreenContext& context, QWidget* parent)
    : SheetScreen(QStringLiteral("Form_A02"), oldPileSheetLayout(), {}, parent), ctx_(context) {
  setWindowTitle(QStringLiteral("杭リスト"));
  setSheetHeader(new QLabel(QStringLiteral("区分 | 杭名 | 杭径(杭頭 杭脚 拡底) | 拡底高さ①② | 主筋(杭頭 径 本数, 杭脚 径 本数) | "
                                           "継手 | 杭頭範囲(主筋 ﾌｰﾌﾟ) | ハツリ | フープ筋(杭頭 径 ﾋﾟｯﾁ, 杭脚 径 ﾋﾟｯﾁ) | "
                                           "ＳＰ個所 | 補強ﾌｰﾌﾟ(径 ﾋﾟｯﾁ) | ＳＰﾋﾟｯﾁ | 定着長さ | 個所"),
                            this));
  Command1 = addButton(QStringLiteral("閉じる"));
  Command2 = addButton(QStringLiteral("行追加"));
  Command3 = addButton(QStringLiteral("上書"));
  Command4 = addButton(QStringLiteral("チェック"));
  connect(Command1, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  connect(Command2, &QPushButton::clicked, this, [this] { sheet()->addRows(); });
  connect(Command3, &QPushButton::clicked, this, &Form_A02::overwrite);
  connect(Command4, &QPushButton::clicked, this, [this] {
    long faults = 0;
    try {
      faults = check();
    } catch (const std::exception& e) {
      ui::dbError(e);
      return;
    }
    ui::messages().show({QString(),
                         faults ? QStringLiteral("入力エラーが %1 件あります。").arg(faults) : QStringLiteral("入力エラーはありません。"),
                         faults ? ui::Icon::Exclamation : ui::Icon::Information});
  });
  resize(1240, 620);
}

long Form_A02::check() {
  const auto cells = [this](int row, int column) { return SS->text(row, column).toStdString(); };
  const long list = checks::piles::KuiList_Check(ctx_.project, 0, cells, SS->lastRowWithData());
  return list + checks::piles::Kui_ErrCount(ctx_.project, 1);
}

std::vector<std::u32string> Form_A02::readImages() { return checks::piles::readOldPileImages(ctx_.project); }

void Form_A02::writeImages(const std::vector<std::u32string>& images) { checks::piles::writeOldPileImages(ctx_.project, images); }

void Form_A02::afterLoad(std::size_t images) {
  // A loaded table gets twice its lines before the 99 blank ones.
  sheet()->appendRows(int(images));
}

void Form_A02::releaseLock() { ctx_.locks.Haita_Clear(kPileListLock); }

}  // namespace estimator::earthwork::piles::screens
