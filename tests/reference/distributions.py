#!/usr/bin/python3
"""Reference values of tests/numerics/distributions_tests.cpp: quantiles
and distribution functions of the normal and gamma distributions. The
suite's gamma distribution takes the shape and the rate (scipy: the shape
and scale = 1 / rate)."""
from scipy import special, stats

print("QuantileInvertsTheCdf (scipy.stats ppf):")
print(f"  normal(0, 1).Quantile(0.975) = {stats.norm.ppf(0.975)!r}")
print(f"  gamma(3.7, 2).Quantile(0.3) = {stats.gamma.ppf(0.3, 3.7, scale=1 / 2)!r}")

print("Normal (scipy.stats.norm.cdf):")
print(f"  normal(0, 1).Cdf(1.96) = {stats.norm.cdf(1.96)!r}")

print("Gamma (scipy.special.gammainc):")
print(f"  gamma(3.7, 1).Cdf(2.1) = {special.gammainc(3.7, 2.1)!r}")
