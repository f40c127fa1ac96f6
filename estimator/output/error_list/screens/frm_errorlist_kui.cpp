/*
 * Gives the pile check's errors the same list window, with a jump of its own that ends in a
 * caller-supplied show function instead of the frame's openers. A jump either seeks in a pile
 * screen already open, or takes that screen's lock and calls the function. The list itself takes
 * no lock; only the screen it opens does, and that lock stays taken when the screen has opened.
 */
#include "estimator/output/error_list/screens/frm_errorlist_kui.h"

#include "estimator/output/error_list/jump_targets.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/frame/mdi_frame.h"
#include "ui/services/message_service.h"

namespace estimator::output::error_list::screens {

namespace {
using shell::window_helpers::qt;
}  // namespace

Frm_ErrorList_Kui::Frm_ErrorList_Kui(project::screens::ScreenContext& context, PileShow show, QWidget* parent)
    : Frm_ErrorList(context, ErrorTable::Piles, QStringLiteral("Frm_ErrorList_Kui"), QStringLiteral("杭ｴﾗｰﾘｽﾄ"), parent),
      show_(std::move(show)) {}

void Frm_ErrorList_Kui::Gamen_Jump(int r) {
  if (r < 1 || r > int(view_.rows.size())) return;
  const ErrorRow& row = view_.rows[std::size_t(r - 1)];
  const QString seq = QString::fromStdString(row.seq).trimmed();
  shell::codingsheet::SeqSearchText() = seq;
  if (seq.isEmpty()) {
    // Both lines whatever the level.
    ui::messages().show({QString(), qt(emptySeqMessage("E")), ui::Icon::Information});
    return;
  }
  const PileJumpTarget* target = pileJumpTargetOf(row.code);
  if (!target) return;
  const project::screens::SeqSeek seek{seq.toStdString(), row.item, row.column};
  if (ctx_.isLoaded(target->form)) {
    // Without a frame or a matching screen the pointer is null, both casts give null and nothing
    // happens. No lock is taken on this path, as the screen is already open.
    QWidget* open = ctx_.frame ? ctx_.frame->screens().find(qt(target->form)) : nullptr;
    if (auto* t = dynamic_cast<project::screens::SeqTarget*>(open)) t->seekSeq(seek);
    if (auto* screen = qobject_cast<ui::Screen*>(open)) screen->display();
    return;
  }
  if (!show_) {
    ui::messages().show({QString(), qt(notBuiltMessage(target->name)), ui::Icon::Information});
    return;
  }
  project::HaitaRefusal refusal;
  if (!ctx_.locks.Haita_Take(target->lock, &refusal)) {
    // A database error has been shown; it leaves no holder to name.
    if (refusal.holder.empty()) return;
    // For letter 'a' or 0 the text names the target, so a refused P1 says 杭リスト; for other letters
    // it names the refusing column.
    const bool own = refusal.letter == 'a' || refusal.letter == 0;
    const std::string activity = own ? std::string(target->name) : refusal.column;
    ui::messages().show({QString(),
                         QString::fromStdString(project::Haita_RefusalText(
                             refusal.holder, activity, !own && project::Haita_IsJobColumn(refusal.column))),
                         ui::Icon::Exclamation});
    return;
  }
  // Stays false when show_ throws, so the one release below covers both a refusal and an
  // exception.
  bool opened = false;
  try {
    opened = show_(target->code, seek);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  if (!opened) ctx_.locks.Haita_Clear(target->lock);
}

Frm_ErrorList_Kui* openPileErrorList(project::screens::ScreenContext& ctx, PileShow show) {
  // A list already open keeps the show function it was created with; the new one is not used.
  if (auto* open = ctx.frame ? qobject_cast<Frm_ErrorList_Kui*>(ctx.frame->screens().find(QStringLiteral("Frm_ErrorList_Kui"))) : nullptr) {
    open->bringToFront();
    return open;
  }
  try {
    if (!hasErrorRows(ctx.project, ErrorTable::Piles)) {
      ui::messages().show({QString(), QStringLiteral("ｴﾗｰ･ﾜｰﾆﾝｸﾞはありません。"), ui::Icon::Information});
      return nullptr;
    }
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return nullptr;
  }
  auto* list = new Frm_ErrorList_Kui(ctx, std::move(show));
  keepWithFrame(ctx, list);
  if (!list->load()) {
    // Nothing else to undo here, because opening this list took no lock and set no button or
    // callback.
    delete list;
    return nullptr;
  }
  list->setTopmost(true);
  list->display();
  list->SS->setFocus();
  return list;
}

}  // namespace estimator::output::error_list::screens
