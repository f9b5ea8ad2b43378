// The covariate count limits are in request/CovariateCountLimits.h; this
// header only forwards to it, for the includes not yet moved there.
#pragma once

#include "request/CovariateCountLimits.h"
