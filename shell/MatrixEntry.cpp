// The matrix entry dialog.
#include "Metrics_Papers.h"

tMatrix_size EntryMatrixSize;
bool MatrixEntryCancelled = false;

class TSqMatFrm : public QDialog {};

MatrixButton::MatrixButton(TSqMatFrm* owner) : owner_(owner) {}
void MatrixButton::Click() {}
ClearMatrixButton::ClearMatrixButton(TSqMatFrm* owner) : owner_(owner) {}
void ClearMatrixButton::Click() {}
ReturnMatrixButton::ReturnMatrixButton(TSqMatFrm* owner) : owner_(owner) {}
void ReturnMatrixButton::Click() {}

void ShowSquareMatrixForm(tEntry_matrix&, tMatrix_size, const std::string&, const std::string&, const std::string&,
                          QWidget*, bool) {}
