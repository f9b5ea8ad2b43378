// The worksheet window shared by the six programs, its template parameters and
// the program entry routine.
//
// How a program uses it: a program's worksheet is tRequestWorksheet over
// its request (shell/RequestWorksheet.h, request/RequestProgram.h), which
// supplies the settings, the checks, the matrix order, the computation and
// the report body; the program adds its option controls:
//
//   class tMyProgram : public tRequestWorksheet<tMyRequest> {
//    public:
//     void CreateOptions(TfrmTemplate& form) override;  // option controls inside form.Panel1
//    protected:
//     std::vector<int> SelectedOptions() const override;  // the selected item of each option group
//   };
//   int main(int argc, char** argv) {
//     return RunWorksheetProgram(argc, argv, "Title: ...", "saved.txt", std::make_unique<tMyProgram>());
//   }
//
// The worksheet runs the creation sequence, every shared handler, Clear Data,
// the saved-inputs file, the summary grid and the Compute request: checks,
// matrix entry, saving, hourglass, computation, results window and report
// head. A program supplies only its settings, option groups, checks,
// computation and report body. Everything a handler does not catch (argument
// errors, floating-point faults, file errors) ends the request in the default
// error box with the default cursor back and nothing appended.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QWidget>

#include "matrix/matrix_handling.h"
#include "platform/ReportLines.h"
#include "platform/gui/FileDialogs.h"
#include "request/RequestInputs.h"
#include "shell/TemplateControls.h"
#include "shell/TemplateResults.h"
#include "request/WorksheetSettings.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TfrmTemplate;

// ---------------------------------------------------------------------------
// Template parameters, set from the program's settings at creation.

// Input fields in use (shown and read): 0 to 8.
extern std::int32_t InputCount;
// Field values restored from the saved-inputs file; also decides the focus
// when the worksheet is shown.
extern std::int32_t SavedFieldCount;
// The correlation matrix is entered in the matrix entry dialog and kept in
// StoredMatrix.
extern bool UseMatrixInput;
// The summary-statistics grid is part of the worksheet.
extern bool UseDataGrid;
extern std::int32_t GridColumnCount;
extern std::int32_t GridRowCount;
// True when the saved-inputs file existed and was read at start-up.
extern bool PreviousDataLoaded;
// The worksheet's correlation matrix, indices 1 to 20 (index 0 unused):
// StoredMatrix[c][r] is the matrix dialog's cell in column c, row r.
extern double StoredMatrix[MaxMatrixOrder + 1][MaxMatrixOrder + 1];

// The program's worksheet (the main window).
extern TfrmTemplate* frmTemplate;

// ---------------------------------------------------------------------------
// What a program adds to the worksheet (its settings, tWorksheetSettings, are
// in request/WorksheetSettings.h).

class tWorksheetProgram {
public:
  virtual ~tWorksheetProgram() = default;

  virtual tWorksheetSettings Settings() const = 0;
  // Creates the program's option groups inside form.Panel1 and makes any
  // further settings of its own; runs during creation, after the shared
  // settings and before the saved inputs are restored.
  virtual void CreateOptions(TfrmTemplate& form) { (void)form; }
  // Field checks in field order, then the program's rule checks. Each
  // failure has shown its box and moved the focus; returns false then.
  virtual bool CheckInputs(TfrmTemplate& form) = 0;
  // Order of the correlation matrix entered at Compute (UseMatrixInput only),
  // which is also the number of grid rows the checks and the computation
  // read (UseDataGrid); called once CheckInputs has accepted the fields.
  virtual int MatrixOrder(const TfrmTemplate& form) const {
    (void)form;
    return 0;
  }
  // The computation (hourglass on). Returns false when it ended with its
  // own box (through form.ComputeFailed); errors it does not catch end the
  // request in the default error box.
  virtual bool Compute(TfrmTemplate& form) = 0;
  // The report lines after " INPUTS:", after a Compute that returned true:
  // the body it built in full before anything is appended, so a value that
  // cannot be printed ends the request with the report untouched.
  virtual void AppendReport(TfrmTemplate& form, platform::ReportLines& report) = 0;
};

// ---------------------------------------------------------------------------
// The worksheet window.

class TfrmTemplate : public QWidget, public tRequestInputs {
  Q_OBJECT
public:
  // Builds the window and runs the creation handler (FormCreate). The
  // program object is kept for the whole run.
  explicit TfrmTemplate(std::unique_ptr<tWorksheetProgram> program, QWidget* parent = nullptr);
  ~TfrmTemplate() override;

  tWorksheetProgram& Program() { return *program_; }
  const tWorksheetSettings& Settings() const { return settings_; }

