/*
 * Opens the frame window, checks its title and size, and closes it again with no game running, so
 * no question stands in the way.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ui/frame/master_form.h"

namespace kvr::test {

TEST(Frame, WindowOpensAndCloses) {
    kvr::TMasterForm frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_EQ(frame.windowTitle(), "Kelvora");
    EXPECT_EQ(frame.size(), QSize(1280, 742));
    EXPECT_TRUE(frame.close());
    EXPECT_FALSE(frame.isVisible());
}

}  // namespace kvr::test
