/*
 * Takes a group name to a confirmed and rewritten member. EditSpPropertyByName finds a drawable
 * figure of the group, reads the kind from it, switches the shared current storey to the member's
 * own and runs the modal screen of that kind. The screen's answer comes back through the result
 * slots, not as a return value, and goes to PutSpart. Only after that write do the linked column,
 * the attached line members and the display follow, because they work from the edit record just
 * written.
 */
#include "planeditor/model/member/edit_by_name.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "planeditor/model/member/following_edits.h"
#include "planeditor/model/member/user_area.h"

namespace planeditor::model::member {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;

std::unique_ptr<SpPropertyScreen> SpScreenRegistry::create(int kind) const {
  const auto it = factories_.find(kind == kOpenWallFits ? kOpenWallSize : kind);
  // A kind registered with an empty factory counts as having no screen; calling an empty
  // std::function would throw.
  if (it == factories_.end() || !it->second) return nullptr;
  return it->second();
}

std::string SpScreenRegistry::screenName(int kind) {
  static const char* const kNames[] = {"frmEditSpPfoundation", "frmEditSpPareafnd",   "frmEditSpPbaseflr",
                                       "frmEditSpPfloor",      "frmEditSpPpillar",    "frmEditSpPsbpillar",
                                       "frmEditSpPbeam",       "frmEditSpPwall",      "frmEditSpPparapet",
                                       "frmEditSpPstairs",     "frmEditSpPopenwl",    "frmEditSpPopenwl",
                                       "frmEditSpPopenbsflr",  "frmEditSpPopenflr",   "frmEditSpPSleeve"};
  if (kind < kFoundation || kind > kSpKindCount) return {};
  // Kinds count from 1 and the table from 0, so kind 3 takes the third name, at index 2.
  return kNames[kind - 1];
}

namespace {

// Levels and heights are text fields in the records. Ten significant digits without trailing zeros
// turn 3500.0 into "3500".
std::string numberText(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// The size of a level text without its sign (an ASCII or a full-width one); nullopt when the
// rest is no number.
std::optional<double> magnitudeOf(std::string_view text) {
  // One sign at most is taken off. The full-width signs are three bytes long in UTF-8, hence the
  // removal by sign.size(). The plus has to go here because from_chars does not accept one.
  for (const std::string_view sign : {"-", "+", "\xEF\xBC\x8D", "\xEF\xBC\x8B"})
    if (text.starts_with(sign)) {
      text.remove_prefix(sign.size());
      break;
    }
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The number must fill the whole text: "-1500" gives 1500, but "1500mm" or a trailing blank
  // gives nullopt.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return std::fabs(v);
}

// The storey whose layers the layer is one of: the first whose name and "_" begin it, 0 none.
int storeyOfLayer(const start::StartData& data, const std::string& layerName) {
  // The "_" in the comparison keeps storey "1" from claiming a layer of storey "10".
  for (std::size_t i = 0; i < data.floors.size(); ++i)
    if (layerName.starts_with(data.floors[i].floorName + "_")) return static_cast<int>(i);
  return 0;
}

// Puts the current storey back on every way out.
struct StoreyScope {
  // before_ is initialised ahead of the constructor body, so it holds the old storey when floor_
  // is overwritten. As floor_ is a reference, the switch is seen by everyone who reads the
  // context's curFlr.
  StoreyScope(int& floor, int to) : floor_(floor), before_(floor) { floor_ = to; }
  ~StoreyScope() { floor_ = before_; }
  bool changed() const { return floor_ != before_; }
  int& floor_;
  const int before_;
};

// Reads the current storey at the time of the call, so it has to run after StoreyScope has
// switched it. A storey outside the table gives mark layer 0.
BuildContext builderOn(EditByNameContext& c) {
  const int mark =
      c.curFlr >= 0 && c.curFlr < static_cast<int>(c.data.floors.size()) ? c.data.floors[static_cast<std::size_t>(c.curFlr)].markLayerNo : 0;
  BuildContext b{c.drawing, c.data, c.property, c.counters, mark, c.index};
  b.floor = c.curFlr;
  b.stairTextSize = c.stairTextSize;
  return b;
}

}  // namespace

bool linkColumnLevel(BuildContext& b, const SpFoundationInf& footing) {
  const auto level = magnitudeOf(footing.Point.SL);
  const auto cross = GetCrospInf(b.drawing, 0, footing.Point.PointNo);
  if (!level || !cross) return false;
  ConnectSpartList here;
  // The first call is used for its count, the second, with true, for the list of column elements.
  if (!GetBlnPointSpart(b.drawing, b.property, cross->ElmNo, {b.markLayer}, here, false) || here.PlrCnt < 1)
    return false;
  if (!GetBlnPointSpart(b.drawing, b.property, cross->ElmNo, {b.markLayer}, here, true) || here.PlrElm.empty())
    return false;
  const ElementNo column = here.PlrElm.front();
  SpartInf s;
  if (!GetSpartInf(b.drawing, b.property, column, 0, 0, s, b.index)) return false;
  I4 id = 0;
  // The read makes this column's record the current one; the lines below change that record and
  // not a stale one.
  if (ReadSpUserArea(b.drawing, b.property, column, kPillar, id) != 0) return false;
  SpPillarInf r;
  b.property.GetSetPillarInf(kTrue, r);
  r.Point.FlrHigh = numberText(*level);
  // WriteSpUserArea is handed no record, so the changed one must be current again before the loop
  // writes the figures.
  b.property.GetSetPillarInf(kFalse, r);
  const Element* e = b.drawing.element(column);
  if (!e || e->group.empty()) return false;
  // Every record-carrying figure: the figures of one member never disagree.
  for (const ElementNo no : b.drawing.groupElements(e->group))
    if (const Element* part = b.drawing.element(no); part && part->type != ElementType::Group)
      WriteSpUserArea(b.drawing, b.property, no, kPillar, id);
  return true;
}

bool EditSpPropertyByName(EditByNameContext& c, const std::string& groupName) {
  Document& d = c.drawing;
  ElementNo figure = 0;
  if (!groupName.empty())
    for (const ElementNo no : d.groupElements(groupName)) {
      const Element* e = d.element(no);
      if (e && (e->type == ElementType::Polygon || e->type == ElementType::Line || e->type == ElementType::Arc ||
                e->type == ElementType::Text)) {
        // One figure is enough to identify the member, so the search ends at the first polygon,
        // line, arc or text.
        figure = no;
        break;
      }
    }
  if (figure == 0) {
    if (c.beep) c.beep();
    return false;
  }
  SpartInf member;
  GetSpartInf(d, c.property, figure, 0, 0, member, c.index);
  const int kind = member.SpKind;
  const auto layer = d.layerInfo(d.element(figure)->layer);
  // A layer that is not found gives an empty name and with it storey 0. Each return below restores
  // the caller's storey through the destructor.
  StoreyScope storey(c.curFlr, storeyOfLayer(c.data, layer ? layer->name : std::string()));
  if (kind < kFoundation || kind > kSpKindCount) return false;
  auto screen = c.screens.create(kind);
  if (!screen) return false;
  std::string name = groupName;
  if (!screen->SetInitialInf(name)) return false;
  // Cleared before the show, so that a screen closed without confirming reads as false.
  screen->gbRet = false;
  screen->showModal();
  if (!screen->gbRet) return false;
  I2 flag = 0;
  auto edit = std::make_unique<SpEditInf>();
  c.results.GetSpEditResult(flag, *edit);
  // With a storey height of 3500 an empty level becomes "-3500" below; linkColumnLevel then drops
  // the sign and gives the column "3500".
  const bool linkColumn = kind == kFoundation && screen->chkSlPlr() == 1;
  // A footing linked to its column without a level of its own stands at the foot of the storey.
  if (linkColumn && edit->FndEdit.Point.SL.empty() && c.curFlr >= 0 &&
      c.curFlr < static_cast<int>(c.data.floors.size()))
    edit->FndEdit.Point.SL = numberText(-c.data.floors[static_cast<std::size_t>(c.curFlr)].height);
  BuildContext b = builderOn(c);
  // A failed write ends here, before the column or any attached member has been touched.
  if (PutSpart(b, kind, *edit, 0, 0) != 0) return false;
  if (linkColumn) linkColumnLevel(b, edit->FndEdit);
  if (c.remakeConnect) c.remakeConnect(kind, *edit);
  else RemakeConnectSpart(b, kind, *edit, !storey.changed(), storey.changed() ? nullptr : c.followDisplay);
  // A member on another storey than the one on show needs no redraw. The new group name is passed,
  // as the write may have renamed the member.
  if (!storey.changed() && c.refresh) c.refresh(edit->NewGroupName);
  return true;
}

}  // namespace planeditor::model::member
