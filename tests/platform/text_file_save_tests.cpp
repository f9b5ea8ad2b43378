// Replacing a file safely: the temporary file is the save's own whatever was
// planted in the folder, long names fit, special mode bits are dropped, and
// links are followed only as the kernel would follow them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/TextFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kOtherUser = 12345;

std::string NewFolder() {
  char pattern[] = "/tmp/text-file-save-XXXXXX";
  return mkdtemp(pattern);
}

// Every name in the folder, hidden ones and links included.
std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

std::string LinkTarget(const std::string& path) {
  std::error_code ec;
  return fs::read_symlink(path, ec).string();
}

std::string Message(const std::string& path, const std::string& content) {
  try {
    platform::ReplaceTextFile(path, content);
  } catch (const platform::EInOutError& e) {
    return e.Message();
  }
  return "";
}

class SaveTest : public ::testing::Test {
protected:
  void SetUp() override { folder = NewFolder(); }
  void TearDown() override {
    platform::SetTemporaryNameSource(nullptr);
    platform::SetUnnamedTemporaryFiles(true);
    fs::remove_all(folder);
  }
  std::string At(const std::string& name) const { return folder + "/" + name; }

  std::string folder;
};

// Both ways of creating the temporary file: unnamed (then linked under a
// fresh name) and named from the start.
class BothTemporaryFiles : public SaveTest, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    SaveTest::SetUp();
    platform::SetUnnamedTemporaryFiles(GetParam());
  }
};

// Another account plants a link and a file at the first temporary names the
// save will pick: neither is opened, written or renamed, and the save goes on
// to a free name.
TEST_P(BothTemporaryFiles, PlantedTemporaryNamesAreNeverUsed) {
  const std::string victim = At("victim.txt");
  platform::WriteTextFile(victim, "victim");
  platform::WriteTextFile(At("results.txt"), "old");
  const std::string link = platform::TemporaryFileName("results.txt", 7);
  const std::string file = platform::TemporaryFileName("results.txt", 0xfeed);
  ASSERT_EQ(symlink(victim.c_str(), At(link).c_str()), 0);
  ASSERT_TRUE(std::ofstream(At(file)) << "planted");
  const std::vector<std::uint64_t> values = {7, 7, 0xfeed, 0xfeed, 42};
  std::size_t next = 0;
  platform::SetTemporaryNameSource([&] { return values[std::min(next++, values.size() - 1)]; });

  platform::ReplaceTextFile(At("results.txt"), "report");
  EXPECT_EQ(platform::ReadTextFile(At("results.txt")), "report");
  EXPECT_EQ(platform::ReadTextFile(victim), "victim");
  EXPECT_EQ(platform::ReadTextFile(At(file)), "planted");
  EXPECT_EQ(LinkTarget(At(link)), victim);
  EXPECT_EQ(Names(folder), (std::set<std::string>{"results.txt", "victim.txt", link, file}));
  EXPECT_EQ(next, values.size());  // the taken names were tried, then a free one
}

// Names up to the file system's limit save, whatever the length of the
// temporary name; the temporary name never exceeds the limit.
TEST_P(BothTemporaryFiles, LongNamesSave) {
  std::string accented;
  for (int k = 0; k < 127; ++k) accented += "\xc3\xa9";  // 254 bytes of "é"
  for (const std::string& name : {std::string(250, 'r') + ".txt", std::string(251, 'r') + ".txt", accented}) {
    SCOPED_TRACE(name.size());
    platform::ReplaceTextFile(At(name), "first");
    platform::ReplaceTextFile(At(name), "second");
    EXPECT_EQ(platform::ReadTextFile(At(name)), "second");
    EXPECT_EQ(Names(folder), std::set<std::string>{name});
    fs::remove(At(name));
    const std::string temporary = platform::TemporaryFileName(name, ~std::uint64_t{0});
    EXPECT_LE(temporary.size(), 255u);
    EXPECT_EQ(temporary.substr(temporary.size() - 21), "." + std::string(16, 'f') + ".tmp");
  }
  // A cut name ends at a character boundary.
  const std::string cut = platform::TemporaryFileName(accented, 0);
  EXPECT_EQ(cut.size(), 254u);  // "." + 116 two-byte characters + "." + 16 hex digits + ".tmp"
}

INSTANTIATE_TEST_SUITE_P(Temporary, BothTemporaryFiles, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Unnamed" : "Named"; });

// The new file keeps the old one's permission bits, but never setuid, setgid
// or sticky.
TEST_F(SaveTest, SpecialModeBitsAreNotCopied) {
  const struct {
    mode_t old, kept;
  } cases[] = {{04755, 0755}, {02750, 0750}, {06777, 0777}, {01644, 0644}, {0600, 0600}, {0666, 0666}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.old);
    const std::string path = At("results.txt");
    platform::WriteTextFile(path, "old");
    ASSERT_EQ(chmod(path.c_str(), c.old), 0);
    platform::ReplaceTextFile(path, "new");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.kept);
    EXPECT_EQ(platform::ReadTextFile(path), "new");
  }
}

