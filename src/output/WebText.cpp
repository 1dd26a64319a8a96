#include "output/WebText.h"

#include "library/TextCodec.h"

std::string answerText(std::string_view body) { return validUtf8(body); }
