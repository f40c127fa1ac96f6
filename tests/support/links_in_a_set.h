#pragma once
// The links another user of the office may put in a plan data set that a reader then reads: to a
// file of the reading user's own elsewhere (0600, its server passwords say), to a file of the set,
// to nothing, to a folder. Each is put there by that other user (as_another_user.h).
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/as_another_user.h"

namespace tests {

// What the reading user keeps to themselves, outside the root.
struct PrivatePlaces {
  explicit PrivatePlaces(const std::filesystem::path& at) : folder(at / "private") {
    std::filesystem::create_directories(folder / "folder");
    std::ofstream(secret) << kSecret;
    ::chmod(secret.c_str(), 0600);
    ::chmod(folder.c_str(), 0700);
  }
  static constexpr const char* kSecret = "password\tsecret-of-the-reading-user\t1\r\n";
  static constexpr const char* kSecretWord = "secret-of-the-reading-user";
  std::filesystem::path folder;
  std::filesystem::path secret = folder / "passwords.csv";
};

struct LinkKind {
  const char* what;
  enum { ToTheirFile, ToAFileOfTheSet, ToNothing, ToAFolder } to;
};

inline const std::vector<LinkKind>& linkKinds() {
  static const std::vector<LinkKind> kinds = {
      {"a link to the reading user's own file elsewhere", LinkKind::ToTheirFile},
      {"a link to a file of the set", LinkKind::ToAFileOfTheSet},
      {"a link to nothing", LinkKind::ToNothing},
      {"a link to a folder", LinkKind::ToAFolder},
  };
  return kinds;
}

// The link of the kind put at `name` in the set by another user of the office (a file of the set
// named `ofTheSet` for a link to one); whether it stands.
inline bool plantLink(const LinkKind& kind, const std::filesystem::path& set, const std::string& name,
                      const PrivatePlaces& places, const std::string& ofTheSet) {
  std::filesystem::path to;
  switch (kind.to) {
    case LinkKind::ToTheirFile: to = places.secret; break;
    case LinkKind::ToAFileOfTheSet: to = ofTheSet; break;
    case LinkKind::ToNothing: to = places.folder / "nothing.csv"; break;
    case LinkKind::ToAFolder: to = places.folder / "folder"; break;
  }
  const std::filesystem::path at = set / name;
  // What stood at the name taken away by that user too, as the set's group may.
  return asAnotherUser([&] { return (::unlink(at.c_str()) == 0 || errno == ENOENT) && ::symlink(to.c_str(), at.c_str()) == 0; }) &&
         std::filesystem::is_symlink(at);
}

}  // namespace tests
