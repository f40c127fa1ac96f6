/*
 * Turns the embedded schema files into SQL scripts, single CREATE statements and parsed table
 * definitions. Text comes in through embeddedFile and filesUnder, standardsStatement wraps a bare
 * column list into a whole statement, and masterScript and projectScript join the pieces. The
 * definition lookups parse those scripts and keep the results in static caches behind mutexes, so
 * the schema counts as fixed while the program runs. When several sources of the template hold the
 * same table name, the project script wins, then the standards lists, then the shared tables;
 * parseDefinitions and findTemplateTable must keep the same order.
 */
#include "estimator/data/schema.h"

#include <map>
#include <mutex>

#include <algorithm>
#include <stdexcept>

#include "estimator/data/embedded.h"

namespace estimator::data {

namespace {

constexpr std::string_view kIncludeDirective = "--! include ";
constexpr std::string_view kKeyDirective = "--! key: ";

// Drops the folder and the last extension: "standards/X.sql" gives "X", and a name without a dot
// comes back whole.
std::string stem(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string_view required(const std::string& path) {
  auto f = embeddedFile(path);
  if (!f) throw std::runtime_error("schema file missing from the program: " + path);
  return *f;
}

// The folder must be given with its closing slash: the search for another '/' starts right behind
// it, which leaves out files in deeper folders. The order is that of embeddedFiles().
std::vector<std::string> filesUnder(std::string_view folder, std::string_view ext) {
  std::vector<std::string> out;
  for (const EmbeddedFile& f : embeddedFiles())
    if (f.path.starts_with(folder) && f.path.ends_with(ext) && f.path.find('/', folder.size()) == std::string_view::npos)
      out.emplace_back(f.path);
  return out;
}

}  // namespace

std::optional<std::string_view> embeddedFile(std::string_view path) {
  // The binary search relies on embeddedFiles() being sorted by path in string_view order; an
  // entry out of place could be missed. lower_bound gives the first path not less than the wanted
  // one, hence the equality test after it.
  const auto files = embeddedFiles();
  const auto it = std::lower_bound(files.begin(), files.end(), path,
                                   [](const EmbeddedFile& f, std::string_view p) { return f.path < p; });
  if (it != files.end() && it->path == path) return it->content;
  return std::nullopt;
}

const std::vector<std::string>& masterNames() {
  static const std::vector<std::string> names = {
      "ＲＣロス率マスター", "ＲＣ名称マスター", "ＲＣ構造マスター",   "ＲＣ単重マスター", "ＲＣ定尺マスター",
      "ＲＣ定着マスター",   "ＲＣ部位別基準マスター", "ＲＣ用途マスター", "ＲＣエラーファイル", "ＲＣ基本情報",
      "ＲＣフックマスター", "ＲＣ単位マスター", "ＲＣ土工事マスター", "ＲＣ基準値マスター"};
  return names;
}

std::string databaseName(std::string_view name) { return "Q80_" + std::string(name); }

std::string_view templateName() { return "ＲＣ空ＤＢ"; }

std::vector<std::string> standardsTables() {
  std::vector<std::string> out;
  for (const std::string& p : filesUnder("schema/standards/", ".sql")) out.push_back(stem(p));
  return out;
}

std::string standardsStatement(std::string_view table, bool forMaster) {
  const std::string path = "schema/standards/" + std::string(table) + ".sql";
  const std::string_view text = required(path);
  // A list without a key directive is a single-row table. Other lines starting with "--" are left
  // out of the body.
  std::string key = "single-row";
  std::string body;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    if (line.starts_with(kKeyDirective)) key = std::string(line.substr(kKeyDirective.size()));
    else if (!line.starts_with("--")) {
      body += line;
      body += '\n';
    }
    pos = end + 1;
  }
  while (!body.empty() && (body.back() == '\n' || body.back() == ' ')) body.pop_back();
  const std::string t(table);
  std::string keyColumn, keyList;
  // A single-row list gets its key column added: 計算基準 for a master, キー for a project. With a key
  // directive of "a, b" the master's key is (計算基準, a, b) and the project's (a, b); a and b must
  // then be columns of the list itself, since none are added for them.
  if (key == "single-row") {
    keyColumn = forMaster ? "  計算基準 tinyint NOT NULL,\n" : "  キー smallint NOT NULL,\n";
    keyList = forMaster ? "計算基準" : "キー";
  } else {
    keyColumn = forMaster ? "  計算基準 tinyint NOT NULL,\n" : "";
    keyList = forMaster ? "計算基準, " + key : key;
  }
  // The list's last column must carry no comma, because the constraint brings its own. The
  // constraint starts on a new line, so a "--" remark behind the last column cannot swallow it.
  // There is no closing semicolon; masterScript adds one when it joins statements.
  return "CREATE TABLE " + t + " (\n" + keyColumn + body + "\n  , CONSTRAINT PK_" + t + " PRIMARY KEY (" + keyList +
         ")\n)";
}

std::string projectScript() {
  std::string out;
  // project.sql may be absent, unlike the files listed after it. The line break added after each
  // file keeps its last line apart from the next file's first.
  if (auto f = embeddedFile("schema/project.sql")) out += std::string(*f) + "\n";
  for (const std::string& p : filesUnder("schema/project/", ".sql")) out += std::string(required(p)) + "\n";
  return out;
}

std::vector<SharedTable> sharedTables() {
  std::vector<SharedTable> out;
  for (const std::string& p : filesUnder("schema/shared/", ".sql")) {
    for (const std::string& s : splitStatements(required(p)))
      if (auto t = parseCreateTable(s)) out.push_back({t->name, s});
  }
  return out;
}

std::string masterScript(std::string_view masterName) {
  // The name is checked before it becomes part of a path, so an unknown master is an
  // invalid_argument, while a listed one without its file is the runtime_error of required().
  const auto& names = masterNames();
  if (std::find(names.begin(), names.end(), masterName) == names.end())
    throw std::invalid_argument("not a master: " + std::string(masterName));
  const std::string_view text = required("schema/masters/" + std::string(masterName) + ".sql");
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    // The directive counts only at the very start of a line. Included text is appended without
    // being scanned, so an include line inside a shared file would stay a plain SQL comment.
    if (line.starts_with(kIncludeDirective)) {
      const std::string target(line.substr(kIncludeDirective.size()));
      if (target.starts_with("standards/")) {
        out += standardsStatement(stem(target), true) + ";\n";
      } else if (target.starts_with("shared/")) {
        out += std::string(required("schema/" + target)) + "\n";
      } else {
        throw std::runtime_error("unknown include in " + std::string(masterName) + ": " + target);
      }
    } else {
      out += line;
      out += '\n';
    }
    pos = end + 1;
  }
  return out;
}

