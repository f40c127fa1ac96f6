/*
 * Turns an exchange file of this or an older version into a new project. importProject does every
 * check of names, folders and register before it unpacks anything, then hands createNewProject a
 * fill function that loads the text inside one transaction. There readExchange drives a Loader,
 * which empties each table named in the file and inserts its rows; the older layouts are then
 * converted and the result tables emptied. Refusals and failures are shown to the user where they
 * are found and come back as a code, so callers add no message of their own.
 */
#include "estimator/project/exchange/project_import.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <random>

#include "estimator/project/exchange/column_values.h"
#include "estimator/project/exchange/exchange_format.h"
#include "estimator/project/exchange/private_folder.h"
#include "estimator/project/exchange/sql_names.h"
#include "estimator/project/exchange/exchange_reader.h"
#include "estimator/project/exchange/old_version_conversion.h"
#include "estimator/project/operations/lzh_helpers.h"
#include "estimator/project/operations/project_copy.h"
#include "estimator/project/operations/run_messages.h"
#include "estimator/project/project_register.h"
#include "estimator/project/project_files.h"
#include "estimator/data/schema.h"
#include "platform/archive/lha.h"
#include "platform/faults/kill_point.h"
#include "platform/text/utf8.h"
#include "platform/text/utf8_path.h"
#include "platform/text/width.h"

namespace estimator::project::exchange {

namespace fs = std::filesystem;
using platform::db::Connection;
using platform::db::Value;
using shell::PromptIcon;

namespace {



// One string per code point, so that positions in a file name count characters, not bytes: a kanji
// of three UTF-8 bytes is one element.
std::vector<std::string> codePoints(std::string_view s) {
  std::vector<std::string> out;
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t at = pos;
    platform::text::nextCodePoint(s, pos);
    out.emplace_back(s.substr(at, pos - at));
  }
  return out;
}

// Serves as both the handler of the sections and the fixer of their rows, because the row
// conversion needs the column count that header() noted. For each section table() must come first,
// then header(), then the rows.
class Loader : public ExchangeHandler, public RowFix {
 public:
  Loader(Connection& db, int mode) : db_(db), mode_(mode) {
    // Folded name to the database's own spelling, so a file that writes a table name in another
    // form still finds it. Where two names fold alike, the first one listed stays.
    for (const std::string& t : db_.tableNames()) tables_.emplace(names::folded(t), t);
  }

  void table(const std::string& name) override {
    const auto it = tables_.find(names::folded(name));
    if (it == tables_.end()) throw ExchangeReadError("[" + name + "] はこの物件にないテーブルです。");
    fileTable_ = name;
    table_ = it->second;
    // The statement belongs to the previous section's table; header() prepares the one for this
    // table.
    insert_.reset();
    // Zero means that no header of this section has been seen yet.
    sectionColumns_ = 0;
    // The file's rows replace what the new project was created with. A second section of the same
    // table would likewise drop the rows of the first.
    db_.exec("DELETE FROM " + names::quoted(table_));
  }

  // Pairs the table's columns with the file's by folded name and prepares the insert. The table's
  // columns lead: a file column the table lacks is ignored, and a table column the file lacks is
  // still inserted, with the filler that value() gives it. May run again within a section when a
  // row's conversion has added columns.
  void header(const std::vector<std::string>& columns, const std::vector<int>& codes) override {
    // The section's own count, before a row's conversion adds to it.
    if (sectionColumns_ == 0) sectionColumns_ = columns.size();
    fileColumns_ = columns;
    fileCodes_ = codes;
    targets_.clear();
    std::string sql = "INSERT INTO " + names::quoted(table_) + " (", values;
    for (const std::string& c : db_.columnNames(table_)) {
      TargetColumn t;
      t.name = c;
      const std::string declared = db_.declaredType(table_, c);
      // A declared type without a known code is handled as variable-length text.
      t.code = typeCodeOf(declared).value_or(kVarChar);
      t.width = declaredWidth(declared);
      const std::string f = names::folded(c);
      // With duplicate names in the file the first column wins.
      for (std::size_t i = 0; i < columns.size(); ++i)
        if (names::folded(columns[i]) == f) {
          t.field = static_cast<int>(i);
          break;
        }
      sql += (targets_.empty() ? "" : ", ") + names::quoted(c);
      values += targets_.empty() ? "?" : ", ?";
      targets_.push_back(std::move(t));
    }
    insert_ = db_.prepare(sql + ") VALUES (" + values + ")");
    keyField_ = -1;
    markField_ = -1;
    // The key that messages show is simply the section's first column; 記号 is added to it where the
    // section has one.
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (keyField_ < 0) keyField_ = static_cast<int>(i);
      if (markField_ < 0 && names::folded(columns[i]) == names::folded("記号")) markField_ = static_cast<int>(i);
    }
    // Sized once here and reused by each row; row() overwrites every element, so no value carries
    // over from the row before.
    values_.assign(targets_.size(), Value{});
  }

