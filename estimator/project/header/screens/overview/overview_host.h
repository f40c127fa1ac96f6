#pragma once
// What the overview pages need of the program beyond the screen context: the company masters
// their lists come from, the program's flags (the new-project flag, the input mode, the
// international-bar flag) and the project's database name. The program fills it from its frame
// context; a test fills it from its fixture.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "estimator/project/frame_context.h"
#include "platform/db/catalogue.h"
#include "platform/db/connection.h"

namespace estimator::project::header::screens::overview {

struct OverviewHost {
  // A connection to a company master database by its name ("Q80_ＲＣ用途マスター").
  std::function<platform::db::Connection(std::string_view database)> openMaster;
  // The server's catalogue, where the standards copy finds the masters.
  platform::db::Catalogue* catalogue = nullptr;
  ProgramFlags* flags = nullptr;
  std::string projectDbName;  // "Q80_" + the project's file name
  std::string loginUser;      // LoginUser

  bool newProject() const { return flags && flags->NewProjectFlag == 1; }
  // The project's file name: the database name less its "Q80_".
  std::string projectFileName() const { return projectDbName.size() > 4 ? projectDbName.substr(4) : projectDbName; }

  // The host of a program's frame context.
  static OverviewHost of(FrameContext& context);
};

}  // namespace estimator::project::header::screens::overview
