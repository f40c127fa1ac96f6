/*
 * Makes earthwork parts from clicks in the drawing, either a root from an existing member copy or
 * an excavation or retaining line from entered points. The individual command picks a copy, builds
 * its root and is ready for the next click. The two outline commands share a base class: a click
 * feeds the outline input, whose state decides how the next click is read, and a finished outline
 * goes through makePart() and then restart(). Ending one of them builds nothing from an unfinished
 * outline.
 */
#include "planeditor/commands/earthwork/soil_make_commands.h"

#include <algorithm>
#include <memory>

#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/earthwork/soil_outline_input.h"
#include "planeditor/commands/place/placement_command.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/member/user_area.h"
#include "platform/cad/geom.h"
#include "platform/text/width.h"

namespace planeditor::commands::earthwork {

namespace ew = model::earthwork;
namespace mm = model::member;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::MaskKind;
using platform::cad::Point;
using platform::cad::Rect;
namespace geom = platform::cad::geom;

namespace {

constexpr const char* kHidden = "根切り図状態が非表示です。根切り図を表示しなおしてください";
constexpr const char* kSepaGuide = "根切り図を作成する駆体図(基礎/梁)を指定してください";

// The layers the member copies of the current storey lie on.
std::vector<int> memberLayers(const CommandContext& c) {
  std::vector<int> layers;
  const auto& soil = c.editor.soil;
  // A layer the drawing does not have is left out, so the list holds two, one or no numbers.
  if (const auto own = soil.layerInfo(soilLayerName(c.editor.curFlr))) layers.push_back(own->number);
  if (const auto* floor = c.editor.currentFloor())
    if (const auto storey = soil.layerInfo(floor->floorName)) layers.push_back(storey->number);
  return layers;
}

// 151: a root made for each footing, continuous footing or beam copy clicked.
class SoilMakeSepaCommand : public Command {
 public:
  explicit SoilMakeSepaCommand(CommandContext& c) : c_(c) { c.manager.setComName("根切り図個別作成"); }

  bool execute() override {
    // If the layer state cannot be read, the command cleans up after itself and reports that it is
    // done, so no click is waited for.
    if (!kept_.read(c_)) {
      c_.messages.informTitled("根切り図新規作成 確認", kHidden);
      reset(true);
      return true;
    }
    c_.manager.setGuide(kSepaGuide);
    return false;
  }

 protected:
  bool onClick(short button, double x, double y, const std::string&) override {
    if (button == 3) return false;
    // A named object lives until the method returns; written as a bare temporary it would be gone
    // before the pick starts.
    const SoilBusy busy(c_);
    const ElementNo picked = pickMember(x, y);
    if (picked == 0) {
      c_.messages.beep();
      return false;
    }
    // A failure is told but does not end the command: reset(false) follows either way and the next
    // copy can be clicked.
    if (!makeRoot(picked)) c_.messages.warnTitled("根切り図新規作成 不正", "根切り図作成に失敗しました");
    reset(false);
    return false;
  }
  bool onText(const std::string&, short) override {
    const SoilBusy busy(c_);
    reset(false);
    return false;
  }
  bool stepBack() override {
    const SoilBusy busy(c_);
    reset(false);
    return true;
  }
  void finish() override {
    const SoilBusy busy(c_);
    reset(true);
  }

