/*
 * Fills the editor's registry with a factory for each member kind, so a screen is built when its
 * factory is called and not at registration. The factories share one FormContext, which carries
 * the plan, the data, the results and the okEnd callback into the forms. On each call a factory
 * first writes the current storey into that context, then makes the screen with the confirm key
 * and the parent.
 */
#include "planeditor/properties/screens/property_screens.h"

#include <type_traits>

#include "planeditor/model/editor_context.h"
#include "planeditor/properties/screens/area_footing_screen.h"
#include "planeditor/properties/screens/beam_screen.h"
#include "planeditor/properties/screens/column_screen.h"
#include "planeditor/properties/screens/footing_screen.h"
#include "planeditor/properties/screens/opening_screens.h"
#include "planeditor/properties/screens/parapet_screen.h"
#include "planeditor/properties/screens/sb_pillar_screen.h"
#include "planeditor/properties/screens/slab_screen.h"
#include "planeditor/properties/screens/stairs_screen.h"
#include "planeditor/properties/screens/sleeve_screen.h"
#include "planeditor/properties/screens/wall_screen.h"

namespace planeditor::properties::screens {

void registerPropertyScreens(model::EditorContext& editor, QWidget* parent, std::function<void()> okEnd) {
  auto forms = std::make_shared<FormContext>(editor.plan, editor.spProperty, editor.data, editor.spResults);
  forms->index = &editor.spIndex;
  forms->okEnd = std::move(okEnd);
  // Each screen reads the storey on show when it is made.
  auto context = [forms, &editor] {
    // The storey is written into the shared object, not a copy, so this step has to come before
    // the screen's constructor reads the context.
    forms->floor = editor.curFlr;
    return forms;
  };
  // The screens made alike: the context, the confirm key and the parent.
  const auto add = [&editor, context, parent]<class Screen>(int kind, std::type_identity<Screen>) {
    // The factories hold the editor by reference and the parent as a bare pointer: both must still
    // exist when a screen is made. enterKey is read on that call too, so a changed setting reaches
    // the next screen made.
    editor.spScreens.add(kind, [context, parent, &editor] {
      auto f = context();
      return std::make_unique<Screen>(*f, editor.dispSet.enterKey, parent);
    });
  };
  using model::member::kFoundation, model::member::kPillar, model::member::kSBPillar, model::member::kBeam,
      model::member::kWall, model::member::kParapet, model::member::kOpenWallSize, model::member::kSleeve;
  add(kFoundation, std::type_identity<frmEditSpPfoundation>{});
  add(kPillar, std::type_identity<frmEditSpPpillar>{});
  add(kSBPillar, std::type_identity<frmEditSpPsbpillar>{});
  add(kBeam, std::type_identity<frmEditSpPbeam>{});
  add(kWall, std::type_identity<frmEditSpPwall>{});
  add(kParapet, std::type_identity<frmEditSpPparapet>{});
  add(model::member::kAreaFoundation, std::type_identity<frmEditSpPareafnd>{});
  add(model::member::kBaseFloor, std::type_identity<frmEditSpPbaseflr>{});
  add(model::member::kFloor, std::type_identity<frmEditSpPfloor>{});
  add(model::member::kStairs, std::type_identity<frmEditSpPstairs>{});
  // One screen for both wall opening kinds: it shows the size or the fitting list by the member's.
  add(kOpenWallSize, std::type_identity<frmEditSpPopenwl>{});
  add(model::member::kOpenWallFits, std::type_identity<frmEditSpPopenwl>{});
  add(kSleeve, std::type_identity<frmEditSpPSleeve>{});
  // These two kinds cannot go through add, because their constructor also takes the kind.
  for (const int kind : {model::member::kOpenBaseFloor, model::member::kOpenFloor})
    editor.spScreens.add(kind, [context, parent, &editor, kind] {
      auto f = context();
      return std::make_unique<frmEditSpPopenflr>(*f, kind, editor.dispSet.enterKey, parent);
    });
}

}  // namespace planeditor::properties::screens
