/*
 * Reads dialog descriptions written as text and hands them out by dialog id from the program's
 * resources. parseTemplate goes line by line: splitWords cuts a line into words, the dialog line
 * fills the header, and parseControl with parseKey turns each further line into a control. Checks
 * that need only earlier lines run at once; those that need the whole dialog run after the last
 * line. The first error ends the parse. dialogTemplate parses a template on its first request and
 * keeps it, and ends the program if it is missing or bad.
 */
#include "ui/dialog_template.h"

#include "platform/number_format.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace velmora::ui {
namespace {

struct KindName {
    std::string_view word;
    ControlKind kind;
};

// The words are matched exactly, case included. A kind without a row here is refused by
// parseControl.
constexpr KindName kKinds[] = {
    {"static", ControlKind::Static},     {"icon", ControlKind::Icon},
    {"edit", ControlKind::Edit},         {"button", ControlKind::Button},
    {"check", ControlKind::Check},       {"radio", ControlKind::Radio},
    {"group", ControlKind::Group},       {"combo", ControlKind::Combo},
    {"droplist", ControlKind::DropList}, {"list", ControlKind::List},
    {"spin", ControlKind::Spin},         {"slider", ControlKind::Slider},
    {"progress", ControlKind::Progress},
};

struct Word {
    std::string text;
    // Set when any part of the word was quoted: label="Save as" becomes one word with the text
    // label=Save as. readNumber refuses such words, and the caption must be one.
    bool quoted = false;
};

// Splits one line into words; a quoted part (also after "key=") may hold blanks, \" for a
// double quote and \n for a line break.
bool splitWords(std::string_view line, std::vector<Word>& words) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        Word word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            if (line[i] == '"') {
                word.quoted = true;
                ++i;
                while (i < line.size() && line[i] != '"') {
                    char c = line[i++];
                    // A backslash before any character but n gives that character itself, so two
                    // of them give one backslash.
                    if (c == '\\' && i < line.size()) {
                        c = line[i++];
                        if (c == 'n')
                            c = '\n';
                    }
                    word.text.push_back(c);
                }
                if (i >= line.size())
                    return false;
                ++i;
            } else {
                word.text.push_back(line[i++]);
            }
        }
        // A pair of quotes with nothing between them still makes a word, which is how an empty
        // caption or text can be given.
        words.push_back(std::move(word));
    }
    return true;
}

bool readNumber(const Word& word, int& value) {
    if (word.quoted || word.text.empty())
        return false;
    return scanInt(word.text, value);
}

