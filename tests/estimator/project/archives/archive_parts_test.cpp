// Compressed-save parts: their names, the split's questions and space, and the join that knows
// from the archive's own headers when it is complete.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>

#include "estimator/project/archives/archive_parts.h"
#include "tests/support/kill_run.h"
#include "platform/archive/lha.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"

namespace estimator::project::archives {
namespace {

namespace fs = std::filesystem;
using Answer = shell::PromptAnswer;

std::vector<unsigned char> bytes(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void write(const fs::path& f, const std::vector<unsigned char>& data) {
  fs::create_directories(f.parent_path());
  std::ofstream out(f, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}
std::vector<unsigned char> noise(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<unsigned char> d(n);
  for (auto& b : d) b = static_cast<unsigned char>(rng());
  return d;
}
std::uint64_t plenty(const fs::path&) { return 1ULL << 40; }

// Scripted answers, and what the user does while a question of the given buttons is open (told
// how many such questions came so far).
struct ActingPrompt : tests::ScriptedPrompt {
  shell::PromptButtons on = shell::PromptButtons::OkCancel;
  std::function<void(int)> act;
  int questions = 0;
  Answer show(const shell::Prompt& p) override {
    if (p.buttons == on && act) act(++questions);
    return tests::ScriptedPrompt::show(p);
  }
};

TEST(PartNames, TheNumberGoesIntoThePicture) {
  const struct {
    PartPicture picture;
    int number;
    const char* extension;
  } cases[] = {
      {PartPicture::Project, 1, "001"},   {PartPicture::Project, 12, "012"},  {PartPicture::Project, 1000, "1000"},
      {PartPicture::PlanData, 1, "F01"},  {PartPicture::PlanData, 100, "F100"}, {PartPicture::Masters, 1, "101"},
      {PartPicture::Masters, 2, "102"},   {PartPicture::Masters, 100, "1100"},
  };
  for (const auto& c : cases) EXPECT_EQ(partExtension(c.picture, c.number), c.extension) << c.number;
  EXPECT_EQ(partPath("/f", "Q80_x", PartPicture::Project, 3), fs::path("/f/Q80_x.003"));
}

class Parts : public ::testing::Test {
 protected:
  tests::TempDir dir;
  tests::ScriptedPrompt prompt;
  fs::path target() const { return dir.path() / "target"; }
  fs::path work() const { return dir.path() / "work"; }
  void SetUp() override {
    fs::create_directories(target());
    fs::create_directories(work());
  }
  std::size_t filesIn(const fs::path& folder) const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }
  // A real archive of about `size` bytes (noise is stored as it is).
  fs::path archiveOf(std::size_t size, const std::string& name = "Q80_工事.lzh") {
    write(dir.path() / "src" / "Q80_工事.mdf", noise(size, 5));
    const fs::path a = dir.path() / name;
    platform::archive::lhaCreate(a, {{dir.path() / "src" / "Q80_工事.mdf", "Q80_工事.mdf"}});
    return a;
  }
};

TEST_F(Parts, AnArchiveIsCutIntoFullPartsAndTheRest) {
  constexpr std::uint64_t S = 1000;
  const struct {
    std::size_t length;
    int parts;
    std::uint64_t last;
  } cases[] = {{3 * S, 3, S}, {S - 1, 1, S - 1}, {3 * S + 1, 4, 1}, {S, 1, S}};
  for (const auto& c : cases) {
    fs::remove_all(target());
    fs::create_directories(target());
    const auto data = noise(c.length, 7);
    write(work() / "Q80_a.lzh", data);
    prompt.shown.clear();
    const SplitResult r = splitArchive(work() / "Q80_a.lzh", target(), "Q80_a", S, PartPicture::Project, prompt, {}, plenty);
    ASSERT_EQ(r.outcome, SplitOutcome::Written) << c.length;
    EXPECT_EQ(r.parts, c.parts) << c.length;
    EXPECT_EQ(filesIn(target()), static_cast<std::size_t>(c.parts)) << c.length;
    std::vector<unsigned char> joined;
    for (int k = 1; k <= c.parts; ++k) {
      const auto part = bytes(partPath(target(), "Q80_a", PartPicture::Project, k));
      EXPECT_EQ(part.size(), k < c.parts ? S : c.last) << c.length << " part " << k;
      joined.insert(joined.end(), part.begin(), part.end());
    }
    EXPECT_EQ(joined, data) << c.length;
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "圧縮保存が終了しました。");
  }
}

TEST_F(Parts, PartsAlreadyThereAreReplacedAfterOneQuestionAndHigherOnesStay) {
  const auto data = noise(2500, 8);
  write(work() / "Q80_a.lzh", data);
  for (int k : {1, 2, 5}) write(partPath(target(), "Q80_a", PartPicture::Project, k), {'o', 'l', 'd'});

  // No: everything stays as it was.
  prompt.answers = {Answer::No};
  SplitResult r = splitArchive(work() / "Q80_a.lzh", target(), "Q80_a", 1000, PartPicture::Project, prompt, {}, plenty);
  EXPECT_EQ(r.outcome, SplitOutcome::Stopped);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_NE(prompt.shown[0].text.find("Q80_a.001が既に存在しています。\n      作成日時 "), std::string::npos);
  EXPECT_NE(prompt.shown[0].text.find("（ほか 1 個の分割ファイルも上書きします）\n 上書きしてもよろしいですか？"),
            std::string::npos);
  EXPECT_EQ(prompt.shown[0].defaultAnswer, Answer::No);
  EXPECT_EQ(prompt.shown[0].buttons, shell::PromptButtons::YesNo);
  EXPECT_EQ(prompt.shown[0].title, "確認");
  EXPECT_EQ(prompt.shown[0].icon, shell::PromptIcon::None);
  EXPECT_EQ(bytes(partPath(target(), "Q80_a", PartPicture::Project, 1)), (std::vector<unsigned char>{'o', 'l', 'd'}));
  EXPECT_EQ(filesIn(target()), 3u);

  // Yes: three new parts; the stale fifth of a longer save stays beside them.
  prompt.shown.clear();
  prompt.answers = {Answer::Yes};
  r = splitArchive(work() / "Q80_a.lzh", target(), "Q80_a", 1000, PartPicture::Project, prompt, {}, plenty);
  EXPECT_EQ(r.outcome, SplitOutcome::Written);
  EXPECT_EQ(bytes(partPath(target(), "Q80_a", PartPicture::Project, 1)).size(), 1000u);
  EXPECT_EQ(bytes(partPath(target(), "Q80_a", PartPicture::Project, 3)).size(), 500u);
  EXPECT_EQ(bytes(partPath(target(), "Q80_a", PartPicture::Project, 5)), (std::vector<unsigned char>{'o', 'l', 'd'}));
  EXPECT_EQ(filesIn(target()), 4u);
}

TEST_F(Parts, TooLittleSpaceAsksForMoreAndCancelWritesNothing) {
  write(work() / "Q80_a.lzh", noise(1000, 9));
  std::uint64_t free = 10;
  auto space = [&](const fs::path&) { return free; };

  prompt.answers = {Answer::Cancel};
  SplitResult r = splitArchive(work() / "Q80_a.lzh", target(), "Q80_a", 400, PartPicture::Project, prompt, {}, space);
  EXPECT_EQ(r.outcome, SplitOutcome::Stopped);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text,
            "0000990 バイト容量が不足しています。\nこのﾌﾛｯﾋﾟｰﾃﾞｨｽｸには保存できません。\n別のﾌﾛｯﾋﾟｰﾃﾞｨｽｸに交換して下さい。");
  EXPECT_EQ(filesIn(target()), 0u);

