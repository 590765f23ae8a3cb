#include "editor/load_scenario_dialog.h"

#include "ui/windows1252.h"

#include <QListWidget>

namespace velmora {

CLoadScenarioDialog::CLoadScenarioDialog(QWidget* parent) : TemplateDialog(kDialogId, parent) {
    connect(&form(), &ui::TemplateWidget::clicked, this, [this](int id) {
        if (id == kBack)
            end(kBack);
    });
    connect(&form(), &ui::TemplateWidget::doubleClicked, this, [this](int id) {
        if (id == kList)
            end(kLoad);
    });
}

void CLoadScenarioDialog::onInitDialog() {
    ui::TemplateWidget::FillGuard guard(form());
    QListWidget* list = form().listBox(kList);
    list->clear();
    for (const std::string& item : items)
        list->addItem(ui::decode1252(item));
    selection = -1;
}

void CLoadScenarioDialog::onOK() {
    end(kLoad);
}

void CLoadScenarioDialog::onCancel() {
    end(kDone);
}

void CLoadScenarioDialog::end(int button) {
    // The selected line, not the current one: the list makes its first line current when
    // it takes the focus, without the user choosing it.
    const QList<QListWidgetItem*> chosen = form().listBox(kList)->selectedItems();
    selection = chosen.isEmpty() ? -1 : form().listBox(kList)->row(chosen.front());
    done(button);
}

} // namespace velmora
