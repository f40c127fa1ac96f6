#pragma once
// A plan drawing: its elements, layers, groups, palette, user areas, selection and masks, and
// the undo journal that records every change made after an undo point.
//
// Undo: setUndoPoint() opens a step (the command manager calls it before every command). Every
// change made while a step is open is journaled with the state it replaced; undo() reverts the
// last step that holds a change (empty steps are passed over) and opens a new step.
// beginCmd() sets a mark inside the open step that the command can roll back to with
// undoToMark(). A batch groups edits: endBatch(false) reverts them all, and the revision (which
// views watch to redraw) moves once per outermost batch.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/cad/byte_area.h"
#include "platform/cad/element.h"
#include "platform/cad/grid_index.h"
#include "platform/cad/node_pool.h"

namespace platform::cad {

inline constexpr int kLayerCount = 256;
inline constexpr int kPaletteSize = 32;

struct Layer {
  std::string name;
  bool visible = true;
  bool usable = true;
  friend bool operator==(const Layer&, const Layer&) = default;
};

// The flags of a layer as the layer calls give them: current, visible, usable.
struct LayerInfo {
  int number = 0;
  std::string name;
  bool current = false;
  bool visible = true;
  bool usable = true;
};

// The draw area and its factor (drawing units per paper millimetre).
struct DrawArea {
  Rect area{0, 0, 42000, 29700};
  double factor = 100;
  friend bool operator==(const DrawArea&, const DrawArea&) = default;
};

// Everything of a document that is saved, apart from its elements.
struct DocumentHeader {
  std::array<Layer, kLayerCount> layers{};
  int currentLayer = 0;
  std::array<std::uint32_t, kPaletteSize> palette{};  // 0xRRGGBB
  ByteArea area;
  DrawArea drawArea;
  friend bool operator==(const DocumentHeader&, const DocumentHeader&) = default;
};

// A temporary look of an element (highlight); -1 keeps the element's own value.
struct Look {
  int color = -1;
  int lineType = -1;
  int lineWidth = -1;
  friend bool operator==(const Look&, const Look&) = default;
};

// The elements of a document by number, their nodes on a pool of the map's own.
using ElementMap = std::map<ElementNo, Element, std::less<ElementNo>, PoolAllocator<std::pair<const ElementNo, Element>>>;

// Mask conditions: a mask holds up to one value list per kind; an element passes when it
// matches one value of every list set.
enum class MaskKind { Types = 1, Layers = 2, Colors = 3, LineTypes = 4, LineWidths = 5 };

class Document {
 public:
  Document();

  // --- Elements ------------------------------------------------------------------------------
  // Adders take the current attributes, layer and group. They give the new number.
  ElementNo addPoint(Point p);
  ElementNo addLine(Point a, Point b);
  ElementNo addCircle(Point centre, double radius);
  ElementNo addArc(Point centre, double radius, double startAngle, double endAngle);
  ElementNo addPoly(std::vector<Point> points, bool closed);
  ElementNo addFill(std::vector<Point> points, int color);
  // A fill in its own colour (0xRRGGBB), whatever the palette holds.
  ElementNo addFillRgb(std::vector<Point> points, std::uint32_t rgb);
  ElementNo addText(Point position, std::string text);
  ElementNo addDimension(Point a, Point b, Point onLine);
  // The head of a group named name (in the current group, when one is set). 0 when the name is
  // empty or a head of that name exists.
  ElementNo addGroupHead(const std::string& name);
  // Adds a copy of the element under a new number, keeping its layer, attributes and group.
  // 0 when the type is unknown.
  ElementNo addElement(Element e);

  // nullptr when there is no such element.
  const Element* element(ElementNo no) const;
  bool exists(ElementNo no) const { return elements_.count(no) != 0; }
  // Deletes every listed element that exists; gives how many were deleted.
  int remove(const std::vector<ElementNo>& numbers);
  // Every element, by number (creation order).
  std::vector<ElementNo> elements() const;
  std::size_t elementCount() const { return elements_.size(); }
  // The number the next element will take.
  ElementNo nextNumber() const { return nextNo_; }