 private:
  // The first member copy at the point, by the order the drawing gives; 0 for none.
  ElementNo pickMember(double x, double y) {
    auto& soil = c_.editor.soil;
    // Mask and selection belong to the drawing, not to this method, so both are cleared again
    // before it returns; a mask left set would narrow later searches.
    soil.clearElementMask();
    soil.setElementMask(MaskKind::Types, {2, 4, 5, 11});
    soil.setElementMask(MaskKind::Layers, memberLayers(c_));
    // The rectangle is the click point itself, with no size. The aperture passed is at least 1.0:
    // 0.25 becomes 1.0, while 4 stays 4.
    soil.maskedSelect(Rect{x, y, x, y}, std::max(c_.soil.pickAperture(), 1.0), false);
    ElementNo picked = 0;
    for (const ElementNo no : soil.selectElements()) {
      const auto* e = soil.element(no);
      // Elements without a group are passed over, and so are those whose record cannot be read or
      // is of another kind; the loop stops at the first that fits.
      if (e == nullptr || e->group.empty()) continue;
      const auto part = ew::readSoilUserArea(soil, no);
      if (part && (part->kind == mm::kFoundation || part->kind == mm::kAreaFoundation || part->kind == mm::kBeam)) {
        picked = no;
        break;
      }
    }
    soil.clearElementMask();
    soil.clearSelect();
    return picked;
  }

  // The root kind for a member, or 0 when a beam's record cannot be read. pickMember() lets
  // through three kinds, so whatever is neither footing kind here is a beam. Its section code is
  // compared in upper case: "fb" and "B" give the small beam root, other codes the girder root.
  int rootKindOf(ElementNo member, int memberKind) const {
    if (memberKind == mm::kFoundation) return ew::kSoilFootRoot;
    if (memberKind == mm::kAreaFoundation) return ew::kSoilAreaFootRoot;
    mm::SpProperty property;
    mm::I4 id = 0;
    const auto& soil = c_.editor.soil;
    if (mm::ReadSpUserArea(soil, property, mm::recordFigure(soil, member), mm::kBeam, id) != 0) return 0;
    const std::string code = platform::text::asciiUpper(property.current<mm::SpBeamInf>().Sect.KindCode);
    return code == "FB" || code == "B" ? ew::kSoilSmallBeamRoot : ew::kSoilGirderRoot;
  }

  // False when no root was made: the registration failed, the member has its root already or the
  // root would keep no area of its own.
  bool makeRoot(ElementNo member) {
    auto& soil = c_.editor.soil;
    const auto summary = ew::readSoilUserArea(soil, member);
    if (!summary) return false;
    const int kind = rootKindOf(member, summary->kind);
    if (kind == 0) return false;
    // Lives in this scope together with floor, which is set up with it and may go on drawing ids
    // from it.
    ew::SoilIdSeries local;
    const auto floor = soilFloorContext(c_, local);
    const ElementNo head = ew::soilHeadOf(soil, member);
    std::string group;
    // Footings have their own builder; continuous footings and both beam kinds share the linear
    // one and are told apart by kind. Either call fills group with the name of the new root, which
    // the steps below need.
    const int result = kind == ew::kSoilFootRoot ? ew::putFootRoot(soil, floor, head, group)
                                                 : ew::putLinearRoot(soil, floor, kind, head, nullptr, group);
    if (result != ew::kSoilBuilt) return false;
    redrawSoilFloorParts(c_, false);
    // A root reaching into an overall excavation is set against it at once.
    const auto outline = ew::soilPartOutline(soil, group);
    if (!outline.empty() && insideAllRoot(outline)) editSoilPartOnScreen(c_, group, true);
    c_.soil.redraw();
    return true;
  }

  // True as soon as one corner of the outline lies inside the polygon of a closed overall
  // excavation. Edges are not compared, just the corners.
  bool insideAllRoot(const std::vector<Point>& outline) const {
    const auto& soil = c_.editor.soil;
    // The heads are looked up by the first three characters of such a group name, and the kind
    // read back from each full name then decides whether it counts.
    for (const ElementNo head : soil.groupHeads(ew::soilGroupName(ew::kSoilAllRoot, 0).substr(0, 3))) {
      const auto* h = soil.element(head);
      if (h == nullptr || ew::soilKindOfName(h->heads) != ew::kSoilAllRoot) continue;
      const auto part = ew::readSoilUserArea(soil, head);
      // A retaining line is open: nothing lies inside it.
      if (!part || part->allRoot.retainLine == 1) continue;
      for (const ElementNo no : soil.groupElements(h->heads)) {
        const auto* e = soil.element(no);
        if (e == nullptr || e->type != ElementType::Polygon) continue;
        for (const Point& p : outline)
          if (geom::pointInPoly(p, e->points)) return true;
        // One polygon per excavation is tested, the first in its group.
        break;
      }
    }
    return false;
  }

