#pragma once
// The little of a program host the manager's registered items use: the server's state,
// settings and catalogue, and a frame context without a project.
#include <memory>
#include <string>

#include "estimator/project/frame_context.h"
#include "estimator/project/manager/screens/manager_host.h"
#include "tests/estimator/project/folders/manager_server.h"

namespace tests {

class ManagerTestHost : public estimator::project::manager::screens::ManagerHost {
 public:
  explicit ManagerTestHost(ManagerServer& s)
      : server(s), context_{s.state(), s.settings(), s.catalogue(), flags_, names_, projectConn_} {}
  estimator::project::ConnectionState& state() override { return server.state(); }
  platform::config::UserSettings& settings() override { return server.settings(); }
  platform::db::Catalogue& catalogue() override { return server.catalogue(); }
  estimator::project::ProgramFlags& flags() override { return flags_; }
  estimator::project::FrameContext& context() override { return context_; }
  void openFrame(const std::string&) override {}

  ManagerServer& server;

 private:
  estimator::project::ProgramFlags flags_;
  estimator::shell::element_names::ElementNames names_;
  std::unique_ptr<platform::db::Connection> projectConn_;
  estimator::project::FrameContext context_;
};

}  // namespace tests
