#include "matrix/matrix_handling.h"
void AddVectors(int n, const tVector& a, const tVector& b, tVector& c) {}
void FillVector(int n, tVector& v, long double x) {}
void ZeroMatrix(tMatrix& A) {}
void CopyMatrix(const tMatrix& A, int n, tMatrix& B) {}
void AddMatrices(const tMatrix& A, const tMatrix& B, int n, tMatrix& C) {}
void SubtractMatrices(const tMatrix& A, const tMatrix& B, int n, tMatrix& C) {}
void MultiplyMatrices(const tMatrix& A, const tMatrix& B, int n, tMatrix& C) {}
void MultiplyMatricesRect(const tMatrix& A, const tMatrix& B, int m, int p, int q, tMatrix& C) {}
void DivideMatrix(int n, const tMatrix& A, tMatrix& B, double x) {}
void ScaleMatrixInPlace(int n, tMatrix& A, long double x) {}
void ScaleMatrix(int n, const tMatrix& A, tMatrix& B, long double x) {}
void ScaleMatrixRect(int rows, int cols, const tMatrix& A, long double x, tMatrix& B) {}
void TransposeMatrix(const tMatrix& A, int n, tMatrix& B) {}
void TransposeMatrixRect(const tMatrix& A, int rows, int cols, tMatrix& B) {}
void MultiplyMatrixVector(const tMatrix& A, int n, const tVector& x, tVector& y) {}
void MultiplyMatrixVectorRect(const tMatrix& A, int rows, int cols, const tVector& x, tVector& y) {}
void GetMatrixColumn(const tMatrix& A, int j, tVector& v) {}
long double DotProduct(int n, const tVector& a, const tVector& b) { return 0; }
void ScaleVector(int n, const tVector& v, tVector& w, long double x) {}