  bool setVisible(ElementNo no, bool visible);
  bool setTag(ElementNo no, std::int32_t tag);
  bool setLayer(ElementNo no, int layer);
  bool setAttributes(ElementNo no, const Attributes& attr);
  bool setGroup(ElementNo no, const std::string& group);
  bool setPoints(ElementNo no, std::vector<Point> points);
  bool setText(ElementNo no, std::string text);
  // 1 brings the element to the front, 2 sends it to the back.
  bool zOrder(ElementNo no, int where);
  // Turns, scales, mirrors and carries the elements (see geom::transformElement); copy adds
  // the moved copies instead, in the current group when one is set, else in each original's.
  // updatedElements() then lists the elements moved or made. Gives how many.
  int editMove(const std::vector<ElementNo>& numbers, Point base, double angle, double scale, bool mirror,
               bool copy, Point destination);
  const std::vector<ElementNo>& updatedElements() const { return updated_; }
  // Adds offset copies of the elements (see geom::offsetElement), listed in updatedElements().
  int editOffset(const std::vector<ElementNo>& numbers, double distance);
  // A fill of the given colour inside the closed figure that the elements make; 0 when they do
  // not close.
  ElementNo fillElements(const std::vector<ElementNo>& numbers, int color, double tolerance);
  // The same fill in its own colour (0xRRGGBB).
  ElementNo fillElementsRgb(const std::vector<ElementNo>& numbers, std::uint32_t rgb, double tolerance);
  // The point lies inside the closed figure that the elements make.
  bool pointInElements(const std::vector<ElementNo>& numbers, Point p, double tolerance) const;
  // That closed figure's outline (for many points against one figure); nullopt when the elements
  // do not close.
  std::optional<std::vector<Point>> outlineOf(const std::vector<ElementNo>& numbers, double tolerance) const;
  // Elements in drawing order (back to front).
  std::vector<ElementNo> drawOrder() const;
  // The same elements themselves, for a reader of every element (valid until the next change).
  std::vector<const Element*> drawOrderElements() const;
  std::vector<ElementNo> tagElements(std::int32_t tag) const;

  // --- User areas ------------------------------------------------------------------------------
  bool setUserI2(ElementNo no, int offset, std::int16_t v);
  bool setUserI4(ElementNo no, int offset, std::int32_t v);
  bool setUserR8(ElementNo no, int offset, double v);
  bool setUserText(ElementNo no, int offset, std::string_view utf8);
  // The element's area; an empty one for a missing element.
  const ByteArea& userArea(ElementNo no) const;
  bool setUserArea(ElementNo no, ByteArea area);

  const ByteArea& documentArea() const { return header_.area; }
  bool setDocumentI2(int offset, std::int16_t v);
  bool setDocumentI4(int offset, std::int32_t v);
  bool setDocumentR8(int offset, double v);
  bool setDocumentText(int offset, std::string_view utf8);
  bool resizeDocumentArea(std::size_t size);
  void clearDocumentArea();
  // Replaces the whole area in one change (a record written at once).
  bool setDocumentArea(ByteArea area);

  // --- Groups ----------------------------------------------------------------------------------
  // The elements of the group (by number); a name ending in "*" takes every group whose name
  // starts with what comes before it.
  std::vector<ElementNo> groupElements(const std::string& nameOrPattern) const;
  // The head of the group; 0 when none.
  ElementNo groupElement(const std::string& name) const;
  // The group's first element (by number) for which the test holds, without listing the group;
  // 0 when none does. No test: its first element.
  ElementNo firstGroupElement(const std::string& name,
                              const std::function<bool(ElementNo, const Element&)>& test = {}) const;
  // The names of the groups whose heads match the pattern ("*" any run, "?" one character).
  std::vector<std::string> groupMatch(const std::string& pattern) const;
  // The heads of the groups whose names begin with the prefix, by number.
  std::vector<ElementNo> groupHeads(std::string_view prefix) const;
  void setCurrentGroup(std::string name) { currentGroup_ = std::move(name); }
  const std::string& currentGroup() const { return currentGroup_; }

