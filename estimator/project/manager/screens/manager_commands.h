#pragma once
// The project manager's menu items whose work belongs to areas above it (masters, exports,
// compressed save, exchange files). The program's main puts each behind its item's control, so
// the manager includes none of them; an item with nothing behind it is shown, not offered. The
// manager's own commands come first: a registration never replaces one of them, and the items'
// rights still apply.
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/db/connection.h"

namespace estimator::project::manager::screens {

class ManagerHost;

// What a registered command works with: the program's host, the manager's connection to
// ＲＣ基本情報 and the manager's window, the parent of the command's dialogs.
struct ManagerCommandContext {
  ManagerHost& host;
  platform::db::Connection& basicInfo;
  QWidget* parent = nullptr;
  // The project selected in the register (its file name, trailing blanks removed); "" when none.
  std::string selectedProject = {};
};

class ManagerCommands {
 public:
  using Command = std::function<void(ManagerCommandContext&)>;

  // By the item's control name ("mnu_bs"); a second registration of a control replaces the first.
  void add(const std::string& control, Command command) { commands_[control] = std::move(command); }
  const std::map<std::string, Command>& all() const { return commands_; }

 private:
  std::map<std::string, Command> commands_;
};

}  // namespace estimator::project::manager::screens
