// Helpers of the worksheet's summary-statistics grid (the grid's handlers
// are members of TfrmTemplate, in SummaryGrid.cpp).
#pragma once

#include <string>

#include "request/WorksheetSettings.h"

// Outer width of the worksheet window (client area and borders), from which
// the grid's left edge is computed.
constexpr int WorksheetOuterWidth = 800;

// The whole number a text holds: leading blanks, an optional sign and digits,
// nothing else, within 32 bits. Otherwise raises the conversion error
// "'<text>' is not a valid integer value".
int WholeNumberOfText(const std::string& text);

// Left edge of a grid of this width in a window of this outer width.
int GridLeftEdge(tGridPlacement placement, int outerWidth, int gridWidth);
