/*
 * Passes a settings answer's body through validUtf8 from the text codec.
 */
#include "output/WebText.h"

#include "common/TextCodec.h"

std::string answerText(std::string_view body) { return validUtf8(body); }
