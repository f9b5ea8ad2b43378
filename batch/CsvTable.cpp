#include "batch/CsvTable.h"

#include <csv.h>

#include <cstring>
#include <memory>

#include "platform/TextFiles.h"

namespace {

// The parser's state between its callbacks. Every CR and LF outside a field
// is reported (CSV_REPALL_NL) so that blank lines are counted in the row
// numbers; the LF of a CR LF pair is not a line of its own.
struct tReading {
  std::vector<tCsvRow> rows;
  std::vector<std::string> fields;
  int line = 1;            // the number of the row being read
  int lastEnd = 0;         // the character that ended the previous row
  bool fieldsSeen = false; // the current row has a field
};

void OnField(void* text, std::size_t length, void* data) {
  auto& r = *static_cast<tReading*>(data);
  r.fields.emplace_back(static_cast<const char*>(text), length);
  r.fieldsSeen = true;
}

void OnRowEnd(int end, void* data) {
  auto& r = *static_cast<tReading*>(data);
  if (!r.fieldsSeen) {
    // A line end outside any row: the LF of a CR LF, or a blank line.
    if (!(end == CSV_LF && r.lastEnd == CSV_CR)) ++r.line;
    r.lastEnd = end;
    return;
  }
  r.rows.push_back({r.line, std::move(r.fields)});
  r.fields.clear();
  r.fieldsSeen = false;
  r.lastEnd = end;
  // A row ended by CR or LF: the next line starts after that end (its LF,
  // for CR LF, comes as an empty row end and is skipped above).
  ++r.line;
}

}  // namespace

char DetectDelimiter(const std::string& text) {
  std::size_t start = platform::StartsWithByteOrderMark(text) ? sizeof platform::Utf8ByteOrderMark - 1 : 0;
  int commas = 0, semicolons = 0;
  for (std::size_t i = start; i < text.size() && text[i] != '\r' && text[i] != '\n'; ++i) {
    if (text[i] == ',') ++commas;
    if (text[i] == ';') ++semicolons;
  }
  return semicolons > commas ? ';' : ',';
}

tCsvTable ParseCsv(std::string text, char delimiter) {
  tCsvTable table;
  if (platform::StartsWithByteOrderMark(text)) {
    table.byteOrderMark = true;
    text.erase(0, sizeof platform::Utf8ByteOrderMark - 1);
  }
  table.delimiter = delimiter != 0 ? delimiter : DetectDelimiter(text);

  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0)
    throw tCsvError{"the CSV parser could not start"};
  std::unique_ptr<csv_parser, void (*)(csv_parser*)> owner(&parser, csv_free);
  csv_set_delim(&parser, static_cast<unsigned char>(table.delimiter));

  tReading reading;
  const bool parsed = csv_parse(&parser, text.data(), text.size(), OnField, OnRowEnd, &reading) == text.size() &&
                      csv_fini(&parser, OnField, OnRowEnd, &reading) == 0;
  if (!parsed)
    throw tCsvError{"row " + std::to_string(reading.line) + ": " +
                    (csv_error(&parser) == CSV_EPARSE
                         ? "not valid CSV (a quote inside a field that does not start with one, or a quoted "
                           "field without its closing quote)"
                         : std::string(csv_strerror(csv_error(&parser))))};
  if (reading.rows.empty()) throw tCsvError{"the file is empty: it has no header row"};
  if (reading.rows.front().number != 1)
    throw tCsvError{"row 1 is blank: the header row must be the first line"};
  table.header = std::move(reading.rows.front().fields);
  reading.rows.erase(reading.rows.begin());
  table.rows = std::move(reading.rows);
  return table;
}
