/*
 * Feeds small tab-separated plan files to the four work table readers and checks the rows stored,
 * the boxes shown and the save-the-drawing flag. Most tests build lines with `line`, change a few
 * fields and pass them to `Reader::read`, which writes the file and runs one layout's reader; the
 * rows then come back in key order. Sizes go in as millimetres and are expected in metres. Each
 * read replaces the table's rows, so a second read in the same test starts again at key 1. The
 * last test runs the whole import through its hooks, once to success and once to a rollback.
 */
#include "estimator/earthwork/plan_import/work_tables.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/db/value.h"
#include "tests/estimator/earthwork/plan_import/import_fixture.h"

namespace {

using namespace estimator::earthwork::plan_import;
using platform::db::asDouble;
using tests::earthwork_import::ImportDb;
using tests::earthwork_import::tabs;

// A line of n fields, "0" in each, the last one empty (the file's trailing tab); field 0 the
// line's kind.
std::vector<std::string> line(std::size_t n, const std::string& kind = "0") {
  // Needs n of at least 1, since field 0 is written unconditionally. With n of 1 the empty
  // trailing field would overwrite the kind. `line(3, "1")` gives "1", "0" and "".
  std::vector<std::string> f(n, "0");
  f[0] = kind;
  f.back() = "";
  return f;
}

// Holds the database, prompt and folder in its base, which is built before `run`, so the
// references handed to `run` are already valid.
struct Reader : ImportDb {
  Reader() {
    // The floor row has to be in place before `readFloors`, or the run would not find floor "1",
    // which the footing lines name in field 2.
    db.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, '1', '1F')");
    run.readFloors();
  }
  platform::db::Rows rows(const std::string& table) { return db.query("SELECT * FROM " + table + " ORDER BY キー"); }
  // Stores the lines under the layout's own file name and runs the reader on them. Earlier boxes
  // are cleared after the file is written, so `notice` and `prompt.shown` tell about this read
  // alone.
  std::size_t read(const WorkTableLayout& l, const std::vector<std::vector<std::string>>& lines) {
    std::vector<std::string> text;
    for (const auto& f : lines) text.push_back(tabs(f));
    file(std::string(l.file), text);
    prompt.shown.clear();
    return readWorkTable(run, l);
  }
  // Gives the last box only, and an empty string when none was shown. Tests that expect several
  // boxes look at `prompt.shown` directly.
  std::string notice() const { return prompt.shown.empty() ? "" : prompt.shown.back().text; }
  EarthworkImport run{db, prompt, folder, "P1"};
};

