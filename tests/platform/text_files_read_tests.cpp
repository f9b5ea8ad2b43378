// Reading text files: only regular files are read (a link to one is
// followed); a folder, a pipe, a device or a socket is refused at once with
// a message naming the file, and a whole-file read has a size limit. The
// line reader skips a UTF-8 byte-order mark at the start.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/TextFiles.h"
#include "tests/support/TextFileTestSupport.h"

namespace {

class TextFileReading : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/text-files-read-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }

  std::string folder_;
};

std::string ReadError(const std::string& path) {
  try {
    platform::ReadTextFile(path);
  } catch (const platform::EInOutError& e) {
    return e.Message();
  }
  return "read";
}

std::string OpenError(const std::string& path) {
  try {
    platform::tTextReader::OfFile(path);
  } catch (const platform::EInOutError& e) {
    return e.Message();
  }
  return "opened";
}

// A named pipe would wait for a writer forever and /dev/zero would fill the
// memory: both are refused before a byte is read (the test's time limit
// catches a wait), by the line reader and by the whole-file read.
TEST_F(TextFileReading, OnlyRegularFilesAreReadTheRestRefusedAtOnceNamingThem) {
  const std::string pipe = Path("data.txt"), zero = Path("zero.txt"), folder = Path("folder.txt"),
                    folderLink = Path("folder-link.txt");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", zero.c_str()), 0);
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(symlink(folder.c_str(), folderLink.c_str()), 0);
  const std::string special = "\": it is not a regular file (a pipe, a device or a socket).";
  const std::string isFolder = "\": it is a folder, not a file.";
  for (const auto& [path, message] : {std::pair{pipe, special}, std::pair{zero, special},
                                      std::pair{std::string("/dev/null"), special}, std::pair{folder, isFolder},
                                      std::pair{folderLink, isFolder}}) {
    EXPECT_EQ(OpenError(path), "Cannot read file \"" + path + message);
    EXPECT_EQ(ReadError(path), "Cannot read file \"" + path + message);
    EXPECT_THROW(test_support::ReadTextLines(path), platform::EInOutError) << path;
  }
  // A missing file keeps its message; a link to a regular file is read.
  const std::string missing = "Cannot open file \"" + Path("none.txt") + "\": No such file or directory.";
  EXPECT_EQ(OpenError(Path("none.txt")), missing);
  EXPECT_EQ(ReadError(Path("none.txt")), missing);
  platform::WriteTextFile(Path("real.txt"), "1 2\r\n3 4");
  ASSERT_EQ(symlink(Path("real.txt").c_str(), Path("link.txt").c_str()), 0);
  EXPECT_EQ(platform::ReadTextFile(Path("link.txt")), "1 2\r\n3 4");
  platform::tTextReader in = platform::tTextReader::OfFile(Path("link.txt"));
  EXPECT_EQ(in.ReadRestOfLine(), "1 2");
  EXPECT_EQ(in.ReadRestOfLine(), "3 4");
  EXPECT_EQ(in.Peek(), platform::tTextReader::End);
}

// Every line of a reader, front to back.
std::vector<std::string> AllLines(platform::tTextReader&& in) {
  std::vector<std::string> lines;
  while (in.Peek() != platform::tTextReader::End) lines.push_back(in.ReadRestOfLine());
  return lines;
}

