#include "numerics/distrib.h"
tT_distribution::tT_distribution(long double) : OwnedNormal(0, 1), OwnedGamma(0.5L, 1) {}
bool tT_distribution::SetParameters(long double, long double, long double) { return true; }
long double tT_distribution::Density(long double) const { return 0; }
long double tT_distribution::Cdf(long double) const { return 0; }
bool tT_distribution::HasMean() const { return true; }
bool tT_distribution::HasVariance() const { return true; }
long double tT_distribution::Mean() const { return 0; }
long double tT_distribution::Variance() const { return 0; }
long double tT_distribution::RandomValue() const { return 0; }
tNon_central_t_distribution::tNon_central_t_distribution(long double df, long double) : OwnedT(df) {}
bool tNon_central_t_distribution::SetParameters(long double, long double, long double) { return true; }
long double tNon_central_t_distribution::Density(long double) const { return 0; }
long double tNon_central_t_distribution::Cdf(long double) const { return 0; }
bool tNon_central_t_distribution::HasMean() const { return true; }
bool tNon_central_t_distribution::HasVariance() const { return true; }
long double tNon_central_t_distribution::Mean() const { return 0; }
long double tNon_central_t_distribution::Variance() const { return 0; }
