// A program's two windows, headless, in a program folder of its own (so its
// saved-inputs file is the test's alone), with scripted message boxes, file
// dialogs and modal dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <filesystem>
#include <memory>
#include <regex>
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
#include "tests/support/TextFileTestSupport.h"

using Lines = std::vector<std::string>;

// "nan" or "inf" standing as a word, as a non-finite number would print.
inline bool ShowsNonFiniteNumber(const std::string& line) {
  static const std::regex word("(^|[^a-z])(nan|inf)([^a-z]|$)", std::regex::icase);
  return std::regex_search(line, word);
}

class ProgramWindowsTest : public ::testing::Test {
protected:
  // The program's title and saved-inputs file; a fresh program folder named
  // after the test; the shell's flags back at rest.
  void UseProgram(const char* title, const char* savedFile) {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';
    folder = (std::filesystem::temp_directory_path() /
              ("program-" + std::to_string(QCoreApplication::applicationPid()) + "-" + name))
                 .string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform::SetProgramFilePath(folder + "/program");
    ProgramTitle = title;
    SavedInputsFileName = savedFile;
    platform::ResetTermination();
    InputErrorFlag = false;
    MatrixEntryCancelled = false;
    EntryMatrixSize = tMatrix_size{};
  }

  // One program start: the two windows, the worksheet shown (and made the
  // active window, so that focus moves, when asked).
  void Launch(std::unique_ptr<tWorksheetProgram> program, bool active = false) {
    CreateWorksheetWindows(std::move(program));
    frmTemplate->show();
    if (active) {
      frmTemplate->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(frmTemplate));
    }
    QApplication::processEvents();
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
    for (std::size_t i = all.size(); i-- > 0;)
      if (all[i] == " INPUTS:") return Lines(all.begin() + static_cast<long>(i) + 1, all.end());
    return {};
  }

  std::string folder;
  platform::ScriptedMessages messages;
  platform::ScriptedFileDialogs dialogs;
  platform::ScriptedModals modals;
};
