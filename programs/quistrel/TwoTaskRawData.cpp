#include "programs/quistrel/TwoTaskRawData.h"

#include <cctype>

#include "platform/Formatting.h"
#include "platform/Messages.h"
#include "platform/TextFiles.h"
#include "platform/gui/FileDialogs.h"
#include "programs/caltharn/RawDataFile.h"

const char* const TwoTaskMissingDataMessage =
    "Missing data were detected when attempting to load the raw data file: make sure that you have "
    "the correct number of rows (controls plus the case) and columns (Y1, Y2, and covariate[s]) of "
    "data in the text file and that there are no blank entries. ";

const char* const LoadingCancelledMessage = "Loading of data has been cancelled";

std::string TwoTaskLoadedMessage(int controls, int variables) {
  return platform::Format(
      "Data file consisting of %2d controls plus a case (rows) and %2d variables (columns) was "
      "loaded successfully ",
      {controls, variables});
}

namespace {

bool BlankOnly(const std::string& s) {
  for (char c : s) {
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

void LoadTwoTaskRawDataFile(int rows, int cols, platform::FileDialog& openDialog, tData_matrix& data,
                            std::string& path, bool& loaded) {
  FillMissingData(data);
  loaded = false;
  openDialog.save = false;
  openDialog.filter = "Text files only|*.txt";
  openDialog.mustExist = true;
  openDialog.overwritePrompt = false;
  if (!openDialog.Execute() || BlankOnly(openDialog.fileName)) return;
  const std::string chosen = openDialog.fileName;
  ReadRawData(platform::ReadTextFile(chosen), rows, cols, data);
  path = chosen;
  if (HasMissingData(rows, cols, data)) {
    platform::ShowMessage(platform::tMessageKind::Error, TwoTaskMissingDataMessage);
    return;
  }
  loaded = true;
  platform::ShowMessage(platform::tMessageKind::Information, TwoTaskLoadedMessage(rows - 1, cols));
}
