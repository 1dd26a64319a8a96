# Window suites of this area.
