/*
 * Builds a server login from a role and a password file. credentialsFromEnvironment only looks up
 * the two variables and passes their values on; credentialsFromFile does the checking and reading,
 * and both report failure by throwing.
 */
#include "platform/db/postgres/credentials.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace platform::db::postgres {

Credentials credentialsFromFile(std::string role, const std::filesystem::path& passFile) {
  if (role.empty()) throw std::runtime_error("no server role given");
  // Opened once and checked on the open file, so the file checked is the file read.
  const int fd = ::open(passFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw std::runtime_error("cannot read the password file " + passFile.string());
  struct stat st {};
  std::string text;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // A single group or other bit is enough to refuse: 0640 & 077 leaves 040, while 0600 leaves 0.
  if (ok && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    ::close(fd);
    throw std::runtime_error("the password file " + passFile.string() +
                             " may be read by others than its owner: make it mode 600 (chmod 600)");
  }
  char buf[512];
  // A read may return less than the buffer holds, so only 0 ends the text; an error clears ok, and
  // the part already read is dropped below.
  for (ssize_t n; ok && (n = ::read(fd, buf, sizeof buf)) != 0;) {
    if (n < 0) ok = false;
    else text.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!ok) throw std::runtime_error("cannot read the password file " + passFile.string());
  Credentials c;
  c.role = std::move(role);
  // Without a newline find gives npos and the whole text is taken; "pw\r\n" is cut to "pw\r" here
  // and to "pw" by the next line.
  c.password = text.substr(0, text.find('\n'));
  if (!c.password.empty() && c.password.back() == '\r') c.password.pop_back();
  return c;
}

Credentials credentialsFromEnvironment() {
  const char* role = std::getenv(kRoleVariable);
  if (!role || !*role) throw std::runtime_error(std::string(kRoleVariable) + " names no server role");
  const char* file = std::getenv(kPassFileVariable);
  if (!file || !*file) throw std::runtime_error(std::string(kPassFileVariable) + " names no password file");
  return credentialsFromFile(role, file);
}

}  // namespace platform::db::postgres
