/*
 * Tests the dialog for one zone. In AUTO its bar sets the engine's slot intensity. In MANUAL it
 * turns on the slot override and sets the override percent, and the view shows whichever of the
 * two applies. The speed is clamped at −100 and can be reset to 0, and the lock toggles the
 * fixture's zone lock.
 */
#include <gtest/gtest.h>

#include "PanelFixture.h"

namespace {

class ZoneDialogTest : public PanelTest {};

TEST_F(ZoneDialogTest, SetsTheSlotIntensityInAutoAndTheOverrideInManual) {
  Live().engines[7].slotIntensity = 0.29;
  names[7] = "Bar";
  auto dialog = panel->OpenZoneDialog(7);
  ASSERT_TRUE(dialog);
  ZoneDialogView view = dialog->View();
  EXPECT_EQ(view.caption, "Bar");
  EXPECT_EQ(view.intensity, 29);
  EXPECT_STREQ(view.modeText, "AUTO");

  dialog->SetIntensity(60);
  EXPECT_DOUBLE_EQ(Live().engines[7].slotIntensity, 0.6);
  // Switching to MANUAL carries the current 60 into the override percent.
  dialog->ToggleMode();
  EXPECT_TRUE(Live().slotOverride[7]);
  EXPECT_EQ(Live().slotOverridePercent[7], 60);
  dialog->SetIntensity(15);
  EXPECT_EQ(Live().slotOverridePercent[7], 15);
  EXPECT_DOUBLE_EQ(Live().engines[7].slotIntensity, 0.6);
  EXPECT_STREQ(dialog->View().modeText, "MANUAL");

  dialog->ToggleMode();
  EXPECT_FALSE(Live().slotOverride[7]);
  EXPECT_EQ(dialog->View().intensity, 60);

  auto reopened = panel->OpenZoneDialog(7);
  Live().slotOverride[7] = true;
  // With the override on, a newly opened dialog shows the override percent, 15.
  EXPECT_EQ(panel->OpenZoneDialog(7)->View().intensity, 15);
  EXPECT_FALSE(panel->OpenZoneDialog(16));
}

TEST_F(ZoneDialogTest, SetsAndResetsTheSpeedAndTogglesTheLock) {
  auto dialog = panel->OpenZoneDialog(0);
  dialog->SetSpeed(-140);
  EXPECT_EQ(Live().engines[0].speed, -100);
  EXPECT_EQ(dialog->View().speed, -100);
  dialog->ResetSpeed();
  EXPECT_EQ(Live().engines[0].speed, 0);

  EXPECT_STREQ(dialog->View().lockText, "Zone unlock");
  dialog->ToggleLock();
  EXPECT_TRUE(Lock(0));
  EXPECT_STREQ(dialog->View().lockText, "Zone lock");
  EXPECT_TRUE(panel->Update().zones[0].locked);
}

}  // namespace
