#include "batch/Batch.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <set>
#include <system_error>

#include "batch/CsvTable.h"
#include "batch/ReportSummary.h"
#include "platform/Exceptions.h"
#include "platform/TextFiles.h"

namespace fs = std::filesystem;

namespace {

// The longest file name the file systems take, in bytes.
constexpr std::size_t kLongestFileName = 255;
const std::string kReportExtension = ".txt";
const std::string kSummaryName = "summary.csv";

// Why an id cannot name its report file; empty when it can.
std::string IdProblem(const std::string& id) {
  if (id.empty()) return "is empty; every case needs an id, the name of its report file";
  if (id == "." || id == "..") return "\"" + id + "\" cannot name a file";
  if (id.find_first_of("/\\") != std::string::npos) return "\"" + id + "\" holds a / or \\; an id names a file in the out folder";
  for (unsigned char c : id)
    if (c < 0x20 || c == 0x7F) return "holds a control character";
  if (id.size() + kReportExtension.size() > kLongestFileName) return "is longer than a file name may be";
  return {};
}

bool BlankRow(const tCsvRow& row) {
  return std::all_of(row.fields.begin(), row.fields.end(),
                     [](const std::string& f) { return f.find_first_not_of(" \t") == std::string::npos; });
}

// The boxes' texts on one line: the line breaks within a box and between the
// boxes become single blanks.
std::string OneLine(const std::vector<std::string>& messages) {
  std::string line;
  for (const std::string& message : messages) {
    for (char c : message) {
      const bool lineEnd = c == '\r' || c == '\n';
      if (lineEnd || c == ' ') {
        if (!line.empty() && line.back() != ' ') line += ' ';
      } else {
        line += c;
      }
    }
    if (!line.empty() && line.back() != ' ') line += ' ';
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// One field of the summary as RFC 4180 writes it: quoted when it holds the
// delimiter, a quote, a line end or blanks at either end.
std::string CsvField(const std::string& text, char delimiter) {
  const bool quote = text.find_first_of(std::string("\"\r\n") + delimiter) != std::string::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

struct tSummaryRow {
  std::string id;
  std::vector<std::string> figures;  // empty for a row without a report
  std::string message;
};

// The summary in the dialect of the table of cases: its delimiter, with
// decimal commas in the figures for the semicolon, and its byte-order mark.
std::string SummaryText(const std::string& program, const std::vector<tSummaryRow>& rows, const tCsvTable& table) {
  const char d = table.delimiter;
  const std::vector<std::string> columns = SummaryColumns(program);
  std::string text = table.byteOrderMark ? platform::Utf8ByteOrderMark : "";
  auto line = [&](const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) text += d;
      text += CsvField(fields[i], d);
    }
    text += "\r\n";
  };
  std::vector<std::string> header = {"id"};
  header.insert(header.end(), columns.begin(), columns.end());
  header.push_back("message");
  line(header);
  for (const tSummaryRow& row : rows) {
    std::vector<std::string> fields = {row.id};
    for (std::size_t i = 0; i < columns.size(); ++i) {
      std::string figure = i < row.figures.size() ? row.figures[i] : std::string();
      if (d == ';') std::replace(figure.begin(), figure.end(), '.', ',');
      fields.push_back(figure);
    }
    fields.push_back(row.message);
    line(fields);
  }
  return text;
}

// Writes one file of the out folder with the platform's safe save; a link or
// anything else than a regular file at its name is left alone.
void WriteOutFile(const fs::path& path, const std::string& content) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (!ec && fs::exists(status) && !fs::is_regular_file(status))
    throw platform::EInOutError("Cannot write file \"" + path.string() +
                                "\": something other than a file (a link, a folder) has its name; it is left as it is.");
  platform::ReplaceTextFile(path.string(), content);
}

// Removes the report a failed row's id names when it is a regular file (a
// report of an earlier run), so that the folder holds no report the summary
// says the row did not give; a link or anything else is left alone.
void RemoveEarlierReport(const fs::path& path) {
  std::error_code ec;
  if (fs::is_regular_file(fs::symlink_status(path, ec))) fs::remove(path, ec);
}

std::string Usage(const std::string& program) {
  std::string usage = "usage: " + program + " --batch CASES.csv --out FOLDER [--delimiter , | ;]";
  for (const std::string& option : OptionNames(program)) {
    std::string values;
    for (const std::string& value : OptionValues(program, option)) values += (values.empty() ? "" : "|") + value;
    usage += " [--" + option + " " + values + "]";
  }
  return usage;
}

}  // namespace

