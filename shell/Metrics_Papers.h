// Program-wide state of the worksheet shell, the keystroke filter, the
// program folder and the matrix entry dialog; the parsers, the validators and
// the input line of a report (request/InputParsing.h) come with it.
//
// Every routine that rejects an input tells the user itself, in a modal
// warning box with an OK button, before it returns.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <QDialog>
#include <QPushButton>

#include "request/InputParsing.h"

class QLineEdit;

// The program file's name, a colon, a blank and what the program does.
extern std::string ProgramTitle;
// Name (without folder) of the saved-inputs file.
extern std::string SavedInputsFileName;

// Keystroke filter of the numeric fields: "," becomes "."; digits, "-", ".",
// Backspace, Tab and Enter pass; any other key beeps, warns and gives 0.
char FilterNumericKey(char key);

// Beeps, warns that input is limited to 6 characters and returns the first 6.
std::string TruncateInput(const std::string& text);

// Folder of the running program file, without a trailing separator.
std::string GetProgramFolder();
// The folder GetProgramFolder gives for a program file at this path: the
// folder of the file. The ".exe" rule (the folder before the last separator
// ahead of ".exe") is applied only to a file name ending in ".exe" (any
// case), where it gives that same folder; a ".exe" elsewhere in the path,
// as in "stats.executables/", is an ordinary part of a folder name.
std::string ProgramFolderOf(const std::string& programPath);
// Folder of the saved-inputs file: the program folder, or, when that is not
// writable, the user's application-data folder for this program (created on
// demand; EInOutError when it cannot be made or the one in /tmp is not the
// user's own, see platform::MakeUserDataFolder). Reading and writing both
// use this folder.
std::string GetSavedInputsFolder();
// GetSavedInputsFolder() + "/" + SavedInputsFileName.
std::string GetSavedInputsPath();

// ---------------------------------------------------------------------------
// Matrix entry dialog

// Matrix edited by the dialog, indices 1 to 50 (index 0 unused); element
// [c][r] is the cell in column c and row r. Owned by the caller.
using tEntry_matrix = std::array<std::array<double, 51>, 51>;

struct tMatrix_size {
  std::int32_t columns = 0;
  std::int32_t rows = 0;
};

extern tMatrix_size EntryMatrixSize;
// True when the dialog was left by "Return to Worksheet"; the caller clears it.
extern bool MatrixEntryCancelled;

// Builds the dialog, shows it modally and returns when it has closed. The
// matrix is edited in place.
void ShowSquareMatrixForm(tEntry_matrix& matrix, tMatrix_size size, const std::string& caption,
                          const std::string& title, const std::string& rowLabels, QWidget* owner,
                          bool lower);

class TSqMatFrm;

// The dialog's three buttons; each reaches the dialog as its owner.
class MatrixButton : public QPushButton {
  Q_OBJECT
public:
  explicit MatrixButton(TSqMatFrm* owner);
  void Click();  // Continue

private:
  TSqMatFrm* owner_;
};

class ClearMatrixButton : public QPushButton {
  Q_OBJECT
public:
  explicit ClearMatrixButton(TSqMatFrm* owner);
  void Click();  // Clear Data

private:
  TSqMatFrm* owner_;
};

class ReturnMatrixButton : public QPushButton {
  Q_OBJECT
public:
  explicit ReturnMatrixButton(TSqMatFrm* owner);
  void Click();  // Return to Worksheet

private:
  TSqMatFrm* owner_;
};
