#pragma once
// Reading and writing a part's record through its group's head element, finding parts by kind
// and id through the drawing's group index, and the id series of the part kinds.
#include <array>
#include <optional>

#include "planeditor/model/earthwork/soil_records.h"
#include "planeditor/model/member/pick.h"
#include "platform/cad/document.h"

namespace planeditor::model::earthwork {

// The head of the group the element stands for (itself when it is a head); 0 when none.
platform::cad::ElementNo soilHeadOf(const platform::cad::Document& drawing, platform::cad::ElementNo element);

// Encodes the whole record first and replaces the head's user area in one change, so a record
// the layout refuses leaves the area as it was. False for a missing element or head.
bool writeSoilUserArea(platform::cad::Document& drawing, platform::cad::ElementNo element, const SoilSpartInf& record);
// The record of the element's group; nullopt for a missing element or head, an unknown kind or
// a damaged area. A member copy whose head was never given an earthwork record reads as its plan
// name's kind and id, unlinked. elementNo holds the element given.
std::optional<SoilSpartInf> readSoilUserArea(const platform::cad::Document& drawing, platform::cad::ElementNo element);
// The same into a record the caller holds, which must be as default-built (for a caller keeping the
// record where it is read: it is large); false (the record unspecified) where that gives nullopt.
bool readSoilUserArea(const platform::cad::Document& drawing, platform::cad::ElementNo element, SoilSpartInf& fresh);

// The same read from a group head the caller has already looked up (head is its number).
bool readSoilHeadRecord(const platform::cad::Document& drawing, platform::cad::ElementNo head,
                        const platform::cad::Element& headElement, SoilSpartInf& fresh);

// The link a member copy's record holds to the part made from it.
struct SoilCopyLink {
  I2 flag = 0;  // 1: a part was made from the copy
  I4 id = 0;
  I2 kind = 0;
  friend bool operator==(const SoilCopyLink&, const SoilCopyLink&) = default;
};
// The link fields of the record readSoilUserArea reads, without building that record; nullopt
// where it gives none.
std::optional<SoilCopyLink> readSoilCopyLink(const platform::cad::Document& drawing, platform::cad::ElementNo element);
// The same from a group head the caller has already looked up.
std::optional<SoilCopyLink> readSoilHeadCopyLink(const platform::cad::Document& drawing, platform::cad::ElementNo head,
                                                 const platform::cad::Element& headElement);

// Kinds 3 and 4: the plan slab record of the copy holding the element into part.slab; false (slab
// untouched) when the copy's figure holds no record of the part's kind.
bool readSoilSlab(const platform::cad::Document& drawing, platform::cad::ElementNo element, SoilSpartInf& part);
// Kinds 3 and 4: part.slab into every figure of the copy that holds a record of the kind, and the
// part's record into its head; one batch, nothing written when any write fails.
bool writeSoilSlab(platform::cad::Document& drawing, platform::cad::ElementNo element, const SoilSpartInf& part);

// The stacking choices given in this run, in the order given (a group may come more than once):
// the redraw stacks the parts that keep a choice in that order, so the last one chosen lies on top.
using SoilZorderLog = std::vector<std::string>;

// Keeps the part's stacking choice (1 front, 2 back) in its record; false when the group has no
// readable record or the value is not 0, 1 or 2. A value it takes goes into the log (when given)
// also when the record cannot be written.
bool setSoilZorder(platform::cad::Document& drawing, const std::string& group, I2 order,
                   SoilZorderLog* log = nullptr);

// The first element of the part of that kind and id; 0 for id 0 or none. Kinds 7 and under
// match the group whose name begins "<kind>#<id>#" (so 3#7 never finds 3#70#…).
platform::cad::ElementNo searchSoilElmNo(const platform::cad::Document& drawing, I4 id, int kind);
// The part by element (positive) or by kind and id.
std::optional<SoilSpartInf> getSoilSpartInf(const platform::cad::Document& drawing, platform::cad::ElementNo element,
                                             I4 id, int kind);

// The reader the member picks use to list earthwork parts: kind and id of the element's part, a
// retaining line (kind 36 with its flag set) as the second variant.
member::SoilPartReader soilPartReader();

// One more than the largest id of the kind's groups on the drawing (1 when none); 0 for a kind
// outside 30 to 37.
I4 nextSoilId(const platform::cad::Document& drawing, int kind);

// The id counters of kinds 30 to 37 for a run of the editor: the first id of a kind is seeded
// from the drawing, later ones count on without looking again, so ids never come back.
class SoilIdSeries {
 public:
  // 0 for a kind outside 30 to 37.
  I4 next(const platform::cad::Document& drawing, int kind);

 private:
  std::array<I4, 8> counters_{};
};

}  // namespace planeditor::model::earthwork