  // With end true the layer state kept at the start is put back and the parts are redrawn; with
  // false the command stays active and asks for the next member. Input is cleared first in both
  // cases.
  void reset(bool end) {
    auto& soil = c_.editor.soil;
    clearSoilInput(c_);
    if (end) {
      kept_.restore(soil);
      redrawSoilFloorParts(c_, false);
    } else {
      soil.beginCmd();
      c_.manager.setGuide(kSepaGuide);
    }
    c_.soil.redraw();
  }

  CommandContext& c_;
  KeptSoilLayer kept_;
};

// What the overall excavation and the retaining line share: the outline input, the part made
// from the points with its property screen, the restart and the end.
class SoilOutlineCommand : public Command {
 public:
  // The frame "総掘配置" up, then the input of the mode chosen there.
  bool execute() override {
    if (c_.frame) c_.frame->setPutFrame(36);
    modeStart();
    return false;
  }

 protected:
  // in_ takes the parameter and not retain_, because members are built in the order declared and
  // retain_ comes after in_.
  SoilOutlineCommand(CommandContext& c, bool retain) : c_(c), in_(c, retain), retain_(retain) {}

  // Asked of the dialog at each call instead of being stored. Without a callback the answer is 0,
  // which both outline commands treat as plain point input.
  int option() const {
    const auto& d = earthworkDialogs(c_);
    return d.allRootOption ? d.allRootOption() : 0;
  }
  const char* name() const { return retain_ ? "山留線" : "総掘"; }

  // The part from the points, then its property screen; a cancelled screen removes it again.
  // False when the part could not be made (told).
  bool makePart(const std::vector<Point>& points) {
    auto& soil = c_.editor.soil;
    ew::SoilIdSeries local;
    const auto floor = soilFloorContext(c_, local);
    ew::SoilSpartInf part;
    part.kind = ew::kSoilAllRoot;
    part.allRoot.retainLine = retain_ ? 1 : 0;
    part.allRoot.colorIndex = retain_ ? 8 : 7;
    const std::string group = floor.ids ? ew::soilGroupName(ew::kSoilAllRoot, floor.ids->next(soil, ew::kSoilAllRoot))
                                        : std::string();
    // An empty group means there was no id series to number the part. The test comes first, so the
    // builder is not called without a name.
    if (group.empty() || ew::buildAllRoot(soil, floor, points, part, "", group) != ew::kSoilBuilt) {
      c_.messages.warnTitled(std::string(name()) + " 不正", std::string(name()) + "作成に失敗しました");
      return false;
    }
    // The part's first polygon is set off on screen while its property screen is open; the redraw
    // of the floor's parts follows once the screen is closed.
    for (const ElementNo no : soil.groupElements(group))
      if (const auto* e = soil.element(no); e && e->type == ElementType::Polygon) {
        soil.dispElement(no, 12, -1, 2);
        break;
      }
    c_.soil.redraw();
    // The part stays for the outcome Edited alone. The result is still true after a removal, since
    // false is kept for a part that could not be built.
    if (editSoilPartOnScreen(c_, group, false) != SoilScreenOutcome::Edited) removeSoilGroup(soil, group);
    redrawSoilFloorParts(c_, false);
    return true;
  }

