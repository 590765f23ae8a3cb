#include "ui/property_sheet.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

namespace velmora::ui {

PropertyPage::PropertyPage(int templateId, QWidget* parent)
    : PropertyPage(ui::dialogTemplate(templateId), parent) {}

PropertyPage::PropertyPage(const DialogTemplate& dialog, QWidget* parent)
    : TemplateWidget(dialog, parent) {}

QString PropertyPage::caption() const {
    return QString::fromStdString(dialogTemplate().caption);
}

bool PropertyPage::onEnter() {
    if (!sheet_)
        return false;
    sheet_->pressApply();
    return true;
}

void PropertyPage::setModified(bool modified) {
    if (modified_ == modified)
        return;
    modified_ = modified;
    Q_EMIT modifiedChanged(modified);
}

PropertySheet::PropertySheet(const QString& caption, bool standardButtons, QWidget* parent)
    : QDialog(parent), tabs_(new QTabBar(this)), stack_(new QStackedWidget(this)) {
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->setDrawBase(true);
    tabs_->setExpanding(false);
    layout->addWidget(tabs_);
    layout->addWidget(stack_);
    buttonRow_ = new QHBoxLayout;
    layout->addLayout(buttonRow_);
    buttonRow_->addStretch(1);
    if (standardButtons) {
        ok_ = new QPushButton(tr("&OK"), this);
        cancel_ = new QPushButton(tr("Cancel"), this);
        apply_ = new QPushButton(tr("&Apply"), this);
        // The ids the platform gives these buttons, so they are reached like controls.
        ok_->setObjectName(QStringLiteral("c1"));
        cancel_->setObjectName(QStringLiteral("c2"));
        apply_->setObjectName(QStringLiteral("c12321"));
        // Enter is the Apply of the page in front, which is drawn as the default button;
        // only a click, Space or Alt+O is OK.
        ok_->setAutoDefault(false);
        apply_->setDefault(true);
        apply_->setEnabled(false);
        buttonRow_->addWidget(ok_);
        buttonRow_->addWidget(cancel_);
        buttonRow_->addWidget(apply_);
        connect(ok_, &QPushButton::clicked, this, &PropertySheet::accept);
        connect(cancel_, &QPushButton::clicked, this, &PropertySheet::reject);
        connect(apply_, &QPushButton::clicked, this, &PropertySheet::pressApply);
    }
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (index != active_ && !setActivePage(index)) {
            QSignalBlocker block(tabs_);
            tabs_->setCurrentIndex(active_);
        }
    });
}

void PropertySheet::addPage(PropertyPage* page) {
    page->sheet_ = this;
    pages_.push_back(page);
    stack_->addWidget(page);
    {
        // The first tab added becomes current at once; unblocked, its signal would activate the
        // page before prepare does.
        QSignalBlocker block(tabs_);
        tabs_->addTab(page->caption());
    }
    connect(page, &PropertyPage::modifiedChanged, this, [this] { updateApply(); });
}

int PropertySheet::indexOf(const PropertyPage* page) const {
    for (int i = 0; i < pageCount(); ++i)
        if (pages_[static_cast<std::size_t>(i)] == page)
            return i;
    return -1;
}

bool PropertySheet::setActivePage(int index) {
    if (index < 0 || index >= pageCount())
        return false;
    if (index == active_)
        return true;
    // The page in front is asked before anything changes, so a refusal leaves index, tab and stack
    // as they were. The new page's onSetActive comes last, when it is already the active one.
    if (PropertyPage* leaving = activePage(); leaving && !leaving->onKillActive())
        return false;
    active_ = index;
    {
        QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(index);
    }
    stack_->setCurrentIndex(index);
    page(index)->onSetActive();
    return true;
}

// Stops at the first refusal: with pages 0, 1 and 2 modified and 1 refusing, 0 is stored, 1 comes
// to the front and 2 is not tried. Modified marks are not cleared here.
bool PropertySheet::applyModifiedPages() {
    // A page with a box it cannot take stores what comes before that box and stays
    // modified, exactly as when it is applied on its own.
    for (PropertyPage* p : pages_) {
        if (!p->isModified())
            continue;
        if (!p->onApply()) {
            if (p != activePage()) {
                // Bring it to the front without asking the page in front again.
                active_ = indexOf(p);
                QSignalBlocker block(tabs_);
                tabs_->setCurrentIndex(active_);
                stack_->setCurrentIndex(active_);
            }
            return false;
        }
    }
    return true;
}

void PropertySheet::prepare() {
    orderFocus();
    // This runs at every showing, but only the first finds active_ negative; later ones keep the
    // page that was in front.
    if (active_ < 0 && pageCount() > 0 && setActivePage(0))
        page(0)->focusFirstControl();
}

void PropertySheet::orderFocus() {
    // Pages join the sheet after its own buttons were made, so the buttons would come
    // first after the tab bar; they belong behind the pages, in their row's order.
    std::vector<QWidget*> row;
    for (int i = 0; i < buttonRow_->count(); ++i)
        if (QWidget* w = buttonRow_->itemAt(i)->widget(); w && w->focusPolicy() != Qt::NoFocus)
            row.push_back(w);
    QWidget* last = nullptr;
    // The focus chain is a ring, so the walk ends back at the sheet. It finds the last focusable
    // widget outside the row, and the buttons are then chained behind it: tabs, OK, Cancel, edit
    // becomes tabs, edit, OK, Cancel.
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus && std::find(row.begin(), row.end(), w) == row.end())
            last = w;
    if (!last)
        return;
    for (QWidget* w : row) {
        QWidget::setTabOrder(last, w);
        last = w;
    }
}

void PropertySheet::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    int step = 0;
    if (control && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_PageDown))
        step = (event->modifiers() & Qt::ShiftModifier) ? -1 : 1;
    else if (control && (event->key() == Qt::Key_Backtab || event->key() == Qt::Key_PageUp))
        step = -1;
    if (step != 0 && pageCount() > 0) {
        setActivePage((active_ + step + pageCount()) % pageCount());
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (PropertyPage* front = activePage())
            front->onEnter();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PropertySheet::pressApply() {
    // Also covers calls that don't come from a click. A sheet without an Apply button passes on
    // and applies its pages.
    if (apply_ && !apply_->isEnabled())
        return;
    applyModifiedPages();
}

void PropertySheet::accept() {
    // A refusing page keeps the sheet open, though pages before it are already stored.
    if (!applyModifiedPages())
        return;
    done(1);
}

// Esc and the close box arrive here too, through QDialog. The result is 2, not QDialog::Rejected,
// which is 0.
void PropertySheet::reject() {
    if (!queryCancel())
        return;
    done(2);
}

void PropertySheet::showEvent(QShowEvent* event) {
    prepare();
    QDialog::showEvent(event);
}

void PropertySheet::updateApply() {
    // Pages signal changes in sheets without standard buttons as well, where there is no Apply
    // button to update.
    if (!apply_)
        return;
    bool any = false;
    for (PropertyPage* p : pages_)
        any = any || p->isModified();
    apply_->setEnabled(any);
}

} // namespace velmora::ui
