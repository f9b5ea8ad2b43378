// Reading a table of cases from CSV text as spreadsheets export it: RFC 4180
// quoting (through libcsv, in its strict mode), a UTF-8 byte-order mark, CR
// LF, LF or CR line ends, and a comma or a semicolon as the delimiter.
#pragma once

#include <string>
#include <vector>

struct tCsvRow {
  int number = 0;  // the row's number as a spreadsheet shows it: the header is row 1
  std::vector<std::string> fields;
};

struct tCsvTable {
  char delimiter = ',';
  bool byteOrderMark = false;  // the text began with a UTF-8 byte-order mark
  std::vector<std::string> header;
  std::vector<tCsvRow> rows;  // the rows after the header; blank lines are skipped (but counted)
};

// The delimiter of the header line (the first line): ';' when it holds more
// semicolons than commas, else ','.
char DetectDelimiter(const std::string& text);

// Parses the text with the delimiter (0: detect it from the header line).
// A malformed text (a quote inside an unquoted field, an unterminated quoted
// field) or a text without a header raises tCsvError naming the row.
tCsvTable ParseCsv(std::string text, char delimiter);

struct tCsvError {
  std::string message;
};
