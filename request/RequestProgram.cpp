/*
 * Collects the starting item of each option group, in group order.
 */
#include "request/RequestProgram.h"

std::vector<int> InitialOptions(const std::vector<tOptionGroup>& groups) {
  std::vector<int> selected;
  for (const tOptionGroup& group : groups) selected.push_back(group.initial);
  return selected;
}
