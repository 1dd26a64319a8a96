# Compiling the largest module image the limits allow.
add_executable(module_image_bench ModuleImageBench.cpp)
target_link_libraries(module_image_bench PRIVATE lumetra_core benchmark::benchmark)
