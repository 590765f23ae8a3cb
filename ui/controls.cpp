#include "ui/controls.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>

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

} // namespace velmora::ui
