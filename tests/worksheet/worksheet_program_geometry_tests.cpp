// Every program's worksheet as it is really built from the program's own
// settings: the window, the panels, each label and field in use, the grid,
// the option groups and the buttons, each at its place and size.
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "programs/brenmoor/Brenmoor.h"
#include "programs/brenmoor/BrenmoorTexts.h"
#include "programs/caltharn/Caltharn.h"
#include "programs/caltharn/CaltharnTexts.h"
#include "programs/delvaine/Delvaine.h"
#include "programs/delvaine/DelvaineTexts.h"
#include "programs/fennaway/FennawayTexts.h"
#include "programs/fennaway/FennawayWorksheet.h"
#include "programs/orvandel/OrvandelTexts.h"
#include "programs/orvandel/OrvandelWorksheet.h"
#include "programs/quistrel/Quistrel.h"
#include "programs/quistrel/QuistrelTexts.h"
#include "tests/support/ProgramTestSupport.h"

// Rectangles printed as left, top, width x height.
void PrintTo(const QRect& r, std::ostream* os) {
  *os << "(" << r.left() << ", " << r.top() << ", " << r.width() << " x " << r.height() << ")";
}

namespace {

using tWidgetOf = std::function<QWidget*(TfrmTemplate&)>;

// One control to check. It holds a function that finds the widget and not the widget itself,
// because the table is built before any worksheet exists.
struct tPlace {
  std::string name;
  tWidgetOf widget;
  QRect rect;  // left, top, width, height inside the parent
  // The parent, when it is not the worksheet's Panel1.
  tWidgetOf parent = nullptr;
};

// One program's case: what is needed to launch it, the height of its window and the controls to
// check in it. Each test run builds a fresh program through make.
struct tProgramGeometry {
  const char* name;
  const char* title;
  const char* savedFile;
  std::function<std::unique_ptr<tWorksheetProgram>()> make;
  int clientHeight;
  std::vector<tPlace> places;
};

// Gives access to the members of the concrete program behind the form. The cast is to a reference,
// so a form that runs another program ends in std::bad_cast and not in a null pointer.
template <class Program>
Program& The(TfrmTemplate& form) {
  return dynamic_cast<Program&>(form.Program());
}

// Has the shape of tWidgetOf, so it can be named as the parent of controls that sit directly on
// the window.
QWidget* Form(TfrmTemplate& form) { return &form; }

// Label k at (left, top), width wide, 16 high; field k at (fieldLeft,
// fieldTop), 56 x 24.
void AddRow(std::vector<tPlace>& places, int k, int left, int top, int width, int fieldLeft, int fieldTop) {
  // k is captured by value, because the function is called long after this one has returned. No
  // parent is given, so label and field are expected in Panel1.
  places.push_back({"Label" + std::to_string(k), [k](TfrmTemplate& f) -> QWidget* { return f.FieldLabel(k); },
                    QRect(left, top, width, 16)});
  places.push_back({"txtInput" + std::to_string(k), [k](TfrmTemplate& f) -> QWidget* { return f.Field(k); },
                    QRect(fieldLeft, fieldTop, 56, 24)});
}

// The window's fixed controls, Orvandel's buttons lower and flatter.
void AddFrame(std::vector<tPlace>& places, bool orvandel) {
  places.push_back({"DescripFld", [](TfrmTemplate& f) -> QWidget* { return f.DescripFld; }, QRect(12, 7, 768, 94), Form});
  places.push_back({"Panel3", [](TfrmTemplate& f) -> QWidget* { return f.Panel3; }, QRect(12, 106, 768, 33), Form});
  // The notes field lies over Panel3 but is a child of the window, so its top of 110 is a window
  // coordinate, 4 pixels below the panel's 106.
  places.push_back(
      {"memoComments", [](TfrmTemplate& f) -> QWidget* { return f.memoComments; }, QRect(112, 110, 666, 25), Form});
  // Orvandel's panel is 32 pixels taller and ends at 143 + 378 = 521 where the others end at 489,
  // so the button bar below it has to move down as well.
  places.push_back({"Panel1", [](TfrmTemplate& f) -> QWidget* { return f.Panel1; },
                    QRect(12, 143, 768, orvandel ? 378 : 346), Form});
  places.push_back({"pan1", [](TfrmTemplate& f) -> QWidget* { return f.pan1; },
                    orvandel ? QRect(12, 528, 768, 37) : QRect(12, 500, 768, 49), Form});
  // The buttons too are children of the window and only lie over pan1. Orvandel's run from 536 to
  // 559 inside a bar from 528 to 565, the others from 506 to 543 inside 500 to 549.
  places.push_back({"cmdCompute", [](TfrmTemplate& f) -> QWidget* { return f.cmdCompute; },
                    orvandel ? QRect(20, 536, 165, 23) : QRect(28, 506, 165, 37), Form});
  places.push_back({"btnclearData", [](TfrmTemplate& f) -> QWidget* { return f.btnclearData; },
                    orvandel ? QRect(212, 536, 161, 23) : QRect(220, 506, 161, 37), Form});
  places.push_back({"ExitBtn", [](TfrmTemplate& f) -> QWidget* { return f.ExitBtn; },
                    orvandel ? QRect(595, 536, 161, 23) : QRect(603, 506, 161, 37), Form});
}

// Turns a pointer to a program's member into a function that finds that control. The member is
// read only when the function runs, after the program has created its controls.
template <class Program, class Member>
tWidgetOf Option(Member Program::*member) {
  return [member](TfrmTemplate& f) -> QWidget* { return The<Program>(f).*member; };
}

// Builds the whole table without creating a program or a window: only functions, names and
// rectangles are stored.
std::vector<tProgramGeometry> Programs() {
  std::vector<tProgramGeometry> all;

  {
    // The trailing braces start an empty list of places, which the calls below fill. The height is
    // 573 here and 585 for the two programs with a grid, Delvaine and Brenmoor.
    tProgramGeometry g{"Orvandel", OrvandelTitle, OrvandelSavedInputsFile,
                       [] { return std::make_unique<tOrvandelProgram>(); }, 573, {}};
    AddFrame(g.places, true);
    // The rows are 32 pixels apart, so row 8 has its label at 124 + 224 = 348 and its field at
    // 344. A label lies 4 pixels lower than its field, which centres its 16 pixels on the field's
    // 24.
    for (int k = 1; k <= 8; ++k) AddRow(g.places, k, 280, 124 + 32 * (k - 1), 441, 696, 120 + 32 * (k - 1));
    using P = tOrvandelProgram;
    g.places.push_back({"GroupBox1", Option(&P::GroupBox1), QRect(8, 0, 745, 57)});
    // The buttons are placed inside their group box, so the coordinates count from the box. The
    // first ends at 24 + 289 = 313, before the second starts at 344.
    g.places.push_back({"RadioButton1", Option(&P::RadioButton1), QRect(24, 16, 289, 33),
                        [](TfrmTemplate& f) -> QWidget* { return The<P>(f).GroupBox1; }});
    g.places.push_back({"RadioButton2", Option(&P::RadioButton2), QRect(344, 16, 393, 33),
                        [](TfrmTemplate& f) -> QWidget* { return The<P>(f).GroupBox1; }});
    g.places.push_back({"GroupBox2", Option(&P::GroupBox2), QRect(8, 64, 745, 49)});
    g.places.push_back({"radio_two_tail", Option(&P::radio_two_tail), QRect(24, 16, 289, 25),
                        [](TfrmTemplate& f) -> QWidget* { return The<P>(f).GroupBox2; }});
    g.places.push_back({"radio_one_tail", Option(&P::radio_one_tail), QRect(344, 16, 289, 25),
                        [](TfrmTemplate& f) -> QWidget* { return The<P>(f).GroupBox2; }});
    // Ends at 8 + 249 = 257, to the left of the labels at 280.
    g.places.push_back({"Prior_Radio", Option(&P::Prior_Radio), QRect(8, 128, 249, 105)});
    all.push_back(g);
  }
  {
    tProgramGeometry g{"Fennaway", FennawayTitle, FennawaySavedInputsFile,
                       [] { return std::make_unique<tFennawayProgram>(); }, 573, {}};
    AddFrame(g.places, false);
    // The rows start higher than Orvandel's, as there is just one group box above them. The last
    // field ends at 88 + 224 + 24 = 336, inside the panel's height of 346.
    for (int k = 1; k <= 8; ++k) AddRow(g.places, k, 272, 92 + 32 * (k - 1), 441, 696, 88 + 32 * (k - 1));
    using P = tFennawayProgram;
    g.places.push_back({"GroupBox1", Option(&P::GroupBox1), QRect(8, 16, 745, 57)});
    g.places.push_back({"Standardized_Radio", Option(&P::Standardized_Radio), QRect(64, 16, 289, 33),
                        [](TfrmTemplate& f) -> QWidget* { return The<P>(f).GroupBox1; }});
    g.places.push_back({"UNstandardized_Radio", Option(&P::UNstandardized_Radio), QRect(408, 16, 321, 33),
                        [](TfrmTemplate& f) -> QWidget* { return The<P>(f).GroupBox1; }});
    g.places.push_back({"Prior_Form", Option(&P::Prior_Form), QRect(8, 80, 241, 105)});
    // A child of the window, not of Panel1, so the rectangle counts from the window. Less the
    // panel's corner at (12, 143) it lies at (12, 193) in the panel, 8 pixels below the end of
    // Prior_Form at 80 + 105 = 185.
    g.places.push_back({"Limits_Radio", Option(&P::Limits_Radio), QRect(24, 336, 241, 105), Form});
    all.push_back(g);
  }
  {
    tProgramGeometry g{"Delvaine", DelvaineTitle, DelvaineSavedInputsFile, MakeDelvaineProgram, 585, {}};
    AddFrame(g.places, false);
    // Two fields are in use, with their rows 40 pixels apart in place of the 32 of the programs
    // with eight.
    AddRow(g.places, 1, 384, 28, 345, 688, 24);
    AddRow(g.places, 2, 384, 68, 345, 688, 64);
    g.places.push_back({"RadioGroup1", Option(&tDelvaineProgram::RadioGroup1), QRect(8, 16, 201, 105)});
    // Four rows of 21 pixels and five columns of 54, centred in the window.
    g.places.push_back({"grdData", [](TfrmTemplate& f) -> QWidget* { return f.grdData; }, QRect(263, 200, 273, 88)});
    all.push_back(g);
  }
  {
    tProgramGeometry g{"Caltharn", CaltharnTitle, CaltharnSavedInputsFile, MakeCaltharnProgram, 573, {}};
    AddFrame(g.places, false);
    AddRow(g.places, 1, 328, 28, 345, 680, 24);
    AddRow(g.places, 2, 328, 68, 385, 680, 64);
    g.places.push_back({"RadioGroup1", Option(&tCaltharnProgram::RadioGroup1), QRect(8, 16, 217, 105)});
    all.push_back(g);
  }
  {
    tProgramGeometry g{"Brenmoor", BrenmoorTitle, BrenmoorSavedInputsFile, MakeBrenmoorProgram, 585, {}};
    AddFrame(g.places, false);
    AddRow(g.places, 1, 384, 28, 345, 688, 24);
    AddRow(g.places, 2, 384, 68, 345, 688, 64);
    g.places.push_back({"Prior_radio", Option(&tBrenmoorProgram::Prior_radio), QRect(8, 8, 345, 97)});
    g.places.push_back({"RadioGroup1", Option(&tBrenmoorProgram::RadioGroup1), QRect(8, 120, 345, 105)});
    // (800 - 273) / 1.25 = 421.6, to the nearest pixel.
    g.places.push_back({"grdData", [](TfrmTemplate& f) -> QWidget* { return f.grdData; }, QRect(422, 200, 273, 88)});
    all.push_back(g);
  }
  {
    tProgramGeometry g{"Quistrel", QuistrelTitle, QuistrelSavedInputsFile, MakeQuistrelProgram, 573, {}};
    AddFrame(g.places, false);
    AddRow(g.places, 1, 424, 20, 297, 704, 16);
    // Label 2 starts at 426, two pixels to the right of label 1. The table records where the
    // controls really are, so the two values are not to be evened out.
    AddRow(g.places, 2, 426, 60, 327, 704, 56);
    g.places.push_back({"Prior_Radio", Option(&tQuistrelProgram::Prior_Radio), QRect(8, 16, 241, 105)});
    g.places.push_back({"RadioGroup1", Option(&tQuistrelProgram::RadioGroup1), QRect(8, 128, 241, 105)});
    all.push_back(g);
  }
  return all;
}

// Lets GoogleTest print a case by its name. It has to stay in the namespace of the type, where the
// lookup by argument finds it.
void PrintTo(const tProgramGeometry& g, std::ostream* os) { *os << g.name; }

class ProgramGeometry : public ProgramWindowsTest, public ::testing::WithParamInterface<tProgramGeometry> {};

TEST_P(ProgramGeometry, EveryControlAtItsPlace) {
  const tProgramGeometry& g = GetParam();
  // Title and saved file are set before Launch, so that the program starts up with its own.
  UseProgram(g.title, g.savedFile);
  Launch(g.make());
  TfrmTemplate& form = Form();
  // Every program has the same width of 792; only the height comes from the table.
  EXPECT_EQ(QSize(792, g.clientHeight), form.size());
  for (const tPlace& place : g.places) {
    SCOPED_TRACE(place.name);
    QWidget* widget = place.widget(form);
    // Ends the test here, since the checks below would follow a null pointer.
    ASSERT_NE(nullptr, widget);
    // Geometry counts from the parent, so the rectangle proves the place only if the parent is
    // right too. A place without a parent of its own belongs in Panel1.
    EXPECT_EQ(place.parent ? place.parent(form) : form.Panel1, widget->parentWidget());
    EXPECT_EQ(place.rect, widget->geometry());
    EXPECT_TRUE(widget->isVisibleTo(&form));
  }
}

INSTANTIATE_TEST_SUITE_P(AllPrograms, ProgramGeometry, ::testing::ValuesIn(Programs()),
                         [](const ::testing::TestParamInfo<tProgramGeometry>& info) {
                           // GoogleTest builds the test's name from this, so each name in the
                           // table must be unique and free of blanks and punctuation.
                           return std::string(info.param.name);
                         });

}  // namespace
