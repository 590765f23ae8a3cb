// Every control a page or dialog binds a field to exists in its template and is of a kind
// that can hold the field: a binding row with a wrong id or kind would silently show and
// store nothing.

#include "editor/icon_files_dialog.h"
#include "editor/record_page.h"
#include "editor/scenario_description_dialog.h"
#include "editor/velmora_sheet.h"
#include "gui_test.h"
#include "ui/binding.h"
#include "ui/dialog_template.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Gathers from a loaded session the bound controls of the main sheet's pages and of two dialogs,
// then looks each one up in the template its owner was built from. The pages and dialogs are real
// ones, so the lists checked are those the editor itself works with. The second test needs no
// installation: it pins down single answers of fieldFitsControl, on which the first test rests.
struct BoundTemplate {
    std::string name;
    int templateId;
    std::vector<ui::BoundControl> controls;
};

// Needs at least one advance with an icon entry, because the icon dialog is opened on it. The
// sheet and dialogs end with this function, so name, id and control list are copied out.
std::vector<BoundTemplate> everyBinding(EditorSession& session) {
    std::vector<BoundTemplate> bound;
    CVelmoraSheet sheet(session);
    for (int i = 0; i < sheet.pageCount(); ++i) {
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. A page of another type is reported, then skipped.
        auto* page = dynamic_cast<RecordPage*>(sheet.page(i));
        EXPECT_NE(page, nullptr);
        if (page)
            bound.push_back(
                {page->caption().toStdString(), page->dialogTemplate().id, page->boundControls()});
    }
    // The dialogs with bound fields, opened on the first advance where they need a record.
    auto& icon = *session.ruleSet.advances.records.front()->iconEntry;
    std::vector<std::unique_ptr<ui::TemplateDialog>> dialogs;
    dialogs.push_back(std::make_unique<CScenarioDescriptionDialog>(session));
    dialogs.push_back(std::make_unique<CIconFilesDialog>(session, icon));
    for (const auto& dialog : dialogs)
        bound.push_back({dialog->windowTitle().toStdString() + " dialog",
                         dialog->dialogTemplate().id, dialog->boundControls()});
    return bound;
}

TEST(Bindings, EveryBoundControlExistsInItsTemplateWithAFittingKind) {
    test::LoadedInstallation install;
    ASSERT_TRUE(install.loaded);
    const std::vector<BoundTemplate> bound = everyBinding(*install.session);
    // Without this an empty list would pass with nothing checked.
    ASSERT_FALSE(bound.empty());
    for (const BoundTemplate& dialog : bound) {
        SCOPED_TRACE(dialog.name);
        EXPECT_FALSE(dialog.controls.empty()) << "nothing bound";
        const ui::DialogTemplate& layout = ui::dialogTemplate(dialog.templateId);
        for (const ui::BoundControl& control : dialog.controls) {
            const ui::ControlTemplate* found = layout.find(control.id);
            // ASSERT, because found is dereferenced next.
            ASSERT_NE(found, nullptr) << "no control " << control.id;
            EXPECT_TRUE(ui::fieldFitsControl(control.kind, found->kind))
                << control.id << " cannot hold a " << ui::fieldKindName(control.kind);
        }
    }
}

TEST(Bindings, FieldKindsFitOnlyTheirControls) {
    using ui::ControlKind;
    using ui::FieldKind;
    EXPECT_TRUE(ui::fieldFitsControl(FieldKind::Int, ControlKind::Edit));
    EXPECT_FALSE(ui::fieldFitsControl(FieldKind::Int, ControlKind::Check));
    // The two drop-down kinds are told apart: Text goes with Combo but not DropList, while
    // ComboIndex goes with DropList.
    EXPECT_TRUE(ui::fieldFitsControl(FieldKind::Text, ControlKind::Combo));
    EXPECT_FALSE(ui::fieldFitsControl(FieldKind::Text, ControlKind::DropList));
    EXPECT_TRUE(ui::fieldFitsControl(FieldKind::ComboIndex, ControlKind::DropList));
    EXPECT_FALSE(ui::fieldFitsControl(FieldKind::Check, ControlKind::Radio));
    EXPECT_TRUE(ui::fieldFitsControl(FieldKind::Slider, ControlKind::Slider));
    EXPECT_FALSE(ui::fieldFitsControl(FieldKind::ListIndex, ControlKind::Combo));
}

} // namespace
} // namespace velmora