namespace {

std::vector<TableDef> parseDefinitions(std::string_view kind) {
  if (kind == templateName()) {
    std::vector<TableDef> out = tablesOf(projectScript());
    // Looks at the list as it grows, so a standards table added below also keeps out a shared
    // table of the same name. Names are compared by nameKey, not by their spelling.
    auto has = [&](std::string_view name) {
      return std::any_of(out.begin(), out.end(), [&](const TableDef& t) { return nameKey(t.name) == nameKey(name); });
    };
    for (const std::string& t : standardsTables())
      if (!has(t)) out.push_back(*parseCreateTable(standardsStatement(t, false)));
    for (const SharedTable& s : sharedTables())
      if (!has(s.name)) out.push_back(*parseCreateTable(s.statement));
    return out;
  }
  return tablesOf(masterScript(kind));
}

// The schema files are built in: each kind's tables are parsed once (an upgrade asks for a
// table's definition at every step).
const std::vector<TableDef>& cachedDefinitions(std::string_view kind) {
  // The lock is held while parsing, so two threads cannot parse the same kind twice. The reference
  // returned stays valid after the lock is released, because map nodes do not move and no entry is
  // erased or changed. An unknown kind throws before emplace and leaves nothing in the cache.
  static std::mutex mutex;
  static std::map<std::string, std::vector<TableDef>, std::less<>> cache;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = cache.find(kind);
  if (it == cache.end()) it = cache.emplace(std::string(kind), parseDefinitions(kind)).first;
  return it->second;
}

// One table of the template, found as the whole list would find it (its own tables, then the
// standards lists, then the shared tables; the first of a name) but parsing only that table: a
// run asks for the input tables it checks, and parsing all of them was a third of its first check.
std::optional<TableDef> findTemplateTable(const std::string& key) {
  // The project script is split once, on the first call, and only the names are read then; a
  // statement is parsed when its key is asked for. The key passed in must already have gone
  // through nameKey.
  static const std::vector<std::pair<std::string, std::string>> statements = [] {
    std::vector<std::pair<std::string, std::string>> out;  // the created table's key, the statement
    for (std::string& s : splitStatements(projectScript())) {
      const std::string name = createdTableName(s);
      if (!name.empty()) out.emplace_back(nameKey(name), std::move(s));
    }
    return out;
  }();
  for (const auto& [k, statement] : statements)
    if (k == key)
      if (auto t = parseCreateTable(statement)) return t;
  for (const std::string& t : standardsTables())
    if (nameKey(t) == key) return *parseCreateTable(standardsStatement(t, false));
  for (const SharedTable& s : sharedTables())
    if (nameKey(s.name) == key) return *parseCreateTable(s.statement);
  return std::nullopt;
}

}  // namespace

// Hands out a copy, so a caller may change its list without touching the cache.
std::vector<TableDef> tableDefinitions(std::string_view kind) { return cachedDefinitions(kind); }

std::optional<TableDef> tableDefinition(std::string_view kind, std::string_view table) {
  const std::string key = nameKey(table);
  if (kind == templateName()) {
    // A table that is not found is remembered too, as an empty optional, so asking again for a
    // name the template lacks does not repeat the search.
    static std::mutex mutex;
    static std::map<std::string, std::optional<TableDef>, std::less<>> found;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = found.find(key);
    if (it == found.end()) it = found.emplace(key, findTemplateTable(key)).first;
    return it->second;
  }
  for (const TableDef& t : cachedDefinitions(kind))
    if (nameKey(t.name) == key) return t;
  return std::nullopt;
}

}  // namespace estimator::data
