/*
 * Reads and rewrites settings made of [section] heads and key=value lines, keeping comments and
 * malformed lines in their places. A document is a list of lines, each holding its text beside the
 * name and value parsed from it; lookups walk the list, edits change it, and text() joins it
 * again. The file class keeps no content: each query loads the file anew, and an edit loads it,
 * applies one change and, if something changed, replaces the file by renaming a finished temporary
 * one over it.
 */
#include "platform/config/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_set>

#include "platform/files/disk/shared_rights.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8.h"

namespace platform::config {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The result points into the argument, so it must not outlive the characters it was cut from.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Names compare as the profile functions compare them: ASCII letters without case, every other
// byte as it is (so UTF-8 Japanese names compare exactly).
bool sameName(std::string_view a, std::string_view b) {
  a = trim(a);
  b = trim(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  return true;
}

// The form of a name in which two names are equal exactly when sameName says so.
std::string nameKey(std::string_view name) {
  name = trim(name);
  std::string key(name);
  // This folding has to stay in step with sameName: entries() finds repeated keys by this form
  // while find() compares with sameName, and the two must agree on which key is which.
  for (char& c : key) c = asciiLower(c);
  return key;
}

bool isValidUtf8(std::string_view s) {
  std::size_t pos = 0;
  while (pos < s.size())
    if (text::isEscapedByte(text::nextCodePoint(s, pos))) return false;
  return true;
}

// One pair of matching quotes around the whole value goes, as the profile functions drop it.
std::string unquote(std::string_view v) {
  // The size test leaves a lone quote character as it is. Just the outer pair goes: ""a"" reads as
  // "a" with its quotes.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return std::string(v.substr(1, v.size() - 2));
  return std::string(v);
}

// The form a value is written in so that it reads back unchanged: blanks at either end, or
// quotes around it, would be lost on reading, so such a value goes inside a further pair.
std::string quoteForWrite(std::string_view v) {
  const bool blankEnds = !v.empty() && (isBlank(v.front()) || isBlank(v.back()));
  const bool quoted = v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
  // A value "a" that has its own quotes is stored as ""a"", and unquote takes off the outer pair
  // again.
  if (blankEnds || quoted) return "\"" + std::string(v) + "\"";
  return std::string(v);
}

bool hasLineBreakOrNul(std::string_view s) {
  // The length is given because the set itself holds a NUL, at which a plain C string would end.
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// This check and the two after it throw std::invalid_argument, as a document knows no path;
// IniFile::edit turns that into an IniError naming the file.
void checkSectionName(std::string_view section) {
  const std::string_view s = trim(section);
  if (s.empty()) throw std::invalid_argument("セクション名が空です");
  if (hasLineBreakOrNul(s) || s.find(']') != std::string_view::npos)
    throw std::invalid_argument("セクション名「" + std::string(s) + "」に使えない文字があります");
}

void checkKeyName(std::string_view key) {
  const std::string_view k = trim(key);
  if (k.empty()) throw std::invalid_argument("キー名が空です");
  // Reading cuts a key at its first "=", and takes a line starting with ";" for a comment and one
  // starting with "[" for a section head, so such a key could not be found again.
  if (hasLineBreakOrNul(k) || k.find('=') != std::string_view::npos || k.front() == ';' || k.front() == '[')
    throw std::invalid_argument("キー名「" + std::string(k) + "」に使えない文字があります");
}

void checkValue(std::string_view value) {
  // The part after a break would be read back as a line of its own, possibly as another key or
  // section.
  if (hasLineBreakOrNul(value)) throw std::invalid_argument("値に改行は書けません");
}

std::string describeErrno(int err) { return std::generic_category().message(err); }

// The bytes of a file. nullopt: the file does not exist. Throws IniError when it exists and
// cannot be read, or is not a regular file.
std::optional<std::string> readBytes(const fs::path& path, IniLinks links) {
  std::error_code ec;
  const bool followed = links == IniLinks::Followed;
  // symlink_status describes the link itself, so the link test below can apply only where links
  // are refused. A followed link whose target is gone counts as a file that does not exist.
  const fs::file_status st = followed ? fs::status(path, ec) : fs::symlink_status(path, ec);
  // Tested ahead of `ec`, which may be set for a missing file too; absence is an ordinary answer
  // here, not an error.
  if (st.type() == fs::file_type::not_found) return std::nullopt;
  if (ec) throw IniError(path, 0, "開けません（" + ec.message() + "）");
  if (st.type() == fs::file_type::symlink) throw IniError(path, 0, "ファイルではなくリンクです");
  if (st.type() == fs::file_type::directory) throw IniError(path, 0, "ファイルではなくフォルダです");
  if (st.type() != fs::file_type::regular) throw IniError(path, 0, "通常のファイルではありません");
  // Non-blocking, and checked again once open: what is opened is what is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followed ? 0 : O_NOFOLLOW));
  if (fd < 0 && errno == ELOOP && !followed) throw IniError(path, 0, "ファイルではなくリンクです");
  if (fd < 0) throw IniError(path, 0, "開けません（" + describeErrno(errno) + "）");
  struct stat opened;
  // fstat asks about the open descriptor, not the name, so it describes the very file the loop
  // below reads.
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    throw IniError(path, 0, "通常のファイルではありません");
  }
  std::string bytes;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close may overwrite errno.
      const int err = errno;
      ::close(fd);
      throw IniError(path, 0, "読めません（" + describeErrno(err) + "）");
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

IniDocument readDocument(const fs::path& path, IniMode mode, IniLinks links) {
  std::optional<std::string> bytes;
  try {
    bytes = readBytes(path, links);
  } catch (const IniError&) {
    // In Profile mode a file that cannot be read looks like an empty one. A missing file gives an
    // empty document in every mode.
    if (mode == IniMode::Profile) return {};
    throw;
  }
  if (!bytes) return {};
  IniDocument doc = IniDocument::fromBytes(*bytes);
  // Strict throws on the first problem of any kind, CheckFile only on a line that could not be
  // decoded, and Profile on none; the problems stay listed in the document.
  for (const IniProblem& p : doc.problems())
    if (mode == IniMode::Strict || (mode == IniMode::CheckFile && p.undecodable))
      throw IniError(path, p.line, p.what);
  return doc;
}

// Shared by all IniFile objects of the process and atomic, so that two threads saving at once get
// different temporary names; the process id tells processes apart.
std::atomic<unsigned> tempCounter{0};

}  // namespace

IniError::IniError(fs::path file, int line, const std::string& problem)
    : std::runtime_error("設定ファイル「" + file.string() + "」" +
                         (line > 0 ? "の " + std::to_string(line) + " 行目" : std::string()) + ": " + problem),
      file_(std::move(file)),
      line_(line) {}

// --- IniDocument ---------------------------------------------------------------------------

IniDocument IniDocument::fromBytes(std::string_view bytes) {
  IniDocument doc;
  if (bytes.substr(0, kBom.size()) == kBom) {
    doc.bom_ = true;
    bytes.remove_prefix(kBom.size());
  }
  // A byte-order mark says UTF-8 outright; otherwise a file that is not UTF-8 throughout is taken
  // for CP932. CP932 never uses CR or LF inside a character, so lines split the same either way.
  const bool utf8 = doc.bom_ || isValidUtf8(bytes);
  // Lines in CP932 are converted to UTF-8 as they are read, so the names and values compared later
  // are UTF-8 whichever encoding the file had, and text() gives them back as UTF-8.
  doc.cp932_ = !utf8;
  bool eolSeen = false;
  bool inSection = false;
  int number = 0;
  std::size_t start = 0;
  // A final line end closes the last line and opens no empty one: "a\nb\n" and "a\nb" both give
  // two lines, and text() ends both with a line end.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    const bool hasEol = end != std::string_view::npos;
    if (!hasEol) end = bytes.size();
    std::string_view raw = bytes.substr(start, end - start);
    start = hasEol ? end + 1 : end;
    const bool crlf = !raw.empty() && raw.back() == '\r';
    if (crlf) raw.remove_suffix(1);
    if (hasEol && !eolSeen) {
      // The first line end found decides for the whole document, so a file with mixed ones comes
      // out uniform when saved.
      doc.eol_ = crlf ? "\r\n" : "\n";
      eolSeen = true;
    }
    ++number;

    std::string text;
    bool decoded = true;
    if (utf8) {
      // Can fail only after a byte-order mark; without one the whole text has already passed this
      // test.
      decoded = isValidUtf8(raw);
      if (decoded) text = std::string(raw);
    } else {
      try {
        text = text::cp932ToUtf8(raw);
      } catch (const text::TextEncodingError&) {
        decoded = false;
      }
    }
    if (!decoded) {
      // The raw bytes are kept so the line holds its place. Both modes that loadForEdit uses throw
      // on such a line, so an edit through IniFile never writes these bytes back among UTF-8 text.
      doc.lines_.push_back({Kind::Undecodable, std::string(raw), {}, {}});
      doc.problems_.push_back({number, "UTF-8 としても Shift-JIS (CP932) としても読めない文字があります", true});
      continue;
    }
    std::string problem;
    Line line = parseLine(std::move(text), inSection, &problem);
    if (line.kind == Kind::Section) inSection = true;
    if (!problem.empty()) doc.problems_.push_back({number, problem, false});
    doc.lines_.push_back(std::move(line));
  }
  return doc;
}

IniDocument::Line IniDocument::parseLine(std::string text, bool inSection, std::string* problem) {
  // `t` points into `text`, so name, key and value are copied out before `text` is moved into the
  // line.
  const std::string_view t = trim(text);
  if (t.empty()) return {Kind::Blank, std::move(text), {}, {}};
  if (t.front() == ';') return {Kind::Comment, std::move(text), {}, {}};
  if (t.front() == '[') {
    // The name runs to the last "]", as the profile functions read it.
    const std::size_t close = t.rfind(']');
    if (close == std::string_view::npos) {
      *problem = "セクション名を閉じる「]」がありません";
      // A head without its bracket starts no section: the keys below it still belong to the
      // section before.
      return {Kind::Malformed, std::move(text), {}, {}};
    }
    // Whatever follows the last bracket is ignored for the name but stays in the line's text: "[a]
    // note" names the section "a".
    std::string name(trim(t.substr(1, close - 1)));
    return {Kind::Section, std::move(text), std::move(name), {}};
  }
  // The first "=" divides the line, so "a = b=c" is the key "a" with the value "b=c".
  const std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) {
    *problem = "「キー=値」の形ではありません";
    return {Kind::Malformed, std::move(text), {}, {}};
  }
  std::string key(trim(t.substr(0, eq)));
  if (key.empty()) {
    *problem = "キー名がありません";
    return {Kind::Malformed, std::move(text), {}, {}};
  }
  if (!inSection) {
    *problem = "最初のセクションより前にキーがあります";
    return {Kind::Malformed, std::move(text), {}, {}};
  }
  // Kept trimmed but with its quotes still on; find() and entries() take them off when the value
  // is asked for.
  std::string value(trim(t.substr(eq + 1)));
  return {Kind::Entry, std::move(text), std::move(key), std::move(value)};
}

