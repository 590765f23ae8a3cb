#pragma once
// A modal dialog that edits some fields of one record in place: its fields are binding
// rows over the record, shown when it opens. OK reads every box first; a box that cannot
// be read keeps the dialog open and copies nothing, otherwise the values go into the
// record at once and, when one differs, the rule set counts as changed.

#include "editor/editor_session.h"
#include "ui/binding.h"
#include "ui/template_dialog.h"

namespace velmora {

template <class R> class RecordFieldsDialog : public ui::TemplateDialog {
public:
    // Whether OK changed a value of the record.
    bool changedRecord() const { return changed_; }

protected:
    RecordFieldsDialog(int templateId, EditorSession& session, R& record, QWidget* parent)
        : TemplateDialog(templateId, parent), session_(&session), record_(&record) {}

    // One row per field; storing a value that differs notes the change.
    template <class T> void bind(int id, ui::FieldKind kind, T R::*member) {
        fields_.template add<T>(
            id, kind, [member](const R& r) { return r.*member; },
            [this, member](R& r, const T& value) {
                r.*member = value;
                changed_ = true;
            });
    }
    void number(int id, float R::*member) { bind(id, ui::FieldKind::Float, member); }
    void number(int id, int R::*member) { bind(id, ui::FieldKind::Int, member); }
    // A check box over an int that holds 0 or 1.
    void check(int id, int R::*member) {
        fields_.template add<bool>(
            id, ui::FieldKind::Check, [member](const R& r) { return r.*member != 0; },
            [this, member](R& r, const bool& on) {
                r.*member = on ? 1 : 0;
                changed_ = true;
            });
    }

    void onInitDialog() override {
        ui::DataExchange dx(form(), false, session_->messages);
        fields_.show(dx, *record_);
    }
    void onOK() override {
        ui::PulledFields pulled;
        {
            ui::DataExchange dx(form(), true, session_->messages);
            pulled = fields_.pull(dx, *record_);
            if (dx.failed())
                return; // the message named the box, which has the focus
        }
        fields_.apply(pulled, *record_);
        if (changed_)
            session_->changed = true;
        done(1);
    }

private:
    EditorSession* session_;
    R* record_;
    ui::BindingTable<R> fields_;
    bool changed_ = false;
};

} // namespace velmora
