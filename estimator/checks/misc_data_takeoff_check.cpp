/*
 * Checks the rows of 雑資料拾い item by item and files an error code for each rule that a row breaks.
 * ZatuSiryouHiroi_Check reads the rows in key order, grouped from one row with 部位 to the next, and
 * builds a short-lived DataRow for each. That object runs the field tests, then the rules between
 * fields, then the mark test, which also needs the later rows of the item. The element names are
 * loaded once and shared by reference, as is the context with its storeys, settings and marks.
 */
#include <array>
#include <string>

#include <span>

#include "estimator/checks/check_state.h"
#include "estimator/checks/check_text.h"
#include "estimator/checks/field_row.h"
#include "estimator/checks/misc_checks.h"
#include "estimator/checks/table_walk.h"

namespace estimator::checks {

namespace {

// Above this a multiplier does not fit the quantity rows.
constexpr long long kMultiplierLimit = 255;

// The element letters of a misc-data item, their mark-index kind and whether their storeys are
// the horizontal ones.
struct Element {
  // Two characters, padded with a blank, and compared exactly: "F " matches, "F" alone does not.
  std::string_view letters;
  int kind;
  bool horizontal;
};
constexpr std::array<Element, 15> kElements{{{"F ", 21, false}, {"FS", 22, true}, {"FG", 23, true}, {"FB", 24, true},
                                             {"BW", 25, false}, {"C ", 26, false}, {"G ", 27, true}, {"B ", 28, true},
                                             {"S ", 29, true}, {"W ", 30, false}, {"K ", 31, false}, {"Z ", 32, false},
                                             {"D ", 33, true}, {"P ", 34, false}, {"ZZ", 35, false}}};

const Element* elementOf(std::string_view letters) {
  for (const Element& e : kElements)
    if (e.letters == letters) return &e;
  return nullptr;
}

bool opensItem(const FieldRow& r) { return r.filled("部位"); }

class DataRow {
 public:
  DataRow(CheckContext& ctx, const FieldRow& r, const shell::element_names::ElementNames& names)
      : ctx_(ctx), r_(r), names_(names) {}

  // Files the code under a given row, so that the mark test, run from the item's first row, can
  // report a length on the row that holds it.
  void add(const FieldRow& row, const char* code) { ctx_.add(row.text("区分Ｚ８"), row.text("ＳＥＱ"), code); }
  void add(const char* code) { add(r_, code); }

  void ZatuSiryouHiroi_FieldChk() {
    if (filled("部位") && !elementOf(t("部位"))) add("Z80010");
    const bool horizontal = names_.Bui_VHByCode(names_.Bui_CodeByMoji(t("部位"))) != 0;
    const TextSet& storeys = horizontal ? ctx_.state.storeys.horizontal : ctx_.state.storeys.vertical;
    if (filled("階１") && !Ary_Exists(storeys, t("階１"))) add("Z80020");
    if (filled("階２") && !Ary_Exists(storeys, t("階２"))) add("Z80030");
    if (filled("符号") && t("符号") != "-") add("Z80040");
    for (const auto& [field, code] : {std::pair{"長さ１", "Z80050"}, std::pair{"長さ２", "Z80060"}, std::pair{"個所", "Z80070"}})
      if (filled(field) && !number(field)) add(code);
    if (filled("倍数")) {
      // The number test must come first, since stoll throws on text it cannot convert. 255 passes
      // and 256 gives Z80260.
      if (!number("倍数")) add("Z80080");
      else if (std::stoll(std::string(trimmed(t("倍数")))) > kMultiplierLimit) add("Z80260");
    }
    if (filled("躯体区分") && !number("躯体区分")) add("Z80271");
  }

  void ZatuSiryouHiroi_RuleChk() {
    if (filled("部位")) {
      if (blank("記号")) add("Z80090");
      if (blank("階１")) add("Z80100");
    }
    if (filled("記号") && blank("部位")) add("Z80130");
    if (filled("階１") && blank("部位")) add("Z80140");
    if (filled("階２") && blank("階１")) add("Z80150");
    if (filled("ＩＤ")) {
      add("Z80270");
      if (!number("ＩＤ")) add("Z80270");
    }
    if (filled("躯体区分")) {
      if (blank("記号")) add("Z80272");
      if (!Ary_Exists(ctx_.state.settings.structureDivisions, t("躯体区分"))) add("Z80273");
    }
  }