// A file may hold several sections of one name, and lookups treat them as one, in file order. The
// indexes hold only until a line is inserted or erased.
std::vector<std::size_t> IniDocument::sectionHeads(std::string_view name) const {
  std::vector<std::size_t> heads;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == Kind::Section && sameName(lines_[i].name, name)) heads.push_back(i);
  return heads;
}

// The end is exclusive: the next head of any name, or the number of lines for the last section.
std::size_t IniDocument::sectionEnd(std::size_t head) const {
  std::size_t i = head + 1;
  while (i < lines_.size() && lines_[i].kind != Kind::Section) ++i;
  return i;
}

const IniDocument::Line* IniDocument::findEntry(std::string_view section, std::string_view key) const {
  // The first match in file order wins, even when a later section of the same name repeats the
  // key. The pointer is into `lines_` and is good until that changes.
  for (std::size_t head : sectionHeads(section))
    for (std::size_t i = head + 1, end = sectionEnd(head); i < end; ++i)
      if (lines_[i].kind == Kind::Entry && sameName(lines_[i].name, key)) return &lines_[i];
  return nullptr;
}

std::optional<std::string> IniDocument::find(std::string_view section, std::string_view key) const {
  const Line* line = findEntry(section, key);
  if (!line) return std::nullopt;
  return unquote(line->value);
}

