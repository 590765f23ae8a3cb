#include "editor/terrain_page.h"

#include "platform/number_format.h"
#include "records/kind_flags_text.h"
#include "records/unit_flags_text.h"

#include <QAbstractButton>

namespace velmora {

namespace {

std::string terrainIdTaken(const std::string&) {
    return "Sorry, that terrain ID already exists";
}
std::string terrainIconTaken(const std::string&) {
    return "Sorry, that icon ID already exists";
}

} // namespace

const PageKind kTerrainPageKind = {
    CTerrainPage::kDialogId, "No such terrain!", terrainIdTaken, terrainIconTaken, "TERRAIN_NEW_",
    "New Terrain",           "ICON_TERRAIN",     "ICON_TERRAIN", "terrain",
};

CTerrainPage::CTerrainPage(EditorSession& session)
    : KindPage(session, session.ruleSet.terrain, kTerrainPageKind),
      text_(*this, session.messages,
            FlagsTextHooks{FlagFile::Terrain, [this] { return flagsToText(record().flags); },
                           [this](std::string_view text) { takeFlagsText(text); }}) {
    children().add(text_);
    bindFields();
    // Which of the two boxes the user changed since the record was shown: they decide
    // over a flags text applied with them.
    connect(this, &TemplateWidget::changed, this, [this](int id) {
        if (id == kType)
            typeEdited_ = true;
    });
    connect(this, &TemplateWidget::clicked, this, [this](int id) {
        if (id == kCanDie)
            canDieEdited_ = true;
    });
}

void CTerrainPage::bindFields() {
    bindTransform(kTransformAdd, TerrainTransform::Add);
    bindTransform(kTransformRemove, TerrainTransform::Remove);
    fields()
        .add<std::string>(
            kType, ui::FieldKind::Text, [](const TerrainRecord& r) { return r.terrainType; },
            [this](TerrainRecord& r, const std::string& type) { storeType(r, type); })
        .check(kCanDie, &TerrainRecord::canDie);
    // After the advances, so that a number typed with its advance is taken.
    bindTransformNumber(kAddTurns, TerrainTransform::Add, TransformNumber::Turns,
                        &TerrainRecord::transformAddTurns);
    bindTransformNumber(kAddCost, TerrainTransform::Add, TransformNumber::Cost,
                        &TerrainRecord::transformAddCost);
    bindTransformNumber(kRemoveTurns, TerrainTransform::Remove, TransformNumber::Turns,
                        &TerrainRecord::transformRemoveTurns);
    bindTransformNumber(kRemoveCost, TerrainTransform::Remove, TransformNumber::Cost,
                        &TerrainRecord::transformRemoveCost);
}

void CTerrainPage::bindTransform(int nameId, TerrainTransform which) {
    fields()
        .add<std::string>(
            nameId, ui::FieldKind::Text,
            [which](const TerrainRecord& r) {
                const AdvanceRecord* advance = transformAdvance(r, which);
                return std::string(advance ? advance->displayName() : std::string_view());
            },
            // Set only when the name changed, so the dependents change only with the link;
            // an empty name keeps the advance.
            [this, nameId, which](TerrainRecord& r, const std::string& name) {
                refuseTransform(nameId,
                                setTransformAdvanceNamed(r, which, ruleSet().advances, name), name);
            })
        .shows(shownField(terrainFields(), which == TerrainTransform::Add
                                               ? &TerrainRecord::transformAddAdvanceId
                                               : &TerrainRecord::transformRemoveAdvanceId));
}

void CTerrainPage::bindTransformNumber(int id, TerrainTransform which, TransformNumber number,
                                       int TerrainRecord::*member) {
    fields().add<int>(
        id, ui::FieldKind::Int, [member](const TerrainRecord& r) { return r.*member; },
        [this, id, which, number](TerrainRecord& r, const int& value) {
            refuseTransform(id, setTransformNumber(r, which, number, value), formatInt(value));
        });
}

void CTerrainPage::refuseTransform(int id, TransformRefusal refusal, const std::string& typed) {
    if (refusal == TransformRefusal::None)
        return;
    transformRefusals_.push_back(
        transformRefusalMessage(refusal, fieldLabel(id).toStdString(), typed));
    if (refusedControl_ < 0)
        refusedControl_ = id;
}

void CTerrainPage::storeType(TerrainRecord& terrain, const std::string& type) {
    if (const std::string problem = terrainTypeProblem(type); !problem.empty()) {
        messages().show(problem);
        typeRefused_ = true;
        return;
    }
    terrain.terrainType = type;
}

void CTerrainPage::showOwnFields() {
    // Type and Terrain Can Die always show what the flag entries say.
    record().parseFlags();
    typeEdited_ = false;
    canDieEdited_ = false;
}

void CTerrainPage::applyBoundFields() {
    typeRefused_ = false;
    transformRefusals_.clear();
    refusedControl_ = -1;
    KindPage::applyBoundFields();
    if (transformRefusals_.empty())
        return;
    // One message for every transform value the file could not hold; what was typed stays.
    std::string message;
    for (const std::string& refusal : transformRefusals_)
        message += (message.empty() ? "" : "\n") + refusal;
    messages().show(message);
    if (QWidget* box = control(refusedControl_))
        box->setFocus(Qt::OtherFocusReason);
}

void CTerrainPage::afterStore() {
    record().buildFlags();
}

void CTerrainPage::takeFlagsText(std::string_view text) {
    TerrainRecord& terrain = record();
    const std::string type = terrain.terrainType;
    const int canDie = terrain.canDie;
    textToFlags(text, terrain, messages());
    if (const std::string problem = terrainTypeProblem(terrain.terrainType); !problem.empty()) {
        messages().show(problem);
        terrain.terrainType = type;
    }
    if (children().pageInFront()) {
        if (typeEdited_)
            terrain.terrainType = type;
        if (canDieEdited_)
            terrain.canDie = canDie;
        // The boxes the user left alone take the text's values, so that storing the
        // page's controls after the text keeps them.
        FillGuard guard(*this);
        if (!typeEdited_)
            setControlText(kType, shownText(terrain.terrainType));
        if (!canDieEdited_)
            if (QAbstractButton* box = button(kCanDie))
                box->setChecked(terrain.canDie != 0);
    }
    // Also when the page is behind another: then nothing of the page is stored after the
    // text, and the flags must already hold the type and Can Die it says.
    terrain.buildFlags();
}

void CTerrainPage::onControlClicked(int id) {
    switch (id) {
    case kText:
        children().toggle(text_);
        return;
    case kTransformAddGo:
        goToAdvance(kTransformAdd);
        return;
    case kTransformRemoveGo:
        goToAdvance(kTransformRemove);
        return;
    default:
        return;
    }
}

} // namespace velmora
