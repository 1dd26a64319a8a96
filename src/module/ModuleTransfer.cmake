# Sources of this area, added to lumetra_core.
target_sources(lumetra_core PRIVATE
  module/ModuleTransfer.cpp
  module/ModuleTransferSteps.cpp
  module/TimerLoan.cpp
)