  // OK after making room tries again.
  struct Room : tests::ScriptedPrompt {
    std::function<void()> onAsk;
    Answer show(const shell::Prompt& p) override {
      if (p.buttons == shell::PromptButtons::OkCancel) onAsk();
      return tests::ScriptedPrompt::show(p);
    }
  } room;
  room.onAsk = [&] { free = 5000; };
  room.answers = {Answer::Ok};
  r = splitArchive(work() / "Q80_a.lzh", target(), "Q80_a", 400, PartPicture::Project, room, {}, space);
  EXPECT_EQ(r.outcome, SplitOutcome::Written);
  EXPECT_EQ(r.parts, 3);

  // The masters' wording, and no title.
  prompt.shown.clear();
  free = 10;
  prompt.answers = {Answer::Cancel};
  SplitStyle masters{"", true, true};
  fs::remove_all(target());
  fs::create_directories(target());
  splitArchive(work() / "Q80_a.lzh", target(), "A", 400, PartPicture::Masters, prompt, masters, space);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "0000990 バイト容量が不足しています。交換してください。\n別のﾌﾛｯﾋﾟｰﾃﾞｨｽｸに交換して下さい。");
  EXPECT_EQ(prompt.shown[0].title, "");
}

TEST_F(Parts, OldPartsGoFirstWhenOnlyTheirRoomIsEnough) {
  write(work() / "Q80_a.lzh", noise(1000, 10));
  write(partPath(target(), "Q80_a", PartPicture::Project, 1), noise(600, 11));
  prompt.answers = {Answer::Yes};
  const SplitResult r = splitArchive(work() / "Q80_a.lzh", target(), "Q80_a", 2000, PartPicture::Project, prompt, {},
                                     [](const fs::path&) -> std::uint64_t { return 500; });
  EXPECT_EQ(r.outcome, SplitOutcome::Written);
  EXPECT_EQ(bytes(partPath(target(), "Q80_a", PartPicture::Project, 1)), bytes(work() / "Q80_a.lzh"));
}

