/*
 * Widens a record page's template by a column with a list and a Go button, and fills that list
 * from references. showUses stores the kind, record address and field of each reference in its
 * line, and usePlace reads them back from the same roles.
 */
#include "editor/used_by_list.h"

#include "ui/windows1252.h"

#include <QListWidget>
#include <QVariant>
#include <map>

namespace velmora {
namespace {

constexpr int kWidth = 150; // room for a kind, a long display name and a field name
constexpr int kGap = 4;

enum Role { PlaceKind = Qt::UserRole, PlaceRecord, PlaceField };

ui::DialogTemplate extended(const ui::DialogTemplate& page) {
    ui::DialogTemplate with = page;
    // The column overlaps the page's last 3 units. For a page 200 wide and 200 high the group
    // starts at 197 and the new width is 197 + 150 + 4 + 3 = 354; the list runs from 16 to 173 and
    // Go from 177 to 190, inside the group's bottom edge at 195.
    const int x = page.width - 3;
    auto add = [&](ui::ControlKind kind, int id, int left, int top, int width, int height,
                   std::string text) {
        ui::ControlTemplate control;
        control.kind = kind;
        control.id = id;
        control.x = left, control.y = top, control.width = width, control.height = height;
        control.text = std::move(text);
        if (kind == ui::ControlKind::Group)
            control.name = "@usedby";
        else
            control.parent = "@usedby";
        with.controls.push_back(std::move(control));
        return &with.controls.back();
    };
    add(ui::ControlKind::Group, -1, x, 4, kWidth, page.height - 9, "Used by");
    ui::ControlTemplate* list =
        add(ui::ControlKind::List, usedby::kList, x + 6, 16, kWidth - 12, page.height - 43, "");
    // Set before the Go button is added: list points into with.controls, and another push_back may
    // move its elements.
    list->label = "Used by";
    list->enterButton = usedby::kGo;
    add(ui::ControlKind::Button, usedby::kGo, x + 6, page.height - 23, 40, 13, "Go");
    with.width = x + kWidth + kGap + 3;
    return with;
}

} // namespace

const ui::DialogTemplate& withUsedBy(int pageTemplateId) {
    static std::map<int, ui::DialogTemplate> extendedPages; // its nodes never move
    // Each page template is extended once, on first request; later calls return the same object.
    auto found = extendedPages.find(pageTemplateId);
    if (found == extendedPages.end())
        found = extendedPages.emplace(pageTemplateId, extended(ui::dialogTemplate(pageTemplateId)))
                    .first;
    return found->second;
}

void showUses(QListWidget& list, const std::vector<const Reference*>& uses) {
    // This deletes the old items, so an item pointer kept from before is no longer valid.
    list.clear();
    for (const Reference* use : uses) {
        // All three parts go into one arg call, so a display name that itself contains %3 is not
        // taken for a placeholder.
        const QString line =
            QStringLiteral("%1 %2: %3")
                .arg(QLatin1String(kindName(use->kind)), ui::decode1252(use->record->displayName()),
                     QLatin1String(fieldLabel(use->field)));
        // Passing the list as parent appends the item and gives the list ownership of it.
        auto* item = new QListWidgetItem(line, &list);
        item->setToolTip(line); // a long name does not fit the column
        item->setData(PlaceKind, static_cast<int>(use->kind));
        item->setData(PlaceRecord, QVariant::fromValue(reinterpret_cast<quintptr>(use->record)));
        item->setData(PlaceField, static_cast<int>(use->field));
    }
}

std::optional<UsePlace> usePlace(const QListWidgetItem* item) {
    if (!item)
        return std::nullopt;
    return UsePlace{static_cast<RefKind>(item->data(PlaceKind).toInt()),
                    reinterpret_cast<const RuleRecord*>(item->data(PlaceRecord).value<quintptr>()),
                    static_cast<RefField>(item->data(PlaceField).toInt())};
}

} // namespace velmora