TEST(EarthworkWorkTables, FootingsDepthsShapeDAndRejectedLines) {
  Reader t;
  auto f = line(52);
  // Expected from these fields: depth 1500 + 50 + 60 = 1610 mm, so 1.61; width 2000 + 300 + 300 =
  // 2600 mm, so 2.6; length 1800 + 300 + 300 = 2400 mm, so 2.4.
  f[1] = "F", f[2] = "1", f[3] = "F1", f[6] = "2000", f[7] = "1800", f[9] = "1500", f[11] = "50", f[12] = "60";
  f[16] = "9999";  // the plan editor's own depth: not read
  f[17] = f[18] = f[19] = f[20] = "300";
  f[24] = "12";
  auto overall = f;
  // A value in field 25 takes the place of field 9's 1500 in the depth: 1200 + 50 + 60 = 1310 mm,
  // the 1.31 expected of the last row.
  overall[25] = "1200";
  auto piece = line(12, "1");
  piece[6] = "2500", piece[7] = "1000", piece[8] = "700", piece[9] = "2", piece[10] = "12";
  auto shortLine = f;
  // Leaves 51 fields instead of 52. The line is refused for its count and uses up no key, so the
  // piece line after it gets key 2.
  shortLine.pop_back();
  ASSERT_EQ(t.read(footingLayout(), {f, shortLine, piece, overall}), 3u);
  EXPECT_EQ(t.notice(), "DK001.CSV TAB数不正");
  const auto r = t.rows("土工事基礎ＣＳＶ");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].integer("キー"), 1);
  EXPECT_EQ(r[0].text("記号"), "F1      ");
  EXPECT_EQ(r[0].text("階"), "1 ");
  EXPECT_DOUBLE_EQ(asDouble(r[0]["根切り深さ"]), 1.61);
  EXPECT_DOUBLE_EQ(asDouble(r[0]["根切り幅"]), 2.6);
  EXPECT_DOUBLE_EQ(asDouble(r[0]["根切り長さ"]), 2.4);
  EXPECT_EQ(r[0].integer("ＩＤコード"), 12);
  EXPECT_EQ(r[0].text("左端部タイプ"), "");
  // The piece line: its own four values and id, 0 elsewhere, an empty column mark.
  EXPECT_EQ(r[1].integer("キー"), 2);
  EXPECT_EQ(r[1].integer("データ区分"), 1);
  EXPECT_DOUBLE_EQ(asDouble(r[1]["根切り幅"]), 2.5);
  EXPECT_DOUBLE_EQ(asDouble(r[1]["根切り長さ"]), 1.0);
  EXPECT_DOUBLE_EQ(asDouble(r[1]["根切り深さ"]), 0.7);
  EXPECT_DOUBLE_EQ(asDouble(r[1]["根切り形状"]), 2);
  EXPECT_DOUBLE_EQ(asDouble(r[1]["ＧＬ基礎下"]), 0);
  EXPECT_EQ(r[1].text("柱記号"), "");
  EXPECT_DOUBLE_EQ(asDouble(r[2]["根切り深さ"]), 1.31);

  // Shape "D" in the list: the sizes from the excavation sizes of fields 22 and 23.
  t.db.exec("INSERT INTO 基礎リスト索引 (部位コード, 階コード, 記号, 形状コード) VALUES (1, 1, 'F1', 'D')");
  // The list indexes are read again because the run has to pick up the row just inserted; the
  // shape is looked up there, not in the plan line.
  t.run.readListIndexes();
  // For shape "D" the calculation runs backwards: 2400 - 300 - 300 gives the 1.8 footing size, and
  // 1800.4 less 600 gives 1.2. The fraction of a millimetre is dropped, so the excavation length
  // is exactly 1.8.
  f[22] = "2400", f[23] = "1800.4";
  ASSERT_EQ(t.read(footingLayout(), {f}), 1u);
  const auto d = t.rows("土工事基礎ＣＳＶ");
  EXPECT_DOUBLE_EQ(asDouble(d[0]["Ｘ方向基礎断面寸法"]), 1.8);
  EXPECT_DOUBLE_EQ(asDouble(d[0]["Ｙ方向基礎断面寸法"]), 1.2);
  EXPECT_DOUBLE_EQ(asDouble(d[0]["根切り幅"]), 2.4);
  EXPECT_DOUBLE_EQ(asDouble(d[0]["根切り長さ"]), 1.8);

  // A strict field empty, an id past 16 bits, a member-length line that is not a member: each
  // rejected whole and named in the one box, the good line keeps key 1.
  auto empty6 = f, bigId = f, notMember = f;
  empty6[6] = "";
  bigId[24] = "40000";
  notMember[0] = "1";
  ASSERT_EQ(t.read(footingLayout(), {empty6, bigId, notMember, piece}), 1u);
  EXPECT_EQ(t.prompt.shown.size(), 1u);
  EXPECT_EQ(t.notice(),
            "DK001.CSV 1行目: 項目6 (Ｘ方向基礎断面寸法): 数値ではありません\n"
            "DK001.CSV 2行目: 項目24 (ＩＤコード): -32768～32767 の範囲外です\n"
            "DK001.CSV 3行目: データ区分不正");
  EXPECT_EQ(t.rows("土工事基礎ＣＳＶ")[0].integer("キー"), 1);
  // Lines left out of a file that is there do not ask for the drawing to be saved.
  EXPECT_FALSE(t.run.saveNotice());
}

