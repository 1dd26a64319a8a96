# Benchmark of this area.
