#pragma once
// Fields declared as data. A binding table lists, for one kind of record (or one dialog's
// data), its fields as rows: the control id, the kind of value the control holds, where
// in the record that value lives, and whether the user's change of the control marks the
// page. Showing, reading back, storing and the change handling all come from the rows,
// so a field is one line in one place.
//
// Reading back runs in two steps: pull reads the controls in row order, starting from the
// record's values, and stops at the first box it cannot take (data exchange tells the
// user); apply then writes the values pulled so far into the record, only where they
// differ from what the record holds. Between the two a page may still decide not to store
// at all. A window whose record may change under it (another window stored into it
// first) keeps what pull gave when it showed the record and stores with applyChanged:
// only the controls the user changed since.

#include "ui/data_exchange.h"
#include "ui/dialog_template.h"

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace velmora::ui {

enum class FieldKind { Text, Int, Float, Check, Radio, Slider, ComboIndex, ListIndex };

// Whether a control of the template kind can hold a field of this kind.
bool fieldFitsControl(FieldKind field, ControlKind control);
const char* fieldKindName(FieldKind field);

// One bound control as a template check sees it.
struct BoundControl {
    int id;
    FieldKind kind;
};

using FieldValue = std::variant<std::string, int, float, bool>;

// The exchange of an int field depends on the control that holds it: a number box, a
// radio group, a slider, a combo or list selection.
void exchangeIntField(DataExchange& dx, int id, FieldKind kind, int& value);

// What pull read, one value per row up to the first box that could not be taken.
struct PulledFields {
    std::vector<FieldValue> values;
};

template <class R> class BindingTable {
public:
    template <class T> using Getter = std::function<T(const R&)>;
    template <class T> using Setter = std::function<void(R&, const T&)>;

    BindingTable& text(int id, std::string R::*member, TextRule rule = TextRule::Value) {
        return add<std::string>(id, FieldKind::Text, byMember(member), byMemberSet(member), rule);
    }
    BindingTable& integer(int id, int R::*member) { return bind(id, FieldKind::Int, member); }
    BindingTable& floating(int id, float R::*member) { return bind(id, FieldKind::Float, member); }
    BindingTable& check(int id, bool R::*member) { return bind(id, FieldKind::Check, member); }
    // A check box over a whole-number member (an int or a byte) that holds 0 or 1.
    template <std::integral T>
    requires(!std::same_as<T, bool>) BindingTable& check(int id, T R::*member) {
        return add<bool>(
            id, FieldKind::Check, [member](const R& r) { return r.*member != 0; },
            [member](R& r, const bool& on) { r.*member = static_cast<T>(on ? 1 : 0); });
    }
    BindingTable& radio(int firstId, int R::*member) {
        return bind(firstId, FieldKind::Radio, member);
    }
    BindingTable& slider(int id, int R::*member) { return bind(id, FieldKind::Slider, member); }
    BindingTable& comboIndex(int id, int R::*member) {
        return bind(id, FieldKind::ComboIndex, member);
    }
    BindingTable& listIndex(int id, int R::*member) {
        return bind(id, FieldKind::ListIndex, member);
    }
    // A value the record computes or converts: get gives what the control shows, set
    // stores what the user changed it to. Without set the control only shows the value.
    template <class T>
    BindingTable& add(int id, FieldKind kind, Getter<T> get, Setter<T> set = {},
                      TextRule rule = TextRule::Value) {
        rows_.push_back(Row{id, kind, Access<T>{std::move(get), std::move(set)}, rule, {}});
        return *this;
    }

    // Names the field of the record the row last added shows, as the reference index and
    // the problem list name it ("sprite", "description"), so a jump to that field finds
    // its control.
    BindingTable& shows(std::string field) {
        if (!rows_.empty())
            rows_.back().field = std::move(field);
        return *this;
    }
    // The control of the row that shows field; -1 when no row does.
    int controlShowing(std::string_view field) const {
        for (const Row& row : rows_)
            if (!field.empty() && row.field == field)
                return row.id;
        return -1;
    }

    std::vector<BoundControl> controls() const {
        std::vector<BoundControl> bound;
        for (const Row& row : rows_)
            bound.push_back({row.id, row.kind});
        return bound;
    }
    // A user's change of a bound control marks the page, unless it only shows a value.
    bool marks(int id) const {
        for (const Row& row : rows_)
            if (row.id == id)
                return !row.showOnly();
        return false;
    }

    void show(DataExchange& dx, const R& record) const {
        for (const Row& row : rows_)
            std::visit(
                [&](const auto& access) {
                    auto value = access.get(record);
                    exchangeRow(dx, row, value);
                },
                row.access);
    }

    PulledFields pull(DataExchange& dx, const R& record) const {
        PulledFields pulled;
        for (const Row& row : rows_) {
            if (dx.failed())
                break;
            std::visit(
                [&](const auto& access) {
                    auto value = access.get(record);
                    if (!row.showOnly())
                        exchangeRow(dx, row, value);
                    if (!dx.failed())
                        pulled.values.emplace_back(std::move(value));
                },
                row.access);
        }
        return pulled;
    }

    void apply(const PulledFields& pulled, R& record) const {
        for (std::size_t i = 0; i < pulled.values.size() && i < rows_.size(); ++i)
            applyRow(rows_[i], pulled.values[i], record);
    }
    // As apply, but only the rows whose control gives another value than it gave in
    // shown (what pull read right after the controls were shown): a control the user left
    // alone writes nothing, whatever the record came to hold since.
    void applyChanged(const PulledFields& pulled, const PulledFields& shown, R& record) const {
        for (std::size_t i = 0; i < pulled.values.size() && i < rows_.size(); ++i)
            if (i >= shown.values.size() || !(pulled.values[i] == shown.values[i]))
                applyRow(rows_[i], pulled.values[i], record);
    }

private:
    template <class T> struct Access {
        Getter<T> get;
        Setter<T> set;
    };
    struct Row {
        int id;
        FieldKind kind;
        std::variant<Access<std::string>, Access<int>, Access<float>, Access<bool>> access;
        TextRule rule;
        std::string field; // the record's field it shows, where a jump may lead

        bool showOnly() const {
            return std::visit([](const auto& a) { return !a.set; }, access);
        }
    };

    static void applyRow(const Row& row, const FieldValue& pulled, R& record) {
        std::visit(
            [&](const auto& access) {
                using T = std::decay_t<decltype(access.get(record))>;
                const T& value = std::get<T>(pulled);
                if (access.set && !(value == access.get(record)))
                    access.set(record, value);
            },
            row.access);
    }
    template <class T> static Getter<T> byMember(T R::*member) {
        return [member](const R& r) { return r.*member; };
    }
    template <class T> static Setter<T> byMemberSet(T R::*member) {
        return [member](R& r, const T& value) { r.*member = value; };
    }
    template <class T> BindingTable& bind(int id, FieldKind kind, T R::*member) {
        return add<T>(id, kind, byMember(member), byMemberSet(member));
    }
    template <class T> static void exchangeRow(DataExchange& dx, const Row& row, T& value) {
        if constexpr (std::is_same_v<T, std::string>)
            dx.text(row.id, value, row.rule);
        else if constexpr (std::is_same_v<T, float>)
            dx.floating(row.id, value);
        else if constexpr (std::is_same_v<T, bool>)
            dx.check(row.id, value);
        else
            exchangeIntField(dx, row.id, row.kind, value);
    }

    std::vector<Row> rows_;
};

} // namespace velmora::ui
