#pragma once
// The earthwork import: one hand take-off sheet filled from the earthwork files the plan
// editor leaves in a plan data set's folder and from the project's tables. One object per run
// holds everything the steps share (row counter, written flags, symbol tables, lists), so
// nothing of one import reaches the next.
//
// The run is a table of steps in the sheet's block order. Steps whose routines are built
// elsewhere (the four work-table readers and the footing, beam, footing-slab, rubble and
// below-GL member rows) are named slots in `Hooks`: an empty slot is passed over.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "estimator/earthwork/sheets/sheet_key.h"
#include "estimator/earthwork/sheets/sheet_row.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/files/file_set.h"

namespace estimator::lists::index::readers {
class IndexReader;
}

namespace estimator::earthwork::plan_import {

using sheets::SheetKey;
using sheets::SheetRow;

// The earthwork options (土工事オプション, its first row; all 0 without one).
struct ImportOptions {
  int formwork = 0;        // 止め型枠有無
  int detailed = 0;        // 根切り詳細式
  int rounding = 0;        // 根切りまるめ
  int byDepth = 0;         // 根切り深さ別
  int byPart = 0;          // 根切り部位別
  int beddingByPart = 0;   // 地業部位別
  int surplus = 0;         // 建設発生土
  int rubbleExcavation = 0;  // 根切りラップル
};

// The six member groups of the bedding steps, 1 to 6.
enum Group { kFootings = 1, kContinuous, kGirders, kBeams, kFootingSlabs, kSlabsOnGround };
inline constexpr int kGroupCount = 6;
// The area symbol of each group (index 1..6).
std::string_view groupSymbol(int group);

// The flags of the symbols written (DK_Written) and of the totals done (DK_TotalDone).
enum class Written { NS, NA, NB, NC, NF, NR, ND, A, AR, B, C, D, E, KA, KB, KC, RP, GA, GB, GC, GD, GE, GF, GG, M, Retaining, Count };
enum class Total { NZ, ND, SZ, JF, JD, KM, JU, Count };

// One line of a deduction or slab file: its fields as held (texts, or numbers as decimal
// texts), 1-based through field(n).
struct FileLine {
  std::vector<std::string> fields;
  int link = 0;  // DK005: position (from 1) of the slab's line in the plan's footing-slab file; 0 none
  const std::string& field(std::size_t n) const;
};

struct SectionRow {
  std::string kind, mark, storey, first, second;  // fields 1 to 5 of 断面リスト.CSV
};

// A line of ラップル.CSV: its kind ("F" footing, "N" continuous footing), mark and height (mm),
// as read.
struct RubbleRow {
  std::string kind, mark;  // trimmed
  double height = 0;
};

struct FloorNames {
  std::string vertical, horizontal;  // 階垂直, 階水平, trimmed
};

struct SlabData {  // 床資料計算, 部位コード 2
  int element = 0, from = 0, to = 0;
  std::string mark;
  double concreteRatio = 0;
};

// The record the plan editor keeps beside its ten earthwork files while it puts a new set in
// place (platform/files/file_set.h, as the plan data output does): the set a killed writer left
// is finished as its record says before it is read; while its writer is at work (or the record is
// of another computer's) the set is not read.
inline constexpr const char* kEarthworkSetRecord = platform::files::kFileSetRecord;

// The field (from 1) of a plan beam result line whose value, not 0, keeps the beam's bedding
// width to its list width; a line that ends before it does the same.
inline constexpr std::size_t kBeamWidthFlagField = 154;

class EarthworkImport;

// The routines of the import that are built apart from this folder. Each takes the run and
// writes through it (rows, flags, lists) like every other step.
struct Hooks {
  using Step = std::function<void(EarthworkImport&)>;
  using BeamStep = std::function<void(EarthworkImport&, std::string_view kind)>;
  Step readFootings;            // DK001.CSV into 土工事基礎ＣＳＶ
  Step readFoundationBeams;     // DK002.CSV into 土工事基礎梁ＣＳＶ
  Step readSkimmings;           // DK003.CSV into 土工事すきとりＣＳＶ
  Step readContinuous;          // DK006.CSV into 土工事連続基礎ＣＳＶ
  Step excavateFootings;        // the footing excavation rows (NA)
  BeamStep excavateBeams;       // "FG" then "FB" (NB, NC)
  Step footingSlabBedding;      // the footing-slab member rows of a bedding pass
  Step rubbleConcrete;          // RP
  Step belowGlFootings;         // GA from the work tables, then from DK007/DK008
  Step belowGlColumns;          // GB
  BeamStep belowGlBeams;        // GC/GD
  Step belowGlFootingSlabs;     // GE
  Step belowGlSlabs;            // GF
  Step belowGlWalls;            // GG
  // The blinding-formwork rows of members without an excavation part (DK007, DK008) and of
  // the beams; each runs after the work-table rows of its group.
  Step formworkFootingDeductions;
  Step formworkContinuousDeductions;
  BeamStep formworkBeams;       // "FG" (KB) or "FB" (KC)
  // The memo of a void row of a footing slab below ground, from its plan record; "" when the
  // slab has none (the row then gets 12 blanks).
  std::function<std::string(EarthworkImport&, const FileLine&)> footingSlabMemo;
  // The formula of a skimming outline with cut-outs (根切り形状 2) from its work-table row and
  // the texts of X, Y and H; gives the deduction texts that follow it (none or two).
  std::function<std::vector<std::string>(EarthworkImport&, const platform::db::Rows::Row&, const std::string& x,
                                         const std::string& y, const std::string& h, std::string& formula)>
      skimmingCorner;
};

class EarthworkImport {
 public:
  // planFolder: the plan data set's folder (see planFolder()); plan: its name.
  EarthworkImport(platform::db::Connection& project, shell::UserPrompt& prompt, std::filesystem::path folder,
                  std::string plan, Hooks hooks = {});
  ~EarthworkImport();
  EarthworkImport(const EarthworkImport&) = delete;
  EarthworkImport& operator=(const EarthworkImport&) = delete;

