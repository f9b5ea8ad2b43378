#include "request/HeadlessRequest.h"

#include <array>
#include <exception>
#include <map>
#include <sstream>
#include <utility>

#include <QString>

#include "platform/Exceptions.h"
#include "platform/FloatingPoint.h"
#include "platform/Formatting.h"
#include "platform/Messages.h"
#include "request/InputParsing.h"
#include "request/ReportHead.h"

namespace {

// The plain text a text control gives back for a text put into it: line
// breaks of every kind become "\n", a no-break space a blank, and bytes that
// are not UTF-8 the replacement character.
QString PlainText(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  for (QChar& c : text) {
    const char16_t u = c.unicode();
    if (u == u'\r' || u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1)
      c = u'\n';
    else if (u == 0x00A0)
      c = u' ';
  }
  return text;
}

// A text as a one-line text control holds it.
std::string LineText(const std::string& text, int maxLength = -1) {
  QString q = QString::fromStdString(text);
  if (maxLength >= 0 && q.size() > maxLength) q.truncate(maxLength);
  return q.toStdString();
}

// The inputs cannot be used. Its Message() is kept whole: it may quote a
// line holding NUL bytes, which what() would cut short.
class tInputsUnusable : public platform::Exception {
public:
  using platform::Exception::Exception;
};

// A field or a number cell of the grid as the window's typing gives it: a
// "," typed is a "." (the key filter), and the text holds at most
// FieldTextLength characters (the window cuts a longer one); a longer text
// makes the inputs unusable, naming the input (what) and its control.
std::string TypedNumberText(std::string text, const std::string& what, const char* control) {
  for (char& c : text)
    if (c == ',') c = '.';
  int characters = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  if (characters > FieldTextLength)
    throw tInputsUnusable(what + " is longer than the " + std::to_string(FieldTextLength) +
                          " characters the window's " + control + " holds");
  return text;
}

// Records every box, answering Yes to a question (the dialog's question goes
// on with the request) and OK to the rest; installed while it lives.
class tCollectedMessages : public platform::MessageService {
public:
  explicit tCollectedMessages(std::vector<std::string>& texts) : texts_(texts), previous_(&platform::Messages()) {
    platform::SetMessageService(this);
  }
  ~tCollectedMessages() override { platform::SetMessageService(previous_ == this ? nullptr : previous_); }
  tCollectedMessages(const tCollectedMessages&) = delete;
  tCollectedMessages& operator=(const tCollectedMessages&) = delete;

  platform::tMessageAnswer Show(platform::tMessageKind kind, const std::string& text) override {
    texts_.push_back(text);
    return kind == platform::tMessageKind::Confirmation ? platform::tMessageAnswer::Yes : platform::tMessageAnswer::Ok;
  }
  void Beep() override {}

private:
  std::vector<std::string>& texts_;
  platform::MessageService* previous_;
};

// The inputs of one request read from the inputs text, as a fresh start's
// worksheet holds them once they are typed in: no focus moves, the raw data
// file from the `file` line.
class tHeadlessInputs : public tRequestInputs {
public:
  tHeadlessInputs(const tWorksheetSettings& settings, std::filesystem::path baseFolder)
      : settings_(settings), baseFolder_(std::move(baseFolder)), rows_(settings.GridRowCount) {
    for (int i = 0; i <= MaxMatrixOrder; ++i)
      for (int j = 0; j <= MaxMatrixOrder; ++j) correlations_[i][j] = i == j && i >= 1 ? 1.0 : 0.0;
  }

  std::string FieldText(int k) const override { return fields_[static_cast<std::size_t>(k - 1)]; }
  std::string LabelCaption(int k) const override { return settings_.LabelCaptions[static_cast<std::size_t>(k - 1)]; }
  bool FieldShown(int k) const override { return k <= settings_.InputCount; }
  int FieldsInUse() const override { return settings_.InputCount; }

  int GridRows() const override { return rows_; }
  std::string GridCell(int col, int row) const override {
    const auto cell = grid_.find({col, row});
    return cell == grid_.end() ? std::string() : cell->second;
  }
  std::string GridRowName(int row) const override { return settings_.ItemsCaption + std::to_string(row + 1); }
  std::string GridColumnCaption(int col) const override {
    return col >= 1 && col <= 4 ? GridColumnCaptions[static_cast<std::size_t>(col - 1)] : "";
  }
  void FitGridRows(int rows) override { rows_ = rows; }
  double Correlation(int i, int j) const override { return correlations_[i][j]; }

  tRawDataLoad LoadRawData(int rows, int cols, tData_matrix& data, std::string& fileName,
                           const tRawDataTexts& texts) override {
    std::filesystem::path path(file_);
    if (path.is_relative()) path = baseFolder_ / path;
    return LoadRawDataFrom(file_.empty() ? std::string() : path.string(), file_, rows, cols, data, fileName, texts);
  }