std::string IniDocument::readString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
  std::optional<std::string> v = find(section, key);
  // The default stands in only for a missing key; a key with an empty value gives the empty
  // string. readInt differs, as it takes the default for both.
  return v ? std::move(*v) : std::string(defaultValue);
}

int IniDocument::readInt(std::string_view section, std::string_view key, int defaultValue) const {
  const std::optional<std::string> v = find(section, key);
  if (!v || v->empty()) return defaultValue;
  // Quotes may have protected blanks at the ends, so the value is trimmed again once they are off.
  std::string_view s = trim(*v);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  // The prefix counts only with a hex digit behind it: "0x1F" is 31, while "0xg" is read as
  // decimal and gives 0 from its first digit.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X') && std::isxdigit(static_cast<unsigned char>(s[2]))) {
    base = 16;
    s.remove_prefix(2);
  }
  long long n = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    // Reading stops at the first character that is no digit of the base: "12abc" gives 12, and
    // "abc" gives 0, not the default.
    n = n * base + d;
    // Holding n at 2147483648 keeps it from overflowing on a long run of digits, and still lets
    // "-2147483648" come out exactly; the same digits without a sign are cut to INT_MAX below.
    if (n > static_cast<long long>(INT_MAX) + 1) {
      n = static_cast<long long>(INT_MAX) + 1;
      break;
    }
  }
  if (negative) n = -n;
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

