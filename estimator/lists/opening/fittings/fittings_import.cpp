/*
 * Finds another product's project databases through saved server names and copies their fittings
 * into 建具開口リスト. The steps feed each other: vedoServers offers names, connectVedo turns one into a
 * data folder, vedoFolders and vedoProjects list what lies below it, and importFittings takes one
 * project file. The source is read completely before the write transaction begins. Connection and
 * import failures come back as a message in the result, whereas vedoFolders throws when a folder
 * cannot be listed.
 */
#include "estimator/lists/opening/fittings/fittings_import.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <system_error>

#include "estimator/lists/opening/opening_list.h"
#include "estimator/shell/plan_sets/data_set_chooser.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"
#include "estimator/shell/sjis_text.h"
#include "platform/db/transaction_scope.h"

namespace estimator::lists::opening::fittings {

namespace db = platform::db;
namespace fs = std::filesystem;

const std::array<VedoVersion, 3>& vedoVersions() {
  static const std::array<VedoVersion, 3> versions = {{
      {"ZAV5", "Vedo55", "ZAV5SVVedo\\Vedo55\\DATA", "ZAV5SVVedo", "Vedo Ver.5.5", "V55_", "Vedo55ServeGroup"},
      {"ZAV6", "Vedo", "ZAV6SVVedo\\Vedo\\DATA", "ZAV6SVVedo", "Vedo Ver.6.0", "V60_", "Vedo60ServeGroup"},
      {"ZAV7", "Vedo", "ZAV7SVVedo\\Vedo\\DATA", "ZAV7SVVedo", "Vedo Ver.7.0", "V70_", "Vedo70ServeGroup"},
  }};
  return versions;
}

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool isLocalName(std::string_view name) { return lower(shell::trimSpaces(name)) == "(local)"; }

void addServers(std::vector<std::string>& out, const platform::config::UserSettings& settings, std::string_view app,
                std::string_view section) {
  for (const auto& e : settings.entries(app, section)) {
    const std::string name = shell::trimSpaces(e.value);
    if (name.empty() || isLocalName(name)) continue;
    // The successive calls share out, so a name found in an earlier section is not repeated. The
    // comparison is exact: names that differ in case stay separate.
    if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
  }
}

// A "\" folder of the product as a path below base.
fs::path below(const fs::path& base, std::string_view folder) {
  // Split by hand because a backslash is an ordinary character in paths outside Windows. Empty
  // parts are skipped, so a leading or doubled separator adds nothing; "ZAV6SVVedo\Vedo\DATA" adds
  // three levels to base.
  fs::path p = base;
  std::string part;
  for (char c : folder) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) p /= part;
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) p /= part;
  return p;
}

}  // namespace

std::vector<std::string> vedoServers(const platform::config::UserSettings& settings, const VedoVersion& version) {
  std::vector<std::string> out;
  addServers(out, settings, std::string(version.productKey) + "\\" + version.subKey, "ServerGroup");
  addServers(out, settings, project::kSettingsApp, version.serverSection);
  if (out.empty()) addServers(out, settings, project::kSettingsApp, "ServerGroup");
  return out;
}

void rememberServer(platform::config::UserSettings& settings, const VedoVersion& version, const std::string& server) {
  const auto entries = settings.entries(project::kSettingsApp, version.serverSection);
  for (const auto& e : entries)
    if (lower(shell::trimSpaces(e.value)) == lower(shell::trimSpaces(server))) return;
  settings.set(project::kSettingsApp, version.serverSection, "ServerName" + std::to_string(entries.size()), server);
}

