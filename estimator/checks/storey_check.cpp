/*
 * Reads all of 階基準 into memory, then takes the rows in order through field rules, required fields
 * and storey order, and ends with a rule for the last row alone. The rows are loaded first because
 * the order rule looks back at earlier ones. Along the way the field rules store each row's height
 * and girder depth in ctx.state, indexed by row and not by vertical position. Marks are looked up
 * by position in the project's vertical names, while the order of storeys is judged by the list in
 * the settings.
 */
#include "estimator/checks/check_text.h"
#include "estimator/checks/storey_check.h"

#include <array>
#include <string>

#include "estimator/shell/lookups/storey_cache.h"

namespace estimator::checks {

namespace {

// An area of a lone zero after blanks, which Fld_NumChk refuses; 面積 is compared with it first so
// that this entry passes.
constexpr std::string_view kNoArea = "    0";

// The sixteen fields of a storey row, in table order (shell::lookups::StoreyColumn).
enum F { 階垂直, 階水平, 階高, 面積, コンクリート垂直, コンクリート水平, 基礎台数, 柱台数, 大梁部位, 大梁記号寸法, 大梁延長,
         小梁部位, 小梁記号寸法, 小梁延長, スラブ記号, 壁延長, kFieldCount };
// The enumerators index the values copied from the storey reader, so a column added there must be
// added here at the same place.
static_assert(kFieldCount == shell::lookups::kStoreyColumnCount);

struct StoreyRow {
  std::string category, seq;
  std::array<std::string, kFieldCount> f;
  bool blank(F i) const { return isBlank(f[i]); }
};

int width(const std::string& s) { return static_cast<int>(s.size()); }

// A dimension written instead of a mark: at most four characters after the leading blanks.
std::string_view afterLeadingBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

// Looser than Fld_NumChk: blanks may stand on either side, so "28  " reads as 28. The limit is
// tested after each digit, which keeps v from overflowing and lets the result fit 32 bits. On
// false, out is left as it was.
bool readsAsNumber(std::string_view s, long long& out) {
  const std::string_view t = trimmed(s);
  if (t.empty()) return false;
  long long v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    if (v > 1000000000LL) return false;
  }
  out = v;
  return true;
}

class StoreyCheck {
 public:
  explicit StoreyCheck(CheckContext& ctx) : ctx_(ctx), s_(ctx.state) {}

  void run() {
    const std::vector<shell::lookups::StoreyRow> rs = shell::lookups::readStoreys(ctx_.project);
    if (rs.empty()) {
      ctx_.add("  ", "    ", "A50010");
      ctx_.progress.setCancelFlag(2);
      return;
    }
    for (const shell::lookups::StoreyRow& row : rs) rows_.push_back({row.category, row.seq, row.values});
    // Both tables have one entry per horizontal storey name and start at 0; a cancel leaves the
    // rows not yet reached at 0.
    s_.KaiDaka_Tbl.assign(s_.storeys.horizontal.size(), 0);
    s_.HariSei_Tbl.assign(s_.storeys.horizontal.size(), 0);
    const std::int64_t lastKey = rs.back().key;
    if (rows_.front().f[階垂直] != "F ") add(rows_.front(), "A50450");
    for (std::size_t n = 1; n <= rows_.size(); ++n) {
      ctx_.Progress_Set(lastKey > 0 ? static_cast<int>(static_cast<long long>(n) * 100 / lastKey) : 101, kStoreyCheckCaption);
      // A cancel also skips the last-row rule.
      if (ctx_.cancelled()) return;
      fieldRules(rows_[n - 1], n);
      requiredFields(rows_[n - 1]);
      orderRules(n - 1);
    }
    lastRowRule(rows_.back());
  }

 private:
  void add(const StoreyRow& r, const char* code) { ctx_.add(r.category, r.seq, code); }

  // The position of the row's vertical name in the vertical storey list, 0 when absent.
  int verticalPosition(const StoreyRow& r) const {
    if (r.blank(階垂直)) return 0;
    return Ary_Index(s_.storeys.vertical, r.f[階垂直]);
  }

