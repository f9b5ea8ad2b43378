/*
 * Turns the text of a printed report into one row of a summary table by matching its lines against
 * regular expressions. The program name selects a layout, which holds the ordered columns and the
 * rules that fill them. Each rule looks for one line, its captured texts go into a map under their
 * column names, and the row is then read out of that map in column order. A line whose wording or
 * spacing differs from its pattern raises no error; its figures are just not taken.
 */
#include "batch/ReportSummary.h"

#include <map>
#include <regex>

#include "platform/TextFiles.h"

namespace {

// A figure: a number as the reports print them (or whatever else stands in
// its place, such as a non-finite value), without blanks.
const std::string N = "(\\S+)";

// One capture of a line: the column it fills and, for a verdict, the words it
// is told by.
struct tCapture {
  std::string column;
  std::map<std::string, std::string> words;  // empty: the captured text itself
};

// A report line by its pattern (matched against the whole line without its
// trailing blanks), the how-many-th line of that pattern (from 1), and what
// its groups fill.
struct tLineRule {
  std::regex pattern;
  int occurrence;
  std::vector<tCapture> captures;
};

// The columns set the length and order of the row. A capture's column has to be spelled as it is
// here, since a figure stored under another name never reaches the row.
struct tLayout {
  std::vector<std::string> columns;
  std::vector<tLineRule> rules;
};

// The keys repeat the alternatives of the pattern's group word for word. If only one of the two is
// changed, the table shows the captured words in place of yes or no.
const std::map<std::string, std::string> kYesNo = {{"meets", "yes"}, {"does not meet", "no"}};
const std::map<std::string, std::string> kSignificant = {{"statistically", "yes"}, {"not statistically", "no"}};

tLayout OrvandelLayout() {
  tLayout l;
  l.columns = {"p_x", "zcc_x", "zcc_x_lower", "zcc_x_upper", "percent_x", "percent_x_lower", "percent_x_upper",
               "deficit_x", "p_y", "zcc_y", "zcc_y_lower", "zcc_y_upper", "percent_y", "percent_y_lower",
               "percent_y_upper", "deficit_y", "tails", "p_kqwe", "zdcc", "zdcc_lower", "zdcc_upper",
               "percent_kqwe", "percent_kqwe_lower", "percent_kqwe_upper", "significant_kqwe", "p_kqrv",
               "significant_kqrv", "dissociation"};
  for (const std::string task : {"x", "y"}) {
    // Two of the patterns below do not name the task, so its lines are told apart by position: the
    // first match fills the x columns, the second the y columns. The patterns that hold the task
    // letter need only occurrence 1.
    const int occurrence = task == "x" ? 1 : 2;
    const std::string upper = task == "x" ? "X" : "Y";
    l.rules.push_back({std::regex(" Significance test: t = \\S+, df = +\\S+, p\\(one-tailed\\) = " + N),
                       occurrence,
                       {{"p_" + task, {}}}});
    l.rules.push_back({std::regex(" Effect size \\(Z-CC\\) for difference between case and controls \\(plus 95% CI\\) = " +
                                  N + " +\\(" + N + " +to " + N + " \\)"),
                       occurrence,
                       {{"zcc_" + task, {}}, {"zcc_" + task + "_lower", {}}, {"zcc_" + task + "_upper", {}}}});
    // The figure's \S+ could take in the percent sign too, but it gives it back so that the
    // literal % can match: "12.5%" is captured as 12.5.
    l.rules.push_back({std::regex(" case on Task " + upper + " = " + N + "% \\(95% CI = " + N + "% to " + N + "%\\)"),
                       1,
                       {{"percent_" + task, {}}, {"percent_" + task + "_lower", {}}, {"percent_" + task + "_upper", {}}}});
    l.rules.push_back({std::regex(" Dissociations criterion: The case (meets|does not meet) the criterion for a deficit on Task " + upper),
                       1,
                       {{"deficit_" + task, kYesNo}}});
  }
  // One line fills two columns: " Two-tailed probability = 0.031" gives tails "two" and p_kqwe
  // "0.031".
  l.rules.push_back({std::regex(" (One|Two)-tailed probability = " + N), 1,
                     {{"tails", {{"One", "one"}, {"Two", "two"}}}, {"p_kqwe", {}}}});
  l.rules.push_back({std::regex(" Z-DCC = " + N + " \\(95% CI = " + N + " to " + N + " \\)"), 1,
                     {{"zdcc", {}}, {"zdcc_lower", {}}, {"zdcc_upper", {}}}});
  l.rules.push_back({std::regex(" Bayesian point estimate \\(plus 95% CI\\) = " + N + "% \\(95% CI = " + N + "% to " + N + "%\\)"), 1,
                     {{"percent_kqwe", {}}, {"percent_kqwe_lower", {}}, {"percent_kqwe_upper", {}}}});
  // The first criterion on the difference is the Bayesian test's, the second
  // (under the combined criteria) the frequentist one's.
  const std::regex difference(" Dissociations criterion: The difference between the case's standardized scores is (statistically|not statistically)");
  l.rules.push_back({difference, 1, {{"significant_kqwe", kSignificant}}});
  l.rules.push_back({difference, 2, {{"significant_kqrv", kSignificant}}});
  // The (?:one|two) group does not capture, so the p value is group 1; a capturing group there
  // would put "one" or "two" into p_kqrv.
  l.rules.push_back({std::regex(" KQRV t value = \\S+, df = +\\S+, p \\((?:one|two)-tailed\\) = " + N), 1, {{"p_kqrv", {}}}});
  l.rules.push_back({std::regex(" (The case's pattern of performance fulfils the criteria for a STRONG dissociation|"
                                "The case's pattern of performance fulfils the criteria for a dissociation, putatively CLASSICAL|"
                                "The case does not fulfil the criteria for either a strong or classical dissociation)"),
                     1,
                     {{"dissociation",
                       {{"The case's pattern of performance fulfils the criteria for a STRONG dissociation", "strong"},
                        {"The case's pattern of performance fulfils the criteria for a dissociation, putatively CLASSICAL",
                         "classical"},
                        {"The case does not fulfil the criteria for either a strong or classical dissociation", "none"}}}}});
  return l;
}

tLayout FennawayLayout() {
  tLayout l;
  l.columns = {"p_two_tailed", "p_one_tailed", "zdcc", "zdcc_lower", "zdcc_upper",
               "percent", "percent_lower", "percent_upper"};
  l.rules.push_back({std::regex(" Two-tailed probability = " + N), 1, {{"p_two_tailed", {}}}});
  l.rules.push_back({std::regex(" One-tailed probability = " + N), 1, {{"p_one_tailed", {}}}});
  l.rules.push_back({std::regex(" Z-DCC = " + N + " \\(95% Credible Interval = " + N + " to " + N + "\\)"), 1,
                     {{"zdcc", {}}, {"zdcc_lower", {}}, {"zdcc_upper", {}}}});
  // These rules also fill zdcc, but the words in the parentheses differ from those of the interval
  // rule above, so no line can match both.
  for (const std::string side : {"lower", "upper"})
    l.rules.push_back({std::regex(" Z-DCC = " + N + " \\(95% one-sided " + side + " credible limit = " + N + "\\)"), 1,
                       {{"zdcc", {}}, {"zdcc_" + side, {}}}});
  l.rules.push_back({std::regex(" Bayesian point estimate += " + N + "%"), 1, {{"percent", {}}}});
  for (const std::string side : {"lower", "upper"})
    l.rules.push_back({std::regex(" Bayesian 95% " + side + " limit(?: \\(one-sided\\))? += " + N + "%"), 1,
                       {{"percent_" + side, {}}}});
  return l;
}

// Delvaine and Caltharn (Z-CCC), Brenmoor and Quistrel (Z-DCCC).
tLayout CovariateLayout(const std::string& effect) {
  // Any effect other than "Z-CCC" gets the zdccc columns; the same string also goes into the
  // patterns.
  const std::string column = effect == "Z-CCC" ? "zccc" : "zdccc";
  tLayout l;
  l.columns = {"p_one_tailed", "p_two_tailed", column, column + "_lower", column + "_upper",
               "percent", "percent_lower", "percent_upper"};
  l.rules.push_back({std::regex(" One-tailed probability = " + N), 1, {{"p_one_tailed", {}}}});
  l.rules.push_back({std::regex(" Two-tailed probability = " + N), 1, {{"p_two_tailed", {}}}});
  const std::string head = " Effect size \\(" + effect + "\\) = " + N;
  l.rules.push_back({std::regex(head + " \\(95% CI on effect size = " + N + " +to +" + N + "\\)"), 1,
                     {{column, {}}, {column + "_lower", {}}, {column + "_upper", {}}}});
  l.rules.push_back({std::regex(" Bayesian point estimate += " + N + "% \\(95% CI = " + N + "% +to +" + N + "%\\)"), 1,
                     {{"percent", {}}, {"percent_lower", {}}, {"percent_upper", {}}}});
  for (const std::string side : {"lower", "upper"}) {
    // With "lower", an effect size of -1.80 and a limit of -2.50 fill the effect column and its
    // _lower column, and this rule leaves _upper unset.
    l.rules.push_back({std::regex(head + " \\(95% " + side + " Credible Limit on effect size = " + N + "\\)"), 1,
                       {{column, {}}, {column + "_" + side, {}}}});
    l.rules.push_back({std::regex(" Bayesian point estimate += " + N + "% \\(95% " + side + " Credible Limit = " + N + "%\\)"), 1,
                       {{"percent", {}}, {"percent_" + side, {}}}});
  }
  return l;
}

const tLayout& LayoutOf(const std::string& program) {
  // Built at the first call and kept until the program ends, so the patterns are compiled once and
  // the returned reference stays valid.
  static const std::map<std::string, tLayout> layouts = {
      {"orvandel", OrvandelLayout()},          {"fennaway", FennawayLayout()},
      {"delvaine", CovariateLayout("Z-CCC")},  {"caltharn", CovariateLayout("Z-CCC")},
      {"brenmoor", CovariateLayout("Z-DCCC")}, {"quistrel", CovariateLayout("Z-DCCC")},
  };
  // An unknown program name gets this empty layout, and so no columns and an empty row.
  static const tLayout none;
  const auto found = layouts.find(program);
  return found == layouts.end() ? none : found->second;
}

}  // namespace

