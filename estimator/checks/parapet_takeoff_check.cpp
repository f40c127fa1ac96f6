/*
 * Tests the rows of パラペット拾い in key order and files a code for each broken rule. One
 * ParapetTakeOffPass serves the whole walk because it carries state from row to row: the count of
 * rows read and the last storey range opened. Connection marks on later rows are looked up over
 * that range, so the order of the rows matters. The lookups read the marks and storeys in
 * ctx.state, which have to be filled beforehand.
 */
#include <string>

#include "estimator/checks/check_text.h"
#include "estimator/checks/field_table.h"
#include "estimator/checks/length_codes.h"
#include "estimator/checks/parapet_checks.h"
#include "estimator/checks/table_walk.h"

namespace estimator::checks {

namespace {

constexpr int kParapets = 14;
// A connection mark naming no parapet.
constexpr std::string_view kNoConnection = "       0";

class ParapetTakeOffPass {
 public:
  explicit ParapetTakeOffPass(CheckContext& ctx) : ctx_(ctx) {}

  // r_ is set before anything else since the helpers read through it, and it points to the walk's
  // row only for this call.
  void row(const FieldRow& r) {
    r_ = &r;
    ++rowCount_;
    ParapetHiroi_FieldChk();
    ParapetHiroi_RuleChk();
  }

 private:
  void add(const char* code) { ctx_.add(t("区分Ｒ９"), t("ＳＥＱ"), code); }
  bool filled(std::string_view f) const { return r_->filled(f); }
  bool blank(std::string_view f) const { return r_->blank(f); }
  const std::string& t(std::string_view f) const { return r_->text(f); }
  bool number(std::string_view f) const { return Fld_NumChkNonZero(t(f), static_cast<int>(t(f).size())); }
  bool in(std::string_view f, const TextSet& set) const { return Ary_Exists(set, t(f)); }
  // A blank field passes, but ok is worked out before the call, so the tests also run on blank
  // text.
  void test(std::string_view f, bool ok, const char* code) {
    if (filled(f) && !ok) add(code);
  }

  // The mark at every storey from one to the other; a range running down looks up nothing, a
  // lowest storey of no name storey 0, which holds no mark.
  void seek(const std::string& mark, const std::string& from, const std::string& to, const char* code) {
    const TextSet& storeys = ctx_.state.storeys.vertical;
    const int i1 = Ary_Index(storeys, from), i2 = Ary_Index(storeys, to);
    // With storeys 2 to 4 the mark is looked up at 2, 3 and 4, and the first miss adds the code
    // once. An upper storey that is not found has index 0 and leaves the one storey i1.
    for (int k = i1; k <= (i2 == 0 ? i1 : i2); ++k)
      if (!ctx_.state.marks.Mark_Seek(kParapets, k, mark, 0, nullptr)) {
        add(code);
        return;
      }
  }

  void joints() {
    if (!filled("継手箇所")) return;
    // Half steps are accepted: 15 tenths passes, while 12 leaves a remainder of 2 and adds R90380.
    const auto tenths = jointTenths(t("継手箇所"));
    if (!tenths) add("R90160");
    else if (*tenths % 5 != 0) add("R90380");
  }

  void ParapetHiroi_FieldChk() {
    const CheckSettings& s = ctx_.state.settings;
    const TextSet& storeys = ctx_.state.storeys.vertical;
    if (filled("記号")) seek(t("記号"), t("階１"), t("階２"), "R90010");
    test("階１", in("階１", storeys), "R90020");
    test("階２", in("階２", storeys), "R90030");
    test("スパン長", number("スパン長"), "R90040");
    // A row that names its storeys opens the range its connections are looked up over.
    if (filled("階１")) kai1_ = t("階１"), kai2_ = t("階２");
    // A row without 階１ uses the range of the latest row that had one: after a row with 2F and 4F,
    // its connections are looked up from 2F to 4F.
    if (filled("接続記号左") && t("接続記号左") != kNoConnection) seek(t("接続記号左"), kai1_, kai2_, "R90050");
    if (filled("接続記号右") && t("接続記号右") != kNoConnection) seek(t("接続記号右"), kai1_, kai2_, "R90060");
    test("パラ個所", number("パラ個所"), "R90070");
    if (filled("コーナー個所")) {
      // The number test comes first because std::stol throws on text without a number. A count of
      // 2 passes, 3 adds R90420.
      if (!number("コーナー個所")) add("R90080");
      else if (std::stol(std::string(trimmed(t("コーナー個所")))) >= 3) add("R90420");
    }
    test("止め型枠", number("止め型枠"), "R90090");
    test("材種", in("材種", s.materials), "R90100");
    test("径１", in("径１", s.diameters), "R90110");
    test("鉄筋符号", t("鉄筋符号") == "-", "R90120");
    test("鉄筋長さ", number("鉄筋長さ"), "R90130");
    test("定着長さ", lengthCode3Valid(t("定着長さ")), "R90140");
    test("継手長さ", lengthCode3Valid(t("継手長さ")), "R90150");
    joints();
    test("真数", number("真数"), "R90170");
    test("個所", number("個所"), "R90180");
    test("集計階", in("集計階", storeys), "R90430");
    test("躯体区分", number("躯体区分"), "R90451");
  }

