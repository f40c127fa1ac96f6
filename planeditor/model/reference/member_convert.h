#pragma once
// The conversion runs of isolated footings and columns: the picked reference elements become
// figures, each figure a member of the storey's section that fits it (or the one chosen, or
// none: "未" at the figure's size), standing on the grid point inside it or on a new free point
// at its centre. The plan is changed only by the member model's placement (and the grid model's
// free points).
#include <vector>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/reference/column_outlines.h"
#include "planeditor/model/reference/conversion_tables.h"
#include "platform/cad/element.h"

namespace planeditor::model::reference {

// The after-settings of a conversion: 0 "自動" (the section by size), 1 "断面リスト選択" (the
// chosen one), 2 "変換無し（属性変換のみ）" (none: "未" at the figure's size).
struct ConvertSettings {
  int pattern = 0;
  int chosen = -1;            // section-list index of pattern 1
  bool noUndefined = false;   // "「未定義」作成不可"
  // Footings: the level text left empty (the storey's default level), as the all-member
  // conversion makes them; else the default written as text.
  bool emptyLevel = false;
};

// The grid points and the storey's section entries a run works with, taken when the settings
// are confirmed; the runs add the free points they make. nullopt when the plan has no layer of
// grid points.
struct ConvertTables {
  std::vector<GridPoint> grid;
  std::vector<int> floorSections;
  // The grid points by place, brought up to date by the runs.
  BoxIndex gridIndex;
  std::size_t indexed = 0;
};
std::optional<ConvertTables> prepareConvert(const EditorContext& context, int memberKind);

// The isolated footings of the picked elements' closed figures.
ConvertTally convertFootings(EditorContext& context, const std::vector<platform::cad::ElementNo>& picked,
                             ConvertTables& tables, const ConvertSettings& settings);

// The columns of the picked lines' rectangles, circles and arcs.
ConvertTally convertColumns(EditorContext& context, const std::vector<platform::cad::ElementNo>& picked,
                            ConvertTables& tables, const ConvertSettings& settings, const SizeWindow& window);

}  // namespace planeditor::model::reference
