#include "planeditor/shell/view3d/frm_3d_dk_ogl.h"

#include <QCheckBox>
#include <QRadioButton>

#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/shell/view3d/control_view.h"
#include "planeditor/views/view3d/handover.h"
#include "planeditor/views/view3d/plane_colour.h"

namespace planeditor::shell::view3d {

namespace v3 = views::view3d;
namespace vi = ::view3d::interaction;

frm3D_DK_OGL::frm3D_DK_OGL(model::EditorContext& context, Frm3DHooks hooks, QWidget* owner)
    : frm3D_OGL(context, std::move(hooks), owner, vi::Screen::Earthwork) {}

bool frm3D_DK_OGL::buildScene(bool fit) {
  model::EditorContext& c = context();
  const double gl = model::plan_files::planSettings(c).plan.soil.soilGlLine;
  const v3::SoilSceneSource source{c.soil, c.data, gl, c.curFlr};
  last_ = v3::InitializeSoilFrameData(source, storeRef());
  ControlView adapter{*control()};
  const auto handed = v3::Show3DViewOGL(
      adapter, store(), [&c](int kind, int listIdx) { return v3::GetPlaneColor(c, kind, listIdx); }, v3::HandOverForm::Earthwork);
  // The earthwork drawing's grid, in the plan's grid colour.
  v3::AddGridLines(adapter, c.soil, &c.plan);
  if (fit) control()->ZoomFit();
  show();
  raise();
  activateWindow();
  control()->ReDraw();
  tellLeftOut(last_.skipped, handed.refused);
  return true;
}

std::vector<int16_t> frm3D_DK_OGL::typeMask() const {
  std::array<bool, 7> ticked{};
  for (std::size_t i = 0; i < kinds().size() && i < ticked.size(); ++i) ticked[i] = kinds()[i]->isChecked();
  return vi::earthworkTypeMask(ticked, gridShown()->isChecked(), thirdOn_->isChecked());
}

std::string frm3D_DK_OGL::pickedGroup(int16_t type, int32_t id, int16_t floor) const {
  switch (type) {
    case model::member::kFoundation:
    case model::member::kAreaFoundation:
    case model::member::kPillar:
    case model::member::kSBPillar:
    case model::member::kBeam: return memberGroupOf(context().soil, nullptr, type, id, floor);
    default: return {};
  }
}

}  // namespace planeditor::shell::view3d