TEST_F(Parts, TheJoinStopsWhereTheArchiveEndsWithoutAsking) {
  const fs::path a = archiveOf(5000);
  ASSERT_EQ(splitArchive(a, target(), "Q80_工事", 1500, PartPicture::Project, prompt, {}, plenty).parts, 4);
  // A sixth part of an older, longer save of the same name.
  write(partPath(target(), "Q80_工事", PartPicture::Project, 5), noise(1500, 12));
  prompt.shown.clear();
  const JoinResult j = joinParts(partPath(target(), "Q80_工事", PartPicture::Project, 1), work(), PartPicture::Project, prompt);
  ASSERT_EQ(j.outcome, JoinOutcome::Joined) << j.cause;
  EXPECT_EQ(j.parts, 4);
  EXPECT_EQ(j.archive, work() / fs::path(u8"Q80_工事.lzh"));
  EXPECT_EQ(bytes(j.archive), bytes(a));
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_TRUE(platform::archive::lhaValid(j.archive));
}

// A missing part is asked for until it is there or the user says No. A person at the screen who
// answers Yes before the part is in place is told so and asked again for the same part; an
// unattended yes (the batch's) is told once and the join stops naming the part, never asking
// for ever.
TEST_F(Parts, AMissingPartIsAskedForAgainAtTheScreenAndOnceUnattended) {
  const fs::path a = archiveOf(3000);
  splitArchive(a, target(), "Q80_工事", 1200, PartPicture::Project, prompt, {}, plenty);
  const fs::path first = partPath(target(), "Q80_工事", PartPicture::Project, 1);
  const fs::path second = partPath(target(), "Q80_工事", PartPicture::Project, 2);
  const fs::path aside = dir.path() / "aside";
  fs::rename(second, aside);
  const std::string question =
      "継続する場合は、" + second.string() + "の存在するフロッピーに入替えて’はい’を、\nそうでなければ､ 'いいえ’を選択してください。";
  const std::string missing = second.string() + "が存在しませんＦＤＤを確認してください";

  // No: abandoned.
  prompt.shown.clear();
  prompt.answers = {Answer::No};
  JoinResult j = joinParts(first, work(), PartPicture::Project, prompt);
  EXPECT_EQ(j.outcome, JoinOutcome::Abandoned);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, question);
  EXPECT_EQ(prompt.shown[0].defaultAnswer, Answer::No);

  // Unattended yes while it is still missing: told so once, and the join stops naming the part.
  tests::ScriptedPrompt always;
  for (int i = 0; i < 50; ++i) always.answers.push_back(Answer::Yes);
  j = joinParts(first, work(), PartPicture::Project, always);
  EXPECT_EQ(j.outcome, JoinOutcome::Missing);
  ASSERT_EQ(always.shown.size(), 2u);
  EXPECT_EQ(always.shown[1].text, missing);
  EXPECT_NE(j.cause.find("Q80_工事.002"), std::string::npos) << j.cause;

  // A person: Yes twice before the part is put in place, each told and asked again for the same
  // part; the part put in while the third question is open, Yes: joined.
  ActingPrompt person;
  person.atScreen = true;
  person.on = shell::PromptButtons::YesNo;
  person.act = [&](int n) {
    if (n == 3) fs::copy_file(aside, second);
  };
  person.answers = {Answer::Yes, Answer::Ok, Answer::Yes, Answer::Ok, Answer::Yes};
  j = joinParts(first, work(), PartPicture::Project, person);
  ASSERT_EQ(j.outcome, JoinOutcome::Joined) << j.cause;
  EXPECT_EQ(bytes(j.archive), bytes(a));
  ASSERT_EQ(person.shown.size(), 5u);
  for (std::size_t i : {0u, 2u, 4u}) EXPECT_EQ(person.shown[i].text, question) << i;
  for (std::size_t i : {1u, 3u}) {
    EXPECT_EQ(person.shown[i].text, missing) << i;
    EXPECT_EQ(person.shown[i].title, "確認") << i;
  }

  // A person who says No at the question asked again: abandoned there.
  fs::remove(second);
  tests::ScriptedPrompt declining;
  declining.atScreen = true;
  declining.answers = {Answer::Yes, Answer::Ok, Answer::No};
  j = joinParts(first, work(), PartPicture::Project, declining);
  EXPECT_EQ(j.outcome, JoinOutcome::Abandoned);
  EXPECT_EQ(declining.shown.size(), 3u);
  EXPECT_EQ(declining.shown[2].text, question);

  // Yes once the part is there (put in while the question was open): joined.
  struct Disk : tests::ScriptedPrompt {
    std::function<void()> onQuestion;
    Answer show(const shell::Prompt& p) override {
      if (p.buttons == shell::PromptButtons::YesNo) onQuestion();
      return tests::ScriptedPrompt::show(p);
    }
  } disk;
  disk.onQuestion = [&] { fs::copy_file(aside, second); };
  disk.answers = {Answer::Yes};
  j = joinParts(first, work(), PartPicture::Project, disk);
  ASSERT_EQ(j.outcome, JoinOutcome::Joined) << j.cause;
  EXPECT_EQ(bytes(j.archive), bytes(a));
  EXPECT_EQ(disk.shown.size(), 1u);
}

