#include "estimator/app/batch/batch_archive.h"

#include <filesystem>

#include "estimator/app/batch/batch_command.h"
#include "platform/archive/lha.h"

namespace estimator::app::batch {

namespace fs = std::filesystem;
namespace arc = platform::archive;

int runArchiveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 3 || (args[1] != "list" && args[1] != "test")) {
    err << "usage: vudadi-batch archive (list | test) <archive>\n";
    return kExitUsage;
  }
  const fs::path file(std::u8string(reinterpret_cast<const char8_t*>(args[2].data()), args[2].size()));
  try {
    const arc::LhaListing listing = arc::lhaEntries(file);
    if (args[1] == "list") {
      for (const arc::LhaEntry& e : listing.entries)
        out << e.name << '\t' << e.originalSize << '\t' << e.packedSize << '\t' << e.method << '\n';
      out << (listing.complete ? "complete" : "incomplete") << '\n';
      return listing.complete ? 0 : kExitFailed;
    }
    if (!listing.complete) {
      out << "damaged: the archive is cut short\n";
      return kExitFailed;
    }
    // The restore's own checks of the members' names, before their data.
    arc::lhaCheckFlat(file);
    if (!arc::lhaValid(file)) {
      out << "damaged: a member does not read with its check sum or size\n";
      return kExitFailed;
    }
    out << "ok\n";
    return 0;
  } catch (const arc::LhaError& e) {
    out << "damaged: " << e.what() << '\n';
    return kExitFailed;
  }
}

}  // namespace estimator::app::batch
