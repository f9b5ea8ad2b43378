#include "platform/TextFiles.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <random>
#include <utility>

#include "platform/Exceptions.h"

namespace platform {

namespace {

std::string programPathOverride;
std::function<std::uint64_t()> nameSource;
bool unnamedAllowed = true;

// An error of 0 means no system reason is known, and the message then ends after the quoted path.
[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
  std::string message = what + " \"" + path + "\"";
  if (error != 0) message += ": " + std::string(std::strerror(error));
  throw EInOutError(message + ".");
}

// what: "Cannot read file" or "Cannot replace file".
[[noreturn]] void FailNotRegularFile(const std::string& what, const std::string& path) {
  throw EInOutError(what + " \"" + path + "\": it is not a regular file (a pipe, a device or a socket).");
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;  // a line has begun that no line end has closed
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      open = false;
      // Steps over the LF of a CR LF pair, which would otherwise count as a second, empty line:
      // "a\r\n\nb" gives "a", "" and "b".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
      open = true;
    }
  }
  if (open) lines.push_back(line);
  return lines;
}

namespace {

constexpr std::size_t kReadBufferSize = 1 << 16;

[[noreturn]] void FailNotRegular(const std::string& path, const struct stat& st) {
  if (S_ISDIR(st.st_mode)) throw EInOutError("Cannot read file \"" + path + "\": it is a folder, not a file.");
  FailNotRegularFile("Cannot read file", path);
}

// Opens a regular file for reading. Anything else is refused before it is
// opened (opening a named pipe waits for a writer, opening a device can act
// on it), and again after opening without waiting (O_NONBLOCK), should the
// name have been replaced in between.
int OpenRegularFile(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) Fail("Cannot open file", path, errno);
  if (!S_ISREG(st.st_mode)) FailNotRegular(path, st);
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) Fail("Cannot open file", path, errno);
  if (fstat(fd, &st) != 0) {
    const int error = errno;
    close(fd);
    Fail("Cannot read file", path, error);
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    FailNotRegular(path, st);
  }
  // Reads of the file wait as usual.
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    close(fd);
    Fail("Cannot read file", path, error);
  }
  return fd;
}

// Reads up to size bytes at buffer; 0 at the end of the file.
std::size_t ReadSome(int fd, char* buffer, std::size_t size, const std::string& path) {
  for (;;) {
    const ssize_t n = read(fd, buffer, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) Fail("Cannot read file", path, errno);
  }
}

class tOpenFile {
public:
  explicit tOpenFile(const std::string& path) : fd_(OpenRegularFile(path)) {}
  ~tOpenFile() { close(fd_); }
  tOpenFile(const tOpenFile&) = delete;
  tOpenFile& operator=(const tOpenFile&) = delete;
  int fd() const { return fd_; }

private:
  int fd_;
};

constexpr std::size_t kByteOrderMarkSize = sizeof Utf8ByteOrderMark - 1;

bool StartsWithByteOrderMark(const char* bytes, std::size_t size) {
  return size >= kByteOrderMarkSize && std::memcmp(bytes, Utf8ByteOrderMark, kByteOrderMarkSize) == 0;
}

}  // namespace

bool StartsWithByteOrderMark(const std::string& text) { return StartsWithByteOrderMark(text.data(), text.size()); }

std::string ReadTextFile(const std::string& path) {
  const tOpenFile file(path);
  std::string content;
  // The size is not trusted (files of /proc report 0): the read stops one
  // byte past the limit.
  for (;;) {
    const std::size_t room = std::min(kReadBufferSize, WholeFileLimit + 1 - content.size());
    const std::size_t at = content.size();
    content.resize(at + room);
    const std::size_t n = ReadSome(file.fd(), content.data() + at, room, path);
    content.resize(at + n);
    if (n == 0) break;
    if (content.size() > WholeFileLimit)
      throw EInOutError("Cannot read file \"" + path + "\": it is larger than " +
                        std::to_string(WholeFileLimit >> 20) + " MB.");
  }
  return content;
}

tTextReader::tTextReader(int fd, std::string path, std::string text)
    : fd_(fd), path_(std::move(path)), buffer_(std::move(text)), atStart_(fd >= 0) {
  if (fd_ < 0 && StartsWithByteOrderMark(buffer_.data(), buffer_.size())) next_ = kByteOrderMarkSize;
}