  // The whole import into sheet key: its rows and the work tables in one transaction (a
  // savepoint in the caller's). A failing step rolls everything back, shows the error with the step's name
  // and gives false: the caller opens no sheet. The plan folder is read as one save of it whole
  // (platform/files/set_reading.h): a folder being written, or with a link in it, is refused; the
  // steps read its files through the folder held (folder() gives that meanwhile), and a run
  // another calculation came into is rolled back and made again, what it would have said never
  // said. A folder that is not there is read as one without files.
  bool run(SheetKey key);
  // The earthwork master (追加明細マスター); without one the additional block is its blank row.
  void setMaster(platform::db::Connection* master) { master_ = master; }

  // -- what the steps share -------------------------------------------------------------
  platform::db::Connection& project() { return db_; }
  shell::UserPrompt& prompt() { return prompt_; }
  const std::filesystem::path& folder() const { return folder_; }
  const std::string& plan() const { return plan_; }
  // A file of the plan folder by its name, compared without regard to case; none when missing.
  std::optional<std::filesystem::path> planFile(std::string_view name) const;
  // The plan settings file (plan + ".ini", its name compared as planFile compares); the exact
  // name when there is none.
  std::filesystem::path settingsFile() const;

  // The row writer: the row gets the next key; its memo and formula are fitted. Returns the key.
  int write(SheetRow r);
  int blankRow();
  int headingRow(std::string memo);
  int lastKey() const { return static_cast<int>(rows_.size()); }
  const std::vector<SheetRow>& rows() const { return rows_; }

  bool written(Written w) const { return written_[static_cast<std::size_t>(w)]; }
  void setWritten(Written w, bool on = true) { written_[static_cast<std::size_t>(w)] = on; }
  bool totalDone(Total t) const { return totals_[static_cast<std::size_t>(t)]; }
  void setTotalDone(Total t, bool on = true) { totals_[static_cast<std::size_t>(t)] = on; }
  void noteMissingFile() { saveNotice_ = true; }
  bool saveNotice() const { return saveNotice_; }

  // Memory symbols of the bedding thicknesses: blinding-concrete / gravel prefix of a group
  // followed by the letter at position j (0..25): ("FA" .. "PZ", "QA" .. "YZ").
  static std::string concreteSymbol(int j, int group);
  static std::string gravelSymbol(int j, int group);
  bool concretePass() const { return concretePass_; }

