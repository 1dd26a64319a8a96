# Sources of this area, added to lumetra_core.
find_package(CURL REQUIRED)
target_sources(lumetra_core PRIVATE
  output/HttpSession.cpp
  output/ModuleWebClient.cpp
  output/ModuleWebStatus.cpp
  output/UrlText.cpp
  output/WebAddress.cpp
  output/WebText.cpp
)
target_link_libraries(lumetra_core PUBLIC CURL::libcurl)
