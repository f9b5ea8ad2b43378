/*
 * Turns one row of a case table into the line-based inputs text a program's worksheet takes,
 * driven by a static table of programs, their options and their kind of input. CheckHeader runs
 * first, once per table, and returns the first problem it meets. CaseInputs then runs for each
 * row: it wraps the cells in a tRow, and RowInputs appends the option lines, the lines for the
 * program's kind and the notes, in that order. A cell that cannot be used throws a tRowFault,
 * which CaseInputs turns into the row's error text, so one bad row does not stop the others.
 * Nothing is kept between rows except the constant tables.
 */
#include "batch/CaseColumns.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

// The worksheet's fields and grid cells hold at most six characters.
constexpr std::size_t kCellLength = 6;
// The notes memo holds at most 250 characters.
constexpr std::size_t kNotesLength = 250;
// Sets the accepted range of the covariates cell and also how many numbered columns a header may
// have, so both move together when it changes.
constexpr int kMostCovariates = 5;

// Decides which columns a program has and which lines its rows become. KnownColumns,
// RequiredColumns and RowInputs each switch on it, so a new kind needs a case in all three.
enum class tKind { TwoTask, Summary, RawData };

// The value is what a cell or flag holds, and must be lower case because ChosenItem lowers the
// given text before comparing. The caption is what goes into the inputs text.
struct tOptionItem {
  const char* value;
  const char* caption;  // the radio button's caption, exactly
};

// The name serves as column name, as flag name and as key into the flags map, so it must be lower
// case like every ColumnKey.
struct tOption {
  const char* name;
  std::vector<tOptionItem> items;  // the first is the worksheet's default
};

struct tProgram {
  const char* name;
  tKind kind;
  int tasks;  // Summary: the tasks before the covariates (1 or 2)
  std::vector<tOption> options;
};

const std::vector<tOptionItem> kCalibratedOrStandard = {{"calibrated", "Calibrated (Recommended)"},
                                                        {"standard", "Standard Theory (Jeffreys prior)"}};

// The order here is the order BatchPrograms reports. Captions are copied unchanged into the
// "option" lines, including the two spaces in some "One-sided  lower" entries, so they must not be
// tidied. In fennaway "difference" has to stay ahead of "prior", because AppendOptions reads the
// first to judge the second.
const std::vector<tProgram>& Programs() {
  static const std::vector<tProgram> programs = {
      {"orvandel", tKind::TwoTask, 0,
       {{"criteria",
         {{"bayesian", "Bayesian criteria for dissociations"},
          {"combined", "Combined Bayesian / frequentist criteria for dissociations"}}},
        {"tails", {{"two", "Two-tailed test"}, {"one", "One-tailed test"}}},
        {"prior", kCalibratedOrStandard}}},
      {"fennaway", tKind::TwoTask, 0,
       {{"difference",
         {{"standardized", "Bayesian STANDARDIZED difference test"},
          {"unstandardized", "Bayesian UNSTANDARDIZED difference test"}}},
        {"prior", kCalibratedOrStandard},
        {"limits", {{"two-sided", "two-sided"}, {"lower", "one-sided lower"}, {"upper", "one-sided upper"}}}}},
      {"delvaine", tKind::Summary, 1,
       {{"limits", {{"two-sided", "Two-sided"}, {"lower", "One-sided  lower"}, {"upper", "One-sided upper"}}}}},
      {"caltharn", tKind::RawData, 0,
       {{"limits", {{"two-sided", "Two-sided"}, {"lower", "One-sided lower"}, {"upper", "One-sided upper"}}}}},
      {"brenmoor", tKind::Summary, 2,
       {{"prior",
         {{"calibrated", "Calibrated Prior (Recommended)"}, {"standard", "Standard Theory (Jeffreys prior)"}}},
        {"limits", {{"two-sided", "Two-sided"}, {"lower", "One-sided  lower"}, {"upper", "One-sided upper"}}}}},
      {"quistrel", tKind::RawData, 0,
       {{"prior", kCalibratedOrStandard},
        {"limits", {{"two-sided", "Two-sided"}, {"lower", "One-sided lower"}, {"upper", "One-sided upper"}}}}},
  };
  return programs;
}

// The reference points into the static table and stays valid for the whole run.
const tProgram& ProgramOf(const std::string& name) {
  for (const tProgram& p : Programs())
    if (name == p.name) return p;
  return Programs().front();  // callers check IsBatchProgram first
}

