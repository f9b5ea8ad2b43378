// What one request of a program gives, and the runner that makes one request
// from an inputs text (the line format of the saved whole reports: "field K
// TEXT", "grid C R TEXT", "matrix C R TEXT", "option CAPTION", "file PATH",
// "notes TEXT"). The batch hands each case to such a runner; the programs
// give it their one-request path, the tests a fake.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct tRequestOutcome {
  bool reported = false;              // the request gave a report
  std::string report;                 // its text, as Save Output writes it
  std::vector<std::string> messages;  // every box's text, in order
};

// baseFolder: where a relative "file PATH" is taken from.
using tRequestRunner =
    std::function<tRequestOutcome(const std::string& inputsText, const std::filesystem::path& baseFolder)>;
