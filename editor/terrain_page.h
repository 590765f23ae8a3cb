#pragma once
// The Terrain page: one terrain at a time with its type word, whether it can die, the two
// transforms (the advance that allows adding or removing the terrain, with turns and cost)
// and its flags as text. The terrain has no visual flag editor. A transform value that
// terrain.txt could not hold is refused at Apply, naming its box.

#include "editor/flags_text_dialog.h"
#include "editor/kind_page.h"
#include "records/terrain_edits.h"

#include <string>
#include <vector>

namespace velmora {

class CTerrainPage : public KindPage<TerrainRecord> {
    Q_OBJECT
public:
    static constexpr int kDialogId = 145;
    static constexpr int kTransformAdd = 1239;
    static constexpr int kTransformRemove = 1240;
    static constexpr int kTransformAddGo = 1246;
    static constexpr int kTransformRemoveGo = 1247;
    static constexpr int kType = 1235;
    static constexpr int kCanDie = 1245;
    static constexpr int kAddTurns = 1242;
    static constexpr int kAddCost = 1241;
    static constexpr int kRemoveTurns = 1244;
    static constexpr int kRemoveCost = 1243;
    static constexpr int kText = 1060;
    static constexpr int kVisual = 1064;

    explicit CTerrainPage(EditorSession& session);

    CFlagsTextDialog& textDialog() { return text_; }

protected:
    void showOwnFields() override;
    void applyBoundFields() override;
    void afterStore() override;
    bool ownFieldsAccepted() const override { return !typeRefused_ && transformRefusals_.empty(); }
    void onControlClicked(int id) override;

private:
    void bindFields();
    void bindTransform(int nameId, TerrainTransform which);
    void bindTransformNumber(int id, TerrainTransform which, TransformNumber number,
                             int TerrainRecord::*member);
    // Notes a value typed into box id that the store refused, for the message after it.
    void refuseTransform(int id, TransformRefusal refusal, const std::string& typed);
    void storeType(TerrainRecord& terrain, const std::string& type);
    // The flags text taken into the terrain: the text decides the type and Can Die, except
    // where the user changed the page's own box, the later and more direct edit.
    void takeFlagsText(std::string_view text);

    CFlagsTextDialog text_;
    bool typeEdited_ = false;
    bool canDieEdited_ = false;
    bool typeRefused_ = false;
    std::vector<std::string> transformRefusals_;
    int refusedControl_ = -1;
};

extern const PageKind kTerrainPageKind;

} // namespace velmora
