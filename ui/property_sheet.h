#pragma once
// Property sheets and their pages. A page is a template widget that is told when it comes
// to the front (onSetActive), when it is about to leave it (onKillActive, which may keep
// it there), when to store its edits (onApply) and when to drop them (onReset); it carries
// a modified mark. The modal sheet has OK, Cancel and Apply: Apply is enabled while any
// page is modified, and OK and Apply apply the modified pages only, so an untouched page
// never rewrites its record. Enter never ends the sheet: where no control takes it, it is
// the Apply of the page in front; OK is pressed only as a button.

#include "ui/modal.h"
#include "ui/template_widget.h"

#include <QDialog>
#include <vector>

class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace velmora::ui {

class PropertySheet;

class PropertyPage : public TemplateWidget {
    Q_OBJECT
public:
    explicit PropertyPage(int templateId, QWidget* parent = nullptr);
    // A page of a template that is not compiled in; it must outlive the page.
    explicit PropertyPage(const DialogTemplate& dialog, QWidget* parent = nullptr);

    QString caption() const;
    PropertySheet* sheet() const { return sheet_; }

    virtual void onSetActive() {}
    // Before the page leaves the front: false keeps it there.
    virtual bool onKillActive() { return validate(); }
    // Reads the controls without storing them: false (after telling the user) when a box
    // holds what cannot be taken.
    virtual bool validate() { return true; }
    // Stores the page's edits: false when some could not be stored (the page then keeps
    // them and stays modified).
    virtual bool onApply() { return true; }
    virtual void onReset() {}
    // Enter where no control takes it: what the sheet's Apply does.
    bool onEnter() override;

    void setModified(bool modified);
    bool isModified() const { return modified_; }

Q_SIGNALS:
    void modifiedChanged(bool modified);

private:
    friend class PropertySheet;
    PropertySheet* sheet_ = nullptr;
    bool modified_ = false;
};

class PropertySheet : public QDialog, public ModalPreparation {
    Q_OBJECT
public:
    // A sheet without standard buttons is modeless and closes through its pages.
    PropertySheet(const QString& caption, bool standardButtons, QWidget* parent = nullptr);

    void addPage(PropertyPage* page);
    int pageCount() const { return static_cast<int>(pages_.size()); }
    PropertyPage* page(int index) const { return pages_[static_cast<std::size_t>(index)]; }
    int activeIndex() const { return active_; }
    PropertyPage* activePage() const { return active_ < 0 ? nullptr : page(active_); }
    int indexOf(const PropertyPage* page) const;

    // Brings a page to the front: the page in front may refuse to leave (false).
    bool setActivePage(int index);
    bool setActivePage(PropertyPage* page) { return setActivePage(indexOf(page)); }

    // Applies every modified page; false when one could not store everything (that page is
    // then in front).
    bool applyModifiedPages();

    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* applyButton() const { return apply_; }
    // The row beside the standard buttons, for buttons of the sheet's own.
    QHBoxLayout* buttonRow() const { return buttonRow_; }
    QTabBar* tabBar() const { return tabs_; }

    // Activates the first page if none is active yet, with the focus on its first control,
    // and puts the sheet's own buttons behind the pages in the tab order.
    void prepare() override;

    // OK and Cancel as the user would press them.
    void pressOK() { accept(); }
    void pressCancel() { reject(); }
    void pressApply();

protected:
    // Asked before Cancel, Esc or the close box end the sheet: false keeps it open.
    virtual bool queryCancel() { return true; }

    void accept() override;
    void reject() override;
    void showEvent(QShowEvent* event) override;
    // Ctrl+Tab and Ctrl+Shift+Tab (or Ctrl+PgDown and Ctrl+PgUp) bring the next or the
    // previous page to the front, wherever the focus is. Enter that reaches the sheet
    // (from its tabs or its own buttons) goes to the page in front, never to a default
    // button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateApply();
    void orderFocus();

    std::vector<PropertyPage*> pages_;
    int active_ = -1;
    QTabBar* tabs_;
    QStackedWidget* stack_;
    QHBoxLayout* buttonRow_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* apply_ = nullptr;
};

} // namespace velmora::ui
