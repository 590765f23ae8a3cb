// Each page's control for a field that names something, as the field tables name the
// field: where a problem or a Used-by line about that field leads.

#include "editor/improvement_page.h"
#include "editor/terrain_page.h"
#include "editor/unit_page.h"
#include "editor/velmora_sheet.h"
#include "editor/wonder_page.h"
#include "gui_test.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(ShownFields, AFieldThatNamesSomethingLeadsToItsPagesControl) {
    test::LoadedInstallation install;
    ASSERT_TRUE(install.loaded);
    CVelmoraSheet sheet(*install.session);
    sheet.prepare();
    const struct {
        const char* page;
        const RecordPage* shown;
        RefField field;
        int control;
    } kCases[] = {
        {"unit", &sheet.unitPage(), RefField::Description, CUnitPage::kDescription},
        {"unit", &sheet.unitPage(), RefField::Sprite, CUnitPage::kSpriteId},
        {"improvement", &sheet.improvementPage(), RefField::Description,
         CImprovementPage::kDescription},
        {"wonder", &sheet.wonderPage(), RefField::Movie, CWonderPage::kMovie},
        {"wonder", &sheet.wonderPage(), RefField::Description, CWonderPage::kDescription},
        {"terrain", &sheet.terrainPage(), RefField::TransformAdd, CTerrainPage::kTransformAdd},
        {"terrain", &sheet.terrainPage(), RefField::TransformRemove,
         CTerrainPage::kTransformRemove},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.page) + " " + fieldName(c.field));
        EXPECT_EQ(c.shown->fieldControl(c.field), c.control);
    }
}

} // namespace
} // namespace velmora
