// The loader of the raw-data programs' file (Caltharn, Quistrel): the open
// dialog, the reading through ReadRawData, and the boxes that tell how the
// load ended, with each program's texts.
#pragma once

#include <string>

#include "analyses/RawDataFile.h"

namespace platform {
class FileDialog;
}

// How a load ended.
enum class tRawDataLoad {
  Loaded,     // the file was read completely; the success notice was shown
  Cancelled,  // the dialog was cancelled or no name was chosen; nothing shown
  Refused     // the file lacked values; the error box was shown
};

// Box texts of the loader, by program.
struct tRawDataTexts {
  // The error box of a file that leaves a cell missing.
  const char* missing;
  // The notice of a complete load of rows x cols values.
  std::string (*loaded)(int rows, int cols);
};

// The texts of the deficit program's file.
std::string RawDataLoadedMessage(int rows, int cols);
extern const char* const RawDataMissingMessage;
extern const tRawDataTexts DeficitRawDataTexts;

// Asks for the file in the open dialog (filter "Text files only|*.txt", the
// file must exist) and reads rows x cols values from it. The matrix is filled
// with MissingDataCode first; fileName receives the chosen name only when the
// file was read. A file that leaves a cell of the block missing (or holds the
// missing-data code) is refused with the texts' error box, since an analysis
// on the missing-data code would be meaningless; a complete one ends with
// the texts' notice. Errors opening or reading the file (EInOutError) pass
// to the caller.
tRawDataLoad LoadRawDataFile(int rows, int cols, platform::FileDialog& openDialog, tData_matrix& data,
                             std::string& fileName, const tRawDataTexts& texts = DeficitRawDataTexts);