bool IniDocument::hasSection(std::string_view section) const { return !sectionHeads(section).empty(); }

std::vector<std::string> IniDocument::sections() const {
  std::vector<std::string> names;
  for (const Line& l : lines_) {
    if (l.kind != Kind::Section) continue;
    bool seen = false;
    // Compared without case, so a repeated section is listed once, in its first spelling.
    for (const std::string& n : names) seen = seen || sameName(n, l.name);
    if (!seen) names.push_back(l.name);
  }
  return names;
}

std::vector<IniEntry> IniDocument::entries(std::string_view section) const {
  std::vector<IniEntry> out;
  std::unordered_set<std::string> seen;  // the names as sameName compares them
  for (std::size_t head : sectionHeads(section))
    for (std::size_t i = head + 1, end = sectionEnd(head); i < end; ++i) {
      const Line& l = lines_[i];
      if (l.kind != Kind::Entry) continue;
      // insert reports whether the name is new, so the first of several equal keys is kept, the
      // same one find() returns.
      if (seen.insert(nameKey(l.name)).second) out.push_back({l.name, unquote(l.value)});
    }
  return out;
}

std::vector<std::string> IniDocument::keys(std::string_view section) const {
  std::vector<std::string> out;
  for (IniEntry& e : entries(section)) out.push_back(std::move(e.key));
  return out;
}

bool IniDocument::write(std::string_view section, std::string_view key, std::string_view value) {
  // All three checks come before any line is touched, so a throw leaves the document as it was.
  checkSectionName(section);
  checkKeyName(key);
  checkValue(value);
  const std::string stored = quoteForWrite(value);
  const std::vector<std::size_t> heads = sectionHeads(section);
  for (std::size_t head : heads)
    for (std::size_t i = head + 1, end = sectionEnd(head); i < end; ++i) {
      Line& l = lines_[i];
      if (l.kind != Kind::Entry || !sameName(l.name, key)) continue;
      // Compared in the form a reader gets: with a="1" in the file, writing 1 changes nothing, and
      // the false returned here spares the file a rewrite.
      if (unquote(l.value) == value) return false;
      // The key keeps its spelling in the file; only the value changes.
      l.text = l.name + "=" + stored;
      // Text and value have to change together: lookups read `value`, while the saved file is made
      // from `text`.
      l.value = stored;
      return true;
    }
  Line entry{Kind::Entry, std::string(trim(key)) + "=" + stored, std::string(trim(key)), stored};
  if (!heads.empty()) {
    // After the section's last entry, so that comments and blank lines ahead of the next
    // section stay with it.
    const std::size_t head = heads.front();
    // A section without entries takes the new one directly below its head. Where the name occurs
    // more than once, the first section gets it.
    std::size_t at = head + 1;
    for (std::size_t i = head + 1, end = sectionEnd(head); i < end; ++i)
      if (lines_[i].kind == Kind::Entry) at = i + 1;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    return true;
  }
  // Sets the new section off with a blank line, unless the document is empty or already ends in
  // one.
  if (!lines_.empty() && lines_.back().kind != Kind::Blank) lines_.push_back({Kind::Blank, "", {}, {}});
  const std::string name(trim(section));
  lines_.push_back({Kind::Section, "[" + name + "]", name, {}});
  lines_.push_back(std::move(entry));
  return true;
}

