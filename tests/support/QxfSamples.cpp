/*
 * Provides the fixture-definition texts the tests parse. Each is an XML document made by pasting
 * the shared QXF_HEAD preamble in front of a raw string that holds the channels, the modes and the
 * closing FixtureDefinition tag, all joined at compile time. The samples cover channels declared
 * by a Preset alone, channels with Group and Capability ranges, capabilities carrying Res1/Res2 or
 * Color/Color2, and Head groupings. The moving head's capabilities are not tidy: its colour wheel
 * has overlapping ranges (0-9 and 5-12) and a gap (50-127), and its gobo wheel, rotating gobo
 * wheel and control channel leave values uncovered. qxfOfChannels is the only sample assembled at
 * run time.
 */
#include "support/QxfSamples.h"

// Expands to adjacent string literals only, so every argument must itself be a literal, and the
// compiler merges the result with the raw string that follows each use. The preamble opens
// FixtureDefinition and never closes it, so each sample must end with its own closing tag. The
// Creator block is fixed, so the samples differ only in manufacturer, model, type and body.
// Because the result is a literal, in qxfOfChannels it has type const char* and is joined to
// std::string by operator+ rather than by pasting.
#define QXF_HEAD(manufacturer, model, type)                                                        \
  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE FixtureDefinition>\n"                     \
  "<FixtureDefinition xmlns=\"http://www.qlcplus.org/FixtureDefinition\">\n"                       \
  " <Creator>\n  <Name>Lumetra tests</Name>\n  <Version>1</Version>\n  <Author>Lumetra</Author>\n" \
  " </Creator>\n <Manufacturer>" manufacturer "</Manufacturer>\n <Model>" model                    \
  "</Model>\n"                                                                                     \
  " <Type>" type "</Type>\n"

// The smallest sample has one channel whose Group gives its kind and whose single Capability
// covers the whole range 0-255, and one mode that refers to that channel by its Name. The raw
// string begins with a newline, which puts the body on the line after the Type element.
const char* const kQxfDimmer = QXF_HEAD("Generic", "Dimmer", "Dimmer") R"(
 <Channel Name="Intensity">
  <Group Byte="0">Intensity</Group>
  <Capability Min="0" Max="255">Intensity 0-100%</Capability>
 </Channel>
 <Mode Name="1 channel">
  <Channel Number="0">Intensity</Channel>
 </Mode>
</FixtureDefinition>
)";

// Five channels are declared by a Preset attribute alone, with no Group or Capability children,
// while the other three spell out capability ranges. Those ranges are contiguous: Strobe splits
// 0-255 into 0-5, 6-10 and 11-255, and the colour macros give one colour in Res1, or two colours
// in Res1 and Res2 for a double macro. The "4 channel" mode uses only Red, Green, Blue and White,
// so Dimmer, Strobe, Colour macros and Program are reachable only through "8 channel".
const char* const kQxfRgbwPar = QXF_HEAD("Testlight", "PAR 7x10 RGBW", "Color Changer") R"(
 <Channel Name="Dimmer" Preset="IntensityMasterDimmer"/>
 <Channel Name="Red" Preset="IntensityRed"/>
 <Channel Name="Green" Preset="IntensityGreen"/>
 <Channel Name="Blue" Preset="IntensityBlue"/>
 <Channel Name="White" Preset="IntensityWhite"/>
 <Channel Name="Strobe">
  <Group Byte="0">Shutter</Group>
  <Capability Min="0" Max="5" Preset="ShutterClose">Blackout</Capability>
  <Capability Min="6" Max="10" Preset="ShutterOpen">Open</Capability>
  <Capability Min="11" Max="255" Preset="StrobeSlowToFast">Strobe slow to fast</Capability>
 </Channel>
 <Channel Name="Colour macros">
  <Group Byte="0">Colour</Group>
  <Capability Min="0" Max="15">No function</Capability>
  <Capability Min="16" Max="31" Preset="ColorMacro" Res1="#ff0000">Red</Capability>
  <Capability Min="32" Max="47" Preset="ColorMacro" Res1="#00ff00">Green</Capability>
  <Capability Min="48" Max="63" Preset="ColorMacro" Res1="#0000ff">Blue</Capability>
  <Capability Min="64" Max="79" Preset="ColorDoubleMacro" Res1="#ff0000" Res2="#0000ff">Red / blue</Capability>
  <Capability Min="80" Max="255">Colour fade</Capability>
 </Channel>
 <Channel Name="Program">
  <Group Byte="0">Effect</Group>
  <Capability Min="0" Max="127">No function</Capability>
  <Capability Min="128" Max="255">Auto program</Capability>
 </Channel>
 <Mode Name="4 channel">
  <Channel Number="0">Red</Channel>
  <Channel Number="1">Green</Channel>
  <Channel Number="2">Blue</Channel>
  <Channel Number="3">White</Channel>
 </Mode>
 <Mode Name="8 channel">
  <Channel Number="0">Dimmer</Channel>
  <Channel Number="1">Red</Channel>
  <Channel Number="2">Green</Channel>
  <Channel Number="3">Blue</Channel>
  <Channel Number="4">White</Channel>
  <Channel Number="5">Strobe</Channel>
  <Channel Number="6">Colour macros</Channel>
  <Channel Number="7">Program</Channel>
 </Mode>
