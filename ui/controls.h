#pragma once
// The few controls Qt has no direct counterpart for: an up-down pair of arrows that
// reports each press, a multi-line edit whose Enter key may belong to the dialog, and a
// combo box that reports the opening and closing of its list.

#include <QComboBox>
#include <QPlainTextEdit>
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

} // namespace velmora::ui