bool IniDocument::deleteKey(std::string_view section, std::string_view key) {
  bool changed = false;
  const std::vector<std::size_t> heads = sectionHeads(section);
  // From the last section back, so that earlier indexes stay valid.
  for (auto h = heads.rbegin(); h != heads.rend(); ++h) {
    // Walks from the section's last line up, so an erase moves only lines already looked at.
    // Repeated keys all go; if one were left, find() would return it from then on.
    for (std::size_t i = sectionEnd(*h); i-- > *h + 1;) {
      if (lines_[i].kind == Kind::Entry && sameName(lines_[i].name, key)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      }
    }
  }
  return changed;
}

bool IniDocument::deleteSection(std::string_view section) {
  const std::vector<std::size_t> heads = sectionHeads(section);
  for (auto h = heads.rbegin(); h != heads.rend(); ++h) {
    const std::size_t head = *h;
    const std::size_t end = sectionEnd(head);
    // `cut` ends up behind the last line that is neither blank nor comment, then behind the blanks
    // after it. For head, a=1, blank, ;note the first three go and the note stays for the section
    // that follows.
    std::size_t cut = head + 1;
    for (std::size_t i = head + 1; i < end; ++i)
      if (lines_[i].kind != Kind::Blank && lines_[i].kind != Kind::Comment) cut = i + 1;
    // The blank lines that separated the section from what follows go with it.
    while (cut < end && lines_[cut].kind == Kind::Blank) ++cut;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(head), lines_.begin() + static_cast<std::ptrdiff_t>(cut));
  }
  return !heads.empty();
}

bool IniDocument::replaceSection(std::string_view section, const std::vector<IniEntry>& entries) {
  checkSectionName(section);
  // The new lines are complete before the old section is deleted, so a name or value that is
  // refused throws with the old section still in place.
  std::vector<Line> added;
  added.reserve(entries.size() + 1);
  const std::string name(trim(section));
  added.push_back({Kind::Section, "[" + name + "]", name, {}});
  for (const IniEntry& e : entries) {
    checkKeyName(e.key);
    checkValue(e.value);
    const std::string stored = quoteForWrite(e.value);
    added.push_back({Kind::Entry, std::string(trim(e.key)) + "=" + stored, std::string(trim(e.key)), stored});
  }
  // Every section of this name goes and a single one is added at the end of the document, wherever
  // the old ones stood. The result is true even for unchanged entries, so edit() saves each time.
  deleteSection(section);
  if (!lines_.empty() && lines_.back().kind != Kind::Blank) lines_.push_back({Kind::Blank, "", {}, {}});
  lines_.insert(lines_.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
  return true;
}

std::string IniDocument::text() const {
  std::string out;
  if (bom_) out += kBom;
  for (const Line& l : lines_) {
    out += l.text;
    out += eol_;
  }
  return out;
}

// --- IniFile -------------------------------------------------------------------------------

IniFile::IniFile(fs::path path, IniMode mode, IniLinks links) : path_(std::move(path)), mode_(mode), links_(links) {}

IniDocument IniFile::load() const { return readDocument(path_, mode_, links_); }

std::optional<std::string> IniFile::find(std::string_view section, std::string_view key) const {
  return load().find(section, key);
}
std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  return load().readString(section, key, defaultValue);
}
int IniFile::readInt(std::string_view section, std::string_view key, int defaultValue) const {
  return load().readInt(section, key, defaultValue);
}
bool IniFile::hasSection(std::string_view section) const { return load().hasSection(section); }
std::vector<std::string> IniFile::sections() const { return load().sections(); }
std::vector<std::string> IniFile::keys(std::string_view section) const { return load().keys(section); }
std::vector<IniEntry> IniFile::entries(std::string_view section) const { return load().entries(section); }

