#include "planeditor/model/grid/grid_model.h"

#include <algorithm>

namespace planeditor::model::grid {

using platform::cad::ByteArea;
using platform::cad::Document;

int hideListOf(int kind) {
  if (kind >= kAuxAlongY && kind <= kAuxName) return kind - kAuxAlongY;
  return -1;
}

HlineFloorState* GridModel::floorState(int floorIndex, int floorKey) {
  if (floorIndex < 0 || floorIndex >= static_cast<int>(floors.size())) return nullptr;
  HlineFloorState& f = floors[static_cast<std::size_t>(floorIndex)];
  return f.floorKey == floorKey ? &f : nullptr;
}

void GridModel::reset() {
  x.clear();
  y.clear();
  pointCounter = 0;
  for (auto& f : floors)
    for (auto& l : f.lists) l.clear();
  kubun.clear();
}

int textSlotSize(const std::string& utf8) {
  // Characters are counted as code points: every text the area holds is CP932, whose characters
  // all take one UTF-16 unit.
  int characters = 0;
  for (const unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++characters;
  return 2 * characters + 1;
}

namespace {

// Writes run on from an offset and stop at the first failure.
class Writer {
 public:
  explicit Writer(ByteArea& area, int offset = 0) : area_(area), offset_(offset) {}
  void i2(std::int16_t v) { ok_ = ok_ && area_.setI2(offset_, v), offset_ += 2; }
  void i4(std::int32_t v) { ok_ = ok_ && area_.setI4(offset_, v), offset_ += 4; }
  void r8(double v) { ok_ = ok_ && area_.setR8(offset_, v), offset_ += 8; }
  void text(const std::string& t) { ok_ = ok_ && area_.setText(offset_, t), offset_ += textSlotSize(t); }
  int offset() const { return offset_; }
  bool ok() const { return ok_; }

 private:
  ByteArea& area_;
  int offset_;
  bool ok_ = true;
};

// Reads that refuse to run past the end of the area.
class Reader {
 public:
  Reader(const ByteArea& area, int offset) : area_(area), offset_(offset) {}
  std::int16_t i2() { return take(2) ? area_.i2(offset_ - 2) : 0; }
  std::int32_t i4() { return take(4) ? area_.i4(offset_ - 4) : 0; }
  double r8() { return take(8) ? area_.r8(offset_ - 8) : 0; }
  std::string text() {
    // The text runs to its NUL, which must lie inside the area.
    const auto& bytes = area_.bytes();
    if (offset_ < 0 || static_cast<std::size_t>(offset_) >= bytes.size()) return fail(), std::string();
    const auto nul = std::find(bytes.begin() + offset_, bytes.end(), std::uint8_t{0});
    if (nul == bytes.end()) return fail(), std::string();
    std::string t = area_.text(offset_);
    // A run of bytes that is not CP932 reads as empty: that is no text this writer made.
    if (t.empty() && nul != bytes.begin() + offset_) return fail(), std::string();
    if (!take(textSlotSize(t))) return std::string();
    return t;
  }
  int offset() const { return offset_; }
  bool ok() const { return ok_; }
  bool atEnd() const { return ok_ && static_cast<std::size_t>(offset_) == area_.size(); }

 private:
  bool take(int n) {
    if (!ok_ || n < 0 || static_cast<std::size_t>(offset_) + static_cast<std::size_t>(n) > area_.size())
      return fail(), false;
    offset_ += n;
    return true;
  }
  void fail() { ok_ = false; }
  const ByteArea& area_;
  int offset_;
  bool ok_ = true;
};

}  // namespace

bool writeKubunTable(ByteArea& area, int& offset, const std::vector<KubunLine>& table) {
  if (table.size() > 32767) return false;
  Writer w(area, offset);
  w.i2(static_cast<std::int16_t>(table.size()));
  for (const KubunLine& k : table) {
    w.i2(k.floorIdx);
    w.text(k.text);
    w.i2(k.axis);
    w.r8(k.posX);
    w.r8(k.posY);
  }
  if (!w.ok()) return false;
  offset = w.offset();
  return true;
}

bool readKubunTable(const ByteArea& area, int& offset, std::vector<KubunLine>& table) {
  Reader r(area, offset);
  const int count = r.i2();
  if (count < 0) return false;
  std::vector<KubunLine> read;
  for (int i = 0; i < count && r.ok(); ++i) {
    KubunLine k;
    k.floorIdx = r.i2();
    k.text = r.text();
    k.axis = r.i2();
    k.posX = r.r8();
    k.posY = r.r8();
    read.push_back(std::move(k));
  }
  if (!r.ok()) return false;
  table = std::move(read);
  offset = r.offset();
  return true;
}

std::optional<ByteArea> gridHeaderBytes(const GridModel& model) {
  if (model.x.size() > 32767 || model.y.size() > 32767) return std::nullopt;
  ByteArea area;
  Writer w(area);
  for (const auto* lines : {&model.x, &model.y}) {
    w.i2(static_cast<std::int16_t>(lines->size()));
    for (const BlineEntry& e : *lines) {
      w.r8(e.position);
      w.text(e.name);
    }
  }
  for (const HlineFloorState& f : model.floors) {
    w.i2(f.floorKey);
    for (const auto& list : f.lists) {
      const auto kept = std::count_if(list.begin(), list.end(), [](const HlineHideEntry& e) { return e.id != 0 && e.hidden; });
      if (kept > 32767) return std::nullopt;
      w.i2(static_cast<std::int16_t>(kept));
      for (const HlineHideEntry& e : list)
        if (e.id != 0 && e.hidden) {
          w.i4(e.id);
          w.i2(1);
        }
    }
  }
  int offset = w.offset();
  if (!w.ok() || !writeKubunTable(area, offset, model.kubun)) return std::nullopt;
  Writer tail(area, offset);
  tail.text(kGridHeaderVersion);
  if (!tail.ok()) return std::nullopt;
  return area;
}

bool saveBlineData(Document& plan, const GridModel& model) {
  auto bytes = gridHeaderBytes(model);
  if (!bytes || !plan.setDocumentArea(std::move(*bytes))) {
    plan.clearDocumentArea();
    return false;
  }
  return true;
}

namespace {

// Parses the header with a given number of storey blocks; nullopt when it does not end exactly
// at the area's end, or (unless any version is taken) does not close on this version's text.
std::optional<GridModel> parseHeader(const ByteArea& area, int blocks, bool anyVersion,
                                     const std::vector<int>& floorKeys, const GridModel& base) {
  GridModel m = base;
  m.x.clear();
  m.y.clear();
  m.kubun.clear();
  m.floors.clear();
  for (const int key : floorKeys) m.floors.push_back(HlineFloorState{static_cast<std::int16_t>(key), {}});
  Reader r(area, 0);
  for (auto* lines : {&m.x, &m.y}) {
    const int n = r.i2();
    if (n < 0) return std::nullopt;
    for (int i = 0; i < n && r.ok(); ++i) {
      BlineEntry e;
      e.position = r.r8();
      e.name = r.text();
      lines->push_back(std::move(e));
    }
  }
  for (int b = 0; b < blocks && r.ok(); ++b) {
    const int key = r.i2();
    HlineFloorState* target = nullptr;
    for (auto& f : m.floors)
      if (f.floorKey == key) {
        target = &f;
        break;
      }
    for (int l = 0; l < kHideLists && r.ok(); ++l) {
      const int n = r.i2();
      if (n < 0) return std::nullopt;
      for (int i = 0; i < n && r.ok(); ++i) {
        const std::int32_t id = r.i4();
        const std::int16_t value = r.i2();
        if (target && id != 0 && value != 0) target->lists[static_cast<std::size_t>(l)].push_back({id, true});
      }
    }
  }
  if (!r.ok()) return std::nullopt;
  int offset = r.offset();
  if (!readKubunTable(area, offset, m.kubun)) return std::nullopt;
  Reader tail(area, offset);
  m.version = tail.text();
  if (!tail.atEnd() || (!anyVersion && m.version != kGridHeaderVersion)) return std::nullopt;
  return m;
}

}  // namespace

HeaderRead readBlineData(const Document& plan, const std::vector<int>& floorKeys, GridModel& model) {
  const ByteArea& area = plan.documentArea();
  if (area.size() < 2) {
    GridModel m = model;
    m.floors.clear();
    for (const int key : floorKeys) m.floors.push_back(HlineFloorState{static_cast<std::int16_t>(key), {}});
    model = std::move(m);
    return HeaderRead::Empty;
  }
  // The header does not say how many storey blocks it holds. One block per storey of today that
  // ends exactly at the area's end is taken whatever version text closes it (the text is kept,
  // not judged); only when that does not fit is every other count tried, and then the version
  // text is what tells the right count from a chance fit.
  const int now = static_cast<int>(floorKeys.size());
  std::optional<GridModel> read = parseHeader(area, now, true, floorKeys, model);
  for (int blocks = 0; !read && blocks <= static_cast<int>(area.size()) / 12; ++blocks)
    if (blocks != now) read = parseHeader(area, blocks, false, floorKeys, model);
  if (!read) return HeaderRead::Invalid;
  model = std::move(*read);
  return HeaderRead::Read;
}

std::optional<std::pair<double, double>> blineSpan(const GridModel& model) {
  if (model.x.empty() || model.y.empty()) return std::nullopt;
  return std::make_pair(model.x.back().position - model.x.front().position,
                        model.y.back().position - model.y.front().position);
}

}  // namespace planeditor::model::grid
