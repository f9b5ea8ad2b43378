/*
 * Supplies the constant texts that main and the worksheet's settings read: main hands the title
 * and the saved-inputs file name to RunWorksheetProgram, and Settings copies the description.
 * Including the header is needed for linking, because a const at namespace scope is private to its
 * source file unless an extern declaration comes first. The description states behaviour that
 * tFennawayProgram carries out, namely the standardized test, calibrated prior and two-sided
 * limits as defaults and the prior forced by the unstandardized test, so a change there has to be
 * matched in the wording.
 */
#include "programs/fennaway/FennawayTexts.h"

// The worksheet's description: what the program does and how to use it.
const std::string FennawayDescription =
    "Fennaway is one of six programs that accompany the 2011 paper by Pellinor, Morwick and "
    "Tessaly cited at the head of every report. It does not allow for covariates; to compare "
    "the case with the controls while controlling for other variables, use one of the other "
    "programs of the suite, for example Brenmoor. Fennaway upgrades Loramet, the program that"
    " accompanied the 2010 paper by Pellinor, Morwick and Quennel. Its purpose is to test "
    "whether the difference between a case's scores on two tasks, X and Y, is significantly "
    "different from the differences found in a control sample described by its means, "
    "standard deviations, the correlation between the tasks and its size. It gives the effect"
    " size for the difference between the case and the controls (Z-DCC) with its 95% credible"
    " interval, and a point and interval estimate of the percentage of the control population"
    " expected to show a larger difference than the case. The control means and standard "
    "deviations of the two tasks will usually differ, so the case's scores must almost always"
    " be standardized before they are compared (the problem is set out in a 2009 paper); the "
    "Bayesian standardized difference test (KQWE) then applies. An unstandardized difference "
    "is appropriate only when the two tasks are measured on the same scale and their control "
    "means and standard deviations are alike. Use the radio buttons to choose between the "
    "standardized and the unstandardized difference test; the standardized test is the "
    "default. What is new compared with Loramet is a prior calibrated so that the test has "
    "frequentist properties. We recommend it, and it is selected when the program starts; the"
    " standard (Jeffreys) prior is still offered. With the unstandardized test the "
    "standard-theory prior already gives frequentist properties, so that prior is used "
    "whenever the unstandardized test is chosen. You may also ask for two-sided 95% credible "
    "limits (the default) or for a one-sided lower or upper limit. The Bayesian test draws "
    "one million samples from the posterior, and the same inputs always give the same "
    "results. The statistics of the control sample are saved when you compute and read back "
    "the next time the program is run, for use with further cases; only the case's two scores"
    " then need to be entered. Press the Clear Data button to enter data for a new control "
    "sample. Notes typed into the notes field are copied into the head of the report. The "
    "results appear in a separate window, where they can be viewed on screen, printed, or "
    "saved to a text file. (10/02/2011)";

// The title and the file name are pointers to literals and are ready before any constructor runs.
// The description is a std::string built during start-up, so a static object in another source
// file must not read it from its constructor. Its adjacent literals are joined without a
// separator, which is why a blank stands at one side of every break between words.
const char* const FennawayTitle =
    "Fennaway.EXE: Bayesian inferential methods for the difference between a case's scores on two tasks";
// Not named after the program, on purpose: renaming it would lose the inputs users have saved.
const char* const FennawaySavedInputsFile = "saltmere.txt";
