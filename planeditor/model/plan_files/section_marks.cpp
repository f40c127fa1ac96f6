/*
 * Checks the input of a list-addition dialog, turns it into one tab-separated section line and
 * puts that line into two CSV files of the data folder. The dialog's row in addDialogSpec decides
 * the kind code, the kind searched and the kind written, and the other functions take them from
 * there. addSectionMark works out code, sizes and line, writes the files and then reloads the
 * lists, stopping at the first step that fails. It calls neither checkAddInput nor markExists, so
 * its caller has to run both beforehand.
 */
#include "planeditor/model/plan_files/section_marks.h"

#include "planeditor/model/member/records.h"
#include "planeditor/model/plan_files/file_io.h"
#include "planeditor/model/plan_files/plan_settings.h"
#include "planeditor/model/plan_files/section_reload.h"
#include "platform/text/cp932.h"

namespace planeditor::model::plan_files {

namespace fs = std::filesystem;
using model::start::FloorInf;
using model::start::StartData;

// The enum value is the index, so the rows must stay in the order of AddDialog. Columns are the
// one row whose two kinds differ: an existing mark is looked up under kPillar, while the line is
// written as kSBPillar, the column case that sectionLine knows.
const AddDialogSpec& addDialogSpec(AddDialog d) {
  static const AddDialogSpec dialogs[] = {
      {"独立基礎リスト追加", "F", member::kFoundation, member::kFoundation},
      {"柱リスト追加", "C", member::kPillar, member::kSBPillar},
      {"梁リスト追加", "", member::kBeam, member::kBeam},
      {"壁リスト追加", "W", member::kWall, member::kWall},
      {"床リスト追加", "S", member::kFloor, member::kFloor},
      {"礎版リスト追加", "FS", member::kBaseFloor, member::kBaseFloor},
      {"建具リスト追加", "X", member::kOpenWallFits, member::kOpenWallFits},
  };
  return dialogs[static_cast<int>(d)];
}

namespace {

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\u3000");
  if (b == std::string::npos) return {};
  // The full-width blank is three bytes; trimming works on ASCII blanks and whole U+3000 runs.
  std::string t = s.substr(b);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
  while (t.size() >= 3 && t.compare(t.size() - 3, 3, "\u3000") == 0) t.resize(t.size() - 3);
  while (t.size() >= 3 && t.compare(0, 3, "\u3000") == 0) t.erase(0, 3);
  return t;
}

// Compared exactly, as in sectionLine: "fg" is refused here and would give no line there.
bool isBeamCode(const std::string& c) { return c == "FG" || c == "FB" || c == "G" || c == "B"; }

int listOfKind(int kind) {
  // The dialog table looks columns up as kPillar, so kSBPillar has no case. The -1 makes
  // markExists answer false instead of indexing the lists with it.
  switch (kind) {
    case member::kFoundation: return model::start::kFootingList;
    case member::kPillar: return model::start::kPlrList;
    case member::kBeam: return model::start::kBmList;
    case member::kWall: return model::start::kWalList;
    case member::kFloor: return model::start::kFlrList;
    case member::kBaseFloor: return model::start::kBsFlrList;
    case member::kOpenWallFits: return model::start::kFitList;
    default: return -1;
  }
}

}  // namespace

std::optional<std::string> checkAddInput(AddDialog d, const AddInput& in) {
  if (d == AddDialog::Beam && !isBeamCode(trimmed(in.bui))) return std::string("部位(FG FB G B)を入力してください。");
  if (trimmed(in.mark).empty()) return std::string("記号を入力してください。");
  const double x = leadingNumber(in.x), y = leadingNumber(in.y), z = leadingNumber(in.z);
  // The form !(x > 0) refuses zero, negative numbers and also a NaN, which a test for x <= 0 would
  // let through. A size the dialog does not need is not looked at: a wall passes whatever stands
  // in y and z.
  switch (d) {
    case AddDialog::Foundation:
      if (!(x > 0)) return std::string("短辺を入力してください。");
      if (!(y > 0)) return std::string("長辺を入力してください。");
      if (!(z > 0)) return std::string("高さを入力してください。");
      break;
    case AddDialog::Pillar:
      if (!(x > 0)) return std::string("Ｘ寸法を入力してください。");
      if (!(y > 0)) return std::string("Ｙ寸法を入力してください。");
      break;
    case AddDialog::Beam:
      if (!(x > 0)) return std::string("梁巾を入力してください。");
      if (!(y > 0)) return std::string("梁成を入力してください。");
      break;
    case AddDialog::Wall:
    case AddDialog::Floor:
    case AddDialog::BsFloor:
      if (!(x > 0)) return std::string("厚を入力してください。");
      break;
    case AddDialog::WOpen:
      if (!(x > 0)) return std::string("Ｗ寸法を入力してください。");
      if (!(y > 0)) return std::string("Ｈ寸法を入力してください。");
      break;
  }
  return std::nullopt;
}

