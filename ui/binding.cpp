/*
 * Holds the parts of field binding that do not depend on the record type: passing a row's int to
 * the exchange call that suits its control, and judging and naming field kinds. No state is kept
 * here; direction and failure belong to the DataExchange passed in.
 */
#include "ui/binding.h"

namespace velmora::ui {

void exchangeIntField(DataExchange& dx, int id, FieldKind kind, int& value) {
    switch (kind) {
    case FieldKind::Radio:
        dx.radio(id, value);
        return;
    case FieldKind::Slider:
        dx.slider(id, value);
        return;
    case FieldKind::ComboIndex:
        dx.comboIndex(id, value);
        return;
    case FieldKind::ListIndex:
        dx.listIndex(id, value);
        return;
    // The binding table comes here because a row's value is an int, whatever its kind says, so an
    // int row of a kind without a case is exchanged as a number box.
    default:
        dx.integer(id, value);
        return;
    }
}

bool fieldFitsControl(FieldKind field, ControlKind control) {
    switch (field) {
    case FieldKind::Text:
        return control == ControlKind::Edit || control == ControlKind::Combo;
    case FieldKind::Int:
    case FieldKind::Float:
        return control == ControlKind::Edit;
    case FieldKind::Check:
        return control == ControlKind::Check;
    case FieldKind::Radio:
        return control == ControlKind::Radio;
    case FieldKind::Slider:
        return control == ControlKind::Slider;
    case FieldKind::ComboIndex:
        return control == ControlKind::Combo || control == ControlKind::DropList;
    case FieldKind::ListIndex:
        return control == ControlKind::List;
    }
    // The switch has no default, so a compiler can warn about a kind without a case; until it gets
    // one, it fits no control.
    return false;
}

const char* fieldKindName(FieldKind field) {
    switch (field) {
    case FieldKind::Text:
        return "text";
    case FieldKind::Int:
        return "int";
    case FieldKind::Float:
        return "float";
    case FieldKind::Check:
        return "check";
    case FieldKind::Radio:
        return "radio group";
    case FieldKind::Slider:
        return "slider";
    case FieldKind::ComboIndex:
        return "combo index";
    case FieldKind::ListIndex:
        return "list";
    }
    return "?";
}

} // namespace velmora::ui
