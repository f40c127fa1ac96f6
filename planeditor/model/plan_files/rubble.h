#pragma once
// The rubble table "ラップル.CSV": per isolated- and continuous-footing section mark, the
// rubble-concrete value the user gave (0 or below: none). The estimating program's earthwork
// import reads it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/start_files.h"
#include "planeditor/model/plan_files/plan_settings.h"

namespace planeditor::model::plan_files {

inline constexpr const char* kRubbleFile = "ラップル.CSV";

// Reads the file (created empty when missing) into the rows; false when it cannot be read or a
// line has fewer than three fields (the rows read before it are kept). error, when given, says
// why: "ファイル「…」: " and what the file system or the text said, or the line of too few fields.
bool readRubbleFile(const std::filesystem::path& dataFolder, std::vector<RubbleRow>& rows,
                    std::string* error = nullptr);
// Writes the rows, then one more line end, whole.
bool writeRubbleFile(const std::filesystem::path& dataFolder, const std::vector<RubbleRow>& rows);
// The table of today's footing sections, one row per kind code and mark, keeping the values
// above 0 of the file; written to the file and read back into both settings instances. failure,
// when given, names what failed: "ラップル.CSV を読み込めませんでした" with why on the next line, or
// "ラップル.CSV を書き込めませんでした" (also for a missing file that could not be made).
bool makeRupTable(const std::filesystem::path& dataFolder, const model::start::StartData& data, SettingsPair& settings,
                  std::string* failure = nullptr);
// The value of the first row of the code and mark with a value above 0; 0 when none.
double getRupValue(const PlanSettings& plan, const std::string& kindCode, const std::string& mark);

}  // namespace planeditor::model::plan_files
