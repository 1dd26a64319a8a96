# The image compiler's suite.
