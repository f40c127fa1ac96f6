/*
 * Supplies the starting rows of five 国際 tables: loss rates, unit weights, hook lengths, joint
 * kinds and bar materials. The fill functions loop over slots or countries and over
 * kInternationalDiameters, and insert one row per combination through a prepared statement.
 * Weights and hooks come from fixed arrays whose columns run parallel to kInternationalDiameters;
 * the other values are constants or depend on the diameter alone. Slots are numbers 1 to 35 in the
 * calculations and become one-character codes only when written. The functions delete nothing
 * first.
 */
#include "estimator/data/international.h"

#include <stdexcept>

namespace estimator::data {

namespace {

using platform::db::Connection;

// The position found here indexes every weight and hook array below, so a change to the order of
// kInternationalDiameters must be made in all of them. An unlisted diameter throws instead of
// picking a wrong column.
int diameterIndex(int d) {
  for (std::size_t i = 0; i < kInternationalDiameters.size(); ++i)
    if (kInternationalDiameters[i] == d) return static_cast<int>(i);
  throw std::invalid_argument("not an international diameter: " + std::to_string(d));
}

// Unit weights in kg/m by diameter, in the order of kInternationalDiameters.
constexpr std::array<double, 26> kWeight0 = {0.222, 0.395, 0, 0.617, 0.888, 1.043, 1.21, 1.58, 2.00, 2.226, 2.47, 2.98, 3.856,
                                             4.83,  5.185, 5.55, 6.31, 7.51, 7.986, 0, 9.864, 0, 0, 0, 0, 0};
// An entry of 0 is still written to the table as a row with value 0. The 50 mm entry is not read,
// because internationalUnitWeight computes that weight.
constexpr std::array<double, 26> kWeight1 = {0.222, 0.395, 0, 0.617, 0.888, 1.043, 1.208, 1.58, 1.998, 2.226, 2.468, 2.984,
                                             3.858, 4.836, 5.187, 5.55, 6.315, 7.51, 7.962, 0, 9.866, 0, 0, 0, 0, 0};
// Serves countries 2, 3 and 4, so an edit here changes the weights of all three.
constexpr std::array<double, 26> kWeight2 = {0.249, 0, 0, 0.561, 0, 0.996, 0, 1.556, 0, 2.24, 0, 3.049, 3.982,
                                             0,     5.071, 5.55, 6.418, 7.51, 7.924, 0, 0, 0, 11.41, 0, 0, 20.284};

// Hook lengths in metres by diameter.
constexpr std::array<double, 26> kHook0 = {0.06, 0.08, 0, 0.10, 0.12, 0.13, 0.14, 0.16, 0.21, 0.23, 0.24, 0.26, 0.30,
                                           0.33, 0.34, 0.36, 0.38, 0, 0.43, 0, 0.47, 0, 0, 0, 0, 0};
// Country 1: five groups of material codes: "1"-"9", "A"-"G", "H"-"L" with "N"-"Q", "M", "R"-"Z".
constexpr std::array<std::array<double, 26>, 5> kHook1 = {{
    {0.06, 0.08, 0, 0.10, 0.12, 0.13, 0.14, 0.16, 0.21, 0.22, 0.24, 0.26, 0.30, 0.33, 0.34, 0.36, 0.38, 0.41, 0.43, 0,
     0.47, 0, 0, 0, 0, 0},
    {0.06, 0.08, 0, 0.10, 0.12, 0.13, 0.14, 0.16, 0.21, 0.22, 0.24, 0.26, 0.30, 0.33, 0.34, 0.36, 0.38, 0.41, 0.43, 0,
     0.47, 0, 0, 0.59, 0, 0},
    {0.06, 0.08, 0, 0.10, 0.12, 0.13, 0.14, 0.16, 0.21, 0.22, 0.24, 0, 0.30, 0.33, 0.34, 0.36, 0.38, 0.41, 0.43, 0,
     0.47, 0, 0, 0.59, 0, 0},
    {0.06, 0, 0, 0.10, 0.12, 0.13, 0.14, 0.16, 0.21, 0.22, 0.24, 0, 0.30, 0.33, 0.34, 0.36, 0.38, 0.41, 0.43, 0,
     0.47, 0, 0, 0.59, 0, 0},
    {0.06, 0.08, 0, 0.10, 0, 0.13, 0.14, 0.16, 0.21, 0.22, 0.24, 0, 0.30, 0.33, 0.34, 0.36, 0.38, 0.41, 0.43, 0,
     0.47, 0, 0, 0.59, 0, 0},
}};
// Used for country 2 only: countries 3 and 4 share its weights but get a hook length of 0.
constexpr std::array<double, 26> kHook2 = {0.06, 0.08, 0, 0.10, 0, 0.13, 0, 0.16, 0, 0.23, 0, 0.26, 0.30,
                                           0,    0.34, 0, 0.38, 0, 0.42, 0, 0, 0, 0.51, 0, 0, 0.68};

// Expects a slot from 1 to 35. The single slot 22 must be tested before the range up to 26, or "M"
// would fall into group 2.
int hookGroupOfCountry1(int slot) {
  if (slot <= 9) return 0;       // "1".."9"
  if (slot <= 16) return 1;      // "A".."G"
  if (slot == 22) return 3;      // "M"
  if (slot <= 26) return 2;      // "H".."L", "N".."Q"
  return 4;                      // "R".."Z"
}

// Table and column names are joined into the SQL because they can't be bound; callers pass
// literals. kCountries must not exceed 5, since both value functions throw for a country above 4.
void fillPerCountry(Connection& db, const char* table, const char* valueColumn,
                    double (*value)(int, int, int)) {
  platform::db::Statement st =
      db.prepare(std::string("INSERT INTO ") + table + " (国コード, 材種コード, 径, " + valueColumn + ") VALUES (?1, ?2, ?3, ?4)");
  for (int c = 0; c < kCountries; ++c)
    for (int m = 1; m <= 35; ++m)
      for (int d : kInternationalDiameters) {
        st.bindAll({static_cast<std::int64_t>(c), slotCode(m), static_cast<std::int64_t>(d), value(c, m, d)});
        st.execute();
      }
}

}  // namespace

// Slots 1 to 9 become digits and 10 to 35 capital letters: 10 gives "A", 22 gives "M", 35 gives
// "Z". The code "0" does not occur.
std::string slotCode(int n) {
  if (n < 1 || n > 35) throw std::invalid_argument("slot out of range: " + std::to_string(n));
  return n <= 9 ? std::string(1, static_cast<char>('0' + n)) : std::string(1, static_cast<char>('A' + n - 10));
}

// The slot matters in two cases only: 6 mm in country 0 and 50 mm in country 1. There slot 1 gives
// 15.413 and slot 35 gives 15.413 + 0.034 = 15.447.
double internationalUnitWeight(int country, int slot, int diameter) {
  const int i = diameterIndex(diameter);
  switch (country) {
    case 0:
      // code "F" (slot 15) has no 6 mm bar
      return diameter == 6 && slot == 15 ? 0.0 : kWeight0[i];
    case 1:
      // 50 mm weighs 15.413 kg/m for code "1", one gram more for each following code
      return diameter == 50 ? 15.413 + 0.001 * (slot - 1) : kWeight1[i];
    case 2:
      return kWeight2[i];
    case 3:
    case 4:
      // Countries 3 and 4 take country 2's weights except for the 6 mm bar, which gets 0.
      return diameter == 6 ? 0.0 : kWeight2[i];
  }
  throw std::invalid_argument("no such country: " + std::to_string(country));
}

// The slot counts for country 1 only, where it picks one of five rows. The diameter is looked up
// first, so an unlisted one throws even for countries 3 and 4, whose result doesn't depend on it.
double internationalHook(int country, int slot, int diameter) {
  const int i = diameterIndex(diameter);
  switch (country) {
    case 0: return kHook0[i];
    case 1: return kHook1[hookGroupOfCountry1(slot)][i];
    case 2: return kHook2[i];
    case 3:
    case 4: return 0.0;
  }
  throw std::invalid_argument("no such country: " + std::to_string(country));
}

// The bounds belong to the lower kind: 18 gives 0, 32 gives 1, and anything above 32 gives 2.
int internationalJointKind(int diameter) { return diameter <= 18 ? 0 : diameter <= 32 ? 1 : 2; }

void fillInternationalLossRates(Connection& db) {
  platform::db::Statement st = db.prepare("INSERT INTO 国際ロス率 (材種コード, 径, ロス率) VALUES (?1, ?2, 4.00)");
  for (int m = 1; m <= 35; ++m)
    for (int d : kInternationalDiameters) {
      st.bindAll({slotCode(m), static_cast<std::int64_t>(d)});
      st.execute();
    }
}

void fillInternationalUnitWeights(Connection& db) {
  // Column and function must belong together; fillPerCountry can't tell a weight from a hook
  // length.
  fillPerCountry(db, "国際単重", "重量", internationalUnitWeight);
}

void fillInternationalHooks(Connection& db) {
  fillPerCountry(db, "国際１８０", "フック長さ", internationalHook);
}

// Writes rows for five fixed 部位コード values in every country. The joint kind follows from the
// diameter alone, so it is the same across countries and 部位コード.
void fillInternationalJoints(Connection& db) {
  platform::db::Statement st =
      db.prepare("INSERT INTO 国際部位径別継手設定 (国コード, 部位コード, 径, 継手タイプ) VALUES (?1, ?2, ?3, ?4)");
  for (int c = 0; c < kCountries; ++c)
    for (int e : {3, 4, 6, 7, 8})
      for (int d : kInternationalDiameters) {
        st.bindAll({static_cast<std::int64_t>(c), static_cast<std::int64_t>(e), static_cast<std::int64_t>(d),
                    static_cast<std::int64_t>(internationalJointKind(d))});
        st.execute();
      }
}

// The strength code doesn't influence the material, which is stored as text. The upper bound is 28
// here but 32 for joints: a diameter of 32 gets material "5" and joint kind 1.
void fillInternationalBarMaterials(Connection& db) {
  platform::db::Statement st =
      db.prepare("INSERT INTO 国際物件概要５ (コンクリート強度, 径, 材種コード) VALUES (?1, ?2, ?3)");
  for (int s = 1; s <= 35; ++s)
    for (int d : kInternationalDiameters) {
      st.bindAll({slotCode(s), static_cast<std::int64_t>(d), std::string(d <= 18 ? "3" : d <= 28 ? "4" : "5")});
      st.execute();
    }
}

}  // namespace estimator::data
