/*
 * Sets up the caller's open dialog, runs it and leaves reading and verdict to LoadRawDataFrom.
 */
#include "shell/RawDataLoader.h"

#include "platform/gui/FileDialogs.h"

tRawDataLoad LoadRawDataFile(int rows, int cols, platform::FileDialog& openDialog, tData_matrix& data,
                             std::string& fileName, const tRawDataTexts& texts) {
  // Comes before the dialog, so a cancelled load has already overwritten the caller's earlier
  // data.
  FillMissingData(data);
  openDialog.save = false;
  openDialog.filter = "Text files only|*.txt";
  openDialog.mustExist = true;
  openDialog.overwritePrompt = false;
  if (!openDialog.Execute()) return tRawDataLoad::Cancelled;
  const std::string chosen = openDialog.fileName;
  return LoadRawDataFrom(chosen, chosen, rows, cols, data, fileName, texts);
}
