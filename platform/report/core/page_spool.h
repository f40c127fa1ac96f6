#pragma once
// Pages held on the disk in place of memory, for a document whose pages must all be made before
// the first goes on (a report that may still fail and must then add none, a printer job sent
// whole): each page handed to the spool is written to a work file of the run
// (platform/files/disk ScratchFile: no name there for another to take, gone with the spool
// however the run ends), and sendTo hands them on in order, read back one at a time. The pages
// come back as they went in, every draw operation and its fields unchanged; memory holds one
// page, whatever the count.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/report/core/page.h"

namespace platform::files::disk {
class ScratchFile;
}

namespace platform::report::core {

class PageSpool : public PageSink {
 public:
  // The work file in folder (the system's temporary folder when empty), made at the first page.
  explicit PageSpool(std::filesystem::path folder = {});
  ~PageSpool() override;
  PageSpool(const PageSpool&) = delete;
  PageSpool& operator=(const PageSpool&) = delete;

  // The page written; false when the work file could not be made or written (failed()).
  bool page(Page&& p) override;
  int count() const { return static_cast<int>(ends_.size()); }
  // Every page in order handed to `to`, each read back as it goes; false when `to` refused one
  // (the pages after it are not read) or the work file could not be read (failed()).
  bool sendTo(PageSink& to);
  // Every page dropped, the work file emptied for the next pages (one that failed let go, the
  // next page making a new one).
  void clear();
  // The work file failed; errorText says why in the user's words.
  bool failed() const { return !error_.empty(); }
  const std::string& errorText() const { return error_; }

 private:
  bool fail(const std::string& why);
  std::uint32_t nameId(const std::string& s);
  void putName(std::string& out, const std::string& s);
  bool readPage(int index, Page& page);
  std::filesystem::path folder_;
  std::unique_ptr<files::disk::ScratchFile> file_;
  std::vector<std::uint64_t> ends_;  // where each page's bytes end in the file
  // Control and font names, which every page repeats, written as their number here (bounded:
  // names past the table's room are written out in full).
  std::vector<std::string> names_;
  std::unordered_map<std::string, std::uint32_t> ids_;
  std::string error_;
  std::string buffer_;
};

}  // namespace platform::report::core