  void ParapetHiroi_RuleChk() {
    if (blank("記号") && filled("階１")) add("R90190");
    if (filled("記号") && blank("階１")) add("R90190");
    // The first row read must open a parapet.
    if (rowCount_ == 1 && (blank("記号") || blank("階１"))) add("R90200");
    const bool noSpan = blank("スパン長");
    for (const auto& [field, code] : {std::pair{"記号", "R90210"}, std::pair{"通り名", "R90410"}, std::pair{"接続記号左", "R90220"},
                                      std::pair{"接続記号右", "R90230"}, std::pair{"パラ個所", "R90240"},
                                      std::pair{"コーナー個所", "R90250"}, std::pair{"止め型枠", "R90260"}})
      if (filled(field) && noSpan) add(code);
    const TextSet& order = ctx_.state.settings.verticalOrder;
    if (filled("階２") && Ary_Index(order, t("階１")) >= Ary_Index(order, t("階２"))) add("R90270");
    if (filled("径１") != filled("真数")) add("R90280");
    if (filled("径１") && blank("鉄筋長さ") && blank("定着長さ") && blank("継手長さ")) add("R90290");
    const bool noBar = blank("径１");
    for (const auto& [field, code] : {std::pair{"名称", "R90300"}, std::pair{"材種", "R90310"}, std::pair{"鉄筋符号", "R90320"},
                                      std::pair{"鉄筋長さ", "R90330"}, std::pair{"定着長さ", "R90340"},
                                      std::pair{"継手長さ", "R90350"}, std::pair{"継手箇所", "R90360"},
                                      std::pair{"個所", "R90370"}})
      if (filled(field) && noBar) add(code);
    if (filled("継手箇所") && blank("継手長さ")) add("R90390");
    if (filled("集計階")) {
      // 集計階 wants a row with 階１ alone. With 階１ blank and 階２ filled, R90440 is added twice.
      if (blank("階１")) add("R90440");
      if (filled("階２")) add("R90440");
    }
    if (filled("ＩＤ")) {
      if (blank("記号")) add("R90450");
      if (!number("ＩＤ")) add("R90450");
    }
    if (filled("躯体区分")) {
      if (blank("記号")) add("R90452");
      if (!in("躯体区分", ctx_.state.settings.structureDivisions)) add("R90453");
    }
  }

  CheckContext& ctx_;
  const FieldRow* r_ = nullptr;
  int rowCount_ = 0;
  // Copies, because the walk has moved on from the row they were read from when a later row needs
  // them.
  std::string kai1_, kai2_;
};

}  // namespace

void ParapetHiroi_Check(CheckContext& ctx) {
  // coalesce keeps rows whose mark is NULL: NULL <> '**' is not true in SQL, so WHERE would drop
  // them. The same condition serves the last key and the walk, so progress is measured over the
  // same rows.
  constexpr std::string_view kRows = "substr(coalesce(記号, ''), 1, 2) <> '**'";
  const int last = lastKeyOf(ctx, "パラペット拾い", kRows);
  ParapetTakeOffPass pass(ctx);
  std::size_t n = 0;
  FieldRow::each(ctx.project, "SELECT * FROM パラペット拾い WHERE " + std::string(kRows) + " ORDER BY キー",
                 [&](FieldRow& row) {
                   ++n;
                   ctx.Progress_Set(last > 0 ? static_cast<int>(static_cast<long long>(n) * 100 / last / 5) : 101,
                                    kParapetCheckCaption);
                   pass.row(row);
                   return !ctx.cancelled();
                 });
}

}  // namespace estimator::checks
