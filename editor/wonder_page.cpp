#include "editor/wonder_page.h"

#include "records/kind_flags_text.h"
#include "records/unit_flags_text.h"

namespace velmora {

namespace {

std::string wonderIdTaken(const std::string&) {
    return "Sorry, that wonder ID already exists";
}
std::string wonderIconTaken(const std::string&) {
    return "Sorry, that icon ID already exists";
}

} // namespace

const PageKind kWonderPageKind = {
    CWonderPage::kDialogId, "No such wonder!", wonderIdTaken, wonderIconTaken, "WONDER_NEW_",
    "New Wonder",           "ICON_WONDER",     "ICON_WONDER", "wonder",
};

CWonderPage::CWonderPage(EditorSession& session)
    : KindPage(session, session.ruleSet.wonders, kWonderPageKind),
      text_(*this, session.messages,
            FlagsTextHooks{FlagFile::Wonder, [this] { return flagsToText(record().flags); },
                           [this, &session](std::string_view text) {
                               textToFlags(text, record(), session.messages);
                               // Told once: the window refilled from these says no more.
                               visual_.noteFlagsReported(record());
                           }}),
      visual_(*this, session.messages, [this]() -> WonderRecord& { return record(); }) {
    bindFields();
    // The text first: when both hold edits, the controls the user changed in the visual
    // window go over it.
    children().add(text_);
    children().add(visual_);
}

void CWonderPage::bindFields() {
    fields()
        .integer(kCost, &WonderRecord::shieldCost)
        // The movie entry may be shared: every wonder referring to it sees the new file
        // name. A wonder that lost its entry (a reload that stopped half way) keeps the
        // text as its movie, which is what its file line is written from.
        .add<std::string>(
            kMovie, ui::FieldKind::Text,
            [](const WonderRecord& r) {
                return r.movieEntry ? r.movieEntry->fileName : std::string();
            },
            [](WonderRecord& r, const std::string& text) {
                if (r.movieEntry)
                    r.movieEntry->fileName = text;
                else
                    r.movieId = text;
            })
        .shows(shownField(wonderFields(), &WonderRecord::movieId))
        .text(kDescription, &WonderRecord::description)
        .shows(shownField(wonderFields(), &WonderRecord::description));
}

RecordPage::AdvanceRefs CWonderPage::enablingRefs(RuleRecord& record) {
    auto& wonder = static_cast<WonderRecord&>(record);
    return {&wonder.enablingAdvances, &wonder.enablingAdvanceIds};
}

RecordPage::AdvanceRefs CWonderPage::obsoleteRefs(RuleRecord& record) {
    auto& wonder = static_cast<WonderRecord&>(record);
    return {&wonder.obsoleteAdvances, &wonder.obsoleteAdvanceIds};
}

void CWonderPage::onControlClicked(int id) {
    if (id == kText)
        children().toggle(text_);
    else if (id == kVisual)
        children().toggle(visual_);
}

} // namespace velmora
