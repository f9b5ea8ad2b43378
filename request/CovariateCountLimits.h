// The limits on the number of covariates in the covariate programs' worksheet
// and the summary grid's sizes that follow from them.
#pragma once

// The most covariates an analysis takes: CheckCovariateCount accepts 1 to
// this many. A request's sample size (and, in Brenmoor and Quistrel, its
// prior) can allow fewer: MaxCovariateCount (engines/Bayes_Engines.h).
constexpr int CovariateCountLimit = 5;

// Rows of the summary grid that get a default name: the two tasks and the
// covariates of the largest analysis in Brenmoor; Delvaine, with one task,
// names one covariate more than an analysis takes.
constexpr int DefaultRowNameCount = CovariateCountLimit + 2;

// The largest value the covariate field of the summary grid takes while the
// user types (a larger one is set back to it, "Maximum size of grid is 12
// rows."); the grid then has this many rows plus its task rows. It is a limit
// on the field, not on an analysis: Compute holds the count to
// CovariateCountLimit.
constexpr int CovariateFieldLimit = 12;
