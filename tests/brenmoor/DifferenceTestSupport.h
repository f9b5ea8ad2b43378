// A covariate difference program's windows with scripted boxes, dialogs and
// modal dialogs and a program folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "platform/TextFiles.h"
#include "platform/gui/Application.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/Modal.h"
#include "shell/Metrics_Papers.h"
#include "shell/Template.h"
#include "shell/TemplateResults.h"

using Lines = std::vector<std::string>;

// A derived fixture calls Start from its SetUp. The scripts are members, so they outlive the
// windows, which TearDown destroys before the members go.
class DifferenceWorksheetTest : public ::testing::Test {
protected:
  void Start(const char* title, const char* savedFile, std::unique_ptr<tWorksheetProgram> program) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterized tests have a slash in their name, which would otherwise add a folder level:
    // ShowsItsBoxAndStops/ZeroSD becomes ShowsItsBoxAndStops_ZeroSD.
    for (char& c : name)
      if (c == '/') c = '_';
    folder = (std::filesystem::temp_directory_path() /
              ("difference-" + std::to_string(QCoreApplication::applicationPid()) + "-" + name))
                 .string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform::SetProgramFilePath(folder + "/program");
    ProgramTitle = title;
    SavedInputsFileName = savedFile;
    // These globals outlive a test, so they are reset before the windows exist.
    platform::ResetTermination();
    InputErrorFlag = false;
    MatrixEntryCancelled = false;
    EntryMatrixSize = tMatrix_size{};
    // SavedPath() needs the folder and the file name set above, and the file has to be in place
    // before the windows are created for the start-up to find it.
    if (preexistingSavedFile) platform::WriteTextFile(SavedPath(), preexistingSavedFile);
    CreateWorksheetWindows(std::move(program));
    frmTemplate->show();
  }

  void TearDown() override {
    DestroyWorksheetWindows();
    platform::RestoreDefaultCursor();
    platform::SetProgramFilePath("");
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  TfrmTemplate& Form() { return *frmTemplate; }
  std::string SavedPath() const { return folder + "/" + SavedInputsFileName; }
  bool SavedExists() const { return platform::FileExists(SavedPath()); }
  Lines Report() const { return platform::SplitLines(frmTemplateResults->memoResults->Text()); }
  // The report's lines after its last " INPUTS:".
  Lines Body() const {
    const Lines all = Report();
    // Searches backwards because reports are appended, so the latest one is found. Testing i
    // before the decrement also ends the loop correctly at index 0 and for an empty report.
    for (std::size_t i = all.size(); i-- > 0;)
      if (all[i] == " INPUTS:") return Lines(all.begin() + static_cast<long>(i) + 1, all.end());
    return {};
  }
  void SetField(int k, const std::string& text) { Form().Field(k)->setText(QString::fromStdString(text)); }
  void Click() { Form().cmdCompute->click(); }
  void ReturnToWorksheet() { frmTemplateResults->cmdReturn->click(); }

  std::string folder;
  // Has to be set before Start; null means a start without a saved file.
  const char* preexistingSavedFile = nullptr;
  platform::ScriptedMessages messages;
  platform::ScriptedFileDialogs dialogs;
  platform::ScriptedModals modals;
};
