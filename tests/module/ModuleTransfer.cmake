# The transfer steps' suite.
