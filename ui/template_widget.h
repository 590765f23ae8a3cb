#pragma once
// A widget built from a dialog template: every control is created at its place (dialog
// units scaled by the font, as the game's dialogs are), children of their group box, in
// the template's tab order, and is reached by its id. The widget reports what the user
// does to a control as signals carrying its id; changes made while the program fills
// the controls (FillGuard) are not reported as changes. Each kind of control is made by
// its own maker (template_controls.cpp).

#include "ui/dialog_template.h"

#include <QWidget>
#include <map>
#include <string>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;

namespace velmora::ui {

class SpinArrows;
class UpDown;

class TemplateWidget : public QWidget {
    Q_OBJECT
public:
    explicit TemplateWidget(const DialogTemplate& dialog, QWidget* parent = nullptr);
    ~TemplateWidget() override;

    const DialogTemplate& dialogTemplate() const { return *template_; }
    // The size the template asks for, in pixels.
    QSize templateSize() const { return templateSize_; }
    // Dialog units to pixels for this widget's font.
    QRect toPixels(int x, int y, int width, int height) const;

    QWidget* control(int id) const; // null when the template has no such control
    QWidget* group(const std::string& name) const;
    const ControlTemplate* controlTemplate(int id) const { return template_->find(id); }
    // The widget a template line made, by its position in the template.
    QWidget* widgetAt(std::size_t index) const { return widgets_[index]; }

    QLineEdit* lineEdit(int id) const;
    QPlainTextEdit* textEdit(int id) const;
    QAbstractButton* button(int id) const;
    QPushButton* pushButton(int id) const;
    QComboBox* comboBox(int id) const;
    QListWidget* listBox(int id) const;
    QSlider* slider(int id) const;
    QProgressBar* progressBar(int id) const;
    SpinArrows* spin(int id) const; // record arrows and up-downs with a buddy alike
    UpDown* upDown(int id) const;   // null for the record arrows
    // The radio buttons from the one marked "first" up to the next such, in order.
    QButtonGroup* radioGroup(int firstId) const;

    // The text of an edit, a combo box's edit field or selection, a label or a button.
    QString controlText(int id) const;
    void setControlText(int id, const QString& text);
    void enableControl(int id, bool enabled);
    bool isControlEnabled(int id) const;
    // What messages call a field: its label= text, else its own text without "&".
    QString fieldLabel(int id) const;

    // Puts the focus on the first control that Tab would reach, its text selected so that
    // typing replaces it, as a dialog's first field is entered. False when there is none.
    bool focusFirstControl();

    // While one exists, changes of the controls are filling, not the user's edits.
    class FillGuard {
    public:
        explicit FillGuard(TemplateWidget& widget) : widget_(widget) { ++widget_.filling_; }
        ~FillGuard() { --widget_.filling_; }
        FillGuard(const FillGuard&) = delete;
        FillGuard& operator=(const FillGuard&) = delete;

    private:
        TemplateWidget& widget_;
    };
    bool filling() const { return filling_ > 0; }

Q_SIGNALS:
    // The text of an edit or combo box changed, or the user moved a slider (once per move).
    void changed(int id);
    void clicked(int id);       // button, check box or radio button
    void doubleClicked(int id); // list box line
    // A list or combo selection made by the user; for a list of several selections, every
    // change of its selection that is not filling.
    void selected(int id);
    void dropDown(int id);      // combo box list opening
    void closeUp(int id);       // combo box list closed
    void spun(int id, bool up); // one press of an up-down control
    // The keyboard focus moved onto or off a control. A control's own list opening, or
    // another window taking the keyboard, is no move.
    void focusIn(int id);
    void focusOut(int id);

protected:
    // The controls that follow the widget's size (follow= in the template) are placed anew.
    void resizeEvent(QResizeEvent* event) override;
    // The focus notifications, and Enter in a box that has a button of its own (enter= in
    // the template), which presses that button rather than the dialog's default.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter that no control took (a box without a button of its own, a check box, a
    // slider) reaches the widget here and goes to onEnter.
    void keyPressEvent(QKeyEvent* event) override;
    // What Enter does where no control takes it: true when it was handled here, false to
    // leave it to the window (a dialog's default button).
    virtual bool onEnter() { return false; }

private:
    friend struct ControlMakers; // one maker per kind of control (template_controls.cpp)
    QWidget* createControl(const ControlTemplate& control, QWidget* parent);
    void attachBuddies();
    void reportChange(int id);
    // A radio group is one stop of the tab order: its checked button, or its first.
    void updateRadioTabStop(QButtonGroup* group);

    const DialogTemplate* template_;
    int baseX_ = 6;
    int baseY_ = 13;
    QSize templateSize_;
    std::map<int, QWidget*> controls_;
    std::map<const QObject*, int> ids_; // the other way round, for focus events
    std::map<std::string, QWidget*> groups_;
    std::map<int, QButtonGroup*> radioGroups_;
    QButtonGroup* currentRadios_ = nullptr;
    std::vector<QWidget*> widgets_;
    struct Follower {
        QWidget* widget;
        QRect area; // at the template size
        ControlTemplate::Follow follow;
    };
    std::vector<Follower> followers_;
    int filling_ = 0;
};

} // namespace velmora::ui
