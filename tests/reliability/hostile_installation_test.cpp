// An installation (or a pack downloaded into it) built to make the program read or write
// outside its folders: names with "..", absolute names, folders where files belong,
// symbolic links pointing out, unreadable files, and a scenario "folder" that is a file.
// Loading and writing must stay inside the installation and the pack, say clearly what
// was refused or failed, and lose nothing.

#include "core/recording_messages.h"
#include "platform/file_system.h"
#include "ruleset/pack_folders.h"
#include "ruleset/start_sequence.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace velmora::test {
namespace {

constexpr const char* kRefused = "Refused file name outside its folder: ";

// What a folder holds: each entry by relative path, as its bytes, "<folder>" or the target
// of a symbolic link.
using Tree = std::map<std::string, std::string>;

Tree tree(const fs::path& folder) {
    Tree entries;
    for (auto it = fs::recursive_directory_iterator(folder);
         it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = fs::relative(it->path(), folder).string();
        if (it->is_symlink())
            entries[name] = "<link to " + fs::read_symlink(it->path()).string() + ">";
        else if (it->is_directory())
            entries[name] = "<folder>";
        else
            entries[name] = readBytes(it->path());
    }
    return entries;
}

// Entries that differ between two trees (added, removed or changed).
std::vector<std::string> changes(const Tree& before, const Tree& after) {
    std::vector<std::string> changed;
    for (const auto& [name, contents] : after) {
        auto old = before.find(name);
        if (old == before.end() || old->second != contents)
            changed.push_back(name);
    }
    for (const auto& [name, contents] : before) {
        if (!after.count(name))
            changed.push_back(name);
    }
    return changed;
}

std::string replaceLine(const std::string& text, int index, const std::string& line) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i)
        start = text.find("\r\n", start) + 2;
    const std::size_t end = text.find("\r\n", start);
    return text.substr(0, start) + line + text.substr(end);
}

// A world holding the installation and, beside it, a folder it must never touch.
class HostileInstallation : public ::testing::Test {
protected:
    HostileInstallation() {
        copyFixture("install_small", install());
        fs::create_directories(outside());
        // A believable unit file outside: if it were read, its unit would show up.
        std::string units = readBytes(rules("Units.txt"));
        units.replace(units.find("UNIT_SETTLER"), 12, "UNIT_VICTIM");
        writeBytes(outside() / "victim_units.txt", units);
        writeBytes(outside() / "victim_str.txt", "UNIT_VICTIM\t\t\"outside\"\r\n");
        writeBytes(outside() / "victim_gl.txt", "outside text\r\n");
    }

    fs::path install() const { return world.path() / "install"; }
    fs::path outside() const { return world.path() / "outside"; }
    fs::path rules(std::string_view name = "") const {
        return install() / "ctp_data/gamedata/english" / name;
    }
    fs::path strings(std::string_view name = "") const {
        return install() / "ctp_data/gametext/english" / name;
    }
    fs::path scenarios(std::string_view rel = "") const {
        return install() / "ctp_data/scenarios" / rel;
    }

    void setFileName(int position, const std::string& name) {
        const fs::path list = rules("gamefile.txt");
        writeBytes(list, replaceLine(readBytes(list), position, name));
    }

    // Starts as the program does, from the installation root.
    void start() {
        cwd = std::make_unique<ScopedWorkingDirectory>(install());
        ASSERT_EQ(openInstallation(paths, messages), 1);
        ruleSet = std::make_unique<RuleSet>(paths, messages, progress);
    }
    RuleSet& rulesLoaded() { return *ruleSet; }

    std::optional<std::string> writePack(const std::string& folder, int count) {
        changeDirectory(install().string());
        ruleSet->names.scenario.packFolder = folder;
        ruleSet->names.scenario.count = count;
        std::optional<std::string> result = ruleSet->writeScenario();
        changeDirectory(install().string());
        return result;
    }

    int timesShown(const std::string& text) const {
        return static_cast<int>(std::count(messages.shown.begin(), messages.shown.end(), text));
    }

    // Every change below the world is inside the given pack folder.
    void expectChangesOnlyIn(const Tree& before, const std::string& pack) {
        const std::string folder = fs::relative(scenarios(pack), world.path()).string();
        for (const std::string& name : changes(before, tree(world.path()))) {
            EXPECT_TRUE(name == folder || name.rfind(folder + "/", 0) == 0)
                << name << " changed outside the pack";
        }
    }