std::string addKindCode(AddDialog d, const AddInput& in) {
  return d == AddDialog::Beam ? trimmed(in.bui) : std::string(addDialogSpec(d).kindCode);
}

std::array<double, 3> addSizes(AddDialog d, const AddInput& in) {
  const double x = leadingNumber(in.x), y = leadingNumber(in.y), z = leadingNumber(in.z);
  // Sizes the kind does not use become 0, so text left in another field cannot reach the line:
  // 600, 700, 50 gives {600, 700, 0} for a column and {600, 0, 0} for a wall.
  switch (d) {
    case AddDialog::Foundation: return {x, y, z};
    case AddDialog::Pillar:
    case AddDialog::Beam:
    case AddDialog::WOpen: return {x, y, 0};
    default: return {x, 0, 0};
  }
}

bool markExists(const start::StartData& data, AddDialog d, const std::string& kindCode, const std::string& mark,
                int floorIndex) {
  const int kind = addDialogSpec(d).kindSearched;
  const int list = listOfKind(kind);
  if (list < 0 || floorIndex < 0 || floorIndex >= static_cast<int>(data.floors.size())) return false;
  const start::FloorInf& f = data.floors[static_cast<std::size_t>(floorIndex)];
  // Footings, columns and walls go by vertName, the rest by floorName. sectionLine names the
  // storey by the same split; if the two drifted apart, a mark already on the storey would be
  // missed.
  const bool vertical = kind == member::kFoundation || kind == member::kPillar || kind == member::kWall;
  const std::string& storey = vertical ? f.vertName : f.floorName;
  for (const auto& e : data.sections[static_cast<std::size_t>(list)]) {
    // The mark is trimmed here but kindCode is compared as given, so pass what addKindCode
    // returns.
    if (!sameText(e.kindCode, kindCode) || !sameText(e.mark, trimmed(mark))) continue;
    // Fittings belong to no storey: sectionLine writes "0" in place of the storey's name.
    if (kind != member::kOpenWallFits && !sameText(e.floorText, storey)) continue;
    if (sameText(e.mark, "無")) continue;
    return true;
  }
  return false;
}

std::optional<std::string> sectionLine(int kindWritten, const std::string& kindCode, const std::string& mark,
                                       const std::array<double, 3>& s, const start::FloorInf& storey) {
  const auto n = [](double v) { return shortestReal(v); };
  std::vector<std::string> f;
  // The field order is fixed per kind and unused fields are filled with "0". A beam FG1 of code
  // FG, 400 by 800, becomes FG, FG1, floorName, 400, 800, 0, 0, 0, 0, where the last field is the
  // class chosen from the code.
  switch (kindWritten) {
    case member::kFoundation: f = {"F", mark, storey.vertName, "1", n(s[0]), n(s[1]), n(s[2]), "0", "0", "0"}; break;
    case member::kSBPillar: f = {"C", mark, storey.vertName, "1", n(s[0]), n(s[1]), "0", "0", "0", "0"}; break;
    case member::kBeam: {
      const char* cls = kindCode == "FG" ? "0" : kindCode == "G" ? "1" : kindCode == "FB" ? "2" : kindCode == "B" ? "3" : nullptr;
      if (!cls) return std::nullopt;
      f = {kindCode, mark, storey.floorName, n(s[0]), n(s[1]), "0", "0", "0", cls};
      break;
    }
    case member::kWall: f = {"W", mark, storey.vertName, n(s[0])}; break;
    case member::kFloor: f = {"S", mark, storey.floorName, n(s[0]), n(s[0])}; break;
    case member::kBaseFloor: f = {"FS", mark, storey.floorName, n(s[0]), n(s[0])}; break;
    case member::kOpenWallFits: f = {"X", mark, "0", n(s[0]), n(s[1]), "0", "0"}; break;
    default: return std::nullopt;
  }
  std::string line;
  for (std::size_t i = 0; i < f.size(); ++i) line += (i ? "\t" : "") + f[i];
  return line;
}