TEST(EarthworkWorkTables, BeamDepthsLengthsAndPieces) {
  Reader t;
  auto f = line(76);
  f[1] = "FG", f[3] = "G1", f[7] = "400", f[8] = "800", f[9] = "6000", f[10] = "100", f[25] = "50", f[26] = "100";
  // Length under the beam is 6000 - 1000 - 1200 = 3800 mm. The excavation length also loses the
  // two 300s, leaving 3200 mm.
  f[16] = "1000", f[23] = "1200", f[17] = f[24] = "300";
  auto thick = f;
  // Field 49 adds its 100 mm to the depth, taking 0.85 to 0.95.
  thick[49] = "100";
  auto overall = thick;
  overall[59] = "1500";
  auto offsets = f;
  // The offsets take 125 mm off each length. The beam length 5875 and the length under it 3675 are
  // rounded to centimetres, 5.88 and 3.68, while the excavation length stays at 3.075.
  offsets[15] = "60", offsets[22] = "65";
  auto given = f;
  // A length given in field 39 replaces the calculated 3.2 with 4; the beam length and the length
  // under it stay as they were.
  given[39] = "4000";
  auto piece = line(16, "1");
  piece[8] = "900", piece[9] = "3000", piece[10] = "750", piece[11] = "1", piece[14] = "-5";
  ASSERT_EQ(t.read(beamLayout(), {f, thick, overall, offsets, given, piece}), 6u);
  EXPECT_TRUE(t.prompt.shown.empty()) << t.notice();
  const auto r = t.rows("土工事基礎梁ＣＳＶ");
  struct Case { double depth, length, beam, under; };
  const Case want[] = {{0.85, 3.2, 6, 3.8}, {0.95, 3.2, 6, 3.8}, {1.65, 3.2, 6, 3.8}, {0.85, 3.075, 5.88, 3.68}, {0.85, 4, 6, 3.8}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(asDouble(r[i]["根切り深さ"]), want[i].depth) << i;
    EXPECT_DOUBLE_EQ(asDouble(r[i]["根切り長さ"]), want[i].length) << i;
    EXPECT_DOUBLE_EQ(asDouble(r[i]["梁長"]), want[i].beam) << i;
    EXPECT_DOUBLE_EQ(asDouble(r[i]["梁下長さ"]), want[i].under) << i;
    EXPECT_DOUBLE_EQ(asDouble(r[i]["根切り幅"]), 0.4) << i;
  }
  // Text columns a beam piece line has no value for are filled with spaces to their width, unlike
  // the empty column mark of a footing piece.
  EXPECT_EQ(r[5].text("通り名"), " ");
  EXPECT_EQ(r[5].text("左接続基礎記号"), std::string(10, ' '));
  EXPECT_EQ(r[5].text("壁記号"), std::string(10, ' '));
  EXPECT_EQ(r[5].integer("ＩＤコード"), -5);
  EXPECT_DOUBLE_EQ(asDouble(r[5]["根切り長さ"]), 3);
  EXPECT_DOUBLE_EQ(asDouble(r[5]["梁成"]), 0);

  // Lenient fields: empty reads 0; a failure after the first line is named like any other.
  auto bad = f;
  bad[40] = "40000";
  auto blanks = f;
  blanks[7] = "";
  ASSERT_EQ(t.read(beamLayout(), {f, bad, blanks}), 2u);
  EXPECT_EQ(t.notice(), "DK002.CSV 2行目: 項目40 (ＩＤコード): -32768～32767 の範囲外です");
  // The refused second line took no key, so row 1 here is `blanks`, whose empty width was stored
  // as 0.
  EXPECT_DOUBLE_EQ(asDouble(t.rows("土工事基礎梁ＣＳＶ")[1]["梁巾"]), 0);
}