    TempDir world;
    std::unique_ptr<ScopedWorkingDirectory> cwd;
    GamePaths paths;
    RecordingMessages messages;
    RecordingProgress progress;
    std::unique_ptr<RuleSet> ruleSet;
};

TEST_F(HostileInstallation, NamesReachingOutAreRefusedOnceAndNothingOutsideIsReadOrWritten) {
    const std::string climbing = "..\\..\\..\\..\\outside\\victim_units.txt";
    const std::string absolute = (outside() / "victim_units.txt").string();
    const std::string rooted = "\\outside\\victim_units.txt";
    const std::string drive = "C:victim_units.txt";
    setFileName(gamefile::kUnits, climbing);
    setFileName(gamefile::kGovernments, absolute);
    setFileName(gamefile::kImprovements, rooted);
    setFileName(gamefile::kWonders, drive);
    const std::string importName = "..\\..\\..\\..\\outside\\victim_str.txt";
    writeBytes(strings("str_import.txt"),
               readBytes(strings("str_import.txt")) + "import \t \"" + importName + "\"\r\n");
    const std::string libraryName = "..\\..\\..\\..\\..\\outside\\victim_gl.txt";
    std::string icons = readBytes(rules("adv_icon.txt"));
    icons.replace(icons.find("adv_stoneworking_gameplay.txt"), 29, libraryName);
    writeBytes(rules("adv_icon.txt"), icons);

    start();
    RuleSet& rules = rulesLoaded();
    ASSERT_FALSE(rules.loadAll());
    rules.validateReferences();
    EXPECT_EQ(rules.units.size(), 0); // the unit file outside was not read
    EXPECT_EQ(rules.names.findString("UNIT_VICTIM"), nullptr);
    ASSERT_GT(rules.advances.size(), 0);

    // A Great Library text named outside its folder is neither loaded nor, once edited,
    // written there.
    IconEntry* icon = rules.advances.findIcon("ICON_ADVANCE_STONEWORKING");
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->fileName(IconEntry::GameplayText), libraryName);
    loadLibraryText(*icon, IconEntry::GameplayText, paths, messages);
    EXPECT_TRUE(icon->untouched(IconEntry::GameplayText));
    icon->setLibraryText(IconEntry::GameplayText, "edited\r\n");

    const Tree before = tree(world.path());
    EXPECT_FALSE(writePack("Hostile", 0)); // refusing a name is not a failure to write
    expectChangesOnlyIn(before, "Hostile");
    EXPECT_EQ(readBytes(outside() / "victim_gl.txt"), "outside text\r\n");

    for (const std::string& name : {climbing, absolute, rooted, drive, importName, libraryName})
        EXPECT_EQ(timesShown(kRefused + name), 1) << name;
    // The refused import stays in the written list; the pack has what was loaded.
    const fs::path packStrings = scenarios("Hostile/gametext/english");
    EXPECT_NE(readBytes(packStrings / "str_import.txt").find(importName), std::string::npos);
    EXPECT_EQ(readBytes(scenarios("Hostile/gamedata/english/Advance.txt")), [&] {
        // Written again from the same records, it is the same file.
        changeDirectory(install().string());
        rules.advances.writeAdvanceFile("again.txt");
        return readBytes(install() / "again.txt");
    }());
}

TEST_F(HostileInstallation, FoldersAndOutwardLinksReadAsTheGameWouldAndWritesReplaceLinks) {
    // A folder where Advance.txt belongs reads as a missing file; a link pointing out is
    // the user's own arrangement and is followed for reading.
    fs::remove(rules("Advance.txt"));
    fs::create_directories(rules("Advance.txt/inner"));
    fs::remove(rules("Units.txt"));
    fs::create_symlink(outside() / "victim_units.txt", rules("Units.txt"));

    start();
    RuleSet& rules = rulesLoaded();
    ASSERT_FALSE(rules.loadAll());
    EXPECT_EQ(rules.advances.size(), 0);
    ASSERT_NE(rules.units.find("UNIT_VICTIM", true), nullptr);

    // A pack already there whose files are links pointing out, and a folder where a file
    // must be written.
    const fs::path packRules = scenarios("Links/gamedata/english");
    fs::create_directories(packRules);
    writeBytes(scenarios("Links/packlist.txt"), "Links\r\nold\r\n0\r\n");
    fs::create_symlink(outside() / "victim_units.txt", packRules / "Units.txt");
    fs::create_symlink(outside() / "victim_str.txt", packRules / "govern.txt");
    fs::create_directories(packRules / "sounds.txt");
    const std::string victimUnits = readBytes(outside() / "victim_units.txt");

    const Tree before = tree(world.path());
    messages.defaultAnswer = true; // overwrite the pack
    const std::optional<std::string> failure = writePack("Links", 0);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "sounds.txt"); // shown as "Error creating sounds.txt"
    expectChangesOnlyIn(before, "Links");
    EXPECT_EQ(readBytes(outside() / "victim_units.txt"), victimUnits);
    EXPECT_EQ(readBytes(outside() / "victim_str.txt"), "UNIT_VICTIM\t\t\"outside\"\r\n");
    // The links were replaced by the written files; the other files were still written.
    EXPECT_FALSE(fs::is_symlink(packRules / "Units.txt"));
    EXPECT_NE(readBytes(packRules / "Units.txt").find("UNIT_VICTIM"), std::string::npos);
    EXPECT_FALSE(fs::is_symlink(packRules / "govern.txt"));
    EXPECT_TRUE(fs::is_directory(packRules / "sounds.txt"));
    EXPECT_TRUE(fs::is_regular_file(packRules / "spriteID.txt"));
}