std::vector<std::string> splitItems(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    // The comparison includes the size so that an item after the last bar counts: "A|" gives "A"
    // and an empty item. An empty text gives one empty item.
    while (start <= text.size()) {
        std::size_t bar = text.find('|', start);
        if (bar == std::string::npos)
            bar = text.size();
        items.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return items;
}

// "MIN..MAX", either number possibly negative.
bool readRange(const std::string& text, int& minimum, int& maximum) {
    const std::size_t dots = text.find("..");
    if (dots == std::string::npos)
        return false;
    // "-5..10" gives -5 and 10, "5..5" is accepted and "10..5" is refused. The minimum may already
    // be overwritten when the range is refused.
    return readNumber(Word{text.substr(0, dots)}, minimum) &&
           readNumber(Word{text.substr(dots + 2)}, maximum) && minimum <= maximum;
}

bool parseKey(const std::string& key, const std::string& value, ControlTemplate& control,
              std::string& why) {
    const bool slider = control.kind == ControlKind::Slider;
    const bool spin = control.kind == ControlKind::Spin;
    // A key that exists but does not fit the kind, such as ticks on an up-down, falls through to
    // the last branch and is refused like an unknown one.
    if (key == "in")
        control.parent = value;
    else if (key == "label")
        control.label = value;
    else if (key == "items")
        control.items = splitItems(value);
    else if (key == "range" && (slider || spin)) {
        if (!readRange(value, control.minimum, control.maximum)) {
            why = "bad range " + value + " (MIN..MAX expected)";
            return false;
        }
    } else if (key == "ticks" && slider) {
        if (!readNumber(Word{value}, control.tickFrequency) || control.tickFrequency < 0) {
            why = "bad tick frequency " + value;
            return false;
        }
    } else if (key == "buddy" && spin) {
        if (!readNumber(Word{value}, control.buddy) || control.buddy < 0) {
            why = "bad buddy id " + value;
            return false;
        }
    } else if (key == "enter" &&
               (control.kind == ControlKind::Edit || control.kind == ControlKind::Combo ||
                control.kind == ControlKind::List)) {
        if (!readNumber(Word{value}, control.enterButton) || control.enterButton < 0) {
            why = "bad button id " + value;
            return false;
        }
    } else if (key == "follow") {
        if (value == "size") {
            control.follow = ControlTemplate::Follow::Size;
        } else if (value == "corner") {
            control.follow = ControlTemplate::Follow::Corner;
        } else {
            why = "follow=" + value + ": size or corner expected";
            return false;
        }
    } else {
        why = "unknown key " + key + " for this kind of control";
        return false;
    }
    return true;
}

bool parseControl(const std::vector<Word>& words, ControlTemplate& control, std::string& why) {
    auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                             [&](const KindName& k) { return k.word == words[0].text; });
    if (kind == std::end(kKinds)) {
        why = "unknown control kind " + words[0].text;
        return false;
    }
    control.kind = kind->kind;
    // Must come before the words are indexed below: kind, id, x, y, width and height are the six
    // every control line has.
    if (words.size() < 6) {
        why = "a control needs an id and four numbers";
        return false;
    }
    const std::string& id = words[1].text;
    // The id is a number, a name starting with @ for in= to refer to, or "-" for neither. The @
    // stays part of the name, so a control inside the group @box says in=@box.
    if (!id.empty() && id[0] == '@')
        control.name = id;
    else if (id != "-" && !readNumber(words[1], control.id)) {
        why = "bad control id " + id;
        return false;
    }
    if (!readNumber(words[2], control.x) || !readNumber(words[3], control.y) ||
        !readNumber(words[4], control.width) || !readNumber(words[5], control.height)) {
        why = "bad geometry";
        return false;
    }
    std::size_t next = 6;
    // A word like label="Save as" is marked quoted too, so the equals sign tells a key from the
    // control's text. The text itself therefore cannot contain one.
    if (next < words.size() && words[next].quoted &&
        words[next].text.find('=') == std::string::npos) {
        control.text = words[next].text;
        ++next;
    }
    for (; next < words.size(); ++next) {
        const Word& word = words[next];
        // Split at the first equals sign, so a value may contain more of them. A word without one
        // is kept as an option unchecked; has() finds it only by its exact spelling.
        std::size_t eq = word.text.find('=');
        if (eq == std::string::npos)
            control.options.push_back(word.text);
        else if (!parseKey(word.text.substr(0, eq), word.text.substr(eq + 1), control, why))
            return false;
    }
    return true;
}

// An up-down steps the number of a one-line edit; its buddy may come before or after it.
bool checkBuddies(const DialogTemplate& dialog, std::string& error) {
    for (const ControlTemplate& control : dialog.controls) {
        // An up-down without a buddy is allowed.
        if (control.kind != ControlKind::Spin || control.buddy < 0)
            continue;
        const ControlTemplate* buddy = dialog.find(control.buddy);
        if (!buddy || buddy->kind != ControlKind::Edit || buddy->has("multiline")) {
            error = "buddy " + formatInt(control.buddy) + " of up-down " + formatInt(control.id) +
                    " is no one-line edit";
            return false;
        }
    }
    return true;
}

// A control that follows the dialog's size is placed against the dialog itself.
bool checkFollowers(const DialogTemplate& dialog, std::string& error) {
    for (const ControlTemplate& control : dialog.controls) {
        if (control.follow != ControlTemplate::Follow::None && !control.parent.empty()) {
            error = "control " + formatInt(control.id) + " follows the dialog from inside " +
                    control.parent;
            return false;
        }
    }
    return true;
}

} // namespace

bool DialogTemplate::resizable() const {
    return std::any_of(controls.begin(), controls.end(), [](const ControlTemplate& control) {
        return control.follow != ControlTemplate::Follow::None;
    });
}

bool ControlTemplate::has(std::string_view option) const {
    return std::find(options.begin(), options.end(), option) != options.end();
}