  void baseGuide() {
    c_.manager.setGuide(retain_ ? "オフセット基準の線(根切り線or躯体線)を指定してください(右ｸﾘｯｸ：終了点指定)"
                                : "オフセット基準の線(根切り線or躯体線)を指定してください");
  }
  virtual void modeStart() = 0;
  // A retaining line begins each new line without the held angle and snap of the last.
  void restart() {
    // Cleared before modeStart(), which sets the state in which the next click is read.
    in_.clear();
    if (retain_) {
      c_.soil.setAngleMode(false);
      c_.soil.setAutoSnap(false);
    }
    c_.manager.setComName(name());
    if (c_.frame) c_.frame->setPutFrame(36);
    modeStart();
    c_.soil.redraw();
  }
  void finish() override {
    const SoilBusy busy(c_);
    in_.clear();
    c_.soil.setAngleMode(false);
    if (retain_) c_.soil.setAutoSnap(false);
    if (c_.frame) c_.frame->setPutFrame(-1);
    c_.soil.redraw();
  }
  // The number itself is not used: its arrival drops the current input and begins again in the
  // mode the dialog now reports.
  bool onNumber(double) override {
    const SoilBusy busy(c_);
    restart();
    return false;
  }
  CommandContext& c_;
  SoilOutlineInput in_;
  bool retain_;
};

// 153: an overall excavation from a closed outline of points or of offset lines.
class SoilMakeAllCommand : public SoilOutlineCommand {
 public:
  explicit SoilMakeAllCommand(CommandContext& c) : SoilOutlineCommand(c, false) { c.manager.setComName("総掘"); }

 protected:
  void modeStart() override {
    if (option() == 0) {
      in_.state = SoilOutlineInput::Points;
      in_.pointGuide();
    } else {
      in_.state = SoilOutlineInput::BaseLine;
      baseGuide();
    }
  }
  bool onClick(short button, double x, double y, const std::string&) override {
    const SoilBusy busy(c_);
    const Point p{x, y};
    switch (in_.state) {
      case SoilOutlineInput::Points:
        if (button == 1) {
          // points.back() is read only after pointClick() reports a point taken, as the list may
          // still be empty otherwise.
          if (in_.pointClick(p, false)) in_.remember(in_.points.back());
        } else if (button == 2) {
          closeFree();
        }
        break;
      // A point given relative to a reference: once the input can work it out, it joins the
      // outline like a clicked one and point input goes on. Until then the state stays as it is.
      case SoilOutlineInput::Reference:
        if (button == 1 || button == 2)
          if (const auto point = in_.referenceClick(p)) {
            in_.append(*point);
            in_.remember(*point);
            in_.state = SoilOutlineInput::Points;
            c_.soil.setAutoSnap(false);
          }
        break;
      case SoilOutlineInput::BaseLine:
        // The offset is asked for once a base line has been found; if no offset line comes of it,
        // the user is asked for a base line again.
        if (button == 1 && in_.pickBase(p) && !in_.askOffsetAndDraw()) baseGuide();
        break;
      case SoilOutlineInput::Direction:
        // completed() is tried right after a line is added. When it closes the outline it has
        // already restarted the input, so the state must not be set back to the base line here.
        if (in_.directionPick(p) && !completed()) {
          in_.state = SoilOutlineInput::BaseLine;
          baseGuide();
          c_.soil.redraw();
        }
        break;
      default: break;
    }
    return false;
  }
  bool onText(const std::string& text, short) override {
    const SoilBusy busy(c_);
    if (text == kEnter && in_.state == SoilOutlineInput::BaseLine) closeByExtensions();
    return false;
  }
  bool stepBack() override {
    const SoilBusy busy(c_);
    switch (in_.state) {
      case SoilOutlineInput::Points:
        if (!in_.points.empty()) {
          in_.removeLast();
          // What is remembered has to follow the list: the point now last, or nothing once the
          // list is empty.
          in_.remember(in_.points.empty() ? std::nullopt : std::optional(in_.points.back()));
        }
        break;
      case SoilOutlineInput::Reference:
        in_.removeElement(in_.temp);
        c_.soil.redraw();
        in_.state = SoilOutlineInput::Points;
        in_.pointGuide();
        break;
      case SoilOutlineInput::BaseLine:
        if (!in_.lines.empty()) {
          in_.deleteOffsetLine(in_.lines.size() - 1);
          // The corner this line made with the one before goes with it. A first line has made no
          // corner yet, hence the test.
          if (!in_.points.empty()) in_.points.pop_back();
        }
        undoTail();
        break;
      case SoilOutlineInput::Direction:
        in_.dropCandidates();
        undoTail();
        break;
      default: break;
    }
    return true;
  }

