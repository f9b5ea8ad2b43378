// Text files, file existence and deletion, and the running program's file.
//
// Text is written with "\n" line ends; readers accept CR LF, LF and CR alike,
// so a file written on another system still reads line by line. A failure to
// open, read or write raises EInOutError with a message naming the file.
//
// Only regular files are read (a link to one is followed). A folder is
// refused with "Cannot read file "<path>": it is a folder, not a file.", any
// other kind of file (a named pipe, a device, a socket) with "Cannot read
// file "<path>": it is not a regular file (a pipe, a device or a socket).",
// both at once, without waiting for a writer or reading a byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Splits text into lines at CR LF, LF or CR. A line end after the last line
// does not start another line; empty text has no lines.
std::vector<std::string> SplitLines(const std::string& text);

// The largest file that ReadTextFile takes whole (64 MB);
// a larger one is refused with "Cannot read file "<path>": it is larger
// than 64 MB.". The suite's own readers use tTextReader, which holds little
// of a file whatever its size.
inline constexpr std::size_t WholeFileLimit = 64u << 20;
// The whole content of a file, byte for byte (a byte-order mark included).
std::string ReadTextFile(const std::string& path);

// The byte-order mark that Windows editors and spreadsheet exports put at
// the start of a UTF-8 file, and whether a text starts with it.
inline constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";
bool StartsWithByteOrderMark(const std::string& text);

// Reads a text byte by byte, front to back: a file through a buffer of a
// fixed size, or a text held in memory. Line ends are CR LF, LF or CR, as for
// SplitLines. A line holds at most LongestLine characters: reading on into a
// longer one raises EInOutError "Cannot read file "<path>": a line is longer
// than 1048576 characters.". So a reader holds little memory, and reads
// little of a file beyond the lines it asks for, whatever the file. A UTF-8
// byte-order mark (EF BB BF) at the very start of the text, as Windows
// editors and spreadsheet exports write it, is skipped; the reading starts
// after it. (A UTF-16 text is not skipped: its bytes are read as they are.)
class tTextReader {
public:
  static constexpr int End = -1;
  static constexpr std::size_t LongestLine = std::size_t{1} << 20;

  // Opens the file for reading (the errors of the header's comment).
  static tTextReader OfFile(const std::string& path);
  static tTextReader OfText(std::string text);
  tTextReader(tTextReader&& other) noexcept;
  tTextReader(const tTextReader&) = delete;
  tTextReader& operator=(const tTextReader&) = delete;
  tTextReader& operator=(tTextReader&&) = delete;
  ~tTextReader();

  // The next byte (0 to 255) without taking it, or End after the last one.
  int Peek() { return next_ < buffer_.size() || Fill() ? static_cast<unsigned char>(buffer_[next_]) : End; }
  // Takes the next byte.
  void Skip() {
    const int c = Peek();
    if (c == End) return;
    ++next_;
    if (c == '\r' || c == '\n')
      column_ = 0;
    else if (++column_ > LongestLine)
      FailLongLine();
  }
  // True before a CR or LF and at the end.
  bool AtLineEnd() {
    const int c = Peek();
    return c == '\r' || c == '\n' || c == End;
  }
  // Takes the blanks and tabs before the next other byte.
  void SkipBlanks();
  // Takes the rest of the line and its line end.
  void SkipLine();
  // Takes the characters before the next blank, tab or line end into word.
  void ReadWord(std::string& word);
  // Takes the rest of the line and its line end and returns the rest.
  std::string ReadRestOfLine();

private:
  tTextReader(int fd, std::string path, std::string text);
  // Reads the next part of the file into the buffer; false at its end.
  bool Fill();
  [[noreturn]] void FailLongLine() const;

  int fd_;  // -1 for a text in memory
  std::string path_;
  std::string buffer_;
  std::size_t next_ = 0;
  std::size_t column_ = 0;  // characters taken from the current line
  bool atStart_;            // no byte of the file read yet
};

// Creates or overwrites the file with exactly this content, as
// ReplaceTextFile does: an old file is never left cut short.
void WriteTextFile(const std::string& path, const std::string& content);

// Replaces the file with this content so that the old content is lost only
// once the new one is complete: writes a temporary file of its own in the
// same folder (created exclusively: nothing planted at a temporary name is
// ever opened), flushes it to the disk, renames it over the old one and
// flushes the folder. The new file keeps the old one's permission bits but
// not setuid, setgid or sticky, and its owner and group where the user may
// set them (root both, another user the group when a member of it; else the
// user's own, no error); it has them before it takes the old one's name.
// Only a regular file is replaced: a pipe, a device or a socket at the name
// (or behind its links) raises "Cannot replace file "<path>": it is not a
// regular file (a pipe, a device or a socket)." and a folder "Cannot replace
// file "<path>": Is a directory.", before anything is written. A link is
// followed and stays: its target is replaced, a dangling link creates its
// target, a loop is an error. The path is walked one folder at a time, and a
// link at any part of it (a folder's as well as the file's) in a sticky
// folder that everyone may write to is followed only when it is the user's
// or the folder owner's; another's is an error and nothing is written, as
// the kernel refuses such links where its protection is on. On any failure
// (a full disk, the file-size limit, which raises an error instead of
// ending the program) the old file is untouched, the temporary one removed,
// and EInOutError names the file asked for.
void ReplaceTextFile(const std::string& path, const std::string& content);

// The name a save's temporary file gets in the folder for this file name and
// random value: "." + name + "." + the value in 16 hex digits + ".tmp", the
// name cut at a character boundary so that the whole fits in nameMax bytes.
std::string TemporaryFileName(const std::string& fileName, std::uint64_t random, std::size_t nameMax = 255);
// For tests: the source of the temporary names' random values (empty: the
// system's random bytes), and whether a save may use an unnamed temporary
// file (else it creates a named one at once, as where the file system has
// no unnamed files).
void SetTemporaryNameSource(std::function<std::uint64_t()> source);
void SetUnnamedTemporaryFiles(bool allowed);

bool FileExists(const std::string& path);
// Deletes a file; false when it could not be deleted (or did not exist).
bool DeleteFile(const std::string& path);

// True when a file can be created in the folder.
bool FolderWritable(const std::string& folder);
// Creates the folder and its parents when missing; false on failure.
bool MakeFolders(const std::string& folder);

// Everything before the last "/" of a path ("/" itself for a file at the root,
// empty for a path without one).
std::string FolderOfPath(const std::string& path);
// Everything after the last "/".
std::string FileNameOfPath(const std::string& path);

// Full path of the running program file. Tests may set another one; an empty
// text goes back to the real one.
std::string ProgramFilePath();
void SetProgramFilePath(const std::string& path);

// The user's own folder for application data ($XDG_DATA_HOME, else
// $HOME/.local/share, else the .local/share of the home folder that the
// password database gives the user) followed by "/" + application name;
// where none of these is to be had (no entry for the user, or one naming no
// existing folder), "/tmp/" + application name + "-" + the user's number.
std::string UserDataFolder(const std::string& application);
// UserDataFolder, created when missing. One that $XDG_DATA_HOME or $HOME
// names and that cannot be made raises EInOutError "Cannot create folder
// "<folder>": <reason>."; one in the password database's home folder that
// cannot be made (a system user's "/" or a read-only home) gives way to the
// folder in /tmp. The folder in /tmp is created with mode 0700 and used only
// when it is a folder (not a link) that the user owns and nobody else may
// write to; else EInOutError names it.
std::string MakeUserDataFolder(const std::string& application);

}  // namespace platform
