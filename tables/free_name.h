#pragma once
// Names for new table entries and files that no existing one has. Two entries with one
// identifier would both bind to the first on reading, so the second's values would be
// lost; two records naming one text file would overwrite each other's text.

#include <functional>
#include <string>

namespace velmora {

using NameTaken = std::function<bool(const std::string&)>;

// proposed when it is free, else the first free of proposed + "_2", "_3", ...
std::string firstFreeIdentifier(const std::string& proposed, const NameTaken& taken);

// The same for a file name, with the number before its extension: "GL_X.txt" gives
// "GL_X_2.txt". Only a dot after the last path separator starts an extension.
std::string firstFreeFileName(const std::string& proposed, const NameTaken& taken);

} // namespace velmora