// A UTF-8 byte-order mark (EF BB BF), as Windows editors and spreadsheet
// exports write it, is skipped at the very start of a file or a text, and
// only there; the rest reads as without it. A UTF-16 mark, or a part of the
// UTF-8 one, is not skipped.
TEST_F(TextFileReading, ByteOrderMarkAtTheStartIsSkipped) {
  using namespace std::string_literals;
  const std::string bom = "\xEF\xBB\xBF";
  const std::vector<std::string> texts = {"1 2\r\n3 4\r\n", "x", "", "\r\n\r\n5", "1 " + bom,
                                          std::string(65533, 'a') + "\n" + bom};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 20));
    const std::vector<std::string> expected = AllLines(platform::tTextReader::OfText(text));
    EXPECT_EQ(AllLines(platform::tTextReader::OfText(bom + text)), expected);
    platform::WriteTextFile(Path("plain.txt"), text);
    platform::WriteTextFile(Path("marked.txt"), bom + text);
    EXPECT_EQ(AllLines(platform::tTextReader::OfFile(Path("plain.txt"))), expected);
    EXPECT_EQ(AllLines(platform::tTextReader::OfFile(Path("marked.txt"))), expected);
  }
  // One mark is skipped, not a second one.
  platform::WriteTextFile(Path("twice.txt"), bom + bom + "1");
  EXPECT_EQ(AllLines(platform::tTextReader::OfFile(Path("twice.txt"))), std::vector<std::string>{bom + "1"});
  // Only the mark: no line at all.
  platform::WriteTextFile(Path("mark.txt"), bom);
  EXPECT_EQ(platform::tTextReader::OfFile(Path("mark.txt")).Peek(), platform::tTextReader::End);
  EXPECT_EQ(platform::tTextReader::OfText(bom).Peek(), platform::tTextReader::End);
  // Words as they are read: the first starts after the mark.
  platform::WriteTextFile(Path("words.txt"), bom + "12.5\t-3");
  platform::tTextReader words = platform::tTextReader::OfFile(Path("words.txt"));
  std::string word;
  words.ReadWord(word);
  EXPECT_EQ(word, "12.5");
  // Not a UTF-8 mark: read as it stands.
  for (const std::string& start : {"\xFF\xFE"s, "\xFE\xFF"s, "\xEF\xBB"s, "\xEF\xBB\xBE"s, " \xEF\xBB\xBF"s}) {
    platform::WriteTextFile(Path("other.txt"), start + "1");
    EXPECT_EQ(AllLines(platform::tTextReader::OfFile(Path("other.txt"))), std::vector<std::string>{start + "1"});
    EXPECT_EQ(AllLines(platform::tTextReader::OfText(start + "1")), std::vector<std::string>{start + "1"});
  }
  // The whole-file read keeps every byte.
  EXPECT_EQ(platform::ReadTextFile(Path("marked.txt")).substr(0, 3), bom);
}

// The whole content of a file is read up to 64 MB; a larger file (here
// sparse, taking no disk space) is refused instead of filling the memory.
TEST_F(TextFileReading, WholeFileReadStopsAtItsLimit) {
  EXPECT_EQ(platform::WholeFileLimit, 64u << 20);
  const std::string path = Path("large.txt");
  platform::WriteTextFile(path, "x");
  ASSERT_EQ(truncate(path.c_str(), platform::WholeFileLimit), 0);
  EXPECT_EQ(platform::ReadTextFile(path).size(), platform::WholeFileLimit);
  ASSERT_EQ(truncate(path.c_str(), platform::WholeFileLimit + 1), 0);
  EXPECT_EQ(ReadError(path), "Cannot read file \"" + path + "\": it is larger than 64 MB.");
}

// A line of up to LongestLine characters is read, whichever way it is
// taken; a longer one ends the reading with the error naming the file.
TEST_F(TextFileReading, ReaderTakesLinesUpToTheLongest) {
  using platform::tTextReader;
  EXPECT_EQ(tTextReader::LongestLine, 1048576u);
  const std::string longest(tTextReader::LongestLine, 'x');
  const std::string path = Path("lines.txt");
  platform::WriteTextFile(path, longest + "\r\n" + longest + "y\n");
  const std::string tooLong = "Cannot read file \"" + path + "\": a line is longer than 1048576 characters.";
  const struct {
    const char* name;
    void (*take)(tTextReader&, std::string&);
  } ways[] = {{"ReadRestOfLine", [](tTextReader& in, std::string& text) { text = in.ReadRestOfLine(); }},
              {"ReadWord", [](tTextReader& in, std::string& text) { in.ReadWord(text); }},
              {"SkipLine", [](tTextReader& in, std::string& text) {
                 in.SkipLine();
                 text = "skipped";
               }}};
  for (const auto& way : ways) {
    tTextReader in = tTextReader::OfFile(path);
    std::string text;
    way.take(in, text);
    EXPECT_TRUE(text == longest || text == "skipped") << way.name;
    if (std::string(way.name) == "ReadWord") in.SkipLine();
    try {
      way.take(in, text);
      ADD_FAILURE() << way.name;
    } catch (const platform::EInOutError& e) {
      EXPECT_EQ(e.Message(), tooLong) << way.name;
    }
  }
}

}  // namespace
