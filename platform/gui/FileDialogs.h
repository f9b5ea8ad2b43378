// Open and save dialogs as a service: the Qt dialogs in the programs, a script
// in tests.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct FileDialogRequest {
  bool save = false;            // save dialog, else open dialog
  std::string filter;           // "Text files only|*.txt" or "*.txt"
  std::string fileName;         // the name proposed (the last one chosen)
  std::string title;            // empty: the toolkit's own
  bool mustExist = false;       // open: the chosen file must exist
};

class FileDialogService {
public:
  virtual ~FileDialogService() = default;
  // Returns the chosen path, or nothing when the user cancels.
  virtual std::optional<std::string> Choose(const FileDialogRequest& request) = 0;
};

// Installs a service (not owned); nullptr puts back the Qt dialogs.
void SetFileDialogService(FileDialogService* service) noexcept;
FileDialogService& FileDialogs() noexcept;

// The Qt file dialogs (QFileDialog, Qt's own widgets, run through ExecModal).
class QtFileDialogs : public FileDialogService {
public:
  std::optional<std::string> Choose(const FileDialogRequest& request) override;
};

// For tests: answers from a queue (a path, or nothing for Cancel; Cancel when
// the queue is empty) and records every request. Installs itself while it
// lives.
class ScriptedFileDialogs : public FileDialogService {
public:
  ScriptedFileDialogs();
  ~ScriptedFileDialogs() override;
  std::optional<std::string> Choose(const FileDialogRequest& request) override;

  void ChooseNext(const std::string& path) { answers.emplace_back(path); }
  void CancelNext() { answers.emplace_back(std::nullopt); }

  std::deque<std::optional<std::string>> answers;
  std::vector<FileDialogRequest> requests;

private:
  FileDialogService* previous_;
};

// A dialog component of a window: its options and the name it remembers.
// Execute asks the service; with overwritePrompt set, choosing an existing file
// asks "<name> already exists." / "Do you want to replace it?" (Yes/No; No goes
// back to the dialog); with mustExist set, choosing a missing file warns and
// goes back to the dialog. On success fileName holds the chosen path.
class FileDialog {
public:
  bool save = false;
  std::string filter;
  std::string fileName;
  std::string title;
  bool mustExist = false;
  bool overwritePrompt = false;

  bool Execute();
};

// "desc|pattern|desc|pattern" as a Qt name filter ("desc (pattern);;...");
// a filter without "|" is its own description.
std::string QtNameFilter(const std::string& filter);

}  // namespace platform
