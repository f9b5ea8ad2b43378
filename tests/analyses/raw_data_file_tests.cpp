// The raw data file: what a text gives each cell, and the loader's dialog,
// notices and refusals.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analyses/RawDataFile.h"
#include "platform/Exceptions.h"
#include "platform/Messages.h"
#include "platform/TextFiles.h"
#include "platform/gui/FileDialogs.h"
#include "shell/RawDataLoader.h"

namespace {

// Marks a cell without a value in the tables of expected cells below.
constexpr long double M = MissingDataCode;

// The name becomes the last part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct ReadCase {
  const char* name;
  const char* text;
  int rows, cols;
  std::vector<std::vector<long double>> expected;  // rows x cols
};

class ReadRawDataTest : public ::testing::TestWithParam<ReadCase> {};

// The matrix is filled with the missing code first, so that a cell the text does not supply can be
// recognised afterwards. Matrix indices start at 1 and those of the expected table at 0, hence the
// - 1 on both.
TEST_P(ReadRawDataTest, FillsTheCellsTheTextSupplies) {
  const ReadCase& c = GetParam();
  auto data = std::make_unique<tData_matrix>();
  FillMissingData(*data);
  ReadRawData(c.text, c.rows, c.cols, *data);
  for (int r = 1; r <= c.rows; ++r)
    for (int col = 1; col <= c.cols; ++col)
      EXPECT_EQ((*data)(r, col), c.expected[r - 1][col - 1]) << "row " << r << " column " << col;
  // Nothing outside the requested block is touched.
  EXPECT_EQ((*data)(c.rows + 1, 1), M);
  // In ExtraLinesAndValuesIgnored the surplus 9 of the first line would land here, at (1, 4), and
  // the 7 of the third line at (3, 1), which the check before this one covers.
  EXPECT_EQ((*data)(1, c.cols + 1), M);
}

// Each line fills its own row and is not completed from the next: "1 2" followed by "4 5 6" leaves
// (1, 3) missing and puts 4 at (2, 1). An empty line therefore uses up a row, while CR LF counts
// as a single line end.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadRawDataTest,
    ::testing::Values(
        ReadCase{"Exact", "1 2 3\r\n4 5 6\r\n", 2, 3, {{1, 2, 3}, {4, 5, 6}}},
        ReadCase{"ExtraLinesAndValuesIgnored", "1 2 3 9\r\n4 5 6 9 9\r\n7 8 9\r\n", 2, 3, {{1, 2, 3}, {4, 5, 6}}},
        ReadCase{"ShortLineLeavesCellsMissing", "1 2\r\n4 5 6\r\n", 2, 3, {{1, 2, M}, {4, 5, 6}}},
        ReadCase{"ShortLineWithTrailingBlanksStaysShort", "1 2   \r\n4 5 6\r\n", 2, 3, {{1, 2, M}, {4, 5, 6}}},
        ReadCase{"EmptyLineLeavesRowMissing", "\r\n4 5 6\r\n", 2, 3, {{M, M, M}, {4, 5, 6}}},
        ReadCase{"ShortFileLeavesRowsMissing", "1 2 3", 2, 3, {{1, 2, 3}, {M, M, M}}},
        ReadCase{"EmptyFile", "", 2, 2, {{M, M}, {M, M}}},
        ReadCase{"BlanksAndTabsSeparate", "  1\t\t2    3\r\n\t4 \t 5\t6", 2, 3, {{1, 2, 3}, {4, 5, 6}}},
        ReadCase{"LineFeedsAloneEndLines", "1 2\n3 4\n", 2, 2, {{1, 2}, {3, 4}}},
        ReadCase{"CarriageReturnsAloneEndLines", "1 2\r3 4\r", 2, 2, {{1, 2}, {3, 4}}},
        ReadCase{"NumberForms", "-1.5 +2 .25 3. 1e2 -2.5E-1", 1, 6, {{-1.5L, 2, 0.25L, 3, 100, -0.25L}}},
        ReadCase{"LargestMagnitudes", "999999999999999 -9.99999999999999e14", 1, 2,
                 {{999999999999999.0L, -999999999999999.0L}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bound itself is refused too: 1e15 fails here, while 999999999999999 is read in the
// LargestMagnitudes case. A decimal comma, hexadecimal digits and an incomplete exponent fail with
// the same message as plain letters.
TEST(ReadRawData, UnreadableValueIsAnInputOutputError) {
  // Values beyond 10^15 in magnitude are refused like unreadable ones.
  for (const char* text : {"1,5 2", "1 abc", "1 2-", "1 e5", "1 -", "1 1e", "1 0x10", "1 inf", "1 1e400",
                           "1e15 2", "1 -1000000000000000", "1 1e300"}) {
    auto data = std::make_unique<tData_matrix>();
    try {
      ReadRawData(text, 1, 2, *data);
      // Reached only if nothing was thrown. An exception of another type is not caught here and
      // fails the whole test.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const platform::EInOutError& e) {
      EXPECT_EQ(e.Message(), "Invalid numeric input") << text;
    }
  }
  // A bad value beyond the columns asked for is never read.
  auto data = std::make_unique<tData_matrix>();
  // The same holds for lines beyond the rows asked for: one row is requested, so "zz" on the
  // second line does no harm.
  EXPECT_NO_THROW(ReadRawData("1 2 x,y\r\nzz", 1, 2, *data));
}

// Works on real files in a temporary folder, with scripted answers in place of the file dialog and
// message boxes. A test queues ChooseNext or CancelNext before it calls the loader, then inspects
// the recorded requests and boxes.
class LoadRawDataFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("raw_data_file_tests_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& content) {
    const std::string path = (folder_ / name).string();
    platform::WriteTextFile(path, content);
    return path;
  }

  platform::ScriptedMessages boxes_;
  platform::ScriptedFileDialogs dialogs_;
  // Kept for the whole test because the dialog carries the last chosen name from one load to the
  // next.
  platform::FileDialog openDialog_;
  std::unique_ptr<tData_matrix> data_ = std::make_unique<tData_matrix>();
  // A marker: it is replaced only when a load succeeds, which the cancelled, refused and failed
  // loads check.
  std::string fileName_ = "unchanged";
  std::filesystem::path folder_;
};

TEST_F(LoadRawDataFileTest, CompleteFileLoadsWithTheNotice) {
  const std::string path = Write("data.txt", "1 2 9\r\n3 4\r\n5 6\r\n7 8\r\n");
  dialogs_.ChooseNext(path);
  // The row count includes the case, so 3 rows mean two controls and the case. The file offers a
  // fourth row and a third value in its first row, and neither prevents the load.
  EXPECT_EQ(LoadRawDataFile(3, 2, openDialog_, *data_, fileName_), tRawDataLoad::Loaded);
  EXPECT_EQ(fileName_, path);
  EXPECT_EQ((*data_)(1, 2), 2);
  EXPECT_EQ((*data_)(3, 2), 6);
  EXPECT_EQ((*data_)(1, 3), M);  // beyond the columns asked for
  EXPECT_EQ((*data_)(4, 1), M);  // beyond the rows asked for
  ASSERT_EQ(dialogs_.requests.size(), 1u);
  EXPECT_FALSE(dialogs_.requests[0].save);
  EXPECT_TRUE(dialogs_.requests[0].mustExist);
  EXPECT_EQ(dialogs_.requests[0].filter, "Text files only|*.txt");
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].kind, platform::tMessageKind::Information);
  EXPECT_EQ(boxes_.shown[0].text,
            "Data file consisting of n + 1 =  3 cases (rows) and  2 variables (columns) was loaded successfully ");
}

