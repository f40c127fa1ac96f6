#pragma once
// The frame's plan data commands: "伏図編集" (btnCadRun and the panel's button) writes the
// project into a data set chosen in Frm_CAD_Out and starts the plan editor on it, the frame
// staying usable in the "HE" state until the editor ends and its added marks are in the lists;
// "伏図出力" (btnCadOut) writes the same files into a set chosen in the chooser's mode 4;
// "伏図入力" (btnCadIn) imports a set chosen in the chooser's mode 0 through the import dialog
// (registered from the take-off, which the dialog's previews need).
//
// Lock 43 is held from the choice to the end of the files, lock 44 from then to the end of the
// editor, lock 42 from the choice to the end of the import dialog; each is taken in one step
// with its check and given back on every path.
#include <QString>
#include <filesystem>
#include <functional>
#include <string>

#include "estimator/project/frame_context.h"
#include "estimator/project/screens/screen_openers.h"

namespace estimator::plan_link::screens {

class PlanEditorLauncher;

struct PlanRoundTrip {
  std::filesystem::path root;           // the plan data root (ServerRoot + CadDir)
  std::filesystem::path systemDir;      // the editor's system folder
  std::filesystem::path editorProgram;  // dozedod beside this program
  std::string projectDbName;
  std::string loginUser;
  std::string& lastDataSet;  // the set last chosen in this project
  bool& editorRunning;       // PlanEditorRunning
  // The set chosen (1 and its name) or not (0); empty: the dialog of the command.
  std::function<int(QString& name)> choose = {};

  static PlanRoundTrip of(project::FrameContext& fc);
  // True (after the refusal) on a server of the server engine, which keeps no plan data folder:
  // the plan commands ask it before they make their trip.
  static bool refusedHere(project::FrameContext& fc);
};

// Com_Cad_Run: the launcher of the editor it started (its `finished` ends the round trip), or
// nullptr when it ended before.
PlanEditorLauncher* Com_Cad_Run(project::screens::ScreenContext& ctx, PlanRoundTrip& trip);
// Com_Cad_Out: true when the files were written.
bool Com_Cad_Out(project::screens::ScreenContext& ctx, PlanRoundTrip& trip);

// Com_Cad_In: true when the chosen set was imported by `importDialog` (given the set's name).
bool Com_Cad_In(project::screens::ScreenContext& ctx, PlanRoundTrip& trip, const std::function<bool(const QString& name)>& importDialog);

// Registers btnCadRun and btnCadOut with the frame.
void registerCommands(project::screens::OpenerRegistry& openers, std::function<project::FrameContext*()> context);

}  // namespace estimator::plan_link::screens
