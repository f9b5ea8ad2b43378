// A worksheet configured like each kind of program, with scripted boxes and
// dialogs and a program folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "platform/TextFiles.h"
#include "platform/gui/Application.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/Modal.h"
#include "shell/Metrics_Papers.h"
#include "request/ReportHead.h"
#include "shell/SavedInputsLayout.h"
#include "shell/Template.h"
#include "shell/TemplateResults.h"
#include "tests/support/ProgramTestSupport.h"

// Eight fields (like Orvandel), grid and matrix with one or two tasks (like
// Delvaine and Brenmoor), raw data (like Caltharn).
enum class tKind { EightFields, GridOneTask, GridTwoTasks, RawData };

// A single configurable program for the tests: the kind chosen at construction decides the
// settings, the input checks and the matrix order, while the two hooks let a test script the
// computation and the report body. The public counter and flags record what the worksheet's state
// was when Compute ran.
class TestProgram : public tWorksheetProgram {
public:
  explicit TestProgram(tKind kind) : kind_(kind) {}

  tWorksheetSettings Settings() const override {
    tWorksheetSettings s;
    for (int k = 0; k < 8; ++k) s.LabelCaptions[k] = "Input " + std::to_string(k + 1) + ":";
    switch (kind_) {
      case tKind::EightFields:
        s.InputCount = 8;
        // The saved line holds all eight values, but a restore fills only the first six, so fields
        // 7 and 8 come back empty.
        s.SavedFieldCount = 6;
        s.FieldPlaces = EightFieldPlaces(280, 124, 696, 120);
        s.Panel1Rect = {12, 143, 768, 378};
        s.SeparatorLength = 106;
        s.Citations = tCitationBlock::ThreePapersThreeBlankLines;
        s.ResultsLayout = tResultsLayout::Wide;
        s.Description = std::string(600, 'd');
        break;
      case tKind::GridOneTask:
      case tKind::GridTwoTasks: {
        const bool two = kind_ == tKind::GridTwoTasks;
        // The shell's own summary-grid settings, as the two programs use them.
        const std::array<std::string, 8> captions = s.LabelCaptions;
        // This assignment replaces the whole settings object, so the numbered captions are copied
        // out before it and put back after it. The first two are then overwritten with the grid's
        // own.
        s = SummaryGridWorksheetSettings();
        s.LabelCaptions = captions;
        s.LabelCaptions[0] = "Number of covariates : ";
        s.LabelCaptions[1] = "Sample size (N) of control sample:";
        // The grid has this many rows more than the covariates in field 1: with 1 covariate, two
        // rows for one task and three for two tasks. MatrixOrder must add the same number.
        s.GridRowOffset = two ? 2 : 1;
        s.DefaultRowNames = two ? std::array<std::string, 7>{"Y1", "Y2", "Cov 1", "Cov 2", "Cov 3", "Cov 4", "Cov 5"}
                                : std::array<std::string, 7>{"Task", "Cov 1", "Cov 2", "Cov 3", "Cov 4", "Cov 5", "Cov 6"};
        s.ItemsCaption = two ? "Var No." : "Test No.";
        s.GridPlacement = two ? tGridPlacement::SpaceOver1_25 : tGridPlacement::HalfOfSpace;
        s.ClearWritesDefaultNames = two;
        break;
      }
      case tKind::RawData:
        s.InputCount = 2;
        // A restore puts nothing into the fields, although Compute still writes the file.
        s.SavedFieldCount = 0;
        s.FieldPlaces[0] = {328, 28, 345, 680, 24};
        s.FieldPlaces[1] = {328, 68, 385, 680, 64};
        s.SeparatorCharacter = '-';
        s.SeparatorLength = 36;
        break;
    }
    return s;
  }

  void CreateOptions(TfrmTemplate& form) override {
    if (kind_ == tKind::GridTwoTasks) form.WriteDefaultRowNames();
  }

