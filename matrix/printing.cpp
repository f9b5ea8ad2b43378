// Listings of matrices appended to a report, one line per row.
#include "matrix/matrix_handling.h"
#include "platform/Formatting.h"
#include "platform/ReportLines.h"

// Both routines append a title, one formatted line per row and a closing blank line to the
// caller's report; a size of zero leaves just the title and blank line.
void PrintMatrix(const tMatrix& A, int n, const std::string& title, platform::ReportLines& memo) {
  memo.Append(title);
  for (int r = 1; r <= n; ++r) {
    std::string line = "   ";
    for (int c = 1; c <= n; ++c) line += platform::Format("%5.5f   ", {A(r, c)});
    memo.Append(line);
  }
  memo.Append("");
}

void PrintDataMatrix(const tData_matrix& X, int rows, int cols, const std::string& title,
                     platform::ReportLines& memo) {
  memo.Append(title);
  for (int r = 1; r <= rows; ++r) {
    std::string line = "   ";
    // The row number is padded to four places, so row 7 starts "[   7]:" and columns stay aligned
    // up to row 9999.
    line += platform::Format("[%4d", {r});
    line += "]:  ";
    for (int c = 1; c <= cols; ++c) line += platform::Format("%12.5f   ", {X(r, c)});
    memo.Append(line);
  }
  memo.Append("");
}
