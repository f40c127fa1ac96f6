/*
 * Writes, reads and judges small text records of a process id and a computer name, and locks such
 * a record for one settler at a time. ownerText and parseOwner are the two directions of one
 * format, so a change to either needs the other. A claim opens the record, locks it, then checks
 * that the name still leads to the locked file; text and remove work from that claim until its
 * destructor closes the descriptor.
 */
#include "platform/files/owner_record.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files/disk/whole_file.h"

namespace platform::files {

Owner thisOwner() {
  char name[256] = {};
  // The last byte of the zeroed buffer is never offered, so a name cut to fit still ends in a
  // null.
  if (::gethostname(name, sizeof name - 1) != 0) name[0] = '\0';
  std::string computer(name);
  while (!computer.empty() && (computer.back() == ' ' || computer.back() == '\t')) computer.pop_back();
  return {static_cast<long>(::getpid()), computer};
}

std::string ownerText(const Owner& owner) { return std::to_string(owner.pid) + "\n" + owner.computer + "\n"; }

std::optional<Owner> parseOwner(std::string_view text) {
  const std::size_t eol = text.find('\n');
  // Nine digits at most, so the number fits even a 32-bit long.
  if (eol == std::string_view::npos || eol == 0 || eol > 9) return std::nullopt;
  for (std::size_t i = 0; i < eol; ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  Owner owner{std::strtol(std::string(text.substr(0, eol)).c_str(), nullptr, 10), std::string(text.substr(eol + 1))};
  // One closing newline is optional: "412\nhost\n" and "412\nhost" both give 412 and "host", while
  // a further newline refuses the text.
  if (!owner.computer.empty() && owner.computer.back() == '\n') owner.computer.pop_back();
  if (owner.pid <= 0 || owner.computer.find('\n') != std::string::npos) return std::nullopt;
  return owner;
}

std::optional<Owner> readOwnerRecord(const std::filesystem::path& record) {
  // O_NONBLOCK keeps a FIFO at the name from stalling the open until a writer comes.
  const int fd = ::open(record.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  char buf[512];
  const ssize_t n = ::read(fd, buf, sizeof buf - 1);
  ::close(fd);
  if (n <= 0) return std::nullopt;
  return parseOwner(std::string_view(buf, static_cast<std::size_t>(n)));
}

// The computer is compared first, as a process id means something only on its own computer.
bool ownerEnded(const Owner& owner) { return owner.computer == thisOwner().computer && disk::processEnded(owner.pid); }

bool makeOwnerRecord(const std::filesystem::path& record, std::error_code& code) {
  code.clear();
  return disk::createFileWhole(record, ownerText(thisOwner()), &code);
}

namespace {

// Whether the name holds the open file itself.
bool atTheName(int fd, const std::filesystem::path& name) {
  struct stat held {}, named {};
  return ::fstat(fd, &held) == 0 && held.st_nlink > 0 && ::lstat(name.c_str(), &named) == 0 && S_ISREG(named.st_mode) &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

RecordClaim::RecordClaim(const std::filesystem::path& record, Wait wait) : record_(record) {
  // For writing where this user may, as a mount that locks on the server wants for a lock that
  // excludes others; for reading otherwise, which a lock of this computer's own takes.
  constexpr int kOpen = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  fd_ = ::open(record.c_str(), O_RDWR | kOpen);
  if (fd_ < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY)) fd_ = ::open(record.c_str(), O_RDONLY | kOpen);
  if (fd_ < 0) return;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return;
  int locked = 0;
  while ((locked = ::flock(fd_, LOCK_EX | (wait == Wait::Yes ? 0 : LOCK_NB))) != 0 && errno == EINTR) {
  }
  // Another settling's claim.
  if (locked != 0 && errno == EWOULDBLOCK) return;
  // The lock is on the file, not its name: while this claim waited, the earlier holder may have
  // removed the record or another been made there.
  held_ = atTheName(fd_, record);
}

RecordClaim::~RecordClaim() {
  if (fd_ >= 0) ::close(fd_);  // the lock with it
}

std::optional<std::string> RecordClaim::text(std::size_t most) const { return disk::readOpenFile(fd_, most); }

void RecordClaim::remove() {
  if (held_ && atTheName(fd_, record_)) ::unlink(record_.c_str());
  // A second call then does nothing; the lock stays until the destructor.
  held_ = false;
}

}  // namespace platform::files
