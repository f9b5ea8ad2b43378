/*
 * Runs one request from the command line and turns its outcome into two streams and an exit
 * status. Only the report goes to standard output, after the messages have gone to standard error,
 * so it can be piped by itself. IsReportCommand has to be asked first, since RunReportCommand
 * checks the number of arguments but not the option word.
 */
#include "request/ReportCommand.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "platform/Messages.h"
#include "platform/TextFiles.h"

namespace {

// The whole text, NUL bytes included (a message may quote an input that holds them).
void PrintMessage(const std::string& text) {
  const std::string line = platform::BoxText(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

bool IsReportCommand(int argc, char** argv) { return argc >= 2 && std::strcmp(argv[1], "--report") == 0; }

int RunReportCommand(int argc, char** argv, const tHeadlessProgram& program) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s --report INPUTS\n", argc > 0 ? argv[0] : "PROGRAM");
    return 2;
  }
  tRequestOutcome outcome;
  bool unusable = false;
  try {
    platform::tTextReader inputs = platform::tTextReader::OfFile(argv[2]);
    const std::filesystem::path base = std::filesystem::absolute(argv[2]).parent_path();
    outcome = RunHeadlessRequest(program, inputs, base, unusable);
  } catch (const std::exception& e) {
    PrintMessage(platform::ErrorBoxText(e.what()));
    return 2;
  }
  for (const std::string& message : outcome.messages) PrintMessage(message);
  if (unusable) return 2;
  if (!outcome.reported) return 1;
  // Standard output may be buffered, so a failed write can show up only at the flush; both must
  // succeed for status 0.
  if (std::fwrite(outcome.report.data(), 1, outcome.report.size(), stdout) != outcome.report.size() ||
      std::fflush(stdout) != 0) {
    PrintMessage("The report could not be written to standard output.");
    return 1;
  }
  return 0;
}
