#include "planeditor/commands/file/file_commands.h"

#include <filesystem>
#include <memory>

#include "planeditor/commands/view_commands.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "platform/cad/drawings/dxf/dxf_writer.h"
#include "platform/cad/drawings/sxf/sxf_writer.h"
#include "platform/text/width.h"

namespace planeditor::commands::file {

namespace {

// The busy pointer while a job runs, the default again on every path.
class Busy {
 public:
  explicit Busy(const FileHooks& hooks) : hooks_(hooks) {
    if (hooks_.busy) hooks_.busy(true);
  }
  ~Busy() {
    if (hooks_.busy) hooks_.busy(false);
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  const FileHooks& hooks_;
};

}  // namespace

ExportResult exportDrawing(const platform::cad::Document& plan, const std::string& path, std::string* reason) {
  const std::string kind = path.size() >= 3 ? platform::text::asciiUpper(path.substr(path.size() - 3)) : std::string();
  std::string error;
  ExportResult result = ExportResult::UnknownFormat;
  if (kind == "DXF") result = platform::cad::drawings::dxf::saveDxfFile(plan, path, &error) ? ExportResult::Written : ExportResult::Failed;
  else if (kind == "SFC") result = platform::cad::drawings::sxf::saveSxfFile(plan, path, &error) ? ExportResult::Written : ExportResult::Failed;
  else if (kind == "JWC") error = "JW_CAD 形式では出力できません。DXF か SXF の形式を選んでください。";
  else error = "「" + std::filesystem::path(path).filename().string() + "」の拡張子では形式が分かりません。DXF(.dxf) か SXF(.sfc) の名前にしてください。";
  if (reason) *reason = result == ExportResult::Written ? std::string() : error;
  return result;
}

void exportAsked(model::EditorContext& editor, MessageBox& messages, const platform::cad::Document& drawing,
                 const std::string& path) {
  // The question and the end are told under the information icon; the failure as a warning.
  if (!messages.askOkCancelNotice("指定の外部ファイルに出力します。よろしいですか？")) return;
  ExportResult result = ExportResult::Failed;
  std::string reason;
  {
    // The progress window is closed again before either message, so neither is hidden behind it.
    const model::StatusShown status(editor.status.get());
    status.update(0, std::string(), std::string());
    result = exportDrawing(drawing, path, &reason);
    status.update(100, std::string(), std::string());
  }
  if (result == ExportResult::Written)
    messages.informNotice("外部ファイル出力が終了しました。");
  else
    messages.warn("外部出力に失敗しました。ファイルは正しく作成されていません" + (reason.empty() ? std::string() : "\n" + reason));
}

namespace {

const FileHooks& hooksOf(const CommandContext& c) {
  static const FileHooks none;
  return c.file ? *c.file : none;
}

std::shared_ptr<Command> makeSave(CommandContext& c) {
  return std::make_shared<OneShotCommand>([&context = c.editor, &messages = c.messages, hooks = hooksOf(c)] {
    Busy busy(hooks);
    // The save command tells its own result (the window's other saves say theirs).
    if (model::plan_files::savePlan(context))
      messages.warnTitled("ファイル保存不正", "RC図面の保存に失敗しました");
    else
      messages.informTitled("保存終了", "RC図面を保存しました");
  });
}

std::shared_ptr<Command> makeExport(CommandContext& c) {
  c.manager.setComName("外部出力");
  return std::make_shared<OneShotCommand>([&context = c.editor, &plan = c.plan, &messages = c.messages,
                                           hooks = hooksOf(c)] {
    Busy busy(hooks);
    const std::optional<std::string> path = hooks.exportPath ? hooks.exportPath() : std::nullopt;
    if (path && !path->empty()) exportAsked(context, messages, context.plan, *path);
    plan.redraw();
  });
}

constexpr CommandRow kFileCommandRows[] = {{1, makeSave}, {6, makeExport}};

}  // namespace

void registerFileCommands(CommandContext& context) { registerRows(context, kFileCommandRows); }

}  // namespace planeditor::commands::file