AddResult addSectionEntry(const fs::path& dataFolder, const std::string& kindCode, const std::string& line) {
  const fs::path sections = dataFolder / fs::u8path(kSectionListFile);
  std::error_code ec;
  if (!fs::exists(sections, ec)) return AddResult::NoSectionFile;
  std::vector<std::string> lines;
  // Both the decoding of the file and the trial conversion of the new line happen here, so an
  // exception from either ends as BadEntry before a file has been touched.
  try {
    const std::optional<std::string> bytes = readBytes(sections);
    if (!bytes) return AddResult::BadEntry;
    // Empty lines are dropped: one inside a run would otherwise end it in the search below.
    for (std::string& l : platform::text::cp932LinesOf(*bytes, sections))
      if (!l.empty()) lines.push_back(std::move(l));
    (void)platform::text::utf8ToCp932(line);
  } catch (const std::exception&) {
    return AddResult::BadEntry;
  }
  // After the first run of lines of the code; at the end when the run reaches it or there is
  // no line of the code at all.
  std::size_t at = lines.size();
  bool inRun = false;
  // With lines F, C, C, G, C and code C the run starts at 1 and ends at 3, so the new line goes in
  // at 3 and the later C is not considered. With code S nothing matches and the position stays 5,
  // the end.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool same = sameText(model::tabField(lines[i], 0), kindCode);
    if (same) inRun = true;
    else if (inRun) {
      at = i;
      break;
    }
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
  const auto sectionBytes = cp932LinesBytes(lines);
  if (!sectionBytes) return AddResult::WriteFailed;
  const fs::path added = dataFolder / fs::u8path(kAddedListFile);
  const bool hadAdded = fs::exists(added, ec);
  std::string oldAdded;
  // The old bytes are needed twice, as the head of the new content and for putting the file back.
  // When they cannot be read nothing is written, since the write replaces the whole file.
  if (hadAdded) {
    const auto old = readBytes(added);
    if (!old) return AddResult::WriteFailed;
    oldAdded = *old;
  }
  // The added mark goes onto the estimating program's list first: a section list that holds a mark
  // the added-marks file lacks would show the mark here while the estimating program never takes
  // it (its next output writes the section list without it). A failure of the section list puts
  // the added marks back, so both files are as they were; a kill in between leaves a mark the
  // estimating program takes into its lists, as the user asked.
  if (!writeBytesWhole(added, oldAdded + platform::text::utf8ToCp932(line) + "\r\n")) return AddResult::WriteFailed;
  if (!writeBytesWhole(sections, *sectionBytes)) {
    if (hadAdded) writeBytesWhole(added, oldAdded);
    else fs::remove(added, ec);
    return AddResult::WriteFailed;
  }
  return AddResult::Added;
}

AddResult addSectionMark(model::EditorContext& context, AddDialog d, const AddInput& in, std::string* notListed) {
  const start::FloorInf* storey = context.currentFloor();
  if (!storey) return AddResult::BadEntry;
  const std::string code = addKindCode(d, in);
  const auto line = sectionLine(addDialogSpec(d).kindWritten, code, trimmed(in.mark), addSizes(d, in), *storey);
  if (!line) return AddResult::BadEntry;
  const AddResult r = addSectionEntry(context.dataFolder(), code, *line);
  // The new mark is listed at once, also in a data set the plan opened without every default.
  if (r == AddResult::Added) reloadSectionLists(context, Defaults::MayLack, notListed);
  // The result speaks for the files alone: it stays Added when the reload fails.
  return r;
}

}  // namespace planeditor::model::plan_files
