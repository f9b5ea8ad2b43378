#!/usr/bin/python3
"""Reference values of tests/numerics/kernels_tests.cpp: log-gamma,
the regularized incomplete gamma function P(a, x) and the regularized
incomplete beta function I_x(a, b)."""
import math

from scipy import special

print("LogGammaAgainstKnownValues (math.lgamma):")
for x in (3.3, 10, 123.4):
    print(f"  {{{x}, {math.lgamma(x)!r}}}")

print("IncompleteGammaP (scipy.special.gammainc(a, x)), as {x, a, expected}:")
for x, a in ((0.3, 0.5), (2.1, 3.7), (60, 50)):
    print(f"  {{{x}, {a}, {special.gammainc(a, x)!r}}}")

print("IncompleteBeta (scipy.special.betainc(a, b, x)), as {x, a, b, expected}:")
for x, a, b in ((0.3, 2.5, 4), (0.9, 0.5, 7), (0.01, 30, 0.5)):
    print(f"  {{{x}, {a}, {b}, {special.betainc(a, b, x)!r}}}")