 private:
  // Shared end of both offset undo steps: the base line is let go and a new one is asked for, with
  // the remaining offset lines kept.
  void undoTail() {
    in_.releaseBase();
    c_.soil.redraw();
    in_.state = SoilOutlineInput::BaseLine;
    baseGuide();
  }
  void closeFree() {
    // Too few points are refused without a restart, so the points given so far stay and more can
    // be added.
    if (in_.points.size() < 3) {
      c_.messages.beep();
      c_.messages.inform("総掘領域を構成する点数を3点以上指定してください");
      return;
    }
    c_.soil.resetRubber();
    std::vector<Point> outline = in_.points;
    // The outline is closed by repeating its first point: A, B, C becomes A, B, C, A.
    outline.push_back(outline.front());
    makePart(outline);
    restart();
  }
  // Three offset lines or more whose first and newest cross as drawn close the outline there.
  bool completed() {
    // Two lines have one corner and cannot enclose an area, so the search starts at the third.
    if (in_.lines.size() < 3) return false;
    const auto first = in_.segmentOf(in_.lines.front());
    const auto newest = in_.segmentOf(in_.lines.back());
    const auto cross = first && newest ? geom::segmentIntersection(first->a, first->b, newest->a, newest->b)
                                       : std::nullopt;
    if (!cross) return false;
    // The crossing X of the first and newest line is both start and end: corners P1, P2, P3 of
    // four lines give X, P1, P2, P3, X. The outline is a copy, made before the offset lines are
    // deleted and the input restarted.
    std::vector<Point> outline{*cross};
    outline.insert(outline.end(), in_.points.begin(), in_.points.end());
    outline.push_back(*cross);
    while (!in_.lines.empty()) in_.deleteOffsetLine(in_.lines.size() - 1);
    makePart(outline);
    restart();
    return true;
  }
  // Closes the outline on request where the first and newest line would meet if lengthened, for
  // lines that do not cross as drawn. Parallel lines have no such point, and the input then stays
  // unchanged.
  void closeByExtensions() {
    if (in_.lines.size() < 3) {
      c_.messages.beep();
      return;
    }
    const auto first = in_.segmentOf(in_.lines.front());
    const auto newest = in_.segmentOf(in_.lines.back());
    const auto cross = first && newest ? geom::lineIntersection(first->a, first->b, newest->a, newest->b)
                                       : std::nullopt;
    if (!cross) return;
    auto& soil = c_.editor.soil;
    // The crossing X and the first corner are added to close the outline for the preview: P1, P2
    // becomes P1, P2, X, P1.
    in_.points.push_back(*cross);
    in_.points.push_back(in_.points.front());
    soil.setCurrentGroup("");
    ElementNo shown = soil.addPoly(in_.points, false);
    soil.dispElement(shown, 12, 3, 3);
    // The offset lines are hidden while the question is open, so that the outline stands alone.
    // They are shown again after either answer, because a refusal leaves them in use.
    for (const ElementNo no : in_.lines) soil.setVisible(no, false);
    c_.soil.redraw();
    const bool ok = c_.messages.askOkCancel("表示中の領域で総掘を作成します。宜しいですか？");
    in_.removeElement(shown);
    for (const ElementNo no : in_.lines) soil.setVisible(no, true);
    c_.soil.redraw();
    if (!ok) {
      // Takes off the two points added for the preview, from four back to two in the example, so
      // that drawing can go on where it was.
      in_.points.resize(in_.points.size() - 2);
      return;
    }
    const std::vector<Point> outline = in_.points;
    while (!in_.lines.empty()) in_.deleteOffsetLine(in_.lines.size() - 1);
    makePart(outline);
    restart();
  }
};

// 154: a retaining line, an open line of points or of offset lines between a start and an end point.
class SoilMakeMstpCommand : public SoilOutlineCommand {
 public:
  explicit SoilMakeMstpCommand(CommandContext& c) : SoilOutlineCommand(c, true) { c.manager.setComName("山留線"); }

