#pragma once
// Settings files in the INI form the system has always used ("ZOVEZIZAZ.ini", "VODIRIDA.ini",
// "vudadi.ini", "Dozedod基準.INI", ...), read and written by the rules of the Windows
// private-profile functions that the program was built on:
//
// - "[name]" starts a section; "key=value" is an entry; a line whose first non-blank character
//   is ";" is a comment. Blanks are spaces and tabs.
// - Section and key names compare ASCII case-insensitively ("Common" = "COMMON"); blanks around
//   them do not count. Nothing else is folded: "ＣＯＭＭＯＮ" is another name, and Japanese names
//   ("周期", "ﾁｪｯｸﾐﾘ秒") compare byte for byte.
// - A value loses the blanks around it; then one pair of matching quotes (" or ') around the
//   whole value is removed, which is how a value keeps blanks of its own (key=" a ").
// - A key present with an empty value ("key=") is present: find() gives "", readString() gives ""
//   rather than the default. Callers that count an empty value as missing say so themselves.
// - A section written twice counts as one, its entries in file order; of a key written twice the
//   first counts.
// - A missing file reads as an empty one. Reading never creates or changes a file. What is there
//   but is not a regular file (a folder, a FIFO, a device) is refused without being opened for
//   long: reading a FIFO would wait for a writer forever.
//
// Encoding: the files this program writes are UTF-8. A file that is not valid UTF-8 is read as
// Shift-JIS (code page 932), the form older versions wrote; writing to it stores it as UTF-8,
// contents unchanged. Files that outside programs read are not written here: those are CP932
// and are written through platform/text/cp932.h.
//
// Writing changes only the line concerned (or appends it) and keeps every other line as it
// stood, comments and blank lines included; the new text goes to a temporary file beside the
// old one, which is then renamed over it, so a failed write leaves the old file whole.
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::config {

// A settings file that cannot be read, a line that is not INI (where the caller asked for
// strictness), or a name or value that cannot be written. what() names the file and the line.
class IniError : public std::runtime_error {
 public:
  IniError(std::filesystem::path file, int line, const std::string& problem);
  const std::filesystem::path& file() const { return file_; }
  int line() const { return line_; }  // 1-based; 0 when the problem is not one line's

 private:
  std::filesystem::path file_;
  int line_;
};

// How reading reacts to a bad file.
enum class IniMode {
  // As the profile functions: a file that cannot be opened or read reads as empty, lines that are
  // not INI are skipped.
  Profile,
  // A file that exists but cannot be read, or holds bytes that are neither UTF-8 nor CP932, is an
  // IniError; lines that are not INI are skipped.
  CheckFile,
  // CheckFile, and every line that is not INI is an IniError too.
  Strict,
};

// Whether a link at the file's name is read through: a user's own settings may be kept elsewhere
// and linked in; a file of a folder other users write to (a plan data set's settings) is read
// only as itself, a link there refused as a file that cannot be read (never followed, and never
// written through by an edit).
enum class IniLinks { Followed, Refused };

struct IniEntry {
  std::string key;    // as spelt in the file
  std::string value;  // as readString() gives it
};

// A line that is not INI, or (in a CP932 file) does not decode.
struct IniProblem {
  int line;  // 1-based
  std::string what;
  bool undecodable;  // bytes that are neither UTF-8 nor CP932
};

// The text of one settings file, line by line. Edits change only the lines concerned and keep
// the rest as it stood.
class IniDocument {
 public:
  IniDocument() = default;
  // Bytes as read from a file: UTF-8 (a byte-order mark is kept), else CP932.
  static IniDocument fromBytes(std::string_view bytes);

  std::optional<std::string> find(std::string_view section, std::string_view key) const;
  std::string readString(std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}) const;
  // The profile functions' number rule: blanks, an optional sign, then decimal digits (or "0x"
  // and hex digits) as far as they go; no digits give 0. Missing or empty gives the default.
  // Values beyond int are clamped.
  int readInt(std::string_view section, std::string_view key, int defaultValue) const;
  bool hasSection(std::string_view section) const;
  // Names as first spelt in the file, in file order, each once.
  std::vector<std::string> sections() const;
  std::vector<std::string> keys(std::string_view section) const;
  std::vector<IniEntry> entries(std::string_view section) const;

  // Each returns whether the text changed. Names and values that the file form cannot hold
  // (line ends, "=" or a leading ";" or "[" in a key, "]" in a section name, empty names) throw
  // std::invalid_argument; IniFile reports them as IniError naming the file.
  bool write(std::string_view section, std::string_view key, std::string_view value);
  bool deleteKey(std::string_view section, std::string_view key);
  bool deleteSection(std::string_view section);
  // The section removed and written again at the end with exactly these entries (keys distinct,
  // as the caller gives them), in one pass however many there are.
  bool replaceSection(std::string_view section, const std::vector<IniEntry>& entries);

  // UTF-8 text as it goes to disk; every line ends with the file's line end (CR LF when the
  // file had it, else LF).
  std::string text() const;
  const std::vector<IniProblem>& problems() const { return problems_; }
  bool wasCp932() const { return cp932_; }

 private:
  enum class Kind { Blank, Comment, Section, Entry, Malformed, Undecodable };
  struct Line {
    Kind kind;
    std::string text;   // the line without its end (raw bytes for Undecodable)
    std::string name;   // Section: the name; Entry: the key; both trimmed
    std::string value;  // Entry: the value, trimmed, quotes kept
  };

  static Line parseLine(std::string text, bool inSection, std::string* problem);
  // Index of the header of every section named name, in file order.
  std::vector<std::size_t> sectionHeads(std::string_view name) const;
  // End (exclusive) of the section whose header is at head.
  std::size_t sectionEnd(std::size_t head) const;
  const Line* findEntry(std::string_view section, std::string_view key) const;

  std::vector<Line> lines_;
  std::vector<IniProblem> problems_;
  std::string eol_ = "\n";
  bool bom_ = false;
  bool cp932_ = false;
};

