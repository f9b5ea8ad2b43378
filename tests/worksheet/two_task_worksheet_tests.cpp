// The two-task worksheets, Orvandel and Fennaway, from start-up to report,
// headless, with scripted message boxes: what the worksheet does the same way
// for both, each with its own settings and a case of its own.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <memory>
#include <ostream>
#include <string>

#include "platform/Formatting.h"
#include "platform/Messages.h"
#include "platform/gui/Application.h"
#include "programs/fennaway/FennawayAnalysis.h"
#include "programs/fennaway/FennawayTexts.h"
#include "programs/fennaway/FennawayWorksheet.h"
#include "programs/orvandel/OrvandelAnalysis.h"
#include "programs/orvandel/OrvandelTexts.h"
#include "programs/orvandel/OrvandelWorksheet.h"
#include "shell/Template.h"
#include "shell/TemplateResults.h"
#include "tests/support/ProgramTestSupport.h"

namespace {

using platform::tMessageKind;
using Fields = std::array<const char*, 8>;

struct TwoTaskProgram {
  const char* name;
  const char* title;
  const char* savedFile;
  std::unique_ptr<tWorksheetProgram> (*make)();
  // A case the program reports on.
  Fields validCase;
  // Length of the separator between two reports.
  int separatorLength;
};

void PrintTo(const TwoTaskProgram& p, std::ostream* os) { *os << p.name; }

class TwoTaskWorksheet : public ProgramWindowsTest, public ::testing::WithParamInterface<TwoTaskProgram> {
protected:
  void SetUp() override {
    platform::SetDecimalSeparator('.');
    UseProgram(GetParam().title, GetParam().savedFile);
    Launch(GetParam().make());
    form = frmTemplate;
  }

  void Enter(const Fields& texts) {
    for (int k = 1; k <= 8; ++k) form->Field(k)->setText(texts[k - 1]);
  }

  TfrmTemplate* form = nullptr;
};

// A floating-point fault inside the computation (these inputs, a case
// exactly at both control means with a correlation of .9999 in four
// controls, raise the invalid-operation fault in the engine) ends in the
// error box, so nothing that is not a number reaches the report.
TEST_P(TwoTaskWorksheet, FaultInTheComputationEndsInTheErrorBoxWithNoReport) {
  Enter({"0", "1", "0", "1", ".9999", "4", "0", "0"});
  form->cmdCompute->click();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, tMessageKind::Error);
  EXPECT_FALSE(platform::HourglassShown());
  EXPECT_TRUE(Report().empty());
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(frmTemplateResults->isVisible());
}

// Two requests, the focus moved to the first field by each and to the
// case's first score when the worksheet comes back in between.
TEST_P(TwoTaskWorksheet, TwoComputesGiveIdenticalReportsWithTheSeparatorBetween) {
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  Enter(GetParam().validCase);
  form->txtinput8->setFocus();
  form->cmdCompute->click();
  ASSERT_TRUE(frmTemplateResults->isVisible());
  EXPECT_EQ(form->focusWidget(), form->txtInput1);
  const auto first = Report();
  frmTemplateResults->cmdReturn->click();
  EXPECT_TRUE(form->isVisible());
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  EXPECT_EQ(form->focusWidget(), form->txtInput7);
  form->txtinput8->setFocus();
  form->cmdCompute->click();
  ASSERT_TRUE(messages.shown.empty());
  const auto both = Report();
  ASSERT_EQ(both.size(), 2 * first.size() + 1);
  EXPECT_EQ(first[1], GetParam().title);
  EXPECT_EQ(both[first.size()], std::string(GetParam().separatorLength, '_'));
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(both[first.size() + 1 + i], first[i]) << "line " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, TwoTaskWorksheet,
    ::testing::Values(
        // Controls 100 (15) and 90 (12), r = .6, N = 25; the case 60 and 88.
        TwoTaskProgram{"Orvandel", OrvandelTitle, OrvandelSavedInputsFile,
                       []() -> std::unique_ptr<tWorksheetProgram> { return std::make_unique<tOrvandelProgram>(); },
                       {"100", "15", "90", "12", ".6", "25", "60", "88"}, 106},
        // Controls 50 (10) and 40 (8), r = .5, N = 20; the case 30 and 41.
        TwoTaskProgram{"Fennaway", FennawayTitle, FennawaySavedInputsFile,
                       []() -> std::unique_ptr<tWorksheetProgram> { return std::make_unique<tFennawayProgram>(); },
                       {"50", "10", "40", "8", ".5", "20", "30", "41"}, 96}),
    [](const ::testing::TestParamInfo<TwoTaskProgram>& info) { return std::string(info.param.name); });

}  // namespace
