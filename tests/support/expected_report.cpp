// Prints the report a program gives for the inputs in a file, computed by
// the program's own worksheet and analysis code run headless (offscreen,
// scripted boxes and dialogs): the reference the real-window tests compare
// the results memo against, and the maker of the saved whole reports under
// tests/<program>/reports/ that the saved_reports_* tests compare.
//
//   expected_report PROGRAM INPUTS-FILE
//       prints the report of one request to standard output;
//   expected_report PROGRAM --into FOLDER INPUTS-FILE...
//       writes the report of each inputs file NAME.inputs to FOLDER/NAME.txt.
//
// Every inputs file is one request of a fresh start of the program (no saved
// inputs, an empty results memo), so each report is the first of its run
// and stands alone. The text written is the memo's, as Save Output writes it.
//
// PROGRAM: orvandel, fennaway, delvaine, caltharn, brenmoor or quistrel.
// Lines of INPUTS-FILE (the text runs to the end of the line):
//   field K TEXT      worksheet field K (1 to 8)
//   grid C R TEXT     grid cell in column C, row R (from 0)
//   matrix C R TEXT   matrix dialog cell in column C, row R (from 1)
//   option CAPTION    the worksheet's radio button of that caption is clicked
//                     (in the order of the lines)
//   file PATH         the raw data file chosen in the open dialog; a relative
//                     path is taken from the inputs file's folder and shows
//                     as written in the report
//   notes TEXT        one line of the user's notes
// Any other line (a "#" comment, an empty line) is skipped.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Messages.h"
#include "platform/TextFiles.h"
#include "platform/gui/Application.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/Modal.h"
#include "programs/brenmoor/Brenmoor.h"
#include "programs/brenmoor/BrenmoorTexts.h"
#include "programs/caltharn/Caltharn.h"
#include "programs/caltharn/CaltharnTexts.h"
#include "programs/delvaine/Delvaine.h"
#include "programs/delvaine/DelvaineTexts.h"
#include "programs/fennaway/FennawayAnalysis.h"
#include "programs/fennaway/FennawayTexts.h"
#include "programs/fennaway/FennawayWorksheet.h"
#include "programs/orvandel/OrvandelAnalysis.h"
#include "programs/orvandel/OrvandelTexts.h"
#include "programs/orvandel/OrvandelWorksheet.h"
#include "programs/quistrel/Quistrel.h"
#include "programs/quistrel/QuistrelTexts.h"
#include "shell/Metrics_Papers.h"
#include "shell/Template.h"
#include "shell/TemplateResults.h"

namespace {

struct tProgramEntry {
  const char* title;
  const char* savedFile;
  std::unique_ptr<tWorksheetProgram> (*make)();
};

std::map<std::string, tProgramEntry> Programs() {
  return {
      {"orvandel", {OrvandelTitle, OrvandelSavedInputsFile, [] {
                      return std::unique_ptr<tWorksheetProgram>(std::make_unique<tOrvandelProgram>());
                    }}},
      {"fennaway", {FennawayTitle, FennawaySavedInputsFile, [] {
                      return std::unique_ptr<tWorksheetProgram>(std::make_unique<tFennawayProgram>());
                    }}},
      {"delvaine", {DelvaineTitle, DelvaineSavedInputsFile, MakeDelvaineProgram}},
      {"caltharn", {CaltharnTitle, CaltharnSavedInputsFile, MakeCaltharnProgram}},
      {"brenmoor", {BrenmoorTitle, BrenmoorSavedInputsFile, MakeBrenmoorProgram}},
      {"quistrel", {QuistrelTitle, QuistrelSavedInputsFile, MakeQuistrelProgram}},
  };
}

// One request of a fresh start of the program on the inputs of a file; the
// report is empty when the request gave none (its boxes are on stderr).
std::string ReportOf(const tProgramEntry& program, const std::filesystem::path& inputsFile) {
  std::ifstream in(inputsFile);
  if (!in) {
    std::cerr << "cannot read " << inputsFile.string() << "\n";
    return {};
  }
  // A program folder of its own, so no saved inputs are read; the shell's
  // flags at rest, as at a start.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("expected-report-" + std::to_string(QCoreApplication::applicationPid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  platform::SetProgramFilePath((folder / "program").string());
  ProgramTitle = program.title;
  SavedInputsFileName = program.savedFile;
  platform::ResetTermination();
  InputErrorFlag = false;
  MatrixEntryCancelled = false;
  EntryMatrixSize = tMatrix_size{};

  // Relative data file paths are read from the inputs file's folder.
  const std::filesystem::path startFolder = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::absolute(inputsFile).parent_path());

