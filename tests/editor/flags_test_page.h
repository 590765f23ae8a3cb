#pragma once
// The smallest owner a flags text dialog needs, for tests while no page of a kind with
// flags exists: the Advances page's template (its common controls are all the protocol
// uses) over the records of any list, with a flags text dialog that pressText opens and
// closes as "Text..." does. It has no fields of its own.

#include "editor/advance_page.h"
#include "editor/flags_text_dialog.h"
#include "editor/record_page.h"
#include "records/kind_flags_text.h"
#include "records/unit_flags_text.h"

#include <functional>
#include <memory>
#include <string_view>

namespace velmora::test {

class FlagsTestPage : public RecordPage {
public:
    using TextToFlags = std::function<void(std::string_view text, RuleRecord& record)>;

    FlagsTestPage(EditorSession& session, RecordList& list, FlagFile file, TextToFlags textToFlags)
        : RecordPage(session, list, kAdvancePageKind),
          text_(*this, session.messages,
                FlagsTextHooks{file, [this] { return flagsToText(currentRecord()->flags); },
                               [this, textToFlags](std::string_view text) {
                                   textToFlags(text, *currentRecord());
                               }}) {
        children().add(text_);
    }

    CFlagsTextDialog& textDialog() { return text_; }
    void pressText() { children().toggle(text_); }

private:
    CFlagsTextDialog text_;
};

// The page over one kind's list, its text converted as that kind does.
template <class R> class KindTestPage : public FlagsTestPage {
public:
    KindTestPage(EditorSession& session, TypedRecordList<R>& list, FlagFile file,
                 std::function<void(std::string_view, R&)> textToFlags)
        : FlagsTestPage(session, list, file,
                        [textToFlags](std::string_view text, RuleRecord& record) {
                            textToFlags(text, static_cast<R&>(record));
                        }) {}
};

// The pages of the four kinds with a flags text, each converting as its kind does.
template <class R>
FlagsTestPage* kindPage(EditorSession& session, TypedRecordList<R>& list, FlagFile file) {
    return new KindTestPage<R>(session, list, file, [&session](std::string_view text, R& record) {
        textToFlags(text, record, session.messages);
    });
}

inline FlagsTestPage* wonderPage(EditorSession& session) {
    return kindPage(session, session.ruleSet.wonders, FlagFile::Wonder);
}

inline FlagsTestPage* improvementPage(EditorSession& session) {
    return kindPage(session, session.ruleSet.improvements, FlagFile::Improve);
}

inline FlagsTestPage* terrainPage(EditorSession& session) {
    return kindPage(session, session.ruleSet.terrain, FlagFile::Terrain);
}

inline FlagsTestPage* unitPage(EditorSession& session) {
    return new KindTestPage<UnitRecord>(
        session, session.ruleSet.units, FlagFile::Units,
        [&session](std::string_view text, UnitRecord& unit) {
            const FlagLookups lookups(session.ruleSet.names, session.ruleSet.governments);
            textToFlags(text, unit.flags, unit.abilities, lookups, session.messages);
        });
}

} // namespace velmora::test