 protected:
  // Each mode begins with a point. The offset mode leaves point input after its start point and
  // returns to it for the end point, which is why endPhase_ is set back here.
  void modeStart() override {
    in_.state = SoilOutlineInput::Points;
    endPhase_ = false;
    const int o = option();
    if (o == 1) c_.manager.setGuide("山留線の開始点を指定してください");
    else if (o == 2) c_.manager.setGuide("山留構成点を指定してください(右ｸﾘｯｸ：確定)");
    else in_.pointGuide();
  }
  bool onClick(short button, double x, double y, const std::string&) override {
    const SoilBusy busy(c_);
    // The mode is looked up at each click, so offset input and free input keep separate handlers
    // over the same state.
    return option() == 1 ? offsetClick(button, {x, y}) : freeClick(button, {x, y});
  }
  bool stepBack() override {
    const SoilBusy busy(c_);
    if (option() == 1) offsetBack();
    else freeBack();
    return true;
  }
  bool onText(const std::string& text, short) override {
    const SoilBusy busy(c_);
    // Enter counts in the offset mode alone, and there only while a base line is awaited; at other
    // steps it changes nothing.
    if (option() == 1 && text == kEnter && in_.state == SoilOutlineInput::BaseLine) endPointStep();
    return false;
  }

 private:
  // --- The free modes (自由, フリーハンド) ---
  bool freeClick(short button, Point p) {
    const bool freehand = option() == 2;
    if (in_.state == SoilOutlineInput::Points && button == 1) {
      // Adjusted before the point is entered, so the list holds the snapped position and not the
      // raw click.
      if (c_.soil.autoSnap()) p = snapFree(p, freehand);
      if (in_.pointClick(p, freehand)) in_.remember(in_.points.back());
    } else if (in_.state == SoilOutlineInput::Points && button == 2 && !in_.points.empty()) {
      c_.soil.resetRubber();
      in_.remember(in_.points.front());
      // The points are passed on as given. Unlike the overall excavation, no first point is
      // repeated at the end, so the line stays open unless the user led it back.
      makePart(in_.points);
      restart();
    } else if (in_.state == SoilOutlineInput::Reference && (button == 1 || button == 2)) {
      if (const auto point = in_.referenceClick(p)) {
        in_.append(*point);
        in_.state = SoilOutlineInput::Points;
        in_.remember(*point);
      }
    }
    return false;
  }
  // The first point again for a freehand click beside it, else the drawing's snap point near the click.
  Point snapFree(Point p, bool freehand) {
    const double unit = c_.soil.pickUnit();
    // The stored point itself is returned, not the click, so a line led back to its start meets it
    // exactly. This test precedes the drawing's snap and wins over it.
    if (freehand && !in_.points.empty() && geom::pointInPickBox(p, in_.points.front(), unit)) return in_.points.front();
    const auto snap = c_.soil.snapPoint(p, false);
    if (snap && geom::pointInPickBox(p, *snap, unit)) return *snap;
    return p;
  }
  // Stepping back from a reference takes away its temporary element and keeps the points;
  // otherwise the last point goes. With no points left nothing happens.
  void freeBack() {
    if (in_.state == SoilOutlineInput::Reference) {
      in_.removeElement(in_.temp);
      c_.soil.redraw();
      in_.state = SoilOutlineInput::Points;
      in_.pointGuide();
    } else if (in_.state == SoilOutlineInput::Points && !in_.points.empty()) {
      in_.removeLast();
      in_.remember(in_.points.empty() ? std::nullopt : std::optional(in_.points.back()));
    }
  }

