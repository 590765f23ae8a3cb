#pragma once
// "Special Sounds & Effects" (dialog 156): the sound and special effect one special action
// of a unit plays. The ID boxes name the entries and are not edited; File (the sound's
// file) and # (the effect's value) go straight into the shared entries on OK, and only
// when the user changed them. New gives the action an entry of the unit's own, offered
// when the shown one is shared with another reference; such an entry stays in its table
// whether the dialog ends with OK or Cancel.

#include "ui/template_dialog.h"

#include <string>

namespace velmora {

struct EditorSession;
struct TableEntry;
struct UnitRecord;

class CSpecialEffectDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 156;
    static constexpr int kSoundId = 1460;
    static constexpr int kSoundFile = 1461;
    static constexpr int kEffectId = 1462;
    static constexpr int kEffectValue = 1463;
    static constexpr int kSoundNew = 1464;
    static constexpr int kEffectNew = 1346;

    // sound and effect may be missing (a reload that stopped half way): shown empty.
    CSpecialEffectDialog(EditorSession& session, const UnitRecord& unit, std::string actionWord,
                         TableEntry* sound, TableEntry* effect, QWidget* parent = nullptr);

    TableEntry* sound() const { return sound_; }
    TableEntry* effect() const { return effect_; }

protected:
    void onInitDialog() override { showEntries(); }
    void onOK() override;

private:
    void showEntries();
    void showSound();
    void showEffect();
    void newSound();
    void newEffect();

    EditorSession* session_;
    const UnitRecord* unit_;
    std::string actionWord_;
    TableEntry* sound_;
    TableEntry* effect_;
};

} // namespace velmora
