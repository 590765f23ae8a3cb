#pragma once
// The tech tree of the rule set in a window of its own, opened from the Advances page: the
// engine's layout drawn with the advance the page shows highlighted, zoomed with Ctrl and
// the wheel or + and -, scrolled with the bars or by dragging. A click on an advance asks
// the page to show it. As a child window of the page it follows the page: each time the
// page shows a record (stepping, Apply, New, Delete) the tree is drawn again if the
// advances or their prerequisites changed, so the edges follow an Apply. It edits
// nothing: there is never anything to store.

#include "records/advance.h"
#include "ruleset/tech_tree.h"
#include "ui/child_window.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsView;

namespace velmora {

class CTechTreeWindow : public QWidget, public ui::ChildWindow {
    Q_OBJECT
public:
    // owner is the page (a QObject that is a PostedMessageTarget); shown gives the record
    // it shows.
    CTechTreeWindow(QObject& owner, AdvanceList& advances,
                    std::function<const RuleRecord*()> shown);
    ~CTechTreeWindow() override;

    int finishedMessage() const override;
    bool isOpen() const override { return view_ != nullptr; }
    void openWindow(QWidget* parentWindow) override;
    void closeWindow() override;
    void fill() override;
    bool store() override { return true; }
    bool holdsEdits() const override { return false; }
    void forgetEdits() override {}
    bool takeFinished() override;

    // The advance clicked last, once; null when none was or it has left the list since.
    AdvanceRecord* takeChosen();

    // What is drawn, for tests and pictures.
    const TechTree& drawnTree() const { return tree_; }
    const AdvanceRecord* highlighted() const;
    QGraphicsView* view() const { return view_; }
    // The point of the view's viewport where advance's box is drawn (its centre).
    QPoint boxOnScreen(const AdvanceRecord& advance) const;
    double zoom() const;
    // Zooms in (steps > 0) or out by steps, within limits.
    void zoomBy(int steps);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What the drawing depends on: the advances, their names and prerequisites.
    struct Drawn {
        std::vector<const AdvanceRecord*> advances;
        std::vector<std::string> names;
        std::vector<const AdvanceRecord*> prerequisites; // each advance's, null between
        bool operator==(const Drawn&) const = default;
    };
    Drawn drawnNow() const;
    void draw();
    void fitToTree();
    void highlight(const RuleRecord* record);
    void nodeClicked(int node);
    void finish(int button);

    QPointer<QObject> owner_;
    AdvanceList* advances_;
    std::function<const RuleRecord*()> shown_;
    QGraphicsView* view_ = nullptr;
    QGraphicsScene* scene_ = nullptr;
    TechTree tree_;
    Drawn drawn_;
    std::vector<QGraphicsRectItem*> boxes_; // one per node
    int highlighted_ = -1;
    const AdvanceRecord* chosen_ = nullptr;
    int finishesOwed_ = 0;
};

} // namespace velmora