  // --- Layers ----------------------------------------------------------------------------------
  std::optional<LayerInfo> layerInfo(int number) const;
  // The layer of that name; nullopt when none.
  std::optional<LayerInfo> layerInfo(const std::string& name) const;
  // Names a layer and sets its flags. current true makes it the layer of new elements.
  bool setLayerInfo(int number, const std::string& name, bool current, bool visible, bool usable);
  // Sets the flags of the named layer; false when there is none.
  bool setLayerFlags(const std::string& name, bool current, bool visible, bool usable);
  int currentLayer() const { return header_.currentLayer; }
  // The elements on the layer, by number.
  std::vector<ElementNo> layerElements(int layer) const;
  // How many elements the layer holds (0 for a layer out of range).
  std::size_t layerElementCount(int layer) const {
    return layer >= 0 && layer < kLayerCount ? layerMembers_[static_cast<std::size_t>(layer)].size() : 0;
  }

  // --- Palette, attributes, looks ----------------------------------------------------------------
  std::uint32_t paletteColor(int index) const;
  bool setPaletteColor(int index, std::uint32_t rgb);
  // Changes an entry for the display only (a pick list's highlight colour): not journaled and
  // not counted as a change; the caller puts the entry back.
  bool showPaletteColor(int index, std::uint32_t rgb);
  // The size of the point marks in pixels (the arm of the cross drawn at a point), 0 to 15; a
  // display setting, not kept in the drawing.
  int pointSize() const { return pointSize_; }
  bool showPointSize(int size);
  Attributes& attributes() { return attr_; }
  const Attributes& attributes() const { return attr_; }
  void pushAttr() { attrStack_.push_back(attr_); }
  // false when nothing was pushed.
  bool popAttr();
  // Temporary look; all -1 gives the element its own look again.
  void dispElement(ElementNo no, int color, int lineType, int lineWidth);
  std::optional<Look> look(ElementNo no) const;
  void clearLooks() { looks_.clear(); }
  // Every temporary look, by element.
  const std::map<ElementNo, Look>& looks() const { return looks_; }
  bool hasLooks() const { return !looks_.empty(); }

  const DrawArea& drawArea() const { return header_.drawArea; }
  bool setDrawArea(const DrawArea& area);

  // --- Masks and selection -----------------------------------------------------------------------
  void clearElementMask() { masks_.clear(); }
  void setElementMask(MaskKind kind, std::vector<int> values) { masks_[kind] = std::move(values); }
  bool passesMask(const Element& e) const;
  std::vector<ElementNo> maskedElements() const;
  void addSelect(ElementNo no);
  void removeSelect(ElementNo no);
  void clearSelect() { selection_.clear(); }
  const std::vector<ElementNo>& selectElements() const { return selection_; }
  // Selects the elements that pass the mask, are visible and lie on a visible, usable layer:
  // with a box of some size, those lying wholly inside it; with equal corners, those passing
  // within tolerance of the point. add false empties the selection first. hiddenToo takes hidden
  // elements and those of hidden layers as well (a search of what is not shown). Gives how many
  // elements were hit.
  int maskedSelect(const Rect& box, double tolerance, bool add, bool hiddenToo = false);
  // The elements whose extent meets the box (any mask, layer or visibility).
  std::vector<ElementNo> elementsNear(const Rect& box) const;

