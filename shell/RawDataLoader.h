// The loader of the raw-data programs' file (Caltharn, Quistrel): the open
// dialog, the reading through ReadRawData, and the boxes that tell how the
// load ended, with each program's texts.
#pragma once

#include <string>

#include "analyses/RawDataFile.h"
#include "request/RequestInputs.h"

namespace platform {
class FileDialog;
}

// Asks for the file in the open dialog (filter "Text files only|*.txt", the
// file must exist) and reads rows x cols values from it (LoadRawDataFrom,
// request/RequestInputs.h; a cancelled dialog is Cancelled). The matrix is filled
// with MissingDataCode first; fileName receives the chosen name only when the
// file was read. A file that leaves a cell of the block missing (or holds the
// missing-data code) is refused with the texts' error box, since an analysis
// on the missing-data code would be meaningless; a complete one ends with
// the texts' notice. Errors opening or reading the file (EInOutError, also
// for a file that is not a regular file) pass to the caller.
tRawDataLoad LoadRawDataFile(int rows, int cols, platform::FileDialog& openDialog, tData_matrix& data,
                             std::string& fileName, const tRawDataTexts& texts);