TEST(EarthworkWorkTables, SkimmingsAndContinuousFootings) {
  Reader t;
  auto s = line(57);
  // The mark " 無 " is stored as blank even with spaces around it, whereas "無A" below is an
  // ordinary mark. The height 0.19 is stored unscaled, while the 3000 of field 16 is divided down
  // to 3.
  s[3] = " 無 ", s[18] = " 0.19", s[16] = "3000", s[30] = "7";
  auto kept = s;
  kept[3] = "無A";
  auto wrongKind = s;
  wrongKind[0] = "1";
  ASSERT_EQ(t.read(skimmingLayout(), {s, wrongKind, kept}), 2u);
  EXPECT_EQ(t.notice(), "DK003.CSV データ区分不正");
  auto r = t.rows("土工事すきとりＣＳＶ");
  EXPECT_EQ(r[0].text("記号"), std::string(8, ' '));
  EXPECT_EQ(r[1].text("記号"), "無A      ");
  EXPECT_EQ(r[1].integer("キー"), 2);
  EXPECT_DOUBLE_EQ(asDouble(r[0]["すきとり高さ"]), 0.19);
  EXPECT_DOUBLE_EQ(asDouble(r[0]["すきとり長さＸ"]), 3);
  EXPECT_DOUBLE_EQ(asDouble(r[0]["スパン長Ｘ"]), 0);

  auto c = line(47);
  c[3] = "FC1", c[4] = "X1-X2 (12ch)", c[6] = "600", c[8] = "1000", c[9] = "50", c[10] = "100";
  // With field 12 empty the footing length is worked out from the excavation length: 5000 - 300 -
  // 300 = 4400 mm. `given` fills the field, and its 4200 is used instead.
  c[12] = "", c[21] = "5000", c[15] = c[16] = "300", c[18] = "W1";
  auto given = c;
  given[12] = "4200";
  auto overall = c;
  // Field 24 replaces field 8's 1000 in the depth: 1200 + 50 + 100 = 1350 mm against 1150 for the
  // plain line.
  overall[24] = "1200";
  auto piece = line(12, "1");
  piece[9] = "2";
  auto noLength = c;
  noLength[21] = "";
  ASSERT_EQ(t.read(continuousLayout(), {c, given, overall, piece, noLength}), 4u);
  EXPECT_EQ(t.notice(), "DK006.CSV 5行目: 項目21 (根切り長さ): 数値ではありません");
  r = t.rows("土工事連続基礎ＣＳＶ");
  EXPECT_DOUBLE_EQ(asDouble(r[0]["連続基礎長さ"]), 4.4);
  EXPECT_DOUBLE_EQ(asDouble(r[0]["根切り長さ"]), 5);
  EXPECT_DOUBLE_EQ(asDouble(r[1]["連続基礎長さ"]), 4.2);
  EXPECT_DOUBLE_EQ(asDouble(r[0]["根切り深さ"]), 1.15);
  EXPECT_DOUBLE_EQ(asDouble(r[2]["根切り深さ"]), 1.35);
  EXPECT_EQ(r[0].text("場所Ｘ"), "X1-X2 (12ch)");
  EXPECT_EQ(r[0].text("壁記号"), "W1      ");
  EXPECT_DOUBLE_EQ(asDouble(r[3]["根切り形状"]), 2);
  EXPECT_EQ(r[3].text("壁記号"), "");
}

