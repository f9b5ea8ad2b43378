// A batch of 100 Delvaine cases against 100 single Computes of the same
// cases. The batch runs its cases one after another, each computation on
// every core, so the batch should take about 100 times one Compute; these
// benchmarks show how close it comes.
//
//   BM_DelvaineBatch100      RunBatch on a table of 100 rows (the rows of
//                            docs/examples/delvaine.csv repeated with their
//                            own ids) into a temporary folder
//   BM_DelvaineRequests100   the same 100 inputs, one request at a time, by
//                            the headless runner
//   BM_DelvaineWindow100     the same 100 inputs typed into the worksheet
//                            window (offscreen) and computed there, one
//                            Compute after another in one program start
//
// Each iteration is 100 cases (some seconds), so each runs once per
// repetition; the three alternate within every repetition round.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "batch/Batch.h"
#include "batch/CaseColumns.h"
#include "batch/CsvTable.h"
#include "platform/Messages.h"
#include "platform/TextFiles.h"
#include "platform/gui/Application.h"
#include "platform/gui/Modal.h"
#include "programs/delvaine/Delvaine.h"
#include "programs/delvaine/DelvaineRequest.h"
#include "programs/delvaine/DelvaineTexts.h"
#include "shell/Metrics_Papers.h"
#include "shell/Template.h"
#include "shell/TemplateResults.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCases = 100;

// The source tree, as the build gives it.
const fs::path kSource = SUITE_SOURCE_DIR;

// The sample table docs/examples/delvaine.csv: its header line, and its rows
// each without its id (from the first comma on, line end included).
struct tSampleTable {
  std::string header;
  std::vector<std::string> rows;
};
const tSampleTable& SampleTable() {
  static const tSampleTable table = [] {
    const fs::path path = kSource / "docs" / "examples" / "delvaine.csv";
    tSampleTable t;
    for (const std::string& line : platform::SplitLines(platform::ReadTextFile(path.string()))) {
      if (t.header.empty()) {
        t.header = line + "\n";
      } else if (!line.empty()) {
        if (line.find(',') == std::string::npos) throw std::runtime_error(path.string() + ": a row without fields");
        t.rows.push_back(line.substr(line.find(',')) + "\n");
      }
    }
    if (t.rows.empty()) throw std::runtime_error(path.string() + ": no cases");
    return t;
  }();
  return table;
}

// A folder of this process's own in the temporary folder, removed at the end.
struct tScratch {
  fs::path folder = fs::temp_directory_path() / ("bench-batch-" + std::to_string(::getpid()));
  tScratch() { fs::create_directories(folder); }
  ~tScratch() { fs::remove_all(folder); }
};
tScratch& Scratch() {
  static tScratch scratch;
  return scratch;
}

// The table of 100 cases: the sample rows in turn, ids C001 to C100.
std::string CasesCsv() {
  const tSampleTable& sample = SampleTable();
  std::string text = sample.header;
  for (int i = 0; i < kCases; ++i) {
    char id[8];
    std::snprintf(id, sizeof id, "C%03d", i + 1);
    text += id;
    text += sample.rows[static_cast<std::size_t>(i) % sample.rows.size()];
  }
  return text;
}

fs::path CasesFile() {
  const fs::path path = Scratch().folder / "cases.csv";
  if (!fs::exists(path)) platform::WriteTextFile(path.string(), CasesCsv());
  return path;
}

// The inputs text of each row, as the batch makes it.
std::vector<std::string> CaseInputsTexts() {
  const tCsvTable table = ParseCsv(CasesCsv(), ',');
  std::vector<std::string> texts;
  for (const tCsvRow& row : table.rows) {
    const tCaseInputs c = CaseInputs("delvaine", table.header, row.number, row.fields, {}, false);
    if (!c.error.empty()) throw std::runtime_error(c.error);
    texts.push_back(c.inputs);
  }
  return texts;
}

void BM_DelvaineBatch100(benchmark::State& state) {
  const fs::path csv = CasesFile();
  const tRequestRunner runner = HeadlessRunner(DelvaineHeadlessProgram());
  for (auto _ : state) {
    const fs::path out = Scratch().folder / "out";
    fs::remove_all(out);
    std::ostringstream err;
    const int status = RunBatch("delvaine", csv, out, tBatchOptions{}, runner, err);
    if (status != 0) state.SkipWithError(("the batch ended with " + std::to_string(status) + ": " + err.str()).c_str());
  }
  state.counters["cases"] = kCases;
}

