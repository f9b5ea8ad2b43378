#include "numerics/distrib.h"
bool tDistribution::SetParameters(long double, long double, long double) { return true; }
bool tDistribution::InSupport(long double) const { return true; }
long double tDistribution::Density(long double) const { return 0; }
long double tDistribution::PointMass(long double) const { return 0; }
long double tDistribution::Cdf(long double) const { return 0; }
long double tDistribution::IntervalProbability(long double, long double) const { return 0; }
bool tDistribution::HasMean() const { return true; }
bool tDistribution::HasVariance() const { return true; }
long double tDistribution::StandardDeviation() const { return 0; }
long double tDistribution::RandomValue() const { return 0; }
long double tContinuous_distribution::Quantile(const long double&) const { return 0; }
tNormal_distribution::tNormal_distribution(long double, long double) {}
bool tNormal_distribution::SetParameters(long double, long double, long double) { return true; }
long double tNormal_distribution::Density(long double) const { return 0; }
long double tNormal_distribution::Cdf(long double) const { return 0; }
long double tNormal_distribution::Mean() const { return 0; }
long double tNormal_distribution::Variance() const { return 0; }
long double tNormal_distribution::RandomValue() const { return 0; }
tGamma_distribution::tGamma_distribution(long double, long double) {}
tGamma_distribution::tGamma_distribution(tBoundsOnly) {}
bool tGamma_distribution::SetParameters(long double, long double, long double) { return true; }
bool tGamma_distribution::InSupport(long double) const { return true; }
long double tGamma_distribution::Density(long double) const { return 0; }
long double tGamma_distribution::Cdf(long double) const { return 0; }
long double tGamma_distribution::Mean() const { return 0; }
long double tGamma_distribution::Variance() const { return 0; }
long double tGamma_distribution::RandomValue() const { return 0; }
tChi_square_distribution::tChi_square_distribution(long double) : tGamma_distribution(tBoundsOnly{}) {}
bool tChi_square_distribution::SetParameters(long double, long double, long double) { return true; }
tUniform_distribution::tUniform_distribution(long double, long double) {}
bool tUniform_distribution::SetParameters(long double, long double, long double) { return true; }
long double tUniform_distribution::Density(long double) const { return 0; }
long double tUniform_distribution::Cdf(long double) const { return 0; }
long double tUniform_distribution::Mean() const { return 0; }
long double tUniform_distribution::Variance() const { return 0; }
long double tUniform_distribution::RandomValue() const { return 0; }
