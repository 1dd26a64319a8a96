#pragma once

int runDimmerGroupTests(int argc, char** argv);
int runChannelDlgTests(int argc, char** argv);
int runValueListTests(int argc, char** argv);
