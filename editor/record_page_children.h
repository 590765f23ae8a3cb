#pragma once
// The page side of the child-window protocol, once for every record page: the windows a
// page owns follow the record it shows, are stored with it (in the order they were
// added: a text window before a visual one, which stores only what the user changed in
// it over what the text stored), are applied
// and closed as their finished messages say, and are kept apart from the page's own
// controls while another page is in front.

#include "ui/child_window.h"

#include <vector>

namespace velmora {

class RecordPage;
struct RuleRecord;

class RecordPageChildren {
    struct Child;

public:
    explicit RecordPageChildren(RecordPage& page) : page_(page) {}
    RecordPageChildren(const RecordPageChildren&) = delete;
    RecordPageChildren& operator=(const RecordPageChildren&) = delete;

    // Registers a window of the page. It lives as long as the page.
    void add(ui::ChildWindow& window);

    // "Text...", "Visual...": closes the window when it is open, storing nothing;
    // otherwise opens it over the page's sheet, filled from the current record.
    void toggle(ui::ChildWindow& window);

    // Whether the page is in front of its sheet (or has none). Behind another page its
    // controls may be stale: leaving the front settled them, and other pages may have
    // changed the records since.
    bool pageInFront() const;

    // showRecord: every open window filled from the current record, except one that holds
    // the user's edits of this same record (typed while another page was in front): it
    // keeps them, and the page is marked modified for them. Without a record, all close.
    void refill();
    // storeRecord: every open window that holds edits (and also, whatever it holds), in
    // order. False when one refused (it told the user); the windows after it are not stored.
    bool storeEdits(const Child* also = nullptr);
    // The page dropped its edits (No to "Apply changes?", Reset): so do its windows.
    void forgetEdits();
    // A finished message of one of the windows, acted on; false when message is none of
    // theirs.
    bool handle(int message, int parameter);
    // Opens every window that is not open yet, filled from the current record (none
    // without one).
    void openAll();
    int openCount() const;
    // Closes every window: the sheet ends, or the rule set is about to be reloaded. With
    // storeFirst what they hold is stored first; false, with nothing closed, when that
    // was refused.
    bool closeAll(bool storeFirst);

private:
    struct Child {
        ui::ChildWindow* window;
        const RuleRecord* filledFrom = nullptr;
    };

    Child* find(const ui::ChildWindow& window);
    void fill(Child& child);
    // A window's Apply or OK: that window and every other open one holding edits are
    // stored, in order; false when a store was refused.
    bool apply(Child& applied);

    RecordPage& page_;
    std::vector<Child> children_;
};

} // namespace velmora
