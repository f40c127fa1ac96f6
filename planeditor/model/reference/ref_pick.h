#pragma once
// Picking elements of the reference drawing for its conversions: the conditions of the selection
// frame (line colour, line type, line width, source layer, each with its switch), the lists the
// frame offers, the element mask the conditions give, the axis-direction filter and the
// conditions a sample element gives. Every conversion uses the same routines; a PickKind row
// holds what differs between them (element kinds, direction filter, settings group, ...).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/editor_context.h"
#include "platform/cad/document.h"

namespace planeditor::model::reference {

// The colour button's first colour, the system's button face: no palette entry has it, so it
// sets no colour condition until a colour is chosen or taken from an element.
inline constexpr std::int32_t kButtonFaceColor = static_cast<std::int32_t>(0x8000000Fu);
// Picked elements are shown in this colour and width (the line type is the kind's).
inline constexpr int kPickHighlightColor = 9;
inline constexpr int kPickHighlightWidth = 2;
// The width list holds "1" to "20".
inline constexpr int kPickWidthCount = 20;
// Names longer than this (bytes) are refused as stored settings.
inline constexpr std::size_t kPickNameBytes = 255;

enum PickSwitch : int { kUseColor = 0, kUseLineType = 1, kUseWidth = 2, kUseLayer = 3 };

// The choices of the selection frame as a command keeps them.
struct PickConditions {
  std::array<std::int16_t, 4> use{1, 1, 1, 1};  // colour, line type, width, source layer; 1 on
  std::int32_t color = kButtonFaceColor;        // 0xRRGGBB like the palette, or kButtonFaceColor
  int lineType = 0;                             // line-type index (its position in the list)
  int width = 1;                                // the line width itself
  std::string layerName;                        // source layer
  int layerPos = 0;                             // its position in the layer list
  friend bool operator==(const PickConditions&, const PickConditions&) = default;
};

// Where the conversions differ.
struct PickKind {
  std::vector<int> elementKinds;  // element types accepted (2 line, 4 arc, ...)
  bool axisOnly = false;          // only lines within 1 degree of an axis direction
  int memberKind = 0;             // the settings group: member kind (1, 5, 7, 8) or 0 ...
  int lineKind = 0;               // ... and then the line kind (-1 grid, 2 free lines)
  bool listEmptyLayers = false;   // an empty source-layer name is listed
  // A "参照設定..." click on nothing: true shows the message and opens the screen again,
  // false shows it and leaves the pick pending.
  bool missReopens = true;
  int samplePivot = 0;                        // a sample's colour equal to this entry's is complemented
  int singleHighlight = kPickHighlightColor;  // colour of elements picked one by one
  bool rightPicksWhilePending = false;        // a right click picks while a sample pick is pending
  bool missTold = true;                       // a sample pick on nothing shows kPickNoSample
  int areaHighlight = kPickHighlightColor;    // colour of elements picked by an area
  int highlightLineType = -1;                 // line type of picked elements (-1 their own)
  bool emptyAreaInformed = false;             // an area without candidates told as information, not a warning
};

// Command 100 (grid lines) and 101 (free lines).
extern const PickKind kGridLinePick;
extern const PickKind kFreeLinePick;

// The selection frame as a screen shows it: the lists and the chosen values. The combos accept
// typed text, so the line type, width and layer come back as texts.
struct PickFrameForm {
  std::vector<std::string> lineTypes;  // position = line-type index
  std::vector<std::string> widths;     // "1" to "20"
  std::vector<std::string> layers;     // the storey's source layers
  std::array<bool, 4> use{true, true, true, true};
  std::int32_t color = kButtonFaceColor;
  std::string lineTypeText;
  std::string widthText;
  std::string layerText;
  friend bool operator==(const PickFrameForm&, const PickFrameForm&) = default;
};

// The screens of the line conversions: the frame, and for grid lines the four name boxes
// (X prefix, X start number, Y prefix, Y start number).
struct LinePickForm {
  PickFrameForm frame;
  std::array<std::string, 4> names{"X", "1", "Y", "1"};
};
inline constexpr const char* kEmptyGridName = "通り芯名称を入力してください";

// The line-type names of the reference drawing, index 0 upwards until the first without one.
std::vector<std::string> refLineTypeNames();
// The source-layer names of the current storey's reference elements, each once (exact
// comparison), in element order; the empty name only when asked.
std::vector<std::string> sourceLayerNames(const EditorContext& context, bool withEmpty);
// The element's source layer (text slot 0 of its user area).
std::string sourceLayerOf(const platform::cad::Document& ref, platform::cad::ElementNo no);

// The frame as a new screen shows it: all switches on, the button face, the first entries.
PickFrameForm newPickFrame(const EditorContext& context, const PickKind& kind);
// The frame filled from a command's conditions (after a sample pick): the layer is the first
// entry equal to the name without regard to case, else the first.
void fillPickFrame(PickFrameForm& form, const PickConditions& c);
// The frame filled from stored conditions: switches, colour, line type, width, layer in that
// order; a position the list does not have stops the filling there (the rest keeps the new
// screen's values). False when it stopped.
bool fillPickFrameStored(PickFrameForm& form, const PickConditions& stored);
// A width text that is no whole number from 0 up: the message; nullopt when the frame is sound.
inline constexpr const char* kBadWidth = "線太には0以上の整数を入力してください";
std::optional<std::string> checkPickFrame(const PickFrameForm& form);
// What the screen's values make of the conditions (the texts read back to positions).
PickConditions readPickFrame(const PickFrameForm& form);

// The element mask of the conditions. nullopt in a list: no condition of that kind.
struct PickMask {
  std::vector<int> kinds;
  std::optional<std::vector<int>> colors, lineTypes, widths;
  friend bool operator==(const PickMask&, const PickMask&) = default;
};
// Colours: the palette entries of the colour and, when the colour is the complement (24 bits
// inverted) of entry pivot's, those of entry pivot's colour; none found sets no condition.
// Line types: every index whose name is the type's name (0 and 1 are both solid lines).
// Widths: 0 and 1 count as one width.
PickMask pickMask(const platform::cad::Document& ref, const PickConditions& c, const PickKind& kind, int pivot = 0);
// Sets that mask and the current storey's reference layer on the reference drawing; false
// (the mask cleared) when the storey has no reference layer.
bool applyPickMask(EditorContext& context, const PickConditions& c, const PickKind& kind);
// The kinds mask and the storey's layer alone (the sample pick).
bool applyKindMask(EditorContext& context, const PickKind& kind);

// A line whose direction lies within 1 degree of 0, 90, 180 or 270; false for other elements,
// lines of zero length and ends that are no numbers.
bool axisDirection(const platform::cad::Element& e);
// The found elements that the source-layer switch and the kind's direction filter leave.
std::vector<platform::cad::ElementNo> pickCandidates(const platform::cad::Document& ref,
                                                     const std::vector<platform::cad::ElementNo>& found,
                                                     const PickConditions& c, const PickKind& kind);
// The conditions a sample element gives: its palette colour (the complement when it equals the
// pivot entry's), line type, width (1 for 0) and source layer; the switches stay.
PickConditions sampleConditions(const platform::cad::Document& ref, platform::cad::ElementNo no,
                                PickConditions current, int pivot);

}  // namespace planeditor::model::reference
