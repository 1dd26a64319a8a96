/*
 * Drives the editors behind the function pages of the device-type dialog. Each edit object is
 * built on a reference to the function it changes, so the tests check the function directly after
 * each call. Text setters either return a bool for whether the input was taken or, where the
 * dialog shows a message, an optional UserMessage that is empty on success. The tests cover the
 * free-channel chooser, DMX range checks, adding dimmers on the next channel, the 24-slot wheel
 * with its stable sort on leaving the page, and colour-mixer names that follow RGB or CMY mode.
 */
#include <gtest/gtest.h>

#include "library/FunctionEdits.h"

namespace {

TEST(FunctionEditsTest, ChannelValueListOffersOnlyFreeChannels) {
  LuChValue values;
  LuEditChValue edit(values);
  EXPECT_FALSE(edit.enabled());
  edit.setActive(true);
  EXPECT_TRUE(edit.enabled());

  values.set(1, 9);
  values.set(3, 9);
  const std::vector<int> offered = edit.offeredChannels();
  // Channels 1..256 minus the two in use (1 and 3) leaves 254, in ascending order.
  ASSERT_EQ(offered.size(), 254u);
  EXPECT_EQ(offered[0], 2);
  EXPECT_EQ(offered[1], 4);
  EXPECT_EQ(offered.back(), 256);

  // Channel 2 sorts between 1 and 3, so its row is 1; the new pair starts at value 0.
  EXPECT_EQ(edit.add(2), 1u) << "the new channel's row, to select it";
  EXPECT_EQ(values.channelValues.at(2), 0);
  // An empty result both for a channel already present and for one above 256.
  EXPECT_FALSE(edit.add(2));
  EXPECT_FALSE(edit.add(257));

  for (int channel = 1; channel <= 256; ++channel) values.set(channel, 0);
  EXPECT_TRUE(edit.offeredChannels().empty()) << "the chooser's OK is disabled";
}

TEST(FunctionEditsTest, ChannelValueGridAcceptsDmxValuesOnly) {
  LuChValue values;
  values.set(4, 10);
  values.set(8, 20);
  LuEditChValue edit(values);
  // No message means the text was taken; row 1 is channel 8 because rows follow channel order.
  EXPECT_FALSE(edit.setValueText(1, "255"));
  EXPECT_EQ(values.channelValues.at(8), 255);
  const auto message = edit.setValueText(0, "300");
  ASSERT_TRUE(message);
  EXPECT_EQ(message->sourceText(), "Invalid DMX value\nValid values: 0-255");
  // A refused value leaves the old value in place.
  EXPECT_EQ(values.channelValues.at(4), 10);
  edit.removeRow(0);
  // A row past the end is ignored.
  edit.removeRow(5);
  EXPECT_EQ(values.channelValues, (std::map<std::int32_t, std::uint8_t>{{8, 255}}));
}

TEST(FunctionEditsTest, PlainEditsIgnoreOutOfRangeInput) {
  LuShutter shutter;
  LuShutterEdit shutterEdit(shutter);
  // A channel accepts 1..256, so 256 is taken and 0 refused; on and off values accept 0..255, so
  // 256 is refused there.
  EXPECT_TRUE(shutterEdit.setChannelText("256"));
  EXPECT_FALSE(shutterEdit.setChannelText("0"));
  EXPECT_FALSE(shutterEdit.setOnText("256"));
  EXPECT_TRUE(shutterEdit.setOffText("3"));
  EXPECT_EQ(shutter.channel, 256);
  EXPECT_EQ(shutter.onValue, 0);
  EXPECT_EQ(shutter.offValue, 3);

  LuDimmer strobe;
  LuStrobeEdit strobeEdit(strobe);
  EXPECT_FALSE(strobeEdit.setMinText("x"));
  EXPECT_TRUE(strobeEdit.setMaxText("128"));
  EXPECT_TRUE(strobeEdit.setOffText("17"));
  strobeEdit.setName("Strobo 1");
  EXPECT_EQ(strobe.max, 128);
  EXPECT_EQ(strobe.offValue, 17);
  EXPECT_EQ(strobe.name, "Strobo 1");

  EXPECT_FALSE(strobeEdit.editsEnabled());
  strobeEdit.setActive(true);
  EXPECT_TRUE(strobeEdit.editsEnabled());
  // Edits need both the function's active flag and an enabled checkbox.
  strobeEdit.checkBoxEnabled = false;
  EXPECT_FALSE(strobeEdit.editsEnabled());

  LuPanTilt panTilt;
  LuPanTiltEdit panTiltEdit(panTilt);
  // Fine channels start disabled because a new pan/tilt is eight-bit, and enabling them follows
  // setEightBit(false).
  EXPECT_FALSE(panTiltEdit.fineEnabled());
  panTiltEdit.setEightBit(false);
  EXPECT_TRUE(panTiltEdit.fineEnabled());
  EXPECT_TRUE(panTiltEdit.setTiltFineText("12"));
  EXPECT_FALSE(panTiltEdit.setPanCoarseText("300"));
  EXPECT_EQ(panTilt.tiltFine, 12);
  // The refused 300 leaves panCoarse at its default of 1.
  EXPECT_EQ(panTilt.panCoarse, 1);
}

TEST(FunctionEditsTest, DimmerListAddsOnTheNextChannelAndComplainsAboutRanges) {
  LuDimmers dimmers;
  LuDimmersEdit edit(dimmers);
  // With no row chosen, the new entry goes at row 0 on channel 1.
  EXPECT_EQ(edit.add(std::nullopt), 0u);
  EXPECT_EQ(dimmers.entries[0].channel, 1);
  ASSERT_FALSE(edit.setChannelText(0, "255"));
  EXPECT_EQ(edit.add(0u), 1u);
  // Added after row 0, whose channel is now 255, so the new entry takes 256.
  EXPECT_EQ(dimmers.entries[1].channel, 256);
  EXPECT_EQ(edit.add(1u), 2u);
  // After 256 there is no next channel, so the entry wraps to 1.
  EXPECT_EQ(dimmers.entries[2].channel, 1) << "no channel after 256";

  const auto channelMessage = edit.setChannelText(2, "0");
  ASSERT_TRUE(channelMessage);
  // A channel message states 1-256, while the min and max messages state 0-255.
  EXPECT_EQ(channelMessage->sourceText(), "Invalid DMX value\nValid values: 1-256");
  const auto minMessage = edit.setMinText(2, "256");
  ASSERT_TRUE(minMessage);
  EXPECT_EQ(minMessage->sourceText(), "Invalid DMX value\nValid values: 0-255");
  EXPECT_FALSE(edit.setMaxText(2, "99"));
  EXPECT_EQ(dimmers.entries[2].max, 99);

  edit.toggleIntensity(2);
  EXPECT_TRUE(dimmers.entries[2].intensity);
  edit.setName(2, "Fog");
  edit.removeRow(0);
  EXPECT_EQ(dimmers.entries.size(), 2u);
  // Removing row 0 moves the renamed entry from index 2 to index 1.
  EXPECT_EQ(dimmers.entries[1].name, "Fog");
}

TEST(FunctionEditsTest, WheelTakes24SlotsAndSortsThemStablyOnLeaving) {
  LuGobo wheel;
  LuGoboEdit edit(wheel);
  // The slot name is the file name without its folder or extension.
  EXPECT_EQ(LuGoboEdit::slotName("/home/op/gobos/Star burst.bmp"), "Star burst");
  for (int i = 0; i < 24; ++i) ASSERT_TRUE(edit.addSlot("slot" + std::to_string(i), Bytes{1}));
  EXPECT_FALSE(edit.canAdd());
  EXPECT_FALSE(edit.addSlot("25th", Bytes{}));
  EXPECT_EQ(wheel.slots.size(), 24u);

  wheel.slots.resize(4);
  EXPECT_FALSE(edit.setValueText(0, "40"));
  EXPECT_FALSE(edit.setValueText(1, "10"));
  EXPECT_FALSE(edit.setValueText(2, "40"));
  EXPECT_FALSE(edit.setValueText(3, "10"));
  // A refused value returns true, the message flag, and slot 3 keeps its 10.
  EXPECT_TRUE(edit.setValueText(3, "-1"));
  edit.leavePage();
  std::vector<std::string> order;
  for (const LuIcon& slot : wheel.slots) order.push_back(slot.name);
  // Sorted by value, 10 before 40; equal values keep their row order, so slot1 stays ahead of
  // slot3 and slot0 ahead of slot2.
  EXPECT_EQ(order, (std::vector<std::string>{"slot1", "slot3", "slot0", "slot2"}));

  edit.changeSlot(0, "Blue", Bytes{2, 2});
  EXPECT_EQ(wheel.slots[0].picture, (Bytes{2, 2}));
  edit.removeSlot(0);
  // Removing row 0 drops slot1, leaving slot3 first.
  EXPECT_EQ(wheel.slots[0].name, "slot3");
}

TEST(FunctionEditsTest, ColourMixerNamesAndColoursFollowItsMode) {
  LuColorMixer mixer;
  LuColorMixerEdit edit(mixer);
  // Activating the mixer also switches on all three colour dimmers, and deactivating switches them
  // off.
  edit.setActive(true);
  EXPECT_TRUE(mixer.colour1.active && mixer.colour2.active && mixer.colour3.active);
  EXPECT_EQ(mixer.colour2.name, "Green");
  EXPECT_EQ(edit.captionColours()[1], (Rgb{0, 128, 0}));

  edit.setRgb(false);
  EXPECT_EQ(mixer.colour1.name, "Cyan");
  EXPECT_EQ(mixer.colour2.name, "Magenta");
  EXPECT_EQ(mixer.colour3.name, "Yellow");
  // In CMY mode both the names and the caption colours change to cyan, magenta and yellow.
  EXPECT_EQ(edit.captionColours(), (std::array<Rgb, 3>{Rgb{0, 255, 255}, Rgb{255, 0, 255}, Rgb{255, 255, 0}}));

  edit.setActive(false);
  EXPECT_FALSE(mixer.colour1.active || mixer.colour2.active || mixer.colour3.active);
}

}  // namespace
