#include "ui/controls.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <algorithm>

namespace velmora::ui {

SpinArrows::SpinArrows(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setAutoRepeat(true);
    down_->setAutoRepeat(true);
    up_->setFocusPolicy(Qt::NoFocus);
    down_->setFocusPolicy(Qt::NoFocus);
    up_->setToolTip(tr("Previous record (Up)"));
    down_->setToolTip(tr("Next record (Down)"));
    setFocusPolicy(Qt::StrongFocus);
    connect(up_, &QToolButton::clicked, this, [this] { report(up_, true); });
    connect(down_, &QToolButton::clicked, this, [this] { report(down_, false); });
}

void SpinArrows::report(QToolButton* arrow, bool up) {
    // A held arrow repeats on a timer, which keeps running while a press's handler asks a
    // question: a repeat then must not ask again inside the question, and once the mouse
    // was let go over the question the arrow is let go too, as the platform's arrows are
    // when a dialog takes the mouse from them.
    if (reporting_) {
        arrow->setDown(false);
        return;
    }
    reporting_ = true;
    QPointer<SpinArrows> alive(this);
    Q_EMIT pressed(up);
    if (!alive)
        return;
    reporting_ = false;
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        arrow->setDown(false);
}

void SpinArrows::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up) {
        Q_EMIT pressed(true);
        return;
    }
    if (event->key() == Qt::Key_Down) {
        Q_EMIT pressed(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace {
constexpr int kFocusFrame = 2;
}

void SpinArrows::resizeEvent(QResizeEvent*) {
    const QRect inside = rect().adjusted(kFocusFrame, kFocusFrame, -kFocusFrame, -kFocusFrame);
    const int half = inside.height() / 2;
    up_->setGeometry(inside.x(), inside.y(), inside.width(), half);
    down_->setGeometry(inside.x(), inside.y() + half, inside.width(), inside.height() - half);
}

void SpinArrows::paintEvent(QPaintEvent*) {
    if (!hasFocus())
        return;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), kFocusFrame);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

void SpinArrows::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void SpinArrows::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

UpDown::UpDown(int minimum, int maximum, QWidget* parent)
    : SpinArrows(parent), minimum_(minimum), maximum_(maximum), position_(minimum) {
    upArrow()->setToolTip({});
    downArrow()->setToolTip({});
    setFocusPolicy(Qt::NoFocus);
    connect(this, &SpinArrows::pressed, this, &UpDown::step);
}

void UpDown::setBuddy(QLineEdit* buddy) {
    if (buddy_)
        buddy_->removeEventFilter(this);
    buddy_ = buddy;
    if (buddy_)
        buddy_->installEventFilter(this);
}

void UpDown::setRange(int minimum, int maximum) {
    minimum_ = std::min(minimum, maximum);
    maximum_ = std::max(minimum, maximum);
    position_ = std::clamp(position_, minimum_, maximum_);
}

int UpDown::position() const {
    bool number = false;
    const int shown = buddy_ ? buddy_->text().trimmed().toInt(&number) : 0;
    return number ? std::clamp(shown, minimum_, maximum_) : position_;
}

void UpDown::setPosition(int position) {
    position_ = std::clamp(position, minimum_, maximum_);
    const QString text = QString::number(position_);
    if (buddy_ && buddy_->text() != text)
        buddy_->setText(text);
}

void UpDown::step(bool up) {
    const int from = position();
    setPosition(up ? (from < maximum_ ? from + 1 : from) : (from > minimum_ ? from - 1 : from));
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the buddy also reports events while it is being destroyed, when it
    // is no longer a line edit that the guarded pointer could be compared as.
    if (event->type() == QEvent::KeyPress && watched == buddy_ && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Q_EMIT pressed(key == Qt::Key_Up);
            return true;
        }
    }
    return SpinArrows::eventFilter(watched, event);
}

MultiLineEdit::MultiLineEdit(bool wantReturn, QWidget* parent)
    : QPlainTextEdit(parent), wantReturn_(wantReturn) {
    setTabChangesFocus(true);
}

void MultiLineEdit::keyPressEvent(QKeyEvent* event) {
    bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !wantReturn_ && !(event->modifiers() & Qt::ControlModifier)) {
        event->ignore(); // the dialog presses its default button
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void NotifyingComboBox::showPopup() {
    Q_EMIT popupShown();
    QComboBox::showPopup();
}

void NotifyingComboBox::hidePopup() {
    QComboBox::hidePopup();
    Q_EMIT popupHidden();
}

NotifyingSlider::NotifyingSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    // An action has moved the position but not yet the value: comparing them tells a step
    // that moves from one at an end of the range.
    connect(this, &QAbstractSlider::actionTriggered, this, [this] {
        if (!mouseHeld_ && sliderPosition() != value())
            Q_EMIT userMoved();
    });
}

void NotifyingSlider::mousePressEvent(QMouseEvent* event) {
    if (!mouseHeld_) {
        mouseHeld_ = true;
        valueAtPress_ = value();
    }
    QSlider::mousePressEvent(event);
}

void NotifyingSlider::mouseReleaseEvent(QMouseEvent* event) {
    QSlider::mouseReleaseEvent(event);
    if (mouseHeld_ && event->buttons() == Qt::NoButton) {
        mouseHeld_ = false;
        if (value() != valueAtPress_)
            Q_EMIT userMoved();
    }
}

} // namespace velmora::ui