  // Thickness keys of the group being written, in first-added order, and their texts.
  void addThicknessKey(const std::string& key, const std::string& thickness);
  // The per-thickness collection and symbol rows of a group, then the keys emptied.
  void thicknessGroupRows(int group);
  const std::map<std::string, std::string>& thicknessSymbols() const { return symThick_; }
  void clearThicknessSymbols() { symThick_.clear(); }
  int concreteCount(int group) const { return countConcrete_[group]; }
  int gravelCount(int group) const { return countGravel_[group]; }
  bool hasConcreteGroups() const;
  bool hasGravelGroups() const;

  // Depths of the excavation rows, first-added order, one each.
  void addDepth(double depth);
  const std::vector<double>& depths() const { return depths_; }

  // Member ids already handled by a below-GL step.
  void addDoneId(int id) { doneIds_.insert(id); }
  bool doneId(std::string_view text) const;
  void clearDoneIds() { doneIds_.clear(); }

  // -- inputs ------------------------------------------------------------------------------
  const ImportOptions& options() const { return options_; }
  // The storey code of a storey name (by 階垂直 or 階水平), 0 for "" or an unknown name.
  int floorIndex(std::string_view name) const;
  const std::vector<FloorNames>& floors() const { return floors_; }
  // The list index rows (index into the reader's rows(), 0-based) or none.
  std::optional<std::size_t> findFooting(int storey, std::string_view mark) const;
  std::optional<std::size_t> findColumn(int storey, std::string_view mark) const;
  // The footing and column list entries of a storey name (trimmed) and mark (right-trimmed).
  std::optional<platform::db::Rows::Row> footingEntry(std::string_view storey, std::string_view mark) const;
  std::optional<platform::db::Rows::Row> columnEntry(std::string_view storey, std::string_view mark) const;
  std::optional<std::size_t> findBeam(int element, int storey, std::string_view mark) const;
  const lists::index::readers::IndexReader* footingIndex() const { return footings_.get(); }
  // A footing whose list index entry is missing: when 基礎リスト has the mark for the storey the
  // index is older than the list, and the project is to be calculated again (said once per
  // import); otherwise "基礎リストがありません。" with the storey and the mark, each time.
  void tellNoFootingList(const std::string& storey, const std::string& mark);
  const lists::index::readers::IndexReader* columnIndex() const { return columns_.get(); }
  const lists::index::readers::IndexReader* beamIndex() const { return beams_.get(); }
  // The first footing-slab row of the element and mark whose storey range holds the storey.
  const SlabData* findSlabData(int element, int storey, std::string_view mark) const;
  // 地業部位 of a slab mark, 0 when none.
  int slabBedKind(std::string_view mark) const;
  int haunchFlag() const { return haunchFlag_; }
  double standardConcrete(int index) const { return stdConcrete_[index]; }
  double standardGravel(int index) const { return stdGravel_[index]; }
  double standardProjection(int index) const { return stdProjection_[index]; }
  // A value in millimetres of the plan settings, in metres; 0 when missing or not a number.
  double settingMm(std::string_view section, std::string_view key) const;
  // SoilRup's RupHENKEI (flag not 0) or RupDEHABA.
  double rubbleSetting(int flag) const;

  const std::vector<FileLine>& slabsOnGround() const { return dk004_; }
  std::vector<FileLine>& footingSlabs() { return dk005_; }
  const std::vector<FileLine>& footingDeductions() const { return dk007_; }
  const std::vector<FileLine>& continuousDeductions() const { return dk008_; }
  const std::vector<FileLine>& beamDeductions() const { return dk009_; }
  double glSlDifference() const { return glSl_; }
  const std::vector<SectionRow>& sectionBeams() const { return sectBeams_; }
  const std::vector<SectionRow>& sectionFootingSlabs() const { return sectSlabs_; }
  // The slab rows of the section list, read anew at each call.
  std::vector<SectionRow> sectionSlabs() const;
  double slabListThickness(std::string_view mark, std::string_view storey) const;       // m
  // The same from slab rows read once (sectionSlabs()), for a step that looks up many slabs.
  static double slabListThickness(const std::vector<SectionRow>& slabs, std::string_view mark, std::string_view storey);
  double footingSlabListThickness(std::string_view mark, std::string_view storey) const;  // mm
  double beamListDepth(std::string_view kind, std::string_view mark, std::string_view storey) const;  // mm
  bool rubbleExists(std::string_view kind, std::string_view mark) const;
  double rubbleValue(std::string_view kind, std::string_view mark) const;  // m
  // The lines of ラップル.CSV, read anew at each call (none without the file), and the two
  // lookups above over lines read once, for a step that looks up many members.
  std::vector<RubbleRow> rubbleRows() const;
  static bool rubbleExists(const std::vector<RubbleRow>& rows, std::string_view kind, std::string_view mark);
  static double rubbleValue(const std::vector<RubbleRow>& rows, std::string_view kind, std::string_view mark);  // m

