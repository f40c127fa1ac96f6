#pragma once
// `vudadi-batch archive list|test <archive>`: what an archive of the compressed saves holds and
// whether it reads whole, without a login (an archive is a file of its own).
//   list  one line per member: stored name, size, packed size and method, tab-separated; then
//         "complete" or "incomplete" (cut short: a part missing)
//   test  "ok" when every member reads with its check sum and size; else "damaged: <cause>"
// Exit status: 0, kExitFailed for a damaged or incomplete archive, kExitUsage for bad arguments.
#include <ostream>
#include <string>
#include <vector>

namespace estimator::app::batch {

int runArchiveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace estimator::app::batch
