// Replacing a file safely: the temporary file is the save's own whatever was
// planted in the folder, long names fit, special mode bits are dropped, the
// owner and group are kept where the user may keep them, only a regular file
// is replaced, and links at any part of the path are followed only as the
// kernel would follow them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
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
constexpr uid_t kThirdUser = 12346;
constexpr gid_t kOtherGroup = 12345;  // kOtherUser's own group
constexpr gid_t kSharedGroup = 23456;
constexpr gid_t kForeignGroup = 23457;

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

struct stat LinkStat(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st;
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

// The folders and link owners for the shared-folder link rule, as seen by
// the user `me`: only another user's link in a sticky folder that everyone
// may write to is not followed.
struct tLinkCase {
  const char* name;
  mode_t folderMode;
  uid_t folderOwner, linkOwner;
  bool followed;
};

std::vector<tLinkCase> LinkCases(uid_t me) {
  return {
      {"another user's link in a shared folder", 01777, me, kOtherUser, false},
      {"the folder owner's link", 01777, kOtherUser, kOtherUser, true},
      {"the user's own link", 01777, kOtherUser, me, true},
      {"a folder without the sticky bit", 0777, me, kOtherUser, true},
      {"a sticky folder only its group may write to", 01775, me, kOtherUser, true},
  };
}

// In a sticky folder that everyone may write to, a link owned by neither the
// user nor the folder's owner is not followed, at any step of a chain: the
// save is an error naming the file and nothing is written. (The user is the
// effective user; making files of another user's needs root.)
TEST_F(SaveTest, SharedFolderLinkRule) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to own files as another user";
  const uid_t me = geteuid();
  const std::vector<tLinkCase> cases = LinkCases(me);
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

// A named pipe, a character or block device, or a socket at the saved name,
// or behind a link there, is never replaced: the save is an error naming the
// file, before any temporary file is made, and the special file stays as it
// was. (Device nodes are made here in the test's folder, which needs root;
// they are never opened.)
TEST_P(BothTemporaryFiles, SpecialFilesAreNotReplaced) {
  std::vector<std::string> kinds = {"pipe", "socket"};
  ASSERT_EQ(mkfifo(At("pipe").c_str(), 0666), 0);
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(At("socket").size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, At("socket").c_str());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Devices with the numbers of /dev/null and of the first loop device,
  // where the test may make them (as root).
  if (mknod(At("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) kinds.push_back("null");
  if (mknod(At("block").c_str(), S_IFBLK | 0660, makedev(7, 0)) == 0) kinds.push_back("block");
  if (geteuid() == 0) {
    EXPECT_EQ(kinds.size(), 4u) << "root could not make the device nodes";
  }
  std::size_t drawn = 0;
  platform::SetTemporaryNameSource([&] { return ++drawn; });
  for (const std::string& kind : kinds) {
    const struct stat before = LinkStat(At(kind));
    ASSERT_EQ(symlink(At(kind).c_str(), At(kind + "-link").c_str()), 0);
    ASSERT_EQ(symlink((kind + "-link").c_str(), At(kind + "-chain").c_str()), 0);
    for (const std::string& asked : {At(kind), At(kind + "-link"), At(kind + "-chain")}) {
      SCOPED_TRACE(asked);
      EXPECT_EQ(Message(asked, "report"),
                "Cannot replace file \"" + asked + "\": it is not a regular file (a pipe, a device or a socket).");
      const struct stat after = LinkStat(At(kind));
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_mode, before.st_mode);
      EXPECT_EQ(after.st_rdev, before.st_rdev);
    }
  }
  close(sock);
  EXPECT_EQ(drawn, 0u);  // no temporary file was made
  std::set<std::string> expected;
  for (const std::string& kind : kinds) expected.insert({kind, kind + "-link", kind + "-chain"});
  EXPECT_EQ(Names(folder), expected);
}

// A folder at the saved name is not replaced either, and nothing is written.
TEST_P(BothTemporaryFiles, FolderIsNotReplaced) {
  fs::create_directory(At("results.txt"));
  std::size_t drawn = 0;
  platform::SetTemporaryNameSource([&] { return ++drawn; });
  EXPECT_EQ(Message(At("results.txt"), "x"),
            "Cannot replace file \"" + At("results.txt") + "\": " + std::strerror(EISDIR) + ".");
  EXPECT_EQ(drawn, 0u);
  EXPECT_EQ(Names(folder), std::set<std::string>{"results.txt"});
  EXPECT_TRUE(fs::is_empty(At("results.txt")));
}

// A pipe put at the saved name while the temporary file is made (here at
// the first draw of its name), where there was no file or a regular one, is
// not replaced either: the save is the same error, the pipe stays a pipe and
// the temporary file is removed.
TEST_P(BothTemporaryFiles, PipePutAtTheNameMeanwhileIsNotReplaced) {
  const std::string path = At("results.txt");
  for (const bool old : {false, true}) {
    SCOPED_TRACE(old ? "over a regular file" : "a new file");
    platform::SetTemporaryNameSource(nullptr);
    fs::remove(path);
    if (old) platform::WriteTextFile(path, "old");
    std::size_t drawn = 0;
    platform::SetTemporaryNameSource([&] {
      if (drawn++ == 0) {
        fs::remove(path);
        EXPECT_EQ(mkfifo(path.c_str(), 0666), 0);
      }
      return std::uint64_t{drawn};
    });
    EXPECT_EQ(Message(path, "report"),
              "Cannot replace file \"" + path + "\": it is not a regular file (a pipe, a device or a socket).");
    EXPECT_EQ(drawn, 1u);
    EXPECT_TRUE(S_ISFIFO(LinkStat(path).st_mode));
    EXPECT_EQ(Names(folder), std::set<std::string>{"results.txt"});
  }
}

// A name longer than the file system takes is an error naming the file at
// once, also as a link's target: no temporary file is made.
TEST_P(BothTemporaryFiles, NameTooLongIsRefusedBeforeAnythingIsWritten) {
  const std::string name(300, 'n');
  ASSERT_EQ(symlink(name.c_str(), At("link").c_str()), 0);
  std::size_t drawn = 0;
  platform::SetTemporaryNameSource([&] { return ++drawn; });
  for (const bool throughLink : {false, true}) {
    SCOPED_TRACE(throughLink ? "through a link" : "the name itself");
    const std::string asked = throughLink ? At("link") : At(name);
    EXPECT_EQ(Message(asked, "report"),
              "Cannot create file \"" + asked + "\": " + std::strerror(ENAMETOOLONG) + ".");
  }
  EXPECT_EQ(drawn, 0u);
  EXPECT_EQ(Names(folder), std::set<std::string>{"link"});
}

// Root saving over another user's file keeps its owner and group (and its
// mode), also through a link; the new file has them before it gets a name
// (seen here on the unnamed file as its name is drawn).
TEST_P(BothTemporaryFiles, RootKeepsTheOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to own files as another user";
  const std::string path = At("notes.txt");
  ASSERT_EQ(symlink(path.c_str(), At("link").c_str()), 0);
  std::vector<std::string> seen;  // the unnamed file as it was when its name was drawn
  bool watching = false;
  platform::SetTemporaryNameSource([&] {
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
      if (!watching) break;
      std::error_code ec;
      const std::string target = fs::read_symlink(entry.path(), ec).string();
      if (target.rfind(folder + "/", 0) != 0 || target.find("(deleted)") == std::string::npos) continue;
      struct stat st {};
      if (stat(entry.path().c_str(), &st) == 0)
        seen.push_back(std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) + " " +
                       std::to_string(st.st_mode & 07777));
    }
    return std::uint64_t{99};
  });
  for (const std::string& asked : {path, At("link")}) {
    SCOPED_TRACE(asked);
    platform::WriteTextFile(path, "the user's notes");
    ASSERT_EQ(chown(path.c_str(), kOtherUser, kSharedGroup), 0);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    watching = true;
    platform::ReplaceTextFile(asked, "report");
    watching = false;
    const struct stat st = LinkStat(path);
    EXPECT_EQ(st.st_uid, kOtherUser);
    EXPECT_EQ(st.st_gid, kSharedGroup);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(platform::ReadTextFile(path), "report");
  }
  if (GetParam()) {
    const std::string kept = std::to_string(kOtherUser) + ":" + std::to_string(kSharedGroup) + " " +
                             std::to_string(0640);
    EXPECT_EQ(seen, (std::vector<std::string>{kept, kept}));
  }
  EXPECT_EQ(Names(folder), (std::set<std::string>{"notes.txt", "link"}));
  // A new file is the user's own, as ever.
  platform::ReplaceTextFile(At("new.txt"), "new");
  EXPECT_EQ(LinkStat(At("new.txt")).st_uid, geteuid());
}

// The result of a save by a user who is not root: kOtherUser, whose own
// group is kOtherGroup and who is a member of kSharedGroup (not of
// kForeignGroup), in a child process. Empty when the save succeeded, else
// its message.
std::string SaveAsAnotherUser(const std::string& path, const std::string& content) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const gid_t groups[] = {kSharedGroup};
    std::string message;
    if (setgroups(1, groups) != 0 || setresgid(kOtherGroup, kOtherGroup, kOtherGroup) != 0 ||
        setresuid(kOtherUser, kOtherUser, kOtherUser) != 0) {
      message = "could not become the other user";
    } else {
      message = Message(path, content);
    }
    const ssize_t written = write(pipeEnds[1], message.data(), message.size());
    _exit(written == static_cast<ssize_t>(message.size()) ? 0 : 1);
  }
  close(pipeEnds[1]);
  std::string message;
  char buffer[512];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) message += " (the child failed)";
  return message;
}