</FixtureDefinition>
)";

// Older files name capabilities without presets and colours in Color and Color2.
const char* const kQxfMovingHead = QXF_HEAD("Testlight", "Spot 250 16-bit", "Moving Head") R"(
 <Channel Name="Pan" Preset="PositionPan"/>
 <Channel Name="Pan fine" Preset="PositionPanFine"/>
 <Channel Name="Tilt" Preset="PositionTilt"/>
 <Channel Name="Tilt fine" Preset="PositionTiltFine"/>
 <Channel Name="Pan/Tilt speed" Preset="SpeedPanTiltFastSlow"/>
 <Channel Name="Dimmer" Preset="IntensityMasterDimmer"/>
 <Channel Name="Dimmer fine" Preset="IntensityMasterDimmerFine"/>
 <Channel Name="Shutter">
  <Group Byte="0">Shutter</Group>
  <Capability Min="0" Max="7">Shutter closed</Capability>
  <Capability Min="8" Max="15">Shutter open</Capability>
  <Capability Min="16" Max="131">Strobe slow to fast</Capability>
  <Capability Min="132" Max="255">Random strobe</Capability>
 </Channel>
 <Channel Name="Colour wheel">
  <Group Byte="0">Colour</Group>
  <Capability Min="0" Max="9" Color="#ffffff">White</Capability>
  <Capability Min="5" Max="12" Color="#123456">Overlapping</Capability>
  <Capability Min="10" Max="19" Color="#ff0000">Red</Capability>
  <Capability Min="20" Max="29" Color="#0000ff">Blue</Capability>
  <Capability Min="30" Max="39" Color="#00ff00">Green</Capability>
  <Capability Min="40" Max="49" Color="#ff0000" Color2="#00ff00">Red / green</Capability>
  <Capability Min="128" Max="191" Preset="RotationClockwiseFastToSlow">Rotation CW fast to slow</Capability>
  <Capability Min="192" Max="255" Preset="RotationCounterClockwiseSlowToFast">Rotation CCW slow to fast</Capability>
 </Channel>
 <Channel Name="Gobo wheel">
  <Group Byte="0">Gobo</Group>
  <Capability Min="0" Max="7">Open</Capability>
  <Capability Min="8" Max="15" Preset="GoboMacro" Res1="Others/gobo00001.svg">Dots</Capability>
  <Capability Min="16" Max="23" Preset="GoboMacro" Res1="Others/gobo00002.svg">Star</Capability>
  <Capability Min="24" Max="31" Preset="GoboMacro" Res1="Others/gobo00003.svg">Ring</Capability>
  <Capability Min="64" Max="127" Preset="GoboShakeMacro" Res1="Others/gobo00001.svg">Dots shake</Capability>
  <Capability Min="128" Max="255" Preset="RotationClockwiseSlowToFast">Wheel rotation</Capability>
 </Channel>
 <Channel Name="Gobo rotation">
  <Group Byte="0">Gobo</Group>
  <Capability Min="0" Max="255">Gobo rotation slow to fast</Capability>
 </Channel>
 <Channel Name="Rotating gobo wheel">
  <Group Byte="0">Gobo</Group>
  <Capability Min="0" Max="15">Open</Capability>
  <Capability Min="16" Max="31">Leaves</Capability>
  <Capability Min="32" Max="47">Flames</Capability>
 </Channel>
 <Channel Name="Prism">
  <Group Byte="0">Prism</Group>
  <Capability Min="0" Max="127" Preset="PrismEffectOff">No prism</Capability>
  <Capability Min="128" Max="255" Preset="PrismEffectOn">3-facet prism</Capability>
 </Channel>
 <Channel Name="Prism rotation" Preset="PrismRotationSlowFast"/>
 <Channel Name="Focus" Preset="BeamFocusNearFar"/>
 <Channel Name="Zoom" Preset="BeamZoomSmallBig"/>
 <Channel Name="Iris" Preset="ShutterIrisMinToMax"/>
 <Channel Name="Frost">
  <Group Byte="0">Beam</Group>
  <Capability Min="0" Max="255">Frost 0-100%</Capability>
 </Channel>
 <Channel Name="Control">
  <Group Byte="0">Maintenance</Group>
  <Capability Min="0" Max="99">No function</Capability>
  <Capability Min="100" Max="109" Preset="LampOn">Lamp on</Capability>
  <Capability Min="110" Max="119" Preset="LampOff">Lamp off</Capability>
  <Capability Min="200" Max="209" Preset="ResetAll">Reset</Capability>
 </Channel>
 <Channel Name="Macro speed">
  <Group Byte="0">Speed</Group>
  <Capability Min="0" Max="255">Slow to fast</Capability>
 </Channel>
 <Mode Name="Standard">
  <Channel Number="0">Pan</Channel>
  <Channel Number="1">Tilt</Channel>
  <Channel Number="2">Pan/Tilt speed</Channel>
  <Channel Number="3">Dimmer</Channel>
  <Channel Number="4">Shutter</Channel>
  <Channel Number="5">Colour wheel</Channel>
  <Channel Number="6">Gobo wheel</Channel>
  <Channel Number="7">Gobo rotation</Channel>
  <Channel Number="8">Prism</Channel>
  <Channel Number="9">Control</Channel>
 </Mode>
 <Mode Name="Extended">
  <Channel Number="0">Pan</Channel>
  <Channel Number="1">Pan fine</Channel>
  <Channel Number="2">Tilt</Channel>
  <Channel Number="3">Tilt fine</Channel>
  <Channel Number="4">Pan/Tilt speed</Channel>
  <Channel Number="5">Dimmer</Channel>
  <Channel Number="6">Dimmer fine</Channel>
  <Channel Number="7">Shutter</Channel>
  <Channel Number="8">Colour wheel</Channel>
  <Channel Number="9">Gobo wheel</Channel>
  <Channel Number="10">Gobo rotation</Channel>
  <Channel Number="11">Rotating gobo wheel</Channel>
  <Channel Number="12">Prism</Channel>
  <Channel Number="13">Prism rotation</Channel>
  <Channel Number="14">Focus</Channel>
  <Channel Number="15">Zoom</Channel>
  <Channel Number="16">Iris</Channel>
  <Channel Number="17">Frost</Channel>
  <Channel Number="18">Control</Channel>
  <Channel Number="19">Macro speed</Channel>
 </Mode>
