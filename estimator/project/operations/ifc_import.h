#pragma once
// The import of a building model through the BIM converter, an outside program in the
// converter's install folder ("TZRBIM\SYSTEM\Lomat_ACT.exe"). The project manager starts it
// twice: to convert a model into its exchange file (then the new-project dialog creates the
// project), and to write the converted data into the new project's database. Both calls are
// argument lists for the program itself, never a command line for a shell. The second call
// hands the converter the user's login of the server from the settings (the login name, and the
// password kept in the user's own password file), since the converter writes the project's
// database itself; the password is never shown or logged.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/connection_state.h"

namespace estimator::project::operations {

inline constexpr int kConverterDone = 0;
inline constexpr int kConverterCancelled = 2;

struct ConverterCall {
  std::filesystem::path program;
  std::vector<std::string> arguments;
};

// The install folder's subfolder as a native path ("TZRBIM\\INI\\" below the install folder).
std::filesystem::path converterFolder(std::string_view installPath, std::string_view below);
// The exchange file and the converter's log on this workstation (its TEMP folder).
std::filesystem::path converterExchangeFile(const ConnectionState& state);
std::filesystem::path converterLogFile(const ConnectionState& state);

// "0", the title, the exchange file, the server's work folder and the converter's INI folder.
ConverterCall ifcConvertCall(const ConnectionState& state, std::string_view installPath, std::string_view title);
// "1", the title, "0", the exchange file, the server, the login name and password, the project
// database and the converter's INI folder.
ConverterCall ifcImportCall(const ConnectionState& state, std::string_view installPath, std::string_view title,
                            std::string_view projectDbName, const platform::db::Credentials& login);

// After the new project exists: the converter's data folder (ServerRoot + TempDir + the name it
// proposed) becomes the project's plan data set (ServerRoot + CadDir + project name), its first
// drawing "*.dav" renamed to the project's name. A folder that would leave the server root, or
// a set of that name already there, is refused. "" when done, else what failed.
std::string placeConverterData(const ConnectionState& state, std::string_view converterFolderRel,
                               std::string_view projectName);

}  // namespace estimator::project::operations
