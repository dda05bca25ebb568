// Entry of the logic test program: every test starts from the game's state as the program found it.
#include <gtest/gtest.h>

#include "support/test_isolation.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new kvr::test::GameIsolation);
    return RUN_ALL_TESTS();
}
