#include "platform/files/disk/whole_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <streambuf>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/faults/kill_point.h"
#include "platform/files/disk/file_error.h"
#include "platform/files/disk/file_identity.h"
#include "platform/files/disk/no_replace.h"
#include "platform/files/disk/shared_rights.h"

namespace platform::files::disk {

namespace fs = std::filesystem;

namespace {

bool writeAll(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string computerTag(std::string_view computerName) {
  std::uint32_t h = 2166136261u;  // FNV-1a: a mark of sameness, not of secrecy
  for (const char c : computerName) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", h);
  return hex;
}

std::string computerTag() {
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) != 0) name[0] = '\0';
  return computerTag(std::string_view(name));
}

bool processEnded(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

namespace {

constexpr std::string_view kTemporaryEnd = ".tmp~";

}  // namespace

// This process's id, this computer and a serial of its own.
fs::path workNameOf(const fs::path& target, std::string_view end) {
  static std::atomic<unsigned> serial{0};
  static const std::string computer = computerTag();
  fs::path name = target;
  name += "." + std::to_string(::getpid()) + "-" + computer + "-" + std::to_string(serial++) + std::string(end);
  return name;
}

fs::path temporaryName(const fs::path& target) { return workNameOf(target, kTemporaryEnd); }

namespace {

bool allOf(std::string_view s, bool (*is)(char)) {
  if (s.empty()) return false;
  for (const char c : s)
    if (!is(c)) return false;
  return true;
}

// The target's file name and the writer's process of a temporary name of this computer (of any
// computer when computer is empty); false for any other name.
bool parseWorkName(std::string_view name, std::string_view end, const std::string& computer, std::string_view& target,
                   long& pid) {
  if (name.size() <= end.size() || !name.ends_with(end)) return false;
  name.remove_suffix(end.size());
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  const std::string_view mark = name.substr(dot + 1);  // <process>-<computer>-<n>
  const std::size_t first = mark.find('-'), last = mark.rfind('-');
  if (first == std::string_view::npos || first == last) return false;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const std::string_view process = mark.substr(0, first), tag = mark.substr(first + 1, last - first - 1);
  const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
  if (!allOf(process, digit) || process.size() > 9 || !allOf(mark.substr(last + 1), digit)) return false;
  if (computer.empty() ? tag.size() != 8 || !allOf(tag, hex) : tag != computer) return false;
  target = name.substr(0, dot);
  pid = std::strtol(std::string(process).c_str(), nullptr, 10);
  return pid > 0;
}

bool parseTemporary(std::string_view name, const std::string& computer, std::string_view& target, long& pid) {
  return parseWorkName(name, kTemporaryEnd, computer, target, pid);
}

}  // namespace

bool readWorkName(std::string_view fileName, std::string_view end, std::string& target, long& pid, bool& thisComputer) {
  static const std::string computer = computerTag();
  std::string_view t;
  if (!parseWorkName(fileName, end, {}, t, pid)) return false;
  target = std::string(t);
  thisComputer = parseWorkName(fileName, end, computer, t, pid);
  return true;
}

bool isTemporaryName(std::string_view fileName) {
  std::string_view target;
  long pid = 0;
  return parseTemporary(fileName, {}, target, pid);
}

bool temporaryWriterAtWork(std::string_view fileName) {
  static const std::string computer = computerTag();
  std::string_view target;
  long pid = 0;
  if (parseTemporary(fileName, computer, target, pid)) return !processEnded(pid);
  return parseTemporary(fileName, {}, target, pid);
}

std::string temporaryTarget(std::string_view fileName) {
  std::string_view target;
  long pid = 0;
  return parseTemporary(fileName, {}, target, pid) ? std::string(target) : std::string();
}

namespace {

// A temporary name of this computer's that a listing of its folder found, with its writer.
struct Left {
  std::string name, target;
  long pid = 0;
};

// Removes the file at entry when it is a file of this user (never a link or folder, nothing
// followed) whose writer has ended; whether it went.
bool removeEnded(const fs::path& entry, long pid) {
  if (!processEnded(pid)) return false;
  struct stat st {};
  if (::lstat(entry.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return false;
  return ::unlink(entry.c_str()) == 0;
}

// Lists folder once: removes what ended writers of `only` (any target when empty) left, and
// gives the names of this computer's temporary files it kept (another target's, a running
// writer's) and how many names the folder held.
int sweepFolder(const fs::path& folder, std::string_view only, std::vector<Left>* kept = nullptr, std::size_t* entries = nullptr) {
  static const std::string computer = computerTag();
  int removed = 0;
  std::size_t count = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    ++count;
    const fs::path entry = it->path();
    const std::string name = entry.filename().string();
    std::string_view target;
    long pid = 0;
    if (!parseTemporary(name, computer, target, pid)) continue;
    if ((only.empty() || target == only) && removeEnded(entry, pid)) {
      ++removed;
      continue;
    }
    if (kept) kept->push_back({name, std::string(target), pid});
  }
  if (entries) *entries = count;
  return removed;
}

fs::path folderOf(const fs::path& target) { return target.parent_path().empty() ? fs::path(".") : target.parent_path(); }

// What the last listing of each folder this process wrote into found. A write of a target lists
// its folder again only once the writes since the last listing come to an eighth of the names
// it held, or a second has passed; between listings the target's own temporary files that
// listing found are tried again. So writing n files into a folder of m lists about 9n + m names,
// not n × m, while a small folder is listed at every write and a write after a pause finds what
// a writer killed meanwhile left.
class FolderSweeps {
 public:
  int sweep(const fs::path& target, const std::string& name) {
    const fs::path folder = folderOf(target);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return sweepFolder(folder, name);
    // The folder's name with the file it is: a folder made anew where one was removed, or the
    // file of a removed one used again for another, is listed afresh.
    const Key key{folder.string(), st.st_dev, st.st_ino};
    const auto now = std::chrono::steady_clock::now();
    std::vector<Left> again;
    bool listAgain = true;
    {
      const std::lock_guard lock(mutex_);
      const auto it = folders_.find(key);
      if (it != folders_.end() && now - it->second.listed < kRelist && ++it->second.writes <= it->second.entries / 8) {
        listAgain = false;
        std::vector<Left>& left = it->second.left;
        const auto mine = std::stable_partition(left.begin(), left.end(), [&](const Left& l) { return l.target != name; });
        again.assign(std::make_move_iterator(mine), std::make_move_iterator(left.end()));
        left.erase(mine, left.end());
      }
    }
    if (listAgain) return list(folder, name, key, now);
    int removed = 0;
    std::vector<Left> running;
    for (Left& l : again) {
      const fs::path entry = folder / l.name;
      if (removeEnded(entry, l.pid)) ++removed;
      else if (struct stat left {}; ::lstat(entry.c_str(), &left) == 0) running.push_back(std::move(l));
    }
    if (!running.empty()) {
      const std::lock_guard lock(mutex_);
      const auto it = folders_.find(key);
      if (it != folders_.end()) it->second.left.insert(it->second.left.end(), running.begin(), running.end());
    }
    return removed;
  }

 private:
  static constexpr std::chrono::seconds kRelist{1};
  using Key = std::tuple<std::string, dev_t, ino_t>;
  struct Listed {
    std::chrono::steady_clock::time_point listed;
    std::size_t entries = 0, writes = 0;
    std::vector<Left> left;
  };

  int list(const fs::path& folder, const std::string& name, const Key& key, std::chrono::steady_clock::time_point now) {
    Listed listed{now, 0, 0, {}};
    const int removed = sweepFolder(folder, name, &listed.left, &listed.entries);
    const std::lock_guard lock(mutex_);
    if (folders_.size() >= 4096) folders_.clear();  // a process writing into ever new folders
    folders_[key] = std::move(listed);
    return removed;
  }

  std::mutex mutex_;
  std::map<Key, Listed> folders_;
};

}  // namespace

int sweepTemporaries(const fs::path& target) {
  static FolderSweeps& sweeps = *new FolderSweeps;  // never destroyed: a write at exit still sweeps
  const std::string name = target.filename().string();
  return name.empty() ? 0 : sweeps.sweep(target, name);
}

int sweepTemporariesIn(const fs::path& folder) { return sweepFolder(folder, {}); }

// The bytes gathered and written to the descriptor a buffer at a time; a seek writes what is
// gathered first. The first failure's errno is kept.
class NewFile::Buffer : public std::streambuf {
 public:
  explicit Buffer(int fd) : fd_(fd), room_(std::size_t{1} << 16) { reset(); }
  ~Buffer() override {
    if (fd_ >= 0) ::close(fd_);
  }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  int err() const { return err_; }
  bool open() const { return fd_ >= 0; }
  void fail(int err) {
    if (err_ == 0) err_ = err;
  }

  bool drain() {
    if (err_ != 0 || fd_ < 0) return false;
    const std::size_t n = static_cast<std::size_t>(pptr() - pbase());
    if (n > 0 && !writeAll(fd_, pbase(), n)) fail(errno);
    reset();
    return err_ == 0;
  }
  bool resize(std::uint64_t size) {
    if (!drain()) return false;
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) fail(errno);
    return err_ == 0;
  }
  std::uint64_t copyFrom(int in, std::uint64_t from, std::uint64_t size) {
    if (!drain()) return from;
    auto at = static_cast<loff_t>(from);
    while (static_cast<std::uint64_t>(at) < size) {
      const ssize_t n = ::copy_file_range(in, &at, fd_, nullptr, static_cast<std::size_t>(size - static_cast<std::uint64_t>(at)), 0);
      if (n > 0) continue;
      if (n < 0 && errno == EINTR) continue;
      // Not between these files (another file system, an old kernel): the caller goes on.
      if (n < 0 && errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) fail(errno);
      break;
    }
    return static_cast<std::uint64_t>(at);
  }
  bool setMode(mode_t mode) {
    if (err_ != 0 || fd_ < 0) return false;
    if (::fchmod(fd_, mode) != 0) fail(errno);
    return err_ == 0;
  }
  void setWrittenAt(const timespec& at) { writtenAt_ = at; }
  bool close(bool sync) {
    const bool drained = drain();
    if (fd_ < 0) return false;
    if (drained && writtenAt_) {
      const timespec times[2] = {{0, UTIME_OMIT}, *writtenAt_};
      if (::futimens(fd_, times) != 0) fail(errno);
    }
    if (drained && sync && ::fsync(fd_) != 0) fail(errno);
    if (::close(fd_) != 0) fail(errno);
    fd_ = -1;
    return err_ == 0;
  }

 protected:
  int_type overflow(int_type c) override {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (n < static_cast<std::streamsize>(room_.size())) return std::streambuf::xsputn(s, n);
    // A large piece goes straight to the file.
    if (!drain() || !writeAll(fd_, s, static_cast<std::size_t>(n))) {
      fail(errno);
      return 0;
    }
    return n;
  }
  int sync() override { return drain() ? 0 : -1; }
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override {
    if (!(which & std::ios_base::out) || !drain()) return pos_type(off_type(-1));
    const int whence = dir == std::ios_base::beg ? SEEK_SET : dir == std::ios_base::cur ? SEEK_CUR : SEEK_END;
    const off_t at = ::lseek(fd_, static_cast<off_t>(off), whence);
    if (at < 0) {
      fail(errno);
      return pos_type(off_type(-1));
    }
    return pos_type(static_cast<off_type>(at));
  }
  pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
    return seekoff(off_type(pos), std::ios_base::beg, which);
  }

 private:
  void reset() { setp(room_.data(), room_.data() + room_.size()); }
  int fd_;
  int err_ = 0;
  std::vector<char> room_;
  std::optional<timespec> writtenAt_;
};

NewFile::NewFile(fs::path path) : NewFile(std::move(path), std::optional<unsigned>()) {}

NewFile::NewFile(fs::path path, Carried carried)
    : NewFile(std::move(path), std::optional<unsigned>(static_cast<unsigned>(carried.rights) & 0777)) {}

NewFile::NewFile(fs::path path, std::optional<unsigned> carried) : path_(std::move(path)) {
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, carried ? 0600 & *carried : 0666u);
  const int err = errno;
  if (fd >= 0) identity_ = fileIdentityOf(fd);
  buffer_ = std::make_unique<Buffer>(fd);
  if (fd < 0) buffer_->fail(err);
  // The group and the group's rights of the folder it is made in (shared_rights.h), whatever the
  // umask and the user's own group; a file carried the folder's group alone, and its own rights.
  struct stat folder {};
  if (fd >= 0 && ::stat(folderOf(path_).c_str(), &folder) == 0) {
    if (carried) {
      takeFoldersGroup(fd, folder);
      buffer_->setMode(*carried);
    } else {
      folderMode_ = folder.st_mode;
      shareAsMadeIn(fd, folder);
    }
  } else if (fd >= 0 && carried) {
    buffer_->setMode(*carried);
  }
  stream_ = std::make_unique<std::ostream>(buffer_.get());
  if (fd < 0) stream_->setstate(std::ios_base::badbit);
}