tTextReader::tTextReader(tTextReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      buffer_(std::move(other.buffer_)),
      next_(std::exchange(other.next_, 0)),
      column_(std::exchange(other.column_, 0)),
      atStart_(std::exchange(other.atStart_, false)) {
  other.buffer_.clear();
}

tTextReader::~tTextReader() {
  if (fd_ >= 0) close(fd_);
}

tTextReader tTextReader::OfFile(const std::string& path) { return tTextReader(OpenRegularFile(path), path, {}); }

tTextReader tTextReader::OfText(std::string text) { return tTextReader(-1, {}, std::move(text)); }

bool tTextReader::Fill() {
  while (fd_ >= 0) {
    buffer_.resize(kReadBufferSize);
    next_ = 0;
    std::size_t n = ReadSome(fd_, buffer_.data(), buffer_.size(), path_);
    if (atStart_) {
      // The first bytes of the file: a byte-order mark is taken whole, also
      // from a read that gave less of it.
      while (n > 0 && n < kByteOrderMarkSize) {
        const std::size_t more = ReadSome(fd_, buffer_.data() + n, buffer_.size() - n, path_);
        if (more == 0) break;
        n += more;
      }
      atStart_ = false;
      if (StartsWithByteOrderMark(buffer_.data(), n)) next_ = kByteOrderMarkSize;
    }
    buffer_.resize(n);
    if (next_ < n) return true;
    if (n == 0) {
      // At the end: the file is not read again.
      close(fd_);
      fd_ = -1;
    }
  }
  return false;
}

void tTextReader::FailLongLine() const {
  throw EInOutError("Cannot read file \"" + path_ + "\": a line is longer than " + std::to_string(LongestLine) +
                    " characters.");
}

void tTextReader::SkipBlanks() {
  for (int c = Peek(); c == ' ' || c == '\t'; c = Peek()) Skip();
}

void tTextReader::SkipLine() {
  // A buffer at a time up to the line end.
  while (next_ < buffer_.size() || Fill()) {
    const auto begin = buffer_.begin() + static_cast<std::ptrdiff_t>(next_);
    const auto end = std::find_if(begin, buffer_.end(), [](char c) { return c == '\r' || c == '\n'; });
    column_ += static_cast<std::size_t>(end - begin);
    if (column_ > LongestLine) FailLongLine();
    next_ = static_cast<std::size_t>(end - buffer_.begin());
    if (end != buffer_.end()) break;
  }
  if (Peek() == '\r') {
    Skip();
    if (Peek() == '\n') Skip();
  } else if (Peek() == '\n') {
    Skip();
  }
}

void tTextReader::ReadWord(std::string& word) {
  word.clear();
  for (int c = Peek(); c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != End; c = Peek()) {
    word += static_cast<char>(c);
    Skip();
  }
}

std::string tTextReader::ReadRestOfLine() {
  std::string rest;
  while (!AtLineEnd()) {
    rest += static_cast<char>(Peek());
    Skip();
  }
  SkipLine();
  return rest;
}

namespace {

// While it lives, a write beyond the file-size limit fails with EFBIG
// instead of the signal ending the program.
class tFileSizeSignalIgnored {
public:
  tFileSizeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // The old action is restored only if this call succeeded, because only then does old_ hold it.
    active_ = sigaction(SIGXFSZ, &ignore, &old_) == 0;
  }
  ~tFileSizeSignalIgnored() {
    if (active_) sigaction(SIGXFSZ, &old_, nullptr);
  }
  // A copy would restore the old action a second time, possibly while the other object still needs
  // the signal ignored.
  tFileSizeSignalIgnored(const tFileSizeSignalIgnored&) = delete;
  tFileSizeSignalIgnored& operator=(const tFileSizeSignalIgnored&) = delete;

private:
  struct sigaction old_ {};
  bool active_ = false;
};

constexpr int kLinkStepsAllowed = 40;  // as many as the kernel follows in one path
constexpr int kTemporaryNameAttempts = 100;

// A file descriptor closed when it goes out of scope.
class tDescriptor {
public:
  explicit tDescriptor(int fd) : fd_(fd) {}
  ~tDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  tDescriptor(const tDescriptor&) = delete;
  tDescriptor& operator=(const tDescriptor&) = delete;
  int get() const { return fd_; }
  // Gives the descriptor away: it is no longer closed here.
  int Release() { return std::exchange(fd_, -1); }
  // Takes the other descriptor in place of this one.
  void Reset(int fd) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }
  // Closes now; false (errno set) when the close reports an error.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

private:
  int fd_;
};