// A user who is not root keeps the group of the file where a member of it,
// the owner where it is the user's own; where the user may not set them the
// file becomes the user's with the user's group, which is no error.
TEST_P(BothTemporaryFiles, AnotherUserKeepsTheGroupWhereAMemberOfIt) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as other users";
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  const std::string shared = At("shared");
  ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
  ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
  const struct {
    const char* name;
    uid_t owner;
    gid_t group;
    mode_t mode;
    uid_t keptOwner;
    gid_t keptGroup;
  } cases[] = {
      {"another user's file of a group of the user's", kThirdUser, kSharedGroup, 0660, kOtherUser, kSharedGroup},
      {"the user's own file of a group of the user's", kOtherUser, kSharedGroup, 0640, kOtherUser, kSharedGroup},
      {"another user's file of a group the user is not in", kThirdUser, kForeignGroup, 0666, kOtherUser, kOtherGroup},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = shared + "/results.txt";
    platform::WriteTextFile(path, "old");
    ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    EXPECT_EQ(SaveAsAnotherUser(path, "report"), "");
    const struct stat st = LinkStat(path);
    EXPECT_EQ(st.st_uid, c.keptOwner);
    EXPECT_EQ(st.st_gid, c.keptGroup);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    EXPECT_EQ(platform::ReadTextFile(path), "report");
    EXPECT_EQ(Names(shared), std::set<std::string>{"results.txt"});
  }
}

