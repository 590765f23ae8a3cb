/*
 * Shows the messages gathered while loading as rows of a list and puts those rows on the clipboard
 * on request. The constructor keeps the messages and wires the copy button, onInitDialog fills the
 * controls from them, and allLines reads the rows back.
 */
#include "editor/load_warnings_dialog.h"

#include "ui/windows1252.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>

namespace velmora {

CLoadWarningsDialog::CLoadWarningsDialog(std::vector<std::string> messages, QWidget* parent)
    : TemplateDialog(kDialogId, parent), messages_(std::move(messages)) {
    connect(&form(), &ui::TemplateWidget::clicked, this, [this](int id) {
        if (id == kCopy)
            QApplication::clipboard()->setText(allLines());
    });
}

void CLoadWarningsDialog::onInitDialog() {
    ui::TemplateWidget::FillGuard guard(form());
    const auto count = static_cast<int>(messages_.size());
    form().setControlText(kCount, count == 1
                                      ? QStringLiteral("Loading gave 1 message:")
                                      : QStringLiteral("Loading gave %1 messages:").arg(count));
    QListWidget* list = form().listBox(kList);
    list->clear();
    // A message of several lines (a warning's heading, then what it is about) is one line
    // of the list.
    for (const std::string& message : messages_)
        list->addItem(ui::decode1252(message).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    // With the focus here the window can be dismissed from the keyboard at once.
    form().button(ui::kOkButton)->setFocus(Qt::OtherFocusReason);
}

QString CLoadWarningsDialog::allLines() const {
    const QListWidget* list = form().listBox(kList);
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.push_back(list->item(i)->text());
    // The last row ends in a newline too: rows a and b give "a\nb\n", and an empty list gives a
    // single newline.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace velmora