  // Stops at the first rejected input, so the order of the checks decides which field or cell the
  // user is sent to. Nothing here reads v; the calls need it as an argument.
  bool CheckInputs(TfrmTemplate& form) override {
    double v = 0;
    if (kind_ == tKind::EightFields) {
      // Indexed from 0 while fields count from 1, hence validators[k - 1]. A null entry means no
      // range check, but an empty field is still refused by CheckField.
      const tValidator validators[8] = {nullptr, CheckStandardDeviation, nullptr, CheckStandardDeviation,
                                        CheckCorrelation, CheckSampleSize, nullptr, nullptr};
      for (int k = 1; k <= 8; ++k)
        if (!form.CheckField(k, validators[k - 1], v)) return false;
      return true;
    }
    if (kind_ == tKind::RawData)
      return form.CheckField(1, CheckSampleSize, v) && form.CheckField(2, CheckCovariateCount, v);
    // The covariate count comes first because the number of grid rows walked below depends on it.
    // The cells go column by column, and only column 3 must hold a valid standard deviation.
    if (!form.CheckField(1, CheckCovariateCount, v) || !form.CheckField(2, CheckSampleSize, v)) return false;
    for (int c = 2; c <= 4; ++c)
      for (int r = 0; r < GridRowCount; ++r)
        if (!form.CheckGridCell(c, r, c == 3 ? CheckStandardDeviation : nullptr, v)) return false;
    return true;
  }

  // With "1" in field 1 the order is 2 for one task and 3 for two. The text is parsed without a
  // check here, so CheckInputs has to accept it first.
  int MatrixOrder(const TfrmTemplate& form) const override {
    return static_cast<int>(ParseNumber(form.FieldText(1))) + (kind_ == tKind::GridTwoTasks ? 2 : 1);
  }

  // The observations are taken before the hook runs, so they hold even when the hook throws, and
  // the hook itself already sees the raised call count.
  bool Compute(TfrmTemplate& form) override {
    ++computeCalls;
    hourglassDuringCompute = platform::HourglassShown();
    worksheetVisibleDuringCompute = form.isVisible();
    return onCompute ? onCompute(form) : true;
  }

  // The body line goes in before the hook, so a fault raised by the hook meets a report that is
  // already partly written.
  void AppendReport(TfrmTemplate&, platform::ReportLines& report) override {
    report.Append(" body");
    if (onReport) onReport(report);
  }

  // Returning false ends the request as failed; left empty, the computation succeeds.
  std::function<bool(TfrmTemplate&)> onCompute;
  std::function<void(platform::ReportLines&)> onReport;
  int computeCalls = 0;
  bool hourglassDuringCompute = false;
  bool worksheetVisibleDuringCompute = false;

private:
  tKind kind_;
};

class WorksheetTest : public ProgramWindowsTest {
protected:
  void SetUp() override { UseProgram("Test.exe: a worksheet for tests", "saved.txt"); }

  // Restoring happens at creation, so a test must write the saved file before this call. After a
  // second call, Program() refers to the newer program, and hooks have to be set again.
  TfrmTemplate& Create(tKind kind) {
    CreateWorksheetWindows(std::make_unique<TestProgram>(kind));
    return *frmTemplate;
  }
  // Throws std::bad_cast if the current worksheet runs another program than TestProgram.
  TestProgram& Program() { return dynamic_cast<TestProgram&>(frmTemplate->Program()); }

  // Shows the worksheet and makes it the active window, so that focus moves.
  void ShowActive(TfrmTemplate& form) {
    form.show();
    form.activateWindow();
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }

  void WriteSaved(const std::string& content) const { platform::WriteTextFile(SavedPath(), content); }
  std::string ReadSaved() const { return platform::ReadTextFile(SavedPath()); }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& box : messages.shown) texts.push_back(box.text);
    return texts;
  }

  // texts[0] goes to field 1. A shorter list leaves the remaining fields as they are.
  void SetFields(TfrmTemplate& form, const std::vector<std::string>& texts) {
    for (std::size_t k = 0; k < texts.size(); ++k) form.Field(static_cast<int>(k) + 1)->setText(QString::fromStdString(texts[k]));
  }
};

inline std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }
