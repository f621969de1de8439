// Test support for the tests of masteredit/: MasterEditTestMain.
#include <gtest/gtest.h>

#include <QApplication>

#include "TempFolder.h"

// One QApplication for all editor tests, on the offscreen platform.
int main(int argc, char** argv) {
    UseOffscreenQt();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