  // Controls.
  QPlainTextEdit* DescripFld;
  QFrame* Panel3;
  QLabel* lblComments;
  QPlainTextEdit* memoComments;
  QFrame* Panel1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label8;
  QLineEdit* txtInput1;
  QLineEdit* txtInput2;
  QLineEdit* txtInput3;
  QLineEdit* txtInput4;
  QLineEdit* txtInput5;
  QLineEdit* txtInput6;
  QLineEdit* txtInput7;
  QLineEdit* txtinput8;
  TStringGrid* grdData;
  QLabel* lblGridColumnsTitle;
  QLabel* lblItems;
  QLabel* lblCol1;
  QLabel* lblCol2;
  QLabel* lblCol3;
  QLabel* lblCol4;
  QLabel* lblCol5;
  QLabel* lblCol6;
  QFrame* pan1;
  QPushButton* cmdCompute;
  QPushButton* btnclearData;
  QPushButton* ExitBtn;
  // Open dialog of the raw-data programs.
  platform::FileDialog OpenDialog1;

  // Field k (1 to 8) and its label.
  QLineEdit* Field(int k) const { return fields_[k - 1]; }
  QLabel* FieldLabel(int k) const { return labels_[k - 1]; }
  // The notes' lines (a final line end starts no further line).
  std::vector<std::string> NotesLines() const;

  // What a request reads, from the controls (ComputeRequest.cpp); the
  // checks over them (CheckField, CheckSummaryGrid, RuleCheckFailed, ...)
  // are tRequestInputs'. A refusal's focus moves to the field or the cell.
  std::string FieldText(int k) const override;
  std::string LabelCaption(int k) const override;
  bool FieldShown(int k) const override;
  int FieldsInUse() const override;
  int GridRows() const override;
  std::string GridCell(int col, int row) const override;
  std::string GridRowName(int row) const override;
  std::string GridColumnCaption(int col) const override;
  void FitGridRows(int rows) override;
  double Correlation(int i, int j) const override;
  // Asks for the file in OpenDialog1 (shell/RawDataLoader.h).
  tRawDataLoad LoadRawData(int rows, int cols, tData_matrix& data, std::string& fileName,
                           const tRawDataTexts& texts) override;
  void FocusField(int k) override;
  void FocusGridCell(int col, int row) override;

  // Shared handlers.
  void FormCreate();
  void FormShow();
  void FormActivate();
  void ExitBtnClick();
  void btnclearDataClick();
  void cmdComputeClick();
  // Key pressed / released in field k.
  char txtInputKeyPress(int k, char key);
  void txtInputKeyUp(int k, int key);
  void txtInput1Exit();
  void grdDataExit();
  void DescripFldChange();
  void memoCommentsKeyUp(int key);
  void memoCommentsEnter();
  void memoCommentsExit();

  // Summary grid (SummaryGrid.cpp).
  void SizeGrid();
  void txtInput1Change();
  char grdDataKeyPress(char key);
  void grdDataKeyUp(int key);
  // The initial shape of the grid: GridColumnCount columns, GridRowCount
  // rows, columns 1 to 4 emptied, the default names, sized.
  void InitialGridShape();
  // Writes the default names into column 1 of rows 0 to
  // DefaultRowNameCount - 1 (rows the grid does not have yet are kept for
  // when it grows).
  void WriteDefaultRowNames();

  // Saved-inputs file (SaveAndRestoreInputs.cpp).
  void SaveCurrentData();
  void LoadPreviousData();

  // Resets StoredMatrix to the identity or zeros, by the settings.
  void ResetStoredMatrix();

protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildControls();
  void ConnectHandlers();
  void SetGridRows(int rows);
  // The rows step of txtInput1Change: the grid follows the covariate field.
  void GridRowsFromCovariateField();
  void SetFieldVisibility();
  void RunComputeRequest();
  bool EnterCorrelationMatrix();

  std::unique_ptr<tWorksheetProgram> program_;
  tWorksheetSettings settings_;
  std::array<QLineEdit*, 8> fields_{};
  std::array<QLabel*, 8> labels_{};
  // Set while the saved inputs are restored: the restore runs the covariate
  // field's rows step itself, so that its errors stop the restore.
  bool restoring_ = false;
  // A matrix was confirmed in the matrix dialog during this run: later
  // dialogs open on StoredMatrix, as after a start with saved inputs.
  bool matrixConfirmed_ = false;
  bool destroying_ = false;
};

// The whole start-up of a program: sets ProgramTitle and SavedInputsFileName,
// initialises the application (Qt message boxes and dialogs), creates the
// worksheet and then the results window, shows the worksheet and runs the
// message loop until the program ends. Returns the exit code.
int RunWorksheetProgram(int& argc, char** argv, const std::string& title, const std::string& savedInputsFileName,
                        std::unique_ptr<tWorksheetProgram> program);

// Creates the two windows as the start-up does (worksheet, then the results
// window), without showing them or running the loop; for tests and for
// RunWorksheetProgram. Replaces windows made by an earlier call.
void CreateWorksheetWindows(std::unique_ptr<tWorksheetProgram> program);
// Destroys the windows made by CreateWorksheetWindows.
void DestroyWorksheetWindows();
