#!/usr/bin/env python3
"""Reference values of the revised standardized difference test at large n.

Prints the C++ literals of the large-sample table in
tests/numerics/classical_tests.cpp: psi, the positive root of
A psi^4 + B psi^2 + C = 0, with mpmath at 40 digits, and its two-tailed p from
scipy.stats.t.sf on n - 1 degrees of freedom. Scores: control means 100, SDs
15, r = 0.6, case 100 on Y and 100 - 15 y on X.
"""
import mpmath as mp
from scipy import stats

mp.mp.dps = 40

for n, y in ((100000, "0.001"), (1000000, "0.01"), (1000000, "0.001")):
    nn, r = mp.mpf(n), mp.mpf("0.6")
    xx = 100 - 15 * float(y)  # the case's score as the test passes it, in double
    yy = (mp.mpf(xx) - 100) / 15
    a = (1 - r * r) * (1 + r)
    b = (4 * (nn - 1) ** 2 + 4 * (1 + r) * (nn - 1) + (1 + r) * (5 + r)) * (1 - r)
    c = (nn - 1) ** 2 * nn / (nn + 1) * (-2 * yy * yy)
    psi = mp.sqrt(-2 * c / (mp.sqrt(b * b - 4 * a * c) + b))
    print("{%d, %s, %sL, %sL}," % (n, repr(xx), mp.nstr(psi, 17),
                                   repr(float(2 * stats.t.sf(float(psi), n - 1)))))
