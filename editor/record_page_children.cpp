#include "editor/record_page_children.h"

#include "editor/record_page.h"

#include <algorithm>

namespace velmora {

void RecordPageChildren::add(ui::ChildWindow& window) {
    children_.push_back({&window});
}

RecordPageChildren::Child* RecordPageChildren::find(const ui::ChildWindow& window) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const Child& child) { return child.window == &window; });
    return it == children_.end() ? nullptr : &*it;
}

bool RecordPageChildren::pageInFront() const {
    return !page_.sheet() || page_.sheet()->activePage() == &page_;
}

void RecordPageChildren::fill(Child& child) {
    child.window->fill();
    child.filledFrom = page_.currentRecord();
}

void RecordPageChildren::toggle(ui::ChildWindow& window) {
    Child* child = find(window);
    if (!child)
        return;
    if (window.isOpen()) {
        window.closeWindow();
        return;
    }
    if (!page_.currentRecord())
        return;
    window.openWindow(page_.window());
    fill(*child);
}

void RecordPageChildren::refill() {
    if (!page_.currentRecord()) {
        closeAll(false);
        return;
    }
    bool kept = false;
    for (Child& child : children_) {
        if (!child.window->isOpen())
            continue;
        if (child.window->holdsEdits() && child.filledFrom == page_.currentRecord()) {
            kept = true;
            continue;
        }
        fill(child);
    }
    if (kept)
        page_.markModified();
}

bool RecordPageChildren::storeEdits(const Child* also) {
    for (Child& child : children_) {
        if (&child != also && (!child.window->isOpen() || !child.window->holdsEdits()))
            continue;
        if (!child.window->store())
            return false;
        page_.session().changed = true;
    }
    return true;
}

void RecordPageChildren::forgetEdits() {
    for (Child& child : children_)
        child.window->forgetEdits();
}

bool RecordPageChildren::apply(Child& applied) {
    if (!page_.currentRecord())
        return false;
    // What the user changed in the other windows goes in too, in the windows' order (the
    // text before the boxes changed over it), as with the sheet's Apply: one window's OK
    // drops no line typed in another.
    if (!storeEdits(&applied))
        return false;
    // Then they show what was stored.
    for (Child& other : children_)
        if (&other != &applied && other.window->isOpen())
            fill(other);
    if (pageInFront()) {
        // Stores the page's controls as well, and shows the record again.
        page_.onApply();
    } else {
        // Only what the window shows: the page's controls are stale, and it holds no
        // edits of its own (it was settled when it left the front).
        fill(applied);
        page_.clearModified();
    }
    return true;
}

bool RecordPageChildren::handle(int message, int parameter) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const Child& child) {
        return child.window->finishedMessage() == message;
    });
    if (it == children_.end())
        return false;
    // Posted by a window closed since (its page's "Text...", the sheet's end): nothing is
    // owed to the window open now, if any.
    if (!it->window->takeFinished())
        return true;
    if (parameter != ui::kCancelButton && !apply(*it))
        return true; // refused: the window stays open with what the user typed
    if (parameter != ui::kApplyButton)
        it->window->closeWindow();
    return true;
}

void RecordPageChildren::openAll() {
    for (Child& child : children_)
        if (!child.window->isOpen())
            toggle(*child.window);
}

int RecordPageChildren::openCount() const {
    return static_cast<int>(
        std::count_if(children_.begin(), children_.end(),
                      [](const Child& child) { return child.window->isOpen(); }));
}

bool RecordPageChildren::closeAll(bool storeFirst) {
    if (storeFirst && page_.currentRecord() && !storeEdits())
        return false;
    for (Child& child : children_)
        child.window->closeWindow();
    return true;
}

} // namespace velmora
