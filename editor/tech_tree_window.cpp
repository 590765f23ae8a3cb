/*
 * Draws the laid-out advances as boxes and arrows in a graphics view that exists only while the
 * window is open. The page calls fill, which compares a snapshot of the advances with the one last
 * drawn, redraws when they differ and then moves the highlight. Clicks and closing go the other
 * way: they are noted here and posted to the owner, which collects them with takeChosen and
 * takeFinished. The boxes, the tree's nodes and the highlighted index share one numbering, so they
 * are replaced or reset together.
 */
#include "editor/tech_tree_window.h"

#include "ui/posted_message.h"
#include "ui/windows1252.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPainterPath>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

namespace velmora {

namespace {

constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 4.0;
constexpr int kTextPadding = 5;
constexpr int kArrowLength = 8;
constexpr int kArrowHalfWidth = 4;

const QColor kBoxLine(80, 80, 80);
const QColor kEdgeLine(128, 128, 128);
const QColor kCycleLine(192, 0, 0);
const QColor kCycleFill(253, 232, 232);
const QColor kShownLine(0, 90, 200);
const QColor kShownFill(219, 232, 255);

// The view of the scene: Ctrl and the wheel, or + and -, zoom; a click on a box chooses
// its advance.
class TreeView final : public QGraphicsView {
public:
    // The view knows nothing of advances: it reports a node index or a zoom step and leaves the
    // rest to the window.
    TreeView(QGraphicsScene* scene, std::function<void(int node)> clicked,
             std::function<void(int steps)> zoom)
        : QGraphicsView(scene), clicked_(std::move(clicked)), zoom_(std::move(zoom)) {
        setRenderHint(QPainter::Antialiasing);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

protected:
    void wheelEvent(QWheelEvent* event) override {
        if (event->modifiers() & Qt::ControlModifier) {
            if (const int delta = event->angleDelta().y(); delta != 0)
                zoom_(delta > 0 ? 1 : -1);
            // Accepted even without vertical movement, so that a wheel turned with Ctrl held never
            // scrolls.
            event->accept();
            return;
        }
        QGraphicsView::wheelEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Plus:
        // On many keyboards plus is the shifted equals key, so it zooms in without Shift too.
        case Qt::Key_Equal:
            zoom_(1);
            return;
        case Qt::Key_Minus:
            zoom_(-1);
            return;
        default:
            QGraphicsView::keyPressEvent(event);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        QGraphicsView::mousePressEvent(event);
        if (event->button() != Qt::LeftButton)
            return;
        // The topmost item may be the label, which carries no index, so the search climbs to its
        // box. Lines and arrow heads have neither index nor parent and end it without a click.
        for (QGraphicsItem* item = itemAt(event->position().toPoint()); item;
             item = item->parentItem()) {
            if (const QVariant node = item->data(0); node.isValid()) {
                clicked_(node.toInt());
                return;
            }
        }
    }

private:
    std::function<void(int)> clicked_;
    std::function<void(int)> zoom_;
};

QPainterPath polyline(const std::vector<TechTreePoint>& points) {
    QPainterPath path;
    if (points.empty())
        return path;
    path.moveTo(points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i].x, points[i].y);
    return path;
}

// The head at the end of a line, pointing along its last segment.
QPolygonF arrowHead(const std::vector<TechTreePoint>& points) {
    // Needs at least two points. A line from (0,0) to (10,0) gives the tip (10,0) and the back
    // corners (2,4) and (2,-4).
    const QPointF tip(points.back().x, points.back().y);
    const QPointF from(points[points.size() - 2].x, points[points.size() - 2].y);
    QPointF along = tip - from;
    const double length = std::hypot(along.x(), along.y());
    // Two equal points give no direction and would divide by zero, so no head is drawn.
    if (length == 0)
        return {};
    along /= length;
    const QPointF across(-along.y(), along.x());
    const QPointF base = tip - along * kArrowLength;
    return QPolygonF({tip, base + across * kArrowHalfWidth, base - across * kArrowHalfWidth});
}

} // namespace

CTechTreeWindow::CTechTreeWindow(QObject& owner, AdvanceList& advances,
                                 std::function<const RuleRecord*()> shown)
    : owner_(&owner), advances_(&advances), shown_(std::move(shown)) {
    setWindowTitle(QStringLiteral("Tech Tree"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

CTechTreeWindow::~CTechTreeWindow() = default;

int CTechTreeWindow::finishedMessage() const {
    return ui::kTechTreeFinished;
}

// Only builds an empty view; the boxes appear with the next fill. A second call while open does
// nothing.
void CTechTreeWindow::openWindow(QWidget* parentWindow) {
    if (view_)
        return;
    // A window of its own over the sheet, which lets it take input while the sheet is
    // modal.
    setParent(parentWindow, windowFlags() | Qt::Window);
    scene_ = new QGraphicsScene(this);
    view_ = new TreeView(
        scene_, [this](int node) { nodeClicked(node); }, [this](int steps) { zoomBy(steps); });
    layout()->addWidget(view_);
    finishesOwed_ = 0;
    chosen_ = nullptr;
    show();
    raise();
    activateWindow();
    view_->setFocus(Qt::OtherFocusReason);
}

// Leaves the object ready for another openWindow: the view and scene go, and everything that
// describes the drawing is emptied.
void CTechTreeWindow::closeWindow() {
    if (!view_)
        return;
    hide();
    layout()->removeWidget(view_);
    // Later, not now: the caller may be running inside one of the view's own handlers.
    view_->deleteLater();
    scene_->deleteLater();
    view_ = nullptr;
    scene_ = nullptr;
    // The boxes belong to the scene, so these pointers must not outlive it.
    boxes_.clear();
    highlighted_ = -1;
    drawn_ = {};
    tree_ = {};
    finishesOwed_ = 0;
    // Without a parent, the window is not destroyed along with the sheet.
    setParent(nullptr, windowFlags());
}

CTechTreeWindow::Drawn CTechTreeWindow::drawnNow() const {
    Drawn drawn;
    for (int i = 0; i < advances_->size(); ++i) {
        const AdvanceRecord& advance = advances_->at(i);
        drawn.advances.push_back(&advance);
        drawn.names.emplace_back(advance.displayName());
        drawn.prerequisites.insert(drawn.prerequisites.end(), advance.prerequisites.begin(),
                                   advance.prerequisites.end());
        // Ends this advance's run, so that the lists {A},{B} and {A,B},{} do not compare as equal.
        drawn.prerequisites.push_back(nullptr);
    }
    return drawn;
}

void CTechTreeWindow::fill() {
    if (!view_)
        return;
    // An unchanged list keeps its drawing, and with it the scroll position. Only the first drawing
    // after opening sets the window's size, so later ones leave the user's size alone.
    if (Drawn now = drawnNow(); now != drawn_ || boxes_.empty()) {
        const bool first = boxes_.empty();
        drawn_ = std::move(now);
        draw();
        if (first)
            fitToTree();
    }
    highlight(shown_ ? shown_() : nullptr);
}

void CTechTreeWindow::draw() {
    // Deletes every item, so the box pointers and the highlighted index must be dropped with them.
    // With the index at -1, the highlight call that follows in fill colours the box anew.
    scene_->clear();
    boxes_.clear();
    highlighted_ = -1;
    tree_ = layOutTechTree(*advances_);
    const TechTreeMetrics& m = tree_.metrics;
    scene_->setSceneRect(0, 0, tree_.width, tree_.height);
    // Edges are added before the boxes, and items added later lie on top, so a line never crosses
    // a name.
    for (const TechTreeEdge& edge : tree_.edges) {
        const QPen pen(edge.onCycle ? kCycleLine : kEdgeLine, edge.onCycle ? 1.5 : 1.0);
        scene_->addPath(polyline(edge.points), pen);
        scene_->addPolygon(arrowHead(edge.points), pen, QBrush(pen.color()));
    }
    const QFontMetrics metrics(scene_->font());
    for (std::size_t i = 0; i < tree_.nodes.size(); ++i) {
        const TechTreeNode& node = tree_.nodes[i];
        auto* box = scene_->addRect(node.x, node.y, m.nodeWidth, m.nodeHeight);
        // The index the view reads back when the box is clicked.
        box->setData(0, static_cast<int>(i));
        box->setToolTip(ui::decode1252(node.advance->identifier()));
        box->setCursor(Qt::PointingHandCursor);
        const QString name = metrics.elidedText(ui::decode1252(node.advance->displayName()),
                                                Qt::ElideRight, m.nodeWidth - 2 * kTextPadding);
        auto* label = new QGraphicsSimpleTextItem(name, box);
        // The box item stays at the origin and only its rectangle is moved, so its child label
        // needs the full scene position.
        label->setPos(node.x + kTextPadding, node.y + (m.nodeHeight - metrics.height()) / 2.0);
        boxes_.push_back(box);
    }
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const bool onCycle = tree_.nodes[i].onCycle;
        boxes_[i]->setPen(QPen(onCycle ? kCycleLine : kBoxLine));
        boxes_[i]->setBrush(onCycle ? kCycleFill : QColor(Qt::white));
    }
}

void CTechTreeWindow::fitToTree() {
    // As large as the tree with the view's frame and bars, within a size that leaves the
    // sheet in sight.
    constexpr int kLargest[2] = {1200, 800};
    constexpr int kSmallest[2] = {400, 300};
    // Frame on both sides plus one scroll bar. With a frame of 1 and a bar of 16 the room is 18: a
    // tree 300 wide asks for 318 and gets 400, one 2000 wide gets 1200.
    const int room = 2 * view_->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    resize(std::clamp(tree_.width + room, kSmallest[0], kLargest[0]),
           std::clamp(tree_.height + room, kSmallest[1], kLargest[1]));
}

void CTechTreeWindow::highlight(const RuleRecord* record) {
    // Matched by address; a null record, or one that is not in the tree, removes the highlight.
    int shown = -1;
    for (std::size_t i = 0; i < tree_.nodes.size(); ++i)
        if (tree_.nodes[i].advance == record)
            shown = static_cast<int>(i);
    // Returning here also keeps the view from scrolling back to the box on each fill.
    if (shown == highlighted_)
        return;
    // Gives the box left behind the same colours that draw gave it.
    if (highlighted_ >= 0) {
        QGraphicsRectItem* box = boxes_[static_cast<std::size_t>(highlighted_)];
        const bool onCycle = tree_.nodes[static_cast<std::size_t>(highlighted_)].onCycle;
        box->setPen(QPen(onCycle ? kCycleLine : kBoxLine));
        box->setBrush(onCycle ? kCycleFill : QColor(Qt::white));
    }
    highlighted_ = shown;
    if (shown < 0)
        return;
    QGraphicsRectItem* box = boxes_[static_cast<std::size_t>(shown)];
    box->setPen(QPen(kShownLine, 3));
    box->setBrush(kShownFill);
    view_->ensureVisible(box);
}

const AdvanceRecord* CTechTreeWindow::highlighted() const {
    return highlighted_ < 0 ? nullptr : tree_.nodes[static_cast<std::size_t>(highlighted_)].advance;
}

// A null point stands for a closed window or an advance that is not drawn.
QPoint CTechTreeWindow::boxOnScreen(const AdvanceRecord& advance) const {
    const int node = tree_.nodeIndex(&advance);
    if (!view_ || node < 0)
        return {};
    return view_->mapFromScene(boxes_[static_cast<std::size_t>(node)]->rect().center());
}

double CTechTreeWindow::zoom() const {
    return view_ ? view_->transform().m11() : 1.0;
}

void CTechTreeWindow::zoomBy(int steps) {
    if (!view_)
        return;
    // The limits apply to the total scale, not to the step: one step in from 3.5 would be 4.375
    // and stops at 4.0. The transform is then replaced, not multiplied, so the scale stays within
    // them.
    const double wanted = std::clamp(zoom() * std::pow(kZoomStep, steps), kMinZoom, kMaxZoom);
    view_->setTransform(QTransform::fromScale(wanted, wanted));
}

void CTechTreeWindow::nodeClicked(int node) {
    chosen_ = tree_.nodes[static_cast<std::size_t>(node)].advance;
    // Posted instead of called, so the page acts after the view's mouse handler has returned.
    ui::postMessage(owner_, ui::kTechTreeChosen);
}

AdvanceRecord* CTechTreeWindow::takeChosen() {
    // The exchange clears the choice, so a second call returns null. Looking it up in the list
    // also yields the record the caller may change.
    const int index = advances_->indexOf(std::exchange(chosen_, nullptr));
    return index < 0 ? nullptr : &advances_->at(index);
}

void CTechTreeWindow::finish(int button) {
    // Counts the messages under way. If Escape is pressed twice before the page reacts, two are
    // posted; closeWindow sets the count to 0, and the second then finds nothing to take.
    ++finishesOwed_;
    ui::postMessage(owner_, finishedMessage(), button);
}

bool CTechTreeWindow::takeFinished() {
    if (finishesOwed_ == 0)
        return false;
    --finishesOwed_;
    return true;
}

void CTechTreeWindow::closeEvent(QCloseEvent* event) {
    // The page closes the window when it has acted on the message.
    event->ignore();
    finish(ui::kCancelButton);
}

void CTechTreeWindow::keyPressEvent(QKeyEvent* event) {
    // The view has the focus, so Escape arrives here because the view passes on keys it does not
    // use.
    if (event->key() == Qt::Key_Escape) {
        finish(ui::kCancelButton);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace velmora
