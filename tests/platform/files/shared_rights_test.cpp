// The rights of what the file layer makes: in a folder its group may write (a server root's folder
// as its setup makes it, 0770, or a set an office made 2775) the group's read and write, whatever
// the user's umask, and a folder's set-group bit; anywhere else (the user's own folder, one as
// /tmp where each user's files are his own) what the umask leaves, as before.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "platform/files/file_set.h"
#include "platform/files/new_folder.h"
#include "platform/files/owner_record.h"
#include "platform/files/whole_file.h"
#include "tests/support/office_users.h"
#include "tests/support/temp_dir.h"
#include "tests/support/umask.h"

namespace platform::files {
namespace {

namespace fs = std::filesystem;

mode_t modeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

struct Maker {
  const char* name;
  bool folder;
  // Makes its entry in `in` and gives its path.
  std::function<fs::path(const fs::path& in, const fs::path& source)> make;
};

const Maker kMakers[] = {
    {"NewFile", false,
     [](const fs::path& in, const fs::path&) {
       NewFile f(in / "new");
       EXPECT_TRUE(f.write("x") && f.close());
       return in / "new";
     }},
    {"writeFileWhole", false,
     [](const fs::path& in, const fs::path&) {
       EXPECT_TRUE(writeFileWhole(in / "whole.txt", "x"));
       return in / "whole.txt";
     }},
    {"copyFileWhole", false,
     [](const fs::path& in, const fs::path& source) {
       EXPECT_TRUE(copyFileWhole(source, in / "copy.txt"));
       return in / "copy.txt";
     }},
    {"owner record", false,
     [](const fs::path& in, const fs::path&) {
       std::error_code code;
       EXPECT_TRUE(makeOwnerRecord(in / "work.pid", code)) << code.message();
       return in / "work.pid";
     }},
    {"writeFileSetWhole", false,
     [](const fs::path& in, const fs::path&) {
       fs::create_directory(in / "set");
       // A set of the folder, its group's where the maker may give it.
       struct stat folder {};
       if (::stat(in.c_str(), &folder) == 0) (void)::chown((in / "set").c_str(), static_cast<uid_t>(-1), folder.st_gid);
       ::chmod((in / "set").c_str(), modeOf(in));
       EXPECT_TRUE(writeFileSetWhole(in / "set", {{"a.csv", "1"}}));
       return in / "set" / "a.csv";
     }},
    {"makeNewFolder", true,
     [](const fs::path& in, const fs::path&) {
       makeNewFolder(in / "made");
       return in / "made";
     }},
    {"HeldFolder", true,
     [](const fs::path& in, const fs::path&) {
       HeldFolder held(in / "held.work");
       held.placeAt(in / "held");
       return in / "held";
     }},
    {"HeldFolder::writeFile", false,
     [](const fs::path& in, const fs::path&) {
       HeldFolder held(in / "w.work");
       held.writeFile("a.dav", "x");
       held.placeAt(in / "w");
       return in / "w" / "a.dav";
     }},
    {"HeldFolder::copyFile", false,
     [](const fs::path& in, const fs::path& source) {
       HeldFolder held(in / "c.work");
       held.copyFile(source, "a.dav");
       held.placeAt(in / "c");
       return in / "c" / "a.dav";
     }},
};

struct Where {
  const char* name;
  mode_t folder;
  bool shared;
};

const Where kWheres[] = {{"a root's folder (0770)", 0770, true},
                         {"a set of an office (2775)", 02775, true},
                         {"the user's own folder (0755)", 0755, false},
                         {"the user's own folder (0700)", 0700, false},
                         {"a folder as /tmp (1777)", 01777, false}};

// Every maker of the layer, in each kind of folder, under the umasks users have: the group's read
// and write where the folder gives its group write, and the umask's bits left alone elsewhere
// (a copy keeps its source's, 0600 here).
TEST(SharedRights, WhatTheLayerMakesTakesTheGroupsRightsOfAFolderItsGroupMayWrite) {
  for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
    for (const Where& w : kWheres) {
      for (const Maker& m : kMakers) {
        SCOPED_TRACE(std::string(m.name) + " in " + w.name + ", umask 0" + std::to_string(mask == 022 ? 22 : 77));
        tests::TempDir dir;
        const fs::path in = dir.path() / "in";
        fs::create_directory(in);
        ASSERT_EQ(::chmod(in.c_str(), w.folder), 0);
        const fs::path source = dir.path() / "source.txt";
        std::ofstream(source) << "x";
        ASSERT_EQ(::chmod(source.c_str(), 0600), 0);
        fs::path made;
        {
          const tests::Umask umask(mask);
          made = m.make(in, source);
        }
        const std::string copied(m.name);
        const bool copy = copied == "HeldFolder::copyFile";
        const mode_t asMade = copy ? 0600 : (m.folder ? 0777 : 0666) & ~mask;
        const mode_t group = m.folder ? 0070 : 0060;
        const mode_t setGroup = m.folder && (w.folder & S_ISGID) ? S_ISGID : 0;
        EXPECT_EQ(modeOf(made), (w.shared ? asMade | group : asMade) | setGroup);
      }
    }
  }
}

// What a user of an office makes in a folder its group may write is that folder's group, as the
// folder's set-group bit would have made it, whatever the user's own primary group: the office
// gave the root its group without the bit. Anywhere else (a folder its group may not write, one
// of a group the user is not of, one as /tmp) it keeps the user's own group, as before.
TEST(SharedRights, WhatTheLayerMakesTakesTheGroupOfAFolderItsGroupMayWriteWhateverTheUsersOwnGroup) {
  SKIP_WITHOUT_OFFICE_USERS();
  struct Folder {
    const char* name;
    mode_t mode;
    gid_t group;
    gid_t made;  // the group of what is made in it
  };
  const Folder folders[] = {{"the office's folder without the set-group bit (0770)", 0770, tests::kOfficeGroup, tests::kOfficeGroup},
                            {"the office's folder with it (2770)", 02770, tests::kOfficeGroup, tests::kOfficeGroup},
                            {"a folder its group may not write (0755)", 0755, tests::kOfficeGroup, tests::kUserA.group},
                            {"a folder of a group the user is not of (0770)", 0770, tests::kNoOfficeGroup, tests::kUserA.group},
                            {"a folder as /tmp (1777)", 01777, tests::kOfficeGroup, tests::kUserA.group}};
  for (const Folder& f : folders) {
    for (const Maker& m : kMakers) {
      SCOPED_TRACE(std::string(m.name) + " in " + f.name);
      tests::TempDir dir;
      const fs::path in = dir.path() / "in";
      fs::create_directory(in);
      const fs::path source = dir.path() / "source.txt";
      std::ofstream(source) << "x";
      ASSERT_EQ(::chmod(source.c_str(), 0644), 0);
      ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
      ASSERT_EQ(::chown(in.c_str(), tests::kUserA.uid, f.group), 0);
      ASSERT_EQ(::chmod(in.c_str(), f.mode), 0);
      EXPECT_EQ(tests::runAs(tests::kUserA,
                             [&] {
                               const fs::path made = m.make(in, source);
                               struct stat st {};
                               ASSERT_EQ(::lstat(made.c_str(), &st), 0) << made;
                               EXPECT_EQ(st.st_gid, f.made) << made;
                             }),
                tests::AsUserEnd::Done);
    }
  }
}

// A copy the layer makes of a file (a plan data set copied, taken over or restored) takes the
// file's rights to read, write and run, with the group's a folder its group may write shares,
// and never a set-user or set-group bit of it: the copy is the copier's, so such a bit would have
// what another user of the shared folder wrote run as the copier.
TEST(SharedRights, ACopyTakesNoSetUserOrSetGroupBitOfWhatItCopies) {
  struct Case {
    mode_t source, folder, copy;
  };
  for (const Case c : {Case{04755, 0755, 0755}, Case{02755, 0755, 0755}, Case{06775, 02770, 0775}, Case{01755, 0755, 0755},
                       Case{04700, 02770, 0760}, Case{0640, 02770, 0660}}) {
    SCOPED_TRACE(std::to_string(c.source) + " in " + std::to_string(c.folder));
    tests::TempDir dir;
    const fs::path in = dir.path() / "in", source = dir.path() / "tool";
    fs::create_directory(in);
    ASSERT_EQ(::chmod(in.c_str(), c.folder), 0);
    std::ofstream(source) << "#!/bin/sh\n";
    ASSERT_EQ(::chmod(source.c_str(), c.source), 0);
    {
      HeldFolder held(in / "c.work");
      held.copyFile(source, "tool");
      held.placeAt(in / "c");
    }
    EXPECT_EQ(modeOf(in / "c" / "tool") & 07777 & ~mode_t{07000}, c.copy);
    EXPECT_EQ(modeOf(in / "c" / "tool") & 07000, 0u);
  }
}

}  // namespace
}  // namespace platform::files
