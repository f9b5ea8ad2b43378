// Many cases, one command: a program's analysis on every row of a CSV table
// of cases, one report per row and a summary table.
//
//   PROGRAM --batch CASES.csv --out FOLDER [--delimiter , | ;] [--OPTION VALUE]...
//
// writes FOLDER/<id>.txt (the report of each row, as Save Output writes it)
// and FOLDER/summary.csv (one row per case: the headline figures, or the
// message of a row that gave no report). The columns and options per program
// are in CaseColumns.h; the summary's figures in ReportSummary.h.
//
// A main.cpp hands the command line over when it asks for a batch:
//   if (IsBatchCommandLine(argc, argv)) return BatchMain("delvaine", argc, argv, runner);
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "batch/CaseColumns.h"
#include "request/RequestOutcome.h"

struct tBatchOptions {
  char delimiter = 0;  // ',' or ';'; 0: taken from the header line
  tOptionFlags flags;  // options for the whole batch (e.g. "prior" -> "standard")
  bool progress = false;  // "case 7 of 20" on err before each case
};

// Exit statuses: 0 when every row gave its report, else the number of rows
// that did not (at most 125); the batch not run at all (a usage error, a CSV
// file that cannot be read or has no usable header, an out folder that cannot
// be made) or a summary that could not be written: 126.
inline constexpr int BatchMostFailedRows = 125;
inline constexpr int BatchNotRun = 126;

int RunBatch(const std::string& program, const std::filesystem::path& csv, const std::filesystem::path& outFolder,
             const tBatchOptions& options, const tRequestRunner& run, std::ostream& err);

// The batch's command line (the arguments after the program name).
struct tBatchCommand {
  std::filesystem::path csv;
  std::filesystem::path out;
  tBatchOptions options;
};
// The command, or nothing with the usage message in usage.
std::optional<tBatchCommand> ParseBatchCommandLine(const std::string& program, int argc, const char* const* argv,
                                                   std::string& usage);

// True when the command line asks for a batch (holds "--batch").
bool IsBatchCommandLine(int argc, const char* const* argv);

// Parses the command line and runs the batch, messages on standard error,
// progress there when it is a terminal; returns the exit status.
int BatchMain(const std::string& program, int argc, const char* const* argv, const tRequestRunner& run);
