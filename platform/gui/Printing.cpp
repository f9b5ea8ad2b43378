/*
 * Prints text line by line through a replaceable service. The two Qt printers differ only in where
 * the output goes and share PrintOn, so paper and PDF follow the same layout rules; the recording
 * one stores its arguments and draws nothing. The service in use is a single shared pointer, never
 * null.
 */
#include "platform/gui/Printing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"
#include "platform/TextFiles.h"
#include "platform/gui/Controls.h"

namespace platform {

namespace {

DefaultPrinter defaultPrinter;
PrintService* current = &defaultPrinter;

// Lays the lines out on the printer's pages: top to bottom, a new page when
// the next line would not fit, clipped at the right edge of the page.
void PrintOn(QPrinter& printer, const std::string& text, const std::string& fontFamily, int pointSize) {
  printer.setDocName("Report");
  QPainter painter;
  if (!painter.begin(&printer)) throw Exception("The print job could not be started.");
  QFont font = NamedFont(fontFamily, pointSize);
  painter.setFont(font);
  // Measured for the printer, not the screen, because y and the page size are in the printer's own
  // pixels.
  const QFontMetrics metrics(font, &printer);
  const QRect page = painter.viewport();
  const int lineHeight = metrics.lineSpacing();
  int y = 0;
  for (const std::string& line : SplitLines(text)) {
    // With a page 1000 high and lines of 300, lines go at 0, 300 and 600; a fourth would end at
    // 1200, so it opens a new page. The y > 0 test keeps a line taller than the page from leaving
    // a blank page before it.
    if (y > 0 && y + lineHeight > page.height()) {
      printer.newPage();
      y = 0;
    }
    painter.drawText(QRect(0, y, page.width(), lineHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromStdString(line));
    y += lineHeight;
  }
  painter.end();
}

}  // namespace

void SetPrintService(PrintService* service) noexcept { current = service ? service : &defaultPrinter; }
PrintService& Printer() noexcept { return *current; }

void DefaultPrinter::PrintText(const std::string& text, const std::string& fontFamily, int pointSize) {
  // Qt's code may raise floating-point flags; the caller's stay as they were.
  const FloatingPointFlagsSaver flags;
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) throw Exception("There is no default printer.");
  QPrinter printer(info, QPrinter::HighResolution);
  PrintOn(printer, text, fontFamily, pointSize);
}

void PdfPrinter::PrintText(const std::string& text, const std::string& fontFamily, int pointSize) {
  const FloatingPointFlagsSaver flags;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path_));
  PrintOn(printer, text, fontFamily, pointSize);
}

// The earlier service is saved before the switch, so nested recorders must be destroyed in reverse
// order.
RecordingPrinter::RecordingPrinter() : previous_(&Printer()) { SetPrintService(this); }
RecordingPrinter::~RecordingPrinter() { SetPrintService(previous_ == this ? nullptr : previous_); }

void RecordingPrinter::PrintText(const std::string& text, const std::string& fontFamily, int pointSize) {
  jobs.push_back({text, fontFamily, pointSize});
}

}  // namespace platform
