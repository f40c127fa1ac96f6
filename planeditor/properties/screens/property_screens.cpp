#include "planeditor/properties/screens/property_screens.h"

#include "planeditor/model/editor_context.h"
#include "planeditor/properties/screens/beam_screen.h"
#include "planeditor/properties/screens/column_screen.h"
#include "planeditor/properties/screens/footing_screen.h"
#include "planeditor/properties/screens/opening_screens.h"
#include "planeditor/properties/screens/parapet_screen.h"
#include "planeditor/properties/screens/sb_pillar_screen.h"
#include "planeditor/properties/screens/sleeve_screen.h"
#include "planeditor/properties/screens/wall_screen.h"

namespace planeditor::properties::screens {

void registerPropertyScreens(model::EditorContext& editor, QWidget* parent, std::function<void()> okEnd) {
  auto forms = std::make_shared<FormContext>(editor.plan, editor.spProperty, editor.data, editor.spResults);
  forms->index = &editor.spIndex;
  forms->okEnd = std::move(okEnd);
  // Each screen reads the storey on show when it is made.
  auto context = [forms, &editor] {
    forms->floor = editor.curFlr;
    return forms;
  };
  editor.spScreens.add(model::member::kFoundation, [context, parent, &editor] {
    auto f = context();
    return std::make_unique<frmEditSpPfoundation>(*f, editor.dispSet.enterKey, parent);
  });
  editor.spScreens.add(model::member::kPillar, [context, parent, &editor] {
    auto f = context();
    return std::make_unique<frmEditSpPpillar>(*f, editor.dispSet.enterKey, parent);
  });
  editor.spScreens.add(model::member::kSBPillar, [context, parent, &editor] {
    auto f = context();
    return std::make_unique<frmEditSpPsbpillar>(*f, editor.dispSet.enterKey, parent);
  });
  editor.spScreens.add(model::member::kOpenWallSize, [context, parent, &editor] {
    auto f = context();
    return std::make_unique<frmEditSpPopenwl>(*f, editor.dispSet.enterKey, parent);
  });
  for (const int kind : {model::member::kOpenBaseFloor, model::member::kOpenFloor})
    editor.spScreens.add(kind, [context, parent, &editor, kind] {
      auto f = context();
      return std::make_unique<frmEditSpPopenflr>(*f, kind, editor.dispSet.enterKey, parent);
    });
  editor.spScreens.add(model::member::kBeam, [context, parent, &editor] {
    auto f = context();
    return std::make_unique<frmEditSpPbeam>(*f, editor.dispSet.enterKey, parent);
  });
  editor.spScreens.add(model::member::kWall, [context, parent, &editor] {
    auto f = context();
    return std::make_unique<frmEditSpPwall>(*f, editor.dispSet.enterKey, parent);
  });
  editor.spScreens.add(model::member::kParapet, [context, parent, &editor] {
    auto f = context();
    return std::make_unique<frmEditSpPparapet>(*f, editor.dispSet.enterKey, parent);
  });
  editor.spScreens.add(model::member::kSleeve, [context, parent, &editor] {
    auto f = context();
    return std::make_unique<frmEditSpPSleeve>(*f, editor.dispSet.enterKey, parent);
  });
}

}  // namespace planeditor::properties::screens
