/*
 * Reads the import's detail conditions from the database into a DetailConditions and writes them
 * back. loadDetailConditions turns stored flags and letter codes into ticks and list positions,
 * and saveDetailConditions reverses this on the row with the lowest key. Load has to come first:
 * it adds a missing オプション row, which the UPDATE needs, and sets hasCalcInfo, which decides whether
 * 計算情報 is written.
 */
#include "estimator/plan_link/import/detail_conditions.h"

#include <string>

#include "estimator/shell/field_text.h"

namespace estimator::plan_link::import {

namespace {

// Entry 0 goes with h22FootingSlab and entry 1 with h22Cantilever, in both the reading and the
// writing.
constexpr const char* kCalcInfoColumns[] = {"Ｈ22礎版下定着フラグ床資料", "Ｈ22片持スラブ上定着フラグ床資料"};

bool isOne(const platform::db::Value& v) { return !platform::db::isNull(v) && platform::db::asInt(v) == 1; }
// A box stored inverted that an empty column leaves unticked.
bool tickedUnlessEmpty(const platform::db::Value& v) { return !platform::db::isNull(v) && platform::db::asInt(v) != 1; }
std::int64_t stored(bool ticked) { return ticked ? 0 : 1; }

}  // namespace

DetailConditions loadDetailConditions(platform::db::Connection& conn) {
  DetailConditions c;
  const char* select = "SELECT Flg01, Flg02, Flg03, Flg04, Flg05, Flg06, Flg07, Flg08, Flg09, Flg10, Opt01, Opt02, Opt03 FROM オプション ORDER BY MainKey LIMIT 1";
  auto rows = conn.query(select);
  if (rows.empty()) {
    conn.exec("INSERT INTO オプション (MainKey, Flg01, Flg02, Flg03, Flg04, Opt01, Opt02, Opt03, Opt04, Flg05, Flg06, Flg07, Flg08, "
              "Flg09, Flg10) VALUES (1, 0, 0, 0, 0, 'X', 'S', 'S', '伏図取込梁①ＰＲ（0:取込  1:取込まない）', 1, 1, 1, 1, 0, 1)");
    // Read again so the new row is decoded like a stored one. Its values give the same settings as
    // the defaults of DetailConditions.
    rows = conn.query(select);
  }
  const auto r = rows[0];
  c.floorDest = isOne(r[0]) ? 1 : 0;
  // An empty column leaves these boxes ticked, unlike those read with tickedUnlessEmpty.
  c.anchorF = !isOne(r[1]);
  c.anchorR = !isOne(r[2]);
  c.anchorPR = !isOne(r[3]);
  c.zBui = tickedUnlessEmpty(r[4]);
  c.foundationsOnF = tickedUnlessEmpty(r[5]);
  c.beamOverlapDepth = tickedUnlessEmpty(r[6]);
  c.beamTopHeight = tickedUnlessEmpty(r[7]);
  c.slopeByAnchorage = !isOne(r[8]);
  c.judgeSlabLevel = tickedUnlessEmpty(r[9]);
  const std::string top = shell::trimSpaces(platform::db::asText(r[10]));
  // An unknown or empty code falls to 2 here and to 1 for the wall bottoms, the same fallbacks
  // saveDetailConditions writes.
  c.wallTop = top == "S" ? 0 : top == "W" ? 1 : 2;
  const auto bottom = [](const platform::db::Value& v) {
    const std::string t = shell::trimSpaces(platform::db::asText(v));
    return t == "G" ? 0 : t == "W" ? 2 : t == "X" ? 3 : 1;
  };
  c.wallBottomWithWall = bottom(r[11]);
  c.wallBottomNoWall = bottom(r[12]);

  if (conn.tableExists("計算情報")) {
    const auto info = conn.query(std::string("SELECT ") + kCalcInfoColumns[0] + ", " + kCalcInfoColumns[1] + " FROM 計算情報 ORDER BY キー LIMIT 1");
    if (!info.empty()) {
      c.hasCalcInfo = true;
      c.h22FootingSlab = isOne(info[0][0]);
      c.h22Cantilever = isOne(info[0][1]);
    }
  }
  return c;
}

void saveDetailConditions(platform::db::Connection& conn, const DetailConditions& c) {
  const char* top[] = {"S", "W", "X"};
  const char* bottom[] = {"G", "S", "W", "X"};
  // A position outside the list gives the fallback code instead of reading past the array: wallTop
  // 3 is stored as "X".
  const auto code = [](const char* const* codes, int n, int i, const char* otherwise) { return i >= 0 && i < n ? codes[i] : otherwise; };
  // The values follow the order of the question marks, where Opt01 to Opt03 stand between Flg04
  // and Flg05. floorDest is the one flag not stored inverted.
  conn.exec("UPDATE オプション SET Flg01 = ?, Flg02 = ?, Flg03 = ?, Flg04 = ?, Opt01 = ?, Opt02 = ?, Opt03 = ?, Flg05 = ?, Flg06 = ?, "
            "Flg07 = ?, Flg08 = ?, Flg09 = ?, Flg10 = ? WHERE MainKey = (SELECT min(MainKey) FROM オプション)",
            {std::int64_t{c.floorDest == 1 ? 1 : 0}, stored(c.anchorF), stored(c.anchorR), stored(c.anchorPR),
             std::string(code(top, 3, c.wallTop, "X")), std::string(code(bottom, 4, c.wallBottomWithWall, "S")),
             std::string(code(bottom, 4, c.wallBottomNoWall, "S")), stored(c.zBui), stored(c.foundationsOnF), stored(c.beamOverlapDepth),
             stored(c.beamTopHeight), stored(c.slopeByAnchorage), stored(c.judgeSlabLevel)});
  if (c.hasCalcInfo)
    conn.exec(std::string("UPDATE 計算情報 SET ") + kCalcInfoColumns[0] + " = ?, " + kCalcInfoColumns[1] +
                  " = ? WHERE キー = (SELECT min(キー) FROM 計算情報)",
              {std::int64_t{c.h22FootingSlab ? 1 : 0}, std::int64_t{c.h22Cantilever ? 1 : 0}});
}

}  // namespace estimator::plan_link::import