// Links to folders are followed as the kernel follows them: relative ones
// from their own folder, ".." after a link from the folder it led to, and
// relative paths from the current folder.
TEST_F(SaveTest, FolderLinksAndRelativePathsLeadWhereTheKernelLeads) {
  fs::create_directories(At("a/b"));
  ASSERT_EQ(symlink("a/b", At("to-b").c_str()), 0);
  ASSERT_EQ(symlink((folder + "/a").c_str(), At("to-a").c_str()), 0);
  ASSERT_EQ(symlink("../to-b", At("a/up-to-b").c_str()), 0);
  ASSERT_EQ(symlink("b/", At("a/slash").c_str()), 0);
  const struct {
    std::string asked, lands;
  } cases[] = {
      {At("to-b/x.txt"), At("a/b/x.txt")},
      {At("to-a/b/y.txt"), At("a/b/y.txt")},
      {At("to-b/../z.txt"), At("a/z.txt")},
      {At("a/up-to-b/w.txt"), At("a/b/w.txt")},
      {At("to-a//slash/./v.txt"), At("a/b/v.txt")},
      {folder + "//a/../u.txt", At("u.txt")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    platform::ReplaceTextFile(c.asked, c.asked);
    EXPECT_EQ(platform::ReadTextFile(c.lands), c.asked);
    EXPECT_EQ(platform::ReadTextFile(c.asked), c.asked);  // the kernel's way to the same file
  }
  const std::string kept = fs::current_path().string();
  fs::current_path(At("a"));
  platform::ReplaceTextFile("here.txt", "here");
  platform::ReplaceTextFile("b/../../there.txt", "there");
  platform::ReplaceTextFile("up-to-b/t.txt", "t");
  fs::current_path(kept);
  EXPECT_EQ(platform::ReadTextFile(At("a/here.txt")), "here");
  EXPECT_EQ(platform::ReadTextFile(At("there.txt")), "there");
  EXPECT_EQ(platform::ReadTextFile(At("a/b/t.txt")), "t");
  // A missing folder on the way, or a file in its place, is an error naming
  // the file.
  EXPECT_EQ(Message(At("missing/x.txt"), "x"),
            "Cannot create file \"" + At("missing/x.txt") + "\": " + std::strerror(ENOENT) + ".");
  EXPECT_EQ(Message(At("a/b/x.txt/y.txt"), "x"),
            "Cannot create file \"" + At("a/b/x.txt/y.txt") + "\": " + std::strerror(ENOTDIR) + ".");
}

// The rule for links in shared folders holds at every part of the path:
// another user's link to a folder, in a sticky folder that everyone may
// write to, is not followed, whether it leads to the file's folder or to one
// further up, or is reached through a link of the user's; the save is an
// error naming the file and nothing is written in the folder it leads to.
TEST_F(SaveTest, SharedFolderLinkRuleAtEveryPartOfThePath) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to own files as another user";
  const uid_t me = geteuid();
  const std::vector<tLinkCase> cases = LinkCases(me);
  const std::string mine = At("mine");  // the user's private folder
  const std::string shared = At("shared");
  const std::string link = shared + "/reports";
  const struct {
    const char* how;
    std::string asked, lands;
  } ways[] = {
      {"the file's folder", link + "/out.txt", mine + "/out.txt"},
      {"a folder further up", link + "/sub/out.txt", mine + "/sub/out.txt"},
      {"through a link of the user's", At("via") + "/out.txt", mine + "/out.txt"},
      {"through a link of the user's at the last part", At("via-file"), mine + "/out.txt"},
  };
  ASSERT_EQ(symlink(link.c_str(), At("via").c_str()), 0);
  ASSERT_EQ(symlink((link + "/out.txt").c_str(), At("via-file").c_str()), 0);
  for (const auto& c : cases) {
    for (const auto& way : ways) {
      SCOPED_TRACE(std::string(c.name) + ", " + way.how);
      fs::remove_all(mine);
      ASSERT_EQ(mkdir(mine.c_str(), 0700), 0);
      ASSERT_EQ(mkdir((mine + "/sub").c_str(), 0700), 0);
      fs::remove_all(shared);
      ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
      ASSERT_EQ(chown(shared.c_str(), c.folderOwner, 0), 0);
      ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);
      ASSERT_EQ(symlink(mine.c_str(), link.c_str()), 0);
      ASSERT_EQ(lchown(link.c_str(), c.linkOwner, 0), 0);

      const std::string message = Message(way.asked, "report");
      if (c.followed) {
        EXPECT_EQ(message, "");
        EXPECT_EQ(platform::ReadTextFile(way.lands), "report");
      } else {
        EXPECT_EQ(message, "Cannot replace file \"" + way.asked +
                               "\": it is a link owned by another user in a folder shared with others.");
        EXPECT_FALSE(fs::exists(way.lands));
        EXPECT_EQ(Names(mine), std::set<std::string>{"sub"});
        EXPECT_TRUE(fs::is_empty(mine + "/sub"));
      }
      EXPECT_EQ(LinkTarget(link), mine);
      EXPECT_EQ(Names(shared), std::set<std::string>{"reports"});
    }
  }
}

}  // namespace
