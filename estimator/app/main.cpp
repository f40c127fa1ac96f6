// The estimating program. For now it reads its settings, chooses the server they name, checks
// that the server root answers and exits; the login and the project manager come next.
#include <cstdio>
#include <iostream>

#include "estimator/project/connection_state.h"
#include "platform/db/server_root.h"

namespace {

// Messages of the start-up go to the terminal until the windows exist.
class ConsolePrompt : public estimator::shell::UserPrompt {
 public:
  estimator::shell::PromptAnswer show(const estimator::shell::Prompt& p) override {
    std::cerr << (p.title.empty() ? "Vudadi" : p.title) << ": " << p.text << "\n";
    return estimator::shell::PromptAnswer::Ok;
  }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace estimator::project;
  ConsolePrompt prompt;
  platform::config::UserSettings settings(platform::config::defaultConfigFolder());
  ConnectionState state(ServerDirectory::fromSettings(settings), defaultLocalBase());

  std::string serverName = "(local)";
  std::string value;
  if (Read_Ini("Common", "ServerName", "vudadi.ini", value, prompt) == 0) serverName = value;
  state.Set_ConnStrings(serverName);

  if (state.ServerRoot.empty() || !platform::db::ServerRoot(state.ServerRoot).reachable()) {
    std::cerr << "Vudadi: サーバー「" << serverName << "」に接続できません。"
              << (state.ServerRoot.empty() ? "" : " (" + state.ServerRoot.string() + ")") << "\n";
    return 1;
  }
  std::cout << "Vudadi: server " << state.ServerName << " at " << state.ServerRoot.string() << "\n";
  return 0;
}
