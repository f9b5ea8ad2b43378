#include "shell/Metrics_Papers.h"

#include "platform/Formatting.h"
#include "platform/Messages.h"
#include "platform/TextFiles.h"
#include "request/RequestInputs.h"

using platform::tMessageKind;

std::string ProgramTitle;
std::string SavedInputsFileName;

namespace {

void Warn(const std::string& text) { platform::ShowMessage(tMessageKind::Warning, text); }

}  // namespace

char FilterNumericKey(char key) {
  if (key == ',') key = '.';
  if (key == 8 || key == 9 || key == 13 || key == '-' || key == '.' || (key >= '0' && key <= '9')) return key;
  platform::Beep();
  Warn("INPUT ERROR\r\rEnter numeric data only.");
  return 0;
}

std::string TruncateInput(const std::string& text) {
  static_assert(FieldTextLength == 6, "the warning below states the limit as \"6 characters\"");
  platform::Beep();
  Warn("Maximum length of input is 6 characters.");
  // Six characters, not bytes: a UTF-8 sequence is never split.
  std::size_t end = 0;
  for (int count = 0; end < text.size() && count < FieldTextLength; ++count) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return text.substr(0, end);
}

std::string ProgramFolderOf(const std::string& programPath) {
  // The ".exe" rule looks only at a file name that ends in ".exe": the
  // folder before the last separator ahead of it ("\\" counts as one too),
  // empty when there is none. Any other path gives the file's own folder,
  // whatever ".exe" its folders' names hold.
  const std::size_t n = programPath.size();
  // The length test guards the indexing, and setting bit 0x20 folds capitals to small letters, so
  // "TOOL.EXE" matches too.
  const bool exeName = n >= 4 && programPath[n - 4] == '.' && (programPath[n - 3] | 0x20) == 'e' &&
                       (programPath[n - 2] | 0x20) == 'x' && (programPath[n - 1] | 0x20) == 'e';
  if (!exeName) return platform::FolderOfPath(programPath);
  const std::size_t separator = programPath.find_last_of("/\\");
  return separator == std::string::npos ? std::string() : programPath.substr(0, separator);
}

std::string GetProgramFolder() { return ProgramFolderOf(platform::ProgramFilePath()); }

std::string GetSavedInputsFolder() {
  const std::string folder = GetProgramFolder();
  if (platform::FolderWritable(folder)) return folder;
  std::string name = platform::FileNameOfPath(platform::ProgramFilePath());
  if (name.empty()) name = "single-case";
  return platform::MakeUserDataFolder(name);
}

std::string GetSavedInputsPath() { return GetSavedInputsFolder() + "/" + SavedInputsFileName; }