  // The readers, public so a test can run one alone.
  void readFloors();
  void readListIndexes();
  void readSlabData();
  void readStandards();
  void readSlabsOnGround();     // DK004.CSV
  void readFootingSlabs();      // DK005.CSV
  void readFootingDeductions();     // DK007.CSV
  void readContinuousDeductions();  // DK008.CSV
  void readBeamDeductions();        // DK009.CSV and the GL–SL difference
  void readOverallExcavations();    // DK010.CSV into 土工事総掘ＣＳＶ
  void checkSectionFile();
  void readSectionLists();
  void countThicknessGroups();
  void readOptions();
  void readPlanResults();           // the footing, continuous-footing, beam, footing-slab and floor files
  // The plan result records (fields as texts, 0-based), kept for the item steps.
  struct PlanRecords {
    std::vector<std::vector<std::string>> footings, continuous, beams, footingSlabs, floors;
  };
  const PlanRecords& planRecords() const { return plan_records_; }

 private:
  struct NamedStep {
    const char* name;
    std::function<void()> run;
  };
  std::vector<NamedStep> steps();
  void resetState();
  std::vector<FileLine> readDeductionFile(std::string_view name, std::initializer_list<std::size_t> counts,
                                          const std::function<FileLine(const std::vector<std::string>&)>& convert);
  void clearGroupFirst(int group);
  void steps_excavation();
  void steps_skimming();

 public:
  // -- item steps (item_*.cpp) ---------------------------------------------------------
  void overallExcavation();   // NS
  void skimmingRows(bool footingSlabs);  // NF (under footing slabs) or ND (skimming)
  void rubbleExcavation();    // NR
  void skimmingTotal();       // ND's total
  // The bedding totals: per thickness when a group is graded in the pass, else by standards.
  void concreteTotals();      // SZ
  void gravelTotals();        // JF, JD (the summary form brings its own heading)
  void excavationTotal();     // NZ
  void voidVolume();          // KM
  void underfloorRows();      // 床下防湿, 床下断熱, 床付け
  void blindingFormwork();    // KA, KB, KC
  // A blinding-formwork member row: the formula of its step under the grid text and mark.
  void formworkRow(int group, const std::string& grid, const std::string& mark, const std::string& formula);
  // The footing perimeter "(X+Y)*2" of a list entry's shape, projection p.
  static std::string footingPerimeter(const std::string& shape, double a, double b, double c, double d, double p);
  // The bedding areas of a pass: per group its heading, member rows, area row ("=A" .. "=E",
  // blinding-concrete pass only) and per-thickness rows.
  void beddingAreas();
  // The plan beam result line of a member id: whether its bedding width is the list's width
  // alone, its two thickenings (m), and how many of its sides take the projection.
  bool beamResultFlag(double id) const;
  double beamThickening(double id) const;
  int beamSideCount(double id) const;
  void rubbleFormwork();      // RK, after the rubble concrete rows
  void belowGlConcrete();     // GA .. GG, GZ
  // A below-GL member row of group 0..6 (GA..GG): marks the group written and its first row.
  void belowGlRow(int group, SheetRow r);
  void aboveGlBedding();      // JU, from the pairs the slab-on-ground bedding step records
  // A slab's bedding above ground level: its row's memo and volume formula.
  void addAboveGlPair(std::string memo, std::string formula) { pairs_.emplace_back(std::move(memo), std::move(formula)); }
  void backfill();            // U
  void fill();                // M
  void surplus();             // 建設発生土
  void retaining();           // 山留め
  void additionalItems();     // 追加明細マスター
  // The first row key of the overall-excavation and of the other excavation member rows.
  int& overallFirst() { return souboriFirst_; }
  int& excavationFirst() { return nekiriFirst_; }
  // DK_GroupFirst of a group: the key of its first member row in the pass, 0 when none.
  int& groupFirst(int group) { return groupFirst_[group]; }