TEST(EarthworkWorkTables, MissingAndHostileFiles) {
  Reader t;
  t.db.exec("INSERT INTO 土工事基礎ＣＳＶ (キー, データ区分) VALUES (5, 0)");
  // Called directly because `Reader::read` would create the file. A missing file still empties the
  // table, so the row with key 5 must be gone, and it is what raises the save notice.
  EXPECT_EQ(readWorkTable(t.run, footingLayout()), 0u);
  EXPECT_EQ(t.notice(), "土工事伏図ﾌｧｲﾙ [DK001.CSV] が見つかりません．");
  EXPECT_TRUE(t.rows("土工事基礎ＣＳＶ").empty());
  EXPECT_TRUE(t.run.saveNotice());

  const std::string good = tabs(line(57));
  struct Case { const char* name; std::string bytes; std::size_t stored; const char* notice; };
  // Some cases pin the order of the checks: the broken character and the 1 MB line also have a
  // wrong field count, yet the decoding or length failure is what gets reported. A lone CR does
  // not end a line, so the "CR only" bytes form one line with too many fields.
  const Case cases[] = {
      {"empty", "", 0, ""},
      {"blank lines", "   \r\n\r\n", 0, ""},
      {"LF only", good + "\n" + good + "\n", 2, ""},
      {"no end of line", good + "\r\n" + good, 2, ""},
      {"CR only", good + "\r" + good + "\r", 0, "DK003.CSV TAB数不正"},
      {"cut mid-line", good + "\r\n" + good.substr(0, 20), 1, "DK003.CSV TAB数不正"},
      {"cut mid-character", good + "\r\n0\t\x93", 1, "DK003.CSV 2行目: Shift-JIS として読めません"},
      {"0xFF bytes", "\xFF\xFF\t" + good + "\r\n" + good + "\r\n", 1, "DK003.CSV 1行目:"},
      {"a 1 MB line", std::string(1 << 20, '1') + "\r\n" + good + "\r\n", 1, "DK003.CSV 1行目: 行が長すぎます"},
      {"10,000 tabs", std::string(10000, '\t') + "\r\n" + good + "\r\n", 1, "DK003.CSV TAB数不正"},
      {"1e400", [&] { auto f = line(57); f[30] = "1e400"; f[10] = "1e400"; return tabs(f); }() + "\r\n", 1, ""},
      {"nan", [&] { auto f = line(57); f[30] = "nan"; return tabs(f); }() + "\r\n", 1, ""},
      {"huge number", [&] { auto f = line(57); f[10] = std::string(400, '9'); return tabs(f); }() + "\r\n", 0,
       "DK003.CSV 1行目: 項目10 (床厚): 値が大きすぎます"},
  };
  for (const Case& c : cases) {
    {
      // Binary mode keeps the CR and LF bytes exactly as listed on every platform, and the inner
      // block closes the stream so that all bytes are on disk before the reader opens the file.
      std::ofstream out(t.folder / "DK003.CSV", std::ios::binary | std::ios::trunc);
      out << c.bytes;
    }
    t.prompt.shown.clear();
    EXPECT_EQ(readWorkTable(t.run, skimmingLayout()), c.stored) << c.name;
    EXPECT_EQ(t.rows("土工事すきとりＣＳＶ").size(), c.stored) << c.name;
    if (*c.notice) {
      // Compares only the start of the last box, so a case can leave the detail after the line
      // number open, as the 0xFF one does.
      EXPECT_EQ(t.notice().rfind(c.notice, 0), 0u) << c.name << ": " << t.notice();
    } else {
      EXPECT_TRUE(t.prompt.shown.empty()) << c.name << ": " << t.notice();
    }
  }
  // "1e400" and "nan" are leading numbers of 1 and 0 under the lenient rule.
  std::ofstream(t.folder / "DK003.CSV", std::ios::binary) << cases[10].bytes;
  // `cases[10]` is the "1e400" entry, so inserting a case before it would change what is checked
  // here. The temporary stream has closed by now, and the file is complete.
  readWorkTable(t.run, skimmingLayout());
  EXPECT_EQ(t.rows("土工事すきとりＣＳＶ")[0].integer("ＩＤコード"), 1);
}

