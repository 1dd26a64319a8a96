# Sources of this area, added to lumetra_core.
target_sources(lumetra_core PRIVATE
  module/CueSections.cpp
  module/ImageText.cpp
  module/ImageWriter.cpp
  module/LuCueDM.cpp
  module/LuSequeDM.cpp
  module/ModuleFixtures.cpp
  module/ModuleImage.cpp
  module/ModuleRenumbering.cpp
  module/SequenceSection.cpp
  module/ZoneTables.cpp
)
