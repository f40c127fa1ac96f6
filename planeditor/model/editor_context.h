#pragma once
// The editor's process-wide state in one place: the start folders and plan name, the hand-over
// data, the three drawings, the current storey and mode, the settings, the remembered options
// of the placement frames, the member model's working records, id counters and group-name
// index, and the progress window. The main window owns one; commands reach it by reference.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/display_settings.h"
#include "planeditor/model/member/edit_by_name.h"
#include "planeditor/model/member/soil_screens.h"
#include "planeditor/model/member_services.h"
#include "planeditor/model/plan_layers.h"
#include "planeditor/model/start_args.h"
#include "planeditor/model/start_files.h"
#include "planeditor/model/status_window.h"
#include "platform/cad/document.h"

namespace planeditor::model {

inline constexpr const char* kPlanFileExtension = ".dav";

// The remembered choices of the placement frames, per member kind where they are per kind.
struct FrameOptions {
  int currentFrame = -2;  // frame code - 1; -1 a code that shows nothing; -2 after code -1
  int listStart = 0;
  std::array<int, 15> putType{};        // by kind - 1
  std::array<int, 15> sectionChoice{};  // by kind - 1
  // A storey change takes every section choice back to the first entry, but the sleeves'.
  void resetSectionChoices() {
    for (int k = 0; k < 12; ++k) sectionChoice[k] = 0;
  }
};

class EditorContext {
 public:
  EditorContext();

  StartInfo start;
  start::StartData data;
  platform::cad::Document plan;
  platform::cad::Document soil;
  platform::cad::Document reference;
  int curFlr = 0;
  int sysMode = 0;    // 0 plan, 1 earthwork
  std::string soilVersion;  // the version text of the earthwork drawing last opened ("Ver.8")
  int soilDimDisp = 1;      // 1: the roots' size labels are drawn with their fills, 0: not
  // What the earthwork drawing shows: root lines, root fills, skimming lines, skimming fills,
  // the member copies, the grid, overall excavations and retaining lines.
  std::array<bool, 7> soilDisp{true, true, true, true, true, true, true};
  // The roots whose stacking the user chose in this run, in the order chosen (earthwork
  // SoilZorderLog): the later choice lies on top.
  std::vector<std::string> soilZorderLog;
  int refLayout = 0;  // 0 none, 1 right, 2 left, 3 alone
  // The reference drawing's file as the plan load found it: unreadable keeps it from being
  // overwritten by an empty drawing (see model/reference); notice is what the load has to say.
  struct ReferenceFile {
    bool unreadable = false;
    std::string notice;
  } referenceFile;
  DispSet dispSet;
  SpDispSw spDispSw;
  FrameOptions frame;
  int jikuDisp = 0;
  // The printer chosen with the printer setting; empty: print to a PDF file. With it the page's
  // orientation and the number of copies every print of the editor takes.
  std::string printerName;
  bool printPortrait = false;
  int printCopies = 1;
  // The member and grid models as the display, check and copy routines reach them.
  std::shared_ptr<MemberServices> members = standInMemberServices();
  // The member model's state of the run, shared by every placement, the storey copy and the
  // commands that read members: the current and kept records of each kind, the id counters new
  // members take their ids from (so no two passes hand out the same id), and the index of the
  // plan's member groups by name.
  member::SpProperty spProperty;
  member::SpIdCounters spCounters;
  member::SpGroupIndex spIndex;
  // The member property screens by kind, which the window fills, and the slots they post their
  // edit records through to the editing commands.
  member::SpScreenRegistry spScreens;
  member::SpEditResults spResults;
  // The earthwork property screens by part kind; they post through spResults too.
  member::SoilScreenRegistry soilScreens;
  // The progress window of long passes; none (nothing shown) until the main window gives its own.
  std::shared_ptr<StatusWindow> status;
  // The check marks of "レベル表示" and "増打寸法表示" (the menu keeps them in step).
  bool levelDisp = false;
  bool plusDisp = false;

  // Takes the hand-over data and builds the storey table the layer routines take from it.
  void setStartData(start::StartData read);
  const std::vector<Storey>& storeys() const { return storeys_; }
  const start::FloorInf* currentFloor() const;
  // plan name + ".dav" in the data folder.
  std::filesystem::path planFile() const;
  // The data folder: while the set is read at the start, the folder as held (readingFrom).
  std::filesystem::path dataFolder() const;
  // The folder as held while the start reads the set (platform/files/set_reading.h), so that
  // every file of the start is read from the set itself; empty once it is read.
  std::filesystem::path readingFrom;
  // The layer lookups the start files are read against.
  LayerLookup layerLookup() const;

 private:
  std::vector<Storey> storeys_;
};

// The earthwork drawing's layers: the grid layers, one layer per storey name, the fill layer,
// "<n>_soil層" for n 1 to 10, "end_soil層" and "土工事寸法層".
void makeSoilLayers(platform::cad::Document& soil);

// Everything the editor reads before its window opens, in order: the layers of a new plan and
// earthwork drawing, the start files, the plan drawing. fatal: the message of a file that could
// not be read (the editor ends; no file was changed); notice: the lines passed over.
struct EditorOpen {
  std::optional<std::string> fatal;
  std::string notice;
};
EditorOpen openEditor(EditorContext& context);

// Opens the plan drawing (plan name + ".dav" in the data folder) with the built-in settings;
// a plan without a drawing starts empty on the layers it has. A drawing that cannot be read
// gives the message and leaves the document and the file as they were.
std::optional<std::string> readPlanData(EditorContext& context);
// Saves the plan drawing; the message when it could not be written (the file stays as it was).
std::optional<std::string> savePlanFile(EditorContext& context);

// Writes the settings the editor changes to the plan settings file (plan name + ".ini" in the
// data folder): section "KeyValue" key "EnterKey", section "Draw" keys "Size" and "Scale".
// The message when the file could not be written.
std::optional<std::string> saveCurSetting(const EditorContext& context);
std::filesystem::path settingsFile(const EditorContext& context);

// The drawing area of the settings' paper and scale; false (nothing set) when either index is
// outside its table.
bool setInitialView(EditorContext& context);

}  // namespace planeditor::model