  void FocusField(int) override {}
  void FocusGridCell(int, int) override {}

  // The matrix dialog's Continue over the cells of the given order, column
  // by column, each from the top; false when it refuses a cell (its box
  // shown). The question about a cell left at "0.000" is answered by the
  // message service.
  bool EnterCorrelationMatrix(int order) {
    CheckMatrixOrder(order);
    for (int c = 1; c <= order; ++c) {
      for (int r = c; r <= order; ++r) {
        const auto given = matrix_.find({c, r});
        const std::string text =
            given != matrix_.end() ? given->second : platform::Format("%5.3f", {correlations_[c][r]});
        double v = 0;
        const tMatrixCell verdict = CheckMatrixCell(text, c, r, v);
        if (verdict == tMatrixCell::Unreadable) return false;
        if (verdict == tMatrixCell::OutOfRange) {
          platform::ShowMessage(platform::tMessageKind::Information, MatrixRangeMessage);
          return false;
        }
        if (verdict == tMatrixCell::DefaultZero &&
            platform::ShowMessage(platform::tMessageKind::Confirmation, DefaultZeroQuestion(c, r)) !=
                platform::tMessageAnswer::Yes)
          return false;
        correlations_[c][r] = v;
        correlations_[r][c] = v;
      }
    }
    return true;
  }

  const tWorksheetSettings& settings_;
  std::filesystem::path baseFolder_;
  std::array<std::string, 8> fields_;
  std::map<std::pair<int, int>, std::string> grid_;
  std::map<std::pair<int, int>, std::string> matrix_;
  std::string file_;
  bool fileGiven_ = false;
  std::vector<std::string> notes_;
  int rows_;
  double correlations_[MaxMatrixOrder + 1][MaxMatrixOrder + 1];
};

// The number that starts the rest of a line, within [low, high].
int ReadIndex(std::istringstream& words, int low, int high, const std::string& what) {
  long long n = 0;
  if (!(words >> n) || n < low || n > high)
    throw tInputsUnusable(what + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
  return static_cast<int>(n);
}

std::string RestOfLine(std::istringstream& words) {
  std::string text;
  std::getline(words >> std::ws, text);
  return text;
}

// Reads the inputs into the worksheet's state and the options chosen.
void ReadInputs(platform::tTextReader& reader, const tRequestProgram& program, tHeadlessInputs& in,
                std::vector<int>& selected) {
  const tWorksheetSettings& settings = in.settings_;
  const std::vector<tOptionGroup> groups = program.OptionGroups();
  for (int number = 1; reader.Peek() != platform::tTextReader::End; ++number) {
    const std::string line = reader.ReadRestOfLine();
    try {
      std::istringstream words(line);
      std::string what;
      words >> what;
      if (what.empty() || what[0] == '#') continue;
      if (what == "field") {
        const int k = ReadIndex(words, 1, settings.InputCount, "the field number");
        std::string text = LineText(RestOfLine(words));
        // The covariate field of the grid worksheet takes every key, uncut.
        if (k != 1 || !settings.UseDataGrid) text = TypedNumberText(text, "field " + std::to_string(k), "field");
        in.fields_[static_cast<std::size_t>(k - 1)] = text;
      } else if (what == "grid") {
        if (!settings.UseDataGrid) throw tInputsUnusable("this program has no summary grid");
        const int c = ReadIndex(words, 1, 4, "the grid column");
        const int r = ReadIndex(words, 0, MaxMatrixOrder - 1, "the grid row");
        std::string text = LineText(RestOfLine(words));
        // The names (column 1) take every key, uncut.
        if (c != 1) text = TypedNumberText(text, "the grid cell", "cell");
        in.grid_[{c, r}] = text;
      } else if (what == "matrix") {
        if (!settings.UseMatrixInput) throw tInputsUnusable("this program has no correlation matrix");
        const int c = ReadIndex(words, 1, MaxMatrixOrder - 1, "the matrix column");
        const int r = ReadIndex(words, c + 1, MaxMatrixOrder, "the matrix row (below the diagonal)");
        in.matrix_[{c, r}] = LineText(RestOfLine(words), MatrixCellLength);
      } else if (what == "option") {
        std::string caption = RestOfLine(words);
        while (!caption.empty() && (caption.back() == ' ' || caption.back() == '\t')) caption.pop_back();
        bool found = false;
        for (std::size_t g = 0; g < groups.size() && !found; ++g)
          for (std::size_t i = 0; i < groups[g].items.size() && !found; ++i)
            if (groups[g].items[i] == caption) {
              program.ChooseOption(selected, static_cast<int>(g), static_cast<int>(i));
              found = true;
            }
        if (!found) throw tInputsUnusable("this program has no option \"" + caption + "\"");
      } else if (what == "file") {
        if (!program.UsesRawDataFile())
          throw tInputsUnusable("this program reads no raw data file");
        if (in.fileGiven_) throw tInputsUnusable("a request reads one raw data file");
        in.file_ = RestOfLine(words);
        in.fileGiven_ = true;
      } else if (what == "notes") {
        in.notes_.push_back(RestOfLine(words));
      } else {
        throw tInputsUnusable("\"" + what + "\" is not an input (field, grid, matrix, option, file or notes)");
      }
    } catch (const tInputsUnusable& e) {
      throw tInputsUnusable("line " + std::to_string(number) + ": " + e.Message());
    }
  }
}

// The notes as the notes field gives them back: joined, cut at the field's
// limit, in lines.
std::vector<std::string> NotesLines(const std::vector<std::string>& notes) {
  QString text;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (i > 0) text += u'\n';
    text += QString::fromStdString(notes[i]);
  }
  text = PlainText(text);
  if (text.size() > NotesMaxLength) text = PlainText(text.left(NotesMaxLength));
  return platform::SplitLines(text.toStdString());
}

// The request as the worksheet's Compute runs it, without the saving of the
// inputs and without windows; true with the report lines when it gave one.
bool RunRequest(const tHeadlessProgram& program, tRequestProgram& request, tHeadlessInputs& in,
                std::vector<std::string>& report) {
  if (!request.CheckInputs(in)) return false;
  if (in.settings_.UseMatrixInput && !in.EnterCorrelationMatrix(request.MatrixOrder())) return false;

  platform::ClearFloatingPointFaults();
  const bool computed = request.Compute(in);
  platform::CheckFloatingPointFaults();
  if (!computed) return false;

  platform::StringReportLines lines;
  AppendReportHead(lines, false, in.settings_, program.title, NotesCaption, NotesLines(in.notes_));
  for (const std::string& line : request.ReportBody.lines) lines.Append(line);
  platform::CheckFloatingPointFaults();
  report = std::move(lines.lines);
  return true;
}

}  // namespace