  void row(std::vector<std::string>& fields, std::uint64_t n) override {
    // Outside the try on purpose of kind: an error in converting a value keeps its own failure
    // kind, and only an insert the database rejects becomes RowRefused, which loadFailurePrompt
    // shows differently.
    for (std::size_t i = 0; i < targets_.size(); ++i) values_[i] = value(targets_[i], fields, n);
    try {
      insert_->executeWith(values_);
    } catch (const std::exception& e) {
      throw ExchangeReadError(where(fields, n) + "行を追加できません。\n" + e.what()).as(ReadFailure::RowRefused);
    }
  }

  void apply(const std::string& table, std::vector<std::string>& columns, std::vector<int>& codes,
             std::vector<std::string>& fields) override {
    // Passes the section's original count, not columns.size(). In a 37-column section the first
    // row's conversion brings columns to 39, yet the second row still arrives with 37 fields and
    // must be converted as well. Mode 8 files are already in the current layout.
    if (mode_ != 8 && (table == "雑拾い" || table == "雑拾いＡ")) convertMiscRow(sectionColumns_, columns, codes, fields);
  }

 private:
  // Start of an error message that lets the user find the row in the file, such as "12行目 [雑拾い] "
  // followed by the first column and its value. The bounds are checked because a message must be
  // possible for a short row too.
  std::string where(const std::vector<std::string>& fields, std::uint64_t n) const {
    std::string w = std::to_string(n) + "行目 [" + fileTable_ + "]";
    if (keyField_ >= 0 && static_cast<std::size_t>(keyField_) < fields.size())
      w += " " + fileColumns_[static_cast<std::size_t>(keyField_)] + "=" + fields[static_cast<std::size_t>(keyField_)];
    // When 記号 is itself the first column it has been written already.
    if (markField_ >= 0 && markField_ != keyField_ && static_cast<std::size_t>(markField_) < fields.size())
      w += " 記号=" + fields[static_cast<std::size_t>(markField_)];
    return w + " ";
  }

  // The value to bind for one table column. A missing column or a field reading Null becomes
  // blanks of the declared width for text, so a width of 4 gives four spaces, and a database null
  // for other types or text without a width.
  Value value(const TargetColumn& t, const std::vector<std::string>& fields, std::uint64_t n) const {
    const bool blankFill = (t.code == kVarChar || t.code == kNVarChar) && t.width > 0;
    if (t.field < 0 || fields[static_cast<std::size_t>(t.field)] == "Null")
      return blankFill ? Value(std::string(static_cast<std::size_t>(t.width), ' ')) : Value{};
    const std::string text = valueText(fields[static_cast<std::size_t>(t.field)], fileCodes_[static_cast<std::size_t>(t.field)]);
    return columnValue(t, text, true, where(fields, n));
  }

  Connection& db_;
  int mode_;
  std::map<std::string, std::string> tables_;
  std::string fileTable_, table_;
  std::size_t sectionColumns_ = 0;
  std::vector<std::string> fileColumns_;
  std::vector<int> fileCodes_;
  std::vector<TargetColumn> targets_;
  std::optional<platform::db::Statement> insert_;
  std::vector<Value> values_;
  int keyField_ = -1, markField_ = -1;
};


