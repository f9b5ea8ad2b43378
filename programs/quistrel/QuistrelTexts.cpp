/*
 * Supplies the fixed wording Quistrel shows. The program's main hands the title and the
 * saved-inputs name to the worksheet program. The description is put together once at start-up
 * from Quistrel's own sentences and two passages shared with the other covariate difference
 * program.
 */
#include "programs/quistrel/QuistrelTexts.h"

#include "request/CovariateDifferenceRequest.h"

const char* const QuistrelTitle =
    "Quistrel.exe: Bayesian test for a standardized difference in the sngle case controlling for "
    "covariate(s)";
const char* const QuistrelSavedInputsFile = "Quistrel.txt";

// Entry 0 is the caption of Label1, so label k is found at index k - 1.
const char* const QuistrelLabels[8] = {
    "Number of control participants (N) :",
    "Number of covariates :",
    "Total sample size (n) for the normative sample:",
    "Individual's test score:",
    "Input 5",
    "Input 6 :",
    "Input 7 :",
    "Input 8 :",
};

// The leading std::string makes each + a string concatenation, since two character pointers cannot
// be added. Both shared passages are pointers to literals, set before any dynamic initialization,
// so the order in which source files are initialized does not matter here.
const std::string QuistrelDescription =
    std::string("Quistrel.exe") + DifferenceDescriptionPurpose +
    "Quistrel takes the raw data of the controls on the two tasks and on the covariates, together with "
    "the case's scores. A companion program, Brenmoor.exe, performs the same analysis from summary "
    "statistics (means, standard deviations and correlations). Preparing the data file: the data must be "
    "in a plain text file, in columns separated by a single space (not a comma or a tab). The first "
    "column holds the scores on Task Y1, the second the scores on Task Y2, and each further column the "
    "scores on one covariate, so that with one covariate there are three columns. The first n rows hold "
    "the n controls and the last row (row n + 1) holds the case. Use a point as the decimal separator. "
    "The numbers of rows and columns must match the numbers entered on the worksheet: a file with "
    "missing values is refused, while rows or values beyond those requested are ignored. Running the "
    "program: enter the number of controls and the number of covariates (not counting the two tasks) and "
    "click \"Compute\". The program then asks for the data file; it reproduces the data it has read in "
    "the report so that you can check they were read correctly. " +
    DifferenceDescriptionRunning +
    " Each new analysis reads the data file afresh, so a corrected file can be analysed again at once. "
    "(10/02/2011)";
