// Every error code a check can raise has a definition with a level, so that a finding never
// reaches the error list without its level (an unknown code does not stop the calculation).
// Each check that raises new codes adds them to this list together with their definitions.
#include <set>

#include <gtest/gtest.h>

#include "platform/text/sjis.h"
#include "tests/estimator/data/data_fixture.h"

namespace {

// The list is kept by hand, and a code is tested only if it stands here. The order does not
// matter, and a code entered twice would merely be looked up twice. The codes are six characters
// long, mostly a letter and five digits, though WZ2142 begins with two letters, so nothing should
// rely on that pattern.
const char* const kCheckCodes[] = {
    // The foundation list and take-off checks.
    "B10020", "B10030", "B10040", "B10050", "B10060", "B10070", "B10080", "B10090", "B10100", "B10110",
    "B10120", "B10130", "B10140", "B10150", "B10160", "B10170", "B10180", "B10190", "B10200", "B10210",
    "B10220", "B10230", "B10240", "B10250", "B10260", "B10270", "B10280", "B10290", "B10300", "B10310",
    "B10320", "B10330", "B10340", "B10350", "B10360", "B10365", "B10370", "B10380", "B10400", "B10410",
    "B10420", "B10430", "B10440", "B10450", "B10460", "B10470", "B10480", "B10490", "B10500", "B10510",
    "B10520", "B10530", "B10540", "B10550", "B10560", "B10570", "B10580", "B10590", "B10600", "B10620",
    "B10630", "B10640", "B10650", "B10660", "B10670", "B10680", "B10690", "B10700", "B10710", "B10720",
    "B10730", "B10740", "B10750", "B10760", "B10770", "B10780", "B10790", "B10800", "B10810", "B10821",
    "B10822", "B10823", "B10824", "B20040", "B20050", "B20060", "B20070", "B20080", "B20090", "B20100",
    "B20110", "B20120", "B20130", "B20140", "B20150", "B20160", "B20170", "B20180", "B20190", "B20200",
    "B20210", "B20220", "B20230", "B20240", "B20250", "B20260", "B20270", "B20280", "B20290", "B20300",
    "B20310", "B20320", "B20330", "B20340", "B20350", "B20360", "B20370", "B20380", "B20390", "B20400",
    "B20410", "B20420", "B20430", "B20440", "B20450", "B20460", "B20470", "B20480", "B20490", "B20500",
    "B20510", "B20520", "B20530", "B20540", "B20570", "B20580", "B20590", "B20600", "B20610", "B20620",
    "B20630", "B20640", "B20650", "B20660", "B20670", "B20680", "B20690", "B20710", "B20720", "B20730",
    "B20740", "B20750", "B20760", "B20770", "B20771", "B20772", "B20773", "B20774", "B90010", "B90020",
    "B90030", "B90040", "B90050", "B90060", "B90070", "B90080", "B90100", "B90110", "B90120", "B90130",
    "B90140", "B90150", "B90160", "B90170", "B90180", "B90190", "B90200", "B90210", "B90220", "B90230",
    "B90240", "B90250", "B90260", "B90270", "B90280", "B90290", "B90300", "B90310", "B90320", "B90330",
    "B90340", "B90350", "B90360", "B90370", "B90380", "B90390", "B90400", "B90410", "B90420", "B90430",
    "B90440", "B90450", "B90460", "B90470", "B90480", "B90490", "B90491", "B90492", "B90493", "B90494",
    "B90495", "B90496", "B90497", "B90498", "B90499",
    // The storey-table, initial and repeated-mark checks.
    "A00010", "A00020", "A00030", "A00040", "A50010", "A50020", "A50030", "A50040", "A50050", "A50060",
    "A50070", "A50080", "A50090", "A50100", "A50110", "A50120", "A50130", "A50140", "A50150", "A50160",
    "A50170", "A50180", "A50190", "A50200", "A50210", "A50220", "A50240", "A50260", "A50280", "A50300",
    "A50310", "A50320", "A50330", "A50350", "A50360", "A50370", "A50380", "A50390", "A50400", "A50410",
    "A50420", "A50430", "A50440", "A50450", "A50460", "A50490", "A50500", "A50520", "A50530", "A50540",
    "A50550", "B10010", "C10330", "G10010", "G10020", "G10030", "G10040", "G50010", "R10010", "S10010",
    "S10020", "S40490", "V10010", "W10010", "W30010", "W50010", "X10010", "Z10820",
    "B10825", "B10826", "B10827", "B10828", "B10829", "B10830", "B20010", "B20020", "B20030", "B20775",
    "B20776", "B20777", "B20778", "B20779", "B20780", "B20781", "B20782", "B20783", "B20784", "B90500",
    "B90501", "B90502", "B90503", "B90504", "B90505", "B90506", "B90507", "B90508", "B90509", "B90510",
    "B90511", "B90512", "B90513", "B90514", "B90515", "B90516", "B90517", "B90518", "B90519", "B90520",
    "B90521",
    "C10700", "C20712", "C20713", "C20714", "C20715", "C20716",
    "G10719", "G10724", "G10725", "G10726", "G20629", "G20633", "G20634", "G20635", "G50710",
    "S11181", "S11182", "S11197", "S11198", "S11199", "S11200", "S11201", "S11202", "S11203", "S11204",
    "S11205", "S11206", "S11207", "S11208", "S11209", "S11210", "S11211", "S11212", "S11213", "S11214",
    "S11215", "S11216", "S11217", "S11218", "S11219", "S11220", "S11221", "S11222", "S11223", "S11224",
    "S11225", "S11226", "S11227", "S11228", "S11229", "S11230", "S11231", "S11232", "S11233", "S11234",
    "S11235", "S11236", "S21349", "S21350", "S21351", "S21352", "S21353", "S21354", "S21355", "S21356",
    "S21357", "S21358", "S21359", "S21360", "S21361", "S21362", "S21363", "S21364", "S21365", "S21366",
    "S21367", "S21368", "S21369", "S21370", "S21371", "S21372", "S21373", "S21374", "S21375", "S21376",
    "S21377", "S21378", "S21379", "S21380", "S21381", "S21382", "S21383", "S21384", "S21385", "S21386",
    "S21387", "S21388", "S21389", "S21390", "S21391", "S21392", "S21393", "S21394", "S21395", "S71015",
    "S71016", "S71017", "S71018", "S71019", "S90725",
    "W10400", "W10420", "W11041", "W11042", "W11043", "W11044", "W11045", "W11046", "W11047", "W11048",
    "W11049", "W11050", "W11051", "W11052", "W11053", "W11054", "W11055", "W11056", "W11057", "W11058",
    "W11059", "W11060", "W11061", "W20945", "W20946", "W20947", "W20948", "W20949", "W20950", "W20951",
    "W20952", "W20953", "W20954", "W20955", "W20956", "W20957", "W20958", "W20959", "W20960", "W20961",
    "W20962", "W20963", "W91604", "W91605", "W91606", "W91607", "W91608", "W91609", "W91610", "W91611",
    "W91612", "W91613",
    "WZ2142",
    "Z90010", "Z91327", "Z91328", "Z91329", "Z91330", "Z91331", "Z91332", "Z91333", "Z91334", "Z91335",
    "Z91336", "Z91337",
};

// Reads the defined codes into a set with one query and then looks up each listed code. The check
// goes one way: a definition whose code is not in the list is no failure.
TEST(ErrorDefinitions, EveryCodeOfTheChecksHasADefinitionWithALevel) {
  auto db = tests::data::openKind(tests::data::sharedRoot(), "ＲＣエラーファイル");
  std::set<std::string> defined;
  // The filter leaves out rows whose level is NULL, blank or another letter, because NULL IN (...)
  // is not true in SQL. A code defined without a proper level therefore fails just like one with
  // no definition.
  for (auto row : db.query("SELECT エラーNO FROM エラーＦ WHERE レベル IN ('F', 'E', 'W')"))
    defined.insert(platform::db::asText(row[0]));
  // EXPECT carries on after a failure, so one run names every code that lacks its definition.
  for (const char* code : kCheckCodes) EXPECT_TRUE(defined.count(code)) << code;
}

// The level is compared exactly, where the test above would accept F or E as well.
TEST(ErrorDefinitions, WallDiameterCodesAreWarnings) {
  // Rewritten from E to W by the first check run otherwise, which would refuse that run.
  auto db = tests::data::openKind(tests::data::sharedRoot(), "ＲＣエラーファイル");
  // S90725 shows that the level cannot be told from the first letter of the code. The first row is
  // read directly, so each code needs a definition; all five also stand in kCheckCodes.
  for (const char* code : {"W10400", "W10420", "S90725", "W91612", "W91613"})
    EXPECT_EQ(platform::db::asText(db.query("SELECT レベル FROM エラーＦ WHERE エラーNO = ?1", {std::string(code)})[0][0]), "W")
        << code;
}

// Compares the column text for a sample of the storey codes, so a changed or shifted entry in the
// definitions shows up.
TEST(ErrorDefinitions, StoreyCodesNameTheirColumnsOnTheSheet) {
  auto db = tests::data::openKind(tests::data::sharedRoot(), "ＲＣエラーファイル");
  // The columns are texts, not numbers: a range such as "3-4" or "27-34" is written with a hyphen,
  // and a single column such as "17" stands alone.
  const std::pair<const char*, const char*> columns[] = {{"A50020", "3-4"}, {"A50040", "7-11"}, {"A50060", "17"},
                                                         {"A50160", "27-34"}, {"A50140", "61-64"}, {"A50010", ""}};
  // Each code is bound as a parameter, and the message adds it because the column texts alone
  // would not tell which definition failed.
  for (const auto& [code, column] : columns)
    EXPECT_EQ(platform::db::asText(db.query("SELECT カラム FROM エラーＦ WHERE エラーNO = ?1", {std::string(code)})[0][0]), column)
        << code;
}

// Lengths are taken with byteLength, not with size() on the string, because the same text has a
// different number of bytes in UTF-8 and in the double-byte code page.
TEST(ErrorDefinitions, EveryTextFitsItsColumnInBytes) {
  // The widths of エラーＦ and エラーリスト, counted in the double-byte code page as the error
  // list screen and report lay the texts out.
  auto db = tests::data::openKind(tests::data::sharedRoot(), "ＲＣエラーファイル");
  // There is no WHERE here, so every definition is measured, including those whose codes are not
  // in kCheckCodes. The row indexes below follow the order of the selected columns; a column added
  // in the middle would shift the limits onto the wrong texts.
  for (auto row : db.query("SELECT エラーNO, レベル, カラム, メッセージ, 対処, 項目名 FROM エラーＦ")) {
    const std::string code = platform::db::asText(row[0]);
    // The code must fill its width exactly, while the other texts only have an upper limit.
    EXPECT_EQ(platform::text::byteLength(code), 6u) << code;
    EXPECT_LE(platform::text::byteLength(platform::db::asText(row[1])), 1u) << code;
    EXPECT_LE(platform::text::byteLength(platform::db::asText(row[2])), 10u) << code;
    // A full-width character counts as two bytes, so 60 bytes hold 30 of them. The message
    // 勾配基礎短辺エラー with its ending blank has nine such characters and one single-byte blank, 19 bytes
    // in all; in UTF-8 it would be 28.
    EXPECT_LE(platform::text::byteLength(platform::db::asText(row[3])), 60u) << code;
    // By the same count the remedy has room for 50 full-width characters, and the item name below
    // for 20.
    EXPECT_LE(platform::text::byteLength(platform::db::asText(row[4])), 100u) << code;
    EXPECT_LE(platform::text::byteLength(platform::db::asText(row[5])), 40u) << code;
  }
}

// Guards texts that could change on their way into the database without any error: one by
// trimming, the other by being taken for something other than text.
TEST(ErrorDefinitions, KeepTheBlankThatEndsAMessage) {
  auto db = tests::data::openKind(tests::data::sharedRoot(), "ＲＣエラーファイル");
  // The blank before the closing quote is part of the expected text. Trimming it when the
  // definitions are loaded or read would fail here.
  EXPECT_EQ(platform::db::asText(db.query("SELECT メッセージ FROM エラーＦ WHERE エラーNO = 'B90500'")[0][0]), "勾配基礎短辺エラー ");
  // Unquoted in SQL, 11-13 would be worked out as -2, so this also shows that the range was stored
  // as text.
  EXPECT_EQ(platform::db::asText(db.query("SELECT カラム FROM エラーＦ WHERE エラーNO = 'B20030'")[0][0]), "11-13");
}

}  // namespace