// A file error's retry question is asked again only after a retry that got further: an answer
// that repeats itself (the batch's default) never asks the same question for ever.
TEST_F(Parts, AFileErrorThatStaysIsAskedAboutOnce) {
  // Every retry question answered Ok; a run that asks more than a few times is stopped here.
  struct Patient : tests::ScriptedPrompt {
    int questions = 0;
    Answer show(const shell::Prompt& p) override {
      if (p.buttons == shell::PromptButtons::OkCancel && ++questions > 5) throw std::runtime_error("asked again and again");
      return tests::ScriptedPrompt::show(p);
    }
  } patient;
  for (int i = 0; i < 50; ++i) patient.answers.push_back(Answer::Ok);
  // The archive to cut is not there: each look fails alike.
  const SplitResult r =
      splitArchive(dir.path() / "missing.lzh", target(), "Q80_工事", 1200, PartPicture::Project, patient, {}, plenty);
  EXPECT_NE(r.outcome, SplitOutcome::Written);
  EXPECT_EQ(patient.questions, 1);
  EXPECT_TRUE(patient.showedText("でエラーが発生しました。"));
}

// A person at the screen is asked again after each retry that fails alike: OK tries once more,
// and the step goes on once what was wrong is mended.
TEST_F(Parts, AFileErrorIsAskedAboutAgainWhileAPersonRetries) {
  ActingPrompt person;
  person.atScreen = true;
  person.answers = {Answer::Ok, Answer::Ok, Answer::Ok};
  // The archive to cut is put in place while the third question is open.
  const fs::path archive = dir.path() / "late.lzh";
  person.act = [&](int n) {
    if (n == 3) write(archive, noise(2500, 16));
  };
  const SplitResult r = splitArchive(archive, target(), "Q80_a", 1000, PartPicture::Project, person, {}, plenty);
  EXPECT_EQ(r.outcome, SplitOutcome::Written);
  EXPECT_EQ(person.questions, 3);
  EXPECT_FALSE(person.showedText("でエラーが発生しました。"));
  EXPECT_TRUE(person.showedText("対象ファイルがありません内容を確認して下さい"));
}

