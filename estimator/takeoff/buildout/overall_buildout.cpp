/*
 * Turns the overall build-out's three dialog values into grid rows. checkOverallValues brings
 * storey and height to the form the run works with, and overallRows takes that request, collects
 * the storey's beam spans, converts each with beamOfSpan and hands them to Make_AllHukashi
 * together with the tables and setting read for this run. The dialog's values are kept between
 * uses in a single row of 梁フカシ基準２.
 */
#include "estimator/takeoff/buildout/overall_buildout.h"

#include <cmath>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/takeoff/buildout/cell_text.h"
#include "estimator/takeoff/beam_analysis/beam_spans.h"
#include "platform/text/width.h"

namespace estimator::takeoff::buildout {

namespace db = platform::db;

OverallValues readOverallValues(db::Connection& project) {
  const db::Rows rows = project.query("SELECT 総フカシ階, 総フカシコン強度, 総フカシ高さ FROM 梁フカシ基準２ ORDER BY キー LIMIT 1");
  if (rows.size() == 0) return {};
  const auto& r = rows[0];
  return {db::asText(r["総フカシ階"], ""), shell::trimSpaces(db::asText(r["総フカシコン強度"], "")),
          db::asText(r["総フカシ高さ"], "")};
}

void writeOverallValues(db::Connection& project, const OverallValues& v) {
  db::Transaction tx = project.begin();
  project.exec("DELETE FROM 梁フカシ基準２");
  project.exec("INSERT INTO 梁フカシ基準２ (キー, 総フカシ階, 総フカシコン強度, 総フカシ高さ) VALUES (1, ?, ?, ?)",
               {v.storey, v.strength, v.height});
  tx.commit();
}

// "3" becomes " 3"; a text that is no number comes back exactly as typed, with its own spaces.
std::string storeyBoxText(const std::string& typed) {
  const std::string t = shell::trimSpaces(typed);
  return shell::isNumericText(t) ? alignRight(t, 2) : typed;
}

std::variant<OverallRequest, OverallRefusal> checkOverallValues(db::Connection& project, const OverallValues& v) {
  const std::string s = shell::trimSpaces(v.storey);
  if (s.empty()) return OverallRefusal{"階を入力してください．", 1};
  // The lone letters F and R are padded on the right, "F " and "R ", whereas other storeys are
  // right-aligned; the lookup below and the run both use this form.
  const std::string storey = s == "F" ? "F " : s == "R" ? "R " : alignRight(v.storey, 2);
  // A storey of 階基準 by either name, compared as the text collation compares.
  const std::string wanted = platform::text::collationKey(storey);
  bool known = false;
  for (const auto& row : shell::lookups::readStoreys(project))
    for (const auto c : {shell::lookups::StoreyColumn::Horizontal, shell::lookups::StoreyColumn::Vertical})
      known = known || (!row.isNull(c) && platform::text::collationKey(row.text(c)) == wanted);
  if (!known) return OverallRefusal{"入力階が階基準範囲外です．", 1};
  const std::string h = shell::trimSpaces(v.height);
  if (h.empty()) return OverallRefusal{"フカシ高さを入力してください．", 3};
  const std::optional<double> n = shell::parseNumericText(h);
  // The height is judged after rounding, so "0.4" is refused as zero although it is a number.
  if (!n || std::nearbyint(*n) == 0) return OverallRefusal{"フカシ高さ入力エラー", 3};
  return OverallRequest{storey, v.strength, alignRight(v.height, 4)};
}

OverallRows overallRows(db::Connection& project, const OverallRequest& request, const std::string& code) {
  OverallRows out;
  const beam_analysis::BeamSpans spans = beam_analysis::beamSpansOfStorey(project, request.storey);
  // Counts spans, not rows, so the caller can tell a storey without beams from a run that made few
  // rows.
  out.beams = spans.spans.size();
  out.beamMissing = spans.beamMissing;
  // Leaves before the tables and the setting are read; beamMissing is already filled in.
  if (spans.spans.empty()) return out;
  const BuildoutTables tables = loadBuildoutTables(project);
  const std::optional<HukashiSetting> setting = settingInForce(project);
  std::vector<HukashiBeam> beams;
  for (const beam_analysis::BeamSpan& s : spans.spans) beams.push_back(beamOfSpan(s));
  // Without any setting row an empty setting is passed, whose texts all read blank and whose
  // options read 0.
  out.rows = Make_AllHukashi(tables, setting.value_or(HukashiSetting{}), beams, request.storey, request.strength,
                             request.height, code);
  return out;
}

}  // namespace estimator::takeoff::buildout