// A line of another field count than the file's gets a plain box of its own, line by line, and
// is left out without a key; the file's other lines are read, and the run does not end asking
// for the drawing to be saved.
TEST(EarthworkWorkTables, EachLineOfAWrongFieldCountGetsItsOwnPlainBox) {
  struct Case {
    WorkTableLayout layout;
    std::size_t member, piece;
  };
  const Case cases[] = {{footingLayout(), 52, 12}, {beamLayout(), 76, 16}, {skimmingLayout(), 57, 0}, {continuousLayout(), 47, 12}};
  for (const Case& c : cases) {
    Reader t;
    const std::string file(c.layout.file);
    // One field short, one field over and a three-field line, each between good ones. A `piece` of
    // 0 marks the layout without piece lines, which stores 2 rows instead of 3.
    std::vector<std::vector<std::string>> lines = {line(c.member), line(c.member - 1), line(c.member + 1), line(3, "1")};
    if (c.piece) lines.push_back(line(c.piece, "1"));
    lines.push_back(line(c.member));
    const std::size_t stored = c.piece ? 3 : 2;
    ASSERT_EQ(t.read(c.layout, lines), stored) << file;
    ASSERT_EQ(t.prompt.shown.size(), 3u) << file << ": " << t.notice();
    for (const auto& box : t.prompt.shown) {
      EXPECT_EQ(box.text, file + " TAB数不正") << file;
      EXPECT_EQ(box.title, "") << file;
      EXPECT_EQ(box.icon, estimator::shell::PromptIcon::None) << file;
    }
    const auto rows = t.rows(std::string(c.layout.table));
    ASSERT_EQ(rows.size(), stored) << file;
    // The last row's key equals the row count, which shows that the refused lines left no gap in
    // the numbering.
    EXPECT_EQ(rows[stored - 1].integer("キー"), static_cast<std::int64_t>(stored)) << file;
    EXPECT_FALSE(t.run.saveNotice()) << file;
  }
}

// The skimming file holds areas only: a line of another kind is told on its own, as it is met,
// in a plain box, and takes no key; a failed field still goes into the one gathered box.
TEST(EarthworkWorkTables, EachSkimmingLineOfAnotherKindGetsItsOwnPlainBox) {
  Reader t;
  std::vector<std::vector<std::string>> lines = {line(57)};
  // The kind is compared as exact text: "00", " 0" and an empty field are refused although they
  // would read as zero.
  for (const char* kind : {"1", "00", " 0", "", "9"}) lines.push_back(line(57, kind));
  auto bigId = line(57);
  bigId[30] = "40000";
  lines.push_back(bigId);
  lines.push_back(line(57));
  ASSERT_EQ(t.read(skimmingLayout(), lines), 2u);
  ASSERT_EQ(t.prompt.shown.size(), 6u) << t.notice();
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(t.prompt.shown[i].text, "DK003.CSV データ区分不正") << i;
    EXPECT_EQ(t.prompt.shown[i].title, "") << i;
    EXPECT_EQ(t.prompt.shown[i].icon, estimator::shell::PromptIcon::None) << i;
  }
  EXPECT_EQ(t.prompt.shown[5].text, "DK003.CSV 7行目: 項目30 (ＩＤコード): -32768～32767 の範囲外です");
  EXPECT_EQ(t.prompt.shown[5].title, "ｴﾗｰﾒｯｾｰｼﾞ");
  const auto rows = t.rows("土工事すきとりＣＳＶ");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].integer("キー"), 2);
  EXPECT_FALSE(t.run.saveNotice());
}

