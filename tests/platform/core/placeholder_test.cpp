/*
 * Passes whenever the test program builds and runs, since its body checks nothing.
 */
#include <gtest/gtest.h>
TEST(Placeholder, Runs) {}
