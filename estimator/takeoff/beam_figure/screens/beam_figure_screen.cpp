#include "estimator/takeoff/beam_figure/screens/beam_figure_screen.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTableView>

#include "estimator/shell/field_text.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/takeoff/beam_figure/beam_focus.h"
#include "estimator/takeoff/beam_figure/beam_sheet.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "estimator/takeoff/takeoff_sheets.h"
#include "ui/grid/grid.h"
#include "ui/input/focus_ring.h"
#include "ui/services/message_service.h"

namespace estimator::takeoff::beam_figure::screens {

using estimator::shell::window_helpers::qt;
using estimator::shell::window_helpers::s8;

namespace fg = figure;

BeamFigureScreen::BeamFigureScreen(fg::screens::ScreenContext& ctx, QWidget* parent)
    : FigureScreen(ctx, beamSheet(), &takeoffSheet(SheetId::G9), parent) {
  try {
    storeys_ = readSlabStoreys(ctx.project);
  } catch (const std::exception&) {
    storeys_.clear();  // no storey table: no default slab
  }
  build();
}

void BeamFigureScreen::lineLoaded(int key, const std::optional<fg::FigureLine>& line) {
  LoadedLine l = loadedLine(key, line, storeys_);
  line_ = std::move(l.line);
  spans_ = std::move(l.spans);
  first_ = 0;
  current_ = 0;
  selFirst_ = selLast_ = -1;
  setListCell("梁数", qt(line_.beams));
  showLineValues();
  barLimit_ = kBarLimitShown;
  showPage();
}

std::optional<fg::LineCheck> BeamFigureScreen::ownLineCheck() {
  const LineVerdict v = checkLine(line_, spans_);
  if (v.kind == LineVerdict::Refuse) {
    ui::messages().show({qt(v.title), qt(v.message), ui::Icon::Exclamation, ui::Buttons::Ok});
    return fg::LineCheck::Refuse;
  }
  return v.kind == LineVerdict::Empty ? fg::LineCheck::Remove : fg::LineCheck::Store;
}

std::optional<fg::FigureLine> BeamFigureScreen::ownLine() {
  // The line's mark is the list's (保護 / 解除 write it there); a line just released keeps no
  // mark on its spans.
  const bool locked = listCell(currentListRow(), "行色属性") == QLatin1String("255");
  const bool released = line_.colour == fg::kProtected && !locked;
  line_.colour = locked ? std::optional<std::int64_t>(fg::kProtected) : released ? std::nullopt : line_.colour;
  fg::FigureLine out = storedLine(line_, spans_, currentListRow(), released);
  if (released)
    for (Span& s : spans_) s.colour.reset();
  return out;
}

void BeamFigureScreen::shownLineMarked(bool protect) {
  // Released, the line keeps no mark, nor do its spans, also those marked by themselves (the
  // tables have none now); protected, the list's mark marks them as the line is stored.
  if (protect) return;
  line_.colour.reset();
  for (Span& s : spans_) s.colour.reset();
}

bool BeamFigureScreen::seekOwnSeq(const std::string& seq) {
  // The span of that SEQ, the first span where none has it; the focus stays where it is.
  const std::string want = shell::trimSpaces(seq);
  int found = 0;
  for (std::size_t i = 0; i < spans_.size(); ++i)
    if (shell::trimSpaces(spans_[i].at("ＳＥＱ")) == want) {
      found = int(i);
      break;
    }
  chooseSpan(found);
  return true;
}

bool BeamFigureScreen::focusMove(QWidget* from, int shift) {
  if (focusTarget(s8(from->objectName()), shift, {}).empty()) return false;  // no place in the order
  if (!enterRouted_) {
    // Every control of the order asks it, as Enter is pressed, where the focus goes.
    for (QWidget* w : findChildren<QWidget*>())
      if (!w->objectName().isEmpty() && !focusTarget(s8(w->objectName()), 0, {}).empty())
        ui::FocusRing::route(w, [this, w](bool backwards) { return enterTarget(w, backwards); });
    enterRouted_ = true;
  }
  if (QWidget* to = ui::FocusRing::target(from, shift == 1); to && to != from) ui::FocusRing::focusByKey(to, shift == 1);
  return true;
}

QWidget* BeamFigureScreen::enterTarget(QWidget* from, bool backwards) {
  FocusState st;
  st.shown = [this](const std::string& n) {
    const QWidget* w = findChild<QWidget*>(qt(n));
    return w && w->isVisible();
  };
  for (int i = 0; i < 5; ++i)
    if (const auto* r = findChild<QRadioButton*>(QStringLiteral("optList(%1)").arg(i)); r && r->isChecked()) st.option = i;
  st.page = SSTab1->currentIndex();
  const std::string to = focusTarget(s8(from->objectName()), backwards ? 1 : 0, st);
  // A target not shown or not enabled keeps the focus where it is.
  QWidget* w = to.empty() ? nullptr : findChild<QWidget*>(qt(to));
  return w && w->isVisible() && w->isEnabled() ? w : from;
}

bool BeamFigureScreen::eventFilter(QObject* watched, QEvent* event) {
  // A box of the page that takes the focus makes its span current; so does a click on a span's
  // letters.
  if (event->type() == QEvent::FocusIn && !showing_)
    for (const SpanBox& b : spanBoxes_)
      if (b.box == watched && !b.detail) focusColumn(std::max(b.slot, 0));  // joint j: column j - 1, joint 0 column 0
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    if (auto* l = qobject_cast<QLabel*>(watched)) {
      const QString n = l->objectName();
      if (n.startsWith(QLatin1String("LblHariB(")) || n.startsWith(QLatin1String("LblST(")))
        focusColumn(n.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).toInt());
    }
  // F7 searches a SEQ from every box and list but the header's ends and the list order.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F7)
    if (auto* w = qobject_cast<QWidget*>(watched)) {
      const QString n = w->objectName();
      if (n.startsWith(QLatin1String("imTanbuKT(")) || n.startsWith(QLatin1String("imTanbuKsT(")) ||
          n.startsWith(QLatin1String("optList(")))
        return true;
    }
  if (auto* l = qobject_cast<QLabel*>(watched)) {
    const QString n = l->objectName();
    const int slot = n.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).toInt();
    const bool kind = n.startsWith(QLatin1String("LblHariB(")), slab = n.startsWith(QLatin1String("LblST(")),
               foot = n == QLatin1String("LblFST");
    if (event->type() == QEvent::MouseButtonDblClick && (n == QLatin1String("LblSTT") || n == QLatin1String("LblFSTT"))) {
      if (n == QLatin1String("LblSTT")) cycleSlabJoin();
      else cycleFootJoin();
      return true;
    }
    if ((kind || slab || foot) && event->type() == QEvent::MouseButtonDblClick) {
      if (kind) cycleSpanKind(slot);
      else if (slab) cycleSpanSlabJoin(slot);
      else cycleSpanFootJoin();
      return true;
    }
    if ((slab || foot) && event->type() == QEvent::ContextMenu) {
      if (slab) chooseSpan(first_ + slot);
      Span* sp = spanAt(-1);
      if (!sp) return true;
      const Inherit join = slab ? kSlabJoin : kFootJoin;
      QMenu menu(this);
      menu.setObjectName(QStringLiteral("mnu_PopUp2"));
      QAction* use = menu.addAction(QStringLiteral("通り情報を使用"), this, [this, join] { useLineJoin(join); });
      use->setCheckable(true);
      use->setChecked(!sp->own[std::size_t(join)]);
      // The field pop-up's other items stand in it, disabled: a letter has no text or form.
      menu.addSeparator();
      for (const QString& item : {QStringLiteral("切り取り(&T)"), QStringLiteral("ｺﾋﾟｰ(&C)"), QStringLiteral("貼り付け(&P)")})
        menu.addAction(item)->setEnabled(false);
      menu.addSeparator();
      for (const QString& item : {QStringLiteral("記号入力"), QStringLiteral("寸法入力")}) {
        QAction* form = menu.addAction(item);
        form->setCheckable(true);
        form->setEnabled(false);
      }
      menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
  }
  if (auto* w = qobject_cast<QWidget*>(watched);
      w && (event->type() == QEvent::MouseButtonDblClick ||
            (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1))) {
    const QString n = w->objectName();
    if (n == QLatin1String("imHashiraHabaKsT") || n.startsWith(QLatin1String("imTanbuKsT(")) ||
        n.startsWith(QLatin1String("imHashiraHabaKs(")) || n.startsWith(QLatin1String("imTanbuKs("))) {
      chooseEnd(w);
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      const Qt::KeyboardModifiers m = k->modifiers() & ~Qt::KeypadModifier;
      const int shift = m == Qt::NoModifier ? 0 : m == Qt::ShiftModifier ? 1 : 2;
      if (shift == 2) return true;  // Ctrl or Alt held: the focus stays
      // The line list's cells are its view's: Enter there is the list's.
      QWidget* from = w == static_cast<QWidget*>(TSS->view()) ? static_cast<QWidget*>(TSS) : w;
      if (focusMove(from, shift) || from == static_cast<QWidget*>(TSS)) return true;
    }
  }
  return FigureScreen::eventFilter(watched, event);
}

void registerScreens() {
  fg::screens::registerLeftoverTakeUp("Frm_H3_Sub", beamTables());
  takeoff::screens::registerFigureScreen("Frm_H3_Sub", [](project::screens::ScreenContext& ctx, const TakeoffSheet&) {
    auto* screen = new BeamFigureScreen(ctx);
    ctx.show(screen);
    if (screen->loadFailed()) {
      screen->requestClose(ui::Screen::CloseReason::Code);
      return false;
    }
    return true;
  });
}

}  // namespace estimator::takeoff::beam_figure::screens
