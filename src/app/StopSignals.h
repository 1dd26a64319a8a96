#pragma once

// SIGINT and SIGTERM end a headless run cleanly. Installed without SA_RESTART, so a signal
// also wakes a blocking poll at once.
void CatchStopSignals();
bool StopRequested();
