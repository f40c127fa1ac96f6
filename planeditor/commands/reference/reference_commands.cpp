/*
 * Works on the reference drawing as a whole: its layout beside the plan, its view, import,
 * scaling, move and print. The window's services come through hooks that may be absent, so execute
 * tests what it needs and ends the command at once by returning true; the click handlers rely on
 * that test. Commands that need points return false and go on through step_. Scaling and moving
 * both collect the current storey's elements with storeyElements, change them in one editMove, and
 * use their end() to put the auto snap back. The registration at the end also brings in the pick
 * conversions.
 */
#include "planeditor/commands/reference/reference_commands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "planeditor/commands/reference/all_member_command.h"
#include "planeditor/commands/reference/line_pick_commands.h"
#include "planeditor/commands/reference/member_pick_commands.h"
#include "planeditor/commands/reference/pair_pick_commands.h"
#include "planeditor/commands/reference/wall_pick_command.h"
#include "planeditor/model/reference/ref_import.h"
#include "planeditor/model/reference/reference_drawing.h"

namespace planeditor::commands::reference {

namespace mr = model::reference;
using platform::cad::ElementNo;
using platform::cad::Point;
using platform::cad::Rect;

// Lengths below 1 are refused along with text that holds no number: "12abc" gives 12, while "0.5",
// "-3" and "abc" give nothing.
std::optional<double> adjustLength(const std::string& text) {
  // The number the text starts with, as the dialog always read it ("12abc" is 12).
  const char* begin = text.c_str();
  while (*begin == ' ' || *begin == '\t') ++begin;
  char* end = nullptr;
  double v = std::strtod(begin, &end);
  // An overflowing entry such as "1e999" becomes infinite in strtod; it is set to 0 here and
  // refused below.
  if (end == begin || !std::isfinite(v)) v = 0;
  if (v < 1) return std::nullopt;
  return v;
}

// The smaller ratio wins, so the whole view fits the page: a view of 2000 by 1000 on a page of 400
// by 300 gives 0.2 and 0.3, hence 0.2.
std::optional<double> printScale(const Rect& view, double pageWidth, double pageHeight) {
  const double w = std::fabs(view.x2 - view.x1), h = std::fabs(view.y2 - view.y1);
  // Written as negated comparisons so that NaN is refused together with zero and negative sizes.
  if (!(w > 0) || !(h > 0) || !(pageWidth > 0) || !(pageHeight > 0)) return std::nullopt;
  return std::min(pageWidth / w, pageHeight / h);
}

std::string shortestText(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Without hooks an empty static set is returned, so callers test single hooks and never
// c.reference itself. Being static, it stays valid after the call.
const ReferenceHooks& referenceHooks(const CommandContext& c) {
  static const ReferenceHooks none;
  return c.reference ? *c.reference : none;
}

namespace {

const ReferenceHooks& hooksOf(const CommandContext& c) { return referenceHooks(c); }

// The elements of the current storey's reference layer; empty without one.
std::vector<ElementNo> storeyElements(CommandContext& c) {
  auto& ref = c.editor.reference;
  // The mask belongs to the shared document: cleared first so that no earlier one narrows the
  // result, and again after reading so that this one does not linger.
  ref.clearElementMask();
  if (!mr::setRefSearchLayer(c.editor)) return {};
  auto out = ref.maskedElements();
  ref.clearElementMask();
  return out;
}

// 92: the next layout of plan and reference drawing.
class DispImportFileCommand : public Command {
 public:
  explicit DispImportFileCommand(CommandContext& c) : c_(c) { c.manager.setComName("外部図面　表示/非表示"); }
  bool execute() override {
    // The mode changes first, so the layout hook and both redraws already run under the new one.
    mr::chgRefDispMode(c_.editor);
    if (hooksOf(c_).layout) hooksOf(c_).layout();
    c_.plan.redraw();
    if (auto* ref = hooksOf(c_).control) ref->redraw();
    return true;
  }

 private:
  CommandContext& c_;
};

// 111: the whole reference drawing in view.
class ZoomFitRefCommand : public Command {
 public:
  explicit ZoomFitRefCommand(CommandContext& c) : c_(c) {}
  bool execute() override {
    const auto& h = hooksOf(c_);
    if (h.busy) h.busy(true);
    if (h.control) h.control->zoomFit();
    if (h.busy) h.busy(false);
    return true;
  }
  bool onCancel() override { return true; }

 private:
  CommandContext& c_;
};

// 112: a rectangle of the reference drawing in view.
class ZoomInRefCommand : public Command {
 public:
  explicit ZoomInRefCommand(CommandContext& c) : c_(c) {
    c.manager.setComName2("画面拡大");
    c.manager.setGuide2("拡大したい場所を囲んでください。");
  }
  // True ends the command when there is no control, which is why the click handler may dereference
  // it unchecked.
  bool execute() override { return hooksOf(c_).control == nullptr; }

 protected:
  enum Step { kFirstCorner, kSecondCorner };
  // The button is not looked at: any click sets a corner, the first fixing the rubber rectangle
  // and the second closing it.
  bool onReferenceClick(short, double x, double y) override {
    DrawingControl& ref = *hooksOf(c_).control;
    if (step_ == kFirstCorner) {
      first_ = {x, y};
      ref.setFixedPoint(1, first_);
      ref.setRubber(platform::cad::kRubberRect);
      step_ = kSecondCorner;
      return false;
    }
    ref.resetRubber();
    // Sorted, so the rectangle may be drawn in any direction.
    ref.setViewArea({std::min(first_.x, x), std::min(first_.y, y), std::max(first_.x, x), std::max(first_.y, y)});
    if (c_.editorHooks.viewChanged) c_.editorHooks.viewChanged();
    ref.redraw();
    return true;
  }
  bool onCancel() override {
    // The rubber rectangle exists only once the first corner is set.
    if (step_ == kSecondCorner) hooksOf(c_).control->resetRubber();
    return true;
  }

 private:
  CommandContext& c_;
  Point first_;
};

// 113: an outside drawing into the current storey's reference layer.
class FileImportCommand : public Command {
 public:
  explicit FileImportCommand(CommandContext& c) : c_(c) { c.manager.setComName2("参照図面読込"); }
  // The whole import happens in this one call, so each way out returns true and the command never
  // waits for clicks.
  bool execute() override {
    const auto& h = hooksOf(c_);
    c_.manager.setGuide2("読込む参照図面を選択して下さい。");
    if (!h.askFile) return true;
    const auto file = h.askFile();
    // No file at all means the user gave up and ends quietly; a path without a file name is told
    // as a failed import.
    if (!file) return true;
    if (file->filename().empty()) {
      c_.messages.warn(mr::kImportFailed);
      return true;
    }
    if (!c_.messages.askOkCancel("外部ファイルを読込みます。宜しいですか？")) return true;
    // Checked before the import starts, because the drawing needs a reference layer of the current
    // storey to go into.
    if (!mr::currentRefLayer(c_.editor)) {
      c_.messages.warn(mr::kImportFailed);
      return true;
    }
    c_.manager.setGuide2("参照図面を読込んでいます..");
    const auto out = mr::importOutsideDrawing(c_.editor, *file);
    if (out.error) c_.messages.warn(out.message());
    else c_.messages.informNotice(out.message());
    if (h.control) {
      h.control->zoomFit();
      h.control->redraw();
    }
    return true;
  }

 private:
  CommandContext& c_;
};

// 114: the storey's reference drawing scaled by a measured length, about the second point.
class FileRefEditCommand : public Command {
 public:
  explicit FileRefEditCommand(CommandContext& c) : c_(c) {
    c.manager.setComName2("参照図面調整");
    c.manager.setGuide2(kFirst);
  }
  bool execute() override {
    DrawingControl* ref = hooksOf(c_).control;
    if (!ref) return true;
    // The user's setting must be read before snap is forced on, since end() restores it from
    // snap_.
    snap_ = ref->autoSnap();
    ref->setAutoSnap(true);
    ref->focus();
    return false;
  }

 protected:
  enum Step { kFirstPoint, kSecondPoint };  // the two ends of the length measured
  bool onReferenceClick(short, double x, double y) override {
    DrawingControl& ref = *hooksOf(c_).control;
    if (step_ == kFirstPoint) {
      first_ = {x, y};
      ref.setFixedPoint(1, first_);
      ref.setRubber(platform::cad::kRubberLine);
      step_ = kSecondPoint;
      c_.manager.setGuide2("基準とする長さを測る2点目を指定して下さい");
      return false;
    }
    ref.resetRubber();
    const Point q{x, y};
    const double measured = std::hypot(q.x - first_.x, q.y - first_.y);
    if (!(measured > 0)) {
      // Two equal points measure nothing to scale by: the first point is asked for again.
      step_ = kFirstPoint;
      c_.manager.setGuide2("2点が同じ位置のため長さを測れません。基準とする長さを測る1点目を指定して下さい");
      return false;
    }
    c_.manager.setGuide2("測定した長さの変更後の値を入力して下さい");
    // With no hook or no answer the drawing stays as it is, and the command still ends normally.
    const auto& ask = hooksOf(c_).askLength;
    const auto length = ask ? ask(measured) : std::nullopt;
    if (length && *length > 0) {
      const auto elements = storeyElements(c_);
      // Measured 500 and entered 1000 give the factor 2. q is both base and destination, so the
      // second point stays in place while the rest scales about it.
      if (!elements.empty()) c_.editor.reference.editMove(elements, q, 0, *length / measured, false, false, q);
    }
    end();
    return true;
  }
  // At the first point there is nothing to take back, and false says so.
  bool stepBack() override {
    if (step_ != kSecondPoint) return false;
    hooksOf(c_).control->resetRubber();
    step_ = kFirstPoint;
    c_.manager.setGuide2(kFirst);
    return true;
  }
  void finish() override { end(); }

 private:
  static constexpr const char* kFirst = "基準とする長さを測る1点目を指定して下さい";
  // Reached after the second point and from finish(); it takes off the rubber line and restores
  // the snap.
  void end() {
    if (DrawingControl* ref = hooksOf(c_).control) {
      ref->resetRubber();
      ref->resetDrag();
      ref->setAutoSnap(snap_);
      ref->redraw();
    }
    step_ = kFirstPoint;
  }
  CommandContext& c_;
  Point first_;
  bool snap_ = false;
};

// 115: the storey's reference drawing moved from a point of its own onto a point of the plan.
class FileRefMoveCommand : public Command {
 public:
  explicit FileRefMoveCommand(CommandContext& c) : c_(c) { texts(); }
  bool execute() override {
    DrawingControl* ref = hooksOf(c_).control;
    if (!ref) return true;
    refSnap_ = ref->autoSnap();
    // Kept from the start although the plan's snap is only turned on after the base point: end()
    // writes both settings back at whatever step it is called.
    planSnap_ = c_.plan.autoSnap();
    ref->setAutoSnap(true);
    ref->focus();
    return false;
  }

 protected:
  enum Step { kBasePoint, kPlanPoint };  // a point of the reference drawing, then one of the plan
  bool onReferenceClick(short, double x, double y) override {
    // A click in the wrong drawing only tells which point is wanted; step_ and the base point
    // stay.
    if (step_ == kPlanPoint) {
      c_.messages.informTitled(kTitle, kDestination);
      return false;
    }
    base_ = {x, y};
    // Collected with the base point and held until the plan is clicked; end() empties the list.
    elements_ = storeyElements(c_);
    step_ = kPlanPoint;
    c_.manager.setGuide2(kDestination);
    c_.plan.setAutoSnap(true);
    c_.plan.focus();
    return false;
  }
  // Clicks in the plan arrive here, those in the reference drawing in onReferenceClick; step_
  // decides which of the two counts.
  bool onClick(short, double x, double y, const std::string&) override {
    if (step_ == kBasePoint) {
      c_.messages.informTitled(kTitle, kBase);
      return false;
    }
    const Point d{x, y};
    c_.plan.resetDrag();
    // Angle 0 and factor 1 make this a pure shift from base_ to d: from (100, 50) to (400, 50) the
    // elements move 300 in X.
    if (!elements_.empty()) c_.editor.reference.editMove(elements_, base_, 0, 1, false, false, d);
    hooksOf(c_).control->zoomFit();
    c_.messages.informNotice("参照図の移動が完了しました。\n[X] " + shortestText(base_.x) + " → " + shortestText(d.x) +
                       "\n[Y] " + shortestText(base_.y) + " → " + shortestText(d.y));
    end();
    return true;
  }
  bool stepBack() override {
    // Back to the base point without leaving the command.
    end();
    texts();
    return true;
  }
  void finish() override { end(); }

 private:
  static constexpr const char* kTitle = "参照図面移動 不正";
  static constexpr const char* kBase = "参照図面から移動基準の点を指定して下さい";
  static constexpr const char* kDestination = "RC図面から移動先の点を指定して下さい";
  void texts() {
    c_.manager.setComName2("参照図面移動");
    c_.manager.setGuide2(kBase);
  }
  void end() {
    if (DrawingControl* ref = hooksOf(c_).control) {
      ref->resetRubber();
      ref->resetDrag();
      ref->setAutoSnap(refSnap_);
      ref->redraw();
    }
    c_.plan.setAutoSnap(planSnap_);
    elements_.clear();
    step_ = kBasePoint;
  }
  CommandContext& c_;
  Point base_;
  std::vector<ElementNo> elements_;
  bool refSnap_ = false;
  bool planSnap_ = false;
};

// 116: the visible area of the reference drawing on the printer, as large as the page takes it.
class FileRefPrintCommand : public Command {
 public:
  explicit FileRefPrintCommand(CommandContext& c) : c_(c) {}
  bool execute() override {
    const auto& h = hooksOf(c_);
    // All three hooks are needed, so this is settled before the user is asked anything.
    if (!h.control || !h.print || !h.pageSize) return true;
    if (!c_.messages.askOkCancelNotice("参照図面の印刷を行います。宜しいですか？")) return true;
    c_.manager.setComName2("参照図面印刷");
    c_.manager.setGuide2("参照図面表示中の領域を印刷しています...");
    const Rect view = h.control->viewArea();
    const auto page = h.pageSize();
    // An unknown page size leaves no scale either, and end then keeps its starting value, Failed.
    const auto scale = page ? printScale(view, page->first, page->second) : std::nullopt;
    PrintEnd end = PrintEnd::Failed;
    if (scale) {
      // Lives only inside this block, so the status display object is gone before a failure
      // message opens.
      model::StatusShown shown(c_.editor.status.get());
      shown.update(0, "", "印刷中...しばらくお待ち下さい...");
      end = h.print(view, *scale);
    }
    // A view without width or height prints nothing: said as a refused print. A print the user
    // gave up ends quietly.
    if (end == PrintEnd::Failed) c_.messages.warnTitled("印刷 不正", "印刷に失敗しました");
    return true;
  }

 private:
  CommandContext& c_;
};

// Each instantiation is a plain function, so its address can stand in the constexpr table below.
template <class C>
std::shared_ptr<Command> make(CommandContext& c) {
  return std::make_shared<C>(c);
}

constexpr CommandRow kReferenceRows[] = {
    {92, make<DispImportFileCommand>}, {111, make<ZoomFitRefCommand>}, {112, make<ZoomInRefCommand>},
    {113, make<FileImportCommand>},    {114, make<FileRefEditCommand>}, {115, make<FileRefMoveCommand>},
    {116, make<FileRefPrintCommand>},
};

}  // namespace

// The single entry point for the group: besides the rows above it calls the registration of the
// line, member, pair, wall and all-member commands.
void registerReferenceCommands(CommandContext& context) {
  registerRows(context, kReferenceRows);
  registerLinePickCommands(context);
  registerMemberPickCommands(context);
  registerPairPickCommands(context);
  registerWallPickCommand(context);
  registerAllMemberCommand(context);
}

}  // namespace planeditor::commands::reference