// The position is the worksheet's field number less one: mean_x becomes "field 1" and case_y
// "field 8". Reordering the names would put values in the wrong fields.
const char* const kTwoTaskFields[] = {"mean_x", "sd_x", "mean_y", "sd_y", "r_xy", "n", "case_x", "case_y"};

std::string Variable(const char* what, int v) { return std::string(what) + "_" + std::to_string(v); }
// The smaller variable number comes first, as in r_1_2; every caller passes c < r, so r_2_1 is not
// a known column.
std::string Correlation(int c, int r) { return "r_" + std::to_string(c) + "_" + std::to_string(r); }

// Every column the program has, and the ones a header must have.
std::set<std::string> KnownColumns(const tProgram& p) {
  std::set<std::string> known = {"id", "notes"};
  for (const tOption& o : p.options) known.insert(o.name);
  switch (p.kind) {
    case tKind::TwoTask:
      known.insert(std::begin(kTwoTaskFields), std::end(kTwoTaskFields));
      break;
    case tKind::Summary: {
      known.insert({"covariates", "n"});
      // The largest variable number: 1 + 5 = 6 for delvaine, 2 + 5 = 7 for brenmoor. For delvaine
      // this gives 18 mean, sd and case columns and 15 correlations.
      const int most = p.tasks + kMostCovariates;
      for (int v = 1; v <= most; ++v) {
        for (const char* what : {"mean", "sd", "case"}) known.insert(Variable(what, v));
        for (int c = 1; c < v; ++c) known.insert(Correlation(c, v));
      }
      break;
    }
    case tKind::RawData:
      known.insert({"n", "covariates", "data"});
      break;
  }
  return known;
}

// The least a header must have. Options and notes are left out since they have defaults, and so
// are the columns of a second and later covariate; a row that needs those is checked in RowInputs.
std::vector<std::string> RequiredColumns(const tProgram& p) {
  std::vector<std::string> required = {"id"};
  switch (p.kind) {
    case tKind::TwoTask:
      required.insert(required.end(), std::begin(kTwoTaskFields), std::end(kTwoTaskFields));
      break;
    case tKind::Summary: {
      required.insert(required.end(), {"covariates", "n"});
      // For brenmoor this is 3, which makes nine mean, sd and case columns and the correlations
      // r_1_2, r_1_3 and r_2_3 compulsory.
      const int least = p.tasks + 1;  // one covariate at least
      for (int v = 1; v <= least; ++v)
        for (const char* what : {"mean", "sd", "case"}) required.push_back(Variable(what, v));
      for (int v = 2; v <= least; ++v)
        for (int c = 1; c < v; ++c) required.push_back(Correlation(c, v));
      break;
    }
    case tKind::RawData:
      required.insert(required.end(), {"n", "covariates", "data"});
      break;
  }
  return required;
}

