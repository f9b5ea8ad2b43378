// The settings a program gives the worksheet: template parameters, captions,
// the places of the fields and panels, the summary grid, the results
// window's layout and the report head.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "request/CovariateCountLimits.h"

// Placement of the report panel and memo in the results window.
enum class tResultsLayout {
  Wide,   // panel 777 x 468 at (8, 2), memo 769 x 452 at (0, 8)
  Inset   // panel 765 x 468 at (12, 2), memo 749 x 452 at (8, 8)
};

struct tRect {
  int left = 0, top = 0, width = 0, height = 0;
};

// Position of one label and its input field inside Panel1.
struct tFieldPlace {
  int labelLeft = 0, labelTop = 0, labelWidth = 0;
  int fieldLeft = 0, fieldTop = 0;
};

// Citation block of the report head.
enum class tCitationBlock {
  ThreePapersThreeBlankLines,  // Orvandel
  ThreePapersTwoBlankLines,    // Fennaway
  CovariatesPaper              // the four covariate programs
};

// How the summary grid's left edge follows from the window's outer width.
enum class tGridPlacement {
  HalfOfSpace,        // (outer width - grid width) / 2, toward zero
  SpaceOver1_25       // (outer width - grid width) / 1.25, to nearest, halves to even
};

struct tWorksheetSettings {
  // Template parameters.
  std::int32_t InputCount = 8;
  std::int32_t SavedFieldCount = 0;
  bool UseMatrixInput = false;
  bool UseDataGrid = false;
  std::int32_t GridColumnCount = 4;
  std::int32_t GridRowCount = 7;
  // StoredMatrix at creation and after Clear Data: identity, else zeros.
  bool IdentityMatrix = false;

  std::string Description;                 // DescripFld
  std::array<std::string, 8> LabelCaptions;  // Label1 .. Label8
  std::array<tFieldPlace, 8> FieldPlaces;    // rows 1 .. 8

  // Window and panel geometry.
  int ClientHeight = 573;
  tRect Panel1Rect{12, 143, 768, 346};
  tRect ButtonPanelRect{12, 500, 768, 49};
  tRect ComputeRect{28, 506, 165, 37};
  tRect ClearRect{220, 506, 161, 37};
  tRect ExitRect{603, 506, 161, 37};

  // Summary grid (UseDataGrid): rows for k covariates are k + GridRowOffset.
  std::int32_t GridRowOffset = 1;
  std::array<std::string, DefaultRowNameCount> DefaultRowNames;
  std::string ItemsCaption;        // lblItems
  tGridPlacement GridPlacement = tGridPlacement::HalfOfSpace;
  // Clear Data writes the default names again (else it empties the names).
  bool ClearWritesDefaultNames = false;

  // Results window placement of the report.
  tResultsLayout ResultsLayout = tResultsLayout::Inset;

  // Report head.
  char SeparatorCharacter = '_';
  int SeparatorLength = 102;
  tCitationBlock Citations = tCitationBlock::CovariatesPaper;
};

// Field places of the layouts the programs use.
std::array<tFieldPlace, 8> EightFieldPlaces(int labelLeft, int labelTop, int fieldLeft, int fieldTop,
                                            int labelWidth = 441);
// The raw-data programs' two fields: row 1 at first, row 2 at a place of its
// own; the unused rows 3 to 8 step on from row 1, 32 pixels apart.
std::array<tFieldPlace, 8> TwoFieldPlaces(const tFieldPlace& first, const tFieldPlace& second);

// The summary-statistics worksheet of the covariate programs: two fields
// (number of covariates, sample size) both restored, the grid of five
// columns starting with four rows, the correlation matrix entered in the
// matrix dialog and starting as the identity, the taller window. The grid's
// row names, offset and placement are the program's.
tWorksheetSettings SummaryGridWorksheetSettings();
