/*
 * Turns an earthwork record into the byte area kept on its group's head, and back again, by
 * walking one ordered list of fields chosen by the record's kind. The small builders at the top
 * put those lists together, soilLayout hands them out, and encodeSoilRecord, decodeSoilRecord and
 * soilFieldOffset walk the same list, so the three agree on where a field lies. The order of the
 * push_back calls is therefore the stored format: moving, adding or dropping one shifts what
 * follows it in areas already written. The rest builds and parses group names of the form kind#id
 * and shares slab records between copies until one is written to.
 */
#include "planeditor/model/earthwork/soil_record_layout.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "planeditor/model/member/record_layout.h"

namespace planeditor::model::earthwork {
namespace {

using W = SoilWidth;

// Makes an accessor that captures nothing and so converts to the plain function pointer a
// SoilField keeps. The expression may use r, the record handed in at the call, and i, the field's
// index.
#define SOIL_AT(expr) [](SoilSpartInf& r, [[maybe_unused]] int i) -> SoilRef { return &(expr); }

// The width given must match the type the accessor points to: the walkers take the pointer out
// with std::get by width, which throws on a mismatch. peek is the read-only view of the same text,
// given for the adjust rows alone, and lets decodeFields test for an empty text without the
// writable accessor.
SoilField f(const char* name, W w, SoilRef (*at)(SoilSpartInf&, int), int index = 0,
            const std::string* (*peek)(const SoilSpartInf&, int) = nullptr) {
  return {name, w, at, index, peek};
}

// The kind comes first in both heads because decodeSoilRecord reads it at offset 0 to choose the
// layout. A part's head takes 2+4+4+2 = 12 bytes; a member copy's takes 2+4+2+4+2 = 14, or 16 once
// withZOrder has added its field.
void addHead(std::vector<SoilField>& out, bool part) {
  out.push_back(f("kind", W::I2, SOIL_AT(r.kind)));
  out.push_back(f("id", W::I4, SOIL_AT(r.id)));
  if (part) {
    out.push_back(f("memberId", W::I4, SOIL_AT(r.memberId)));
    out.push_back(f("memberKind", W::I2, SOIL_AT(r.memberKind)));
  } else {
    out.push_back(f("linkFlag", W::I2, SOIL_AT(r.linkFlag)));
    out.push_back(f("linkedId", W::I4, SOIL_AT(r.linkedId)));
    out.push_back(f("linkedKind", W::I2, SOIL_AT(r.linkedKind)));
  }
}

// The root fields shared by kinds 30 to 33, up to the pile count, for the record chosen by R.
template <class Pick>
void addRootStart(std::vector<SoilField>& out) {
  // After the 12-byte part head the depth lies at 12, the margins at 20, 28, 36 and 44, colorIndex
  // at 52, fillColor at 54, the thicknesses from 58 and palNumThk at 98. These widths are fixed,
  // so the first text or kind-specific field starts at 100 in each root layout.
  out.push_back(f("depth", W::R8, [](SoilSpartInf& r, int) -> SoilRef { return &Pick::of(r).depth; }));
  // The loop number is stored as the field's index and comes back as i, since the accessor itself
  // can't capture m.
  for (int m = 0; m < 4; ++m)
    out.push_back(f("margin", W::R8, [](SoilSpartInf& r, int i) -> SoilRef { return &Pick::of(r).margins[i]; }, m));
  out.push_back(f("colorIndex", W::I2, [](SoilSpartInf& r, int) -> SoilRef { return &Pick::of(r).colorIndex; }));
  out.push_back(f("fillColor", W::I4, [](SoilSpartInf& r, int) -> SoilRef { return &Pick::of(r).fillColor; }));
  out.push_back(f("concThk", W::R8, [](SoilSpartInf& r, int) -> SoilRef { return &Pick::of(r).thick.concThk; }));
  out.push_back(f("eSizeThk", W::R8, [](SoilSpartInf& r, int) -> SoilRef { return &Pick::of(r).thick.eSizeThk; }));
  out.push_back(f("grvThk", W::R8, [](SoilSpartInf& r, int) -> SoilRef { return &Pick::of(r).thick.grvThk; }));
  out.push_back(f("oSizeThk", W::R8, [](SoilSpartInf& r, int) -> SoilRef { return &Pick::of(r).thick.oSizeThk; }));
  out.push_back(f("palDiaThk", W::R8, [](SoilSpartInf& r, int) -> SoilRef { return &Pick::of(r).thick.palDiaThk; }));
  out.push_back(f("palNumThk", W::I2, [](SoilSpartInf& r, int) -> SoilRef { return &Pick::of(r).thick.palNumThk; }));
}

template <class Pick>
void addAdjustRows(std::vector<SoilField>& out) {
  // The rows are written in full, x, y and z in turn, whether filled or not; an empty text costs
  // one byte. The row number is the index soilFieldOffset needs to tell them apart.
  for (int row = 0; row < kSoilAdjustRows; ++row) {
    out.push_back(f("adjustX", W::Str, [](SoilSpartInf& r, int i) -> SoilRef { return &Pick::of(r).adjust[i].x; }, row,
                    [](const SoilSpartInf& r, int i) { return &Pick::of(r).adjust[i].x; }));
    out.push_back(f("adjustY", W::Str, [](SoilSpartInf& r, int i) -> SoilRef { return &Pick::of(r).adjust[i].y; }, row,
                    [](const SoilSpartInf& r, int i) { return &Pick::of(r).adjust[i].y; }));
    out.push_back(f("adjustZ", W::Str, [](SoilSpartInf& r, int i) -> SoilRef { return &Pick::of(r).adjust[i].z; }, row,
                    [](const SoilSpartInf& r, int i) { return &Pick::of(r).adjust[i].z; }));
  }
}

// The Pick types name a sub-record at compile time, so the shared builders can use it inside
// lambdas without captures. The const overload serves peek, the other one the accessors.
struct PickFoot {
  static SoilFootRootInf& of(SoilSpartInf& r) { return r.foot; }
  static const SoilFootRootInf& of(const SoilSpartInf& r) { return r.foot; }
};
struct PickAreaFoot {
  static SoilAreaFootRootInf& of(SoilSpartInf& r) { return r.areaFoot; }
  static const SoilAreaFootRootInf& of(const SoilSpartInf& r) { return r.areaFoot; }
};
struct PickBeam {
  static SoilBeamRootInf& of(SoilSpartInf& r) { return r.beam; }
  static const SoilBeamRootInf& of(const SoilSpartInf& r) { return r.beam; }
};
struct PickPlow {
  static SoilPlowInf& of(SoilSpartInf& r) { return r.plow; }
  static const SoilPlowInf& of(const SoilSpartInf& r) { return r.plow; }
};

// From allRootDiff on, positions depend on the texts before them: with an allRootDiff of "12",
// which takes 2*2+1 = 5 bytes, rupFlag moves from 101 (empty text) to 105.
std::vector<SoilField> footRootLayout() {
  std::vector<SoilField> out;
  addHead(out, true);
  addRootStart<PickFoot>(out);
  out.push_back(f("allRootDiff", W::Str, SOIL_AT(r.foot.allRootDiff)));
  out.push_back(f("rupFlag", W::I2, SOIL_AT(r.foot.rupFlag)));
  out.push_back(f("henkeiFlag", W::I2, SOIL_AT(r.foot.henkeiFlag)));
  out.push_back(f("rupHeight", W::R8, SOIL_AT(r.foot.rupHeight)));
  out.push_back(f("rupDehaba", W::R8, SOIL_AT(r.foot.rupDehaba)));
  out.push_back(f("rupYohaba", W::R8, SOIL_AT(r.foot.rupYohaba)));
  out.push_back(f("rupX", W::Str, SOIL_AT(r.foot.rupX)));
  out.push_back(f("rupY", W::Str, SOIL_AT(r.foot.rupY)));
  addAdjustRows<PickFoot>(out);
  return out;
}

std::vector<SoilField> areaFootRootLayout() {
  std::vector<SoilField> out;
  addHead(out, true);
  addRootStart<PickAreaFoot>(out);
  out.push_back(f("wallSymbol", W::RoomStr, SOIL_AT(r.areaFoot.thick.wallSymbol)));
  out.push_back(f("notNeeded", W::I2, SOIL_AT(r.areaFoot.thick.notNeeded)));
  out.push_back(f("allRootDiff", W::Str, SOIL_AT(r.areaFoot.allRootDiff)));
  out.push_back(f("rupFlag", W::I2, SOIL_AT(r.areaFoot.rupFlag)));
  out.push_back(f("rupHeight", W::R8, SOIL_AT(r.areaFoot.rupHeight)));
  out.push_back(f("rupDehaba", W::R8, SOIL_AT(r.areaFoot.rupDehaba)));
  out.push_back(f("rupYohaba", W::R8, SOIL_AT(r.areaFoot.rupYohaba)));
  addAdjustRows<PickAreaFoot>(out);
  return out;
}

// Used for girder and small-beam roots alike, both held in r.beam; only the stored kind tells them
// apart.
std::vector<SoilField> beamRootLayout() {
  std::vector<SoilField> out;
  addHead(out, true);
  addRootStart<PickBeam>(out);
  out.push_back(f("wallSymbol", W::RoomStr, SOIL_AT(r.beam.thick.wallSymbol)));
  out.push_back(f("notNeeded", W::I2, SOIL_AT(r.beam.thick.notNeeded)));
  out.push_back(f("allRootDiff", W::Str, SOIL_AT(r.beam.allRootDiff)));
  addAdjustRows<PickBeam>(out);
  return out;
}

std::vector<SoilField> plowLayout() {
  std::vector<SoilField> out;
  addHead(out, true);
  out.push_back(f("floorKind", W::Str, SOIL_AT(r.plow.floorKind)));
  out.push_back(f("floorSymbol", W::Str, SOIL_AT(r.plow.floorSymbol)));
  out.push_back(f("depth", W::R8, SOIL_AT(r.plow.depth)));
  out.push_back(f("colorIndex", W::I2, SOIL_AT(r.plow.colorIndex)));
  out.push_back(f("fillColor", W::I4, SOIL_AT(r.plow.fillColor)));
  out.push_back(f("concThk", W::R8, SOIL_AT(r.plow.thick.concThk)));
  out.push_back(f("eSizeThk", W::R8, SOIL_AT(r.plow.thick.eSizeThk)));
  out.push_back(f("grvThk", W::R8, SOIL_AT(r.plow.thick.grvThk)));
  out.push_back(f("oSizeThk", W::R8, SOIL_AT(r.plow.thick.oSizeThk)));
  out.push_back(f("palDiaThk", W::R8, SOIL_AT(r.plow.thick.palDiaThk)));
  out.push_back(f("palNumThk", W::I2, SOIL_AT(r.plow.thick.palNumThk)));
  out.push_back(f("outlineType", W::I2, SOIL_AT(r.plow.outlineType)));
  out.push_back(f("lines", W::Lines, SOIL_AT(r.plow.lines)));
  out.push_back(f("slabKind", W::Str, SOIL_AT(r.plow.slabKind)));
  out.push_back(f("slabSymbol", W::Str, SOIL_AT(r.plow.slabSymbol)));
  addAdjustRows<PickPlow>(out);
  out.push_back(f("floorId", W::I4, SOIL_AT(r.plow.floorId)));
  out.push_back(f("slabId", W::I4, SOIL_AT(r.plow.slabId)));
  return out;
}

std::vector<SoilField> allRootLayout() {
  std::vector<SoilField> out;
  addHead(out, true);
  out.push_back(f("depth", W::R8, SOIL_AT(r.allRoot.depth)));
  out.push_back(f("colorIndex", W::I2, SOIL_AT(r.allRoot.colorIndex)));
  out.push_back(f("retainQty", W::I2, SOIL_AT(r.allRoot.retainQty)));
  out.push_back(f("name", W::Str, SOIL_AT(r.allRoot.name)));
  out.push_back(f("emptyVolume", W::I2, SOIL_AT(r.allRoot.emptyVolume)));
  out.push_back(f("retainLine", W::I2, SOIL_AT(r.allRoot.retainLine)));
  return out;
}

// Added last in each layout, so the fields ahead of it keep their positions. An area that ends
// before it fails to decode.
std::vector<SoilField> withZOrder(std::vector<SoilField> fields) {
  fields.push_back(f("zOrder", W::I2, SOIL_AT(r.zOrder)));
  return fields;
}

// Meant for I2, I4 and R8 alone: a text or line list would also get 8, so callers handle those
// widths first.
int fixedWidth(W w) { return w == W::I2 ? 2 : w == W::I4 ? 4 : 8; }

// Reads past the end fail instead of giving zero.
struct Reader {
  const platform::cad::ByteArea& area;
  int offset = 0;
  // The sum is made in std::size_t, so a large offset can't overflow an int; the sign tests must
  // come before that conversion.
  bool fits(int n) const { return offset >= 0 && n >= 0 && static_cast<std::size_t>(offset) + n <= area.size(); }
  bool text(std::string& out, int room = -1) {
    if (!fits(1)) return false;
    const auto& b = area.bytes();
    // With a room given, the terminator must lie inside it, so a damaged text can't run on into
    // the next field. The smaller of the two bounds keeps the search within the area.
    const auto end = room < 0 ? b.end() : b.begin() + std::min<std::size_t>(b.size(), offset + room);
    const auto nul = std::find(b.begin() + offset, end, std::uint8_t{0});
    if (nul == end) return false;
    int slot = 0;
    if (member::plainAscii(b.begin() + offset, nul)) {
      // Most texts are empty or plain ASCII, read as they stand.
      out.assign(b.begin() + offset, nul);
      // A text's slot is larger than its characters and terminator: "abc" ends at its fourth byte
      // but takes 2*3+1 = 7. Stepping by the characters alone would put the following fields out
      // of place.
      slot = 2 * static_cast<int>(out.size()) + 1;
    } else {
      out = area.text(offset);
      if (out.empty() && nul != b.begin() + offset) return false;  // bytes that are not CP932
      slot = member::textSlotSize(out);
    }
    // The room must hold the whole slot, not just the characters: "W3" needs 5, so a room of 4 is
    // refused. A larger room is accepted and skipped in full.
    if (room >= 0 && room < slot) return false;
    const int step = room < 0 ? slot : room;
    if (!fits(step)) return false;
    offset += step;
    return true;
  }
};

}  // namespace

// The lists are built once, on the first call, and live until the program ends, so callers may
// keep the pointer. An unknown kind gives nullptr, which the encoder, decoder and offset search
// turn into a failure. No list holds the slab, which is stored apart from these records.
const std::vector<SoilField>* soilLayout(int kind) {
  static const std::vector<SoilField> copy = [] {
    std::vector<SoilField> out;
    addHead(out, false);
    return withZOrder(out);
  }();
  static const std::vector<SoilField> foot = withZOrder(footRootLayout());
  static const std::vector<SoilField> areaFoot = withZOrder(areaFootRootLayout());
  static const std::vector<SoilField> beam = withZOrder(beamRootLayout());
  static const std::vector<SoilField> plow = withZOrder(plowLayout());
  static const std::vector<SoilField> allRoot = withZOrder(allRootLayout());
  static const std::vector<SoilField> section = [] {
    std::vector<SoilField> out;
    addHead(out, true);
    return withZOrder(out);
  }();
  if (isSoilCopyKind(kind)) return &copy;
  switch (kind) {
    case kSoilFootRoot: return &foot;
    case kSoilAreaFootRoot: return &areaFoot;
    case kSoilGirderRoot:
    case kSoilSmallBeamRoot: return &beam;
    case kSoilPlow: return &plow;
    case kSoilAllRoot: return &allRoot;
    case kSoilSection: return &section;
    default: return nullptr;
  }
}

std::optional<platform::cad::ByteArea> encodeSoilRecord(const SoilSpartInf& record) {
  const auto* layout = soilLayout(record.kind);
  if (layout == nullptr) return std::nullopt;
  // For plain ASCII this refuses names of more than kSoilAllRootNameMax characters, as n of them
  // take 2n+1 bytes. The limit is checked on writing only.
  if (record.kind == kSoilAllRoot && member::textSlotSize(record.allRoot.name) > 2 * kSoilAllRootNameMax + 1)
    return std::nullopt;
  // The accessors need a record they may write to, so the walk runs on a copy.
  SoilSpartInf r = record;
  platform::cad::ByteArea area;
  int offset = 0;
  for (const auto& fd : *layout) {
    const SoilRef ref = fd.at(r, fd.index);
    bool ok = true;
    switch (fd.width) {
      case W::I2: ok = area.setI2(offset, *std::get<I2*>(ref)); offset += 2; break;
      case W::I4: ok = area.setI4(offset, *std::get<I4*>(ref)); offset += 4; break;
      case W::R8: ok = area.setR8(offset, *std::get<double*>(ref)); offset += 8; break;
      case W::Str: {
        const auto& s = *std::get<std::string*>(ref);
        ok = area.setText(offset, s);
        offset += member::textSlotSize(s);
        break;
      }
      case W::RoomStr: {
        const auto& s = *std::get<std::string*>(ref);
        // The slot size is stored ahead of the text and must fit an I2, which lets plain ASCII
        // reach 16383 characters (2*16383+1 = 32767). "W3" stores 5 and moves the offset by 7.
        const int room = member::textSlotSize(s);
        ok = room <= std::numeric_limits<I2>::max() && area.setI2(offset, static_cast<I2>(room)) &&
             area.setText(offset + 2, s);
        offset += 2 + room;
        break;
      }
      case W::Lines: {
        const auto& lines = *std::get<std::vector<SoilGridRef>*>(ref);
        // The count is an I2 too, so a longer list is refused rather than cut. Each line takes 6
        // bytes: three lines need 2+18 = 20.
        if (lines.size() > static_cast<std::size_t>(std::numeric_limits<I2>::max())) return std::nullopt;
        ok = area.setI2(offset, static_cast<I2>(lines.size()));
        offset += 2;
        for (const auto& line : lines) {
          ok = ok && area.setI2(offset, line.lineKind) && area.setI4(offset + 2, line.lineIndex);
          offset += 6;
        }
        break;
      }
    }
    if (!ok) return std::nullopt;
  }
  // A trailing empty text still takes its byte.
  if (!area.resize(static_cast<std::size_t>(offset))) return std::nullopt;
  return area;
}

namespace {

// The layout's fields from the area into r; false at the first that does not read.
bool decodeFields(const platform::cad::ByteArea& area, const std::vector<SoilField>& layout, SoilSpartInf& r) {
  Reader in{area, 0};
  for (const auto& fd : layout) {
    // An empty text where the record holds none out of line: nothing to make room for.
    if (fd.peek && in.fits(1) && area.bytes()[static_cast<std::size_t>(in.offset)] == 0 && fd.peek(r, fd.index)->empty()) {
      ++in.offset;
      continue;
    }
    const SoilRef ref = fd.at(r, fd.index);
    switch (fd.width) {
      case W::I2:
      case W::I4:
      case W::R8: {
        const int n = fixedWidth(fd.width);
        if (!in.fits(n)) return false;
        if (fd.width == W::I2) *std::get<I2*>(ref) = area.i2(in.offset);
        else if (fd.width == W::I4) *std::get<I4*>(ref) = area.i4(in.offset);
        else *std::get<double*>(ref) = area.r8(in.offset);
        in.offset += n;
        break;
      }
      case W::Str:
        if (!in.text(*std::get<std::string*>(ref))) return false;
        break;
      case W::RoomStr: {
        if (!in.fits(2)) return false;
        const int room = area.i2(in.offset);
        in.offset += 2;
        if (room < 1 || !in.text(*std::get<std::string*>(ref), room)) return false;
        break;
      }
      case W::Lines: {
        if (!in.fits(2)) return false;
        const int count = area.i2(in.offset);
        in.offset += 2;
        // The whole list must fit before the vector is resized, so a damaged count neither
        // allocates for lines that aren't there nor turns negative into a huge size.
        if (count < 0 || !in.fits(6 * count)) return false;
        auto& lines = *std::get<std::vector<SoilGridRef>*>(ref);
        lines.resize(static_cast<std::size_t>(count));
        for (auto& line : lines) {
          line.lineKind = area.i2(in.offset);
          line.lineIndex = area.i4(in.offset + 2);
          in.offset += 6;
        }
        break;
      }
    }
  }
  return true;
}

}  // namespace

std::optional<SoilSpartInf> decodeSoilRecord(const platform::cad::ByteArea& area) {
  // Built where it is returned: the record is large.
  std::optional<SoilSpartInf> out;
  // The kind is checked before emplace, so an area of no known kind costs no record.
  if (area.size() < 2 || soilLayout(area.i2(0)) == nullptr) return out;
  if (!decodeSoilRecord(area, out.emplace())) out.reset();
  return out;
}

// Only the fields of the kind's layout are set; others keep what the record held, which matters
// when a caller reuses one. On false the record may be partly filled.
bool decodeSoilRecord(const platform::cad::ByteArea& area, SoilSpartInf& record) {
  if (area.size() < 2) return false;
  const int kind = area.i2(0);
  const auto* layout = soilLayout(kind);
  return layout != nullptr && decodeFields(area, *layout, record) && record.kind == kind;
}

// Finds the offset by adding up the sizes of the fields before it, so the answer holds for this
// record's texts and lines only. Both name and index must match, as margins and adjust rows repeat
// their names; otherwise nullopt.
std::optional<int> soilFieldOffset(const SoilSpartInf& record, std::string_view name, int index) {
  const auto* layout = soilLayout(record.kind);
  if (layout == nullptr) return std::nullopt;
  SoilSpartInf r = record;
  int offset = 0;
  for (const auto& fd : *layout) {
    if (name == fd.name && fd.index == index) return offset;
    const SoilRef ref = fd.at(r, fd.index);
    switch (fd.width) {
      case W::Str: offset += member::textSlotSize(*std::get<std::string*>(ref)); break;
      case W::RoomStr: offset += 2 + member::textSlotSize(*std::get<std::string*>(ref)); break;
      case W::Lines: offset += 2 + 6 * static_cast<int>(std::get<std::vector<SoilGridRef>*>(ref)->size()); break;
      default: offset += fixedWidth(fd.width);
    }
  }
  return std::nullopt;
}

const member::SpFloorInf& SoilSlabRecord::empty() {
  static const member::SpFloorInf none;
  return none;
}

// Gives a slab that may be written to: a new one when none is held, a private copy when others
// share it, else the one held. Ask again after copying the record, as a reference taken earlier
// would write into the slab both now share.
member::SpFloorInf& SoilSlabRecord::own() {
  if (!p_)
    p_ = std::make_shared<member::SpFloorInf>();
  else if (p_.use_count() > 1)
    p_ = std::make_shared<member::SpFloorInf>(*p_);
  return *p_;
}

std::string soilGroupName(int kind, I4 id) { return std::to_string(kind) + "#" + std::to_string(id); }

namespace {
long long leadingNumber(std::string_view s) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  long long v = 0;
  bool any = false;
  // The bound stops the loop long before a long long could overflow, yet leaves a value too large
  // for an I4, so soilIdOfName can tell it from a real id.
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && v < 1'000'000'000'000LL; ++i, any = true) v = v * 10 + (s[i] - '0');
  if (!any) return 0;
  return negative ? -v : v;
}
}  // namespace

// Reads the digits after the first '#' and stops at the next other character: "3#7#x" gives 7 and
// "3#-7" gives -7. No '#', no digits or a number outside I4 gives 0, which searchSoilElmNo and
// readHeadRecord take as no id.
I4 soilIdOfName(const std::string& name) {
  const auto hash = name.find('#');
  if (hash == std::string::npos) return 0;
  const long long v = leadingNumber(std::string_view(name).substr(hash + 1));
  return v > std::numeric_limits<I4>::max() || v < std::numeric_limits<I4>::min() ? 0 : static_cast<I4>(v);
}

// Reads the number before the first '#', so "30#12" gives 30; a name without '#' gives 0 even when
// it starts with digits.
int soilKindOfName(const std::string& name) {
  const auto hash = name.find('#');
  if (hash == std::string::npos) return 0;
  return static_cast<int>(leadingNumber(std::string_view(name).substr(0, hash)));
}

}  // namespace planeditor::model::earthwork