// Takes off spaces and tabs only. A line break at either end stays, so that Line can refuse it and
// AppendNotes can keep it as a notes line.
std::string Trimmed(const std::string& text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t first = 0, last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string Lower(std::string text) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes of UTF-8 text can be where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The parameter is unsigned so that bytes from 0x80 up, as in accented UTF-8 letters, are not
// taken for values below 0x20. A tab counts as a control character here; AppendNotes makes its own
// exception for it.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Thrown inside one row's work: the row cannot run.
struct tRowFault {
  std::string message;
};

// One row's cells by column name.
class tRow {
public:
  // Cells are stored under ColumnKey, so lookups must use lower-case names. The loop stops at the
  // shorter of the two lists because CaseInputs builds the row before it compares their lengths.
  tRow(const std::vector<std::string>& header, int number, const std::vector<std::string>& fields,
       bool decimalComma)
      : number_(number), decimalComma_(decimalComma) {
    for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i) cells_[ColumnKey(header[i])] = fields[i];
  }

  // Gives "row 3, column n: is empty", or "row 3: ..." without a column. It throws, so it may only
  // be reached from inside the try block of CaseInputs.
  [[noreturn]] void Fail(const std::string& column, const std::string& what) const {
    throw tRowFault{"row " + std::to_string(number_) + (column.empty() ? "" : ", column " + column) + ": " + what};
  }
  [[noreturn]] void Fail(const std::string& what) const { Fail("", what); }

  // Tells a column missing from the header from an empty cell, which Text returns alike as an
  // empty string.
  bool Has(const std::string& column) const { return cells_.count(column) != 0; }
  // The trimmed cell; empty when the column is not in the header.
  std::string Text(const std::string& column) const {
    const auto cell = cells_.find(column);
    return cell == cells_.end() ? std::string() : Trimmed(cell->second);
  }

  // A text cell of one line: no control characters (a line break would
  // start another input line).
  std::string Line(const std::string& column) const {
    const std::string text = Text(column);
    for (unsigned char c : text)
      if (IsControl(c)) Fail(column, "holds a line break or another control character");
    return text;
  }

  // A number cell as a worksheet cell takes it: an optional leading minus,
  // digits and at most one decimal point, at most six characters.
  std::string Number(const std::string& column, const std::string& needed = "") const {
    if (!Has(column)) Fail(column, "is not in the header" + needed);
    std::string text = Text(column);
    if (text.empty()) Fail(column, "is empty" + needed);
    if (decimalComma_) {
      // A dot there is most likely a thousands separator ("1.500"): it is
      // refused rather than read as a decimal point.
      if (text.find('.') != std::string::npos)
        Fail(column, "\"" + text + "\" has a dot; in a table delimited by semicolons the decimal point is a comma");
      std::replace(text.begin(), text.end(), ',', '.');
    }
    // Reading text[0] relies on the empty check above. A minus is skipped only in first place;
    // anywhere else it counts as a foreign character. So "-.5" passes, while "-", "+5", "1e3" and
    // "1.5.2" are refused.
    std::size_t i = text[0] == '-' ? 1 : 0;
    int digits = 0, points = 0;
    bool other = false;
    for (; i < text.size(); ++i) {
      if (std::isdigit(static_cast<unsigned char>(text[i])))
        ++digits;
      else if (text[i] == '.')
        ++points;
      else
        other = true;
    }
    // Messages quote the cell through Text again, so that the user sees "1,5,2" as typed and not
    // the copy whose commas became dots.
    if (other || digits == 0 || points > 1) Fail(column, "\"" + Text(column) + "\" is not a number");
    if (text.size() > kCellLength)
      Fail(column, "\"" + Text(column) + "\" is longer than the 6 characters a worksheet cell holds");
    return text;
  }

  // A whole number from low to high.
  int Whole(const std::string& column, int low, int high) const {
    const std::string text = Number(column);
    // A fraction of zeros only still counts as whole: "3", "3." and "3.0" all give 3, while "2.5"
    // does not.
    const bool whole = text.find('.') == std::string::npos ||
                       text.find_first_not_of('0', text.find('.') + 1) == std::string::npos;
    // A fraction is given low - 1, which the range check below then refuses with the same message.
    // Number has already limited the text to six characters, so strtol cannot overflow.
    const long value = whole ? std::strtol(text.c_str(), nullptr, 10) : low - 1;
    if (value < low || value > high)
      Fail(column, "\"" + Text(column) + "\" is not a whole number from " + std::to_string(low) + " to " +
                       std::to_string(high));
    return static_cast<int>(value);
  }

private:
  std::map<std::string, std::string> cells_;
  int number_;
  bool decimalComma_;
};

// The index of the option's chosen item: the row's cell or the flag (only
// one of them is there, CheckHeader saw to it), else the default.
std::size_t ChosenItem(const tRow& row, const tOption& option, const tOptionFlags& flags, bool& given) {
  const auto flag = flags.find(option.name);
  // An empty flag value or an empty cell counts as not given and leads to item 0, the default. A
  // missing column does the same, since Line returns an empty string for it.
  const std::string text = flag != flags.end() ? flag->second : row.Line(option.name);
  given = !text.empty();
  if (!given) return 0;
  for (std::size_t i = 0; i < option.items.size(); ++i)
    if (Lower(text) == option.items[i].value) return i;
  std::string values;
  for (const tOptionItem& item : option.items) values += std::string(values.empty() ? "" : ", ") + item.value;
  // A bad flag value is reported without a column, followed by the flag's name, for example
  // (--tails), since no cell of the row is to blame.
  row.Fail(flag != flags.end() ? "" : option.name,
           "\"" + text + "\" is not one of " + values + (flag != flags.end() ? " (--" + std::string(option.name) + ")" : ""));
}