  // --- The offset mode ---
  bool offsetClick(short button, Point p) {
    // The Points and Reference states serve both ends of the line. endPhase_ tells which: a point
    // taken while it is false is the start and leads to the base lines, while it is true it is the
    // end and leads to finishLine().
    switch (in_.state) {
      case SoilOutlineInput::Points:
        if (button == 1) {
          if (in_.pointClick(p, false)) {
            if (endPhase_) finishLine();
            else toBaseLine();
          }
        } else if (button == 2 && !in_.points.empty()) {
          c_.soil.resetRubber();
          makePart(in_.points);
          restart();
        }
        break;
      case SoilOutlineInput::Reference:
        if (button == 1 || button == 2)
          if (const auto point = in_.referenceClick(p)) {
            in_.append(*point);
            if (endPhase_) finishLine();
            else toBaseLine();
          }
        break;
      case SoilOutlineInput::BaseLine:
        if (button != 1 || !in_.pickBase(p)) break;
        // The first offset line has to begin at the start point, so it is set up from there; later
        // lines just ask for their offset.
        if (in_.lines.empty() && in_.points.size() == 1) in_.startLine(in_.points.front());
        else if (!in_.askOffsetAndDraw()) baseGuide();
        break;
      case SoilOutlineInput::Direction:
        // There is no check for a closed outline here as in the overall excavation: the line ends
        // when the user asks for the end point.
        if (in_.directionPick(p)) {
          in_.state = SoilOutlineInput::BaseLine;
          baseGuide();
          c_.soil.redraw();
        }
        break;
      default: break;
    }
    return false;
  }
  void toBaseLine() {
    in_.state = SoilOutlineInput::BaseLine;
    baseGuide();
  }
  // The newest offset line taken away: the end point is given along its direction.
  void endPointStep() {
    if (in_.lines.empty()) return;
    const auto line = in_.segmentOf(in_.lines.back());
    if (!line) return;
    // Saved before the line is deleted, because endConstraint() needs its ends now and
    // offsetBack() may have to draw it again.
    removed_ = *line;
    endConstraint();
    in_.deleteOffsetLine(in_.lines.size() - 1);
    endPhase_ = true;
    c_.soil.redraw();
  }
  // Ties the next point to the direction of the line taken away: the rubber line starts at its
  // first end and the angle mode holds its angle. finishLine() calls this again after a refusal,
  // so it relies on removed_ and not on the deleted element.
  void endConstraint() {
    c_.soil.setAngleInfo(removed_.a, geom::getVectAngle(removed_.a, removed_.b), 180);
    c_.soil.setAngleMode(true);
    c_.soil.resetRubber();
    c_.soil.setFixedPoint(1, removed_.a);
    c_.soil.setRubber(platform::cad::kRubberLine);
    // Point input again, so the next click passes through pointClick() and, with endPhase_ set, on
    // to finishLine().
    in_.state = SoilOutlineInput::Points;
    c_.manager.setGuide("山留線の終了点を指定してください");
  }
  // The end point appended: the last segment shown and the line made after a question.
  void finishLine() {
    auto& soil = c_.editor.soil;
    if (in_.points.size() < 2) return toBaseLine();
    // For points S, P1, E the segment drawn is P1 to E, the piece the end point has just added.
    const Point from = in_.points[in_.points.size() - 2], to = in_.points.back();
    ElementNo segment = in_.drawLine(from, to);
    soil.dispElement(segment, 12, -1, 2);
    c_.soil.redraw();
    if (c_.messages.askOkCancel("表示中の領域で山留線を作成します。宜しいですか？")) {
      in_.removeElement(segment);
      // Copied first, since the offset lines are deleted and the input restarted around the build.
      const std::vector<Point> line = in_.points;
      while (!in_.lines.empty()) in_.deleteOffsetLine(in_.lines.size() - 1);
      makePart(line);
      restart();
      return;
    }
    // Cancelled: the segment asked about goes with its point; the end point is asked again.
    in_.removeElement(segment);
    // endPhase_ is still true at this step, so the next point comes back to this method.
    in_.points.pop_back();
    endConstraint();
    c_.soil.redraw();
  }
  void offsetBack() {
    switch (in_.state) {
      case SoilOutlineInput::BaseLine:
        // With no offset line left, the start point is the one thing to undo, and the whole input
        // begins anew.
        if (in_.lines.empty()) {
          restart();
          return;
        }
        in_.deleteOffsetLine(in_.lines.size() - 1);
        // The last line is gone but the start point remains, so the rubber line is drawn from
        // there again.
        if (in_.lines.empty() && !in_.points.empty()) {
          c_.soil.resetRubber();
          c_.soil.setFixedPoint(1, in_.points.front());
          c_.soil.setRubber(platform::cad::kRubberLine);
          baseGuide();
        }
        c_.soil.redraw();
        break;
      case SoilOutlineInput::Direction:
        in_.dropCandidates();
        in_.releaseBase();
        toBaseLine();
        c_.soil.redraw();
        break;
      case SoilOutlineInput::Points:
        // The held angle belongs to the end point step and has to go before base lines are picked
        // again. While the start point is awaited, nothing else happens.
        c_.soil.setAngleMode(false);
        if (endPhase_) {
          // The line the end-point step took away comes back.
          const ElementNo back = in_.drawLine(removed_.a, removed_.b);
          // The redrawn line is a new element, so its number is listed again, at the end where the
          // newest line belongs.
          in_.lines.push_back(back);
          c_.editor.soil.dispElement(back, 12, -1, 2);
          c_.soil.resetRubber();
          endPhase_ = false;
          toBaseLine();
          c_.soil.redraw();
        }
        break;
      case SoilOutlineInput::Reference:
        in_.removeElement(in_.temp);
        // The reference may have been opened for either end, so the step returned to depends on
        // endPhase_.
        if (endPhase_) {
          endConstraint();
        } else {
          c_.soil.resetRubber();
          in_.state = SoilOutlineInput::Points;
          c_.manager.setGuide("山留線の開始点を指定してください");
        }
        c_.soil.redraw();
        break;
      default: break;
    }
  }

