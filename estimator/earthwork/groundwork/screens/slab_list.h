#pragma once
// What the two generator dialogs share: the slab-mark list SS2 (a tick for a ground slab, the
// mark as shown), the name box whose Enter goes to ＯＫ, and the checks before a sheet is taken.
#include <QString>
#include <optional>
#include <vector>

#include "estimator/earthwork/groundwork/settings.h"
#include "estimator/project/screens/screen_context.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {
class Grid;
}

namespace estimator::earthwork::groundwork::screens {

inline constexpr const char* kNoNameText = "拾いデータ名を入力してください";

// SS2: one row per mark, column 1 its tick (地業部位 1), column 2 the mark as shown.
void setUpSlabGrid(ui::Grid* grid, const std::vector<SlabMark>& marks);
// The marks with the ticks of the grid.
std::vector<SlabMark> slabGridMarks(const ui::Grid* grid, std::vector<SlabMark> marks);

// The name box of a new sheet ("土工事"): Enter goes to ok unless Shift is held.
QLineEdit* sheetNameBox(QWidget* parent, QPushButton* ok);

// The earthwork master for the additional items; nothing where it cannot be opened (the sheet
// then ends with the additional block's blank row).
std::optional<platform::db::Connection> earthworkMaster(project::screens::ScreenContext& ctx);

// The exclamation box of a refusal.
void exclaim(const QString& text);

}  // namespace estimator::earthwork::groundwork::screens