 private:
  platform::db::Connection& db_;
  // What the steps say: held while a reading of the set may be done again (run).
  shell::HeldMessages said_;
  shell::UserPrompt& prompt_;
  std::filesystem::path folder_;
  std::string plan_;
  Hooks hooks_;
  platform::db::Connection* master_ = nullptr;

  std::vector<SheetRow> rows_;
  std::array<bool, static_cast<std::size_t>(Written::Count)> written_{};
  std::array<bool, static_cast<std::size_t>(Total::Count)> totals_{};
  bool saveNotice_ = false;
  bool concretePass_ = true;
  std::vector<std::pair<std::string, std::string>> thickKeys_;
  std::map<std::string, std::string> symThick_;
  std::array<int, kGroupCount + 1> countConcrete_{}, countGravel_{};
  std::array<int, kGroupCount + 1> groupFirst_{};
  std::vector<double> depths_;
  std::set<int> doneIds_;
  int souboriFirst_ = 0, nekiriFirst_ = 0, sukitoriFirst_ = 0;
  std::array<int, 7> glFirst_{};
  std::array<int, 4> formworkFirst_{};  // the item, KA, KB, KC

  ImportOptions options_;
  std::vector<FloorNames> floors_;
  std::unique_ptr<lists::index::readers::IndexReader> footings_, columns_, beams_;
  std::unordered_map<const platform::db::Value*, std::size_t> footingPositions_, columnPositions_;
  // 基礎リスト's marks (right-trimmed) and storey codes, read when a footing is first missing.
  struct ListedFooting {
    std::string mark;
    int from = 0, to = 0;
  };
  std::optional<std::vector<ListedFooting>> listedFootings_;
  bool recalculationTold_ = false;
  std::vector<SlabData> slabData_;
  std::vector<std::pair<std::string, int>> slabBedKinds_;
  int haunchFlag_ = 0;
  std::array<double, kGroupCount + 1> stdConcrete_{}, stdGravel_{}, stdProjection_{};
  std::vector<FileLine> dk004_, dk005_, dk007_, dk008_, dk009_;
  double glSl_ = 0;
  std::vector<SectionRow> sectBeams_, sectSlabs_;
  PlanRecords plan_records_;
  // The beam and footing-slab result lines by the whole number of their first field, the first
  // line of a number kept (the bedding steps look a line up for every beam).
  std::map<long long, const std::vector<std::string>*> beamLines_, footingSlabLines_;
  // The beam lines of the file that end before their width flag.
  std::set<const std::vector<std::string>*> shortBeamLines_;
  std::vector<std::pair<std::string, std::string>> pairs_;
};

// ラップル.CSV and the slab rows of 断面リスト.CSV, each read when a step first asks and then
// kept for the rest of that step: the steps look their members up one by one.
class PlanLists {
 public:
  explicit PlanLists(const EarthworkImport& run) : run_(run) {}
  bool rubbleExists(std::string_view kind, std::string_view mark) {
    return EarthworkImport::rubbleExists(rubble(), kind, mark);
  }
  double rubbleValue(std::string_view kind, std::string_view mark) {  // m
    return EarthworkImport::rubbleValue(rubble(), kind, mark);
  }
  double slabListThickness(std::string_view mark, std::string_view storey) {  // m
    if (!slabs_) slabs_ = run_.sectionSlabs();
    return EarthworkImport::slabListThickness(*slabs_, mark, storey);
  }

 private:
  const std::vector<RubbleRow>& rubble() {
    if (!rubble_) rubble_ = run_.rubbleRows();
    return *rubble_;
  }
  const EarthworkImport& run_;
  std::optional<std::vector<RubbleRow>> rubble_;
  std::optional<std::vector<SectionRow>> slabs_;
};

// The plan data set's folder below the server root: CAD folder + plan name. Refuses
// (std::invalid_argument) a name that is not a valid set name, so no path climbs out.
std::filesystem::path planFolder(const std::filesystem::path& serverRoot, std::string_view plan);

// The leading number of a file field, 0 when there is none; numbers as the import holds them.
std::string numberText(double v);
std::string mmToMetresText(std::string_view field);

}  // namespace estimator::earthwork::plan_import
