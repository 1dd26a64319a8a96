# A full USB write of the largest module image against the simulator (several minutes).
add_executable(module_write_bench ModuleWriteBench.cpp)
target_link_libraries(module_write_bench PRIVATE lumetra_sim_process benchmark::benchmark)
target_compile_definitions(module_write_bench PRIVATE LUMETRA_MODULE_SIM="$<TARGET_FILE:lumetra-module-sim>")
add_dependencies(module_write_bench lumetra-module-sim)