</FixtureDefinition>
)";

// Each colour channel is typed by a Group of Intensity plus a Colour child rather than by a
// Preset. In "14 channel" the Head elements list mode channel numbers, not names: 2-4, 5-7, 8-10
// and 11-13 form four red, green and blue heads, and channels 0 and 1 (master dimmer and strobe)
// belong to no head. "3 channel" declares no Head and uses only the first head's colour channels.
const char* const kQxfLedBar = QXF_HEAD("Testlight", "Bar 4 RGB", "LED Bar (Beams)") R"(
 <Channel Name="Master dimmer" Preset="IntensityMasterDimmer"/>
 <Channel Name="Strobe" Preset="ShutterStrobeSlowFast"/>
 <Channel Name="Red 1"><Group Byte="0">Intensity</Group><Colour>Red</Colour></Channel>
 <Channel Name="Green 1"><Group Byte="0">Intensity</Group><Colour>Green</Colour></Channel>
 <Channel Name="Blue 1"><Group Byte="0">Intensity</Group><Colour>Blue</Colour></Channel>
 <Channel Name="Red 2"><Group Byte="0">Intensity</Group><Colour>Red</Colour></Channel>
 <Channel Name="Green 2"><Group Byte="0">Intensity</Group><Colour>Green</Colour></Channel>
 <Channel Name="Blue 2"><Group Byte="0">Intensity</Group><Colour>Blue</Colour></Channel>
 <Channel Name="Red 3"><Group Byte="0">Intensity</Group><Colour>Red</Colour></Channel>
 <Channel Name="Green 3"><Group Byte="0">Intensity</Group><Colour>Green</Colour></Channel>
 <Channel Name="Blue 3"><Group Byte="0">Intensity</Group><Colour>Blue</Colour></Channel>
 <Channel Name="Red 4"><Group Byte="0">Intensity</Group><Colour>Red</Colour></Channel>
 <Channel Name="Green 4"><Group Byte="0">Intensity</Group><Colour>Green</Colour></Channel>
 <Channel Name="Blue 4"><Group Byte="0">Intensity</Group><Colour>Blue</Colour></Channel>
 <Mode Name="3 channel">
  <Channel Number="0">Red 1</Channel>
  <Channel Number="1">Green 1</Channel>
  <Channel Number="2">Blue 1</Channel>
 </Mode>
 <Mode Name="14 channel">
  <Channel Number="0">Master dimmer</Channel>
  <Channel Number="1">Strobe</Channel>
  <Channel Number="2">Red 1</Channel>
  <Channel Number="3">Green 1</Channel>
  <Channel Number="4">Blue 1</Channel>
  <Channel Number="5">Red 2</Channel>
  <Channel Number="6">Green 2</Channel>
  <Channel Number="7">Blue 2</Channel>
  <Channel Number="8">Red 3</Channel>
  <Channel Number="9">Green 3</Channel>
  <Channel Number="10">Blue 3</Channel>
  <Channel Number="11">Red 4</Channel>
  <Channel Number="12">Green 4</Channel>
  <Channel Number="13">Blue 4</Channel>
  <Head><Channel>2</Channel><Channel>3</Channel><Channel>4</Channel></Head>
  <Head><Channel>5</Channel><Channel>6</Channel><Channel>7</Channel></Head>
  <Head><Channel>8</Channel><Channel>9</Channel><Channel>10</Channel></Head>
  <Head><Channel>11</Channel><Channel>12</Channel><Channel>13</Channel></Head>
 </Mode>
