#include "matrix/matrix_handling.h"
void InvertMatrix(const tMatrix& A, int n, tMatrix& B) {}
void CholeskyDecompose(int n, tMatrix& A) {}
bool IsPositiveDefinite(int n, const tMatrix& A) { return false; }
void KroneckerProduct(const tMatrix& A, const tMatrix& B, int ra, int ca, int rb, int cb, tMatrix& K,
                      int& rowsK, int& colsK, bool& ok) {}
void Cholesky2x2(const tMatrix& A, tMatrix& L) {}
