#include "ui/ui_messages.h"

#include "ui/modal.h"
#include "ui/windows1252.h"

#include <QApplication>
#include <QMessageBox>

namespace velmora::ui {
namespace {

// Message texts may carry names read from the game's files, which are Windows-1252 bytes;
// our own texts are plain ASCII, which decodes the same either way.
int runBox(const std::string& text, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
           QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, QStringLiteral("Velmora"), decode1252(text), buttons,
                    QApplication::activeWindow());
    box.setDefaultButton(defaultButton);
    box.setTextFormat(Qt::PlainText);
    return runModal(box);
}

} // namespace

void UiMessages::show(const std::string& text) {
    runBox(text, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok);
}

bool UiMessages::ask(const std::string& question) {
    return runBox(question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::Yes) == QMessageBox::Yes;
}

bool UiMessages::askRisky(const std::string& question) {
    return runBox(question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::No) == QMessageBox::Yes;
}

} // namespace velmora::ui
