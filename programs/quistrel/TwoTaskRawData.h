// Quistrel's raw data file: N + 1 lines (the controls, then the case), each
// with Task Y1, Task Y2 and then the covariates. The format and the reading
// are those of the raw-data programs' shared reader; a file that leaves any
// cell of the requested block missing is refused.
#pragma once

#include <string>

#include "matrix/matrix_handling.h"

namespace platform {
class FileDialog;
}

// Asks for the file in openDialog (filter "Text files only|*.txt", the file
// must exist) and reads rows x cols values into data, which is filled with
// MissingDataCode first. path receives the chosen name (untrimmed) when the
// file was read. loaded is true only for a complete block, after the success
// notice; a cancelled dialog or an empty name returns silently, a block with a
// missing cell (or a value equal to MissingDataCode) shows the missing-data
// error box. Errors opening or reading the file (EInOutError) pass on.
void LoadTwoTaskRawDataFile(int rows, int cols, platform::FileDialog& openDialog, tData_matrix& data,
                            std::string& path, bool& loaded);

// Box texts of the loader and of the handler when nothing was loaded.
extern const char* const TwoTaskMissingDataMessage;
std::string TwoTaskLoadedMessage(int controls, int variables);
extern const char* const LoadingCancelledMessage;