NewFile::~NewFile() = default;

bool NewFile::ok() const { return buffer_->open() && buffer_->err() == 0 && !stream_->fail(); }

bool NewFile::write(std::string_view bytes) {
  if (!ok()) return false;
  stream_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return ok();
}

std::ostream& NewFile::stream() { return *stream_; }

bool NewFile::resize(std::uint64_t size) { return ok() && buffer_->resize(size); }

std::uint64_t NewFile::copyFrom(int in, std::uint64_t from, std::uint64_t size) {
  return ok() ? buffer_->copyFrom(in, from, size) : from;
}

bool NewFile::setMode(fs::perms mode) {
  return ok() && buffer_->setMode(sharedMode(static_cast<mode_t>(mode) & 07777, folderMode_, false));
}

bool NewFile::setWrittenAt(std::chrono::system_clock::time_point at) {
  if (!ok()) return false;
  const auto s = std::chrono::floor<std::chrono::seconds>(at);
  buffer_->setWrittenAt({static_cast<time_t>(s.time_since_epoch().count()),
                         static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(at - s).count())});
  return true;
}

bool NewFile::close(Sync sync) {
  // A stream that failed on its own (a bad seek) says so as an input/output error.
  if (stream_->fail() && buffer_->err() == 0) buffer_->fail(EIO);
  const bool closed = buffer_->close(sync == Sync::Disk);
  return closed && buffer_->err() == 0;
}