</FixtureDefinition>
)";

// Fog splits at 10, with 0-9 giving no fog and 10-255 giving output, while Fan speed and Timer
// each have one capability over the full range. "1 channel" uses Fog only, so the Timer channel
// and its group are met only when the "3 channel" mode is read.
const char* const kQxfFogMachine = QXF_HEAD("Testlight", "Fog 900", "Smoke") R"(
 <Channel Name="Fog">
  <Group Byte="0">Intensity</Group>
  <Capability Min="0" Max="9">No fog</Capability>
  <Capability Min="10" Max="255">Fog output</Capability>
 </Channel>
 <Channel Name="Fan speed">
  <Group Byte="0">Speed</Group>
  <Capability Min="0" Max="255">Slow to fast</Capability>
 </Channel>
 <Channel Name="Timer">
  <Group Byte="0">Timer</Group>
  <Capability Min="0" Max="255">Interval</Capability>
 </Channel>
 <Mode Name="1 channel">
  <Channel Number="0">Fog</Channel>
 </Mode>
 <Mode Name="3 channel">
  <Channel Number="0">Fog</Channel>
  <Channel Number="1">Fan speed</Channel>
  <Channel Number="2">Timer</Channel>
 </Mode>
</FixtureDefinition>
)";

// Builds the channel list and the mode list side by side in one pass, so channel i+1 always sits
// at mode position i. Each channel has only a Group and no Capability. The group text is inserted
// into the XML as given, so it must be valid inside an element. With a count of 0 or below the
// loop does not run and the mode "All" comes out empty. For count 2 and group "Intensity" the mode
// lists Channel 1 at Number 0 and Channel 2 at Number 1.
std::string qxfOfChannels(int count, const std::string& group) {
  std::string channels, mode;
  for (int i = 0; i < count; ++i) {
    const std::string name = "Channel " + std::to_string(i + 1);
    channels += " <Channel Name=\"" + name + "\"><Group Byte=\"0\">" + group + "</Group></Channel>\n";
    mode += "  <Channel Number=\"" + std::to_string(i) + "\">" + name + "</Channel>\n";
  }
  // The preamble literal comes first and the std::string channels second, so the first + already
  // yields a std::string. The tail closes the Mode and then the FixtureDefinition opened by
  // QXF_HEAD.
  return QXF_HEAD("Testlight", "Many channels", "Other") + channels + " <Mode Name=\"All\">\n" + mode +
         " </Mode>\n</FixtureDefinition>\n";
}
