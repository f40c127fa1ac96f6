#pragma once
// The storey form screen Frm_G7_Sub, registered as the storey-table opener's form variant
// ("Com_G7_Click", screen choice 12 = 1, and the table screen's "絵入力").
#include "estimator/project/screens/screen_openers.h"

namespace estimator::project::screens_storey {

void registerScreens(project::screens::OpenerRegistry& openers);

}  // namespace estimator::project::screens_storey
