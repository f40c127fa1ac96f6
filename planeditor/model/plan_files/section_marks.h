#pragma once
// Section marks added in the plan editor: the line that goes into "断面リスト.csv" (so the
// editor's section lists show it at once) and onto "追加リスト.csv" (from which the estimating
// program takes the added marks), and the checks of the list-addition dialogs.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/start_files.h"

namespace planeditor::model::plan_files {

inline constexpr const char* kSectionListFile = "断面リスト.csv";
inline constexpr const char* kAddedListFile = "追加リスト.csv";
inline constexpr const char* kMarkExists = "入力された部材データは既に存在している為追加できません";

// The seven dialogs.
enum class AddDialog { Foundation, Pillar, Beam, Wall, Floor, BsFloor, WOpen };

struct AddDialogSpec {
  const char* caption;
  const char* kindCode;  // empty for beams: the code the user types
  int kindSearched;
  int kindWritten;
};
const AddDialogSpec& addDialogSpec(AddDialog d);

// What the user typed.
struct AddInput {
  std::string bui;  // beams: FG, FB, G or B
  std::string mark;
  std::string x, y, z;
};

// The first failing check's message; nullopt when the input passes.
std::optional<std::string> checkAddInput(AddDialog d, const AddInput& in);
// The entry's kind code (the beam's code trimmed).
std::string addKindCode(AddDialog d, const AddInput& in);
// The three sizes handed to the writer.
std::array<double, 3> addSizes(AddDialog d, const AddInput& in);

// The mark exists on the storey in the section list of the kind searched (its "無" entry does
// not count).
bool markExists(const model::start::StartData& data, AddDialog d, const std::string& kindCode, const std::string& mark,
                int floorIndex);

// The line of the entry (fields joined by TAB); nullopt for a beam code that is none of FG, G,
// FB, B or a storey outside the table.
std::optional<std::string> sectionLine(int kindWritten, const std::string& kindCode, const std::string& mark,
                                       const std::array<double, 3>& sizes, const model::start::FloorInf& storey);

enum class AddResult { Added, NoSectionFile, BadEntry, WriteFailed };
// Inserts the line after the first run of lines of its kind code (at the end when the file holds
// none) and appends it to "追加リスト.csv", the added marks first: a failure leaves both files as
// they were.
AddResult addSectionEntry(const std::filesystem::path& dataFolder, const std::string& kindCode,
                          const std::string& line);

// What the dialog's OK writes once its checks passed: the entry of the current storey into both
// files, then the section lists read again from "断面リスト.csv" (so entry positions follow the
// file). Where the entry went into the files but the set could not be read again (a link in it,
// its writer at work: reloadSectionLists), `notListed` (when given) gets the words saying so.
AddResult addSectionMark(model::EditorContext& context, AddDialog d, const AddInput& in, std::string* notListed = nullptr);

}  // namespace planeditor::model::plan_files