TEST_F(HostileInstallation, AFolderLinkInAPackPointingOutIsNotWrittenThrough) {
    // A downloaded pack whose rule folder is a link to somewhere else: the write is
    // refused before its first file, naming the folder.
    fs::create_directories(scenarios("Linked/gametext"));
    writeBytes(scenarios("Linked/packlist.txt"), "Linked\r\nold\r\n0\r\n");
    fs::create_directories(outside() / "english");
    fs::create_directory_symlink(outside(), scenarios("Linked/gamedata"));
    start();
    ASSERT_FALSE(rulesLoaded().loadAll());

    const Tree before = tree(world.path());
    messages.defaultAnswer = true;
    const std::optional<std::string> failure = writePack("Linked", 0);
    EXPECT_EQ(failure.value_or("(reported as success)"), "gamedata");
    EXPECT_TRUE(changes(before, tree(world.path())).empty());
    EXPECT_TRUE(fs::is_empty(outside() / "english"));
}

// A pack folder, a scenario folder or a data folder below them that is a link to
// somewhere else refuses the whole write with that folder's name before anything is
// written, an edited Great Library text included; no question is asked about a linked
// pack. A folder the write does not go into may be a link, and so may the scenario root,
// which is where the user's civpaths.txt puts it.
TEST_F(HostileInstallation, ALinkedFolderOfTheWriteRefusesItBeforeItsFirstFile) {
    struct Case {
        const char* what;
        const char* pack;
        int count;                          // 0 pack, -1 scenario
        const char* folder;                 // made in the pack, or nothing
        const char* link;                   // in the pack to outside; "." the pack itself
        bool answer;                        // to the question asked
        std::optional<std::string> failure; // nothing: written
        bool asked;
    };
    const Case cases[] = {
        {"a pack's scen0000, written as a pack", "ScenLink", 0, "", "scen0000", true, "scen0000",
         true},
        {"a pack's scen0000, written over as a scenario", "ScenLink2", -1, "", "scen0000", true,
         "scen0000", true},
        {"the pack folder, written as a pack", "PackLink", 0, "", ".", true, "PackLink", false},
        {"the pack folder, a scenario into it", "PackLink2", -1, "", ".", true, "PackLink2", false},
        {"a string folder of the pack", "DataLink", 0, "gametext", "gametext/english", true,
         "gametext\\english", true},
        {"a rule folder inside a scenario written over", "DataLink2", -1, "scen0000",
         "scen0000/gamedata", true, "scen0000\\gamedata", true},
        {"a linked scenario not written over: the scenario goes into a new folder", "DataLink3", -1,
         "scen0000", "scen0000/gamedata", false, std::nullopt, true},
        {"a scenario's folder when the pack is written", "DataLink4", 0, "scen0000",
         "scen0000/gamedata", true, std::nullopt, true},
    };
    start();
    ASSERT_FALSE(rulesLoaded().loadAll());
    IconEntry* icon = rulesLoaded().advances.findIcon("ICON_ADVANCE_STONEWORKING");
    ASSERT_NE(icon, nullptr);
    loadLibraryText(*icon, IconEntry::GameplayText, paths, messages);
    icon->setLibraryText(IconEntry::GameplayText, "edited\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = outside() / c.pack;
        fs::create_directories(target / "english");
        writeBytes(target / "packlist.txt", "Outside\r\nold\r\n0\r\n");
        if (*c.folder)
            fs::create_directories(scenarios(c.pack) / c.folder);
        if (std::string_view(c.link) == ".") {
            fs::create_directory_symlink(target, scenarios(c.pack));
        } else {
            writeBytes(scenarios(std::string(c.pack) + "/packlist.txt"), "Pack\r\nold\r\n0\r\n");
            fs::create_directory_symlink(target, scenarios(c.pack) / c.link);
        }
        const Tree before = tree(world.path());
        const Tree outsideBefore = tree(outside());
        messages.asked.clear();
        messages.answers = {c.answer};
        rulesLoaded().names.scenario.scenarioFolder = "scen0000";
        EXPECT_EQ(writePack(c.pack, c.count), c.failure);
        const std::string question = c.count == 0 ? "Folder " + std::string(c.pack) +
                                                        " exists.\nWould you like to overwrite it?"
                                                  : "Overwrite scen0000 ?";
        EXPECT_EQ(messages.asked,
                  c.asked ? std::vector<std::string>{question} : std::vector<std::string>{});
        EXPECT_TRUE(changes(outsideBefore, tree(outside())).empty());
        if (c.failure)
            EXPECT_TRUE(changes(before, tree(world.path())).empty());
        else
            EXPECT_FALSE(changes(before, tree(world.path())).empty());
    }

    // The scenario root is the user's own choice, wherever a link takes it.
    const fs::path root = install() / "ctp_data/scenarios";
    fs::rename(root, outside() / "scenarios");
    fs::create_directory_symlink(outside() / "scenarios", root);
    messages.answers = {};
    EXPECT_EQ(writePack("ThroughTheRoot", 0), std::nullopt);
    EXPECT_TRUE(
        fs::is_regular_file(outside() / "scenarios/ThroughTheRoot/gamedata/english/Units.txt"));
}

