#pragma once

int runMonitorsTests(int argc, char** argv);
