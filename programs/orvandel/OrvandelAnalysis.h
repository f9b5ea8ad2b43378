// Orvandel's analysis without the windows: the classical tests for a deficit
// on each task, the Bayesian standardized difference test, the optional
// frequentist revised difference test, the deficit decisions, the
// dissociation criteria and the report lines that follow " INPUTS:".
//
// The worksheet's Compute handler reads and checks the eight fields, fills
// tOrvandel_inputs and tOrvandel_options from the worksheet and calls
// RunOrvandelAnalysis, then AppendOrvandelReport writes the lines after the
// report head.
#pragma once

#include <string>
#include <vector>

#include "engines/Bayes_Engines.h"
#include "numerics/distrib.h"
#include "platform/ReportLines.h"

// 1 for the Bayesian criteria, 2 for the combined Bayesian/frequentist
// criteria; set at every request before any test runs.
extern int CriteriaMode;

// The eight inputs of one request, as read from the fields.
struct tOrvandel_inputs {
  double MeanX = 0, SDX = 0, MeanY = 0, SDY = 0, Correlation = 0;
  double SampleSize = 0;  // N, whole and above 2 after the field checks
  int n = 0;              // N with its fractional part cut off
  double CaseX = 0, CaseY = 0;
};

// The three option groups of the worksheet.
struct tOrvandel_options {
  bool Combined = false;    // RadioButton2: combined Bayesian/frequentist criteria
  bool OneTailed = false;   // radio_one_tail (else radio_two_tail)
  bool Calibrated = true;   // item 0 of Prior_Radio (else standard theory)
};

enum class tDissociation { Strong, Classical, None };

// Everything one request computes and the report shows.
struct tOrvandel_outcome {
  // Classical test of the case against the controls, per task.
  long double TX = 0, PTwoX = 0, POneX = 0, PercentBelowX = 0;
  long double TY = 0, PTwoY = 0, POneY = 0, PercentBelowY = 0;
  long double PercentLowerX = 0, PercentUpperX = 0;
  long double PercentLowerY = 0, PercentUpperY = 0;
  tCase_score_result FullX{}, FullY{};
  // Revised standardized difference test (combined criteria only).
  long double KqrvT = 0, KqrvPTwo = 0, KqrvPOne = 0;
  tBayes_results Bayes{};
  double ZX = 0, ZY = 0;
  bool DeficitX = false, DeficitY = false;
  bool Significant = false;
  tDissociation Verdict = tDissociation::None;
};

// A deficit: one-tailed p below 0.05 with the case below the control mean
// (both strict).
bool MeetsDeficitCriterion(long double t, long double pOneTailed);

// The difference counts as significant when the Bayesian p of the chosen tail
// is below 0.05 and, under the combined criteria, the frequentist p too.
bool DifferenceIsSignificant(int criteriaMode, long double pBayes, long double pRevised);

tDissociation ApplyDissociationCriteria(bool deficitX, bool deficitY, bool significant);

// Sets CriteriaMode and runs every test in order. Errors of the distribution
// routines and floating-point faults pass to the caller.
void RunOrvandelAnalysis(const tOrvandel_inputs& in, const tOrvandel_options& opt,
                         tOrvandel_outcome& out);

// Appends the report lines after " INPUTS:" (62 under the Bayesian criteria,
// 69 under the combined ones). Formatting a value that is not finite raises
// platform::EInvalidOp with the lines before it appended, so the caller
// builds them into a record of its own before they reach the results memo.
void AppendOrvandelReport(platform::ReportLines& r, const tOrvandel_inputs& in, const tOrvandel_options& opt,
                          const tOrvandel_outcome& out);