// Tables of calculated results. They are emptied after a load, which is why the closing message
// asks the user to recalculate.
const char* const kResultTables[] = {"階構成表", "小口型枠", "単重アンマッチ", "定尺集計", "派生", "計算", "部位別集計",
                                     "階別集計", "部位階別集計", "部材別集計", "雑資料計算", "雑資料鉄筋明細", "床資料計算",
                                     "床資料鉄筋明細", "部位別集計定尺", "壁スリット", "定着プレート計算",
                                     "定着プレート部位階別集計", "階別集計定尺", "部位階別集計定尺", "鉄筋架台計算",
                                     "鉄筋架台集計", "かんざし筋計算", "かんざし筋集計", "高所"};

}  // namespace

// The project name inside a file name: four leading characters, the name, then the extension of
// four characters with its dot. Nine characters are therefore the least, giving a name of one; ten
// give the characters at positions 4 and 5. The leading four are not compared, the extension must
// be the mode's in either case, and anything else gives an empty string.
std::string projectNameOfFile(const std::string& fileName, int mode) {
  const std::vector<std::string> cps = codePoints(fileName);
  if (cps.size() < 9) return "";
  std::string ext;
  for (std::size_t i = cps.size() - 4; i < cps.size(); ++i) ext += cps[i];
  if (platform::text::asciiUpper(ext) != modeInfo(mode).extension) return "";
  std::string name;
  for (std::size_t i = 4; i < cps.size() - 4; ++i) name += cps[i];
  return name;
}

// Unpacks the archive into the folder and returns the path of its text. Each empty result has
// already been explained to the user, so the caller just returns.
std::optional<fs::path> extractMember(const fs::path& file, const fs::path& folder, shell::UserPrompt& prompt) {
  std::error_code ec;
  const std::string fileName = platform::text::utf8Text(file.filename());
  // -1 is the result for a good archive here; any other value stops the import.
  if (operations::Lzh_CheckArchive(file, prompt) != -1) {
    prompt.show({"", "処理に異常が発生しました。最初からやり直してください", PromptIcon::Critical});
    return std::nullopt;
  }
  try {
    platform::archive::lhaExtractFlat(file, folder);
  } catch (const std::exception& e) {
    prompt.show({"確認", std::string("ファイルの解凍中にエラーが発生しました。ファイルは正常に解凍されていない可能性があります。\n") +
                             e.what(),
                 PromptIcon::None});
    prompt.show({"", "処理に異常が発生しました。最初からやり直してください", PromptIcon::Critical});
    return std::nullopt;
  }
  // The member by the name rule; without it, the one .CSV member when there is exactly one.
  const std::vector<std::string> cps = codePoints(fileName);
  // The archive's own name less its last four characters, with ".CSV" in capitals. Where file
  // names are case-sensitive, a member ending in ".csv" is found by the search below instead.
  std::string stem;
  for (std::size_t i = 0; i + 4 < cps.size(); ++i) stem += cps[i];
  fs::path text = folder / platform::text::utf8Path(stem + ".CSV");
  if (!fs::exists(text, ec)) {
    std::vector<fs::path> csvs;
    for (const auto& e : fs::directory_iterator(folder))
      if (platform::text::asciiUpper(platform::text::utf8Text(e.path().extension())) == ".CSV") csvs.push_back(e.path());
    // None or several leave no way to tell which is meant, so both are refused.
    if (csvs.size() != 1) {
      prompt.show({"", "「" + stem + ".CSV」が見つかりません。", PromptIcon::None});
      return std::nullopt;
    }
    return csvs[0];
  }
  return text;
}

void clearResultTables(Connection& project) {
  for (const char* t : kResultTables)
    if (project.tableExists(t)) project.exec("DELETE FROM " + names::quoted(t));
}

// Loads, converts and clears in that order: the conversions work on the loaded rows, and clearing
// last also removes result rows that came with the file. Opens no transaction; the caller must
// hold one, or a failure would leave the tables partly replaced.
void loadProject(Connection& project, const fs::path& text, int mode, const std::function<void(std::uint64_t)>& rowRead) {
  Loader loader(project, mode);
  // Without a row fixer in mode 8, rows go in as they were read.
  readExchange(text, loader, mode == 8 ? nullptr : &loader, rowRead);
  platform::faults::killPoint("exchange_import.loaded");
  if (mode == 2 || mode == 4) convertFrom65(project, mode);
  if (mode == 6) convertFrom70(project);
  platform::faults::killPoint("exchange_import.converted");
  clearResultTables(project);
  platform::faults::killPoint("exchange_import.cleared");
}