  void fieldRules(const StoreyRow& r, std::size_t n) {
    const auto& order = s_.settings.verticalOrder;
    // These values stay when the row gives no readable height or no girder depth.
    std::int32_t height = 99999;
    std::int16_t depth = 9999;
    const int p = verticalPosition(r);
    // The "F " row finds its girders at its own position, the other rows one position higher: a
    // storey at 3 looks at 4.
    const int girderStorey = r.f[階垂直] == "F " ? p : p + 1;
    // A blank field passes here; whether it may be blank is left to requiredFields.
    auto nonZero = [&](F i, const char* code) {
      if (!r.blank(i) && !Fld_NumChkNonZero(r.f[i], width(r.f[i]))) {
        add(r, code);
        return false;
      }
      return true;
    };
    // A dimension in place of a mark: at most four characters, a right-aligned non-zero number.
    auto dimension = [&](F i) {
      const std::string_view d = afterLeadingBlanks(r.f[i]);
      return d.size() <= 4 && Fld_NumChkNonZero(r.f[i], width(r.f[i]));
    };

    if (!r.blank(階垂直) && !Ary_Exists(order, r.f[階垂直])) add(r, "A50020");
    if (!r.blank(階水平) && r.f[階水平] != "R " && r.f[階水平] != "PR") add(r, "A50030");
    if (!r.blank(階高)) {
      if (nonZero(階高, "A50040")) {
        long long v = 0;
        if (readsAsNumber(r.f[階高], v) && v >= 5000) add(r, "A50150");
      }
    }
    {
      long long v = 0;
      // The height is kept even when it was reported: "5200" gets A50150 and is still stored as
      // 5200.
      if (readsAsNumber(r.f[階高], v)) height = static_cast<std::int32_t>(v);
    }
    if (r.f[面積] != kNoArea) nonZero(面積, "A50050");
    if (!r.blank(コンクリート垂直) && !Ary_Exists(s_.settings.concretes, r.f[コンクリート垂直])) add(r, "A50060");
    if (!r.blank(コンクリート水平) && !Ary_Exists(s_.settings.concretes, r.f[コンクリート水平])) add(r, "A50070");
    nonZero(基礎台数, "A50080");
    nonZero(柱台数, "A50090");

    // The girder: a mark of a foundation girder or girder, or its depth as a number.
    if (!r.blank(大梁部位)) {
      const std::string& kind = r.f[大梁部位];
      if (kind != "FG" && kind != "G ") {
        add(r, "A50100");
      } else {
        platform::db::Value found;
        // Field 6 of the mark found supplies the depth. The beam and slab lookups below pass no
        // result pointer, as they need only know that the mark exists.
        if (ctx_.state.marks.Mark_Seek(kind == "FG" ? 3 : 7, girderStorey, r.f[大梁記号寸法], 6, &found))
          depth = static_cast<std::int16_t>(platform::db::asInt(found));
        else
          add(r, "A50160");
      }
    } else if (!r.blank(大梁記号寸法) && r.f[大梁記号寸法] != kNoMark) {
      if (!dimension(大梁記号寸法)) add(r, "A50520");
    }
    // The limit of four characters keeps the number at 9999 or less, so the cast to 16 bits loses
    // nothing.
    if (r.blank(大梁部位) && !r.blank(大梁記号寸法) && afterLeadingBlanks(r.f[大梁記号寸法]).size() <= 4) {
      long long v = 0;
      if (readsAsNumber(r.f[大梁記号寸法], v)) depth = static_cast<std::int16_t>(v);
    }
    nonZero(大梁延長, "A50110");

    if (!r.blank(小梁部位)) {
      const std::string& kind = r.f[小梁部位];
      if (kind != "FB" && kind != "B ")
        add(r, "A50120");
      else if (!ctx_.state.marks.Mark_Seek(kind == "FB" ? 4 : 8, girderStorey, r.f[小梁記号寸法], 0, nullptr))
        add(r, "A50170");
    } else if (!r.blank(小梁記号寸法) && r.f[小梁記号寸法] != kNoMark) {
      if (!dimension(小梁記号寸法)) add(r, "A50530");
    }
    nonZero(小梁延長, "A50130");
    if (!r.blank(スラブ記号) && r.f[スラブ記号] != kNoMark &&
        !ctx_.state.marks.Mark_Seek(9, p + 1, r.f[スラブ記号], 0, nullptr))
      add(r, "A50180");
    nonZero(壁延長, "A50140");

    // There may be more rows than horizontal names; the surplus rows are checked but store
    // nothing.
    if (n - 1 < s_.KaiDaka_Tbl.size()) {
      s_.KaiDaka_Tbl[n - 1] = height;
      s_.HariSei_Tbl[n - 1] = depth;
    }
  }