std::string MemoText(const std::vector<std::string>& lines) {
  QString text;
  for (const std::string& line : lines) {
    text += QString::fromStdString(line);
    text += u'\n';
  }
  return PlainText(text).toStdString();
}

tRequestOutcome RunHeadlessRequest(const tHeadlessProgram& program, platform::tTextReader& inputs,
                                   const std::filesystem::path& baseFolder, bool& inputsUnusable) {
  tRequestOutcome outcome;
  inputsUnusable = false;
  const std::unique_ptr<tRequestProgram> request = program.make();
  const tWorksheetSettings settings = request->Settings();
  tHeadlessInputs in(settings, baseFolder);
  std::vector<int> selected = InitialOptions(request->OptionGroups());
  try {
    ReadInputs(inputs, *request, in, selected);
  } catch (const tInputsUnusable& e) {
    inputsUnusable = true;
    outcome.messages.push_back("The inputs cannot be used: " + e.Message() + ".");
    return outcome;
  }
  request->SelectOptions(selected);

  const tCollectedMessages collected(outcome.messages);
  InputErrorFlag = false;
  std::vector<std::string> report;
  // An error the request does not catch ends it with the default error box's
  // text, as in the window.
  try {
    outcome.reported = RunRequest(program, *request, in, report);
  } catch (const platform::Exception& e) {
    platform::ShowMessage(platform::tMessageKind::Error, platform::ErrorBoxText(e.Message()));
  } catch (const std::exception& e) {
    platform::ShowMessage(platform::tMessageKind::Error, platform::ErrorBoxText(e.what()));
  } catch (...) {
    platform::ShowMessage(platform::tMessageKind::Error, platform::ErrorBoxText("Unknown error"));
  }
  platform::ClearFloatingPointFaults();
  if (outcome.reported) outcome.report = MemoText(report);
  return outcome;
}

tRequestOutcome RunHeadlessRequest(const tHeadlessProgram& program, const std::string& inputsText,
                                   const std::filesystem::path& baseFolder) {
  platform::tTextReader reader = platform::tTextReader::OfText(inputsText);
  bool unusable = false;
  try {
    return RunHeadlessRequest(program, reader, baseFolder, unusable);
  } catch (const std::exception& e) {
    tRequestOutcome outcome;
    outcome.messages.push_back(platform::ErrorBoxText(e.what()));
    return outcome;
  }
}

tRequestRunner HeadlessRunner(tHeadlessProgram program) {
  return [program = std::move(program)](const std::string& inputsText, const std::filesystem::path& baseFolder) {
    return RunHeadlessRequest(program, inputsText, baseFolder);
  };
}
