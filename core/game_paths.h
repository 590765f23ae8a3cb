#pragma once
// The game's folders and rule files, found through civpaths.txt (27 lines) and
// gamefile.txt (46 names). Every folder the program uses is derived from these lines.

#include "core/messages.h"

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace velmora {

// Positions in gamefile.txt of the files the program reads or writes.
namespace gamefile {
inline constexpr int kStringImportList = 0;
inline constexpr int kSoundTable = 1;
inline constexpr int kTerrainIcons = 5;
inline constexpr int kTerrain = 6;
inline constexpr int kAdvanceIcons = 7;
inline constexpr int kAdvances = 8;
inline constexpr int kConceptList = 9;
inline constexpr int kConceptIcons = 10;
inline constexpr int kTileImprovementList = 11;
inline constexpr int kTileImprovementIcons = 12;
inline constexpr int kSpriteTable = 13;
inline constexpr int kEffectTable = 14;
inline constexpr int kUnitIcons = 18;
inline constexpr int kUnits = 19;
inline constexpr int kWonders = 20;
inline constexpr int kWonderIcons = 21;
inline constexpr int kWonderMovies = 22;
inline constexpr int kImprovements = 24;
inline constexpr int kImprovementIcons = 25;
inline constexpr int kGovernments = 29;
inline constexpr int kGovernmentIcons = 30;
inline constexpr int kCount = 46;
} // namespace gamefile

class GamePaths {
public:
    static constexpr int kLineCount = 27;

    GamePaths();

    std::string pathFile;   // "ctp_program\\ctp\\civpaths.txt"
    std::string programDir; // "ctp_program\\ctp\\"
    std::string dataRoot;   // line 5 + "\\" after readPaths; moved by the scenario flow

    // Line n (1..27) of civpaths.txt, exactly as read.
    const std::string& line(int n) const { return lines_[static_cast<std::size_t>(n - 1)]; }
    // Name at position 0..45 of gamefile.txt.
    const std::string& fileName(int position) const {
        return fileList_[static_cast<std::size_t>(position)];
    }

    // For tools and tests that build paths without files.
    void setLine(int n, std::string text) {
        lines_[static_cast<std::size_t>(n - 1)] = std::move(text);
    }
    void setFileName(int position, std::string name) {
        fileList_[static_cast<std::size_t>(position)] = std::move(name);
    }

    int readPaths();
    int readFileList();

    std::string ruleFileFolder() const;     // dataRoot + line 3 + "\\" + line 13
    std::string stringFileFolder() const;   // dataRoot + line 4 + "\\" + line 13
    std::string libraryReadFolder() const;  // line 5 + "\\" + line 4 + "\\" + line 14
    std::string libraryWriteFolder() const; // line 5 + "\\" + line 4 + "\\" + line 13 + "\\gl"
    const std::string& scenarioRoot() const { return line(6); }
    std::string ruleFilePath(int position) const;            // rule-file folder + "\\" + name
    std::string stringFilePath(std::string_view name) const; // string-file folder + "\\" + name

    // A name read from a file (an import, a Great Library text, a gamefile.txt entry)
    // must stay inside its folder: absolute names (starting with "/" or "\\", or with an
    // ASCII letter and ":") and names with a ".." component are refused with
    // "Refused file name outside its folder: " + name, once per name in a run. A refused
    // name is never opened nor created: readers treat it as a missing file, writers skip
    // it (without counting that as a failure).
    bool admitFileName(std::string_view name, Messages& messages);
    static bool isConfinedName(std::string_view name);
    static std::string refusalMessage(std::string_view name);

    // The path of gamefile.txt position `position` in the rule-file folder (or of a name
    // in the string-file folder), or false after the refusal message when the name is not
    // confined to its folder. Every reader and writer of a listed file goes through these:
    //     std::string path;
    //     if (!paths.admittedRuleFilePath(gamefile::kUnits, messages, path))
    //         return 1; // as a missing file
    bool admittedRuleFilePath(int position, Messages& messages, std::string& path);
    bool admittedStringFilePath(std::string_view name, Messages& messages, std::string& path);

private:
    std::array<std::string, kLineCount> lines_;
    std::array<std::string, gamefile::kCount> fileList_;
    std::set<std::string, std::less<>> refusedNames_;
};

} // namespace velmora
