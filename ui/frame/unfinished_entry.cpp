#include "ui/frame/unfinished_entry.h"

#include "ui/grid/grid.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"

namespace ui {

std::optional<UnfinishedEntry> findUnfinishedEntry(QWidget* window) {
  if (!window) return std::nullopt;
  for (TextBox* box : window->findChildren<TextBox*>()) {
    if (!box->refusalPending() || !box->isVisible() || !box->isEnabled()) continue;
    return UnfinishedEntry{box->accessibleName(), box->text(), [box] { box->clearRefusal(); }, [box] { box->setFocus(); }};
  }
  for (Grid* grid : window->findChildren<Grid*>()) {
    const Cell at = grid->refusedCell();
    if (!at.valid() || !grid->isVisible()) continue;
    return UnfinishedEntry{grid->headerText(at.col).trimmed(), grid->text(at.row, at.col), {}, [grid] { grid->setFocus(); }};
  }
  return std::nullopt;
}

bool confirmUnfinishedEntry(const UnfinishedEntry& entry) {
  const QString value = entry.value.trimmed().isEmpty() ? QStringLiteral("空欄") : QStringLiteral("「%1」").arg(entry.value);
  const QString place = entry.where.isEmpty() ? value : entry.where + QStringLiteral("：") + value;
  const Answer a = ask(QStringLiteral("入力途中の値があります（%1）。\nこのまま保存しますか？\n「いいえ」で入力に戻ります。").arg(place),
                       Buttons::YesNo, Answer::No);
  if (a == Answer::Yes) {
    if (entry.finish) entry.finish();
    return true;
  }
  if (entry.back) entry.back();
  return false;
}

bool commitAndConfirmEntries(QWidget* window) {
  if (!window) return true;
  for (Grid* grid : window->findChildren<Grid*>()) grid->commitEditor();
  const std::optional<UnfinishedEntry> entry = findUnfinishedEntry(window);
  return !entry || confirmUnfinishedEntry(*entry);
}

}  // namespace ui
