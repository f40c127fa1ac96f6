#pragma once
// The storey form screen Frm_G7_Sub, registered as the storey-table opener's form variant
// ("Com_G7_Click", screen choice 12 = 1, and the table screen's "絵入力"), and the simple-mode
// storey screen Frm_G7_Sub222, which needs the workstation's guide settings and pictures.
#include <functional>

#include "estimator/project/frame_context.h"
#include "estimator/project/screens/screen_openers.h"
#include "estimator/project/header/screens/storey/frm_g7_sub222.h"

namespace estimator::project::header::screens::storey {

void registerScreens(project::screens::OpenerRegistry& openers);
// The guide of a program's frame context: its guide settings file and the pictures' folder (none
// on a workstation without its folders).
StoreyGuide storeyGuideOf(FrameContext& context);
// The simple-mode storey screen Frm_G7_Sub222; `guide` is asked each time it opens.
void registerSimpleScreen(project::screens::OpenerRegistry& openers, std::function<StoreyGuide()> guide);

}  // namespace estimator::project::header::screens::storey