VedoConnection connectVedo(const project::ServerDirectory& servers, const VedoVersion& version, std::string_view server) {
  VedoConnection c;
  const std::string name = shell::trimSpaces(server);
  if (name.empty()) {
    c.message = kNoServerText;
    return c;
  }
  // An instance name is cut off: "PC1\SQL" gives "PC1". Without a backslash find returns npos and
  // substr keeps the whole name.
  const std::string host = name.substr(0, name.find('\\'));
  const bool local = isLocalName(name) || servers.isThisComputer(host);
  const fs::path root = local ? servers.localRoot : servers.rootOfHost(host);
  std::string drive;
  // A missing root, a missing file and a failed query all end as an empty drive, and so does a
  // 基本情報 without rows; the test below then gives one message for all of them.
  try {
    if (root.empty()) throw std::runtime_error("no server root");
    const fs::path basic = root / (std::string(version.prefix) + "Vedo基本情報.mdf");
    std::error_code ec;
    if (!fs::is_regular_file(basic, ec)) throw std::runtime_error("no basic information");
    db::Connection info = db::Connection::openReader(basic);
    const auto rows = info.query("SELECT ServerDrive FROM 基本情報");
    if (!rows.empty()) drive = shell::trimSpaces(db::asText(rows[0][0]));
  } catch (const std::exception&) {
    drive.clear();
  }
  if (drive.empty()) {
    c.message = kCannotConnectText;
    return c;
  }
  // The drive enters the path for a local server alone; for another host it serves as proof that
  // the basic information could be read.
  c.dataFolder = below(local ? fs::path(drive) : root, version.dataFolder);
  std::error_code ec;
  if (!fs::is_directory(c.dataFolder, ec)) {
    c.message = std::string("指定したサーバーは、'") + version.share + "'が共有されていないか、存在しません。";
    c.dataFolder.clear();
    return c;
  }
  c.ok = true;
  return c;
}

std::vector<VedoFolder> vedoFolders(const fs::path& dataFolder) {
  std::vector<VedoFolder> out{{dataFolder, "DATA", 0}};
  std::vector<fs::path> found;
  for (fs::recursive_directory_iterator it(dataFolder), end; it != end; ++it) {
    std::error_code ec;
    // The product keeps its paths in Shift-JIS: a full-width character takes two bytes there.
    if (it->is_directory(ec) && shell::Len_B(it->path().string()) < 256) found.push_back(it->path());
  }
  // Paths compare element by element, which puts a folder directly before its own subfolders, as
  // an indented list needs.
  std::sort(found.begin(), found.end());
  for (const fs::path& p : found) {
    const fs::path rel = fs::relative(p, dataFolder);
    const int depth = static_cast<int>(std::distance(rel.begin(), rel.end()));
    out.push_back({p, p.filename().string(), depth});
  }
  return out;
}

std::vector<VedoProject> vedoProjects(const fs::path& folder) {
  std::vector<VedoProject> out;
  std::error_code ec;
  // Listing errors go to ec instead of being thrown: a folder that cannot be opened gives an empty
  // list.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || lower(it->path().extension().string()) != ".mdf") continue;
    out.push_back({it->path().stem().string(), shell::plan_sets::fileDateText(it->path())});
  }
  std::sort(out.begin(), out.end(), [](const VedoProject& a, const VedoProject& b) {
    // Dates in YYYY/MM/DD form have a fixed width, so comparing them as text orders them by time.
    return a.date != b.date ? a.date > b.date : a.name < b.name;
  });
  return out;
}

std::optional<std::string> listNumber(const db::Value& v, std::size_t width) {
  std::string text;
  if (db::isNull(v)) return std::string(width, ' ');
  std::optional<double> number;
  if (std::holds_alternative<std::string>(v)) {
    text = db::asText(v);
    number = shell::parseNumericText(text);
    if (!number) {
      // A text refused as it stands is tried again without blanks, "1 200" as "1200"; if it is
      // still no number, it goes on without them.
      text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
      number = shell::parseNumericText(text);
    }
  } else {
    number = db::asDouble(v);
  }
  if (number) {
    // Keeps the cast to long long in range. With the default rounding mode, 2.5 then becomes 2 and
    // 3.5 becomes 4.
    if (std::fabs(*number) >= 1e15) return std::nullopt;
    text = std::to_string(static_cast<long long>(std::nearbyint(*number)));  // halves to even
  }
  const std::size_t chars = shell::lookups::charCount(text);
  // Must come before the subtraction below, which is unsigned and would wrap for a text that is
  // too wide. With width 6, "1200" gets two blanks in front.
  if (chars > width) return std::nullopt;
  return std::string(width - chars, ' ') + text;
}