shell::Prompt loadFailurePrompt(const std::exception& e, std::string text) {
  const auto* read = dynamic_cast<const ExchangeReadError*>(&e);
  if (read && read->failure == ReadFailure::RowRefused) return {"ｴﾗｰﾒｯｾｰｼﾞ", std::move(text), PromptIcon::Critical};
  return {"", std::move(text), PromptIcon::None};
}

// Counts the lines first to have a total. It is a count of lines, not of data rows, so the number
// shown can end below it.
LoadProgress::LoadProgress(platform::progress::ProgressSink& sink, const fs::path& text) : sink_(sink) {
  const std::uint64_t lines = lineCount(text);
  of_ = " / " + std::to_string(lines);
  // Only the bar's range is capped; for 40000 lines it is 32767 while the text still reads "0 /
  // 40000".
  sink_.begin("", static_cast<int>(std::min<std::uint64_t>(lines, 32767)), false);
  sink_.item("0" + of_);
}

void LoadProgress::operator()(std::uint64_t rows) {
  sink_.step();
  sink_.item(std::to_string(rows) + of_);
}

namespace {

// How to give the import another name where the screen has no box for one: the name is the
// file's, between its first four characters and its extension.
std::string renameHint(const std::string& fileName) {
  // Callers come here only with a name that projectNameOfFile accepted, so it has at least nine
  // characters and head and tail cannot overlap.
  const std::vector<std::string> cps = codePoints(fileName);
  std::string head, tail;
  for (std::size_t i = 0; i < 4 && i < cps.size(); ++i) head += cps[i];
  for (std::size_t i = cps.size() >= 4 ? cps.size() - 4 : 0; i < cps.size(); ++i) tail += cps[i];
  return "\n別の名前で読み込むには、ファイル名の「" + head + "」と「" + tail + "」の間を新しい物件名に変えてから読み込んでください。";
}

}  // namespace

