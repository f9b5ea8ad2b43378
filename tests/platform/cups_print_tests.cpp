// Printing on a real default printer: a CUPS queue whose device is a file,
// set up by cups_print_test.sh, which passes the file in SUITE_CUPS_OUTPUT.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <QPrinterInfo>
#include <QTest>

#include "platform/TextFiles.h"
#include "platform/gui/Printing.h"

namespace {

TEST(CupsPrintTest, DefaultPrinterReceivesTheText) {
  const char* output = std::getenv("SUITE_CUPS_OUTPUT");
  if (!output || QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "no CUPS default printer set up";
  platform::DefaultPrinter printer;
  std::string text;
  for (int i = 1; i <= 120; ++i) text += " printed line " + std::to_string(i) + "\r\n";
  printer.PrintText(text, "Courier New", 8);

  // The job is handed to the spooler; wait until its device file is complete.
  const std::string path = output;
  const bool complete = QTest::qWaitFor(
      [&] {
        if (!platform::FileExists(path)) return false;
        return platform::ReadTextFile(path).find("%%EOF") != std::string::npos;
      },
      60000);
  ASSERT_TRUE(complete) << "no job arrived at " << path;
  ASSERT_EQ(std::system(("pdftotext -layout " + path + " " + path + ".txt").c_str()), 0);
  const std::string printed = platform::ReadTextFile(path + ".txt");
  EXPECT_NE(printed.find("printed line 1\n"), std::string::npos);
  EXPECT_NE(printed.find("printed line 120"), std::string::npos);
  EXPECT_GE(std::count(printed.begin(), printed.end(), '\f'), 2);  // more than one page
}

}  // namespace
