/*
 * Reads and rewrites the joint kinds of elements by country, as one list per country whose
 * positions follow the international diameters. Reading fills each listed country with the default
 * and then overlays the stored rows, so the lists come back at full length. Saving replaces the
 * rows of each element and country pair it is given.
 */
#include "estimator/standards/international_joints.h"

#include "estimator/project/header/material_tables.h"
#include "estimator/standards/standards_record.h"

namespace estimator::standards {

using platform::db::Value;

namespace {
constexpr int kGas = 1;
const auto& diameters() { return project::header::kInternationalDiameters; }
}  // namespace

ElementCountryJoints readCountryJoints(platform::db::Connection& master, const std::vector<int>& elements,
                                       const std::vector<int>& countries) {
  ElementCountryJoints all;
  try {
    for (int element : elements) {
      CountryJoints& sets = all[element];
      for (int c : countries) sets[c] = std::vector<int>(diameters().size(), kGas);
      for (const auto r : master.query("SELECT 国コード, 径, 継手タイプ FROM 国際部位径別継手設定 WHERE 部位コード = ?1",
                                       {Value{std::int64_t{element}}})) {
        const auto country = storedChoice(r.text("国コード"));
        const auto d = storedChoice(r.text("径"));
        // A country outside the list must be passed over here: sets[*country] below would
        // otherwise create an empty list for it and index past its end.
        if (!country || !d || !sets.count(*country)) continue;
        for (std::size_t i = 0; i < diameters().size(); ++i)
          if (diameters()[i] == *d) {
            const auto kind = storedChoice(r.text("継手タイプ"));
            // A missing kind or one outside 0 to 3 reads as the default, so a stored 7 becomes 1.
            sets[*country][i] = kind && *kind >= 0 && *kind <= 3 ? *kind : kGas;
          }
      }
    }
  } catch (const std::exception& e) {
    throw StandardsError(e.what());
  }
  return all;
}

void saveCountryJoints(platform::db::Connection& master, const ElementCountryJoints& all) {
  try {
    auto tx = master.begin(platform::db::TxMode::Immediate);
    auto insert = master.prepare("INSERT INTO 国際部位径別継手設定 (国コード, 部位コード, 径, 継手タイプ) VALUES (?1, ?2, ?3, ?4)");
    for (const auto& [element, sets] : all)
      for (const auto& [country, kinds] : sets) {
        master.exec("DELETE FROM 国際部位径別継手設定 WHERE 国コード = ?1 AND 部位コード = ?2",
                    {Value{std::int64_t{country}}, Value{std::int64_t{element}}});
        // A list shorter than the diameter table leaves the remaining diameters without rows,
        // since the old ones are already deleted; they read back as the default.
        for (std::size_t i = 0; i < kinds.size() && i < diameters().size(); ++i)
          insert.executeWith(std::vector<Value>{Value{std::int64_t{country}}, Value{std::int64_t{element}},
                              Value{std::int64_t{diameters()[i]}}, Value{std::int64_t{kinds[i]}}});
      }
    tx.commit();
  } catch (const std::exception& e) {
    throw StandardsError(e.what());
  }
}

}  // namespace estimator::standards
