#pragma once
// The records grid elements carry in their user areas, and the index that finds them again by
// layer, kind and id without walking a layer.
//
// Every grid element has its kind (16-bit) at byte 0 and its id (32-bit) at byte 2:
//   grid lines (-1 X, -2 Y): line number at 2, position (real) at 6, name (text) at 14;
//   auxiliary lines and arcs (2 along Y, 3 along X, 4 through two points, 5 arc): id at 2, and
//     for kinds 4 and 5 the start and end point ids at 6 and 10 and the reversed flag at 14;
//   points (1): id at 2, link (16-bit) at 6, class (16-bit) at 8;
//   name texts (6 of an auxiliary line, 7 of a grid line): name id at 2, named line id at 6,
//     named line kind (16-bit) at 10.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "planeditor/model/member/grid_kinds.h"
#include "platform/cad/document.h"

namespace planeditor::model::grid {

// The kinds of the grid's elements (grid_kinds.h).
using member::GridKind;
using enum member::GridKind;
using member::isConstantX;
using member::isConstantY;
using member::isGridLine;

// Point links and classes.
inline constexpr int kLinkGrid = 0;   // on an X and a Y grid line
inline constexpr int kLinkOther = 1;  // on some line
inline constexpr int kLinkNone = -1;  // on no line
enum PointClass : int {
  kClassNone = 0,
  kClassGridCross = 1,
  kClassXOnly = 2,
  kClassYOnly = 3,
  kClassAux = 4,
  kClassLoose = 5,
};

bool isLineKind(int kind);  // -2, -1, 2 to 5

struct KindId {
  int kind = 0;
  int id = 0;
};
KindId kindIdOf(const platform::cad::Document& doc, platform::cad::ElementNo no);

struct HlineRecord {
  int kind = 0;
  int id = 0;
  int startPoint = 0;
  int endPoint = 0;
  int reversed = 0;
};
HlineRecord hlineRecord(const platform::cad::Document& doc, platform::cad::ElementNo no);

struct NameRecord {
  int marker = 0;
  int nameId = 0;
  int lineId = 0;
  int lineKind = 0;
};
NameRecord nameRecord(const platform::cad::Document& doc, platform::cad::ElementNo no);

bool setGridLineRecord(platform::cad::Document& doc, platform::cad::ElementNo no, bool yLine, int number,
                       double position, const std::string& name);
bool setHlineRecord(platform::cad::Document& doc, int id, platform::cad::ElementNo no, int kind, int startPoint = 0,
                    int endPoint = 0, int reversed = 0);
bool setCrospRecord(platform::cad::Document& doc, int id, platform::cad::ElementNo no, int link, int pointClass);
bool setBlineNameRecord(platform::cad::Document& doc, int nameId, platform::cad::ElementNo text, int lineKind,
                        int lineId);

// The grid elements of a document by (layer, kind, id) and the name texts by the line they
// name. It is brought up to date lazily: changes made through touch() keep it current, any
// other change of the document (undo, a batch reverted, another routine) makes the next look-up
// index the document again.
class GridIndex {
 public:
  explicit GridIndex(const platform::cad::Document& doc) : doc_(&doc) {}

  // The elements of the layer with that kind and id, by number.
  std::vector<platform::cad::ElementNo> find(int layer, int kind, int id) const;
  platform::cad::ElementNo first(int layer, int kind, int id) const;
  // The largest id of the kind among the layer's elements of that type; 0 when none.
  int maxId(int layer, int kind, platform::cad::ElementType type) const;
  // Name texts (marker 6 or 7) naming the line kind and id, by number.
  std::vector<platform::cad::ElementNo> namesOf(int lineKind, int lineId) const;
  // Every element of the layer with that kind.
  std::vector<platform::cad::ElementNo> ofKind(int layer, int kind) const;

  // Files only the elements of these layers (the grid routines look on their own three layers
  // only): a drawing holds far more member figures than grid elements.
  void onlyLayers(std::vector<int> layers);

  // Brings the index up to date; the grid routines call it before each change they touch().
  void prepare() const { sync(); }
  // Re-files an element after a change made by the grid routines (also one that was deleted).
  void touch(platform::cad::ElementNo no);
  // The document changed since the index last saw it.
  bool stale() const { return doc_->editSerial() != serial_; }
  // After a change that touches no element (the current layer named anew): an index that was
  // current before it stays current.
  void keepCurrent() {
    if (serial_ != ~std::uint64_t{0}) serial_ = doc_->editSerial();
  }

 private:
  void sync() const;
  void file(platform::cad::ElementNo no) const;
  void file(platform::cad::ElementNo no, const platform::cad::Element* e) const;
  void unfile(platform::cad::ElementNo no) const;
  using Key = std::tuple<int, int, int>;  // layer, kind, id
  struct Filed {
    Key key;
    bool isName = false;
    std::pair<int, int> named;
  };
  const platform::cad::Document* doc_;
  std::vector<int> layers_;  // empty: every layer
  mutable std::uint64_t serial_ = ~std::uint64_t{0};
  mutable std::map<Key, std::set<platform::cad::ElementNo>> byKey_;
  mutable std::map<std::pair<int, int>, std::set<platform::cad::ElementNo>> names_;
  mutable std::unordered_map<platform::cad::ElementNo, Filed> filed_;
};

}  // namespace planeditor::model::grid