  void requiredFields(const StoreyRow& r) {
    struct Rule {
      F trigger;
      std::vector<std::pair<F, const char*>> required;
    };
    // Most pairs are tested in both directions: a named storey without 階高 gets A50190, and a 階高
    // without a name gets A50310.
    static const std::vector<Rule> rules{
        {階垂直, {{階高, "A50190"}, {面積, "A50200"}, {コンクリート垂直, "A50210"}, {コンクリート水平, "A50220"},
                  {大梁記号寸法, "A50240"}, {小梁記号寸法, "A50260"}, {スラブ記号, "A50280"}}},
        {階水平, {{コンクリート水平, "A50300"}}},
        {階高, {{階垂直, "A50310"}}},
        {面積, {{階垂直, "A50320"}}},
        {コンクリート垂直, {{階垂直, "A50330"}}},
        {基礎台数, {{階垂直, "A50350"}}},
        {柱台数, {{階垂直, "A50360"}}},
        {大梁部位, {{階垂直, "A50370"}, {大梁記号寸法, "A50380"}}},
        {大梁延長, {{階垂直, "A50390"}}},
        {小梁部位, {{階垂直, "A50400"}, {小梁記号寸法, "A50410"}}},
        {小梁延長, {{階垂直, "A50420"}}},
        {スラブ記号, {{階垂直, "A50430"}}},
        {壁延長, {{階垂直, "A50440"}}},
    };
    for (const auto& rule : rules) {
      if (r.blank(rule.trigger)) continue;
      for (const auto& [field, code] : rule.required)
        if (r.blank(field)) add(r, code);
    }
  }

  // Splits the positions of the settings' order into bands; orderRules demands consecutive storeys
  // only within one band. Position 1 and those above 95 share band 0.
  static int group(int position) {
    if (position >= 2 && position <= 10) return 1;
    if (position >= 11 && position <= 90) return 2;
    if (position >= 91 && position <= 95) return 3;
    return 0;
  }

  void orderRules(std::size_t i) {
    const StoreyRow& r = rows_[i];
    const auto& order = s_.settings.verticalOrder;
    if (!r.blank(階垂直)) {
      // Compares with the nearest earlier row that has a vertical name, then stops. Positions 12
      // and 14 share a band but are not consecutive, so A50460 is given; 10 followed by 11 crosses
      // into another band and passes.
      for (std::size_t j = i; j-- > 0;) {
        if (rows_[j].blank(階垂直)) continue;
        const int a = Ary_Index(order, r.f[階垂直]), b = Ary_Index(order, rows_[j].f[階垂直]);
        if (a != 0 && b != 0 && group(a) == group(b) && a != b + 1) add(r, "A50460");
        break;
      }
    }
    // The comparisons include the trailing blank, so the two-character form of the names matters.
    // "P1" requires "R ", while "R " also allows a blank vertical name.
    if (r.f[階垂直] == "P1" && r.f[階水平] != "R ") add(r, "A50490");
    if (r.f[階水平] == "PR" && r.f[階垂直] != "  ") add(r, "A50500");
    if (r.f[階水平] == "R " && r.f[階垂直] != "P1" && r.f[階垂直] != "  ") add(r, "A50540");
  }

  // The last row closes the table with a horizontal name and its concrete, and the fields listed
  // must be blank. However many of them break the rule, A50550 is given once; 階垂直 is not tested
  // here.
  void lastRowRule(const StoreyRow& r) {
    bool ok = !r.blank(階水平) && !r.blank(コンクリート水平);
    for (F i : {階高, 面積, コンクリート垂直, 基礎台数, 柱台数, 大梁部位, 大梁記号寸法, 大梁延長, 小梁部位, 小梁記号寸法, 小梁延長,
                スラブ記号, 壁延長})
      ok = ok && r.blank(i);
    if (!ok) add(r, "A50550");
  }

  CheckContext& ctx_;
  // Refers to the state inside ctx_, so the heights and depths written through it outlast this
  // object.
  CheckState& s_;
  std::vector<StoreyRow> rows_;
};

}  // namespace

void KaiKijun_Check(CheckContext& ctx) { StoreyCheck(ctx).run(); }

}  // namespace estimator::checks
