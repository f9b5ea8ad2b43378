// Program-wide state of the worksheet shell, the parsers, the keystroke
// filter, the validators, the input line of a report, the program folder and
// the matrix entry dialog.
//
// Every routine that rejects an input tells the user itself, in a modal
// warning box with an OK button, before it returns.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <QDialog>
#include <QPushButton>

class QLineEdit;

// The program file's name, a colon, a blank and what the program does.
extern std::string ProgramTitle;
// Name (without folder) of the saved-inputs file.
extern std::string SavedInputsFileName;
// True when the latest ParseNumber or ReadNumericField call rejected its text.
extern bool InputErrorFlag;

// Lenient parser for matrix and grid cells: blanks are skipped, "," is a
// decimal point, empty text is 0. Rejects with the invalid-entry warning.
double ParseNumber(const std::string& text);

// Strict parser for a numbered input field: empty text and "," are rejected,
// with a message naming the label.
double ReadNumericField(const std::string& text, const std::string& label);

// ReadNumericField for a value that must be typed: a text of blanks only
// counts as empty (the empty-field message), and a text without any digit,
// such as a lone "-" or ".", is rejected with the rejection message, instead
// of both reading as 0. Used by the worksheet's field and grid-cell checks.
double ReadNumericEntry(const std::string& text, const std::string& label);

// Keystroke filter of the numeric fields: "," becomes "."; digits, "-", ".",
// Backspace, Tab and Enter pass; any other key beeps, warns and gives 0.
char FilterNumericKey(char key);

// Beeps, warns that input is limited to 6 characters and returns the first 6.
std::string TruncateInput(const std::string& text);

// a to the power n by repeated multiplication in double precision, exact
// while the power is (10^n up to n = 22, so the place value of every
// decimal a parser reads up to the ninth is what it always was); 1 for
// n <= 0. It never wraps, and a power beyond the double range is infinity
// without an overflow fault, so a digit that far after the point adds 0.
double PowerOfInt(std::int32_t a, std::int32_t n);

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
// demand; EInOutError when the one in /tmp is not the user's own, see
// platform::MakeUserDataFolder). Reading and writing both use this folder.
std::string GetSavedInputsFolder();
// GetSavedInputsFolder() + "/" + SavedInputsFileName.
std::string GetSavedInputsPath();

// Validators: true when x passes, else a warning box naming the label and
// value, and false.
bool CheckCorrelation(const std::string& label, double x);
bool CheckStandardDeviation(const std::string& label, double x);
bool CheckSampleSize(const std::string& label, double x);
bool CheckCovariateCount(const std::string& label, double x);
bool CheckSampleSizeOver4(const std::string& label, double x);

// One line of the " INPUTS:" block: " <label before its last colon>= <value>".
std::string FormatInputLine(const std::string& label, const std::string& value);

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