  platform::ScriptedMessages messages;
  for (int i = 0; i < 50; ++i) messages.AnswerNext(platform::tMessageAnswer::Yes);
  platform::ScriptedFileDialogs dialogs;
  platform::ScriptedModals modals;

  CreateWorksheetWindows(program.make());
  TfrmTemplate& form = *frmTemplate;
  form.show();
  QApplication::processEvents();

  bool readable = true;
  std::string line;
  std::vector<std::string> notes;
  std::vector<std::tuple<int, int, std::string>> matrix;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string what;
    words >> what;
    auto rest = [&words] {
      std::string text;
      std::getline(words >> std::ws, text);
      return text;
    };
    if (what == "field") {
      int k = 0;
      words >> k;
      form.Field(k)->setText(QString::fromStdString(rest()));
    } else if (what == "grid") {
      int c = 0, r = 0;
      words >> c >> r;
      form.grdData->SetCells(c, r, rest());
    } else if (what == "matrix") {
      int c = 0, r = 0;
      words >> c >> r;
      matrix.emplace_back(c, r, rest());
    } else if (what == "option") {
      const QString caption = QString::fromStdString(rest());
      std::vector<QRadioButton*> found;
      for (QRadioButton* button : form.findChildren<QRadioButton*>())
        if (button->text() == caption) found.push_back(button);
      if (found.size() != 1) {
        std::cerr << inputsFile.string() << ": " << found.size() << " radio buttons \"" << caption.toStdString()
                  << "\"\n";
        readable = false;
      } else {
        found[0]->click();
        QApplication::processEvents();
      }
    } else if (what == "file") {
      dialogs.ChooseNext(rest());
    } else if (what == "notes") {
      notes.push_back(rest());
    }
  }
  std::string notesText;
  for (const std::string& n : notes) notesText += (notesText.empty() ? "" : "\n") + n;
  form.memoComments->setPlainText(QString::fromStdString(notesText));
  if (UseMatrixInput) {
    modals.Then([&matrix](QDialog& dialog) {
      for (const auto& [c, r, text] : matrix) {
        auto* cell = dialog.findChild<QLineEdit*>(QString("mat%1x%2").arg(c).arg(r));
        if (cell != nullptr) cell->setText(QString::fromStdString(text));
      }
      if (auto* button = dialog.findChild<QPushButton*>("CloseBtn")) button->click();
    });
  }
  std::string report;
  if (readable) {
    form.cmdComputeClick();
    report = frmTemplateResults->memoResults->Text();
  }
  for (const auto& shown : messages.shown)
    if (shown.kind == platform::tMessageKind::Error || shown.kind == platform::tMessageKind::Warning)
      std::cerr << inputsFile.string() << ": box: " << shown.text << "\n";
  DestroyWorksheetWindows();
  std::filesystem::current_path(startFolder);
  platform::SetProgramFilePath("");
  std::filesystem::remove_all(folder);
  return report;
}

}  // namespace

int main(int argc, char** argv) {
  const bool into = argc >= 5 && std::string(argv[2]) == "--into";
  if (argc != 3 && !into) {
    std::cerr << "usage: expected_report PROGRAM INPUTS-FILE\n"
                 "       expected_report PROGRAM --into FOLDER INPUTS-FILE...\n";
    return 2;
  }
  const auto programs = Programs();
  const auto entry = programs.find(argv[1]);
  if (entry == programs.end()) {
    std::cerr << "unknown program " << argv[1] << "\n";
    return 2;
  }
  QApplication app(argc, argv);

  if (!into) {
    const std::string report = ReportOf(entry->second, argv[2]);
    std::fwrite(report.data(), 1, report.size(), stdout);
    return report.empty() ? 1 : 0;
  }
  const std::filesystem::path folder = std::filesystem::absolute(argv[3]);
  std::filesystem::create_directories(folder);
  int failed = 0;
  for (int i = 4; i < argc; ++i) {
    const std::filesystem::path inputs = std::filesystem::absolute(argv[i]);
    const std::string report = ReportOf(entry->second, inputs);
    if (report.empty()) {
      std::cerr << inputs.string() << ": no report\n";
      ++failed;
      continue;
    }
    std::ofstream out(folder / inputs.filename().replace_extension(".txt"), std::ios::binary);
    out.write(report.data(), static_cast<std::streamsize>(report.size()));
    if (!out) {
      std::cerr << "cannot write the report of " << inputs.string() << "\n";
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}
