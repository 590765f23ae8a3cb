#pragma once
// The few controls Qt has no direct counterpart for: an up-down pair of arrows that
// reports each press, one that steps the number in its buddy edit, a multi-line edit whose
// Enter key may belong to the dialog, a combo box that reports the opening and closing of
// its list, and a slider that reports each move the user makes.

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSlider>
#include <QWidget>

class QToolButton;

namespace velmora::ui {

// Two arrows stacked; every press (mouse, or the Up and Down keys while focused) is
// reported, also when nothing else changes, so both ends of a list can wrap.
class SpinArrows : public QWidget {
    Q_OBJECT
public:
    explicit SpinArrows(QWidget* parent = nullptr);
    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }

Q_SIGNALS:
    void pressed(bool up);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The arrows take no focus themselves, so the pair shows it with a frame around them.
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void report(QToolButton* arrow, bool up);

    QToolButton* up_;
    QToolButton* down_;
    bool reporting_ = false;
};

// An up-down attached to a one-line edit, its buddy: each press (an arrow, or the Up and
// Down keys in the buddy) steps the whole number in the buddy by one within the range and
// writes it there; a text that is no number steps from the last position. Up counts up.
// Every press is reported as pressed, also at an end of the range. The arrows take no
// focus: the buddy keeps it.
class UpDown : public SpinArrows {
    Q_OBJECT
public:
    UpDown(int minimum, int maximum, QWidget* parent = nullptr);

    void setBuddy(QLineEdit* buddy);
    QLineEdit* buddy() const { return buddy_; }
    // The position is kept within the range; the buddy's text is left as it is.
    void setRange(int minimum, int maximum);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    // The buddy's number when it holds one (within the range), else the last position.
    int position() const;
    // Clamped into the range and written into the buddy.
    void setPosition(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(bool up);

    QPointer<QLineEdit> buddy_;
    int minimum_;
    int maximum_;
    int position_;
};

// A multi-line edit. Without wantReturn, Enter is left to the dialog (its default button),
// as the game's dialogs expect; Tab always moves the focus.
class MultiLineEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    MultiLineEdit(bool wantReturn, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool wantReturn_;
};

class NotifyingComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
    void hidePopup() override;

Q_SIGNALS:
    void popupShown();
    void popupHidden();
};

// A slider that reports each move the user makes, once: a step of the keyboard or of the
// wheel at once, a press of the mouse (dragging the handle, or held on the track) when it
// is let go, if the position changed. A position set by the program is no move.
class NotifyingSlider : public QSlider {
    Q_OBJECT
public:
    explicit NotifyingSlider(QWidget* parent = nullptr);

Q_SIGNALS:
    void userMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool mouseHeld_ = false;
    int valueAtPress_ = 0;
};

} // namespace velmora::ui
