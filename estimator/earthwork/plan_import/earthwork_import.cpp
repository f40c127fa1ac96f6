/*
 * Runs the import of a plan's earthwork files into one sheet. run() has the files read as one set,
 * works through the ordered list from steps(), and writes the collected rows to the database at
 * the end, inside a savepoint that is committed only once the set is confirmed unchanged. The
 * steps share the object's state (rows, depths, thickness keys, group counts, done flags), so
 * their order matters and resetState() has to come before them. Steps supplied from outside come
 * in as hooks, and one that is not set is passed over.
 */
#include "estimator/earthwork/plan_import/earthwork_import.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "estimator/earthwork/plan_import/row_texts.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/shell/plan_sets/plan_data_sets.h"
#include "platform/db/error.h"
#include "platform/files/file_error.h"
#include "platform/files/set_reading.h"
#include "platform/db/server_root.h"
#include "platform/db/transaction_scope.h"

namespace estimator::earthwork::plan_import {

namespace {

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Indexed by group number from 1, with slot 0 as filler. The concrete and gravel tables share no
// letter, so a symbol of one pass cannot equal one of the other.
constexpr std::array<char, kGroupCount + 1> kConcretePrefix{' ', 'F', 'H', 'I', 'L', 'O', 'P'};
constexpr std::array<char, kGroupCount + 1> kGravelPrefix{' ', 'Q', 'T', 'V', 'W', 'X', 'Y'};
constexpr std::array<std::string_view, kGroupCount + 1> kGroupSymbols{"", "A", "AR", "B", "C", "D", "E"};

std::string lower(std::string s) {
  // The cast is needed because tolower is undefined for negative values, which the bytes of
  // Japanese names are where char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The upper end is 25 and not 26 because a group can bring one key more than its count, and there
// are 26 letters.
bool inSymbolRange(int c) { return c >= 1 && c <= 25; }

}  // namespace

std::string_view groupSymbol(int group) {
  return group >= 1 && group <= kGroupCount ? kGroupSymbols[static_cast<std::size_t>(group)] : "";
}

// Counted from 1, unlike the vector. A field the line does not have gives a reference to a static
// empty text, so callers need no length check.
const std::string& FileLine::field(std::size_t n) const {
  static const std::string empty;
  return n >= 1 && n <= fields.size() ? fields[n - 1] : empty;
}

std::filesystem::path planFolder(const std::filesystem::path& serverRoot, std::string_view plan) {
  // The name becomes part of a path, so one that validSetName refuses throws before any path is
  // built.
  if (!shell::plan_sets::PlanDataSets::validSetName(plan)) throw std::invalid_argument("plan name: " + std::string(plan));
  return platform::db::ServerRoot(serverRoot).native(platform::db::ServerFolders::cadDir()) / std::string(plan);
}

// prompt_ is built on said_, so what the steps show passes through said_, where run() can hold it
// back, say it later or drop it.
EarthworkImport::EarthworkImport(platform::db::Connection& project, shell::UserPrompt& prompt,
                                 std::filesystem::path folder, std::string plan, Hooks hooks)
    : db_(project), said_(prompt), prompt_(said_), folder_(std::move(folder)), plan_(std::move(plan)), hooks_(std::move(hooks)) {}

EarthworkImport::~EarthworkImport() = default;

// Takes the exact name first and only then searches the folder ignoring case, so "dk001.csv" is
// found for "DK001.CSV" on a file system that tells them apart.
std::optional<std::filesystem::path> EarthworkImport::planFile(std::string_view name) const {
  std::error_code ec;
  const std::filesystem::path exact = folder_ / std::string(name);
  if (std::filesystem::is_regular_file(exact, ec)) return exact;
  const std::string want = lower(std::string(name));
  // With the error code overloads a folder that is missing or cannot be read ends the loop, and
  // the result is nullopt instead of an exception.
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && lower(it->path().filename().string()) == want) return it->path();
  return std::nullopt;
}

std::filesystem::path EarthworkImport::settingsFile() const {
  const std::string name = plan_ + ".ini";
  // When there is no such file the plain path is returned, so the caller still has to expect that
  // nothing is there.
  return planFile(name).value_or(folder_ / name);
}

// -- rows -------------------------------------------------------------------------------

int EarthworkImport::write(SheetRow r) {
  // Memo and formula are brought into their import form here, so callers hand over raw texts. A
  // page break set by a caller is lost.
  r.memo = importMemo(r.memo);
  r.formula = importFormula(r.formula);
  r.pageBreak = 0;
  rows_.push_back(std::move(r));
  return lastKey();
}

int EarthworkImport::blankRow() { return write({}); }

int EarthworkImport::headingRow(std::string memo) {
  SheetRow r;
  r.memo = std::move(memo);
  return write(std::move(r));
}

// j counts from 0: group 1 with j 2 gives "FC". A j past 25 throws from at() instead of reading
// past the letters.
std::string EarthworkImport::concreteSymbol(int j, int group) {
  return std::string(1, kConcretePrefix.at(static_cast<std::size_t>(group))) + kLetters.at(static_cast<std::size_t>(j));
}

std::string EarthworkImport::gravelSymbol(int j, int group) {
  return std::string(1, kGravelPrefix.at(static_cast<std::size_t>(group))) + kLetters.at(static_cast<std::size_t>(j));
}

void EarthworkImport::addThicknessKey(const std::string& key, const std::string& thickness) {
  // A key already there keeps its first thickness. The order of adding decides which letter a key
  // gets later.
  for (const auto& k : thickKeys_)
    if (k.first == key) return;
  thickKeys_.emplace_back(key, thickness);
}

void EarthworkImport::thicknessGroupRows(int group) {
  // The current pass decides both the count looked at here and the family of symbols used below.
  const int c = concretePass_ ? countConcrete_[group] : countGravel_[group];
  if (!inSymbolRange(c)) return;
  // A group gets at most 26 letters; keys past them have no symbol to store under, so they
  // get neither rows (the area steps add no more than c + 1 keys).
  const std::size_t n = std::min<std::size_t>(thickKeys_.size(), kLetters.size());
  // Holds the sheet key of each area row. The rows of the second loop refer to these keys, so all
  // the area rows are written first and stand together.
  std::vector<int> keys;
  for (std::size_t i = 0; i < n; ++i) {
    SheetRow r;
    r.attribute = thickKeys_[i].first;
    r.symbol = "->";
    r.unit = "㎡";
    keys.push_back(write(std::move(r)));
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::string sym = concretePass_ ? concreteSymbol(static_cast<int>(i), group) : gravelSymbol(static_cast<int>(i), group);
    SheetRow r;
    r.symbol = "=" + sym;
    r.unit = "㎡";
    // From and to name the same row, so each symbol row covers exactly one area row.
    r.from = r.to = std::to_string(keys[i]);
    write(std::move(r));
    // The thickness text is stored under the symbol; emplace leaves an entry that is already there
    // as it was.
    symThick_.emplace(sym, thickKeys_[i].second);
  }
  thickKeys_.clear();
}

// A group whose count is above 25 is treated like one with none, just as thicknessGroupRows writes
// nothing for it.
bool EarthworkImport::hasConcreteGroups() const {
  for (int g = 1; g <= kGroupCount; ++g)
    if (inSymbolRange(countConcrete_[g])) return true;
  return false;
}

bool EarthworkImport::hasGravelGroups() const {
  for (int g = 1; g <= kGroupCount; ++g)
    if (inSymbolRange(countGravel_[g])) return true;
  return false;
}

void EarthworkImport::addDepth(double depth) {
  // Depths are currency values: compared in whole ten-thousandths.
  const auto same = [depth](double d) { return std::llround(d * 10000) == std::llround(depth * 10000); };
  // 0.1 + 0.2 and 0.3 differ as doubles, yet both come to 3000 ten-thousandths, so only the first
  // one met is kept.
  if (std::none_of(depths_.begin(), depths_.end(), same)) depths_.push_back(depth);
}

bool EarthworkImport::doneId(std::string_view text) const {
  std::string t(text);
  // For blank text the position is npos and everything is erased; stol then throws on the empty
  // text and the id becomes 0.
  t.erase(0, t.find_first_not_of(' '));
  int v = 0;
  try {
    const long l = std::stol(t);
    // Only 16-bit values are taken. A larger number ends as 0, like text that does not start with
    // a number, so the answer then depends on whether id 0 is in the set. "12a" reads as 12.
    if (l >= -32768 && l <= 32767) v = static_cast<int>(l);
  } catch (const std::exception&) {
    v = 0;
  }
  return doneIds_.count(v) > 0;
}

// -- the driver ---------------------------------------------------------------------------

void EarthworkImport::resetState() {
  // State that steps add to must be cleared here as well: the set can be read again after an
  // undone attempt, and what that attempt left would be counted twice.
  rows_.clear();
  written_.fill(false);
  totals_.fill(false);
  saveNotice_ = false;
  concretePass_ = true;
  thickKeys_.clear();
  symThick_.clear();
  countConcrete_.fill(0);
  countGravel_.fill(0);
  groupFirst_.fill(0);
  depths_.clear();
  doneIds_.clear();
  pairs_.clear();
  souboriFirst_ = nekiriFirst_ = sukitoriFirst_ = 0;
}

void EarthworkImport::clearGroupFirst(int group) { groupFirst_[group] = 0; }

// The order of this list is the order of the sheet's rows, and each name is what an error message
// shows for its step. The functions hold this and references into hooks_, so the list must not
// outlive the object.
std::vector<EarthworkImport::NamedStep> EarthworkImport::steps() {
  auto hook = [this](const Hooks::Step& h) { return [this, &h] { if (h) h(*this); }; };
  auto beamHook = [this](const Hooks::BeamStep& h) {
    return [this, &h] {
      // The hook is tested once and then called for both kinds, FG before FB, which fixes the
      // order of their rows.
      if (!h) return;
      h(*this, "FG");
      h(*this, "FB");
    };
  };
  // The bedding areas of one pass: footings, continuous footings, girders, beams, footing
  // slabs, slabs on ground.
  auto beddingPass = [this] {
    // Both bedding passes use the same groupFirst_ slots; without clearing, the gravel pass would
    // start from the values of the concrete pass.
    for (int g = 1; g <= kGroupCount; ++g) clearGroupFirst(g);
    beddingAreas();
  };
  return {
      {"階基準", [this] { readFloors(); }},
      {"リスト索引", [this] { readListIndexes(); }},
      {"床資料計算", [this] { readSlabData(); }},
      {"SoilStandInf", [this] { readStandards(); }},
      {"DK001.CSV", hook(hooks_.readFootings)},
      {"DK002.CSV", hook(hooks_.readFoundationBeams)},
      {"DK003.CSV", hook(hooks_.readSkimmings)},
      {"DK004.CSV", [this] { readSlabsOnGround(); }},
      {"DK005.CSV", [this] { readFootingSlabs(); }},
      {"DK006.CSV", hook(hooks_.readContinuous)},
      {"DK007.CSV", [this] { readFootingDeductions(); }},
      {"DK008.CSV", [this] { readContinuousDeductions(); }},
      {"DK009.CSV", [this] { readBeamDeductions(); }},
      {"DK010.CSV", [this] { readOverallExcavations(); }},
      {"断面リスト.CSV", [this] { checkSectionFile(); }},
      {"伏図結果", [this] { readPlanResults(); }},
      {"断面リスト", [this] { readSectionLists(); }},
      {"地業厚", [this] { countThicknessGroups(); }},
      {"土工事オプション", [this] { readOptions(); }},
      {"根切り", [this] {
         // The flags, pairs and first-row marks are cleared along with the depths, so the
         // excavation steps that follow start from nothing.
         depths_.clear();
         for (Written w : {Written::NS, Written::NA, Written::NB, Written::NC, Written::NF, Written::NR, Written::RP})
           setWritten(w, false);
         setTotalDone(Total::JU, false);
         pairs_.clear();
         souboriFirst_ = nekiriFirst_ = 0;
         headingRow("根切り");
         overallExcavation();
       }},
      {"根切り 基礎", hook(hooks_.excavateFootings)},
      {"根切り 基礎梁", beamHook(hooks_.excavateBeams)},
      {"根切り 礎版", [this] { skimmingRows(true); }},
      {"根切り ラップル", [this] {
         if (options_.rubbleExcavation == 1) rubbleExcavation();
       }},
      {"根切り合計", [this] {
         setTotalDone(Total::NZ, false);
         excavationTotal();
         // Cleared only after the total has been made, so that later steps do not see the
         // excavation depths.
         depths_.clear();
       }},
      {"すきとり", [this] {
         setWritten(Written::ND, false);
         blankRow();
         skimmingRows(false);
         setTotalDone(Total::ND, false);
         skimmingTotal();
       }},
      {"捨コンクリート", [this] {
         for (Written w : {Written::A, Written::AR, Written::B, Written::C, Written::D, Written::E, Written::KA,
                           Written::KB, Written::KC})
           setWritten(w, false);
         concretePass_ = true;
       }},
      {"捨コンクリート 地業", [this, beddingPass] {
         blankRow();
         headingRow("捨コンクリート");
         beddingPass();
       }},
      {"捨コンクリート合計", [this] {
         setTotalDone(Total::SZ, false);
         concreteTotals();
       }},
      {"砂利地業", [this, beddingPass] {
         // From here on thicknessGroupRows uses the gravel counts and letters, so this must not
         // move ahead of the concrete steps.
         concretePass_ = false;
         setTotalDone(Total::JF, false);
         setTotalDone(Total::JD, false);
         // Without gravel groups only the blank row, the heading and the areas are left out;
         // gravelTotals() runs in either case.
         if (hasGravelGroups()) {
           blankRow();
           headingRow("砂利地業");
           beddingPass();
         }
         gravelTotals();
       }},
      {"床下防湿 床下断熱 床付け", [this] { underfloorRows(); }},
      {"捨コン止め型枠", [this] {
         if (options_.formwork == 1) blindingFormwork();
       }},
      {"ラップルコンクリート", hook(hooks_.rubbleConcrete)},
      {"ラップル型枠", [this] { rubbleFormwork(); }},
      {"ＧＬ下コンクリート", [this] { belowGlConcrete(); }},
      {"空ｍ３", [this] {
         setTotalDone(Total::KM, false);
         voidVolume();
       }},
      {"ＧＬ上土間地業体積", [this] { aboveGlBedding(); }},
      {"埋戻し", [this] { backfill(); }},
      {"盛土", [this] {
         setWritten(Written::M, false);
         fill();
       }},
      {"建設発生土", [this] { surplus(); }},
      {"山留め", [this] {
         setWritten(Written::Retaining, false);
         retaining();
       }},
      {"追加明細", [this] { additionalItems(); }},
  };
}

// Returns false after telling the user what failed, so exceptions derived from std::exception do
// not reach the caller.
bool EarthworkImport::run(SheetKey key) {
  resetState();
  // Declared outside the try so that the handler can name the step that was at work.
  std::string current;
  try {
    // The files are read as one save of the set whole, its own files alone (platform/files/
    // set_reading.h): what a killed calculation or output left is finished first; a set its
    // writer is still putting in place (or one of another computer's) may be mixed from two
    // calculations and is not read, nor one with a link in it; the steps read the files through
    // the folder as held, and an import another calculation came into as it was read is rolled
    // back and made again, what it would have said never said.
    current = "DK001.CSV";
    // A copy, because folder_ is pointed at the held folder during the reading while the set is
    // still to be read by its own name.
    const std::filesystem::path named = folder_;
    platform::files::SetReadEnd read;
    // A plan folder that is not there is read as one without files: each step says what it misses.
    platform::files::SetReading reading;
    reading.absent = platform::files::SetReading::Absent::NoFiles;
    try {
      read = platform::files::readSetWhole(named, [&](platform::files::SetFiles& set) {
        resetState();
        // Messages wait until it is clear whether this reading counts; those of a discarded one
        // are dropped.
        said_.hold();
        struct Through {
          std::filesystem::path& folder;
          const std::filesystem::path named;
          ~Through() { folder = named; }
        } through{folder_, named};
        // Through has to exist before this assignment: its destructor puts the plan's own folder
        // back on each way out, exceptions included.
        folder_ = set.folder();
        // A savepoint inside the caller's transaction (the sheet made with its list entry): a
        // reading another save came into is undone alone before the set is read again.
        platform::db::TransactionScope tx(db_, platform::db::TxMode::Immediate, platform::db::Nesting::Savepoint);
        for (const NamedStep& s : steps()) {
          current = s.name;
          s.run();
        }
        // From here a failure belongs to writing the sheet, so the message names its table and not
        // the last step.
        current = sheets::sheetTable(key);
        sheets::writeRows(db_, key, 1, rows_);
        // Stands after the writing and before the commit, so that a set found changed is undone
        // together with its rows.
        set.confirmUnchanged();
        tx.commit();
      }, reading);
    } catch (const std::filesystem::filesystem_error& e) {
      // The held messages come out first, then the error goes on with the text made for the file;
      // the outer handler adds the step name.
      said_.say();
      throw std::runtime_error(platform::files::fileErrorText(e.code(), e.path1()));
    }
    if (!read.whole()) {
      // What the steps said came from a set that does not count. The name goes back to the first
      // file because the trouble lies with the set and not with the last step.
      said_.drop();
      current = "DK001.CSV";
      if (read.read == platform::files::SetRead::AtWork)
        throw std::runtime_error(
            "土工事ファイルの書き込みが終わっていません。書き込みが終わってから、もう一度実行してください"
            "（書き込みが中断されたときは、伏図で土工事全計算をやり直してください）。");
      throw std::runtime_error("土工事ファイルを読み込めません。" +
                               (read.read == platform::files::SetRead::Damaged ? platform::files::damagedRecordText(named)
                                                                               : platform::files::linkInSetText(read.link)));
    }
    said_.say();
  } catch (const std::exception& e) {
    said_.say();
    // No rows of a failed import stay behind in the object.
    rows_.clear();
    prompt_.dbError(current + ": " + e.what(), true);
    return false;
  }
  // Reached only when the rows were written, since the failure path has already returned.
  if (saveNotice_)
    prompt_.show({"", "土工事伏図画面で、図面保存をしてください。", shell::PromptIcon::Critical});
  return true;
}

}  // namespace estimator::earthwork::plan_import