// The "space short" count is what the save lacks after the room the parts it replaces free: the
// bytes of the archive less the free space and the old parts of the same names that it counts
// as free. A part beyond the new save's last, which it never replaces, frees nothing.
TEST_F(Parts, TheSpaceShortCountLeavesOutTheRoomOfTheOldPartsItReplaces) {
  write(work() / "Q80_a.lzh", noise(1000, 17));
  const struct {
    const char* name;
    std::uint64_t partSize;
    std::vector<std::pair<int, std::size_t>> old;  // part number, bytes
    const char* missing;                           // nullptr: it fits
  } cases[] = {
      {"no old part", 2000, {}, "0000700"},
      {"an older smaller part", 2000, {{1, 600}}, "0000100"},
      {"an older part large enough", 2000, {{1, 800}}, nullptr},
      {"several old parts, one beyond the new last", 400, {{1, 300}, {2, 200}, {4, 5000}}, "0000200"},
      {"several old parts large enough", 400, {{1, 400}, {2, 400}, {3, 100}}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(target());
    fs::create_directories(target());
    for (const auto& [k, size] : c.old) write(partPath(target(), "Q80_a", PartPicture::Project, k), noise(size, 18));
    tests::ScriptedPrompt asked;
    asked.answers = {Answer::Yes, Answer::Cancel};  // replace the old parts; Cancel at a shortage
    if (c.old.empty()) asked.answers = {Answer::Cancel};
    const SplitResult r = splitArchive(work() / "Q80_a.lzh", target(), "Q80_a", c.partSize, PartPicture::Project, asked,
                                       {}, [](const fs::path&) -> std::uint64_t { return 300; });
    if (!c.missing) {
      EXPECT_EQ(r.outcome, SplitOutcome::Written);
      EXPECT_FALSE(asked.showedText("バイト容量が不足しています。"));
      continue;
    }
    EXPECT_EQ(r.outcome, SplitOutcome::Stopped);
    ASSERT_FALSE(asked.shown.empty());
    EXPECT_EQ(asked.shown.back().text, std::string(c.missing) +
                                           " バイト容量が不足しています。\nこのﾌﾛｯﾋﾟｰﾃﾞｨｽｸには保存できません。\n別のﾌﾛｯﾋﾟｰﾃﾞｨｽｸに交換して下さい。");
    for (const auto& [k, size] : c.old) EXPECT_EQ(bytes(partPath(target(), "Q80_a", PartPicture::Project, k)).size(), size);
  }
}

// The old parts' room is taken as it is at each try: an old part the user removed himself at the
// shortage question is free space now, never counted twice.
TEST_F(Parts, AnOldPartRemovedAtTheShortageQuestionIsCountedOnce) {
  write(work() / "Q80_a.lzh", noise(1000, 19));
  const fs::path old = partPath(target(), "Q80_a", PartPicture::Project, 1);
  write(old, noise(600, 20));
  std::uint64_t free = 300;
  ActingPrompt room;
  room.atScreen = true;
  room.act = [&](int n) {
    if (n > 1) return;
    fs::remove(old);
    free += 600;
  };
  room.answers = {Answer::Yes, Answer::Ok, Answer::Cancel};
  const SplitResult r = splitArchive(work() / "Q80_a.lzh", target(), "Q80_a", 2000, PartPicture::Project, room, {},
                                     [&](const fs::path&) { return free; });
  EXPECT_EQ(r.outcome, SplitOutcome::Stopped);
  ASSERT_EQ(room.shown.size(), 3u);
  EXPECT_EQ(room.shown[1].text.rfind("0000100 バイト容量が不足しています。", 0), 0u) << room.shown[1].text;
  EXPECT_EQ(room.shown[2].text.rfind("0000100 バイト容量が不足しています。", 0), 0u) << room.shown[2].text;
  EXPECT_EQ(filesIn(target()), 0u);
}

// An unattended OK at the shortage question (the batch's) makes no room: the split ends there,
// stopped as by Cancel, instead of asking for ever; a person is asked again.
TEST_F(Parts, AShortageStillThereAfterAnUnattendedOkEndsTheSplit) {
  write(work() / "Q80_a.lzh", noise(1000, 21));
  for (const bool atScreen : {false, true}) {
    SCOPED_TRACE(atScreen);
    ActingPrompt patient;
    patient.act = [](int n) {
      if (n > 5) throw std::runtime_error("asked again and again");
    };
    patient.atScreen = atScreen;
    patient.answers = {Answer::Ok, Answer::Ok, Answer::Cancel};
    const SplitResult r = splitArchive(work() / "Q80_a.lzh", target(), "Q80_a", 400, PartPicture::Project, patient, {},
                                       [](const fs::path&) -> std::uint64_t { return 10; });
    EXPECT_EQ(r.outcome, SplitOutcome::Stopped);
    EXPECT_EQ(patient.questions, atScreen ? 3 : 1);
    EXPECT_EQ(filesIn(target()), 0u);
  }
}

TEST_F(Parts, APartOfAnotherSaveFailsTheJoinWithItsCause) {
  const fs::path a = archiveOf(3000);
  splitArchive(a, target(), "Q80_工事", 1200, PartPicture::Project, prompt, {}, plenty);
  // The first part of another save: its first header is not where the archive needs one.
  write(partPath(target(), "Q80_工事", PartPicture::Project, 1), noise(1200, 13));
  const JoinResult j = joinParts(partPath(target(), "Q80_工事", PartPicture::Project, 1), work(), PartPicture::Project, prompt);
  EXPECT_EQ(j.outcome, JoinOutcome::Failed);
  EXPECT_FALSE(j.cause.empty());
}

// A split killed while it puts its parts under their names, over an older save of the name or
// into an empty folder: the save the restore list shows is whole (old or new), never a mix or a
// part set; and the next split of the name sweeps what the killed one left. Parts without their
// first part (the killed split's, or an older save's whose first part it had removed) are swept
// without a question: the next split answered No (as the batch answers) still writes; only an
// older save still whole under its names is asked about.
TEST_F(Parts, AKilledSplitNeverLeavesAPartSetUnderTheRealNames) {
  const fs::path older = archiveOf(3000, "older.lzh");
  const fs::path a = archiveOf(3100);
  const fs::path first = partPath(target(), "Q80_工事", PartPicture::Project, 1);
  for (const bool over : {false, true})
    for (const char* point : {"archive_parts.whole", "archive_parts.placed#1", "archive_parts.placed#2",
                              "archive_parts.placed#3"}) {
      fs::remove_all(target());
      fs::create_directories(target());
      if (over) splitArchive(older, target(), "Q80_工事", 1200, PartPicture::Project, prompt, {}, plenty);
      ASSERT_EQ(tests::runKilledAt(point,
                                   [&] {
                                     tests::ScriptedPrompt yes;
                                     yes.answers = {Answer::Yes};
                                     splitArchive(a, target(), "Q80_工事", 1200, PartPicture::Project, yes, {}, plenty);
                                   }),
                tests::ChildEnd::Killed)
          << point << over;
      if (fs::exists(first)) {
        tests::ScriptedPrompt no;
        const JoinResult j = joinParts(first, work(), PartPicture::Project, no);
        ASSERT_EQ(j.outcome, JoinOutcome::Joined) << point << over << j.cause;
        EXPECT_TRUE(bytes(j.archive) == bytes(a) || (over && bytes(j.archive) == bytes(older))) << point << over;
        EXPECT_TRUE(no.shown.empty()) << point << over;
      }
      const bool wholeSaveThere = fs::exists(first);
      tests::ScriptedPrompt no;
      const SplitOutcome next = splitArchive(a, target(), "Q80_工事", 1200, PartPicture::Project, no, {}, plenty).outcome;
      EXPECT_EQ(next, wholeSaveThere ? SplitOutcome::Stopped : SplitOutcome::Written) << point << over;
      EXPECT_EQ(no.showedText("上書きしてもよろしいですか"), wholeSaveThere) << point << over;
      if (wholeSaveThere) {
        tests::ScriptedPrompt yes;
        yes.answers = {Answer::Yes};
        ASSERT_EQ(splitArchive(a, target(), "Q80_工事", 1200, PartPicture::Project, yes, {}, plenty).outcome,
                  SplitOutcome::Written);
      }
      for (const auto& e : fs::directory_iterator(target()))
        EXPECT_FALSE(e.path().filename().string().ends_with(".writing")) << point << over << e.path();
      const JoinResult j = joinParts(first, work(), PartPicture::Project, prompt);
      ASSERT_EQ(j.outcome, JoinOutcome::Joined) << point << over << j.cause;
      EXPECT_EQ(bytes(j.archive), bytes(a)) << point << over;
    }
}

// The sweep of a killed split's parts takes only what the killed split can have left: parts of
// the name after a first part still being written. Parts whose first part went some other way
// (deleted by hand) are asked about as before; links are never followed or removed.
TEST_F(Parts, PartsWithoutTheirFirstAreSweptOnlyBehindAKilledSplit) {
  const fs::path a = archiveOf(3100);
  const fs::path outside = dir.path() / "outside";
  for (const bool killedFirst : {true, false}) {
    fs::remove_all(target());
    fs::create_directories(target());
    write(partPath(target(), "Q80_工事", PartPicture::Project, 2), noise(1200, 4));
    write(partPath(target(), "Q80_工事", PartPicture::Project, 3), noise(700, 5));
    write(outside, noise(10, 6));
    fs::create_symlink(outside, partPath(target(), "Q80_工事", PartPicture::Project, 4));
    if (killedFirst) write(target() / "Q80_工事.001.writing", noise(1200, 7));
    tests::ScriptedPrompt no;
    const SplitOutcome r = splitArchive(a, target(), "Q80_工事", 1200, PartPicture::Project, no, {}, plenty).outcome;
    EXPECT_EQ(r, killedFirst ? SplitOutcome::Written : SplitOutcome::Stopped) << killedFirst;
    EXPECT_EQ(no.showedText("上書きしてもよろしいですか"), !killedFirst) << killedFirst;
    EXPECT_TRUE(fs::is_symlink(partPath(target(), "Q80_工事", PartPicture::Project, 4))) << killedFirst;
    EXPECT_TRUE(fs::exists(outside)) << killedFirst;
  }
}

// The names already taken are looked at, never followed: a link of a part's name is a name
// taken (asked about, then replaced by the new part), but the file it points at frees no room
// and is never touched.
TEST_F(Parts, ANameTakenByALinkIsAskedAboutButFreesNoRoom) {
  write(work() / "Q80_a.lzh", noise(1000, 12));
  const fs::path outside = dir.path() / "outside";
  const auto kept = noise(5000, 13);
  write(outside, kept);
  const fs::path first = partPath(target(), "Q80_a", PartPicture::Project, 1);
  fs::create_symlink(outside, first);

  prompt.answers = {Answer::Yes, Answer::Cancel};
  SplitResult r = splitArchive(work() / "Q80_a.lzh", target(), "Q80_a", 2000, PartPicture::Project, prompt, {},
                               [](const fs::path&) -> std::uint64_t { return 500; });
  EXPECT_EQ(r.outcome, SplitOutcome::Stopped);
  ASSERT_EQ(prompt.shown.size(), 2u);
  EXPECT_NE(prompt.shown[0].text.find("Q80_a.001が既に存在しています。"), std::string::npos);
  EXPECT_EQ(prompt.shown[1].text.rfind("0000500 バイト容量が不足しています。", 0), 0u) << prompt.shown[1].text;
  EXPECT_TRUE(fs::is_symlink(first));
  EXPECT_EQ(bytes(outside), kept);

  prompt.shown.clear();
  prompt.answers = {Answer::Yes};
  r = splitArchive(work() / "Q80_a.lzh", target(), "Q80_a", 2000, PartPicture::Project, prompt, {}, plenty);
  EXPECT_EQ(r.outcome, SplitOutcome::Written);
  EXPECT_FALSE(fs::is_symlink(first));
  EXPECT_EQ(bytes(first), bytes(work() / "Q80_a.lzh"));
  EXPECT_EQ(bytes(outside), kept);
}

// A part is written into a file made new under its temporary name: a link planted there is
// never written through; the split stops on it, naming it, and leaves the folder as it was.
TEST_F(Parts, APartIsNeverWrittenThroughALinkAtItsTemporaryName) {
  write(work() / "Q80_a.lzh", noise(2500, 14));
  const fs::path outside = dir.path() / "outside";
  const auto kept = noise(10, 15);
  write(outside, kept);
  fs::create_symlink(outside, target() / "Q80_a.002.writing");
  const SplitResult r = splitArchive(work() / "Q80_a.lzh", target(), "Q80_a", 1000, PartPicture::Project, prompt, {}, plenty);
  EXPECT_NE(r.outcome, SplitOutcome::Written);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_NE(prompt.shown[0].text.find("Q80_a.002.writing でエラーが発生しました。"), std::string::npos) << prompt.shown[0].text;
  EXPECT_EQ(bytes(outside), kept);
  EXPECT_EQ(filesIn(target()), 1u);  // the link alone
  EXPECT_TRUE(fs::is_symlink(target() / "Q80_a.002.writing"));
}

// The sweep takes only our own left-overs of the name: a link of the pattern stays, and so does
// what it points at.
TEST_F(Parts, TheSweepFollowsNoLink) {
  const fs::path a = archiveOf(3000);
  const fs::path outside = dir.path() / "outside";
  write(outside, noise(10, 1));
  fs::create_symlink(outside, target() / "Q80_工事.009.writing");
  write(target() / "Q80_工事.008.writing", noise(10, 2));
  write(target() / "Q80_他.001.writing", noise(10, 3));
  ASSERT_EQ(splitArchive(a, target(), "Q80_工事", 1200, PartPicture::Project, prompt, {}, plenty).outcome, SplitOutcome::Written);
  EXPECT_TRUE(fs::is_symlink(target() / "Q80_工事.009.writing"));
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_FALSE(fs::exists(target() / "Q80_工事.008.writing"));
  EXPECT_TRUE(fs::exists(target() / "Q80_他.001.writing"));
}

TEST(FileErrorQuestions, EachKindHasItsLinesAndOthersNone) {
  const struct {
    int code;
    bool join;
    const char* first;  // "" when the error is of no kind
  } cases[] = {
      {ENOENT, false, "対象ファイルがありません内容を確認して下さい"},
      {ENOENT, true, "対照ファイルがありません内容を確認して下さい"},
      {EIO, false, "フロッピーのフォーマットが違います"},
      {ENODEV, true, "ドライブの準備ができていません フロッピーをセットして下さい"},
      {EBUSY, false, "ディスクの準備ができていません フロッピーをセットして下さい"},
      {EROFS, false, "フロッピーがライトプロテクト状態です。"},
      {EROFS, true, ""},
      {ENOSPC, false, ""},
  };
  for (const auto& c : cases) {
    const std::string q = fileErrorQuestion(std::error_code(c.code, std::generic_category()), c.join);
    if (*c.first == '\0') {
      EXPECT_EQ(q, "") << c.code;
      continue;
    }
    EXPECT_EQ(q.rfind(c.first, 0), 0u) << c.code;
    EXPECT_NE(q.find("\n処理を中止する時は、<ｷｬﾝｾﾙ>(Esc)を選んで下さい"), std::string::npos) << c.code;
  }
}

}  // namespace
}  // namespace estimator::project::archives
