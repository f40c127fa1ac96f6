// The guide settings file: reading with its defaults and line breaks, writing, the guide texts
// added once per set, and the bar material lookup.
#include <gtest/gtest.h>

#include <fstream>

#include "estimator/data/schema.h"
#include "estimator/shell/guide/guide_settings.h"
#include "platform/config/ini_file.h"
#include "tests/support/temp_dir.h"

namespace estimator::shell::guide {
namespace {

class GuideSettingsTest : public ::testing::Test {
 protected:
  tests::TempDir dir;
  // guide and ini work on the same file: guide is under test, and ini reads or prepares the raw
  // content without the conversions of guide. Both paths come from dir, so dir must stay declared
  // above them.
  GuideSettings guide{dir / "VODIRIDA.ini"};
  platform::config::IniFile ini{dir / "VODIRIDA.ini"};
  // Replaces the whole file. The temporary stream closes at the end of the statement, so the text
  // is on disk before the next read.
  void file(const std::string& text) { std::ofstream(dir / "VODIRIDA.ini") << text; }
};

struct ReadCase {
  const char* label;
  const char* section;
  const char* key;
  const char* expected;
};
class GuideReadTest : public GuideSettingsTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(GuideReadTest, ValuesAndDefaults) {
  // Trailing blanks are dropped and, in the sections C壁ﾘｽﾄ and G雑拾い, each ■ becomes a line break.
  // "集計先■  " thus loses its blanks and ends in one break, while 杭工事 keeps the mark in "3■4".
  file("[画面]\n入力ﾓｰﾄﾞ=1\n配色01=&H00FFFFFF  \n[C壁ﾘｽﾄ]\n厚=厚の数値が適切でありません.■■このままこの作業を実行しますか？\n"
       "[G雑拾い]\n部位=集計先■  \n[杭工事]\n本数=3■4\n");
  EXPECT_EQ(guide.Guide_Read(GetParam().section, GetParam().key), GetParam().expected);
}

// A missing key is answered by kind: 0 for the switches, a colour value for 配色03 and also for 径 in
// 杭工事, and the warning text for a guide section. The labels become test names and so must be
// unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuideReadTest,
    ::testing::Values(ReadCase{"stored", "画面", "入力ﾓｰﾄﾞ", "1"},
                      ReadCase{"trailingBlanks", "画面", "配色01", "&H00FFFFFF"},
                      ReadCase{"lineBreaks", "C壁ﾘｽﾄ", "厚",
                               "厚の数値が適切でありません.\r\n\r\nこのままこの作業を実行しますか？"},
                      ReadCase{"breakAtTheEnd", "G雑拾い", "部位", "集計先\r\n"},
                      ReadCase{"plainSectionKeepsTheMark", "杭工事", "本数", "3■4"},
                      ReadCase{"missingMode", "画面", "簡易ﾁｪｯｸ", "0"},
                      ReadCase{"missingColour", "画面", "配色03", "&H8000000F"},
                      ReadCase{"missingOther", "杭工事", "径", "&H8000000F"},
                      ReadCase{"missingGuide", "G柱ﾘｽﾄ", "記号", "警告：INIﾌｧｲﾙを読込む事が出来ませんでした．\r\n正しくインストールして下さい．"}),
    [](const auto& info) { return std::string(info.param.label); });

// No file is written before these reads, so a missing file must give the same kinds of default as
// a missing key.
TEST_F(GuideSettingsTest, AMissingFileGivesTheDefaults) {
  EXPECT_EQ(guide.Guide_Read("画面", "入力ﾓｰﾄﾞ"), "0");
  EXPECT_EQ(guide.Guide_Read("C柱ﾘｽﾄ", "記号"), std::string(kGuideMissingText));
}

TEST_F(GuideSettingsTest, TheVoidListTextsAreWrittenAtTheFirstMissingRead) {
  file("[Cﾎﾞｲﾄﾞﾘｽﾄ]\n厚=会社の文\n");
  // The first read still answers with the warning, but it also adds the missing texts to the file.
  // Only the second read, with the same arguments, finds the real one.
  EXPECT_EQ(guide.Guide_Read("Cﾎﾞｲﾄﾞﾘｽﾄ", "記号"), std::string(kGuideMissingText));
  EXPECT_EQ(guide.Guide_Read("Cﾎﾞｲﾄﾞﾘｽﾄ", "記号"), "記号を入力して下さい.\r\n\r\nこのままこの作業を実行しますか？");
  EXPECT_EQ(guide.Guide_Read("Cﾎﾞｲﾄﾞﾘｽﾄ", "階(1)"), "階基準の範囲内の階を入力して下さい.\r\nこのまま移動しますか？");
  EXPECT_EQ(guide.Guide_Read("Cﾎﾞｲﾄﾞﾘｽﾄ", "厚"), "会社の文");  // a reworded text stays
}

TEST_F(GuideSettingsTest, WriteAndReadBack) {
  // The result is non-zero on success and 0 on failure. The second object points into a folder
  // that does not exist, so its write cannot succeed.
  EXPECT_NE(guide.Guide_Write("画面", "入力ﾓｰﾄﾞ", "1"), 0);
  EXPECT_EQ(guide.Guide_Read("画面", "入力ﾓｰﾄﾞ"), "1");
  GuideSettings nowhere(dir / "missing" / "VODIRIDA.ini");
  EXPECT_EQ(nowhere.Guide_Write("画面", "入力ﾓｰﾄﾞ", "1"), 0);
}

TEST_F(GuideSettingsTest, EachSetOfAddedTextsIsWrittenOnce) {
  guide.GuideIniUpdate();
  // Read through ini, so the ■ marks appear as stored and not as line breaks.
  EXPECT_EQ(ini.readString("C基礎ﾘｽﾄ", "断面高さ③"), "高さ③の数値が適切でありません.■■このままこの作業を実行しますか？");
  EXPECT_EQ(ini.readString("G床ﾘｽﾄ", "かかり代"),
            "かかり代の値を入力。■※F-デッキ、トラス筋デッキ、合成デッキ、オムニア板の場合のみ入力。■無入力時は\"計算条件設定\" かかり代の設定値。");
  EXPECT_EQ(ini.readString("G壁ﾘｽﾄ", "PC厚"), "ハーフPCの場合にPC部分の厚を入力。厚は全体の厚。");

  // A file holding the first guard gets nothing of the first set again, even a missing key.
  ini.write("G雑拾い", "真数長さ", "会社の文");
  // With 真数長さ present, 真数ピッチ must stay deleted after the second update. 集計外構 does not depend on
  // that key and has to come back.
  ini.deleteKey("G雑拾い", "真数ピッチ");
  ini.deleteKey("Gｽﾘｰﾌﾞﾘｽﾄ", "集計外構");
  ini.write("G柱ﾘｽﾄ", "柱種別", "会社の文");
  guide.GuideIniUpdate();
  EXPECT_EQ(ini.readString("G雑拾い", "真数長さ"), "会社の文");
  EXPECT_EQ(ini.find("G雑拾い", "真数ピッチ"), std::nullopt);
  EXPECT_EQ(ini.readString("Gｽﾘｰﾌﾞﾘｽﾄ", "集計外構"), "集計先の外構コードを入力。");
  // The company's wording is replaced here, unlike 真数長さ above. A set that is written again
  // overwrites keys already present and does not merely fill gaps.
  EXPECT_EQ(ini.readString("G柱ﾘｽﾄ", "柱種別"), "柱種別を入力。■1：RC ■2：フルPC■3：ハーフPC ■4：SRC ■5：S■無入力時はRC");
}

TEST(SetZaisyuTest, MaterialOfAStrengthAndDiameter) {
  tests::TempDir dir;
  auto p = platform::db::Connection::openFile(dir / "Q80_P.mdf", false);
  p.execScript(data::tableDefinition(data::templateName(), "物件概要５")->statement);
  // The rows cover a normal material, a Null one, and a strength that is a single apostrophe,
  // written '''' in SQL.
  p.exec("INSERT INTO 物件概要５ VALUES ('A', 13, 'B'), ('A', 16, NULL), ('''', 13, 'C')");
  EXPECT_EQ(Set_Zaisyu(p, "A", 13), "B");
  // A diameter without a row and a row whose material is Null both give one blank, so a caller
  // cannot tell the two apart.
  EXPECT_EQ(Set_Zaisyu(p, "A", 0), " ");
  EXPECT_EQ(Set_Zaisyu(p, "A", 19), " ");
  EXPECT_EQ(Set_Zaisyu(p, "A", 16), " ");
  EXPECT_EQ(Set_Zaisyu(p, "'", 13), "C");  // an apostrophe is a value like any other
  // The whole text is compared as one strength value. No row has it, so the answer is a blank, not
  // the material of some other row.
  EXPECT_EQ(Set_Zaisyu(p, "' OR '1'='1", 13), " ");
}

}  // namespace
}  // namespace estimator::shell::guide