std::error_code NewFile::error() const {
  if (buffer_->err() != 0) return {buffer_->err(), std::generic_category()};
  if (stream_->fail()) return {EIO, std::generic_category()};
  return {};
}

WholeFileWriter::WholeFileWriter(fs::path target, Sync sync, Placing placing)
    : target_(std::move(target)), sync_(sync), placing_(placing) {
  const fs::path folder = folderOf(target_);
  sweepTemporaries(target_);
  // Exclusive and not through a link: a name already there, whatever it is, is passed by.
  for (int attempt = 0; attempt < 100; ++attempt) {
    file_ = std::make_unique<NewFile>(temporaryName(target_));
    if (file_->ok()) return;
    const int err = file_->error().value();
    if (err != EEXIST) {
      file_.reset();
      failed(err, err == ENOENT || err == EACCES ? folder : target_);
      return;
    }
  }
  // Said of the target: the names tried are this write's own.
  file_.reset();
  failed(EEXIST, target_);
}

WholeFileWriter::~WholeFileWriter() {
  if (!file_ || committed_) return;
  const fs::path temp = file_->path();
  file_.reset();
  ::unlink(temp.c_str());
}

bool WholeFileWriter::failed(int err, const fs::path& about) {
  if (!error_) {
    error_ = {err, std::generic_category()};
    about_ = about;
  }
  return false;
}

