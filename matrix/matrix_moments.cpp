#include "matrix/matrix_handling.h"
void ExtractSubMatrix(const tMatrix& A, int n, const tSelection_mask& mask, tMatrix& B) {}
void PartitionMatrix(const tMatrix& A, int n, int k, tMatrix& S11, tMatrix& S12, tMatrix& S21, tMatrix& S22) {}
void CovarianceFromCorrelation(const tMatrix& R, int n, const tVector& sd, tMatrix& S) {}
void CorrelationFromCovariance(const tMatrix& S, int n, tMatrix& R, tVector& sd) {}
void SSCPFromCorrelation(const tMatrix& R, int n, int m, const tVector& sd, tMatrix& A) {}
void CovarianceFromSSCP(const tMatrix& A, int n, int m, tMatrix& C) {}
void ConditionalMoments(int n, int k, const tMatrix& R, const tVector& sd, const tVector& mean, const tVector& x,
                        tMatrix& condCov, tVector& condMean) {}
