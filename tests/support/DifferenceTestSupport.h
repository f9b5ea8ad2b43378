// A covariate difference program's windows (Brenmoor, Quistrel) on the
// shared program fixture, with the worksheet's few actions.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <string>

#include "tests/support/ProgramTestSupport.h"

class DifferenceWorksheetTest : public ProgramWindowsTest {
protected:
  // The program started in its own folder, over preexistingSavedFile when
  // one is given.
  void Start(const char* title, const char* savedFile, std::unique_ptr<tWorksheetProgram> program) {
    UseProgram(title, savedFile);
    if (preexistingSavedFile) platform::WriteTextFile(SavedPath(), preexistingSavedFile);
    Launch(std::move(program));
  }

  void SetField(int k, const std::string& text) { Form().Field(k)->setText(QString::fromStdString(text)); }
  void Click() { Form().cmdCompute->click(); }
  void ReturnToWorksheet() { frmTemplateResults->cmdReturn->click(); }

  const char* preexistingSavedFile = nullptr;
};