IniDocument IniFile::loadForEdit() const {
  // Profile mode is raised to CheckFile for edits: it reads an unreadable file as empty, and
  // saving after that would replace the real content with little more than the new entry.
  return readDocument(path_, mode_ == IniMode::Strict ? IniMode::Strict : IniMode::CheckFile, links_);
}

void IniFile::edit(const std::function<bool(IniDocument&)>& change) const {
  IniDocument doc = loadForEdit();
  bool changed;
  try {
    // The callback tells whether it changed anything; on false nothing is saved, so deleting a key
    // that is not there neither touches nor creates the file.
    changed = change(doc);
  } catch (const std::invalid_argument& e) {
    throw IniError(path_, 0, e.what());
  }
  if (changed) save(doc);
}

void IniFile::write(std::string_view section, std::string_view key, std::string_view value) const {
  edit([&](IniDocument& d) { return d.write(section, key, value); });
}
void IniFile::deleteKey(std::string_view section, std::string_view key) const {
  edit([&](IniDocument& d) { return d.deleteKey(section, key); });
}
void IniFile::deleteSection(std::string_view section) const {
  edit([&](IniDocument& d) { return d.deleteSection(section); });
}

void IniFile::replaceSection(std::string_view section, const std::vector<IniEntry>& entries) const {
  edit([&](IniDocument& d) { return d.replaceSection(section, entries); });
}

void IniFile::save(const IniDocument& doc) const {
  const std::string text = doc.text();
  std::error_code ec;
  // Through a link, the file it names is the one replaced, and the link stays; where links are
  // refused, a link put at the name since the file was read is replaced itself.
  fs::path target = path_;
  if (links_ == IniLinks::Followed && fs::is_symlink(path_, ec)) {
    // The rename at the end replaces whatever stands at its target name, so it has to be given the
    // real file; given the link, it would put an ordinary file in the link's place.
    fs::path resolved = fs::canonical(path_, ec);
    if (!ec) target = resolved;
  }
  // A new file gets the usual mode less the umask; a rewritten one keeps its own.
  ::mode_t mode = 0666;
  struct stat st;
  // stat follows links, so where links are refused a link at the name is not asked for its mode,
  // and the new file gets the default one.
  const bool existed = (links_ == IniLinks::Followed || !fs::is_symlink(target, ec)) && ::stat(target.c_str(), &st) == 0;
  // Keeps the permission bits with set-id and sticky, and drops the bits for the file type.
  if (existed) mode = st.st_mode & 07777;

  fs::path temp = target;
  // Made beside the target, so both are in one folder and the rename need not cross file systems.
  temp += "." + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++) + ".tmp";
  // O_EXCL makes the open fail if the temporary name is taken, instead of writing into what is
  // there. The umask is applied to `mode` here, which is why a rewritten file has its mode set
  // again below.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) throw IniError(path_, 0, "書き込めません（" + describeErrno(errno) + "）");
  // In a folder shared through its group (a plan data set in the server root) the file is the
  // folder's group's, whatever the user's own group, as everything made there
  // (files/disk/shared_rights.h); the group first, as a change of group may take a bit away.
  struct stat folder {};
  const bool inFolder = ::stat((target.has_parent_path() ? target.parent_path() : fs::path(".")).c_str(), &folder) == 0;
  if (inFolder) platform::files::disk::takeFoldersGroup(fd, folder);
  if (existed) (void)::fchmod(fd, mode);  // on failure the umask's result stands
  std::size_t done = 0;
  int err = 0;
  while (done < text.size()) {
    // A write may take fewer bytes than it is given, so the loop goes on from `done` until the
    // whole text is out.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // The content is to reach the disk before the rename; otherwise a crash could leave the target's
  // name on a file whose data was never stored.
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  // The descriptor is closed in every case, but its error counts only if none came before, so the
  // first cause is the one reported.
  if (::close(fd) != 0 && err == 0) err = errno;
  // The rename swaps the files in one step: someone opening the target gets either the old content
  // or the new, never half of it. After any earlier error it is not tried, and the old file stays.
  if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    throw IniError(path_, 0, "書き込めません（" + describeErrno(err) + "）");
  }
}

}  // namespace platform::config
