# The module window's operations stepped against a stand-in module on a pseudo-terminal.
lumetra_test(module_transfer_tests
  transfer/TransferRig.cpp
  transfer/TransferTest.cpp
  ../usb/PtyModule.cpp
)
target_include_directories(module_transfer_tests PRIVATE ../usb)
