#pragma once
// The frame commands a subsystem registers, kept by name so that a test runs one as the frame's
// menu does; its screen openers are not kept.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "estimator/project/screens/screen_openers.h"

namespace tests {

class RecordedCommands : public estimator::project::screens::OpenerRegistry {
 public:
  using Run = std::function<void(estimator::project::screens::ScreenContext&)>;
  void registerScreen(std::string_view, estimator::project::screens::ScreenShow) override {}
  void registerForm(std::string_view, std::string_view, estimator::project::screens::ScreenShow) override {}
  void registerCommand(std::string_view command, Run run) override { commands[std::string(command)] = std::move(run); }
  std::map<std::string, Run> commands;
};

}  // namespace tests
