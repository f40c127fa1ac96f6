#pragma once
// The void-slab list's editor joins the program under the frame's opener
// "Com_L4_H2VOID_Click": the editor, which keeps the list's rows itself, for either form the
// opener asks for (the editor, or the table form it stands for).
#include <functional>
#include <optional>

#include "estimator/project/screens/screen_openers.h"
#include "estimator/shell/guide/guide_settings.h"

namespace estimator::lists::void_slab::screens {

// The workstation's guide file of the open program, for the editor's guidance, check and
// 端部自動複写; none: none of them.
using GuideOf = std::function<std::optional<shell::guide::GuideSettings>()>;

void registerScreens(project::screens::OpenerRegistry& openers, GuideOf guide = {});

}  // namespace estimator::lists::void_slab::screens
