#pragma once
// The grid's cell editor takes the keys typed once it is open, past the grid's key hook. The
// storey screens open it from the mouse (typing mode), so their column rules must see those keys
// too: an EditorKeys on a grid hands every character typed into its open editor to the same hook
// the grid uses. Swallowed or handled keys go no further; a character the hook changed (upper
// case) is typed in its place.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "ui/grid/grid.h"

namespace estimator::project::header::screens::storey {

class EditorKeys : public QObject {
 public:
  EditorKeys(ui::Grid& grid, std::function<ui::KeyResult(ui::KeyPress&)> hook);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Kept from the start: the filter still sees events while the grid is being destroyed, when the
  // grid itself can no longer be asked for it.
  QPointer<QWidget> viewport_;
  std::function<ui::KeyResult(ui::KeyPress&)> hook_;
  bool forwarding_ = false;
};

}  // namespace estimator::project::header::screens::storey