// One settings file on disk. Every call reads the file as it is at that moment (another screen
// or program may have written it since), so an IniFile is only a name and a mode; load() gives a
// snapshot for many reads in a row.
class IniFile {
 public:
  explicit IniFile(std::filesystem::path path, IniMode mode = IniMode::Profile, IniLinks links = IniLinks::Followed);
  const std::filesystem::path& path() const { return path_; }
  IniMode mode() const { return mode_; }

  IniDocument load() const;

  std::optional<std::string> find(std::string_view section, std::string_view key) const;
  std::string readString(std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}) const;
  int readInt(std::string_view section, std::string_view key, int defaultValue) const;
  bool hasSection(std::string_view section) const;
  std::vector<std::string> sections() const;
  std::vector<std::string> keys(std::string_view section) const;
  std::vector<IniEntry> entries(std::string_view section) const;

  // Writes key=value, creating the file and the section as needed (not the folder: a missing
  // folder is an IniError, as for the profile functions). A value with blanks at either end, or
  // one that is itself quoted, is written in quotes so that it reads back as it was given.
  void write(std::string_view section, std::string_view key, std::string_view value) const;
  // Removing what is not there leaves the file alone (and creates none).
  void deleteKey(std::string_view section, std::string_view key) const;
  // Removes the header and the entries; comments after the section's last entry stay, since
  // they usually describe what follows.
  void deleteSection(std::string_view section) const;
  // The section rewritten with exactly these entries, in one write of the file.
  void replaceSection(std::string_view section, const std::vector<IniEntry>& entries) const;

 private:
  // The document for an edit: the file must be readable and decodable whatever the mode (an edit
  // of a file read as empty would destroy it); in Strict mode it must hold no bad line either.
  IniDocument loadForEdit() const;
  void save(const IniDocument& doc) const;
  // Loads for an edit, applies change, and saves when it reports a change.
  void edit(const std::function<bool(IniDocument&)>& change) const;

  std::filesystem::path path_;
  IniMode mode_;
  IniLinks links_;
};

}  // namespace platform::config