  // False while the start point and the offset lines are entered, true from endPointStep() until a
  // restart or a step back.
  bool endPhase_ = false;
  // The offset line taken away by endPointStep(); its ends mean something only while endPhase_ is
  // true.
  OffsetSegment removed_{};
};

// 161: ends the running commands, nothing more.
class SoilSkimAreaCommand : public Command {
 public:
  // Returning true reports the command as done at once, so it takes no input.
  bool execute() override { return true; }
};

std::shared_ptr<Command> makeSepa(CommandContext& c) { return std::make_shared<SoilMakeSepaCommand>(c); }
std::shared_ptr<Command> makeAll(CommandContext& c) { return std::make_shared<SoilMakeAllCommand>(c); }
std::shared_ptr<Command> makeMstp(CommandContext& c) { return std::make_shared<SoilMakeMstpCommand>(c); }
std::shared_ptr<Command> makeSkimArea(CommandContext&) { return std::make_shared<SoilSkimAreaCommand>(); }

constexpr CommandRow kMakeRows[] = {{151, makeSepa}, {153, makeAll}, {154, makeMstp}, {161, makeSkimArea}};

}  // namespace

void registerSoilMakeCommands(CommandContext& context) { registerRows(context, kMakeRows); }

}  // namespace planeditor::commands::earthwork