  // --- Undo journal ------------------------------------------------------------------------------
  void setUndoPoint();
  // Reverts the last step that changed anything; false when there is none.
  bool undo();
  bool canUndo() const;
  void clearUndo();
  // True when the open step holds a change: an element or header change since the undo point.
  bool changedSinceUndoPoint() const;
  void beginCmd();
  // Reverts the open step's changes made after its last mark; false when there is no mark.
  bool undoToMark();
  void beginBatch();
  // Closes a batch; keep false reverts the batch's changes. An undo point is not set inside a
  // batch.
  void endBatch(bool keep = true);
  // Counts the changes ever journaled: equal counts at two moments mean nothing was changed in
  // between while an undo point was open (whatever the element count says).
  std::uint64_t journalSerial() const { return journalSerial_; }
  // Moves on every change (once per outermost batch), so views know when to draw again.
  std::uint64_t revision() const { return revision_; }
  // Moves on every change, inside a batch too, so a view's cached element list is never read
  // after an element it points to was replaced or removed.
  std::uint64_t editSerial() const { return editSerial_; }
  // The elements changed after editSerial `since`, in the order changed (repeats allowed; 0
  // stands for the header), for a view that keeps what it drew; false when that is more than
  // the document keeps (the caller reads every element again).
  bool changesSince(std::uint64_t since, std::vector<ElementNo>& numbers) const;
  // Differs between any two documents, and after a document is assigned another: serials and
  // the log above are only compared within one identity.
  std::uint64_t identity() const { return identity_.value; }

  // --- Whole state, for the container ------------------------------------------------------------
  const DocumentHeader& header() const { return header_; }
  const ElementMap& elementMap() const { return elements_; }
  // Replaces the whole document; the journal, selection, masks and looks are emptied. Elements
  // added later go in front of frontZ too (the drawing order of elements made and deleted
  // before the document took these).
  void replace(DocumentHeader header, ElementMap elements, ElementNo nextNo,
               std::int64_t frontZ = 0);
  // The same for a caller that made the elements in number order and so knows, without a walk of
  // them, what replace would find: each element's layer and the ends of their drawing order. The
  // filing must hold every element of the map, by number; one whose count or ends do not match
  // the map's throws std::invalid_argument and leaves the document as it was.
  struct Filing {
    std::vector<std::pair<ElementNo, int>> layers;  // number and layer, by rising number
    std::int64_t backZ = 0, frontZ = 0;             // the lowest z and the highest, or 0 beyond them
  };
  void replace(DocumentHeader header, ElementMap elements, ElementNo nextNo, std::int64_t frontZ,
               const Filing& filing);

 private:
  struct ElementChange {
    ElementNo no;
    std::optional<Element> before;  // nullopt: the element did not exist
  };
  struct HeaderChange {
    // Held apart: the header is some 10 kB, and every change of the journal is as large as the
    // largest kind, so element changes would carry that size too.
    std::shared_ptr<const DocumentHeader> before;
  };
  // One layer's entry and the current layer as they were: a layer change touches nothing else,
  // and changes are undone strictly in reverse, so the rest of the header is then as it was.
  struct LayerChange {
    int number = 0;
    Layer before;
    int currentBefore = 0;
  };
  using Change = std::variant<ElementChange, HeaderChange, LayerChange>;
  struct Step {
    std::vector<Change> changes;
    std::vector<std::size_t> marks;
  };
  // The change list that records now: the open step's, a batch's own when no step is open,
  // else none.
  std::vector<Change>* log();
  // replace's work, with the elements filed by fileAll(file) calling file(number, layer) for
  // each in number order, or by a filing made before.
  template <class FileAll>
  void adopt(DocumentHeader header, ElementMap elements, ElementNo nextNo, std::int64_t frontZ,
             FileAll&& fileAll);

  ElementNo insertNew(Element e);
  Element* mutableElement(ElementNo no);
  // Journals the element as it stands (or its absence) before a change.
  void recordElement(ElementNo no);
  // Lists the element for the index and the groups to look at again.
  void markChanged(ElementNo no);
  void recordHeader();
  void touched();
  void revert(std::vector<Change>& changes, std::size_t downTo);
  template <class F>
  bool editElement(ElementNo no, F&& f);
  template <class F>
  bool editHeader(F&& f);