int importProject(const ProjectImportRequest& request, new_project::NewProjectEnvironment& env) {
  shell::UserPrompt& prompt = env.prompt;
  // Only even modes are imports; a wrong mode is the caller's mistake and fails without a message.
  if (request.mode % 2 != 0 || !validMode(request.mode)) return kImportFailed;
  std::error_code ec;
  if (request.file.empty() || !fs::is_regular_file(request.file, ec)) {
    prompt.show({"", "ファイルを選択して下さい。", PromptIcon::Exclamation});
    return kImportRefused;
  }
  const std::string fileName = platform::text::utf8Text(request.file.filename());
  const std::string fileProject = projectNameOfFile(fileName, request.mode);
  // A name given with the request replaces the file's only when the file name itself has the right
  // form; otherwise the name stays empty and the import is refused.
  const std::string name = fileProject.empty() || request.name.empty() ? fileProject : request.name;
  if (name.empty()) {
    prompt.show({"確認", "ファイル名が不正です。", PromptIcon::Exclamation});
    return kImportRefused;
  }
  const std::string dbName = "Q80_" + name;
  // A killed import's half-made project is taken back first: it is no project of the name.
  if (!new_project::removeKilledCreations(env, name)) return kImportFailed;
  if (const auto entry = env.catalogue.find(dbName)) {
    const std::string shown = request.name.empty() ? fileName : name;
    // A name given with the request can be given again; the file's name only by renaming it.
    const std::string hint = request.name.empty() ? renameHint(fileName) : std::string();
    if (entry->folder != env.state.CurrentFolder)
      prompt.show({"確認", "「" + shown + "」は別フォルダ「" + entry->folder + "」に存在します" + hint, PromptIcon::Exclamation});
    else
      prompt.show({"確認", "「" + shown + "」は既に存在するため上書き変換できません。別の名前で変換してください" + hint,
                   PromptIcon::Exclamation});
    return kImportRefused;
  }
  // A file of the new project's name left in the folder (not attached) is no project, but the
  // import would not overwrite it either. A server of the server engine keeps no folder of
  // files: what stands for such a file there is a schema of the name left without its catalogue
  // row.
  bool leftOver = false;
  try {
    leftOver = env.server ? operations::nameLeftWithoutRow(env.server, dbName)
                          : !foldedProjectFileSet(env.state.serverPath(env.state.CurrentFolder), dbName).empty();
  } catch (const std::exception& e) {
    prompt.show({"エラーメッセージ", e.what(), PromptIcon::Critical});
    return kImportFailed;
  }
  if (leftOver) {
    const std::string shown = request.name.empty() ? fileName : name;
    const std::string hint = request.name.empty() ? renameHint(fileName) : std::string();
    prompt.show({"確認", "「" + shown + "」は既に存在するため上書き変換できません。別の名前で変換してください" + hint,
                 PromptIcon::Exclamation});
    return kImportRefused;
  }
  // A register row of the name naming another folder is that folder's project's (or one a move
  // killed half-way is still taking out of it): no project is made over it. A file of the name
  // here is refused first, in the words the check of the folder has always used.
  std::optional<RegisterRow> registered;
  try {
    // The connection lives only inside this block, so it is closed before the project is created.
    Connection basic = env.catalogue.open(kBasicInfo);
    registered = operations::registeredElsewhere(basic, name, env.state.CurrentFolder);
  } catch (const std::exception& e) {
    prompt.show({"エラーメッセージ", e.what(), PromptIcon::Critical});
    return kImportFailed;
  }
  if (registered) {
    const std::string hint = request.name.empty() ? renameHint(fileName) : std::string();
    prompt.show({"確認", operations::registeredInText(registered->name, registered->folder) + hint, PromptIcon::Exclamation});
    return kImportRefused;
  }
  try {
    // Must outlive createNewProject, because the fill function reads the text from this folder.
    // Each return below removes it.
    PrivateFolder work(request.workFolder, request.keepWorkFiles);
    const std::optional<fs::path> member = extractMember(request.file, work.path(), prompt);
    if (!member) return kImportRefused;
    const fs::path& text = *member;
    std::string tag;
    try {
      tag = exchangeTag(text);
    } catch (const std::exception& e) {
      prompt.show({"", e.what(), PromptIcon::None});
      return kImportFailed;
    }
    // If the size cannot be read, file_size returns its largest value, not zero, and the tag check
    // below decides.
    if (fs::file_size(text, ec) == 0) {
      prompt.show({"確認", "データがありません。", PromptIcon::Exclamation});
      return kImportFailed;
    }
    const bool accepted = tag == modeInfo(request.mode).importTag || (request.mode == 8 && tag == "[TZRRCV90→TZRRCV80]");
    if (!accepted) {
      prompt.show({request.mode <= 4 ? "ｴﾗｰﾒｯｾｰｼﾞ" : "エラーメッセージ", "物件データではありません", PromptIcon::Critical});
      return kImportFailed;
    }
    new_project::NewProjectRequest made;
    made.typedName = name;
    made.openWhenMade = false;
    // Captures by reference, so it may run only during createNewProject, while text and work still
    // exist. The commit is reached only when loading, conversion and clearing have all succeeded;
    // a failure is shown here and reported as false.
    made.fill = [&](Connection& project) {
      try {
        platform::db::Transaction tx = project.begin(platform::db::TxMode::Immediate);
        LoadProgress shown(env.progress, text);
        // std::ref hands over the object itself, where std::function would otherwise store a copy.
        loadProject(project, text, request.mode, std::ref(shown));
        tx.commit();
        return true;
      } catch (const std::exception& e) {
        prompt.show(loadFailurePrompt(e, e.what()));
        return false;
      }
    };
    const new_project::NewProjectResult r = new_project::createNewProject(made, env);
    if (r.status != new_project::NewProjectStatus::Created) return kImportFailed;
    prompt.show({"確認", "物件データ変換処理が終了しました。再計算してください", PromptIcon::Information});
    return kImportLoaded;
  } catch (const std::exception& e) {
    prompt.show({"エラーメッセージ", e.what(), PromptIcon::Critical});
    return kImportFailed;
  }
}

}  // namespace estimator::project::exchange
