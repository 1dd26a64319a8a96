# The desktop program from its start to the first paint of its main window, on the demo show with
# the simulator answering on a pseudo-terminal.
add_executable(start_up_bench StartUpBench.cpp)
target_link_libraries(start_up_bench PRIVATE lumetra_sim_process benchmark::benchmark)
target_compile_definitions(start_up_bench PRIVATE
  LUMETRA_PROGRAM="$<TARGET_FILE:lumetra>"
  LUMETRA_DEMO_ARCHIVE="${CMAKE_BINARY_DIR}/data/demo.qv")
add_dependencies(start_up_bench lumetra lumetra-module-sim)
if(TARGET lumetra_demo_archive)
  add_dependencies(start_up_bench lumetra_demo_archive)
endif()
