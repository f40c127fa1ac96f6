#pragma once
// A server is a folder: the server root. Below it lie the shared folder DID8SVRC and the
// edition folder VIZ0 with the working folders. Stored folder names keep the backslash form
// relative to the root ("DID8SVRC\VIZ0\DATA\") because the system compares them as text; they
// become native paths only when a file is touched.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

struct ServerFolders {
  static constexpr std::string_view kShare = "DID8SVRC";
  static constexpr std::string_view kEdition = "VIZ0";
  static std::string dataDir();     // DID8SVRC\VIZ0\DATA\ (the project folders)
  static std::string dbDir();       // DID8SVRC\VIZ0\DB\ (the empty-project template)
  static std::string mstDir();      // DID8SVRC\VIZ0\MST\ (the masters)
  static std::string tempDir();     // DID8SVRC\VIZ0\TEMP\ .
  static std::string tempLzhDir();  // DID8SVRC\VIZ0\TEMP\LZH\ .
  static std::string trashDir();    // DID8SVRC\VIZ0\TRASH\ .
  static std::string cadDir();      // DID8SVRC\VIZ0\CAD\ .
  static std::string utilityDir();  // DID8SVRC\VIZ0\UTILITY\ .
  static std::vector<std::string> all();
};

// The file of a database: the database name as it is ("Q80_ＲＣ基本情報", the prefix included)
// with ".mdf" appended, so the file keeps the name the catalogue knows it by.
std::string databaseFileName(std::string_view dbName);

class ServerRoot {
 public:
  explicit ServerRoot(std::filesystem::path root) : root_(std::move(root)) {}
  const std::filesystem::path& path() const { return root_; }
  // A relative backslash folder ("DID8SVRC\VIZ0\DATA\Ａ\") as a native path below the root.
  // Refuses (std::invalid_argument) a folder that climbs out of the root.
  std::filesystem::path native(std::string_view backslashRelative) const;
  // Creates the working folders (idempotent).
  void createFolders() const;
  // Whether the root answers: the folder exists and holds DID8SVRC.
  bool reachable() const;
  std::filesystem::path catalogueFile() const;

  // Names of the "*.mdf" files of the master folder (any case of the extension), without the
  // extension, in directory order.
  std::vector<std::string> masterFiles() const;
  // The master file whose name equals fileName (upper-cased and width-folded on both sides);
  // the result is the file's name less its extension, or "" when none matches.
  std::string findMasterFileName(std::string_view fileName) const;

 private:
  std::filesystem::path root_;
};

}  // namespace platform::db
