# Sources of this area, added to lumetra_core.
target_sources(lumetra_core PRIVATE
  output/LuUsb.cpp
  output/Rs232.cpp
  output/UsbBaud.cpp
  output/UsbFrames.cpp
  output/UsbPorts.cpp
)
