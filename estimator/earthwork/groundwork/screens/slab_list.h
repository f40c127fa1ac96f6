#pragma once
// What the two generator dialogs share: the slab-mark list SS2 (a tick for a ground slab, the
// mark as shown), the name box whose Enter goes to ＯＫ, and the checks before a sheet is taken.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "estimator/earthwork/groundwork/settings.h"
#include "estimator/project/screens/screen_context.h"

class QDialog;
class QHBoxLayout;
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

// The earthwork master for the additional items; nothing in a context without masters (the
// sheet then ends with the additional block's blank row). A master that cannot be opened throws.
std::optional<platform::db::Connection> earthworkMaster(project::screens::ScreenContext& ctx);

// The dialogs' three buttons: Command1 "ＯＫ", Command2 "ｷｬﾝｾﾙ", Command3 "注意事項" (no action).
struct GeneratorButtons {
  QPushButton *ok, *cancel, *note;
};
GeneratorButtons generatorButtons(QWidget* dialog);
// 注意事項 on the left, ＯＫ and ｷｬﾝｾﾙ on the right.
QHBoxLayout* buttonRow(const GeneratorButtons& b);

// The end of ＯＫ: make (given the earthwork master, or nullptr) under the busy pointer; a new
// sheet closes the dialog and opens in the editor, calculated. The key (0: none was taken),
// or nothing after an error, which has been shown (the dialog stays).
std::optional<int> makeSheet(project::screens::ScreenContext& ctx, QDialog* dialog, const QString& name,
                             const std::function<int(platform::db::Connection* master)>& make);

// The exclamation box of a refusal.
void exclaim(const QString& text);

}  // namespace estimator::earthwork::groundwork::screens
