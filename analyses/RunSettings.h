// The Monte Carlo settings every analysis of the six programs runs with: the
// number of posterior draws and the level of the credible (and, in Orvandel,
// the classical) intervals.
#pragma once

constexpr int AnalysisIterations = 1000000;
constexpr int AnalysisConfidenceLevel = 95;