std::uint64_t RandomValue() {
  if (nameSource) return nameSource();
  std::uint64_t value = 0;
  ssize_t n = 0;
  do n = getrandom(&value, sizeof value, 0);
  while (n < 0 && errno == EINTR);
  if (n == static_cast<ssize_t>(sizeof value)) return value;
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// Puts the parts of the path, split at each "/", in front of the parts still
// to be walked. An absolute path begins with an empty part.
void PutPartsInFront(std::deque<std::string>& parts, const std::string& path) {
  std::vector<std::string> split;
  for (std::size_t begin = 0;;) {
    const std::size_t slash = path.find('/', begin);
    split.push_back(path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin));
    if (slash == std::string::npos) break;
    begin = slash + 1;
  }
  parts.insert(parts.begin(), split.begin(), split.end());
}

// What a save at a path replaces: the folder it works in, opened, and the
// name of the file in it, with what stands at that name (a link followed).
struct tSaveTarget {
  tDescriptor folder{-1};
  std::string name;
  bool exists = false;
  struct stat old {};
};

// The target for a save at path. The path is walked one part at a time, each
// folder opened relative to the one before without following a link
// (O_NOFOLLOW), so that what is checked is what is used. Each link, at any
// part of the path, is followed as the kernel follows it where its
// protection of shared folders is on (a relative link from the link's own
// folder): in a sticky folder that everyone may write to, only a link of the
// user's or of the folder's owner. More than kLinkStepsAllowed links are a
// loop.
void FindSaveTarget(const std::string& path, tSaveTarget& target) {
  std::deque<std::string> parts;
  PutPartsInFront(parts, path);
  tDescriptor& folder = target.folder;
  folder.Reset(open(!path.empty() && path.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) Fail("Cannot create file", path, errno);
  for (int links = 0;;) {
    const std::string part = std::move(parts.front());
    parts.pop_front();
    const bool last = parts.empty();
    // "a//b", "a/./b" and the empty part before an absolute path's first
    // "/"; a last part names the file, even "" (a path ending in "/").
    if (!last && (part.empty() || part == ".")) continue;
    tDescriptor at(part.empty() ? -1 : openat(folder.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (at.get() < 0 || fstat(at.get(), &st) != 0) {
      // Only a missing file is one to create; any other failure (a name too
      // long, say) is an error now, before anything is written.
      if (!last || (!part.empty() && errno != ENOENT)) Fail("Cannot create file", path, errno);
      target.name = part;  // a file to create
      return;
    }
    if (S_ISLNK(st.st_mode)) {
      if (++links > kLinkStepsAllowed) Fail("Cannot replace file", path, ELOOP);
      struct stat dir {};
      if (fstat(folder.get(), &dir) != 0) Fail("Cannot replace file", path, errno);
      if ((dir.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) && st.st_uid != geteuid() &&
          st.st_uid != dir.st_uid)
        throw EInOutError("Cannot replace file \"" + path +
                          "\": it is a link owned by another user in a folder shared with others.");
      std::string next(PATH_MAX, '\0');
      const ssize_t n = readlinkat(at.get(), "", next.data(), next.size());
      if (n < 0) Fail("Cannot replace file", path, errno);
      if (static_cast<std::size_t>(n) == next.size()) Fail("Cannot replace file", path, ENAMETOOLONG);
      next.resize(static_cast<std::size_t>(n));
      if (!next.empty() && next.front() == '/') {
        folder.Reset(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() < 0) Fail("Cannot create file", path, errno);
      }
      PutPartsInFront(parts, next);
      continue;
    }
    if (last) {
      target.name = part;
      target.exists = true;
      target.old = st;
      return;
    }
    if (!S_ISDIR(st.st_mode)) Fail("Cannot create file", path, ENOTDIR);
    folder.Reset(at.Release());
  }
}

bool IsSpecialFile(const struct stat& st) {
  return S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISSOCK(st.st_mode);
}

// What the new file keeps of the old one.
struct tKept {
  bool present = false;  // there is an old file
  mode_t mode = 0;       // its permission bits, without setuid, setgid, sticky
  uid_t owner = 0;
  gid_t group = 0;
};

// Writes the whole content, gives the file what it keeps of the old one and
// flushes it to the disk; failures name the file the user asked for. The
// owner and the group are set where the user may set them (root both,
// another user the group when a member of it); where not, the file keeps the
// user's own, which is no error. The mode is set after them, whatever the
// creation mask.
void FillFile(int fd, const std::string& content, const tKept& kept, const std::string& named) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("Cannot write file", named, n < 0 ? errno : EIO);
    done += static_cast<std::size_t>(n);
  }
  if (kept.present) {
    if (fchown(fd, kept.owner, kept.group) != 0) (void)fchown(fd, static_cast<uid_t>(-1), kept.group);
    fchmod(fd, kept.mode);
  }
  if (fsync(fd) != 0) Fail("Cannot write file", named, errno);
}

// Creates the complete new file in the folder under a fresh temporary name
// and returns that name. The file is the save's own: an unnamed file linked
// to a name nobody holds, or a name created exclusively; a name that is
// taken, by a file or a link, is never opened and another is drawn. While it
// replaces an old file it is the user's alone (mode 0600) until it has the
// old one's owner, group and mode.
std::string WriteTemporaryFile(int dir, const std::string& name, const std::string& content, const tKept& kept,
                               const std::string& named) {
  const mode_t mode = kept.present ? 0600 : 0666;
  const long limit = fpathconf(dir, _PC_NAME_MAX);
  const std::size_t nameMax = limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
  if (unnamedAllowed) {
    tDescriptor file(openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (file.get() >= 0) {
      FillFile(file.get(), content, kept, named);
      const std::string self = "/proc/self/fd/" + std::to_string(file.get());
      for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        const std::string temp = TemporaryFileName(name, RandomValue(), nameMax);
        if (linkat(AT_FDCWD, self.c_str(), dir, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
          if (!file.Close()) {
            const int error = errno;
            unlinkat(dir, temp.c_str(), 0);
            Fail("Cannot write file", named, error);
          }
          return temp;
        }
        if (errno != EEXIST) break;  // another failure (no /proc, say): the named way below
        if (attempt + 1 == kTemporaryNameAttempts) Fail("Cannot create file", named, EEXIST);
      }
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      Fail("Cannot create file", named, errno);
    }
  }
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::string temp = TemporaryFileName(name, RandomValue(), nameMax);
    tDescriptor file(openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (file.get() < 0) {
      if (errno == EEXIST) continue;
      Fail("Cannot create file", named, errno);
    }
    try {
      FillFile(file.get(), content, kept, named);
      if (!file.Close()) Fail("Cannot write file", named, errno);
    } catch (...) {
      unlinkat(dir, temp.c_str(), 0);
      throw;
    }
    return temp;
  }
  Fail("Cannot create file", named, EEXIST);
}

}  // namespace

void WriteTextFile(const std::string& path, const std::string& content) { ReplaceTextFile(path, content); }

void ReplaceTextFile(const std::string& path, const std::string& content) {
  // Every step works in the one folder opened here, whatever later happens
  // to the path leading to it.
  tSaveTarget target;
  FindSaveTarget(path, target);
  const int dir = target.folder.get();
  const std::string& name = target.name;
  // Only a regular file is replaced, and nothing is written for anything
  // else: a folder, or a pipe, a device or a socket (which a rename would
  // replace with a file).
  tKept kept;
  if (target.exists) {
    if (S_ISDIR(target.old.st_mode)) Fail("Cannot replace file", path, EISDIR);
    if (!S_ISREG(target.old.st_mode)) FailNotRegularFile("Cannot replace file", path);
    kept = {true, target.old.st_mode & 0777, target.old.st_uid, target.old.st_gid};
  } else if (name.empty()) {
    Fail("Cannot replace file", path, ENOENT);  // a path ending in "/"
  }
  const tFileSizeSignalIgnored noSignal;
  const std::string temp = WriteTemporaryFile(dir, name, content, kept, path);
  // A special file put at the name meanwhile is not replaced either.
  struct stat now {};
  const bool special = fstatat(dir, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && IsSpecialFile(now);
  if (special || renameat(dir, temp.c_str(), dir, name.c_str()) != 0) {
    const int error = errno;
    unlinkat(dir, temp.c_str(), 0);
    if (special) FailNotRegularFile("Cannot replace file", path);
    Fail("Cannot replace file", path, error);
  }
  // The rename reaches the disk too, so a power loss leaves the old file or
  // the new one. A folder that cannot be opened for reading is not flushed.
  const tDescriptor flush(openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (flush.get() >= 0 && fsync(flush.get()) != 0 && errno != EINVAL) Fail("Cannot write file", path, errno);
}

std::string TemporaryFileName(const std::string& fileName, std::uint64_t random, std::size_t nameMax) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(random));
  constexpr std::size_t kAdded = 1 + 1 + 16 + 4;  // "." name "." digits ".tmp"
  std::string stem = fileName;
  if (stem.size() + kAdded > nameMax) {
    std::size_t cut = nameMax > kAdded ? nameMax - kAdded : 0;
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
    stem.resize(cut);
  }
  return "." + stem + "." + digits + ".tmp";
}

void SetTemporaryNameSource(std::function<std::uint64_t()> source) { nameSource = std::move(source); }
void SetUnnamedTemporaryFiles(bool allowed) { unnamedAllowed = allowed; }

// Links are followed; a folder, or a path that cannot be examined, gives false.
bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool DeleteFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

bool FolderWritable(const std::string& folder) {
  if (folder.empty()) return false;
  // A file created and removed again answers for permissions, read-only
  // mounts and missing folders alike.
  std::string probe = (folder == "/" ? "" : folder) + "/.write-probe-XXXXXX";
  // mkstemp writes the chosen name over the X's in probe, and unlink below relies on that.
  const int fd = mkstemp(probe.data());
  if (fd < 0) return false;
  close(fd);
  unlink(probe.c_str());
  return true;
}

namespace {

// Creates the folder and its parents when missing: 0, else the error number
// of the failure.
int CreateFolders(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::error_code isFolder;
  if (std::filesystem::is_directory(folder, isFolder)) return 0;
  const bool numbered = ec && (ec.category() == std::generic_category() || ec.category() == std::system_category());
  return numbered ? ec.value() : ENOTDIR;
}

}  // namespace

bool MakeFolders(const std::string& folder) { return CreateFolders(folder) == 0; }

std::string FolderOfPath(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string FileNameOfPath(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ProgramFilePath() {
  if (!programPathOverride.empty()) return programPathOverride;
  std::error_code ec;
  // On Linux this link names the running executable; if it cannot be read, the result is empty.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

void SetProgramFilePath(const std::string& path) { programPathOverride = path; }

namespace {

// The effective user's home folder from the password database, or empty
// when it has no entry for the user or the entry names no existing folder
// by an absolute path.
std::string HomeFolderOfPasswordDatabase() {
  const long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  int error = 0;
  while ((error = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < (std::size_t{1} << 20))
    buffer.resize(buffer.size() * 2);
  if (error != 0 || found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') return "";
  struct stat st {};
  if (stat(found->pw_dir, &st) != 0 || !S_ISDIR(st.st_mode)) return "";
  return found->pw_dir;
}

// The folder for application data that the environment or the password
// database names (folder empty when neither does).
struct tDataFolder {
  std::string folder;
  bool fromDatabase = false;
};

// The data folder in a home folder ("/.local/share" in "/").
std::string DataFolderIn(const std::string& home) { return (home == "/" ? "" : home) + "/.local/share"; }

tDataFolder DataFolderOfTheUser() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return {xdg, false};
  if (const char* home = std::getenv("HOME"); home && *home) return {DataFolderIn(home), false};
  const std::string home = HomeFolderOfPasswordDatabase();
  if (!home.empty()) return {DataFolderIn(home), true};
  return {};
}

std::string PrivateTemporaryFolder(const std::string& application) {
  return "/tmp/" + application + "-" + std::to_string(geteuid());
}

}  // namespace

std::string UserDataFolder(const std::string& application) {
  const tDataFolder base = DataFolderOfTheUser();
  if (base.folder.empty()) return PrivateTemporaryFolder(application);
  return base.folder + "/" + application;
}

std::string MakeUserDataFolder(const std::string& application) {
  const tDataFolder base = DataFolderOfTheUser();
  if (!base.folder.empty()) {
    const std::string folder = base.folder + "/" + application;
    const int error = CreateFolders(folder);
    if (error == 0) return folder;
    // A folder the user named is not given up for another. A home folder of
    // the password database may take none (a system user's "/" or a
    // read-only one): then the folder in /tmp, as without a home.
    if (!base.fromDatabase) Fail("Cannot create folder", folder, error);
  }
  // In /tmp anyone may have made the folder first: it is used only when it
  // is the user's own folder that nobody else may write to.
  const std::string folder = PrivateTemporaryFolder(application);
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) Fail("Cannot create folder", folder, errno);
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0) Fail("Cannot create folder", folder, errno);
  if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    throw EInOutError("Cannot use folder \"" + folder + "\": it is not a private folder owned by this user.");
  return folder;
}

}  // namespace platform
