#pragma once
// The windows and controls the monkey can reach, named as its log names them, and the
// performing of one logged action on them with Qt's test input.

#include "editor/tools/monkey/action_log.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QDialog;

namespace velmora::monkey {

// Records the order in which top-level windows are shown, so that windows alike are
// told apart the same way in every run.
class ShowOrder : public QObject {
public:
    ShowOrder();
    int rank(const QWidget* window) const; // -1 for a window never shown

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QPointer<QWidget>> shown_;
};

struct FrontWindow {
    QString label;
    QWidget* window;
};

// The modal dialog in front and the visible windows that belong to it (the modeless
// child windows over the main sheet), in the order they were shown.
std::vector<FrontWindow> frontWindows(QDialog& modal, const ShowOrder& order);

// What can be done to a control.
enum class ControlUse { Click, Type, Spin, Row, Pick, Slide, Focus };

struct ControlTarget {
    QString name;
    QWidget* widget;
};

// The visible, enabled controls of a window that allow the use.
std::vector<ControlTarget> controlsFor(QWidget& window, ControlUse use);
QWidget* findControl(QWidget& window, const QString& name);

// The label of a message box button (its text without "&").
QString buttonLabel(const QString& text);

// Performs the action on the window: false when its target is gone or does not fit (the
// action is then skipped). Typing a text is one keystroke after another, each a user
// action of its own: beat is called before each.
bool perform(QWidget& window, const Action& action, const std::function<void()>& beat);

} // namespace velmora::monkey
