#pragma once
// Dialog templates: the controls of a dialog or page with the ids the pages use, their
// kind, text, geometry in dialog units and the group box holding them. They are plain
// text files under editor/resources/dialogs, one control per line:
//
//   dialog <id> "<caption>" <width> <height> [page]
//   <kind> <id> <x> <y> <width> <height> ["<text>"] [option | key="value" ...]
//
// Kinds: static, icon, edit, button, check, radio, group, combo (editable drop-down),
// droplist (drop-down list), list, spin, slider, progress. An id of "-" leaves a control
// unnamed; a group box's id may also be a name such as "@icon". A control lies inside the
// group box named by in=@name (its coordinates stay those of the dialog). Keys:
// label="..." (what a message calls the field), items="A|B|C" (combo items),
// range=MIN..MAX (the positions of a slider or of an up-down with a buddy), ticks=N (a
// slider's tick mark every N positions), buddy=ID (the edit whose whole number an up-down
// steps; a spin without one steps records). Options: default, disabled, readonly,
// multiline, wantreturn, sorted, multiple (a list of several selections), first (starts a
// radio group), right (right-aligned text). In a quoted text, \" is a double quote, \n a
// line break (a button's second line) and \\ a backslash. The line order is the tab
// order. "#" starts a comment line. enter=ID names the button Enter in this box presses
// instead of the dialog's default. follow=size makes a control (in no group box) grow
// with its dialog, its right and bottom edges keeping their distance to the dialog's;
// follow=corner moves it with the dialog's bottom right corner. A dialog with such a
// control can be made larger than its template, never smaller. nowrap keeps a multiline
// edit's long lines whole, with a horizontal scroll bar, instead of breaking them at its
// edge.

#include <string>
#include <string_view>
#include <vector>

namespace velmora::ui {

enum class ControlKind {
    Static,
    Icon,
    Edit,
    Button,
    Check,
    Radio,
    Group,
    Combo,
    DropList,
    List,
    Spin,
    Slider,
    Progress
};

struct ControlTemplate {
    ControlKind kind = ControlKind::Static;
    int id = -1;        // -1 for an unnamed control
    std::string name;   // "@icon" for a named group box
    std::string parent; // the group box it lies in, or empty for the dialog itself
    int x = 0, y = 0, width = 0, height = 0;
    std::string text;
    std::string label;
    std::vector<std::string> items;
    std::vector<std::string> options;
    int minimum = 0, maximum = 100; // range=
    int tickFrequency = 0;          // ticks=, 0 for no tick marks
    int buddy = -1;                 // buddy=
    int enterButton = -1;           // enter=, the button Enter in this box presses
    enum class Follow { None, Size, Corner } follow = Follow::None; // follow=

    bool has(std::string_view option) const;
};

struct DialogTemplate {
    int id = 0;
    std::string caption;
    int width = 0, height = 0;
    bool page = false; // a property page rather than a dialog of its own
    std::vector<ControlTemplate> controls;

    const ControlTemplate* find(int controlId) const;
    // Whether a control follows the dialog's size, so the dialog may grow.
    bool resizable() const;
};

// Parses the text of a template (UTF-8). On failure returns false with the line number
// and reason in error.
bool parseTemplate(std::string_view text, DialogTemplate& out, std::string& error);

// The template of a dialog resource, from the editor's compiled-in resources. Aborts with
// a diagnostic when it is missing or broken: templates ship with the program.
const DialogTemplate& dialogTemplate(int id);

// Ids of every compiled-in dialog template, ascending.
std::vector<int> dialogTemplateIds();

} // namespace velmora::ui
