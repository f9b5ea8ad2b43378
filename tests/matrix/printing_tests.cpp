// Listings of a matrix and of raw data appended to a report.
#include <memory>

#include "tests/matrix/matrix_test_support.h"
#include "platform/Formatting.h"
#include "platform/ReportLines.h"

namespace {

// Each test begins with one line already in the report, so every expected list starts with
// "earlier line" and shows that printing appends instead of clearing.
class Printing : public ::testing::Test {
protected:
  void SetUp() override {
    // The separator is shared platform state, so it is pinned here and the expected digits do not
    // depend on which test ran before.
    platform::SetDecimalSeparator('.');
    report.Append("earlier line");
  }
  void TearDown() override { platform::SetDecimalSeparator('\0'); }
  platform::StringReportLines report;
};

using Lines = std::vector<std::string>;

TEST_F(Printing, MatrixLines) {
  PrintMatrix(MakeMatrix({{1, 0.5L}, {0.5L, 1}}), 2, " Correlation matrix", report);
  EXPECT_EQ(report.lines, (Lines{"earlier line", " Correlation matrix", "   1.00000   0.50000   ",
                                 "   0.50000   1.00000   ", ""}));
  EXPECT_EQ(report.Count(), 5);
}

TEST_F(Printing, NegativeElementsAreOneCharacterWider) {
  PrintMatrix(MakeMatrix({{-0.25L, 123.456789L}, {0, -1}}), 2, "", report);
  // Elements are separated by three spaces and not padded to a column width, so a minus sign
  // pushes the rest of its row right. 123.456789 is rounded to 123.45679.
  EXPECT_EQ(report.lines,
            (Lines{"earlier line", "", "   -0.25000   123.45679   ", "   0.00000   -1.00000   ", ""}));
}

TEST_F(Printing, OrderZeroGivesTitleAndEmptyLine) {
  PrintMatrix(Marked(), 0, "T", report);
  auto X = std::make_unique<tData_matrix>();
  PrintDataMatrix(*X, 0, 3, "U", report);
  EXPECT_EQ(report.lines, (Lines{"earlier line", "T", "", "U", ""}));
}

TEST_F(Printing, DataMatrixLines) {
  auto X = std::make_unique<tData_matrix>();
  (*X)(1, 1) = 12.5L, (*X)(1, 2) = -3;
  // With five decimals this value fills 12 characters, the width to which raw data is
  // right-aligned; -3.00000 gets four more spaces.
  for (int i = 2; i <= 12; ++i) (*X)(i, 1) = (*X)(i, 2) = -99999.999L;
  PrintDataMatrix(*X, 12, 2, " Raw data", report);
  // 1 earlier line + 1 title + 12 rows + 1 empty line = 15, so row i is at index i + 1.
  ASSERT_EQ(report.Count(), 15);
  EXPECT_EQ(report.lines[1], " Raw data");
  EXPECT_EQ(report.lines[2], "   [   1]:      12.50000       -3.00000   ");
  EXPECT_EQ(report.lines[13], "   [  12]:  -99999.99900   -99999.99900   ");
  EXPECT_EQ(report.lines[14], "");
}

TEST_F(Printing, UsesTheDecimalSeparator) {
  platform::SetDecimalSeparator(',');
  PrintMatrix(MakeMatrix({{0.5L}}), 1, "", report);
  EXPECT_EQ(report.lines[2], "   0,50000   ");
}

}  // namespace