bool WholeFileWriter::ok() const { return !error_ && file_ && file_->ok(); }

bool WholeFileWriter::write(std::string_view bytes) { return file_ && file_->write(bytes); }

std::ostream& WholeFileWriter::stream() {
  if (!file_) {
    // Nothing was made: a stream that takes nothing.
    static thread_local std::ostream none(nullptr);
    none.setstate(std::ios_base::badbit);
    return none;
  }
  return file_->stream();
}

bool WholeFileWriter::resize(std::uint64_t size) { return file_ && file_->resize(size); }

std::uint64_t WholeFileWriter::copyFrom(int in, std::uint64_t from, std::uint64_t size) {
  return file_ ? file_->copyFrom(in, from, size) : from;
}

bool WholeFileWriter::setMode(fs::perms mode) { return file_ && file_->setMode(mode); }

bool WholeFileWriter::setWrittenAt(std::chrono::system_clock::time_point at) { return file_ && file_->setWrittenAt(at); }

bool WholeFileWriter::commit() {
  if (committed_) return true;
  if (!file_) return false;
  const fs::path temp = file_->path();
  // On the disk before the name: a crash never leaves a named file short of its bytes.
  const bool closed = file_->close(sync_);
  if (closed) platform::faults::killPoint("whole_file.written");
  if (!closed || !place(temp)) {
    failed(file_->error() ? file_->error().value() : errno, target_);
    file_.reset();
    ::unlink(temp.c_str());
    return false;
  }
  committed_ = true;
  if (sync_ == Sync::None) return true;
  // The new name itself on the disk; a folder that cannot be synced still holds the file.
  const fs::path folder = target_.parent_path().empty() ? fs::path(".") : target_.parent_path();
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool WholeFileWriter::place(const fs::path& temp) {
  if (placing_ == Placing::Replace) return ::rename(temp.c_str(), target_.c_str()) == 0;
  // Refused on a name taken, on a file system that cannot refuse a replacing rename too.
  const int err = renameNoReplaceAt(AT_FDCWD, temp.c_str(), AT_FDCWD, target_.c_str());
  errno = err;
  return err == 0;
}

std::string WholeFileWriter::identity() const { return file_ ? file_->identity() : std::string(); }

std::error_code WholeFileWriter::error() const {
  if (error_) return error_;
  return file_ ? file_->error() : std::error_code{};
}

std::string WholeFileWriter::errorText() const {
  const std::error_code ec = error();
  if (!ec) return "";
  return fileErrorText(ec, error_ ? about_ : target_);
}

bool writeFileWhole(const fs::path& path, std::string_view bytes, std::string* error) {
  WholeFileWriter out(path);
  out.write(bytes);
  if (out.commit()) return true;
  if (error) *error = out.errorText();
  return false;
}

bool createFileWhole(const fs::path& path, std::string_view bytes, std::error_code* code) {
  WholeFileWriter out(path, Sync::Disk, Placing::NewName);
  out.write(bytes);
  if (out.commit()) return true;
  if (code) *code = out.error();
  return false;
}

bool copyInto(const fs::path& from, WholeFileWriter& out, std::string* error, std::error_code* code) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    const std::error_code ec(errno, std::generic_category());
    if (error) *error = fileErrorText(ec, from);
    if (code) *code = ec;
    return false;
  }
  std::vector<char> piece(std::size_t{1} << 20);
  int readErr = 0;
  while (out.ok()) {
    const ssize_t n = ::read(in, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readErr = errno;
    if (n <= 0) break;
    out.write(std::string_view(piece.data(), static_cast<std::size_t>(n)));
  }
  ::close(in);
  if (readErr != 0) {
    if (error) *error = fileErrorText({readErr, std::generic_category()}, from);
    if (code) *code = std::error_code(readErr, std::generic_category());
    return false;
  }
  if (out.ok()) return true;
  if (error) *error = out.errorText();
  if (code) *code = out.error();
  return false;
}

bool copyFileWhole(const fs::path& from, const fs::path& to, std::string* error) {
  WholeFileWriter out(to);
  if (!copyInto(from, out, error)) return false;  // the writer removes its temporary file
  if (out.commit()) return true;
  if (error) *error = out.errorText();
  return false;
}

std::optional<std::string> readOpenFile(int fd, std::size_t most) {
  if (fd < 0) return std::nullopt;
  std::string text;
  char buf[4096];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buf, sizeof buf, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    at += n;
    if (text.size() > most) return std::nullopt;
  }
  return text;
}

std::optional<std::string> readFileNoFollow(const fs::path& path, std::size_t most) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text = readOpenFile(fd, most);
  // What failed the read is left in errno for the caller to say, whatever the close does to it.
  const int err = errno;
  ::close(fd);
  errno = err;
  return text;
}

}  // namespace platform::files::disk
