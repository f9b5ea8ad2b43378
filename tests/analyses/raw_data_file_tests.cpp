// The raw data file: what a text gives each cell, and the loader's dialog,
// notices and refusals.
#include <gtest/gtest.h>
#include <sys/stat.h>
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

TEST(ReadRawData, UnreadableValueIsAnInputOutputError) {
  // Values beyond 10^15 in magnitude are refused like unreadable ones, and
  // so are control characters other than tab and the line ends.
  using namespace std::string_literals;
  for (const std::string& text : {"1,5 2"s, "1 abc"s, "1 2-"s, "1 e5"s, "1 -"s, "1 1e"s, "1 0x10"s, "1 inf"s,
                                  "1 1e400"s, "1e15 2"s, "1 -1000000000000000"s, "1 1e300"s, "1\0 2"s,
                                  "10\0005 2"s, "1 \x01"s, "1\f2"s, "1 2\x7f"s}) {
    auto data = std::make_unique<tData_matrix>();
    try {
      ReadRawData(text, 1, 2, *data);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const platform::EInOutError& e) {
      EXPECT_EQ(e.Message(), "Invalid numeric input") << text;
    }
  }
  // A bad value beyond the columns asked for is never read.
  auto data = std::make_unique<tData_matrix>();
  EXPECT_NO_THROW(ReadRawData("1 2 x,y\r\nzz", 1, 2, *data));
}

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
  platform::FileDialog openDialog_;
  std::unique_ptr<tData_matrix> data_ = std::make_unique<tData_matrix>();
  std::string fileName_ = "unchanged";
  std::filesystem::path folder_;
  // The loader shows the texts it is given (each program's own are checked
  // in its tests).
  static std::string Loaded(int rows, int cols) {
    return "loaded " + std::to_string(rows) + " x " + std::to_string(cols);
  }
  const tRawDataTexts texts_ = {"values missing", Loaded};
};

TEST_F(LoadRawDataFileTest, CompleteFileLoadsWithTheNotice) {
  const std::string path = Write("data.txt", "1 2 9\r\n3 4\r\n5 6\r\n7 8\r\n");
  dialogs_.ChooseNext(path);
  EXPECT_EQ(LoadRawDataFile(3, 2, openDialog_, *data_, fileName_, texts_), tRawDataLoad::Loaded);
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
  EXPECT_EQ(boxes_.shown[0].text, "loaded 3 x 2");
}

TEST_F(LoadRawDataFileTest, CancelReturnsCancelledWithoutBoxEvenAfterALoad) {
  const std::string path = Write("data.txt", "1 2\r\n3 4\r\n5 6\r\n");
  dialogs_.CancelNext();
  (*data_)(1, 1) = 42;
  EXPECT_EQ(LoadRawDataFile(3, 2, openDialog_, *data_, fileName_, texts_), tRawDataLoad::Cancelled);
  EXPECT_EQ(fileName_, "unchanged");
  EXPECT_EQ((*data_)(1, 1), M);
  EXPECT_TRUE(boxes_.shown.empty());

  dialogs_.ChooseNext(path);
  ASSERT_EQ(LoadRawDataFile(3, 2, openDialog_, *data_, fileName_, texts_), tRawDataLoad::Loaded);
  dialogs_.CancelNext();
  EXPECT_EQ(LoadRawDataFile(3, 2, openDialog_, *data_, fileName_, texts_), tRawDataLoad::Cancelled);
  EXPECT_EQ((*data_)(1, 1), M);
  ASSERT_EQ(dialogs_.requests.size(), 3u);
  EXPECT_EQ(dialogs_.requests[2].fileName, path);  // the dialog offers the last name again
  EXPECT_EQ(boxes_.shown.size(), 1u);              // only the success notice
}

TEST_F(LoadRawDataFileTest, FileWithMissingValuesIsRefused) {
  for (const char* content : {"1 2\r\n3 4\r\n", "1 2\r\n3\r\n5 6\r\n", "", "1 2\r\n\r\n5 6\r\n"}) {
    boxes_.shown.clear();
    dialogs_.ChooseNext(Write("short.txt", content));
    EXPECT_EQ(LoadRawDataFile(3, 2, openDialog_, *data_, fileName_, texts_), tRawDataLoad::Refused) << content;
    EXPECT_EQ(fileName_, "unchanged");
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].kind, platform::tMessageKind::Error);
    EXPECT_EQ(boxes_.shown[0].text, "values missing");
  }
}

// Only regular files are read: a named pipe (which would wait for a writer
// forever), a link to a device or a folder ends the reading at once with the
// error naming the file (the test's time limit catches a wait). The open
// dialog turns such names away first; this is the file that is there when
// the reading starts.
TEST_F(LoadRawDataFileTest, FileThatIsNotARegularFileIsRefusedAtOnceNamingIt) {
  const std::string pipe = (folder_ / "data.txt").string(), zero = (folder_ / "zero.txt").string(),
                    folder = (folder_ / "folder.txt").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  std::filesystem::create_directory(folder);
  const std::string special = "\": it is not a regular file (a pipe, a device or a socket).";
  for (const auto& [path, message] :
       {std::pair{pipe, special}, std::pair{zero, special}, std::pair{folder, std::string("\": it is a folder, not a file.")}}) {
    try {
      ReadRawDataFile(path, 3, 2, *data_);
      ADD_FAILURE() << "read " << path;
    } catch (const platform::EInOutError& e) {
      EXPECT_EQ(e.Message(), "Cannot read file \"" + path + message);
    }
  }
  // A link to a regular file is read.
  const std::string link = (folder_ / "link.txt").string();
  ASSERT_EQ(symlink(Write("real.txt", "1 2\r\n3 4\r\n5 6\r\n").c_str(), link.c_str()), 0);
  dialogs_.ChooseNext(link);
  EXPECT_EQ(LoadRawDataFile(3, 2, openDialog_, *data_, fileName_, texts_), tRawDataLoad::Loaded);
  EXPECT_EQ((*data_)(3, 2), 6);
}

