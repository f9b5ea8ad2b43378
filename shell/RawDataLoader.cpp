#include "shell/RawDataLoader.h"

#include <cctype>

#include "platform/Messages.h"
#include "platform/gui/FileDialogs.h"

namespace {

std::string Trimmed(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

}  // namespace

tRawDataLoad LoadRawDataFile(int rows, int cols, platform::FileDialog& openDialog, tData_matrix& data,
                             std::string& fileName, const tRawDataTexts& texts) {
  FillMissingData(data);
  openDialog.save = false;
  openDialog.filter = "Text files only|*.txt";
  openDialog.mustExist = true;
  openDialog.overwritePrompt = false;
  if (!openDialog.Execute() || Trimmed(openDialog.fileName).empty()) return tRawDataLoad::Cancelled;
  const std::string chosen = openDialog.fileName;
  ReadRawDataFile(chosen, rows, cols, data);
  if (HasMissingData(rows, cols, data)) {
    FillMissingData(data);
    platform::ShowMessage(platform::tMessageKind::Error, texts.missing);
    return tRawDataLoad::Refused;
  }
  fileName = chosen;
  platform::ShowMessage(platform::tMessageKind::Information, texts.loaded(rows, cols));
  return tRawDataLoad::Loaded;
}