void AppendOptions(const tProgram& p, const tRow& row, const tOptionFlags& flags, std::string& inputs) {
  bool unstandardized = false;
  for (const tOption& option : p.options) {
    bool given = false;
    const std::size_t item = ChosenItem(row, option, flags, given);
    if (std::string(option.name) == "difference") unstandardized = item == 1;
    if (std::string(option.name) == "prior" && unstandardized) {
      // Choosing the unstandardized test sets the standard-theory prior and
      // locks the prior group.
      if (given && item == 0)
        row.Fail(flags.count("prior") ? "difference" : "prior",
                 "the unstandardized difference test takes the standard-theory prior, not the calibrated one");
      // No prior line is written, whether the prior was left empty or given as "standard", because
      // the choice of test already sets it.
      continue;
    }
    // The default is the worksheet's state without any option line, so only a departure from it is
    // written.
    if (item != 0) inputs += std::string("option ") + option.items[item].caption + "\n";
  }
}

void AppendNotes(const tRow& row, std::string& inputs) {
  if (!row.Has("notes")) return;
  std::string text = row.Text("notes");
  // Line breaks as a spreadsheet writes them, one notes line each.
  std::string lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = text[i];
    // The CR of a CR LF pair is dropped and its LF makes the break, so the pair gives one new line
    // instead of two. A lone CR still makes a break.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\r' || c == '\n')
      lines += '\n';
    else if (IsControl(c) && c != '\t')
      row.Fail("notes", "holds a control character");
    else
      lines += static_cast<char>(c);
  }
  // Counted as the request cuts the notes, in UTF-16 units: the continuation
  // bytes of UTF-8 are not counted, and the lead byte of a 4-byte sequence (a
  // character outside the Basic Multilingual Plane, a surrogate pair) counts
  // two.
  std::size_t units = 0;
  for (char c : lines) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // For example "é" is two bytes and adds 1, while an emoji of four bytes adds 2. Line breaks
    // add 1 each, after CR LF pairs have been joined.
    if ((byte & 0xC0) != 0x80) units += (byte & 0xF8) == 0xF0 ? 2 : 1;
  }
  if (units > kNotesLength)
    row.Fail("notes", "is longer than the 250 characters the notes hold");
  // Without this return the loop below would write one bare "notes " line for an empty cell.
  if (lines.empty()) return;
  std::size_t start = 0;
  // The comparison is <= so that the text after a final line break, though empty, still gets its
  // line: "a\nb" gives two notes lines and "a\n" gives "a" and an empty one. The step past the end
  // of the text is what ends the loop.
  while (start <= lines.size()) {
    const std::size_t end = std::min(lines.find('\n', start), lines.size());
    inputs += "notes " + lines.substr(start, end - start) + "\n";
    start = end + 1;
  }
}

std::string RowInputs(const tProgram& p, const tRow& row, const tOptionFlags& flags) {
  std::string inputs;
  AppendOptions(p, row, flags, inputs);
  switch (p.kind) {
    case tKind::TwoTask:
      for (int k = 1; k <= 8; ++k) inputs += "field " + std::to_string(k) + " " + row.Number(kTwoTaskFields[k - 1]) + "\n";
      break;
    case tKind::Summary: {
      // Whole must run before k is used: it keeps m within the numbered columns that KnownColumns
      // allows.
      const int k = row.Whole("covariates", 1, kMostCovariates);
      inputs += "field 1 " + row.Number("covariates") + "\n";
      inputs += "field 2 " + row.Number("n") + "\n";
      const int m = p.tasks + k;
      // Added to the messages of Number, so that a missing mean_4 is explained by the row's own
      // covariate count.
      const std::string needed = " (needed for " + std::to_string(k) + (k == 1 ? " covariate)" : " covariates)");
      for (int v = 1; v <= m; ++v) {
        // The grid's columns 2, 3 and 4 take mean, sd and case, and its rows count from 0: mean_1
        // becomes "grid 2 0 ..." and case_3 "grid 4 2 ...".
        int column = 2;
        for (const char* what : {"mean", "sd", "case"})
          inputs += "grid " + std::to_string(column++) + " " + std::to_string(v - 1) + " " +
                    row.Number(Variable(what, v), needed) + "\n";
      }
      for (int c = 1; c <= m; ++c)
        for (int r = c + 1; r <= m; ++r)
          inputs += "matrix " + std::to_string(c) + " " + std::to_string(r) + " " +
                    row.Number(Correlation(c, r), needed) + "\n";
      // A value for a variable beyond the row's covariates would be dropped
      // without a word: it is refused instead.
      for (int v = m + 1; v <= p.tasks + kMostCovariates; ++v) {
        // With delvaine and 2 covariates m is 3, so the check starts at mean_4, sd_4, case_4,
        // r_1_4, r_2_4 and r_3_4. Columns absent from the header read as empty and pass.
        std::vector<std::string> columns = {Variable("mean", v), Variable("sd", v), Variable("case", v)};
        for (int c = 1; c < v; ++c) columns.push_back(Correlation(c, v));
        for (const std::string& column : columns)
          if (!row.Text(column).empty())
            row.Fail(column, "variable " + std::to_string(v) + " is beyond the row's " + std::to_string(k) +
                                 (k == 1 ? " covariate" : " covariates") + "; leave it empty");
      }
      break;
    }
    case tKind::RawData: {
      inputs += "field 1 " + row.Number("n") + "\n";
      inputs += "field 2 " + row.Number("covariates") + "\n";
      // Read with Line because the name is written as a single "file" line; a line break inside it
      // would add an input line of its own.
      const std::string data = row.Line("data");
      if (data.empty()) row.Fail("data", "is empty");
      inputs += "file " + data + "\n";
      break;
    }
  }
  AppendNotes(row, inputs);
  return inputs;
}

}  // namespace

