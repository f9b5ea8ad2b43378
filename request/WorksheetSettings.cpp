/*
 * Computes where the eight label and field rows stand, and the settings of a summary-grid
 * worksheet.
 */
#include "request/WorksheetSettings.h"

std::array<tFieldPlace, 8> EightFieldPlaces(int labelLeft, int labelTop, int fieldLeft, int fieldTop,
                                            int labelWidth) {
  std::array<tFieldPlace, 8> places;
  for (int k = 0; k < 8; ++k)
    places[k] = tFieldPlace{labelLeft, labelTop + 32 * k, labelWidth, fieldLeft, fieldTop + 32 * k};
  return places;
}

std::array<tFieldPlace, 8> TwoFieldPlaces(const tFieldPlace& first, const tFieldPlace& second) {
  std::array<tFieldPlace, 8> places;
  // Only index 1 takes second; the others keep their place counted from first, so index 2 stands
  // 64 below it wherever second is.
  for (int k = 0; k < 8; ++k)
    places[k] = k == 1 ? second
                       : tFieldPlace{first.labelLeft, first.labelTop + 32 * k, first.labelWidth, first.fieldLeft,
                                     first.fieldTop + 32 * k};
  return places;
}

tWorksheetSettings SummaryGridWorksheetSettings() {
  tWorksheetSettings s;
  s.InputCount = 2;
  s.SavedFieldCount = 2;
  s.UseMatrixInput = true;
  s.UseDataGrid = true;
  s.GridColumnCount = 5;
  s.GridRowCount = 4;
  s.IdentityMatrix = true;
  // The second row stands 40 pixels below the first; the unused rows
  // follow it 32 pixels apart.
  s.FieldPlaces[0] = {384, 28, 345, 688, 24};
  // k = 1 gives label top 68 and field top 64, k = 2 gives 100 and 96; each field stays 4 above
  // its label, as in the first row.
  for (int k = 1; k < 8; ++k) s.FieldPlaces[k] = {384, 68 + 32 * (k - 1), 345, 688, 64 + 32 * (k - 1)};
  s.ClientHeight = 585;
  return s;
}
