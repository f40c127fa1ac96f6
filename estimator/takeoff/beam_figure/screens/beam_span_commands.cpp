#include "estimator/takeoff/beam_figure/screens/beam_figure_screen.h"

#include <QMenu>
#include <algorithm>

#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/takeoff/beam_figure/end_instruction.h"
#include "estimator/takeoff/beam_figure/screens/beam_screen_parts.h"
#include "estimator/takeoff/beam_figure/screens/end_instruction_popup.h"
#include "ui/services/message_service.h"

namespace estimator::takeoff::beam_figure::screens {

using estimator::shell::window_helpers::qt;
using estimator::shell::window_helpers::s8;

namespace fg = figure;

namespace {

// Spans cut or copied on the span bar: kept for the whole run, so another line takes them, until
// the next cut or copy of spans (a copy of lines or rows leaves them).
std::vector<Span>& spanBuffer() {
  static std::vector<Span> b;
  return b;
}

}  // namespace

// --- the span commands and the boxes' pop-up ------------------------------------------------------

void BeamFigureScreen::chooseSpan(int span) {
  if (span < 0 || span >= int(spans_.size())) return;
  const SpanPage p = pageFor(int(spans_.size()), first_, span);
  first_ = p.first;
  current_ = span;
  showPage();
}

// The arrows move the page by one span; the current column stays, so the current span moves
// with the page.
void BeamFigureScreen::pageLeft() {
  if (first_ == 0) return;
  --first_;
  --current_;
  showPage();
}

void BeamFigureScreen::pageRight() {
  if (!showsRightArrow(int(spans_.size()), first_)) return;
  ++first_;
  ++current_;
  showPage();
}

void BeamFigureScreen::selectSpans(int first, int last) {
  const int n = int(spans_.size());
  if (first < 0 || first >= n) {
    selFirst_ = selLast_ = -1;
    return;
  }
  selFirst_ = first;
  selLast_ = std::clamp(last, first, n - 1);
}

void BeamFigureScreen::spanCommand(int command) {
  // A command takes the chosen spans once; without them it does nothing.
  const int selFirst = selFirst_, selLast = selLast_;
  selFirst_ = selLast_ = -1;
  if (selFirst < 0) return;
  const auto copy = [&] {
    // A copy is a new span: it is held without its SEQ, so pasted it has none.
    spanBuffer().assign(spans_.begin() + selFirst, spans_.begin() + selLast + 1);
    for (Span& sp : spanBuffer()) sp.at("ＳＥＱ") = "    ";
  };
  // The page keeps its current column: the current span is the one standing there afterwards.
  // Every command but an insert from an empty buffer ends in the redraw, a copy too: the bar
  // lets the block go and stands on the current span again.
  const int column = current_ - first_;
  switch (command) {
    case 1:
      copy();
      break;
    case 0:
      copy();
      [[fallthrough]];
    case 5:
      spans_.erase(spans_.begin() + selFirst, spans_.begin() + selLast + 1);
      break;
    case 2:
    case 3:
      if (spanBuffer().empty()) return;
      if (!insertSpans(line_, spans_, selFirst, command == 2 ? InsertMode::Paste : InsertMode::Copies, 0,
                       spanBuffer()))
        ui::messages().show({QString(), qt(kIndexError), ui::Icon::Critical, ui::Buttons::Ok});
      break;
    case 4:
      if (!insertSpans(line_, spans_, selFirst, InsertMode::Blank, selLast - selFirst + 1, {}))
        ui::messages().show({QString(), qt(kIndexError), ui::Icon::Critical, ui::Buttons::Ok});
      break;
    default: return;
  }
  const int n = int(spans_.size());
  first_ = std::clamp(first_, 0, std::max(n - kPageSpans, 0));
  current_ = first_ + std::clamp(column, 0, std::max(std::min(n, kPageSpans) - 1, 0));
  line_.beams = beamTotal(spans_);
  setListCell("梁数", qt(line_.beams));
  showLineValues();
  barLimit_ = kBarLimitChanged;
  showPage();
}

void BeamFigureScreen::cycleSpanKind(int slot) {
  Span* sp = spanAt(slot);
  if (!sp) return;
  const std::string k = shell::trimSpaces(sp->at("部位"));
  sp->at("部位") = k == "FG" ? "FB" : k == "FB" ? "G " : k == "G" ? "B " : "FG";
  current_ = first_ + slot;
  showPage();
}

void BeamFigureScreen::cycleSpanSlabJoin(int slot) {
  Span* sp = spanAt(slot);
  if (!sp) return;
  sp->own[kSlabJoin] = true;
  sp->at("スラブ取合") = nextJoin(sp->at("スラブ取合"));
  current_ = first_ + slot;
  showPage();
}

void BeamFigureScreen::cycleSpanFootJoin() {
  Span* sp = spanAt(-1);
  if (!sp) return;
  sp->own[kFootJoin] = true;
  sp->at("礎版取合") = nextJoin(sp->at("礎版取合"));
  showPage();
}

bool BeamFigureScreen::useLineValue(QWidget* box) {
  for (const SpanBox& b : spanBoxes_) {
    if (b.box != box) continue;
    Span* sp = spanOf(b);
    if (!sp) return false;
    for (int i = 0; i < kInheritCount; ++i) {
      if (inheritColumns()[std::size_t(i)] != b.column) continue;
      sp->own[std::size_t(i)] = false;
      sp->at(b.column) = line_.inherited(Inherit(i));
      if (i == kSlab) sp->slabMark = line_.slabMark;
      if (i == kFoot) sp->footMark = line_.footMark;
      showPage();
      return true;
    }
  }
  return false;
}

bool BeamFigureScreen::useLineJoin(Inherit join) {
  Span* sp = spanAt(-1);
  if (!sp || (join != kSlabJoin && join != kFootJoin)) return false;
  sp->own[std::size_t(join)] = false;
  sp->at(inheritColumns()[std::size_t(join)]) = line_.inherited(join);
  showPage();
  return true;
}

bool BeamFigureScreen::useStoreySlab() {
  line_.slabGiven = false;
  line_.slab = defaultSlabMark(storeys_, line_.storey1);
  line_.slabMark = slabIsMark(line_.slab);
  for (Span& s : spans_)
    if (!s.own[kSlab]) {
      s.at("スラブ記号厚") = line_.slab;
      s.slabMark = line_.slabMark;
    }
  showLineValues();
  showPage();
  return true;
}

bool BeamFigureScreen::setMarkInput(QWidget* box, bool mark) {
  const QString n = box->objectName();
  const bool lineSlab = n == QLatin1String("ImSKKT"), lineFoot = n == QLatin1String("ImFSKKT");
  if (lineSlab || lineFoot) {
    // The spans that follow the line's value follow its form too.
    (lineSlab ? line_.slabMark : line_.footMark) = mark;
    const Inherit value = lineSlab ? kSlab : kFoot;
    for (Span& s : spans_)
      if (!s.own[std::size_t(value)]) {
        s.at(inheritColumns()[std::size_t(value)]) = line_.inherited(value);
        (lineSlab ? s.slabMark : s.footMark) = mark;
      }
    showLineValues();
  } else {
    Span* sp = nullptr;
    for (const SpanBox& b : spanBoxes_)
      if (b.box == box) sp = spanOf(b);
    if (!sp) return false;
    const bool slab = n.startsWith(QLatin1String("imSKK"));
    if (!slab && n != QLatin1String("imFSKK")) return false;
    // Another form than the line's makes the value the span's own.
    bool& flag = slab ? sp->slabMark : sp->footMark;
    if (flag != mark) sp->own[std::size_t(slab ? kSlab : kFoot)] = true;
    flag = mark;
  }
  showPage();
  return true;
}

void BeamFigureScreen::textPopUpItems(ui::TextBox* box, QMenu& menu) {
  // 通り情報を使用 where the box's span value may follow the line, ticked while it does; on the
  // line's slab 階基準情報を使用, ticked while the slab is the storey's.
  std::optional<bool> follows;
  for (const SpanBox& b : spanBoxes_)
    if (b.box == box)
      if (const Span* sp = spanOf(b))
        for (int i = 0; i < kInheritCount; ++i)
          if (b.column == inheritColumns()[std::size_t(i)]) follows = !sp->own[std::size_t(i)];
  const bool lineSlab = box->objectName() == QLatin1String("ImSKKT");
  QAction* use = lineSlab ? menu.addAction(QStringLiteral("階基準情報を使用"), this, [this] { useStoreySlab(); })
                          : menu.addAction(QStringLiteral("通り情報を使用"), this, [this, box] { useLineValue(box); });
  use->setCheckable(true);
  use->setEnabled(lineSlab || follows.has_value());
  use->setChecked(lineSlab ? !line_.slabGiven : follows.value_or(false));
  menu.addSeparator();
}

void BeamFigureScreen::textPopUpItemsAfter(ui::TextBox* box, QMenu& menu) {
  // 記号入力 / 寸法入力 on a slab box, ticked by the value's form.
  const Span* span = nullptr;
  for (const SpanBox& b : spanBoxes_)
    if (b.box == box)
      if (const Span* sp = spanOf(b)) span = sp;
  const QString n = box->objectName();
  const bool lineSlab = n == QLatin1String("ImSKKT"), lineFoot = n == QLatin1String("ImFSKKT");
  menu.addSeparator();
  const bool spanSlab = span && n.startsWith(QLatin1String("imSKK")), spanFoot = span && n == QLatin1String("imFSKK");
  const bool slabBox = lineSlab || lineFoot || spanSlab || spanFoot;
  const bool isMark = lineSlab ? line_.slabMark : lineFoot ? line_.footMark : spanSlab ? span->slabMark
                      : spanFoot                            ? span->footMark
                                                            : false;
  for (const bool mark : {true, false}) {
    QAction* a = menu.addAction(mark ? QStringLiteral("記号入力") : QStringLiteral("寸法入力"), this,
                                [this, box, mark] { setMarkInput(box, mark); });
    a->setEnabled(slabBox);
    a->setCheckable(true);
    a->setChecked(slabBox && isMark == mark);
  }
}

void BeamFigureScreen::chooseEnd(QWidget* box) {
  const QString name = box->objectName();
  std::string* value = name == QLatin1String("imHashiraHabaKsT") ? &line_.columnInstr
                       : name == QLatin1String("imTanbuKsT(0)")  ? &line_.leftInstr
                       : name == QLatin1String("imTanbuKsT(1)")  ? &line_.rightInstr
                                                                 : nullptr;
  // The header's instructions are a girder's; a joint's those of its span's kind.
  std::string kind = "FG", column;
  for (const SpanBox& b : spanBoxes_)
    if (b.box == box)
      if (Span* sp = spanOf(b)) {
        value = &sp->at(b.column);
        kind = sp->at("部位");
        column = b.column;
      }
  if (!value) return;
  const bool width = value == &line_.columnInstr || column == "梁間柱巾指示";
  const int end = width ? 2 : value == &line_.leftInstr || column == "左端部指示" ? 0 : 1;
  endLayout_ = endLayout(width ? "imHashiraHabaKs" : "imTanbuKs", kind, end, endLayout_);
  EndInstructionPopUp pop(endLayout_, end, *value, this);
  if (pop.exec() != QDialog::Accepted || !pop.chosen()) return;
  *value = *pop.chosen();
  showLineValues();
  showPage();
}

}  // namespace estimator::takeoff::beam_figure::screens
