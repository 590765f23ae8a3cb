#pragma once
// Checks a template widget at its template size as a reviewer would: every control lies
// inside its parent, no two controls of one parent overlap, and every text of a label,
// button, check box, radio button, group box and combo box item fits its control.

#include "ui/template_widget.h"

#include <string>
#include <vector>

namespace velmora::ui {

// One line per problem found, naming the dialog and the control; empty when none.
std::vector<std::string> layoutProblems(const TemplateWidget& widget);

} // namespace velmora::ui
