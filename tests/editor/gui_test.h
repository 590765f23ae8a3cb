#pragma once
// Shared by the editor's GUI tests: one QApplication on Qt's offscreen platform for the
// whole test program.

#include <QApplication>

#include <cstdlib>

namespace velmora::test {

inline void ensureApplication() {
    if (QApplication::instance())
        return;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "velmora_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

} // namespace velmora::test
