#pragma once
// A record page for one record kind R: its fields come from a binding table over R. A page
// of a kind is then the table, its lists and the few behaviours that are truly its own.

#include "editor/record_page.h"

namespace velmora {

template <class R> class KindPage : public RecordPage {
public:
    std::vector<ui::BoundControl> boundControls() const override { return fields_.controls(); }
    int fieldControl(RefField field) const override {
        const int id = fields_.controlShowing(fieldName(field));
        return id >= 0 ? id : RecordPage::fieldControl(field);
    }

protected:
    using RecordPage::RecordPage;

    R& record() { return static_cast<R&>(*currentRecord()); }
    // Filled by the page's constructor, one row per field.
    ui::BindingTable<R>& fields() { return fields_; }

    void showBoundFields(ui::DataExchange& dx) override { fields_.show(dx, record()); }
    void pullBoundFields(ui::DataExchange& dx) override { pulled_ = fields_.pull(dx, record()); }
    void applyBoundFields() override { fields_.apply(pulled_, record()); }
    bool marksModified(int id) const override { return fields_.marks(id); }

private:
    ui::BindingTable<R> fields_;
    ui::PulledFields pulled_;
};

} // namespace velmora
