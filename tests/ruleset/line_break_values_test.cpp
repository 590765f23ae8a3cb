// Values holding line breaks of their own ("\n", "\r", "\r\n") or a Ctrl-Z, written as a
// pack: every file comes out as the game's text mode would have written the text built
// with "\n" line ends, where every "\n" became "\r\n" and nothing else changed. Each value
// is compared with a plain word written in its place, so the rest of each file is the
// same in both packs.

#include "tests/ruleset/installation.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::Installation;
using test::readBytes;
using test::Session;

// What the text mode made of a text on its way to disk.
std::string asTextModeWrote(std::string_view text) {
    std::string disk;
    for (char c : text) {
        if (c == '\n')
            disk += '\r';
        disk += c;
    }
    return disk;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A value with the texts the writers built for it: as a bare word and inside quotes.
struct Value {
    std::string_view name;
    std::string value;
    std::string bare;
    std::string quoted;
};

const std::vector<Value>& values() {
    static const std::vector<Value> all = {
        {"newline", "a\nb", "a\nb", "\"a\nb\""},
        {"lone return", "a\rb", "a\rb", "\"a\rb\""},
        {"return newline", "a\r\nb", "a\r\nb", "\"a\r\nb\""},
        {"ctrl-z", "z\x1az", "z\x1az", "\"z\x1az\""},
        {"only a newline", "\n", "\n", "\"\n\""},
        {"blank and newline", "two words\n", "\"two words\n\"", "\"two words\n\""},
        {"quote and return newline", "say \"x\"\r\n", "\"say  x \r\n\"", "\"say  x \r\n\""},
    };
    return all;
}

// Where a value goes in the written files, and how the writer puts it out there.
struct Field {
    enum Form { Raw, Bare, Quoted };
    std::string_view placeholder; // a plain word written in the value's place
    Form form;
    std::function<void(RuleSet&, const std::string&)> set;
};

const std::vector<Field>& fields() {
    static const std::vector<Field> all = {
        {"PlhStringValue", Field::Quoted,
         [](RuleSet& r, const std::string& v) {
             r.names.importList[0]->entries.front().setValue(v);
         }},
        {"PlhSoundFile", Field::Quoted,
         [](RuleSet& r, const std::string& v) { r.names.sounds.entries.front().setValue(v); }},
        {"PlhSprite", Field::Bare,
         [](RuleSet& r, const std::string& v) { r.names.sprites.entries.front().setValue(v); }},
        {"PlhMovieFile", Field::Quoted,
         [](RuleSet& r, const std::string& v) { r.wonders.movies.front()->fileName = v; }},
        {"PlhIconFile", Field::Quoted,
         [](RuleSet& r, const std::string& v) {
             r.advances.icons.front()->setFileName(IconEntry::Icon, v);
         }},
        {"PlhUnitDescription", Field::Bare,
         [](RuleSet& r, const std::string& v) { r.units.at(0).description = v; }},
        {"PlhImprovementDescription", Field::Bare,
         [](RuleSet& r, const std::string& v) { r.improvements.at(0).description = v; }},
        {"PlhTerrainType", Field::Bare,
         [](RuleSet& r, const std::string& v) { r.terrain.at(0).terrainType = v; }},
        {"PlhFlagParameter", Field::Bare,
         [](RuleSet& r, const std::string& v) {
             FlagEntry flag("PLH_FLAG");
             flag.params = {v, "2"};
             r.advances.at(0).flags.push_back(flag);
         }},
        {"PlhNewName", Field::Quoted,
         [](RuleSet& r, const std::string& v) {
             r.advances.newNames.emplace_back("PLH_NEW_NAME", v);
         }},
        {"PlhPackName", Field::Raw,
         [](RuleSet& r, const std::string& v) { r.names.scenario.name = v; }},
        {"PlhPackDescription", Field::Raw,
         [](RuleSet& r, const std::string& v) { r.names.scenario.description = v; }},
    };
    return all;
}

// Every file under folder by its path relative to it, with its bytes.
std::map<std::string, std::string> filesUnder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = readBytes(entry.path());
    }
    return files;
}

// A fresh installation whose rule set holds valueOf(field) in every field, written as the
// pack "Written"; the files of the pack.
std::map<std::string, std::string>
writtenPack(const std::function<std::string(const Field&)>& valueOf) {
    Installation installation;
    Session session(installation);
    EXPECT_EQ(session.load(), 1);
    for (const Field& field : fields())
        field.set(session.rules, valueOf(field));
    session.rules.names.scenario.packFolder = "Written";
    session.rules.names.scenario.count = 0;
    EXPECT_EQ(session.rules.writeScenario(), std::nullopt);
    return filesUnder(installation.scenarios("Written"));
}

TEST(ValuesWithLineBreaks, EveryFileHoldsWhatTheTextModeWrote) {
    const std::map<std::string, std::string> plain =
        writtenPack([](const Field& field) { return std::string(field.placeholder); });
    for (const Field& field : fields()) {
        const bool found = std::any_of(plain.begin(), plain.end(), [&](const auto& file) {
            return file.second.find(field.placeholder) != std::string::npos;
        });
        EXPECT_TRUE(found) << field.placeholder << " is written nowhere";
    }

    for (const Value& value : values()) {
        SCOPED_TRACE(value.name);
        const std::map<std::string, std::string> written =
            writtenPack([&](const Field&) { return value.value; });
        ASSERT_EQ(written.size(), plain.size());
        for (auto [name, expected] : plain) {
            for (const Field& field : fields()) {
                const std::string placeholder(field.placeholder);
                if (field.form == Field::Quoted)
                    replaceAll(expected, "\"" + placeholder + "\"", asTextModeWrote(value.quoted));
                else
                    replaceAll(
                        expected, placeholder,
                        asTextModeWrote(field.form == Field::Bare ? value.bare : value.value));
            }
            ASSERT_TRUE(written.count(name)) << name;
            EXPECT_EQ(written.at(name), expected) << name;
        }
    }
}

// A Great Library text keeps its "\r\n" line ends; a line break typed without the "\r"
// gets one, and every other byte stays.
TEST(ValuesWithLineBreaks, LibraryTextsKeepTheirLineEnds) {
    // The text as the editor held it, then what the text mode made of it once its "\r\n"
    // pairs were handed over as "\n".
    const std::vector<std::string> texts = {
        "",
        "one line",
        "first\r\nsecond\r\n",
        "typed\nbreak",
        "lone\rreturn",
        "\r\r\n",
        "\n\n\r\n",
        "end\r",
        "z\x1az\r\n",
        "mixed\r\n\nand\r\r\nmore\n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        std::string handedOver;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
                handedOver += text[i];
        }
        Installation installation;
        Session session(installation);
        ASSERT_EQ(session.load(), 1);
        IconEntry& stone = *session.rules.advances.findIcon("ICON_ADVANCE_STONEWORKING");
        stone.setLibraryText(IconEntry::GameplayText, text);
        session.rules.names.scenario.packFolder = "Texts";
        ASSERT_EQ(session.rules.writeScenario(), std::nullopt);
        EXPECT_EQ(readBytes(installation.strings(
                      "gl/" + std::string(stone.fileName(IconEntry::GameplayText)))),
                  asTextModeWrote(handedOver));
    }
}

} // namespace
} // namespace velmora