// The reader takes the lines and values it uses and no more, whatever the
// size of the file: here 4 GB of zero bytes (a sparse file, without disk
// space) after the rows. Within the rows it reads, a line (of zero bytes, or
// of values and then zero bytes) longer than the reader takes ends the load
// with the error naming the file.
TEST_F(LoadRawDataFileTest, HugeFileIsReadOnlyAsFarAsItsValuesGo) {
  const std::string tail = Write("tail.txt", "1 2\r\n3 4\r\n5 6\n");
  ASSERT_EQ(truncate(tail.c_str(), 4ll << 30), 0);
  dialogs_.ChooseNext(tail);
  ASSERT_EQ(LoadRawDataFile(3, 2, openDialog_, *data_, fileName_, texts_), tRawDataLoad::Loaded);
  EXPECT_EQ((*data_)(1, 1), 1);
  EXPECT_EQ((*data_)(3, 2), 6);

  for (const char* start : {"1 ", "1 2 "}) {
    const std::string line = Write("line.txt", start);
    ASSERT_EQ(truncate(line.c_str(), 4ll << 30), 0);
    dialogs_.ChooseNext(line);
    try {
      LoadRawDataFile(3, 2, openDialog_, *data_, fileName_, texts_);
      ADD_FAILURE() << "no error";
    } catch (const platform::EInOutError& e) {
      EXPECT_EQ(e.Message(), "Cannot read file \"" + line + "\": a line is longer than 1048576 characters.");
    }
  }
}

// A file reads as the same text in memory, also with lines longer than the
// reader's buffer and a CR LF split between two reads of the file.
TEST_F(LoadRawDataFileTest, FileReadsAsTheSameTextInMemory) {
  for (const std::size_t length : {65534u, 65535u, 65536u, 200000u}) {
    const std::string content = "7" + std::string(length - 2, ' ') + "8\r\n9 10\r\n\r\n11 12 13";
    auto inMemory = std::make_unique<tData_matrix>();
    FillMissingData(*inMemory);
    ReadRawData(content, 4, 2, *inMemory);
    FillMissingData(*data_);
    ReadRawDataFile(Write("long.txt", content), 4, 2, *data_);
    for (int r = 1; r <= 5; ++r)
      for (int c = 1; c <= 3; ++c) EXPECT_EQ((*data_)(r, c), (*inMemory)(r, c)) << length << " " << r << " " << c;
    EXPECT_EQ((*data_)(1, 2), 8);
    EXPECT_EQ((*data_)(2, 2), 10);
    EXPECT_EQ((*data_)(3, 1), M);
    EXPECT_EQ((*data_)(4, 2), 12);
  }
}

TEST_F(LoadRawDataFileTest, UnreadableValueEndsTheLoadWithTheError) {
  dialogs_.ChooseNext(Write("comma.txt", "1,5 2\r\n3 4\r\n5 6\r\n"));
  try {
    LoadRawDataFile(3, 2, openDialog_, *data_, fileName_, texts_);
    ADD_FAILURE() << "no error";
  } catch (const platform::EInOutError& e) {
    EXPECT_EQ(e.Message(), "Invalid numeric input");
  }
  EXPECT_EQ(fileName_, "unchanged");
  EXPECT_TRUE(boxes_.shown.empty());
}

// A file that a Windows editor or a spreadsheet export wrote with a UTF-8
// byte-order mark loads with the same values as the same file without it,
// through the loader as through the reading of a text. A UTF-16 file stays
// unreadable.
TEST_F(LoadRawDataFileTest, ByteOrderMarkAtTheStartIsSkipped) {
  const std::string bom = "\xEF\xBB\xBF";
  for (const std::string content : {"1 2 9\r\n3 4\r\n5 6\r\n", "-1.5\t2\n3 4\n5 6", "  7 8\r9 10\r11 12\r"}) {
    SCOPED_TRACE(content);
    auto plain = std::make_unique<tData_matrix>();
    FillMissingData(*plain);
    ReadRawData(content, 3, 2, *plain);
    auto marked = std::make_unique<tData_matrix>();
    FillMissingData(*marked);
    ReadRawData(bom + content, 3, 2, *marked);
    dialogs_.ChooseNext(Write("marked.txt", bom + content));
    ASSERT_EQ(LoadRawDataFile(3, 2, openDialog_, *data_, fileName_, texts_), tRawDataLoad::Loaded);
    for (int r = 1; r <= 4; ++r)
      for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ((*marked)(r, c), (*plain)(r, c)) << r << " " << c;
        EXPECT_EQ((*data_)(r, c), (*plain)(r, c)) << r << " " << c;
      }
  }
  for (const std::string& content : {std::string("\xFF\xFE" "1\0 \0" "2\0", 8), std::string("\xFE\xFF" "\0" "1", 4)}) {
    dialogs_.ChooseNext(Write("utf16.txt", content));
    try {
      LoadRawDataFile(1, 2, openDialog_, *data_, fileName_, texts_);
      ADD_FAILURE() << "read";
    } catch (const platform::EInOutError& e) {
      EXPECT_EQ(e.Message(), "Invalid numeric input");
    }
  }
}

}  // namespace
