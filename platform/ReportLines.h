// A report that lines are appended to: the results window's memo implements
// it, tests record it.
#pragma once

#include <string>
#include <vector>

namespace platform {

class ReportLines {
public:
  virtual ~ReportLines() = default;
  virtual void Append(const std::string& line) = 0;
  virtual int Count() const = 0;
};

// Keeps the lines in memory.
class StringReportLines : public ReportLines {
public:
  void Append(const std::string& line) override { lines.push_back(line); }
  int Count() const override { return static_cast<int>(lines.size()); }
  std::vector<std::string> lines;
};

}  // namespace platform
