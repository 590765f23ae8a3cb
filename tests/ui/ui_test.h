#pragma once
// Shared by the GUI tests: one QApplication on Qt's offscreen platform for the whole test
// program, readable QString values in failures, and templates written in the test.

#include "ui/dialog_template.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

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

// A template given as text; a widget built from it keeps a pointer to it.
inline ui::DialogTemplate parsedTemplate(std::string_view text) {
    ui::DialogTemplate dialog;
    std::string error;
    EXPECT_TRUE(ui::parseTemplate(text, dialog, error)) << error;
    return dialog;
}

} // namespace velmora::test
