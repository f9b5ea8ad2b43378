/*
 * Reads text files whole, replaces them by way of a temporary file, and answers questions about
 * paths and folders. Reading is binary, and SplitLines alone interprets line ends. Writing builds
 * the complete new file beside the target and then renames it into place. Failures to read or
 * write go through Fail, which raises EInOutError, while the checks and the delete and folder
 * helpers report by return value. The one shared state is the program path override.
 */
#include "platform/TextFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/Exceptions.h"

namespace platform {

namespace {

std::string programPathOverride;

// An error of 0 means no system reason is known, and the message then ends after the quoted path.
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

std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("Cannot open file", path, errno);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) Fail("Cannot read file", path, errno);
  return content;
}

std::vector<std::string> ReadTextLines(const std::string& path) { return SplitLines(ReadTextFile(path)); }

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

// Creates (or empties) the file at path and writes the content; failures
// name the file the user asked for.
void WriteWholeFile(const std::string& path, const std::string& content, const std::string& named, mode_t mode) {
  const tFileSizeSignalIgnored noSignal;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) Fail("Cannot create file", named, errno);
  std::size_t done = 0;
  // write may accept only part of the data, so each round continues from the count done so far.
  while (done < content.size()) {
    const ssize_t n = write(fd, content.data() + done, content.size() - done);
    // An interrupted call wrote nothing and is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A result of 0 sets no errno, so EIO stands in for it. The code is taken before close,
      // which may change errno.
      const int error = n < 0 ? errno : EIO;
      close(fd);
      Fail("Cannot write file", named, error);
    }
    done += static_cast<std::size_t>(n);
  }
  // Some file systems report a delayed write error only at close, so the content counts as written
  // only after this succeeds.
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
  // The mask drops the file type bits and keeps the permission, set-id and sticky bits. Without an
  // existing regular file the mode stays 0666, narrowed by the creation mask.
  if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) mode = old.st_mode & 07777;

  // The temporary file must share the target's folder, because rename does not work across file
  // systems.
  const std::string folder = FolderOfPath(target);
  std::string temp = folder.empty() ? std::string("./") : folder == "/" ? std::string("/") : folder + "/";
  std::random_device seed;
  temp.append(".").append(FileNameOfPath(target)).append(".");
  temp.append(std::to_string(static_cast<unsigned>(getpid()))).append(".");
  // Process id and random number keep concurrent writers apart: "/data/r.txt" may give
  // "/data/.r.txt.812.40213.tmp".
  temp.append(std::to_string(seed() % 1000000u)).append(".tmp");
  try {
    WriteWholeFile(temp, content, path, mode);
    // The creation mask may have narrowed the mode; the old file's stands.
    if (mode != 0666) chmod(temp.c_str(), mode);
  } catch (...) {
    std::remove(temp.c_str());
    throw;
  }
  // rename replaces the target in one step, so another reader sees either the old content or the
  // new.
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    // Saved first, since remove may overwrite errno.
    const int error = errno;
    std::remove(temp.c_str());
    Fail("Cannot replace file", path, error);
  }
}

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

bool MakeFolders(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Checked separately because create_directories also returns false when the folder already
  // exists.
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
  // On Linux this link names the running executable; if it cannot be read, the result is empty.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

void SetProgramFilePath(const std::string& path) { programPathOverride = path; }

std::string UserDataFolder(const std::string& application) {
  std::string base;
  // A relative XDG_DATA_HOME is passed over, so the result does not depend on the working
  // directory in that case. The folder is only named here, not created.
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
