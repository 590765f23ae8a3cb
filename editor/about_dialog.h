#pragma once

#include "ui/template_dialog.h"

namespace velmora {

// The About box: the program icon, name, version and date, and OK.
class CAboutDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 100;
    explicit CAboutDialog(QWidget* parent = nullptr) : TemplateDialog(kDialogId, parent) {}
};

} // namespace velmora
