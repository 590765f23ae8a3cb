#pragma once
// The file names of a unit's nine sounds (dialog 135, modal). OK writes them into the
// sound entries at once: a sound another unit uses changes for it too. Where two of the
// unit's slots share one entry, only the boxes the user changed are written, so an
// untouched box never undoes the other's edit. A slot without an entry (a load that
// stopped before the sounds were bound) shows an empty, disabled box.

#include "editor/editor_session.h"
#include "records/unit.h"
#include "ui/template_dialog.h"

#include <array>
#include <string>

namespace velmora {

class CUnitSoundsDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 135;

    CUnitSoundsDialog(EditorSession& session, UnitRecord& unit, QWidget* parent = nullptr);

    // The edit box of each sound.
    static int editId(UnitRecord::Sound sound);

protected:
    void onInitDialog() override;
    void onOK() override;

private:
    EditorSession* session_;
    UnitRecord* unit_;
    std::array<std::string, UnitRecord::SoundCount> shown_; // the values as opened
};

} // namespace velmora
