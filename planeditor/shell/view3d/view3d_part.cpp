#include "planeditor/shell/view3d/view3d_part.h"

#include <QWidget>
#include <memory>

#include "planeditor/commands/view3d_command.h"
#include "planeditor/model/earthwork/soil_floor.h"
#include "planeditor/model/earthwork/soil_records.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/shell/view3d/frm_3d_dk_ogl.h"
#include "planeditor/shell/view3d/frm_3d_ogl.h"

namespace planeditor::shell::view3d {

namespace {

// One screen of each kind: the one open is brought to the front; true when there was one.
template <class Screen>
bool raiseOpen(QWidget* parent, const QString& name) {
  auto* open = parent->findChild<Screen*>(name, Qt::FindDirectChildrenOnly);
  if (open) open->raise();
  return open != nullptr;
}

}  // namespace

void attachView3D(host::WindowHost& window) {
  commands::view3d::View3DHooks hooks;
  hooks.open = [&window] {
    QWidget* parent = window.hostWidget();
    if (raiseOpen<frm3D_OGL>(parent, QStringLiteral("frm3D_OGL"))) return;
    Frm3DHooks h;
    h.setMainEnabled = [&window](bool on) { window.setFormEnabled(on); };
    h.inform = [&window](const std::string& text) { window.messageBox().inform(text); };
    h.editByName = [&window](const std::string& group) { return window.editMemberByName(group); };
    auto* screen = new frm3D_OGL(window.context(), std::move(h), parent);
    screen->show();
  };
  hooks.openEarthwork = [&window] {
    QWidget* parent = window.hostWidget();
    if (raiseOpen<frm3D_DK_OGL>(parent, QStringLiteral("frm3D_DK_OGL"))) return;
    Frm3DHooks h;
    h.inform = [&window](const std::string& text) { window.messageBox().inform(text); };
    // A member copy's group is the plan member's: the plan member is edited, and the copies of
    // its floor follow it so that 表示更新 shows the change.
    h.editByName = [&window](const std::string& group) {
      namespace me = model::earthwork;
      model::EditorContext& context = window.context();
      // The copy and the plan member by kind and id, under the names they now have.
      const std::string prefix = model::member::spNamePrefix(me::soilKindOfName(group), me::soilIdOfName(group));
      platform::cad::Document& soil = context.soil;
      const auto copies = soil.groupHeads(prefix);
      const auto members = context.plan.groupHeads(prefix);
      if (copies.empty()) return false;
      const int layer = soil.element(copies.front())->layer;
      if (!window.editMemberByName(members.empty() ? group : context.plan.element(members.front())->heads)) return false;
      if (me::refreshMemberCopies(context.plan, soil, layer) < 0)
        window.messageBox().inform("土工事図の部材を更新できませんでした。根切り図新規作成で作り直してください。");
      window.soilDrawing().control->redraw();
      return true;
    };
    auto* screen = new frm3D_DK_OGL(window.context(), std::move(h), parent);
    screen->show();
  };
  commands::CommandContext& commands = window.commandContext();
  commands.view3d = std::make_shared<const commands::view3d::View3DHooks>(std::move(hooks));
  commands::view3d::registerView3DCommands(commands);
}

}  // namespace planeditor::shell::view3d