std::string ColumnKey(const std::string& name) { return Lower(Trimmed(name)); }

const std::vector<std::string>& BatchPrograms() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const tProgram& p : Programs()) n.push_back(p.name);
    return n;
  }();
  return names;
}

bool IsBatchProgram(const std::string& program) {
  const auto& names = BatchPrograms();
  return std::find(names.begin(), names.end(), program) != names.end();
}

// Callers are to have checked the program name, as ProgramOf needs; the names come in table order.
std::vector<std::string> OptionNames(const std::string& program) {
  std::vector<std::string> names;
  for (const tOption& o : ProgramOf(program).options) names.push_back(o.name);
  return names;
}

// An option the program does not have gives an empty list.
std::vector<std::string> OptionValues(const std::string& program, const std::string& option) {
  std::vector<std::string> values;
  for (const tOption& o : ProgramOf(program).options)
    if (option == o.name)
      for (const tOptionItem& item : o.items) values.push_back(item.value);
  return values;
}

std::string CheckHeader(const std::string& program, const std::vector<std::string>& header,
                        const tOptionFlags& flags) {
  const tProgram& p = ProgramOf(program);
  const std::set<std::string> known = KnownColumns(p);
  std::set<std::string> seen;
  for (std::size_t i = 0; i < header.size(); ++i) {
    // Compared in lower case and trimmed, so "Mean_X " and "mean_x" count as the same column and
    // together are reported as named twice.
    const std::string key = ColumnKey(header[i]);
    if (key.empty()) return "column " + std::to_string(i + 1) + " of the header has no name";
    if (known.count(key) == 0) return "the header's column \"" + Trimmed(header[i]) + "\" is not one of " + program + "'s columns";
    if (!seen.insert(key).second) return "the header names the column " + key + " twice";
  }
  // Runs after the loop, when seen holds the complete header. An empty header ends here too, as
  // "id" is always required.
  for (const std::string& column : RequiredColumns(p))
    if (seen.count(column) == 0) return "the header has no column " + column;
  for (const auto& [option, value] : flags)
    if (seen.count(option) != 0)
      return "the option " + option + " is given both on the command line (--" + option + " " + value +
             ") and as a column; give it one way";
  return {};
}

tCaseInputs CaseInputs(const std::string& program, const std::vector<std::string>& header, int rowNumber,
                       const std::vector<std::string>& fields, const tOptionFlags& flags, bool decimalComma) {
  tCaseInputs result;
  const tRow row(header, rowNumber, fields, decimalComma);
  // Set before anything can fail, so that a row with an error still carries its id.
  result.id = row.Text("id");
  try {
    const std::string counts = "the row has " + std::to_string(fields.size()) +
                               (fields.size() == 1 ? " field" : " fields") + ", the header " +
                               std::to_string(header.size()) + " columns";
    // Names the first column left without a field: with 10 columns and 8 fields that is header[8],
    // the ninth. Checking the counts before RowInputs means that a cell RowInputs finds absent can
    // only be a column the header lacks.
    if (fields.size() < header.size()) row.Fail(ColumnKey(header[fields.size()]), "no field (" + counts + ")");
    if (fields.size() > header.size())
      row.Fail("a field after the last column " + ColumnKey(header.back()) + " (" + counts + ")");
    // Assigned only once RowInputs has returned, so a row that fails halfway leaves no partial
    // inputs behind.
    result.inputs = RowInputs(ProgramOf(program), row, flags);
  } catch (const tRowFault& fault) {
    result.inputs.clear();
    result.error = fault.message;
  }
  return result;
}
