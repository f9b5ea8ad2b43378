// The parsers of the worksheet's texts, the validators of the checked values
// and the input line of a report: what a request reads, in the window and
// without it.
//
// Every routine that rejects an input tells the user itself, in a modal
// warning box with an OK button (platform::ShowMessage), before it returns.
#pragma once

#include <cstdint>
#include <string>

// True when the latest ParseNumber or ReadNumericField call rejected its text.
extern bool InputErrorFlag;

// Lenient parser for matrix and grid cells: blanks are skipped, "," is a
// decimal point, empty text is 0. Rejects with the invalid-entry warning.
double ParseNumber(const std::string& text);

// Strict parser for a numbered input field: empty text and "," are rejected,
// with a message naming the label.
double ReadNumericField(const std::string& text, const std::string& label);

// ReadNumericField for a value that must be typed: a text of blanks only
// counts as empty (the empty-field message), and a text without any digit,
// such as a lone "-" or ".", is rejected with the rejection message, instead
// of both reading as 0. Used by the worksheet's field and grid-cell checks.
double ReadNumericEntry(const std::string& text, const std::string& label);

// a to the power n by repeated multiplication in double precision, exact
// while the power is (10^n up to n = 22, so the place value of every
// decimal a parser reads up to the ninth is what it always was); 1 for
// n <= 0. It never wraps, and a power beyond the double range is infinity
// without an overflow fault, so a digit that far after the point adds 0.
double PowerOfInt(std::int32_t a, std::int32_t n);

// Validators: true when x passes, else a warning box naming the label and
// value, and false.
bool CheckCorrelation(const std::string& label, double x);
bool CheckStandardDeviation(const std::string& label, double x);
// The sample-size checks also refuse a whole number above 2147483647, which
// the 32-bit count of the analyses cannot hold.
bool CheckSampleSize(const std::string& label, double x);
bool CheckCovariateCount(const std::string& label, double x);
bool CheckSampleSizeOver4(const std::string& label, double x);

// One line of the " INPUTS:" block: " <label before its last colon>= <value>".
std::string FormatInputLine(const std::string& label, const std::string& value);
