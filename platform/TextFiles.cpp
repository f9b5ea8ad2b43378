#include "platform/TextFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

#include "platform/Exceptions.h"

namespace platform {

namespace {

std::string programPathOverride;

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
  std::string message = what + " \"" + path + "\"";
  if (error != 0) message += ": " + std::string(std::strerror(error));
  throw EInOutError(message + ".");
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
  throw EInOutError("Cannot read file \"" + path + "\": it is not a regular file (a pipe, a device or a socket).");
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

}  // namespace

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

std::vector<std::string> ReadTextLines(const std::string& path) { return SplitLines(ReadTextFile(path)); }

tTextReader::tTextReader(int fd, std::string path, std::string text)
    : fd_(fd), path_(std::move(path)), buffer_(std::move(text)) {}

tTextReader::tTextReader(tTextReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      buffer_(std::move(other.buffer_)),
      next_(std::exchange(other.next_, 0)),
      column_(std::exchange(other.column_, 0)) {
  other.buffer_.clear();
}

tTextReader::~tTextReader() {
  if (fd_ >= 0) close(fd_);
}

tTextReader tTextReader::OfFile(const std::string& path) { return tTextReader(OpenRegularFile(path), path, {}); }

tTextReader tTextReader::OfText(std::string text) { return tTextReader(-1, {}, std::move(text)); }

bool tTextReader::Fill() {
  if (fd_ < 0) return false;
  buffer_.resize(kReadBufferSize);
  next_ = 0;
  const std::size_t n = ReadSome(fd_, buffer_.data(), buffer_.size(), path_);
  buffer_.resize(n);
  if (n > 0) return true;
  // At the end: the file is not read again.
  close(fd_);
  fd_ = -1;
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
    active_ = sigaction(SIGXFSZ, &ignore, &old_) == 0;
  }
  ~tFileSizeSignalIgnored() {
    if (active_) sigaction(SIGXFSZ, &old_, nullptr);
  }
  tFileSizeSignalIgnored(const tFileSizeSignalIgnored&) = delete;
  tFileSizeSignalIgnored& operator=(const tFileSizeSignalIgnored&) = delete;

private:
  struct sigaction old_ {};
  bool active_ = false;
};

// Creates (or empties) the file at path and writes the content; failures
// name the file the user asked for.
void WriteWholeFile(const std::string& path, const std::string& content, const std::string& named, mode_t mode) {
  const tFileSizeSignalIgnored noSignal;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) Fail("Cannot create file", named, errno);
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : EIO;
      close(fd);
      Fail("Cannot write file", named, error);
    }
    done += static_cast<std::size_t>(n);
  }
  if (close(fd) != 0) Fail("Cannot write file", named, errno);
}

}  // namespace

void WriteTextFile(const std::string& path, const std::string& content) { ReplaceTextFile(path, content); }

void ReplaceTextFile(const std::string& path, const std::string& content) {
  // A link is followed, so the file it names gets the new content and the
  // link stays.
  std::string target = path;
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    const auto resolved = std::filesystem::weakly_canonical(path, ec);
    if (!ec) target = resolved.string();
  }
  // The new file keeps the permissions of the one it replaces.
  mode_t mode = 0666;
  struct stat old {};
  if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) mode = old.st_mode & 07777;

  const std::string folder = FolderOfPath(target);
  std::string temp = folder.empty() ? std::string("./") : folder == "/" ? std::string("/") : folder + "/";
  std::random_device seed;
  temp.append(".").append(FileNameOfPath(target)).append(".");
  temp.append(std::to_string(static_cast<unsigned>(getpid()))).append(".");
  temp.append(std::to_string(seed() % 1000000u)).append(".tmp");
  try {
    WriteWholeFile(temp, content, path, mode);
    // The creation mask may have narrowed the mode; the old file's stands.
    if (mode != 0666) chmod(temp.c_str(), mode);
  } catch (...) {
    std::remove(temp.c_str());
    throw;
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    std::remove(temp.c_str());
    Fail("Cannot replace file", path, error);
  }
}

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
  const int fd = mkstemp(probe.data());
  if (fd < 0) return false;
  close(fd);
  unlink(probe.c_str());
  return true;
}

bool MakeFolders(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return std::filesystem::is_directory(folder, ec);
}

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
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

void SetProgramFilePath(const std::string& path) { programPathOverride = path; }

std::string UserDataFolder(const std::string& application) {
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.local/share";
  } else {
    base = "/tmp";
  }
  return base + "/" + application;
}

}  // namespace platform
