/*
 * Builds the fixed folder names of a server, written with backslashes, and maps them onto the real
 * directory root_. The named folders all sit below the share and edition parts, and native turns
 * such a name into a path one part at a time. createFolders and masterFiles both go through
 * native, and findMasterFileName searches what masterFiles lists.
 */
#include "platform/db/server_root.h"

#include <algorithm>
#include <stdexcept>

#include "platform/files/disk/shared_rights.h"
#include "platform/text/width.h"

namespace platform::db {

namespace {
std::string below(std::string_view tail) {
  return std::string(ServerFolders::kShare) + "\\" + std::string(ServerFolders::kEdition) + "\\" + std::string(tail);
}
}  // namespace

std::string ServerFolders::dataDir() { return below("DATA\\"); }
std::string ServerFolders::dbDir() { return below("DB\\"); }
std::string ServerFolders::mstDir() { return below("MST\\"); }
std::string ServerFolders::tempDir() { return below("TEMP\\"); }
std::string ServerFolders::tempLzhDir() { return below("TEMP\\LZH\\"); }
std::string ServerFolders::trashDir() { return below("TRASH\\"); }
std::string ServerFolders::cadDir() { return below("CAD\\"); }
std::string ServerFolders::utilityDir() { return below("UTILITY\\"); }
// createFolders walks this list, so a folder left out of it is not created.
std::vector<std::string> ServerFolders::all() {
  return {dataDir(), dbDir(), mstDir(), tempDir(), tempLzhDir(), trashDir(), cadDir(), utilityDir()};
}

std::string databaseFileName(std::string_view dbName) { return std::string(dbName) + ".mdf"; }

std::filesystem::path ServerRoot::native(std::string_view rel) const {
  std::filesystem::path p = root_;
  std::size_t start = 0;
  while (start <= rel.size()) {
    std::size_t end = rel.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = rel.size();
    const std::string_view part = rel.substr(start, end - start);
    // Said in the words the folder screens refuse a name with, naming the folder: a stored folder
    // (a register row, a login's folder) reaches the user through here.
    if (part == "..") throw std::invalid_argument("フォルダ「" + std::string(rel) + "」の名前に「..」は使用できません.");
    // Dropping empty parts also drops a leading separator, so a name that starts with one still
    // lands below root_.
    if (!part.empty() && part != ".") {
      // On Windows a part such as C: would replace the path built so far instead of extending it.
      if (part.find(':') != std::string_view::npos)
        throw std::invalid_argument("フォルダ「" + std::string(rel) + "」の名前に「:」は使用できません.");
      p /= std::string(part);
    }
    start = end + 1;
  }
  return p;
}

void ServerRoot::createFolders() const {
  // Each the group's where the root is (platform/files/disk/shared_rights.h).
  for (const std::string& f : ServerFolders::all()) files::disk::makeFolders(native(f));
}

bool ServerRoot::reachable() const {
  // With an error code, a failed lookup answers false instead of throwing.
  std::error_code ec;
  return std::filesystem::is_directory(root_ / std::string(ServerFolders::kShare), ec);
}

std::filesystem::path ServerRoot::catalogueFile() const {
  return root_ / std::string(ServerFolders::kShare) / std::string(ServerFolders::kEdition) / "catalogue.db";
}

std::vector<std::string> ServerRoot::masterFiles() const {
  std::vector<std::string> out;
  std::error_code ec;
  // If the folder cannot be opened, ec takes the error and the iterator starts at its end, so the
  // list is empty.
  for (const auto& entry : std::filesystem::directory_iterator(native(ServerFolders::mstDir()), ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    // The ending matches in either case, and a file named just .mdf is left out because its base
    // name would be empty.
    if (name.size() > 4 && text::asciiUpper(name.substr(name.size() - 4)) == ".MDF")
      out.push_back(name.substr(0, name.size() - 4));
  }
  return out;
}

std::string ServerRoot::findMasterFileName(std::string_view fileName) const {
  // Folding to half width comes before upper-casing so that full-width letters lose their case
  // too.
  auto key = [](std::string_view s) { return text::toFullWidth(text::asciiUpper(text::fullAsciiToHalf(s))); };
  const std::string want = key(fileName);
  for (const std::string& base : masterFiles())
    if (key(base + ".mdf") == want) return base;
  return "";
}

}  // namespace platform::db
