/*
 * Expands the take-off rows of a column line into work rows, one per storey that the column list
 * knows. ListIndexes reads the list once, stores equal field sets a single time and builds a work
 * row when a storey and mark are asked for. WorkGroupBuilder copies that row, adds the heights,
 * beam depth, formwork and plates, and brings in the bars below and above. Call startLine before a
 * line's rows, because it drops the previous bars and the built rows, and finish after them,
 * because it compares neighbours across the whole line.
 */
#include "estimator/calc/column/work_group.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "estimator/shell/field_text.h"
#include "estimator/shell/sjis_text.h"
#include "platform/text/width.h"

namespace estimator::calc::column {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using platform::db::isNull;
using platform::db::Null;

namespace {

// A number of the list index (a fixed-width text); nothing when the text is not a number.
std::optional<Currency> number(const Value& v) {
  if (isNull(v)) return std::nullopt;
  const auto d = shell::parseNumericText(asText(v));
  if (!d) return std::nullopt;
  return Currency::fromDouble(*d);
}
// Converts a text in millimetres to metres, so "3500" gives 3.5; a null or a text that is not a
// number gives 0 without stopping the step.
Currency millimetres(const Value& v) { return number(v).value_or(Currency()) / Currency::fromInt(1000); }

// A size or length of a take-off line (mm, at most five characters): blank is nothing; a text
// that is not a number, or is out of the field's range, stops the step naming the field.
struct TakeoffField {
  // Held by reference, so the reader must not outlive the take-off row.
  const platform::db::Rows::Row& row;
  std::string where;
  std::optional<Currency> number(const char* field) const {
    const Value& v = row[field];
    if (isNull(v)) return std::nullopt;
    const double limit = common::widthLimit(5);
    const auto d = common::fieldNumber(asText(v), field, -limit, limit, where);
    if (!d) return std::nullopt;
    return Currency::fromDouble(*d);
  }
  Currency numberOr0(const char* field) const { return number(field).value_or(Currency()); }
  Currency millimetres(const char* field) const { return numberOr0(field) / Currency::fromInt(1000); }
};
bool blank(const Value& v) { return shell::trimSpaces(asText(v)).empty(); }

// The diameter changes of a storey and, in the same order, the fields of the storey above that
// show them.
constexpr std::array<std::size_t, 10> kChangeFields{work("径違い１下材種"), work("径違い１下径"), work("径違い１本数"),
                                                    work("径違い２下材種"), work("径違い２下径"), work("径違い２本数"),
                                                    work("径違い１上材種"), work("径違い１上径"), work("径違い２上材種"),
                                                    work("径違い２上径")};
// Entry i here receives entry i of kChangeFields, and the values array in addTakeoffRow follows
// the same order, so the three have to be changed together.
constexpr std::array<std::size_t, 10> kAboveChangeFields{work("直上径違い１下材種"), work("直上径違い１下径"), work("直上径違い１下本数"),
                                                         work("直上径違い２下材種"), work("直上径違い２下径"), work("直上径違い２下本数"),
                                                         work("直上径違い１上材種"), work("直上径違い１上径"), work("直上径違い２上材種"),
                                                         work("直上径違い２上径")};

// An emptied field holds one space or the integer 0, not a null.
void clearField(WorkRow& row, std::size_t f) { row[f] = kWorkText[f] ? Value(std::string(" ")) : Value(std::int64_t{0}); }

// The source is read at its own main-bar fields, whichever side of the target is filled; no source
// clears the target fields.
void copyBars(WorkRow& to, const std::array<std::array<std::size_t, 3>, 3>& toFields, const WorkRow* from) {
  for (std::size_t g = 0; g < 3; ++g)
    for (std::size_t i = 0; i < 3; ++i) {
      if (from)
        to[toFields[g][i]] = (*from)[kMainBarFields[g][i]];
      else
        clearField(to, toFields[g][i]);
    }
}
void copyChanges(WorkRow& to, const WorkRow* from) {
  for (std::size_t i = 0; i < kChangeFields.size(); ++i) {
    if (from)
      to[kAboveChangeFields[i]] = (*from)[kChangeFields[i]];
    else
      clearField(to, kAboveChangeFields[i]);
  }
}

}  // namespace

int BuiCode_Get(const std::string& letters) {
  static const std::map<std::string, int, std::less<>> codes{{"F", 1}, {"FS", 2}, {"FG", 3}, {"FB", 4}, {"BW", 5},
                                                             {"C", 6}, {"G", 7},  {"B", 8},  {"S", 9},  {"W", 10},
                                                             {"K", 11}, {"Z", 12}, {"D", 13}, {"P", 14}, {"ZZ", 15}};
  // The match is exact after trimming, so "g" gives 0 although "G" gives 7.
  const auto it = codes.find(shell::trimSpaces(letters));
  return it == codes.end() ? 0 : it->second;
}

// Reading columnIndex_ calls keep while this object is still being built. The members keep uses
// are therefore declared before columnIndex_; declared after it, they would be written before
// their own construction.
ListIndexes::ListIndexes(platform::db::Connection& project, const lists::index::readers::IndexCache* indexes)
    : columnIndex_(project, lists::index::readers::ReadOptions().where("部位コード = 6"),
                   [this](const platform::db::Rows& piece, std::size_t row) { keep(piece, row); }),
      beams_(lists::index::readers::sharedIndex<lists::index::readers::BeamTable>(indexes, project,
                                                                                  lists::index::readers::beamSizes())) {
  // The look-up of equal fields serves only the read.
  decltype(keptAt_)().swap(keptAt_);
  // Swapping with an empty vector gives the memory back, which clear would not do.
  Fields().swap(scratch_);
}

std::size_t ListIndexes::FieldsHash::operator()(const Fields& f) const {
  std::size_t h = 1469598103934665603ull;
  const auto mix = [&](std::size_t v) { h = (h ^ v) * 1099511628211ull; };
  for (const Value& v : f) {
    // The type index goes in first, so an integer 0 and a double 0, which compare unequal, also
    // hash apart, and a null still changes the hash.
    mix(v.index());
    if (const auto* i = std::get_if<std::int64_t>(&v)) mix(std::hash<std::int64_t>()(*i));
    else if (const auto* d = std::get_if<double>(&v)) mix(std::hash<double>()(*d));
    else if (const auto* c = std::get_if<Currency>(&v)) mix(std::hash<std::int64_t>()(c->raw()));
    else if (const auto* t = std::get_if<std::string>(&v)) mix(std::hash<std::string>()(*t));
  }
  return h;
}

void ListIndexes::keep(const platform::db::Rows& piece, std::size_t row) {
  // Column positions are worked out at the first row only and then used for all pieces, which
  // relies on the pieces having the same columns in the same order.
  if (!fieldsFound_) {
    std::vector<std::string> names;
    for (const std::string& c : piece.columns()) names.push_back(platform::text::asciiUpper(c));
    auto position = [&](std::string_view name) {
      // The work name is folded to half width and upper case before the comparison, so "Ｓサブ径"
      // meets an index column "Sサブ径".
      const std::string folded = platform::text::asciiUpper(platform::text::fullAsciiToHalf(name));
      for (std::size_t c = 0; c < names.size(); ++c)
        if (names[c] == folded) return static_cast<int>(c);
      return -1;
    };
    // Work columns that the index lacks get no entry, so column leaves them as a new WorkRow has
    // them.
    for (std::size_t f = 0; f < kWorkColumns; ++f)
      if (const int c = position(kWorkColumnNames[f]); c >= 0) fields_.emplace_back(f, static_cast<std::size_t>(c));
    fieldsFound_ = true;
  }
  const auto r = piece[row];
  scratch_.resize(fields_.size());
  for (std::size_t k = 0; k < fields_.size(); ++k) {
    const auto [f, c] = fields_[k];
    if (kWorkText[f])
      scratch_[k] = shell::Blank_Sp(r[c]);
    else
      scratch_[k] = r[c];
  }
  // The hash only narrows the search and the full comparison decides, so a collision costs time
  // but cannot merge different rows.
  const std::size_t hash = FieldsHash()(scratch_);
  const auto [from, to] = keptAt_.equal_range(hash);
  for (auto it = from; it != to; ++it)
    if (kept_[it->second] == scratch_) {
      // Both ways out add exactly one entry to keptOf_, which keeps it in step with the reader's
      // positions. Three equal rows and a different one give keptOf_ 0, 0, 0, 1 and two entries in
      // kept_.
      keptOf_.push_back(it->second);
      return;
    }
  const auto at = static_cast<std::uint32_t>(kept_.size());
  keptAt_.emplace(hash, at);
  kept_.push_back(std::move(scratch_));
  scratch_ = Fields();
  keptOf_.push_back(at);
}

const WorkRow* ListIndexes::column(int storey, const std::string& mark) const {
  const auto p = columnIndex_.position(6, storey, mark);
  if (!p) return nullptr;
  // The row is filled on the first request and reused afterwards. A std::map does not move its
  // elements on insertion, so pointers given out earlier stay valid until forgetRows clears the
  // map.
  const auto [it, made] = converted_.try_emplace(*p);
  if (made) {
    const Fields& values = kept_[keptOf_[*p]];
    for (std::size_t k = 0; k < fields_.size(); ++k) it->second[fields_[k].first] = values[k];
  }
  return &it->second;
}

Currency ListIndexes::beamDepth(int element, int storey, const std::string& mark) const {
  const auto r = beams_->find(element, storey, mark);
  return r ? asCurrency((*r)["梁成"]) : Currency();
}

void WorkGroupBuilder::startLine(const LineHeader& header) {
  header_ = header;
  previous_ = {};
  // This ends the life of the pointers column has given out; finished work rows are copies and are
  // not affected.
  indexes_.forgetRows();
}

bool WorkGroupBuilder::autoChange(const Groups& lower, const Groups& upper, const std::array<std::int64_t, 2>& upperChangeDiameters,
                                  Change& change) const {
  // Cleared first because addTakeoffRow passes the same Change twice for a storey.
  change = {};
  // A change diameter entered in the list for the upper storey takes precedence, so nothing is
  // derived beside it.
  if (ctx_.settings.diameterChange != 1 || upperChangeDiameters[0] != 0 || upperChangeDiameters[1] != 0) return false;
  // Gives the only group with a diameter, or nullptr when there is none or more than one, since
  // the pairing would then be ambiguous.
  auto single = [](const Groups& g) -> const Group* {
    const Group* found = nullptr;
    for (const auto& x : g)
      if (x.diameter != 0) {
        if (found) return nullptr;
        found = &x;
      }
    return found;
  };
  const Group* lo = single(lower);
  const Group* up = single(upper);
  if (!lo || !up) return false;
  const std::int64_t diff = std::llabs(lo->diameter - up->diameter);
  // The diameters must differ by 1 to 5. Lower 8 bars of 25 and upper 6 of 22 differ by 3 and give
  // a change of 6 bars; 25 against 19 differs by 6 and gives none.
  if (diff < 1 || diff > 5) return false;
  change.lower = *lo;
  change.upper = *up;
  change.count = std::min(lo->count, up->count);
  return true;
}

Currency WorkGroupBuilder::beamDepthAt(const Value& element, const Value& markOrDepth, int st) const {
  // The beam at the head of a storey is listed one storey up, so storey 3 looks at 4; storey 1
  // looks at 1 itself.
  const int beamStorey = st == 1 ? 1 : st + 1;
  // Without an element the second field is a depth in millimetres; with one it is a beam mark to
  // look up. When both are blank, the girder of the storey table is read by the same rule.
  if (blank(element) && !blank(markOrDepth)) return millimetres(markOrDepth);
  if (!blank(element)) return indexes_.beamDepth(BuiCode_Get(asText(element)), beamStorey, asText(markOrDepth));
  const StoreyRow* s = st >= 1 && st < static_cast<int>(ctx_.storeyRows.size()) ? &ctx_.storeyRows[static_cast<std::size_t>(st)] : nullptr;
  if (!s) return Currency();
  if (!shell::trimSpaces(s->girderElement).empty())
    return indexes_.beamDepth(BuiCode_Get(s->girderElement), beamStorey, s->girderMark);
  return millimetres(Value(s->girderMark));
}

void WorkGroupBuilder::addTakeoffRow(const platform::db::Rows::Row& takeoff, std::vector<WorkRow>& rows, int& key) {
  const int first = ctx_.storeys.Kai_No(takeoff.text("階１"));
  // A blank second storey means a range of one. If the last storey lies below the first, the loop
  // does not run and key stays as it is.
  const int last = blank(takeoff["階２"]) ? first : ctx_.storeys.Kai_No(takeoff.text("階２"));
  const std::string mark = takeoff.text("記号");
  auto groupsOf = [](const WorkRow* r) {
    Groups g{};
    if (r)
      for (std::size_t i = 0; i < 3; ++i) g[i] = {r->text(kMainBarFields[i][0]), r->integer(kMainBarFields[i][1]), r->integer(kMainBarFields[i][2])};
    return g;
  };
  auto upperChanges = [](const WorkRow* r) {
    return r ? std::array<std::int64_t, 2>{r->integer(work("径違い１上径")), r->integer(work("径違い２上径"))}
             : std::array<std::int64_t, 2>{0, 0};
  };
  // The take-off fields, read once for all storeys of the range.
  const TakeoffField field{takeoff, common::markAndStorey(mark, first)};
  const auto given = field.number("階高");
  const Currency foundation = field.millimetres("基礎高");
  const Value& beamElement = takeoff["梁成部位"];
  const Value& beamMark = takeoff["梁成記号寸法"];
  const std::string slab = shell::Blank_Sp(takeoff["床記号"]);
  static constexpr std::pair<const char*, std::size_t> kFaces[] = {
      {"型枠Ｘ①", work("型枠Ｘ①")}, {"型枠Ｘ②", work("型枠Ｘ②")}, {"型枠Ｙ①", work("型枠Ｙ①")}, {"型枠Ｙ②", work("型枠Ｙ②")}};
  std::array<std::string, 4> givenFaces;
  for (std::size_t i = 0; i < 4; ++i) givenFaces[i] = shell::trimSpaces(takeoff.text(kFaces[i].first));
  // The take-off row's own entry goes before the header of the line, and the header counts only
  // when it is "1".
  const std::string plateFoot = !blank(takeoff["プレート柱脚"]) ? takeoff.text("プレート柱脚")
                                : sameCode(header_.plateFoot, "1") ? std::string("1") : std::string(" ");
  const std::string plateHead = !blank(takeoff["プレート柱頭"]) ? takeoff.text("プレート柱頭")
                                : sameCode(header_.plateHead, "1") ? std::string("1") : std::string(" ");
  const Value totalStorey = blank(takeoff["集計階"]) ? Value(Null{}) : Value(std::int64_t{ctx_.storeys.Kai_No(takeoff.text("集計階"))});
  const std::string id = shell::trimSpaces(takeoff.text("ＩＤ"));
  const Value idCode = id.empty() ? Value(Null{}) : Value(std::int64_t{std::atoll(id.c_str())});
  const std::int64_t panel = field.numberOr0("パネルゾーン高さ").floorWhole();
  const std::int64_t highPlace = field.numberOr0("高所分高さ").floorWhole();
  const std::int64_t division = blank(takeoff["躯体区分"]) ? 1 : field.numberOr0("躯体区分").floorWhole();
  // Each storey's list row is asked for by the storey itself and by its neighbours: looked up once.
  std::vector<std::optional<const WorkRow*>> listed(last >= first ? static_cast<std::size_t>(last - first + 3) : 0);
  const auto listRow = [&](int st) {
    // The slots run from first - 1 to last + 1, hence the + 1: for storeys 2 to 4 there are five
    // slots and storey 1 is in slot 0.
    auto& found = listed[static_cast<std::size_t>(st - first + 1)];
    // The optional tells "not asked yet" from "asked and not in the list", so a missing row is not
    // looked up again either.
    if (!found) found = indexes_.column(st, mark);
    return *found;
  };
  for (int st = first; st <= last; ++st, ++key) {
    const WorkRow* index = listRow(st);
    // A storey without a list row is noted and skipped, and previous_ keeps the bars of the last
    // storey that was found.
    if (!index) {
      ctx_.notes.push_back("部位コード 6  記号 " + mark + "  階コード " + std::to_string(st) + " のリストがありません");
      ctx_.skip("C9", takeoff.text("ＳＥＱ"), "C90900");
      continue;
    }
    WorkRow w = *index;  // the list fields: section, bars, hoops, options, 記号印刷, 集計部位コード, 柱種別コード
    w[work("キー")] = std::int64_t{key};
    w[work("記号")] = mark;
    w[work("階")] = std::int64_t{st};
    w[work("台数")] = std::int64_t{header_.count};
    w[work("間柱")] = header_.stud;
    // A height of 0 is treated like a blank one, and the height of the storey table is used, or 0
    // beyond its end.
    if (given && *given != Currency())
      w[work("階高")] = *given / Currency::fromInt(1000);
    else
      w[work("階高")] = st < static_cast<int>(ctx_.storeyRows.size()) ? millimetres(Value(ctx_.storeyRows[static_cast<std::size_t>(st)].height))
                                                                      : Currency();
    w[work("基礎高")] = foundation;
    w[work("梁成")] = beamDepthAt(beamElement, beamMark, st);
    w[work("床記号")] = slab;
    // This text hides the vector of the same name inside the loop; listRow still works on the
    // vector it captured.
    const std::string listed = shell::trimSpaces(index->text(work("型枠種別")));
    for (std::size_t i = 0; i < 4; ++i)
      w[kFaces[i].second] = !givenFaces[i].empty() ? givenFaces[i] : !listed.empty() ? listed : std::string("1");
    w[work("プレート柱脚")] = plateFoot;
    w[work("プレート柱頭")] = plateHead;

    // Change 1 at the foot: derived from the previous work row when the list gives none.
    Groups current = groupsOf(index);
    Change change;
    // previous_ lasts across the take-off rows of a line, so the first storey of a row is compared
    // with the last one of the row before.
    if (st >= 3 && autoChange(previous_, current, upperChanges(index), change)) {
      w[work("径違い１下材種")] = change.lower.grade;
      w[work("径違い１下径")] = change.lower.diameter;
      w[work("径違い１上材種")] = change.upper.grade;
      w[work("径違い１上径")] = change.upper.diameter;
      w[work("径違い１本数")] = change.count;
    }
    // Set only after the comparison above, which needs the storey before. It takes the list's
    // bars, and a null below or above clears the fields that follow.
    previous_ = current;

    copyBars(w, kBelowMainBarFields, st == 1 ? nullptr : listRow(st - 1));
    const WorkRow* above = st >= ctx_.highestStorey ? nullptr : listRow(st + 1);
    copyBars(w, kAboveMainBarFields, above);
    copyChanges(w, above);
    // A change derived at the foot is written to the work row, not to the list row, so the list
    // row above cannot show it and it is derived again here. Being above storey 1 matches the
    // limit of 3 at the foot, seen from one storey lower. Without a row above, the groups are
    // empty and nothing is derived.
    if (st > 1 && st < ctx_.highestStorey && autoChange(current, groupsOf(above), upperChanges(above), change)) {
      const Value values[10] = {change.lower.grade, change.lower.diameter, change.count, std::string(" "), std::int64_t{0},
                                std::int64_t{0},    change.upper.grade,    change.upper.diameter, std::string(" "), std::int64_t{0}};
      for (std::size_t i = 0; i < kAboveChangeFields.size(); ++i) w[kAboveChangeFields[i]] = values[i];
    }

    w[work("集計階コード")] = totalStorey;
    w[work("ＩＤコード")] = idCode;
    // A null kind counts as 1, as in columnKind, so the panel height is kept for kind 3 alone.
    const std::int64_t kind = w.isNull(work("柱種別コード")) ? 1 : w.integer(work("柱種別コード"));
    w[work("パネルゾーン高さ")] = kind == 3 ? panel : 0;
    w[work("高所分高さ")] = highPlace;
    w[work("躯体区分コード")] = division;
    rows.push_back(std::move(w));
  }
}

void WorkGroupBuilder::finish(std::vector<WorkRow>& rows) const {
  ctx_.workRowCount = static_cast<int>(rows.size());
  const bool p = sameCode(header_.stud, "P");
  // Marks compare on their first 8 bytes of the code page (the sheet's 8 cells), as the text
  // collation compares them, as the list look-ups do.
  auto mark8 = [](const WorkRow& r) { return platform::text::collationKey(shell::Left_B(r.text(work("記号")), 8)); };
  // True when both marks agree and a lies storeyStep storeys above b; -1 asks for the storey
  // below.
  auto sameColumn = [&](const WorkRow& a, const WorkRow& b, int storeyStep) {
    return mark8(a) == mark8(b) && a.integer(work("階")) == b.integer(work("階")) + storeyStep;
  };
  if (rows.size() > 1) {
    // Inside a run of successive storeys the list values stay. Where the run breaks, the
    // neighbours in the line take over: C1 on storey 4 followed by C2 on storey 5 gives C1 the
    // bars of C2 above, and C2 the bars of C1 below.
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (i > 0 && !sameColumn(rows[i - 1], rows[i], -1)) copyBars(rows[i], kBelowMainBarFields, &rows[i - 1]);
      if (i + 1 < rows.size() && !sameColumn(rows[i + 1], rows[i], 1)) {
        copyBars(rows[i], kAboveMainBarFields, &rows[i + 1]);
        // The source is a finished work row, so a change derived at its foot is carried over as
        // well.
        copyChanges(rows[i], &rows[i + 1]);
      }
    }
    if (p) copyBars(rows[0], kBelowMainBarFields, nullptr);
  } else if (rows.size() == 1) {
    // A line of one row has no row above it, so the bars and changes taken from the list for the
    // next storey are cleared; those below stay unless the stud text is "P".
    copyBars(rows[0], kAboveMainBarFields, nullptr);
    copyChanges(rows[0], nullptr);
    if (p) copyBars(rows[0], kBelowMainBarFields, nullptr);
  }
}

}  // namespace estimator::calc::column