// The pointer leads into controls and is good only while that vector is unchanged. parseTemplate
// refuses repeated ids from 0 up, so such an id has at most one match.
const ControlTemplate* DialogTemplate::find(int controlId) const {
    for (const ControlTemplate& control : controls)
        if (control.id == controlId)
            return &control;
    return nullptr;
}

bool parseTemplate(std::string_view text, DialogTemplate& out, std::string& error) {
    // What out held is lost even when parsing fails; it then holds whatever was read before the
    // error.
    out = DialogTemplate{};
    bool haveHeader = false;
    int lineNumber = 0;
    std::vector<Word> words;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so that errors give the line as an
        // editor shows it.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        auto fail = [&](const std::string& why) {
            error = "line " + formatInt(lineNumber) + ": " + why;
            return false;
        };
        if (!splitWords(line, words))
            return fail("unterminated quote");
        // Lines of only blanks and tabs were skipped above, so there is at least one word here.
        if (words[0].text == "dialog") {
            if (haveHeader)
                return fail("second dialog line");
            if (words.size() < 5 || !readNumber(words[1], out.id) || !words[2].quoted ||
                !readNumber(words[3], out.width) || !readNumber(words[4], out.height))
                return fail("dialog <id> \"<caption>\" <width> <height> expected");
            out.caption = words[2].text;
            out.page = words.size() > 5 && words[5].text == "page";
            haveHeader = true;
            continue;
        }
        if (!haveHeader)
            return fail("the dialog line must come first");
        ControlTemplate control;
        std::string why;
        if (!parseControl(words, control, why))
            return fail(why);
        // The search covers only controls already stored, and this one is stored last. A group box
        // must therefore stand above its members, and no control can be its own parent.
        if (!control.parent.empty()) {
            auto group =
                std::find_if(out.controls.begin(), out.controls.end(),
                             [&](const ControlTemplate& c) { return c.name == control.parent; });
            if (group == out.controls.end() || group->kind != ControlKind::Group)
                return fail("no group box " + control.parent + " above this line");
        }
        // Controls without an id are below 0 here and may be many.
        if (control.id >= 0 && out.find(control.id))
            return fail("control id " + formatInt(control.id) + " used twice");
        out.controls.push_back(std::move(control));
    }
    if (!haveHeader) {
        error = "no dialog line";
        return false;
    }
    // These wait for the last line because a buddy may come after its up-down. Their errors name
    // control ids instead of a line, and the second check runs only if the first passes.
    return checkBuddies(out, error) && checkFollowers(out, error);
}

namespace {

QString resourcePath(int id) {
    return QStringLiteral(":/dialogs/%1.dlg").arg(id);
}

} // namespace

// Entries are never removed, so the reference stays valid while the program runs. The cache has no
// lock, so calls must not overlap on different threads.
const DialogTemplate& dialogTemplate(int id) {
    static std::map<int, std::unique_ptr<DialogTemplate>> cache;
    auto it = cache.find(id);
    if (it != cache.end())
        return *it->second;
    QFile file(resourcePath(id));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "dialog template %d is missing\n", id);
        std::abort();
    }
    QByteArray bytes = file.readAll();
    auto parsed = std::make_unique<DialogTemplate>();
    std::string error;
    if (!parseTemplate(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                       *parsed, error) ||
        parsed->id != id) {
        // An empty error means that parsing succeeded and only the id on the dialog line differs
        // from the one in the file name.
        std::fprintf(stderr, "dialog template %d: %s\n", id,
                     error.empty() ? "wrong dialog id" : error.c_str());
        std::abort();
    }
    return *cache.emplace(id, std::move(parsed)).first->second;
}

std::vector<int> dialogTemplateIds() {
    std::vector<int> ids;
    const QStringList names = QDir(QStringLiteral(":/dialogs")).entryList({"*.dlg"}, QDir::Files);
    for (const QString& name : names) {
        bool ok = false;
        // 102.dlg gives 102; a name whose part before the first dot is no number is passed over.
        // The files are not opened, so a listed id may still fail to parse.
        int id = name.section('.', 0, 0).toInt(&ok);
        if (ok)
            ids.push_back(id);
    }
    // Sorted as numbers, since by name 1000.dlg would come before 200.dlg.
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace velmora::ui
