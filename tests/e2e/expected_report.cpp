// Prints the report a program gives for the inputs in a file, computed by
// the program's own worksheet and analysis code run headless (offscreen,
// scripted boxes and dialogs): the reference the real-window tests compare
// the results memo against.
//
//   expected_report PROGRAM INPUTS-FILE
//
// PROGRAM: orvandel, fennaway, delvaine, caltharn, brenmoor or quistrel.
// Lines of INPUTS-FILE (the text runs to the end of the line):
//   field K TEXT      worksheet field K (1 to 8)
//   grid C R TEXT     grid cell in column C, row R (from 0)
//   matrix C R TEXT   matrix dialog cell in column C, row R (from 1)
//   file PATH         the raw data file chosen in the open dialog
//   notes TEXT        one line of the user's notes
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "platform/TextFiles.h"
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: expected_report PROGRAM INPUTS-FILE\n";
    return 2;
  }
  const auto programs = Programs();
  const auto entry = programs.find(argv[1]);
  if (entry == programs.end()) {
    std::cerr << "unknown program " << argv[1] << "\n";
    return 2;
  }
  QApplication app(argc, argv);

  // A program folder of its own, so no saved inputs are read.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("expected-report-" + std::to_string(QCoreApplication::applicationPid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  platform::SetProgramFilePath((folder / "program").string());
  ProgramTitle = entry->second.title;
  SavedInputsFileName = entry->second.savedFile;

  platform::ScriptedMessages messages;
  messages.AnswerNext(platform::tMessageAnswer::Yes);
  for (int i = 0; i < 50; ++i) messages.AnswerNext(platform::tMessageAnswer::Yes);
  platform::ScriptedFileDialogs dialogs;
  platform::ScriptedModals modals;

  CreateWorksheetWindows(entry->second.make());
  TfrmTemplate& form = *frmTemplate;
  form.show();
  QApplication::processEvents();

  std::ifstream in(argv[2]);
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
  form.cmdComputeClick();
  const std::string report = frmTemplateResults->memoResults->Text();
  for (const auto& shown : messages.shown)
    if (shown.kind == platform::tMessageKind::Error || shown.kind == platform::tMessageKind::Warning)
      std::cerr << "box: " << shown.text << "\n";
  std::fwrite(report.data(), 1, report.size(), stdout);
  DestroyWorksheetWindows();
  std::filesystem::remove_all(folder);
  return report.empty() ? 1 : 0;
}