TEST_F(HostileInstallation, AnUnreadableFileReadsAsMissing) {
    fs::permissions(rules("govern.txt"), fs::perms::none);
    // Permission bits do not stop the superuser: then the load runs in a child that has
    // given up its privileges.
    const bool superuser = ::geteuid() == 0;
    if (superuser)
        fs::permissions(world.path(), fs::perms::owner_all | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read |
                                          fs::perms::others_exec);
    const pid_t child = superuser ? ::fork() : 0;
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (superuser && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            _exit(2);
        cwd = std::make_unique<ScopedWorkingDirectory>(install());
        int result = 0;
        if (openInstallation(paths, messages)) {
            RuleSet rules(paths, messages, progress);
            const bool loaded = !rules.loadAll();
            result = loaded && rules.governments.size() == 0 && rules.units.size() > 0 ? 1 : 0;
        }
        if (superuser)
            _exit(result ? 0 : 1);
        EXPECT_EQ(result, 1) << "an unreadable govern.txt must read as a missing file";
        return;
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "cannot give up the superuser's privileges here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "an unreadable govern.txt must read as a missing file";
}

TEST_F(HostileInstallation, APackWhoseScenarioFolderIsAFileIsReportedAndKept) {
    writeBytes(scenarios("Pack/packlist.txt"), "Pack\r\nold\r\n1\r\n");
    writeBytes(scenarios("Pack/scen0000"), "not a folder");
    start();
    RuleSet& rules = rulesLoaded();
    ASSERT_FALSE(rules.loadAll());
    const int advances = rules.advances.size();

    // Listed nowhere and not loadable as a scenario; what is loaded stays.
    paths.dataRoot = paths.scenarioRoot() + "\\Pack\\";
    EXPECT_TRUE(findScenarios(paths).empty());
    EXPECT_EQ(loadScenario(rules, "scen0000"), FlowLoad::DescriptionFailed);
    EXPECT_EQ(rules.advances.size(), advances);
    endScenarioFlow(paths);

    // Yes to overwriting it: the change into it fails at once and names it; nothing is
    // written anywhere.
    rules.names.scenario.scenarioFolder = "scen0000";
    messages.answers = {true};
    const Tree before = tree(world.path());
    EXPECT_EQ(writePack("Pack", -1), std::optional<std::string>("scen0000"));
    EXPECT_TRUE(changes(before, tree(world.path())).empty());

    // No: the scenario goes into the first free folder; the file stays as it was.
    messages.answers = {false};
    EXPECT_FALSE(writePack("Pack", -1));
    EXPECT_EQ(readBytes(scenarios("Pack/scen0000")), "not a folder");
    EXPECT_TRUE(fs::is_regular_file(scenarios("Pack/scen0001/gamedata/english/Advance.txt")));
    expectChangesOnlyIn(before, "Pack");
}

} // namespace
} // namespace velmora::test
