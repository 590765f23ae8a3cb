#include "core/game_paths.h"

#include "platform/text_file.h"

namespace velmora {

namespace {

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

GamePaths::GamePaths()
    : pathFile("ctp_program\\ctp\\civpaths.txt"), programDir("ctp_program\\ctp\\") {}

// Returns 1 when all 27 lines were read, and 0 when the file cannot be opened or ends early.
int GamePaths::readPaths() {
    TextFile file;
    if (!file.openForReading(pathFile))
        return 0;
    for (std::string& text : lines_) {
        std::string read;
        if (!file.readLine(read))
            return 0; // the lines read so far stay
        text = std::move(read);
    }
    dataRoot = line(5) + "\\";
    return 1;
}

int GamePaths::readFileList() {
    TextFile file;
    // Unlike in readPaths, a file that cannot be opened counts as success here; 0 means that it
    // ended before its 46 names.
    if (!file.openForReading(ruleFileFolder() + "\\gamefile.txt"))
        return 1; // the names stay empty; loading runs on empty names
    for (std::string& name : fileList_) {
        std::string read;
        if (!file.readLine(read))
            return 0;
        name = std::move(read);
    }
    return 1;
}

std::string GamePaths::ruleFileFolder() const {
    return dataRoot + line(3) + "\\" + line(13);
}

std::string GamePaths::stringFileFolder() const {
    return dataRoot + line(4) + "\\" + line(13);
}

std::string GamePaths::libraryReadFolder() const {
    return line(5) + "\\" + line(4) + "\\" + line(14);
}

std::string GamePaths::libraryWriteFolder() const {
    return line(5) + "\\" + line(4) + "\\" + line(13) + "\\gl";
}

std::string GamePaths::ruleFilePath(int position) const {
    return ruleFileFolder() + "\\" + fileName(position);
}

std::string GamePaths::stringFilePath(std::string_view name) const {
    std::string path = stringFileFolder();
    path += '\\';
    path += name;
    return path;
}

bool GamePaths::isConfinedName(std::string_view name) {
    if (!name.empty() && (name[0] == '/' || name[0] == '\\'))
        return false;
    // This covers "c:file" as well as "c:\file".
    if (name.size() >= 2 && isAsciiLetter(name[0]) && name[1] == ':')
        return false;
    // Components are separated by either slash, as they are once backslashes become "/".
    std::size_t start = 0;
    // Only a whole component equal to ".." is refused: "a/../b" fails at its second component,
    // while "a..b" passes. The <= allows a last empty component, so an empty name goes through
    // once and counts as confined.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::string GamePaths::refusalMessage(std::string_view name) {
    return "Refused file name outside its folder: " + std::string(name);
}

bool GamePaths::admitFileName(std::string_view name, Messages& messages) {
    if (isConfinedName(name))
        return true;
    // The set remembers refused names, so a repeated one is still refused but without a second
    // message.
    if (refusedNames_.find(name) == refusedNames_.end()) {
        refusedNames_.emplace(name);
        messages.show(refusalMessage(name));
    }
    return false;
}

// path is assigned only on success; after a refusal it keeps the caller's value.
bool GamePaths::admittedRuleFilePath(int position, Messages& messages, std::string& path) {
    if (!admitFileName(fileName(position), messages))
        return false;
    path = ruleFilePath(position);
    return true;
}

bool GamePaths::admittedStringFilePath(std::string_view name, Messages& messages,
                                       std::string& path) {
    if (!admitFileName(name, messages))
        return false;
    path = stringFilePath(name);
    return true;
}

} // namespace velmora
