// The tests' own reading of a file's lines, to compare what a save wrote
// line by line. The programs read their files through platform::tTextReader
// (or platform::ReadTextFile, byte for byte).
#pragma once

#include <string>
#include <vector>

#include "platform/TextFiles.h"

namespace test_support {

// The file's lines: platform::SplitLines of its whole content, read by
// platform::ReadTextFile (with its errors).
inline std::vector<std::string> ReadTextLines(const std::string& path) {
  return platform::SplitLines(platform::ReadTextFile(path));
}

}  // namespace test_support
