#include "matrix/matrix_handling.h"
void QuickSortExtended(int lo, int hi, long double a[]) {}
void QuickSortDouble(int lo, int hi, double a[]) {}
