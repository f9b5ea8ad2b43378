// The items of the credible limits option group, in their order: "95% credible limit
// required..." in Delvaine, Caltharn, Brenmoor and Quistrel, "Required 95%
// limits..." in Fennaway. The first item asks the engine for two-sided
// limits, the other two for one-sided ones.
#pragma once

enum class tLimits_item { TwoSided = 0, OneSidedLower = 1, OneSidedUpper = 2 };

// The item at a group's selected index; two-sided when none is selected.
constexpr tLimits_item LimitsItemAt(int itemIndex) {
  return itemIndex == 1   ? tLimits_item::OneSidedLower
         : itemIndex == 2 ? tLimits_item::OneSidedUpper
                          : tLimits_item::TwoSided;
}
