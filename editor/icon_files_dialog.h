#pragma once
// The eight Great Library file names of an icon entry, with an editor for each text.

#include "editor/editor_session.h"
#include "tables/icon_entry.h"
#include "ui/template_dialog.h"

#include <array>
#include <string>

namespace velmora {

class CIconFilesDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 136;

    CIconFilesDialog(EditorSession& session, IconEntry& entry, QWidget* parent = nullptr);

    // The edit box of each slot, in slot order, and the Edit button of the text slots (0
    // for the others).
    static int editId(IconEntry::Slot slot);
    static int editButtonId(IconEntry::Slot slot);

    std::vector<ui::BoundControl> boundControls() const override { return fields_.controls(); }

protected:
    void onInitDialog() override;
    void onOK() override;

private:
    void editText(IconEntry::Slot slot);
    // When another icon entry names the slot's file too, asks whether this record gets a
    // file of its own; Yes renames the slot, No leaves the text shared.
    void offerOwnFile(IconEntry::Slot slot);
    void setName(IconEntry::Slot slot, const std::string& name);
    // The slot's file name from its box; false (after saying why) when it cannot be one.
    bool takeName(IconEntry::Slot slot, std::string& name);

    EditorSession* session_;
    IconEntry* entry_;
    std::array<std::string, IconEntry::SlotCount> names_;
    ui::BindingTable<CIconFilesDialog> fields_;
};

} // namespace velmora
