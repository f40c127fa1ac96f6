#pragma once
// "3D図" of the earthwork mode: the earthwork drawing's current floor in the 3D view control, its
// footing and FG/FB roots as open pits in their own colours, the footings standing on the pit
// bottoms, the columns, beams and floors over them, and a block of ground from GL down to the
// lowest bottom. It is the plan 3D screen's frame with the earthwork kinds, the GLLine option in
// place of the labels, the earthwork lights and the keys seen first by the screen; the main
// window stays enabled, and the screen stays whatever its build left out. A right click on a
// member copy opens that member's property screen; 表示更新 then shows the copies as they follow.
#include "planeditor/shell/view3d/frm_3d_ogl.h"
#include "planeditor/views/view3d/earthwork_scene.h"

namespace planeditor::shell::view3d {

class frm3D_DK_OGL : public frm3D_OGL {
  Q_OBJECT

 public:
  frm3D_DK_OGL(model::EditorContext& context, Frm3DHooks hooks, QWidget* owner = nullptr);

  QRadioButton* glShown() const { return thirdOn_; }
  // What the last build met: the lowest bottom and whether the ground block was made.
  const views::view3d::SoilSceneBuild& lastBuild() const { return last_; }

 protected:
  bool buildScene(bool fit) override;
  std::vector<int16_t> typeMask() const override;
  // The member copies of the earthwork drawing: footings, continuous footings, columns, set-back
  // columns and beams. Pits, the ground block and the grid have no property screen; the floors of
  // the earthwork drawing carry earthwork values of their own and are edited by its floor screen.
  std::string pickedGroup(int16_t type, int32_t id, int16_t floor) const override;

 private:
  views::view3d::SoilSceneBuild last_;
};

}  // namespace planeditor::shell::view3d
