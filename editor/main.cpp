// velmora [FOLDER]: the editor, started in FOLDER, the game installation root (without
// it, in the working directory).

#include "editor/progress_dialog.h"
#include "editor/velmora_app.h"
#include "ui/ui_messages.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/128.png")));
    const QStringList arguments = QApplication::arguments();
    const std::string folder = arguments.size() > 1 ? arguments.at(1).toStdString() : std::string();
    velmora::ui::UiMessages messages;
    velmora::CProgressDialog progress;
    return velmora::CVelmoraApp::initInstance(folder, messages, progress);
}
