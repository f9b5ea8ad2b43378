#include "matrix/matrix_handling.h"
void FillMissingData(tData_matrix& X) {}
bool HasMissingData(int rows, int cols, const tData_matrix& X) { return false; }
void GetDataRow(const tData_matrix& X, int row, int count, tVector& v) {}
void ColumnMeans(const tData_matrix& X, int rows, int cols, tVector& m) {}
void CentreData(const tData_matrix& X, int rows, int cols, tData_matrix& D) {}
void TransposeDataMatrix(const tData_matrix& X, int rows, int cols, tTransposed_data_matrix& T) {}
void MultiplyTransposedData(const tTransposed_data_matrix& T, const tData_matrix& X, int p, int n, tMatrix& C) {}
void SSCPFromData(const tData_matrix& X, int rows, int cols, tMatrix& A) {}
void CorrelationsFromData(const tData_matrix& X, int n, int p, tMatrix& R, tVector& means, tVector& sds) {}
