#include "matrix/matrix_handling.h"
void PrintMatrix(const tMatrix& A, int n, const std::string& title, platform::ReportLines& memo) {}
void PrintDataMatrix(const tData_matrix& X, int rows, int cols, const std::string& title,
                     platform::ReportLines& memo) {}