int RunBatch(const std::string& program, const fs::path& csv, const fs::path& outFolder, const tBatchOptions& options,
             const tRequestRunner& run, std::ostream& err) {
  if (!IsBatchProgram(program)) {
    err << "unknown program " << program << "\n";
    return BatchNotRun;
  }
  tCsvTable table;
  try {
    table = ParseCsv(platform::ReadTextFile(csv.string()), options.delimiter);
  } catch (const platform::EInOutError& e) {
    err << e.Message() << "\n";
    return BatchNotRun;
  } catch (const tCsvError& e) {
    err << csv.string() << ": " << e.message << "\n";
    return BatchNotRun;
  }
  if (const std::string problem = CheckHeader(program, table.header, options.flags); !problem.empty()) {
    err << csv.string() << ": " << problem << "; no case was run\n";
    return BatchNotRun;
  }
  std::vector<const tCsvRow*> cases;
  for (const tCsvRow& row : table.rows)
    if (!BlankRow(row)) cases.push_back(&row);
  if (cases.empty()) {
    err << csv.string() << ": no cases below the header\n";
    return BatchNotRun;
  }
  std::error_code ec;
  fs::create_directories(outFolder, ec);
  if (ec || !fs::is_directory(outFolder)) {
    err << "Cannot make the folder \"" << outFolder.string() << "\"" << (ec ? ": " + ec.message() : "") << "\n";
    return BatchNotRun;
  }

  const fs::path baseFolder = fs::absolute(csv).parent_path();
  const bool decimalComma = table.delimiter == ';';
  std::map<std::string, int> idRows;  // the ids of the rows that passed their checks
  std::set<std::string> allIds;       // the ids of every row so far
  std::vector<tSummaryRow> summary;
  int failed = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const tCsvRow& row = *cases[i];
    if (options.progress) err << "case " << i + 1 << " of " << cases.size() << "\n" << std::flush;
    const tCaseInputs inputs = CaseInputs(program, table.header, row.number, row.fields, options.flags, decimalComma);
    tSummaryRow line{inputs.id, {}, inputs.error};
    const std::string where = "row " + std::to_string(row.number);
    if (line.message.empty()) {
      if (const std::string problem = IdProblem(inputs.id); !problem.empty())
        line.message = where + ", column id: " + problem;
      else if (const auto [earlier, added] = idRows.emplace(inputs.id, row.number); !added)
        line.message = where + ", column id: \"" + inputs.id + "\" is also the id of row " +
                       std::to_string(earlier->second);
    }
    // The report file is the row's own when its id names a file and no
    // earlier row of this run had the id (whose report must stay).
    const bool ownReport = IdProblem(inputs.id).empty() && allIds.insert(inputs.id).second;
    if (line.message.empty()) {
      tRequestOutcome outcome;
      try {
        outcome = run(inputs.inputs, baseFolder);
      } catch (const std::exception& e) {
        outcome = {};
        outcome.messages.push_back(e.what());
      } catch (...) {
        outcome = {};
        outcome.messages.push_back("the request ended with an unknown error");
      }
      if (!outcome.reported || outcome.report.empty()) {
        const std::string boxes = OneLine(outcome.messages);
        line.message = where + ": " + (boxes.empty() ? "the program gave no report" : boxes);
      } else {
        try {
          WriteOutFile(outFolder / (inputs.id + kReportExtension), outcome.report);
          line.figures = SummaryFigures(program, outcome.report);
        } catch (const platform::EInOutError& e) {
          line.message = where + ": " + e.Message();
        }
      }
    }
    if (!line.message.empty()) {
      ++failed;
      err << line.message << "\n";
      if (ownReport) RemoveEarlierReport(outFolder / (inputs.id + kReportExtension));
    }
    summary.push_back(std::move(line));
  }
  const fs::path summaryPath = outFolder / kSummaryName;
  try {
    WriteOutFile(summaryPath, SummaryText(program, summary, table));
  } catch (const platform::EInOutError& e) {
    err << e.Message() << "\n";
    return BatchNotRun;
  }
  err << cases.size() << (cases.size() == 1 ? " case: " : " cases: ") << cases.size() - failed << " reported, "
      << failed << " failed; the summary is " << summaryPath.string() << "\n";
  return std::min(failed, BatchMostFailedRows);
}

std::optional<tBatchCommand> ParseBatchCommandLine(const std::string& program, int argc, const char* const* argv,
                                                   std::string& usage) {
  tBatchCommand command;
  bool haveCsv = false, haveOut = false, haveDelimiter = false;
  const std::vector<std::string> optionNames = OptionNames(program);
  auto fail = [&](const std::string& problem) {
    usage = problem + "\n" + Usage(program);
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag.rfind("--", 0) != 0 || i + 1 >= argc) return fail(i + 1 >= argc && flag.rfind("--", 0) == 0
                                                                  ? flag + " needs a value"
                                                                  : "unexpected argument " + flag);
    const std::string value = argv[++i];
    const std::string name = flag.substr(2);
    if (name == "batch" || name == "out") {
      bool& have = name == "batch" ? haveCsv : haveOut;
      if (have) return fail(flag + " is given twice");
      have = true;
      (name == "batch" ? command.csv : command.out) = value;
    } else if (name == "delimiter") {
      if (haveDelimiter) return fail(flag + " is given twice");
      haveDelimiter = true;
      if (value == "," || value == "comma")
        command.options.delimiter = ',';
      else if (value == ";" || value == "semicolon")
        command.options.delimiter = ';';
      else
        return fail("--delimiter takes , or ;");
    } else if (std::find(optionNames.begin(), optionNames.end(), name) != optionNames.end()) {
      if (command.options.flags.count(name) != 0) return fail(flag + " is given twice");
      // Values are read without regard to case, as in the columns.
      std::string lowered = value;
      for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const std::vector<std::string> values = OptionValues(program, name);
      if (std::find(values.begin(), values.end(), lowered) == values.end())
        return fail(flag + " does not take \"" + value + "\"");
      command.options.flags[name] = lowered;
    } else {
      return fail("unknown option " + flag);
    }
  }
  if (!haveCsv) return fail("--batch CASES.csv is missing");
  if (!haveOut) return fail("--out FOLDER is missing");
  if (command.csv.empty() || command.out.empty()) return fail("an empty file or folder name");
  return command;
}

bool IsBatchCommandLine(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--batch") return true;
  return false;
}

int BatchMain(const std::string& program, int argc, const char* const* argv, const tRequestRunner& run) {
  std::string usage;
  std::optional<tBatchCommand> command = ParseBatchCommandLine(program, argc, argv, usage);
  if (!command) {
    std::cerr << usage << "\n";
    return BatchNotRun;
  }
  command->options.progress = isatty(STDERR_FILENO) == 1;
  return RunBatch(program, command->csv, command->out, command->options, run, std::cerr);
}
