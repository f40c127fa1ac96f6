/*
 * Turns the server catalogue's session records into a yes-or-no answer for a user, in the form the
 * lock code takes as its liveness test.
 */
#include "estimator/project/session_liveness.h"

#include "estimator/project/connection_state.h"

namespace estimator::project {

bool User_SessionIsLive(platform::db::Catalogue& catalogue, std::string_view user, bool otherProcessesOnly) {
  return catalogue.userIsLive(kBasicInfo, user, otherProcessesOnly);
}

SessionLiveness Sessions_Liveness(platform::db::Catalogue& catalogue) {
  // Captured by reference: the catalogue must outlive the returned function.
  return [&catalogue](std::string_view user) {
    try {
      return User_SessionIsLive(catalogue, user);
    } catch (const std::exception&) {
      return true;
    }
  };
}

}  // namespace estimator::project
