#pragma once
// `vudadi-batch exchange …`: the version exchange files without the screens.
#include <iosfwd>
#include <string>
#include <vector>

namespace estimator::app::batch {

int runExchangeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace estimator::app::batch
