#pragma once
// Copying a storey's members to other storeys: every member is made again on each target storey
// with a new id, its section looked up there, its position corrected for a section of another
// size, and the openings and sleeves it hosts made on its copy.
#include <functional>
#include <string>
#include <vector>

#include "planeditor/model/member/placement.h"

namespace planeditor::model::member {

// What a copy works with. The current storey of the builders moves from target to target; the
// caller's own current storey is never touched.
struct FloorCopyContext {
  FloorCopyContext(platform::cad::Document& d, const start::StartData& s, SpProperty& p, SpIdCounters& c,
                   SpGroupIndex* i = nullptr)
      : drawing(d), data(s), property(p), counters(c), index(i) {}
  platform::cad::Document& drawing;
  const start::StartData& data;
  SpProperty& property;
  SpIdCounters& counters;
  SpGroupIndex* index = nullptr;
  double stairTextSize = 800;
  // The progress window: the label and the percentage (0 to 100); at the end an empty label at
  // 100.
  std::function<void(const std::string& label, int percent)> progress;
  // The id of the slab of the kind (3 footing slab, 4 floor slab) at the point on the builder's
  // storey; 0 when none lies there. Unset: the first one the slab search at the point finds.
  std::function<I4(const BuildContext&, int kind, platform::cad::Point)> slabAt;
};

// A member that was not copied to a storey.
struct FloorCopySkip {
  int kind = 0;
  std::string group;  // the member on the source storey
  int floor = 0;      // the target storey
  friend bool operator==(const FloorCopySkip&, const FloorCopySkip&) = default;
};

struct FloorCopyResult {
  // Every target storey and the second pass were processed.
  bool done = false;
  // A wall's end intersection is missing on a target storey: everything the copy made was taken
  // back and the id counters are as before.
  bool stopped = false;
  std::vector<std::string> made;  // the groups made, in order
  std::vector<FloorCopySkip> skipped;
};

// columnsOnly 1 copies columns and set-back columns only. The targets are expected to hold no
// members. The copy is one batch of the drawing's journal.
FloorCopyResult CopyFloorSpart(FloorCopyContext& c, int srcFloor, const std::vector<int>& targets, I2 columnsOnly);

// "2階/3G へコピーしています…" for the storey with the names 2 and 3.
std::string floorCopyLabel(const start::FloorInf& floor);

}  // namespace planeditor::model::member