FittingsOutcome importFittings(db::Connection& project, const fs::path& source, const std::function<void(int)>& progress) {
  FittingsOutcome out;
  int last = 0;
  try {
    last = static_cast<int>(db::asInt(project.query("SELECT COALESCE(MAX(キー), 0) FROM 建具開口リスト")[0][0], 0));
  } catch (const std::exception& e) {
    out.message = std::string("現在ＤＢオープンエラー\n") + e.what();
    return out;
  }
  db::Rows rows;
  try {
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) throw std::runtime_error(source.filename().string() + " がありません");
    db::Connection vedo = db::Connection::openReader(source);
    try {
      // NOT EXISTS keeps a row when no row of the same mark has a smaller (キー２, キー１): for one mark
      // at (2, 1) and (1, 5), the row at (1, 5) stays.
      rows = vedo.query(
          "SELECT 建具記号, 本体巾, 本体高さ, 建具形状, 本体増減巾, 本体増減高さ FROM O_建具拾1 AS t"
          " WHERE NOT EXISTS (SELECT 1 FROM O_建具拾1 AS u WHERE u.建具記号 = t.建具記号"
          " AND (u.キー２ < t.キー２ OR (u.キー２ = t.キー２ AND u.キー１ < t.キー１)))"
          " ORDER BY t.キー２, t.キー１");
    } catch (const std::exception& e) {
      out.message = std::string("参照ＤＢオープンエラー\n") + e.what();
      return out;
    }
  } catch (const std::exception& e) {
    // A file that is there but is no database of the product cannot be opened as the reference.
    std::error_code ec;
    out.message = std::string(fs::is_regular_file(source, ec) ? "参照ＤＢオープンエラー\n" : "ＤＢ接続エラー\n") + e.what();
    return out;
  }
  try {
    db::TransactionScope tx(project);
    auto insert = project.prepare(
        "INSERT INTO 建具開口リスト (キー, ＳＥＱ, 区分Ｗ５, 記号, 寸法Ｗ, 寸法Ｈ, 行色属性, 建具形状, 寸法Ａ, 寸法Ｂ)"
        " VALUES (?1, '    ', 'W5', ?2, ?3, ?4, NULL, ?5, ?6, ?7)");
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto r = rows[i];
      // With last at 9990 and 20 rows, the first nine take 9991 to 9999; at i = 9 the key is
      // 10000, so skipped becomes 11. The break still reaches the commit, and the outcome is ok
      // with a message set.
      const int key = last + static_cast<int>(i) + 1;
      if (key > kLastOpeningKey) {
        out.skipped = static_cast<int>(rows.size() - i);
        out.message = kKeyLimitText;
        break;
      }
      const std::string mark = db::asText(r[0]);
      auto field = [&](std::size_t c, const char* column, std::size_t width) {
        const auto text = listNumber(r[c], width);
        // Throwing abandons the whole transaction, so one value that is too wide stops the import
        // instead of being cut short.
        if (!text)
          throw std::runtime_error(std::string(column) + " が " + std::to_string(width) + " 桁に収まりません（建具記号 " + mark + "）");
        return db::Value(*text);
      };
      insert.executeWith({db::val(key), db::Value(shell::lookups::fixedChars(mark, 6)), field(1, "本体巾", 6),
                          field(2, "本体高さ", 6), field(3, "建具形状", 2), field(4, "本体増減巾", 6), field(5, "本体増減高さ", 6)});
      ++out.written;
      // Whole percent, rounded down: three rows report 33, 66 and 100. The 100 comes before the
      // commit, so it does not yet mean that the rows are kept.
      if (progress) progress(static_cast<int>((i + 1) * 100 / rows.size()));
    }
    tx.commit();
  } catch (const std::exception& e) {
    // The counts were raised as rows went in; those rows are not committed, so both return to 0.
    out.written = 0;
    out.skipped = 0;
    out.message = std::string("レコードエラー\n") + e.what();
    return out;
  }
  out.ok = true;
  return out;
}

}  // namespace estimator::lists::opening::fittings
