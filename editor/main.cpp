// velmora [FOLDER]: the editor, started in FOLDER, the game installation root (without
// it, in the working directory, or in the folder the user chooses when that is none).
// velmora --version prints the version.

#include "editor/progress_dialog.h"
#include "editor/velmora_app.h"
#include "ui/application.h"
#include "ui/ui_messages.h"
#include "velmora_version.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstring>
#include <new>

int main(int argc, char** argv) {
    // Before the application: printing the version needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("velmora %s\n", velmora::kVersion);
        return 0;
    }
    velmora::ui::UiMessages messages;
    velmora::ui::Application app(argc, argv, messages);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QString::fromLatin1(velmora::kVersion));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/128.png")));
    const QStringList arguments = QApplication::arguments();
    const std::string folder = arguments.size() > 1 ? arguments.at(1).toStdString() : std::string();
    velmora::CProgressDialog progress;
    // Outside the handling of an event (the start's load), running out of memory ends the
    // run, with the message first.
    try {
        return velmora::CVelmoraApp::initInstance(folder, messages, progress);
    } catch (const std::bad_alloc&) {
        messages.show(velmora::ui::kOutOfMemory);
        return 1;
    }
}
