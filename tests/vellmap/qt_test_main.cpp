// GoogleTest entry for widget tests: one QApplication for the whole run, offscreen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);  // remembered settings go to a test location
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
