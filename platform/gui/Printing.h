// Printing plain text lines as on a text device: one font and size, lines from
// the top of the page down, a new page when a page is full, long lines clipped
// at the right margin.
#pragma once

#include <string>
#include <vector>

namespace platform {

class PrintService {
public:
  virtual ~PrintService() = default;
  // Prints the text (split at CR LF, LF or CR) as one print job. Raises
  // platform::Exception when the job cannot be started (no printer).
  virtual void PrintText(const std::string& text, const std::string& fontFamily, int pointSize) = 0;
};

// Installs a service (not owned); nullptr puts back the default printer.
void SetPrintService(PrintService* service) noexcept;
PrintService& Printer() noexcept;

// The system's default printer; with none installed, raises
// platform::Exception("There is no default printer.").
class DefaultPrinter : public PrintService {
public:
  void PrintText(const std::string& text, const std::string& fontFamily, int pointSize) override;
};

// Prints into a PDF file (tests, and a check of the layout).
class PdfPrinter : public PrintService {
public:
  explicit PdfPrinter(std::string path) : path_(std::move(path)) {}
  void PrintText(const std::string& text, const std::string& fontFamily, int pointSize) override;

private:
  std::string path_;
};

// For tests: records the jobs instead of printing. Installs itself while it
// lives.
class RecordingPrinter : public PrintService {
public:
  struct Job {
    std::string text;
    std::string fontFamily;
    int pointSize;
  };
  RecordingPrinter();
  ~RecordingPrinter() override;
  void PrintText(const std::string& text, const std::string& fontFamily, int pointSize) override;
  std::vector<Job> jobs;

private:
  PrintService* previous_;
};

}  // namespace platform