void BM_DelvaineRequests100(benchmark::State& state) {
  const std::vector<std::string> inputs = CaseInputsTexts();
  const tHeadlessProgram program = DelvaineHeadlessProgram();
  for (auto _ : state) {
    for (const std::string& text : inputs) {
      const tRequestOutcome outcome = RunHeadlessRequest(program, text, Scratch().folder);
      if (!outcome.reported) state.SkipWithError("a request gave no report");
      benchmark::DoNotOptimize(outcome.report.data());
    }
  }
  state.counters["cases"] = kCases;
}

// The words of an inputs line after its keyword: "grid 2 0 100" -> 2, 0, "100".
struct tInputsLine {
  std::string keyword;
  int a = 0, b = 0;
  std::string text;
};
tInputsLine ReadInputsLine(const std::string& line, int numbers) {
  std::istringstream in(line);
  tInputsLine l;
  in >> l.keyword;
  if (numbers > 0) in >> l.a;
  if (numbers > 1) in >> l.b;
  std::getline(in >> std::ws, l.text);
  return l;
}

// Types one inputs text into the worksheet, as the user would: fields, grid
// cells, options, notes; the matrix cells go to the dialog that opens at
// Compute.
void TypeInputs(TfrmTemplate& form, const std::string& text, platform::ScriptedModals& modals) {
  std::vector<std::pair<std::string, std::string>> cells;
  std::vector<std::string> notes;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::string keyword = line.substr(0, line.find(' '));
    if (keyword == "field") {
      const tInputsLine l = ReadInputsLine(line, 1);
      form.Field(l.a)->setText(QString::fromStdString(l.text));
    } else if (keyword == "grid") {
      const tInputsLine l = ReadInputsLine(line, 2);
      form.grdData->SetCells(l.a, l.b, l.text);
    } else if (keyword == "matrix") {
      const tInputsLine l = ReadInputsLine(line, 2);
      cells.emplace_back("mat" + std::to_string(l.a) + "x" + std::to_string(l.b), l.text);
    } else if (keyword == "option") {
      const std::string caption = ReadInputsLine(line, 0).text;
      for (QRadioButton* button : form.findChildren<QRadioButton*>())
        if (button->text().toStdString() == caption) button->click();
    } else if (keyword == "notes") {
      notes.push_back(ReadInputsLine(line, 0).text);
    }
  }
  std::string joined;
  for (std::size_t i = 0; i < notes.size(); ++i) joined += (i ? "\n" : "") + notes[i];
  form.memoComments->setPlainText(QString::fromStdString(joined));
  modals.Then([cells](QDialog& dialog) {
    for (const auto& [name, value] : cells)
      dialog.findChild<QLineEdit*>(QString::fromStdString(name))->setText(QString::fromStdString(value));
    dialog.findChild<QPushButton*>("CloseBtn")->click();
  });
}

void BM_DelvaineWindow100(benchmark::State& state) {
  const std::vector<std::string> inputs = CaseInputsTexts();
  const fs::path folder = Scratch().folder / "window";
  fs::create_directories(folder);
  platform::SetProgramFilePath((folder / "program").string());
  ProgramTitle = DelvaineTitle;
  SavedInputsFileName = DelvaineSavedInputsFile;
  platform::ScriptedMessages messages;
  platform::ScriptedModals modals;
  for (auto _ : state) {
    state.PauseTiming();
    CreateWorksheetWindows(MakeDelvaineProgram());
    frmTemplate->show();
    QApplication::processEvents();
    state.ResumeTiming();
    for (const std::string& text : inputs) {
      TypeInputs(*frmTemplate, text, modals);
      QTest::mouseClick(frmTemplate->cmdCompute, Qt::LeftButton);
      frmTemplateResults->cmdReturn->click();
    }
    state.PauseTiming();
    if (!messages.shown.empty()) state.SkipWithError(("a box: " + messages.shown[0].text).c_str());
    if (modals.unscripted != 0) state.SkipWithError("a dialog left unanswered");
    DestroyWorksheetWindows();
    state.ResumeTiming();
  }
  platform::SetProgramFilePath("");
  state.counters["cases"] = kCases;
}

// Alternating rounds: the three run in turn within each repetition.
void Register() {
  for (int round = 0; round < 3; ++round) {
    const std::string suffix = "/round:" + std::to_string(round + 1);
    benchmark::RegisterBenchmark(("BM_DelvaineBatch100" + suffix).c_str(), BM_DelvaineBatch100)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("BM_DelvaineRequests100" + suffix).c_str(), BM_DelvaineRequests100)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("BM_DelvaineWindow100" + suffix).c_str(), BM_DelvaineWindow100)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
}

// The offscreen platform's notices (no raise(), no runtime folder) say
// nothing about the runs; only critical messages and worse are shown.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << message.toStdString() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // The window runs on Qt's offscreen platform unless one is set.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietQtMessages);
  QApplication app(argc, argv);
  Register();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
