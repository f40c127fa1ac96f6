#pragma once
// Form_A02 "杭リスト": the pile list of the old layout, for a project whose 杭リスト still has the
// old columns (杭名, 杭径１ …): one pile a 77-cell line of the coding sheet under the caption block
// of its fields; columns 1 and 2 show the category "P1" and take no typing. Lock 57 is the
// opener's and goes back when the screen closes after a save.
#include <QPushButton>

#include "estimator/project/screens/screen_context.h"
#include "estimator/shell/codingsheet/sheet_screen.h"

namespace estimator::earthwork::piles::screens {

class Form_A02 : public shell::codingsheet::SheetScreen {
  Q_OBJECT
 public:
  explicit Form_A02(project::screens::ScreenContext& context, QWidget* parent = nullptr);
  QPushButton *Command1, *Command2, *Command3, *Command4;

 protected:
  std::vector<std::u32string> readImages() override;
  void writeImages(const std::vector<std::u32string>& images) override;
  void afterLoad(std::size_t images) override;
  void releaseLock() override;
  bool typedInto(ui::Cell at) override;

 private:
  project::screens::ScreenContext& ctx_;
};

}  // namespace estimator::earthwork::piles::screens
