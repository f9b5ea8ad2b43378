// The captioned radio group of the programs' option groups: layout, the
// selected item and the handler that follows it.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <stdexcept>

#include "platform/Messages.h"
#include "shell/RadioGroup.h"

namespace {

// Builds option groups on a bare parent widget and drives them both from code and by a simulated
// mouse press, since both ways must end in the same index and the same handler. The last test
// throws from the handler and reads the result from a scripted message box, with the new selection
// still in place.
TEST(RadioGroupTest, ItemsLieEvenlyBelowTheCaptionAndStartUnselected) {
  QWidget parent;
  TRadioGroup group(&parent, "Form of prior...", {"Calibrated", "Standard"}, 8, 128, 249, 105);
  EXPECT_EQ(group.parentWidget(), &parent);
  EXPECT_EQ(group.title().toStdString(), "Form of prior...");
  EXPECT_EQ(group.geometry(), QRect(8, 128, 249, 105));
  ASSERT_EQ(group.Count(), 2);
  EXPECT_EQ(group.Item(1)->text().toStdString(), "Standard");
  EXPECT_EQ(group.Item(0)->geometry(), QRect(8, 20, 233, 40));
  EXPECT_EQ(group.Item(1)->geometry(), QRect(8, 60, 233, 40));
  EXPECT_EQ(group.ItemIndex(), -1);
}

TEST(RadioGroupTest, SelectingFollowsItemIndexAndRunsTheHandlerOnEachChange) {
  QWidget parent;
  TRadioGroup group(&parent, "Limits", {"Two-sided", "One-sided lower", "One-sided upper"}, 0, 0, 200, 105);
  std::vector<int> seen;
  group.OnClick = [&] { seen.push_back(group.ItemIndex()); };

  group.SetItemIndex(2);
  group.SetItemIndex(2);  // no change, no call
  parent.show();
  // A radio button answers only to presses on its indicator or caption, so the press lands near
  // the left edge and not in the middle of the wide button.
  QTest::mouseClick(group.Item(0), Qt::LeftButton, {}, QPoint(8, group.Item(0)->height() / 2));
  EXPECT_EQ(group.ItemIndex(), 0);
  EXPECT_FALSE(group.Item(2)->isChecked());
  group.SetItemIndex(7);  // outside the items: none selected
  EXPECT_EQ(group.ItemIndex(), -1);
  for (int i = 0; i < group.Count(); ++i) EXPECT_FALSE(group.Item(i)->isChecked()) << i;
  group.SetItemIndex(1);
  // The repeated 2 adds nothing, the mouse adds 0, and the step to -1 through index 7 leaves no
  // entry before the final 1.
  EXPECT_EQ(seen, (std::vector<int>{2, 0, 1}));
}

TEST(RadioGroupTest, AnErrorInTheHandlerEndsInTheErrorBox) {
  platform::ScriptedMessages boxes;
  QWidget parent;
  TRadioGroup group(&parent, "", {"a", "b"}, 0, 0, 100, 64);
  group.OnClick = [] { throw std::runtime_error("handler failed"); };
  group.SetItemIndex(1);
  EXPECT_EQ(group.ItemIndex(), 1);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "handler failed");
}

}  // namespace
