/*
 * Asks for a file path through whichever dialog service is installed and checks the answer before
 * handing it on. FileDialog::Execute builds one request and passes it to the current service again
 * and again, until a path passes the checks or the service reports a cancel. The current service
 * is one pointer shared by the whole process, so an installed service must stay alive until
 * another replaces it.
 */
#include "platform/gui/FileDialogs.h"
#include <filesystem>

#include <QFileDialog>
#include <QStringList>

#include "platform/FloatingPoint.h"
#include "platform/Messages.h"
#include "platform/TextFiles.h"
#include "platform/gui/Modal.h"

namespace platform {

namespace {
QtFileDialogs qtDialogs;
// Never null, since a null service is turned into the Qt one; FileDialogs dereferences it
// unchecked.
FileDialogService* current = &qtDialogs;
}  // namespace

void SetFileDialogService(FileDialogService* service) noexcept { current = service ? service : &qtDialogs; }
FileDialogService& FileDialogs() noexcept { return *current; }

std::string QtNameFilter(const std::string& filter) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : filter) {
    if (c == '|') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  // The last part has no bar after it. Adding it here also gives an empty filter one part, so
  // parts[0] below exists.
  parts.push_back(part);
  if (parts.size() == 1) return parts[0] + " (" + parts[0] + ")";
  std::string out;
  // Parts are taken in pairs: "Text|*.txt;*.log|All|*" becomes "Text (*.txt *.log);;All (*)". A
  // last description without a pattern is left out.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string patterns = parts[i + 1];
    for (char& c : patterns)
      if (c == ';') c = ' ';
    if (!out.empty()) out += ";;";
    out += parts[i] + " (" + patterns + ")";
  }
  return out;
}

std::optional<std::string> QtFileDialogs::Choose(const FileDialogRequest& request) {
  // Qt's code may raise floating-point flags; the caller's stay as they were.
  const FloatingPointFlagsSaver flags;
  QFileDialog dialog;
  dialog.setWindowTitle(QString::fromStdString(request.title.empty() ? (request.save ? "Save As" : "Open") : request.title));
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile
                                  : (request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
  // The overwrite question is asked by FileDialog::Execute, the same for every service.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  if (!request.filter.empty()) dialog.setNameFilter(QString::fromStdString(QtNameFilter(request.filter)));
  if (!request.fileName.empty()) {
    const std::string folder = FolderOfPath(request.fileName);
    if (!folder.empty()) dialog.setDirectory(QString::fromStdString(folder));
    dialog.selectFile(QString::fromStdString(FileNameOfPath(request.fileName)));
  }
  if (ExecModal(dialog) != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return files.front().toStdString();
}

// Nested scripts must end in reverse order, as each puts back the service it found.
ScriptedFileDialogs::ScriptedFileDialogs() : previous_(&FileDialogs()) { SetFileDialogService(this); }
ScriptedFileDialogs::~ScriptedFileDialogs() { SetFileDialogService(previous_ == this ? nullptr : previous_); }

std::optional<std::string> ScriptedFileDialogs::Choose(const FileDialogRequest& request) {
  requests.push_back(request);
  // An empty queue also ends the loop in Execute when a scripted path was refused and no answer
  // follows.
  if (answers.empty()) return std::nullopt;
  auto answer = answers.front();
  answers.pop_front();
  return answer;
}

bool FileDialog::Execute() {
  // A save request does not demand an existing file, even with mustExist set.
  FileDialogRequest request{save, filter, fileName, title, mustExist && !save};
  for (;;) {
    const auto chosen = FileDialogs().Choose(request);
    if (!chosen) return false;
    const std::string& path = *chosen;
    // A refused path is proposed in the next round; the member fileName changes only on success,
    // so a cancel keeps the earlier name.
    request.fileName = path;
    if (request.mustExist && !FileExists(path)) {
      // Something that is there but is no regular file (a folder, a pipe, a
      // device) is never read: say what it is rather than "not found".
      std::error_code ec;
      if (std::filesystem::exists(path, ec))
        ShowMessage(tMessageKind::Warning, path +
                                               "\rThis is not a file that can be read (a folder, a pipe or a device)."
                                               "\rChoose a text file and try again.");
      else
        ShowMessage(tMessageKind::Warning, path + "\rFile not found.\rCheck the file name and try again.");
      continue;
    }
    if (save && overwritePrompt && FileExists(path) &&
        ShowMessage(tMessageKind::Confirmation, path + " already exists.\rDo you want to replace it?") !=
            tMessageAnswer::Yes)
      continue;
    fileName = path;
    return true;
  }
}

}  // namespace platform
