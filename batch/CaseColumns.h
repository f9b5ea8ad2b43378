// The columns of a table of cases, per program, and the inputs text that one
// row becomes (the line format of the saved whole reports; see
// request/RequestOutcome.h).
//
// Every row has an "id" and may have "notes"; the other columns are named for
// the worksheet's inputs:
//   orvandel, fennaway: mean_x sd_x mean_y sd_y r_xy n case_x case_y
//   delvaine, brenmoor: covariates n, then per variable v mean_v sd_v case_v
//                       and the correlations r_c_v (c < v); the variables are
//                       numbered as in the correlation matrix (delvaine: 1 the
//                       task, 2 to 6 the covariates; brenmoor: 1 Y1, 2 Y2, 3 to
//                       7 the covariates)
//   caltharn, quistrel: n covariates data (the raw data file)
// and the options, each a column or a command-line flag of the same name
// (never both): orvandel criteria, tails, prior; fennaway difference, prior,
// limits; delvaine and caltharn limits; brenmoor and quistrel prior, limits.
#pragma once

#include <map>
#include <string>
#include <vector>

// Option name -> value, given on the command line for the whole batch.
using tOptionFlags = std::map<std::string, std::string>;

// The six programs, in the suite's order.
const std::vector<std::string>& BatchPrograms();
bool IsBatchProgram(const std::string& program);

// The program's options and the values each takes (the first is the
// worksheet's default).
std::vector<std::string> OptionNames(const std::string& program);
std::vector<std::string> OptionValues(const std::string& program, const std::string& option);

// The header's problems that stop the whole batch: a column the program does
// not have, a column named twice, a required column missing, an option given
// both as a column and as a flag. Empty when the header is sound.
std::string CheckHeader(const std::string& program, const std::vector<std::string>& header,
                        const tOptionFlags& flags);

struct tCaseInputs {
  std::string id;      // the row's id cell as written (trimmed)
  std::string inputs;  // the inputs text; empty when error is set
  std::string error;   // "row N, column C: ..." for a row that cannot run
};

// The inputs text of one row (fields as in the header; CheckHeader passed).
// decimalComma: a "," in a number cell is its decimal point (the semicolon
// dialect).
tCaseInputs CaseInputs(const std::string& program, const std::vector<std::string>& header, int rowNumber,
                       const std::vector<std::string>& fields, const tOptionFlags& flags, bool decimalComma);

// The column names in the header are matched without regard to case and
// surrounding blanks; this is the form they are compared in.
std::string ColumnKey(const std::string& name);
