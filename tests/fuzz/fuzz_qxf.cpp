/*
 * Makes the fuzz entry point hand each input to checkQxfReader.
 */
#include "fuzz/ReaderChecks.h"

LUMETRA_FUZZ_TARGET(checkQxfReader)
