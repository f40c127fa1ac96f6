/*
 * Holds the values behind the earthwork property screens, for one part or for several edited
 * together. Opening copies the part, or the first matching one, into edited_, and with several
 * parts merge switches off the flag of each field on which they differ. Entering a value changes
 * edited_ and sets or clears that field's flag. areaRecord finally copies the flagged values onto
 * each part's own record, leaving the rest as it was. valuesOf and refOf hide where each kind
 * stores its values, so the form needs little code per kind.
 */
#include "planeditor/properties/earthwork/soil_property_form.h"

#include "planeditor/model/earthwork/soil_standards.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <sstream>
#include <variant>

namespace planeditor::properties::earthwork {
namespace {

using F = SoilField;
using Ref = std::variant<std::monostate, double*, ew::I2*, std::string*>;

// The values of the screen's kind inside a record.
struct KindValues {
  // A null pointer means the kind has no such value. The others lead into the record given to
  // valuesOf and are valid only as long as it is.
  double* depth = nullptr;
  ew::SoilMargins* margins = nullptr;
  ew::SoilThickInf* thick = nullptr;
  std::string* allRoot = nullptr;
  ew::I2* colour = nullptr;
  ew::I4* fill = nullptr;
  ew::SoilAdjustRows* adjust = nullptr;
};

// The braces fill KindValues by position, so a field added or moved there has to be matched in
// each case here. Slab kinds fall to the default and get null pointers; refOf handles them itself.
KindValues valuesOf(int kind, ew::SoilSpartInf& r) {
  switch (kind) {
    case ew::kSoilFootRoot:
      return {&r.foot.depth, &r.foot.margins, &r.foot.thick, &r.foot.allRootDiff, &r.foot.colorIndex,
              &r.foot.fillColor, &r.foot.adjust};
    case ew::kSoilAreaFootRoot:
      return {&r.areaFoot.depth, &r.areaFoot.margins, &r.areaFoot.thick, &r.areaFoot.allRootDiff,
              &r.areaFoot.colorIndex, &r.areaFoot.fillColor, &r.areaFoot.adjust};
    case ew::kSoilGirderRoot:
    case ew::kSoilSmallBeamRoot:
      return {&r.beam.depth, &r.beam.margins, &r.beam.thick, &r.beam.allRootDiff, &r.beam.colorIndex,
              &r.beam.fillColor, &r.beam.adjust};
    case ew::kSoilPlow:
      return {&r.plow.depth, nullptr, &r.plow.thick, nullptr, &r.plow.colorIndex, &r.plow.fillColor,
              &r.plow.adjust};
    case ew::kSoilAllRoot:
      return {&r.allRoot.depth, nullptr, nullptr, nullptr, &r.allRoot.colorIndex, nullptr, nullptr};
    default: return {};
  }
}

// Finds where a field lives in a record of the given kind. The empty alternative means the kind
// lacks the field, and the type held tells callers whether it is a length, a flag or count, or a
// text.
Ref refOf(int kind, ew::SoilSpartInf& r, F f) {
  if (ew::isSoilSlab(kind)) {
    // A slab kind must come with its slab record, which is dereferenced without a test.
    auto& s = *r.slab;
    switch (f) {
      case F::Depth: return kind == ew::kSoilBaseFloor ? &s.BGL : &s.GL;
      case F::Conc: return &s.Soil.ConThick;
      case F::Gravel: return &s.Soil.GrvThick;
      // Both arms are wrapped in Ref because a pointer and the empty alternative have no common
      // type of their own.
      case F::Over: return kind == ew::kSoilBaseFloor ? Ref(&s.Soil.Over) : Ref();
      case F::Height: return kind == ew::kSoilBaseFloor ? Ref(&s.Height) : Ref();
      default: return {};
    }
  }
  KindValues v = valuesOf(kind, r);
  switch (f) {
    case F::Depth: return v.depth;
    case F::Margin1:
    case F::Margin2:
    case F::Margin3:
    case F::Margin4:
      if (!v.margins) return {};
      // Relies on Margin1 to Margin4 following each other in the enum: Margin3 minus Margin1 is 2,
      // the first end margin.
      return &(*v.margins)[static_cast<int>(f) - static_cast<int>(F::Margin1)];
    case F::Conc: return v.thick ? Ref(&v.thick->concThk) : Ref();
    case F::Gravel: return v.thick ? Ref(&v.thick->grvThk) : Ref();
    case F::Over: return v.thick ? Ref(&v.thick->oSizeThk) : Ref();
    case F::Finish: return v.thick ? Ref(&v.thick->eSizeThk) : Ref();
    case F::PileDia: return v.thick ? Ref(&v.thick->palDiaThk) : Ref();
    case F::PileCount: return v.thick ? Ref(&v.thick->palNumThk) : Ref();
    case F::WallMark: return v.thick ? Ref(&v.thick->wallSymbol) : Ref();
    case F::GravExist:
      return v.thick && (kind == ew::kSoilAreaFootRoot || ew::isSoilBeamRoot(kind)) ? Ref(&v.thick->notNeeded) : Ref();
    case F::AllRoot: return v.allRoot ? Ref(v.allRoot) : Ref();
    // Fields not settled by the shared values go on to the tests by kind below.
    default: break;
  }
  if (ew::isSoilFootingRoot(kind)) {
    const bool foot = kind == ew::kSoilFootRoot;
    switch (f) {
      // Both arms are pointers of one type here, since the two footing kinds each have these
      // values; the following three exist for an isolated footing alone.
      case F::RupFlag: return foot ? &r.foot.rupFlag : &r.areaFoot.rupFlag;
      case F::RupHeight: return foot ? &r.foot.rupHeight : &r.areaFoot.rupHeight;
      case F::RupDehaba: return foot ? &r.foot.rupDehaba : &r.areaFoot.rupDehaba;
      case F::RupYohaba: return foot ? &r.foot.rupYohaba : &r.areaFoot.rupYohaba;
      case F::RupX: return foot ? Ref(&r.foot.rupX) : Ref();
      case F::RupY: return foot ? Ref(&r.foot.rupY) : Ref();
      case F::HenkeiFlag: return foot ? Ref(&r.foot.henkeiFlag) : Ref();
      default: return {};
    }
  }
  if (kind == ew::kSoilAllRoot) {
    switch (f) {
      case F::RetainQty: return &r.allRoot.retainQty;
      case F::RetainName: return &r.allRoot.name;
      case F::EmptyVolume: return &r.allRoot.emptyVolume;
      default: return {};
    }
  }
  return {};
}

std::string trim(const std::string& s) {
  // Strips spaces and tabs; a text made of nothing else becomes empty.
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The whole text as a number; nullopt for empty or anything else.
std::optional<double> numberOf(const std::string& text) {
  const std::string t = trim(text);
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // strtod stops at the first character it cannot use, so the end pointer must have reached the
  // end of the text: "12a" is refused. So is a number too large for a double, which comes back
  // infinite.
  if (end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Makes an empty text and "0" compare as equal, which agree and the overall excavation checks use.
double numberOr0(const std::string& text) { return numberOf(text).value_or(0); }

// The casts to unsigned char are required, because tolower is undefined for negative char values,
// such as bytes of multi-byte text can be.
bool caselessEqual(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Separates the values compared with a tolerance in agree from the rubble reals, which must match
// exactly.
bool isLengthField(F f) {
  switch (f) {
    case F::Depth: case F::Margin1: case F::Margin2: case F::Margin3: case F::Margin4: case F::Conc:
    case F::Gravel: case F::Over: case F::Finish: case F::PileDia: case F::Height: return true;
    default: return false;
  }
}

// Whether two parts agree on a field: lengths within 1 mm, the rubble reals exactly, texts by
// number (the overall excavation and rubble sizes) or without regard to case.
bool agree(F f, const Ref& a, const Ref& b) {
  // Both references must come from the same kind and field, so that they hold the same
  // alternative; the second get_if is dereferenced without a test. For lengths 1200 and 1200.5
  // agree, 1200 and 1201 do not.
  if (auto* x = std::get_if<double*>(&a)) {
    const double p = **x, q = **std::get_if<double*>(&b);
    return isLengthField(f) ? std::fabs(p - q) < 1 : p == q;
  }
  if (auto* x = std::get_if<ew::I2*>(&a)) return **x == **std::get_if<ew::I2*>(&b);
  if (auto* x = std::get_if<std::string*>(&a)) {
    const std::string &p = **x, &q = **std::get_if<std::string*>(&b);
    // Compared as numbers, so "500" agrees with "500.0" and an empty text with "0".
    if (f == F::AllRoot || f == F::RupX || f == F::RupY) return numberOr0(p) == numberOr0(q);
    return caselessEqual(p, q);
  }
  return true;
}

// As in agree, both sides must refer to the same field of the same kind. An empty reference copies
// nothing.
void copyValue(const Ref& to, const Ref& from) {
  if (auto* x = std::get_if<double*>(&to)) **x = **std::get_if<double*>(&from);
  else if (auto* x = std::get_if<ew::I2*>(&to)) **x = **std::get_if<ew::I2*>(&from);
  else if (auto* x = std::get_if<std::string*>(&to)) **x = **std::get_if<std::string*>(&from);
}

// Columns 0, 1 and 2 are x, y and z; anything outside the table gives nullptr.
std::string* cellOf(ew::SoilAdjustRows& rows, int row, int column) {
  if (row < 0 || row >= ew::kSoilAdjustRows) return nullptr;
  auto& r = rows[row];
  return column == 0 ? &r.x : column == 1 ? &r.y : column == 2 ? &r.z : nullptr;
}

}  // namespace

// Several part kinds can share a screen: a retaining line opens the overall excavation's. 0 means
// there is no screen for the kind.
int soilScreenKind(int partKind) {
  switch (partKind) {
    case ew::kSoilBaseFloor: case ew::kSoilFloor: case ew::kSoilFootRoot: case ew::kSoilAreaFootRoot:
    case ew::kSoilGirderRoot: case ew::kSoilSmallBeamRoot: case ew::kSoilPlow: case ew::kSoilAllRoot:
      return partKind;
    case ew::kSoilRetainingLine: return ew::kSoilAllRoot;
    default: return 0;
  }
}

// Takes the part's kind, not the result of soilScreenKind, since a retaining line has its own
// caption on the shared screen.
std::string soilScreenCaption(int partKind) {
  switch (partKind) {
    case ew::kSoilBaseFloor: return "礎版プロパティ";
    case ew::kSoilFloor: return "床プロパティ";
    case ew::kSoilFootRoot: return "独立基礎プロパティ";
    case ew::kSoilAreaFootRoot: return "連続基礎プロパティ";
    case ew::kSoilGirderRoot: case ew::kSoilSmallBeamRoot: return "基礎梁プロパティ";
    case ew::kSoilPlow: return "すきとりプロパティ";
    case ew::kSoilAllRoot: return "総掘プロパティ";
    case ew::kSoilRetainingLine: return "山留線プロパティ";
    default: return {};
  }
}

double roundHalfUp(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // A nudge of a few units in the last place keeps 2.675 (stored as 2.67499…) rounding up.
  const double scaled = value * scale;
  const double nudged = scaled + std::copysign(std::fabs(scaled) * 1e-12 + 1e-9, scaled);
  // The sign is taken from the value itself, so a small negative such as −0.3 gives −0; the format
  // functions turn that into a plain zero.
  return std::copysign(std::floor(std::fabs(nudged) + 0.5), value) / scale;
}

std::string formatWhole(double value) {
  char buf[64];
  // Rounded before printing because printf commonly takes exact halves to the even digit: 2.5
  // would print as 2, here it is 3.
  std::snprintf(buf, sizeof buf, "%.0f", roundHalfUp(value, 0));
  return std::string(buf) == "-0" ? "0" : buf;
}

std::string formatTwo(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", roundHalfUp(value, 2));
  return std::string(buf) == "-0.00" ? "0.00" : buf;
}

std::string formatPlain(double value) {
  char buf[64];
  // Fifteen significant digits keep typed decimals while dropping binary noise: 0.1 + 0.2 shows as
  // 0.3.
  std::snprintf(buf, sizeof buf, "%.15g", value);
  return std::string(buf) == "-0" ? "0" : buf;
}

std::string formatOneTwo(double value) {
  std::string t = formatTwo(value);
  // Drops at most one zero, so at least one decimal remains: 1.25 stays, 1.50 becomes 1.5 and 2.00
  // becomes 2.0.
  if (t.size() > 1 && t.back() == '0') t.pop_back();
  return t;
}

// These lists decide what merge compares and areaRecord copies. A field missing from its kind's
// list is never spread over an area, whatever its flag says. The vectors are static, so the
// returned reference stays valid.
const std::vector<SoilField>& soilFieldsOf(int screenKind) {
  static const std::vector<F> foot{F::Depth, F::Margin1, F::Margin2, F::Margin3, F::Margin4, F::Conc, F::Gravel,
                                   F::Over, F::PileDia, F::PileCount, F::AllRoot, F::RupFlag, F::RupDehaba,
                                   F::RupYohaba, F::RupHeight, F::RupX, F::RupY, F::HenkeiFlag};
  // A continuous footing's root has no piles: its pile fields are kept as read.
  static const std::vector<F> areaFoot{F::Depth, F::Margin1, F::Margin2, F::Margin3, F::Margin4, F::Conc,
                                       F::Gravel, F::Over, F::AllRoot, F::WallMark, F::GravExist,
                                       F::RupFlag, F::RupDehaba, F::RupYohaba, F::RupHeight};
  static const std::vector<F> beam{F::Depth, F::Margin1, F::Margin2, F::Margin3, F::Margin4, F::Conc,
                                   F::Gravel, F::Over, F::WallMark, F::GravExist, F::AllRoot};
  static const std::vector<F> plow{F::Depth, F::Conc, F::Gravel, F::Over, F::Finish};
  static const std::vector<F> allRoot{F::Depth, F::RetainQty, F::RetainName, F::EmptyVolume};
  static const std::vector<F> baseFloor{F::Depth, F::Over, F::Height, F::Conc, F::Gravel};
  static const std::vector<F> floor{F::Depth, F::Conc, F::Gravel};
  static const std::vector<F> none;
  switch (screenKind) {
    case ew::kSoilFootRoot: return foot;
    case ew::kSoilAreaFootRoot: return areaFoot;
    case ew::kSoilGirderRoot: case ew::kSoilSmallBeamRoot: return beam;
    case ew::kSoilPlow: return plow;
    case ew::kSoilAllRoot: return allRoot;
    case ew::kSoilBaseFloor: return baseFloor;
    case ew::kSoilFloor: return floor;
    default: return none;
  }
}

bool soilCheckField(SoilField f) {
  return f == F::RupFlag || f == F::HenkeiFlag || f == F::RetainQty || f == F::EmptyVolume || f == F::GravExist;
}

// Tells enter what an emptied box means: ClearedWhenEmpty keeps the value but stops it applying,
// NeverEmpty stores 0, IgnoreEmpty changes nothing, and AsTyped stores the text even when it is
// empty.
SoilEntry soilEntryOf(SoilField f) {
  switch (f) {
    case F::Depth: case F::Margin1: case F::Margin2: case F::Margin3: case F::Margin4:
      return SoilEntry::ClearedWhenEmpty;
    case F::Conc: case F::Gravel: case F::Over: case F::Finish: case F::PileDia: case F::PileCount:
    case F::Height:
      return SoilEntry::NeverEmpty;
    case F::WallMark: case F::RetainName:
      return SoilEntry::AsTyped;
    default: return SoilEntry::IgnoreEmpty;
  }
}

SoilEntry soilEntryOf(int screenKind, SoilField f) {
  // A floor's depth is the exception to the rule by field: emptied, it becomes 0 instead of
  // ceasing to apply.
  if (screenKind == ew::kSoilFloor && f == F::Depth) return SoilEntry::NeverEmpty;
  return soilEntryOf(f);
}

// The colour is the kind's distance from kSoilFootRoot, so it depends on how the kind numbers are
// ordered. −1 marks kinds without a default.
int soilDefaultColour(int kind) { return ew::isSoilRootOrPlow(kind) ? kind - ew::kSoilFootRoot : -1; }

std::optional<int> soilColourChoice(int kind, int index) {
  const int def = soilDefaultColour(kind);
  if (def < 0) return std::nullopt;
  // An index outside 0 to 31 is replaced by 16, then 16 to 31 stand as they are and 0 to 15 give
  // the kind's default: 40 gives 16, 20 stays 20, and 5 gives the default.
  if (index < 0 || index > 31) index = 16;
  return index >= 16 ? index : def;
}

// The constructor accepts a part's kind too, as soilScreenKind maps it to its screen. An unknown
// kind leaves kind_ at 0.
SoilPropertyForm::SoilPropertyForm(int screenKind) : kind_(soilScreenKind(screenKind)) { resetFlags(true); }

// True means the value applies to all parts; merge then takes flags away one by one.
void SoilPropertyForm::resetFlags(bool to) {
  flags_.fill(to);
  colourFlags_.fill(to);
  markFlag_ = to;
  plowMarkFlags_.fill(to);
  for (auto& row : cellFlags_) row.fill(to);
}

// The kind a part shows as: a retaining line is told apart from its kind 36.
static int shownKind(const ew::SoilSpartInf& part) {
  // Retaining lines are stored as overall excavations and are recognised by their retainLine flag.
  return part.kind == ew::kSoilAllRoot && part.allRoot.retainLine == 1 ? int{ew::kSoilRetainingLine} : part.kind;
}

static bool kindMatches(int screen, int partKind) {
  // The two beam kinds are accepted for each other's screen. They keep their values in the same
  // beam record, so an area may mix them.
  return soilScreenKind(partKind) == screen || (screen == ew::kSoilAllRoot && partKind == ew::kSoilRetainingLine) ||
         (ew::isSoilBeamRoot(screen) && ew::isSoilBeamRoot(partKind));
}

// A part that does not fit is refused before anything is changed, so whatever was open stays open.
bool SoilPropertyForm::openOne(const ew::SoilSpartInf& part) {
  if (!kindMatches(kind_, shownKind(part))) return false;
  // The form takes on the beam kind of the part itself, which may differ from the one it was built
  // with.
  if (ew::isSoilBeamRoot(kind_)) kind_ = part.kind;
  area_ = false;
  parts_.clear();
  // Two copies are kept: start_ as the part came in, and edited_ which takes the entries.
  start_ = part;
  edited_ = part;
  resetFlags(true);
  // Depth and overall excavation are remembered as opened; the two asksOn functions measure
  // changes against them.
  lastDepth_ = depthValue();
  KindValues v = valuesOf(kind_, edited_);
  lastAllRoot_ = v.allRoot ? *v.allRoot : std::string();
  return true;
}

bool SoilPropertyForm::openArea(const std::vector<ew::SoilSpartInf>& parts) {
  parts_.clear();
  // Parts of other kinds are dropped silently, so count and index refer to the kept ones, in the
  // order given.
  for (const auto& p : parts) {
    if (kindMatches(kind_, shownKind(p))) parts_.push_back(p);
  }
  area_ = true;
  start_.reset();
  // Without a matching part nothing is merged and edited_ is not replaced, so the caller has to
  // heed the false.
  if (parts_.empty()) return false;
  if (ew::isSoilBeamRoot(kind_)) kind_ = parts_.front().kind;
  edited_ = parts_.front();
  // Flags must be true before merging, because merge can only switch them off.
  resetFlags(true);
  for (std::size_t i = 1; i < parts_.size(); ++i) merge(parts_[i]);
  // The boxes of an area start unentered: what they show applies only where every part agreed,
  // and then it is marked entered so the agreed value (1200 for 1200.5) goes to all.
  for (auto& row : cellFlags_) row.fill(false);
  lastDepth_ = depthValue();
  // The text the box shows: empty where the parts differ.
  lastAllRoot_ = shown(F::AllRoot);
  return true;
}

// edited_ keeps the first part's values even where others differ; the cleared flag, not the value,
// records the difference. Adjustment cells are the exception and are emptied.
void SoilPropertyForm::merge(const ew::SoilSpartInf& other) {
  // A copy is needed because refOf and valuesOf take a record they may write to.
  ew::SoilSpartInf o = other;
  for (F f : soilFieldsOf(kind_)) {
    const int i = static_cast<int>(f);
    // Once two parts have differed the field stays off, whatever later parts hold.
    if (!flags_[i]) continue;
    const Ref a = refOf(kind_, edited_, f), b = refOf(kind_, o, f);
    if (!agree(f, a, b)) flags_[i] = false;
  }
  KindValues mine = valuesOf(kind_, edited_), theirs = valuesOf(kind_, o);
  if (mine.adjust) {
    for (int r = 0; r < ew::kSoilAdjustRows; ++r)
      for (int c = 0; c < 3; ++c) {
        std::string* a = cellOf(*mine.adjust, r, c);
        // Cells are compared as plain text, so "1.5" and "1.50" differ. A cell emptied here stays
        // empty, since a later part can only match it or clear it again.
        if (*a != *cellOf(*theirs.adjust, r, c)) a->clear();
      }
  }
  if (ew::isSoilSlab(kind_) && !(caselessEqual(edited_.slab->Sect.KindCode, o.slab->Sect.KindCode) &&
                                        caselessEqual(edited_.slab->Sect.Symbol, o.slab->Sect.Symbol)))
    markFlag_ = false;
  // The floor and slab marks of a plow part are judged separately, and within each both kind and
  // symbol must match.
  if (kind_ == ew::kSoilPlow) {
    if (!(caselessEqual(edited_.plow.floorKind, o.plow.floorKind) &&
          caselessEqual(edited_.plow.floorSymbol, o.plow.floorSymbol)))
      plowMarkFlags_[0] = false;
    if (!(caselessEqual(edited_.plow.slabKind, o.plow.slabKind) &&
          caselessEqual(edited_.plow.slabSymbol, o.plow.slabSymbol)))
      plowMarkFlags_[1] = false;
  }
  if (mine.colour && *mine.colour != *theirs.colour) colourFlags_[0] = false;
  if (mine.fill && *mine.fill != *theirs.fill) colourFlags_[1] = false;
}

std::vector<SoilMarkItem> soilMarkItems(const std::vector<model::start::SectionEntry>& entries, int floor) {
  // Item 0 is a blank one standing for no mark, so the list is never empty and real marks start at
  // 1.
  std::vector<SoilMarkItem> items(1);
  for (const auto& e : entries) {
    if (e.floorIdx != floor) continue;
    std::ostringstream size;
    // Fifteen digits avoid the stream's default of six, which would show 1234567 as 1.23457e+06.
    // An entry without sizes shows 0.
    size << std::setprecision(15) << (e.sizes.empty() ? 0.0 : e.sizes.front());
    items.push_back({e.kindCode, e.mark, e.kindCode + e.mark + " " + size.str()});
  }
  return items;
}

namespace {

// Gives both halves of one mark as pointers into the record, so the caller can read or replace
// them together.
std::pair<std::string*, std::string*> plowMark(ew::SoilSpartInf& r, SoilMark mark) {
  if (mark == SoilMark::Floor) return {&r.plow.floorKind, &r.plow.floorSymbol};
  return {&r.plow.slabKind, &r.plow.slabSymbol};
}

}  // namespace

int SoilPropertyForm::markItem(SoilMark mark, const std::vector<SoilMarkItem>& items) const {
  if (kind_ != ew::kSoilPlow || !markApplies(mark)) return -1;
  // The cast is for plowMark's signature; the strings are only read here.
  const auto [code, symbol] = plowMark(const_cast<ew::SoilSpartInf&>(edited_), mark);
  // Starts at 1 so that an empty mark is not reported as the blank item; it gives −1 like a mark
  // missing from the list.
  for (std::size_t i = 1; i < items.size(); ++i)
    if (caselessEqual(items[i].code, *code) && caselessEqual(items[i].symbol, *symbol)) return static_cast<int>(i);
  return -1;
}

void SoilPropertyForm::chooseMark(SoilMark mark, const std::vector<SoilMarkItem>& items, int item) {
  if (kind_ != ew::kSoilPlow || item < 0 || item >= static_cast<int>(items.size())) return;
  const auto [code, symbol] = plowMark(edited_, mark);
  if (item == 0) {
    // When the blank item is the sole one there was nothing to choose from, and the stored mark is
    // left alone.
    if (items.size() == 1) return;
    code->clear();
    symbol->clear();
  } else {
    *code = items[static_cast<std::size_t>(item)].code;
    *symbol = items[static_cast<std::size_t>(item)].symbol;
  }
  // Sets the flag even if the chosen mark equals the old one, so areaRecord can give it to parts
  // that differed. The enum values must fit merge's indices, 0 for floor and 1 for slab.
  plowMarkFlags_[static_cast<int>(mark)] = true;
}

// For slab kinds only, as it dereferences the slab record; the dashes stand for parts with
// different marks.
std::string SoilPropertyForm::slabMark() const {
  if (!markFlag_) return "-----";
  return edited_.slab->Sect.KindCode + edited_.slab->Sect.Symbol;
}

std::string SoilPropertyForm::countLabel() const { return "選択数：" + std::to_string(count()); }

bool SoilPropertyForm::marginDisabled(int index) const {
  // An end margin stored below 0: the member has no end part there (a root cut back at the
  // member met there keeps it so). In an area the first part's tells.
  if (!(kind_ == ew::kSoilAreaFootRoot || ew::isSoilBeamRoot(kind_)) || (index != 2 && index != 3)) return false;
  // In an area this looks at the stored first part and not at edited_, so typing a negative margin
  // does not disable its own box. The copy is there because valuesOf needs a writable record.
  ew::SoilSpartInf stored = area_ && !parts_.empty() ? parts_.front() : starting();
  const KindValues v = valuesOf(kind_, stored);
  return v.margins && (*v.margins)[static_cast<std::size_t>(index)] < 0;
}

// Slab kinds have no depth in valuesOf and give 0 here; shown and enter reach their level through
// refOf instead.
double SoilPropertyForm::depthValue() const {
  auto r = const_cast<ew::SoilSpartInf&>(edited_);
  const KindValues v = valuesOf(kind_, r);
  return v.depth ? *v.depth : 0;
}

double SoilPropertyForm::margin(int index) const {
  auto r = const_cast<ew::SoilSpartInf&>(edited_);
  const KindValues v = valuesOf(kind_, r);
  // An index outside 0 to 3, or a kind without margins, gives 0.
  return v.margins && index >= 0 && index < 4 ? (*v.margins)[index] : 0;
}

std::string SoilPropertyForm::shown(SoilField f) const {
  // A field that does not apply shows empty, which is how differing parts appear on screen
  // although edited_ still holds the first one's value.
  if (!applies(f)) return {};
  if (f >= F::Margin1 && f <= F::Margin4 && marginDisabled(static_cast<int>(f) - static_cast<int>(F::Margin1)))
    return {};
  auto& r = const_cast<ew::SoilSpartInf&>(edited_);
  const Ref ref = refOf(kind_, r, f);
  if (auto* d = std::get_if<double*>(&ref)) {
    if (f == F::Depth && kind_ == ew::kSoilFootRoot && **d < 0) return {};  // a negative stored GL is refused
    // The rubble figures come from the plan's rubble file as decimals: shown as they are.
    if (f == F::RupHeight || f == F::RupDehaba || f == F::RupYohaba) return formatPlain(**d);
    // The depth an area of overall excavations shares is shown as it is written into each.
    if (f == F::Depth && kind_ == ew::kSoilAllRoot && area_) return formatPlain(**d);
    // Rounded for display alone; the record keeps its fraction until the box is entered again.
    return formatWhole(**d);
  }
  if (auto* n = std::get_if<ew::I2*>(&ref)) return std::to_string(**n);
  if (auto* s = std::get_if<std::string*>(&ref)) {
    // The rubble X and Y are lengths kept as texts: a number shows whole.
    if (f == F::RupX || f == F::RupY)
      if (const auto v = numberOf(**s)) return formatWhole(*v);
    return **s;
  }
  return {};
}

// Stores a box's text and returns what the box should then show. The flag follows the outcome: set
// when a value was stored, cleared when the text cannot be used, and untouched when the entry is
// ignored.
std::string SoilPropertyForm::enter(SoilField f, const std::string& text) {
  const int i = static_cast<int>(f);
  const Ref ref = refOf(kind_, edited_, f);
  if (std::holds_alternative<std::monostate>(ref)) return text;
  if (f >= F::Margin1 && f <= F::Margin4 && marginDisabled(i - static_cast<int>(F::Margin1))) return {};
  // One overall excavation's emptied depth is 0; an area's writes nothing.
  const SoilEntry rule =
      kind_ == ew::kSoilAllRoot && f == F::Depth && !area_ ? SoilEntry::NeverEmpty : soilEntryOf(kind_, f);
  // Handled before the test for empty text, so a wall mark or a name can be deleted and the
  // deletion counts as an entry.
  if (rule == SoilEntry::AsTyped) {
    if (auto* s = std::get_if<std::string*>(&ref)) **s = text;
    flags_[i] = true;
    return text;
  }
  std::string t = text;
  if (trim(t).empty()) {
    // Returns before the flag is touched: emptying such a box neither changes the value nor stops
    // it applying.
    if (rule == SoilEntry::IgnoreEmpty) return t;
    // For a NeverEmpty field this is temporary, since the "0" put in its place is stored below and
    // sets the flag again.
    flags_[i] = false;
    if (rule == SoilEntry::ClearedWhenEmpty) return t;
    t = "0";
  }
  if (auto* s = std::get_if<std::string*>(&ref)) {
    // The overall excavation is a number kept as typed; the names and marks any text.
    if ((f == F::AllRoot || f == F::RupX || f == F::RupY) && !numberOf(t)) {
      // The previous text stays in the record, but no longer applies.
      flags_[i] = false;
      return t;
    }
    **s = t;
    flags_[i] = true;
    return t;
  }
  const auto n = numberOf(t);
  if (!n) {
    // Not a number: the field keeps its value and stops applying. An end margin, which takes a
    // sign, gives its box back empty unless a sign alone is being typed.
    flags_[i] = false;
    // These boxes may hold a sign, so "-" is returned unchanged to let typing continue, whereas
    // "abc" empties the box.
    const bool end = (f == F::Margin3 || f == F::Margin4) && (kind_ == ew::kSoilAreaFootRoot || ew::isSoilBeamRoot(kind_));
    if (end && trim(t) != "-" && trim(t) != "+") return {};
    return t;
  }
  // Small integers are rounded and then limited to their 16-bit range: 40000 is stored as 32767
  // instead of wrapping to a negative number.
  if (auto* d = std::get_if<double*>(&ref)) **d = *n;
  else if (auto* c = std::get_if<ew::I2*>(&ref)) **c = static_cast<ew::I2>(std::clamp(std::lround(*n), -32768L, 32767L));
  flags_[i] = true;
  return t;
}

// Returns false and leaves the cell as it was for a kind without the table, a position outside it,
// or a text that is no number in range. An empty text is accepted and empties the cell.
bool SoilPropertyForm::enterCell(int row, int column, const std::string& text) {
  KindValues v = valuesOf(kind_, edited_);
  if (!v.adjust) return false;
  std::string* cell = cellOf(*v.adjust, row, column);
  if (!cell) return false;
  std::string t = trim(text);
  if (!t.empty()) {
    // A number cell of two decimals: it keeps the number as it shows it.
    const auto n = numberOf(t);
    if (!n) return false;
    const double v = roundHalfUp(*n, 2);
    // The limit is tested after rounding: 999.994 becomes 999.99 and passes, 999.995 becomes 1000
    // and is refused. The tiny allowance covers the inexact storage of 999.99.
    if (std::fabs(v) > 999.99 + 1e-9) return false;
    t = formatTwo(v);
  }
  *cell = t;
  // An emptied cell is marked as well, so areaRecord empties it in the other parts too.
  cellFlags_[row][column] = true;
  return true;
}

std::string SoilPropertyForm::cell(int row, int column) const {
  auto& r = const_cast<ew::SoilSpartInf&>(edited_);
  KindValues v = valuesOf(kind_, r);
  if (!v.adjust) return {};
  const std::string* c = cellOf(*v.adjust, row, column);
  return c ? *c : std::string();
}

void SoilPropertyForm::setLineColour(ew::I2 index) {
  KindValues v = valuesOf(kind_, edited_);
  if (!v.colour) return;
  *v.colour = index;
  // Marks the colour as chosen, so that it replaces the differing colours of an area.
  colourFlags_[0] = true;
}

void SoilPropertyForm::setFillColour(ew::I4 rgb) {
  KindValues v = valuesOf(kind_, edited_);
  if (!v.fill) return;
  *v.fill = rgb;
  colourFlags_[1] = true;
}

ew::I2 SoilPropertyForm::lineColour() const {
  auto& r = const_cast<ew::SoilSpartInf&>(edited_);
  KindValues v = valuesOf(kind_, r);
  // An area whose parts differ shows the table's first colour; a beam root's the first part's.
  return v.colour ? (colourFlags_[0] || ew::isSoilBeamRoot(kind_) ? *v.colour : ew::I2{0}) : ew::I2{0};
}

ew::I4 SoilPropertyForm::fillColour() const {
  auto& r = const_cast<ew::SoilSpartInf&>(edited_);
  KindValues v = valuesOf(kind_, r);
  return v.fill && (colourFlags_[1] || ew::isSoilBeamRoot(kind_)) ? *v.fill : 0;
}

// True when a root's depth was changed by at least 1 and no overall excavation is given. After a
// depth of 1500, 1500.6 does not ask but 1501 does.
bool SoilPropertyForm::asksOnDepthLeave(const std::string& depthBox, const std::string& allRootBox) const {
  if (!ew::isSoilRoot(kind_)) return false;
  const auto d = numberOf(depthBox);
  if (!d) return false;
  if (numberOr0(allRootBox) != 0) return false;
  return std::fabs(*d - lastDepth_) >= 1;
}

bool SoilPropertyForm::asksOnAllRootLeave(const std::string& allRootBox) const {
  if (!ew::isSoilRoot(kind_)) return false;
  const std::string t = trim(allRootBox);
  // In an area an empty or "0" box can merely mean that the parts differ or have none, so leaving
  // it does not count as a change.
  if (area_ && (t.empty() || t == "0")) return false;
  // Compares the untrimmed text, so even an added space counts as different.
  return allRootBox != lastAllRoot_;
}

// Unlike enter, this takes an empty text as a value and sets the flag, so an area's overall
// excavation can be emptied. A text that is no number is dropped without changing value or flag.
void SoilPropertyForm::takeAllRoot(const std::string& text) {
  const Ref ref = refOf(kind_, edited_, F::AllRoot);
  auto* const* s = std::get_if<std::string*>(&ref);
  if (s == nullptr || (!trim(text).empty() && !numberOf(text))) return;
  **s = text;
  flags_[static_cast<int>(F::AllRoot)] = true;
}

// Makes the stored text the new baseline, so leaving the box again with that text does not ask
// again.
void SoilPropertyForm::acceptAllRoot() {
  KindValues v = valuesOf(kind_, edited_);
  lastAllRoot_ = v.allRoot ? *v.allRoot : std::string();
}

void SoilPropertyForm::fillMargins(const ew::SoilMargins& margins) {
  for (int i = 0; i < 4; ++i) {
    if (marginDisabled(i)) continue;
    // Goes through enter so that the flags are set as if typed; the margins are stored as whole
    // numbers, 512.5 as 513.
    enter(static_cast<F>(static_cast<int>(F::Margin1) + i), formatWhole(margins[i]));
  }
}

bool SoilPropertyForm::setRubble(bool on, const ew::SoilStandSetting& stand) {
  if (!ew::isSoilFootingRoot(kind_)) return false;
  const Ref ref = refOf(kind_, edited_, F::RupFlag);
  auto* const* flag = std::get_if<ew::I2*>(&ref);
  // Returns false when the flag already has the wanted state. Without this, switching on twice
  // would save the zeros as the earlier thicknesses and lose the real ones.
  if (flag == nullptr || ((**flag != 0) == on)) return false;
  KindValues v = valuesOf(kind_, edited_);
  if (on) {
    // Has to come before the two entries, which overwrite these thicknesses with 0.
    beforeRubble_ = {v.thick->concThk, v.thick->grvThk};
    enter(F::Conc, "0");
    enter(F::Gravel, "0");
  } else {
    enter(F::Conc, formatWhole(beforeRubble_.first));
    enter(F::Gravel, formatWhole(beforeRubble_.second));
  }
  enter(F::RupFlag, on ? "1" : "0");
  // Margins are worked out last because they depend on the thicknesses; v points into edited_, so
  // it already sees the values entered above.
  ew::SoilMargins m{};
  ew::getSoilMarginDef(stand, kind_, depthValue(), m, false, v.thick->concThk, v.thick->grvThk);
  fillMargins(m);
  return true;
}

// Starts from the part's own record and overwrites just what is flagged, so fields on which the
// parts differed and nobody entered anything keep each part's value.
std::optional<ew::SoilSpartInf> SoilPropertyForm::areaRecord(int index) const {
  if (!area_ || index < 0 || index >= static_cast<int>(parts_.size())) return std::nullopt;
  ew::SoilSpartInf out = parts_[index];
  auto& from = const_cast<ew::SoilSpartInf&>(edited_);
  for (F f : soilFieldsOf(kind_)) {
    if (!flags_[static_cast<int>(f)]) continue;
    if (f >= F::Margin1 && f <= F::Margin4) {
      // A part's own disabled margin stays −1.
      const Ref own = refOf(kind_, out, f);
      // Isolated footings are exempt, because −1 marks a missing end and they have four ordinary
      // sides.
      if (auto* d = std::get_if<double*>(&own); d && **d == -1 && kind_ != ew::kSoilFootRoot) continue;
    }
    // An empty name leaves every part's own.
    if (f == F::RetainName && from.allRoot.name.empty()) continue;
    // Both references use the form's kind_, so they hold the same type, as copyValue requires.
    copyValue(refOf(kind_, out, f), refOf(kind_, from, f));
  }
  KindValues to = valuesOf(kind_, out), mine = valuesOf(kind_, from);
  if (kind_ == ew::kSoilPlow)
    for (const SoilMark m : {SoilMark::Floor, SoilMark::Slab})
      if (markApplies(m)) {
        // Code and symbol are copied together, so a part never ends up with half of another mark.
        const auto [code, symbol] = plowMark(out, m);
        const auto [fromCode, fromSymbol] = plowMark(from, m);
        *code = *fromCode;
        *symbol = *fromSymbol;
      }
  // The colour flags hold if the parts agreed or a colour was set; otherwise each part keeps its
  // own.
  if (to.colour && colourFlags_[0]) *to.colour = *mine.colour;
  if (to.fill && colourFlags_[1]) *to.fill = *mine.fill;
  if (to.adjust)
    for (int r = 0; r < ew::kSoilAdjustRows; ++r)
      for (int c = 0; c < 3; ++c)
        if (cellFlags_[r][c]) *cellOf(*to.adjust, r, c) = *cellOf(*mine.adjust, r, c);
  return out;
}

}  // namespace planeditor::properties::earthwork
