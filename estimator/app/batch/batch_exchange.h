#pragma once
// `vudadi-batch exchange …`: the version exchange files without the screens.
#include <iosfwd>
#include <string>
#include <vector>

#include "estimator/project/operations/server_projects.h"
#include "estimator/shell/user_prompt.h"

namespace estimator::project {
class BasicInfoConnection;
class ConnectionState;
}  // namespace estimator::project

namespace estimator::app::batch {

struct CalculateOptions;

int runExchangeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// exchange import after the login: a project file made into a new registered project in the
// login's folder, or the chosen masters of a master file merged, as the import screen does. The
// end message goes to out; every other message to the prompt. 0 done, else refused or failed.
int runExchangeImport(project::ConnectionState& state, project::BasicInfoConnection& basic, shell::UserPrompt& prompt,
                      const CalculateOptions& options, std::ostream& out, const project::operations::ServerProjectsOpener& server);

}  // namespace estimator::app::batch
