#pragma once
// The editor's string resources (editor/resources/strings.txt).

#include <QString>

namespace velmora {

// The text of string resource id, or an empty text when there is none.
QString stringResource(int id);

} // namespace velmora