// A line left out for a field that fails its conversion, or for a member line that is no member
// line, is told under "ｴﾗｰﾒｯｾｰｼﾞ" with the stop icon the readers' failures take, in every file.
TEST(EarthworkWorkTables, ALineLeftOutIsToldWithTheStopIcon) {
  struct Case {
    WorkTableLayout layout;
    std::size_t fields, failing;
    const char* value;
  };
  const Case cases[] = {{footingLayout(), 52, 6, "x"},
                        {beamLayout(), 76, 40, "40000"},
                        {skimmingLayout(), 57, 30, "40000"},
                        {continuousLayout(), 47, 6, "x"},
                        {footingLayout(), 52, 0, "00"},
                        {continuousLayout(), 47, 0, " 0"}};
  for (const Case& c : cases) {
    Reader t;
    const std::string file(c.layout.file);
    auto bad = line(c.fields);
    bad[c.failing] = c.value;
    ASSERT_EQ(t.read(c.layout, {line(c.fields), bad}), 1u) << file;
    ASSERT_EQ(t.prompt.shown.size(), 1u) << file;
    EXPECT_EQ(t.notice().rfind(file + " 2行目: ", 0), 0u) << t.notice();
    EXPECT_EQ(t.prompt.shown[0].title, "ｴﾗｰﾒｯｾｰｼﾞ") << file;
    EXPECT_EQ(t.prompt.shown[0].icon, estimator::shell::PromptIcon::Critical) << file << " " << c.failing;
  }
}

TEST(EarthworkWorkTables, GatheredNoticeKeepsTwentyEntries) {
  std::vector<std::string> e;
  // With 23 entries, the first 20 are kept and the closing line counts the other 3. A single entry
  // comes back unchanged, with no closing line.
  for (int i = 1; i <= 23; ++i) e.push_back("DK001.CSV " + std::to_string(i) + "行目: TAB数不正");
  const std::string text = gatheredNotice(e);
  EXPECT_NE(text.find("20行目"), std::string::npos);
  EXPECT_EQ(text.find("21行目"), std::string::npos);
  EXPECT_EQ(text.substr(text.rfind('\n') + 1), "ほか 3 件");
  EXPECT_EQ(gatheredNotice({"a"}), "a");
}

TEST(EarthworkWorkTables, TheRunFillsTheTablesOrRollsBack) {
  ImportDb t;
  t.quietPlan();
  t.db.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, '1', '1F')");
  t.db.exec("INSERT INTO 基礎リスト索引 (部位コード, 階コード, 記号, 形状コード) VALUES (1, 1, 'F1', 'G')");
  auto member = [](std::size_t n) {
    auto f = line(n);
    f[2] = "1", f[3] = "F1";
    return tabs(f);
  };
  t.file("DK001.CSV", {member(52)});
  t.file("DK002.CSV", {member(76)});
  t.file("DK003.CSV", {member(57)});
  t.file("DK006.CSV", {member(47)});
  Hooks hooks;
  // Registers the readers with the hooks, so that `run.run` calls them as part of the import
  // instead of the test calling `readWorkTable` itself.
  addWorkTableReaders(hooks);
  {
    EarthworkImport run(t.db, t.prompt, t.folder, "P1", hooks);
    ASSERT_TRUE(run.run(SheetKey(2)));
    EXPECT_TRUE(t.prompt.shown.empty()) << t.prompt.shown.front().text;
  }
  for (const char* table : {"土工事基礎ＣＳＶ", "土工事基礎梁ＣＳＶ", "土工事すきとりＣＳＶ", "土工事連続基礎ＣＳＶ"})
    EXPECT_EQ(t.db.query(std::string("SELECT * FROM ") + table).size(), 1u) << table;

  // A database error in a reader: the whole import rolled back, the tables as they were.
  t.db.exec("ALTER TABLE 土工事連続基礎ＣＳＶ RENAME COLUMN 梁巾 TO 梁巾旧");
  // Two footing lines make a partial import visible: had the footing rows been kept after the
  // failure on the renamed column, the table would hold 2 rows, not the 1 left by the first run.
  t.file("DK001.CSV", {member(52), member(52)});
  EarthworkImport broken(t.db, t.prompt, t.folder, "P1", hooks);
  EXPECT_FALSE(broken.run(SheetKey(2)));
  EXPECT_EQ(t.db.query("SELECT * FROM 土工事基礎ＣＳＶ").size(), 1u);
  EXPECT_NE(t.prompt.shown.back().text.find("DK006.CSV"), std::string::npos);
}

}  // namespace
