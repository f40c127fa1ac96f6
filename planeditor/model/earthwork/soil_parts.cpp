#include "planeditor/model/earthwork/soil_parts.h"

#include <cstdlib>
#include <vector>

#include "planeditor/model/earthwork/soil_record_layout.h"
#include "planeditor/model/member/record_codec.h"
#include "planeditor/model/member/user_area.h"

namespace planeditor::model::earthwork {

using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::ElementType;

ElementNo soilHeadOf(const Document& drawing, ElementNo element) {
  const auto* e = drawing.element(element);
  if (e == nullptr) return 0;
  if (e->type == ElementType::Group) return element;
  return drawing.groupElement(e->group);
}

bool writeSoilUserArea(Document& drawing, ElementNo element, const SoilSpartInf& record) {
  const ElementNo head = soilHeadOf(drawing, element);
  if (head == 0) return false;
  auto area = encodeSoilRecord(record);
  if (!area) return false;
  return drawing.setUserArea(head, std::move(*area));
}

namespace {

// The record under the head into r, which is as default-built; false when it reads none.
bool readHeadRecord(const Document& drawing, const platform::cad::Element& headElement, ElementNo element, bool slab,
                    SoilSpartInf& r) {
  const auto& area = headElement.userArea;
  const std::string& name = headElement.heads;
  const int nameKind = soilKindOfName(name);
  // A member copy fresh from the plan has had no earthwork head written: its kind and id are its plan
  // name's, with no link and no z-order.
  if (isSoilCopyKind(nameKind) && area.size() != kSoilCopyHeadSize + 2) {
    r.kind = static_cast<I2>(nameKind);
    r.id = soilIdOfName(name);
    if (r.id <= 0) return false;
  } else if (!decodeSoilRecord(area, r)) {
    return false;
  }
  r.elementNo = element;
  if (slab && (r.kind == kSoilBaseFloor || r.kind == kSoilFloor)) readSoilSlab(drawing, element, r);
  return true;
}

// The same built where it is returned: the record is large and every part read makes one.
std::optional<SoilSpartInf> readHeadRecord(const Document& drawing, const platform::cad::Element& headElement,
                                           ElementNo element, bool slab) {
  std::optional<SoilSpartInf> record(std::in_place);
  if (!readHeadRecord(drawing, headElement, element, slab, *record)) record.reset();
  return record;
}

// The head's element, or none when the element stands for no group.
const platform::cad::Element* headElementOf(const Document& drawing, ElementNo element, ElementNo& head) {
  head = soilHeadOf(drawing, element);
  return head == 0 ? nullptr : drawing.element(head);
}

}  // namespace

std::optional<SoilSpartInf> readSoilUserArea(const Document& drawing, ElementNo element) {
  ElementNo head = 0;
  const auto* h = headElementOf(drawing, element, head);
  if (h == nullptr) return std::nullopt;
  return readHeadRecord(drawing, *h, element, true);
}

bool readSoilUserArea(const Document& drawing, ElementNo element, SoilSpartInf& fresh) {
  ElementNo head = 0;
  const auto* h = headElementOf(drawing, element, head);
  return h != nullptr && readHeadRecord(drawing, *h, element, true, fresh);
}

bool readSoilHeadRecord(const Document& drawing, ElementNo head, const platform::cad::Element& headElement,
                        SoilSpartInf& fresh) {
  return readHeadRecord(drawing, headElement, head, true, fresh);
}

std::optional<SoilCopyLink> readSoilCopyLink(const Document& drawing, ElementNo element) {
  ElementNo head = 0;
  const auto* h = headElementOf(drawing, element, head);
  if (h == nullptr) return std::nullopt;
  return readSoilHeadCopyLink(drawing, element, *h);
}

std::optional<SoilCopyLink> readSoilHeadCopyLink(const Document& drawing, ElementNo element,
                                                 const platform::cad::Element& headElement) {
  const auto& area = headElement.userArea;
  // A copy's own earthwork head: read into one record kept for these reads. Its layout writes
  // every field the link is taken from, or the read fails.
  if (area.size() == kSoilCopyHeadSize + 2 && isSoilCopyKind(area.i2(0)) &&
      isSoilCopyKind(soilKindOfName(headElement.heads))) {
    thread_local SoilSpartInf scratch;
    if (!decodeSoilRecord(area, scratch)) return std::nullopt;
    return SoilCopyLink{scratch.linkFlag, scratch.linkedId, scratch.linkedKind};
  }
  const auto r = readHeadRecord(drawing, headElement, element, false);
  if (!r) return std::nullopt;
  return SoilCopyLink{r->linkFlag, r->linkedId, r->linkedKind};
}

bool readSoilSlab(const Document& drawing, ElementNo element, SoilSpartInf& part) {
  if (part.kind != kSoilBaseFloor && part.kind != kSoilFloor) return false;
  const ElementNo head = soilHeadOf(drawing, element);
  if (head == 0) return false;
  member::SpFloorInf slab;
  I4 id = 0;
  if (member::ReadFreshSpUserArea(drawing, head, part.kind, id, slab) != 0) return false;
  part.slab = std::move(slab);
  return true;
}

bool writeSoilSlab(Document& drawing, ElementNo element, const SoilSpartInf& part) {
  if (part.kind != kSoilBaseFloor && part.kind != kSoilFloor) return false;
  const ElementNo head = soilHeadOf(drawing, element);
  if (head == 0) return false;
  drawing.beginBatch();
  bool ok = true;
  int written = 0;
  // The figures of a slab mostly carry one record: a figure whose area is the one read before is
  // written as that one was, unread.
  std::vector<std::uint8_t> lastRead, lastWritten;
  for (const ElementNo no : drawing.groupElements(drawing.element(head)->heads)) {
    if (no == head || no != member::recordFigure(drawing, no)) continue;
    // Only the figures that carry the slab's record get it again: marks and fills keep theirs.
    // Straight from and into a slab record, as readSoilSlab reads it: a floor of many slabs
    // writes them all.
    const std::vector<std::uint8_t>& area = drawing.userArea(no).bytes();
    if (lastWritten.empty() || area != lastRead) {
      member::SpFloorInf held;
      I4 id = 0;
      if (member::decodeFreshSpRecord(std::span<const std::uint8_t>(area), part.kind, id, held) != 0) continue;
      auto bytes = id == 0 ? std::nullopt : member::encodeSpRecord(part.kind, id, *part.slab);
      if (!bytes) {
        ok = false;
        break;
      }
      lastRead = area;
      lastWritten = std::move(*bytes);
    }
    ok = drawing.setUserArea(no, platform::cad::ByteArea(lastWritten));
    if (!ok) break;
    ++written;
  }
  ok = ok && written > 0 && writeSoilUserArea(drawing, head, part);
  drawing.endBatch(ok);
  return ok;
}

bool setSoilZorder(Document& drawing, const std::string& group, I2 order, SoilZorderLog* log) {
  if (order < 0 || order > 2) return false;
  if (log != nullptr) log->push_back(group);
  const ElementNo head = drawing.groupElement(group);
  if (head == 0) return false;
  auto part = readSoilUserArea(drawing, head);
  if (!part) return false;
  part->zOrder = order;
  return writeSoilUserArea(drawing, head, *part);
}

ElementNo searchSoilElmNo(const Document& drawing, I4 id, int kind) {
  if (id == 0) return 0;
  std::string name = soilGroupName(kind, id);
  if (kind > kSoilBeamCopy) return drawing.firstGroupElement(name);
  name += "#";
  for (const ElementNo head : drawing.groupHeads(name)) {
    const auto* e = drawing.element(head);
    if (e == nullptr || e->heads.size() <= 2) continue;
    const ElementNo first = drawing.firstGroupElement(e->heads);
    return first == 0 ? head : first;
  }
  return 0;
}

std::optional<SoilSpartInf> getSoilSpartInf(const Document& drawing, ElementNo element, I4 id, int kind) {
  if (element <= 0) element = searchSoilElmNo(drawing, id, kind);
  if (element <= 0) return std::nullopt;
  return readSoilUserArea(drawing, element);
}

member::SoilPartReader soilPartReader() {
  return [](const Document& drawing, ElementNo element) -> std::optional<member::SoilSpartInf> {
    const auto part = readSoilUserArea(drawing, element);
    if (!part) return std::nullopt;
    return member::SoilSpartInf{part->kind, part->id, part->kind == kSoilAllRoot && part->allRoot.retainLine == 1};
  };
}

I4 nextSoilId(const Document& drawing, int kind) {
  if (kind < kSoilFootRoot || kind > kSoilSection) return 0;
  const std::string prefix = std::to_string(kind) + "#";
  long long largest = 0;
  for (const ElementNo head : drawing.groupHeads(prefix)) {
    const auto* e = drawing.element(head);
    if (e == nullptr) continue;
    largest = std::max<long long>(largest, std::llabs(soilIdOfName(e->heads)));
  }
  return static_cast<I4>(largest + 1);
}

I4 SoilIdSeries::next(const Document& drawing, int kind) {
  if (kind < kSoilFootRoot || kind > kSoilSection) return 0;
  I4& counter = counters_[static_cast<std::size_t>(kind - 30)];
  counter = counter == 0 ? nextSoilId(drawing, kind) : counter + 1;
  return counter;
}

}  // namespace planeditor::model::earthwork
