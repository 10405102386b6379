/*
 * Checks a sum without engine code, so failure points to the harness.
 */
#include <gtest/gtest.h>

TEST(Arranque, TheTestHarnessRuns) { EXPECT_EQ(1 + 1, 2); }