// Links behave as documented: the link stays and its target gets the new
// content; a dangling link creates its target; a chain is followed to its
// end, a relative link from the link's own folder.
TEST_F(SaveTest, LinksStayAndTheirTargetsAreReplaced) {
  fs::create_directory(At("sub"));
  const std::string target = At("sub/target.txt");
  const struct {
    const char* name;
    std::string pointsTo;
  } links[] = {{"absolute", target}, {"relative", "sub/target.txt"}, {"chain", "relative"}, {"inner", "../absolute"}};
  for (const auto& link : links) {
    SCOPED_TRACE(link.name);
    const std::string at = std::string(link.name) == "inner" ? At("sub/inner") : At(link.name);
    if (!fs::is_symlink(at)) {
      ASSERT_EQ(symlink(link.pointsTo.c_str(), at.c_str()), 0);
    }
    platform::WriteTextFile(target, "old");
    chmod(target.c_str(), 0640);
    platform::ReplaceTextFile(at, link.name);
    EXPECT_EQ(platform::ReadTextFile(target), link.name);
    EXPECT_EQ(LinkTarget(at), link.pointsTo);
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
  }
  EXPECT_EQ(Names(At("sub")), (std::set<std::string>{"target.txt", "inner"}));

  ASSERT_EQ(symlink("sub/new.txt", At("dangling").c_str()), 0);
  platform::ReplaceTextFile(At("dangling"), "created");
  EXPECT_EQ(platform::ReadTextFile(At("sub/new.txt")), "created");
  EXPECT_EQ(LinkTarget(At("dangling")), "sub/new.txt");
}

// A loop of links is an error naming the file; nothing is written and the
// links stay.
TEST_F(SaveTest, LinkLoopIsAnError) {
  ASSERT_EQ(symlink("b", At("a").c_str()), 0);
  ASSERT_EQ(symlink("a", At("b").c_str()), 0);
  ASSERT_EQ(symlink("self", At("self").c_str()), 0);
  for (const char* name : {"a", "self"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Message(At(name), "x"),
              "Cannot replace file \"" + At(name) + "\": " + std::strerror(ELOOP) + ".");
  }
  EXPECT_EQ(Names(folder), (std::set<std::string>{"a", "b", "self"}));
  EXPECT_EQ(LinkTarget(At("a")), "b");
  EXPECT_EQ(LinkTarget(At("self")), "self");
}

// In a sticky folder that everyone may write to, a link owned by neither the
// user nor the folder's owner is not followed, at any step of a chain: the
// save is an error naming the file and nothing is written. (The user is the
// effective user; making files of another user's needs root.)
TEST_F(SaveTest, SharedFolderLinkRule) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to own files as another user";
  const uid_t me = geteuid();
  const struct {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner, linkOwner;
    bool followed;
  } cases[] = {
      {"another user's link in a shared folder", 01777, me, kOtherUser, false},
      {"the folder owner's link", 01777, kOtherUser, kOtherUser, true},
      {"the user's own link", 01777, kOtherUser, me, true},
      {"a folder without the sticky bit", 0777, me, kOtherUser, true},
      {"a sticky folder only its group may write to", 01775, me, kOtherUser, true},
  };
  const std::string mine = At("mine");
  fs::create_directory(mine);
  const std::string target = mine + "/notes.txt";
  for (const auto& c : cases) {
    for (const bool chained : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (chained ? ", reached through a link of the user's" : ""));
      const std::string shared = At("shared");
      fs::remove_all(shared);
      ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
      ASSERT_EQ(chown(shared.c_str(), c.folderOwner, 0), 0);
      ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);
      const std::string link = shared + "/results.txt";
      ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
      ASSERT_EQ(lchown(link.c_str(), c.linkOwner, 0), 0);
      fs::remove(mine + "/report.txt");
      const std::string asked = chained ? mine + "/report.txt" : link;
      if (chained) {
        ASSERT_EQ(symlink(link.c_str(), asked.c_str()), 0);
      }
      platform::WriteTextFile(target, "the user's notes");

      const std::string message = Message(asked, "report");
      if (c.followed) {
        EXPECT_EQ(message, "");
        EXPECT_EQ(platform::ReadTextFile(target), "report");
      } else {
        EXPECT_EQ(message, "Cannot replace file \"" + asked +
                               "\": it is a link owned by another user in a folder shared with others.");
        EXPECT_EQ(platform::ReadTextFile(target), "the user's notes");
      }
      EXPECT_EQ(LinkTarget(link), target);
      EXPECT_EQ(Names(shared), std::set<std::string>{"results.txt"});
      EXPECT_EQ(Names(mine), chained ? (std::set<std::string>{"notes.txt", "report.txt"})
                                     : std::set<std::string>{"notes.txt"});
    }
  }
}

}  // namespace