  DocumentHeader header_;
  ElementMap elements_;
  ElementNo nextNo_ = 1;
  std::int64_t frontZ_ = 0;
  std::int64_t backZ_ = 0;
  std::string currentGroup_;
  Attributes attr_;
  std::vector<Attributes> attrStack_;
  std::map<ElementNo, Look> looks_;
  std::map<MaskKind, std::vector<int>> masks_;
  std::vector<ElementNo> selection_;
  std::vector<ElementNo> updated_;
  std::vector<Step> steps_;  // journaling runs while a step is open (steps_ not empty)
  std::vector<std::size_t> batches_;  // log size at each open batch's start
  std::vector<Change> batchLog_;
  bool changedInBatch_ = false;
  std::uint64_t revision_ = 0;
  int pointSize_ = 2;
  std::uint64_t editSerial_ = 0;
  // The changed elements by the editSerial of their change (0 the header); it holds every change
  // made after changeLogFrom_.
  void logChange(ElementNo no);
  std::vector<std::pair<std::uint64_t, ElementNo>> changeLog_;
  std::uint64_t changeLogFrom_ = 0;
  // A fresh value on every construction, copy and assignment.
  struct Identity {
    std::uint64_t value = next();
    Identity() = default;
    Identity(const Identity&) : value(next()) {}
    Identity& operator=(const Identity&) { return value = next(), *this; }
    static std::uint64_t next();
  };
  Identity identity_;
  std::uint64_t journalSerial_ = 0;
  // The spatial index is brought up to date when it is asked: every element changed since is
  // listed here.
  void refreshIndex() const;
  mutable GridIndex index_;
  // Numbers in the order changed, repeats allowed (sorted and settled when the index or the
  // groups are brought up to date), so a change costs no look-up.
  mutable std::vector<ElementNo> unindexed_;
  // The groups by name, brought up to date the same way: members and heads of each name, and
  // the names each element was filed under.
  void refreshGroups() const;
  struct GroupEntry {
    std::set<ElementNo> members;
    std::set<ElementNo> heads;
  };
  mutable std::unordered_map<std::string, GroupEntry> groups_;
  mutable std::unordered_map<ElementNo, std::pair<std::string, std::string>> filedUnder_;  // group, heads
  // The heads by name, so the heads of a name prefix are found without a walk of the drawing.
  using HeadName = std::pair<std::string, ElementNo>;
  struct ByName {
    using is_transparent = void;
    bool operator()(const HeadName& a, const HeadName& b) const { return a < b; }
    bool operator()(const HeadName& a, std::string_view b) const { return a.first < b; }
    bool operator()(std::string_view a, const HeadName& b) const { return a < b.first; }
  };
  mutable std::set<HeadName, ByName> headNames_;
  mutable std::vector<ElementNo> ungrouped_;
  static constexpr std::size_t kSettleFloor = 1 << 16;
  std::size_t unindexedLimit_ = kSettleFloor, ungroupedLimit_ = kSettleFloor;  // the sizes that settle them
  // The elements of each layer, kept up to date with every change of the element map (adds,
  // removals, edits, undo and replace) so a layer is listed without a walk of the drawing.
  void refile(ElementNo no, const Element* before, const Element* after);
  // The lists of all layers on one pool; a copy of them on a new one.
  using Members = std::set<ElementNo, std::less<ElementNo>, PoolAllocator<ElementNo>>;
  struct LayerLists : std::array<Members, kLayerCount> {
    LayerLists() : LayerLists(PoolAllocator<ElementNo>(), std::make_index_sequence<kLayerCount>()) {}
    LayerLists(const LayerLists& other) : LayerLists() { *this = other; }
    LayerLists(LayerLists&&) = default;
    LayerLists& operator=(LayerLists&&) = default;
    LayerLists& operator=(const LayerLists& other) {
      for (std::size_t i = 0; i < kLayerCount; ++i) (*this)[i] = other[i];
      return *this;
    }

   private:
    template <std::size_t... I>
    LayerLists(const PoolAllocator<ElementNo>& pool, std::index_sequence<I...>)
        : std::array<Members, kLayerCount>{{(static_cast<void>(I), Members(pool))...}} {}
  };
  LayerLists layerMembers_;
};

// Default palette of a new document.
std::array<std::uint32_t, kPaletteSize> defaultPalette();

// Glob match with "*" (any run) and "?" (one byte).
bool matchesPattern(std::string_view text, std::string_view pattern);

}  // namespace platform::cad
