/*
 * Checks that answerText keeps valid UTF-8 and turns a malformed byte into the replacement
 * character EF BF BD.
 */
#include <gtest/gtest.h>

#include "output/WebText.h"

namespace {

TEST(WebTextTest, AnswerTextIsUtf8) { EXPECT_EQ(answerText("Sc\xC3\xA8ne"), "Sc\xC3\xA8ne"); }

TEST(WebTextTest, MalformedUtf8InAnAnswerBecomesReplacementCharacters) {
  EXPECT_EQ(answerText("a\xFF"
                       "b"),
            "a\xEF\xBF\xBD"
            "b");
}

}  // namespace