std::vector<std::string> SummaryColumns(const std::string& program) { return LayoutOf(program).columns; }

std::vector<std::string> SummaryFigures(const std::string& program, const std::string& report) {
  const tLayout& layout = LayoutOf(program);
  std::map<std::string, std::string> figures;
  std::vector<std::string> lines = platform::SplitLines(report);
  // The patterns must match to the end of the line, so trailing spaces would defeat them. For a
  // line of spaces only, find_last_not_of gives npos, which wraps to 0 when 1 is added, and the
  // whole line is erased.
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  for (const tLineRule& rule : layout.rules) {
    int seen = 0;
    for (const std::string& line : lines) {
      std::smatch match;
      // The || leaves seen alone for a line that does not match, so it counts matches only. With
      // occurrence 2, the first match makes seen 1 and is passed over, and the second makes it 2
      // and is used. With fewer matches the rule gives nothing.
      if (!std::regex_match(line, match, rule.pattern) || ++seen < rule.occurrence) continue;
      for (std::size_t i = 0; i < rule.captures.size(); ++i) {
        const tCapture& capture = rule.captures[i];
        // Group 0 is the whole line, so capture i takes group i + 1; a rule has to list its
        // captures in the order of its groups.
        std::string value = match[i + 1].str();
        if (!capture.words.empty()) {
          const auto word = capture.words.find(value);
          value = word == capture.words.end() ? value : word->second;
        }
        figures.emplace(capture.column, value);  // the first rule that gives a column holds
      }
      break;
    }
  }
  std::vector<std::string> row;
  for (const std::string& column : layout.columns) {
    const auto figure = figures.find(column);
    row.push_back(figure == figures.end() ? std::string() : figure->second);
  }
  return row;
}
