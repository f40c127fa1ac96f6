#pragma once
// The reference drawing: drawings taken over from outside, one layer per storey name, kept in
// "<plan>_refdata.sys" beside the plan drawing. Only the current storey's layer is shown, and the
// searches of the commands that read the reference drawing are limited to it.
//
// Layers 0 "F", 1-9 "B9".."B1", 10-89 "1".."80", 90-94 "P1".."P5", 95 "R", 96 "PR"; the
// document's integer area keeps the background colour (palette entry 0) at offset 0.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "planeditor/model/editor_context.h"

namespace planeditor::model::reference {

inline constexpr int kRefLayerCount = 97;
inline constexpr const char* kRefFileSuffix = "_refdata.sys";
inline constexpr std::uint32_t kDefaultBackground = 0x000000;

struct RefLayer {
  int number = 0;
  std::string name;
};

// The name of reference layer 0-96; empty for other numbers.
std::string refLayerName(int number);
// data folder / plan name + "_refdata.sys".
std::filesystem::path refDrawingFile(const EditorContext& context);

// At every plan load, after the plan drawing was opened: the 97 layers hidden, a black
// background, the plan's draw area, then the file when there is one. A file that cannot be read
// leaves the empty layers, is kept as it is, and gives the message (also kept in
// context.referenceFile.notice); nullopt otherwise.
std::optional<std::string> initRefDrawing(EditorContext& context);
// Writes the reference file (background first). A file the load could not read is not written
// over while the reference drawing still holds nothing: the save succeeds without writing. The
// message when the file could not be written.
std::optional<std::string> saveRefDrawing(EditorContext& context);

// The reference layer of the storey that owns the plan layer: the part of the plan layer's name
// before its first "_" names it. nullopt when there is none.
std::optional<RefLayer> getRefLayerNo(const EditorContext& context, int planLayer);
// The reference layer of the current storey (its mark layer mapped).
std::optional<RefLayer> currentRefLayer(const EditorContext& context);
// Makes the storey of the plan layer the shown one: its layer current and visible, every other
// hidden. false when it has no reference layer (the layers then stay as they were).
bool setRefCurFlr(EditorContext& context, int planLayer);
// Adds the condition "layer = the current storey's reference layer" to the reference
// drawing's element mask (its other conditions as the caller set them); false when none.
bool setRefSearchLayer(EditorContext& context);
// The next layout of plan and reference drawing: 0 plan only, 1 reference right, 2 reference
// left, 3 reference alone, then 0 again. Gives the new layout; the window lays itself out.
int chgRefDispMode(EditorContext& context);

std::uint32_t refBackground(const EditorContext& context);
void setRefBackground(EditorContext& context, std::uint32_t rgb);

}  // namespace planeditor::model::reference