  // The item's mark at every storey of its range with one unit, then its rows' lengths against
  // that unit; item holds the item's rows from this one on.
  void ZatuSiryouHiroi_MarkChk(std::span<const FieldRow> item) {
    const Element* e = elementOf(t("部位"));
    if (!e) return;
    const TextSet& storeys = e->horizontal ? ctx_.state.storeys.horizontal : ctx_.state.storeys.vertical;
    // 階２ may be blank, and the loop below takes index 0 for p2 as no end storey, so it visits p1
    // alone. With indices 2 and 4 it seeks the mark at 2, 3 and 4.
    const int p1 = Ary_Index(storeys, t("階１")), p2 = Ary_Index(storeys, t("階２"));
    std::string unit;
    bool missing = false;
    for (int s = p1; s <= (p2 == 0 ? p1 : p2); ++s) {
      platform::db::Value v;
      if (!ctx_.state.marks.Mark_Seek(e->kind, s, t("記号"), 10, &v)) {
        add("Z80160");
        missing = true;
        break;
      }
      const std::string found = platform::db::asText(v);
      // The first storey sets the unit. A later one that differs ends the search, and the rows are
      // still tested against the first unit.
      if (s == p1) unit = found;
      else if (found != unit) {
        add("Z80250");
        break;
      }
    }
    if (!missing) {
      for (const FieldRow& row : item) {
        // True when the row breaks the one-length form, in which 長さ１ is given and 長さ２ left blank.
        // Units " " and "1" want that form, "2" wants both lengths and "3" neither.
        const bool oneLength = row.blank("長さ１") || row.filled("長さ２");
        if (unit == " " && oneLength) add(row, "Z80170");
        else if (unit == "1" && oneLength) add(row, "Z80180");
        else if (unit == "2" && (row.blank("長さ１") || row.blank("長さ２"))) add(row, "Z80190");
        else if (unit == "3" && (row.filled("長さ１") || row.filled("長さ２"))) add(row, "Z80200");
      }
    }
    if (filled("階２")) {
      const TextSet& order = e->horizontal ? ctx_.state.settings.horizontalOrder : ctx_.state.settings.verticalOrder;
      // Positions come from the order in the settings, not from the storey list used above. Equal
      // positions are reported too, so 階２ must lie strictly after 階１.
      if (Ary_Index(order, t("階１")) >= Ary_Index(order, t("階２"))) add("Z80230");
    }
  }

 private:
  bool filled(std::string_view f) const { return r_.filled(f); }
  bool blank(std::string_view f) const { return r_.blank(f); }
  const std::string& t(std::string_view f) const { return r_.text(f); }
  bool number(std::string_view f) const { return Fld_NumChkNonZero(t(f), static_cast<int>(t(f).size())); }

  CheckContext& ctx_;
  const FieldRow& r_;
  const shell::element_names::ElementNames& names_;
};

}  // namespace

void ZatuSiryouHiroi_Check(CheckContext& ctx) {
  // Rows under a header may have a null 部位; without coalesce the comparison would be null and SQL
  // would drop them.
  constexpr std::string_view kRows = "coalesce(部位, '') <> '**'";
  const int last = lastKeyOf(ctx, "雑資料拾い", kRows);
  const auto names = projectElementNames(ctx.project);
  std::size_t n = 0;
  FieldRow::eachGroup(ctx.project, "SELECT * FROM 雑資料拾い WHERE " + std::string(kRows) + " ORDER BY キー", &opensItem,
                      [&](const FieldRow::Group& group, std::size_t own) {
                        for (std::size_t i = 0; i < own; ++i) {
                          ++n;
                          DataRow row(ctx, group[i], names);
                          if (n == 1 && group[i].blank("部位")) row.add("Z80210");
                          // The second third of the bar: with last 200, row 100 gives 33 + 16 =
                          // 49. The product is taken as long long so that it does not overflow an
                          // int.
                          ctx.Progress_Set(
                              last > 0 ? 33 + static_cast<int>(static_cast<long long>(n) * 100 / last / 3) : 101, kMiscCheckCaption);
                          row.ZatuSiryouHiroi_FieldChk();
                          row.ZatuSiryouHiroi_RuleChk();
                          // A row without 部位 returns early there, so an item's lengths are tested
                          // once, from its header row onwards.
                          row.ZatuSiryouHiroi_MarkChk(std::span(group).subspan(i, own - i));
                          if (ctx.cancelled()) return false;
                        }
                        return true;
                      });
}

}  // namespace estimator::checks
