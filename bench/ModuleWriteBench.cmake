# A full USB write of the largest module image against the simulator (several minutes).
add_executable(module_write_bench ModuleWriteBench.cpp ../tests/e2e/SimProcess.cpp)
target_include_directories(module_write_bench PRIVATE ../tests/e2e)
target_link_libraries(module_write_bench PRIVATE lumetra_test_support benchmark::benchmark)
target_compile_definitions(module_write_bench PRIVATE LUMETRA_MODULE_SIM="$<TARGET_FILE:lumetra-module-sim>")
add_dependencies(module_write_bench lumetra-module-sim)