TEST_F(LoadRawDataFileTest, CancelReturnsCancelledWithoutBoxEvenAfterALoad) {
  const std::string path = Write("data.txt", "1 2\r\n3 4\r\n5 6\r\n");
  dialogs_.CancelNext();
  (*data_)(1, 1) = 42;
  EXPECT_EQ(LoadRawDataFile(3, 2, openDialog_, *data_, fileName_), tRawDataLoad::Cancelled);
  EXPECT_EQ(fileName_, "unchanged");
  // The 42 is gone although no file was chosen: a cancelled load still resets the matrix, so a
  // caller cannot go on with earlier data. The second cancel below wipes loaded values in the same
  // way.
  EXPECT_EQ((*data_)(1, 1), M);
  EXPECT_TRUE(boxes_.shown.empty());

  dialogs_.ChooseNext(path);
  ASSERT_EQ(LoadRawDataFile(3, 2, openDialog_, *data_, fileName_), tRawDataLoad::Loaded);
  dialogs_.CancelNext();
  EXPECT_EQ(LoadRawDataFile(3, 2, openDialog_, *data_, fileName_), tRawDataLoad::Cancelled);
  EXPECT_EQ((*data_)(1, 1), M);
  ASSERT_EQ(dialogs_.requests.size(), 3u);
  EXPECT_EQ(dialogs_.requests[2].fileName, path);  // the dialog offers the last name again
  EXPECT_EQ(boxes_.shown.size(), 1u);              // only the success notice
}

TEST_F(LoadRawDataFileTest, FileWithMissingValuesIsRefused) {
  // Four ways to leave a cell empty: a line too few, a short line, an empty file and an empty line
  // in the middle.
  for (const char* content : {"1 2\r\n3 4\r\n", "1 2\r\n3\r\n5 6\r\n", "", "1 2\r\n\r\n5 6\r\n"}) {
    boxes_.shown.clear();
    dialogs_.ChooseNext(Write("short.txt", content));
    EXPECT_EQ(LoadRawDataFile(3, 2, openDialog_, *data_, fileName_), tRawDataLoad::Refused) << content;
    EXPECT_EQ(fileName_, "unchanged");
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].kind, platform::tMessageKind::Error);
    EXPECT_EQ(boxes_.shown[0].text, RawDataMissingMessage);
  }
}

// Unlike missing values, which give a box and the Refused result, an unreadable value leaves the
// loader as an exception without a box, so showing it is up to the caller.
TEST_F(LoadRawDataFileTest, UnreadableValueEndsTheLoadWithTheError) {
  dialogs_.ChooseNext(Write("comma.txt", "1,5 2\r\n3 4\r\n5 6\r\n"));
  try {
    LoadRawDataFile(3, 2, openDialog_, *data_, fileName_);
    ADD_FAILURE() << "no error";
  } catch (const platform::EInOutError& e) {
    EXPECT_EQ(e.Message(), "Invalid numeric input");
  }
  EXPECT_EQ(fileName_, "unchanged");
  EXPECT_TRUE(boxes_.shown.empty());
}

}  // namespace
