// The fields of Advance.txt, in the file's fixed order. The reader takes them at their
// places: the icon, the branch, the prerequisites up to ADVANCE_AGE_INDEX, the keys that
// may stand before ADVANCE_COST, and the cost.

#include "records/advance.h"
#include "records/record_file_support.h"

#include <array>

namespace velmora {

namespace {

using A = AdvanceRecord;

constexpr FieldRow<A> branchField() {
    FieldRow<A> row;
    row.key = "ADVANCE_DEFAULT_BRANCH";
    row.type = FieldType::Identifier;
    row.appendValue = [](std::string& out, const A& advance, ValueForm form) {
        if (advance.branch)
            out += advance.branch->key;
        else
            appendBare(out, advance.branchKey, form);
    };
    row.textMember = &A::branchKey;
    row.unbind = [](A& advance) { advance.branch = nullptr; };
    row.copyValue = [](A& to, const A& from) {
        to.branch = from.branch;
        to.branchKey = from.branchKey;
    };
    row.keyed = false;
    return row;
}

// A prerequisite slot's identifier: the referenced advance's, else the one kept for the
// slot. Blank (nothing is written) when neither names anything.
std::string_view prerequisiteIdentifier(const A& advance, std::size_t slot) {
    const A* prerequisite =
        slot < advance.prerequisites.size() ? advance.prerequisites[slot] : nullptr;
    return prerequisite ? prerequisite->identifier() : advance.prerequisiteIds[slot];
}

// The prerequisites on the line after the branch, without a key; empty slots are not
// written.
constexpr FieldRow<A> prerequisitesField() {
    FieldRow<A> row;
    row.key = "prerequisites";
    row.type = FieldType::IdentifierList;
    row.appendValue = [](std::string& out, const A& advance, ValueForm form) {
        bool first = true;
        for (std::size_t slot = 0; slot < advance.prerequisiteIds.size(); ++slot) {
            const std::string_view identifier = prerequisiteIdentifier(advance, slot);
            if (identifier.find_first_not_of(" \t") == std::string_view::npos)
                continue;
            if (!first)
                out += ' ';
            first = false;
            appendBare(out, identifier, form);
        }
    };
    row.setValue = [](A& advance, const TokenList& words) {
        advance.prerequisiteIds.clear();
        for (int i = 0; i < words.count; ++i)
            advance.prerequisiteIds.push_back(words[i]);
        advance.prerequisites.clear();
        return true;
    };
    row.copyValue = [](A& to, const A& from) {
        to.prerequisites = from.prerequisites;
        to.prerequisiteIds = from.prerequisiteIds;
    };
    row.refers = RefField::Prerequisites;
    row.writeLines = [](std::string& out, const FieldRow<A>&, const A& advance) {
        for (std::size_t slot = 0; slot < advance.prerequisiteIds.size(); ++slot) {
            const std::string_view identifier = prerequisiteIdentifier(advance, slot);
            if (identifier.find_first_not_of(" \t") == std::string_view::npos)
                continue;
            appendBare(out, identifier);
            out += " \t ";
        }
        out += kLineEnd;
    };
    row.keyed = false;
    return row;
}

template <int A::*Member> bool notZero(const A& advance) {
    return advance.*Member != 0;
}

// A key that may stand between the age index and the cost; written when it is not 0.
template <int A::*Member> constexpr FieldRow<A> modifierField(std::string_view key) {
    FieldRow<A> row = intField(key, Member);
    row.writtenWhen = notZero<Member>;
    return row;
}

constexpr FieldRow<A> placed(FieldRow<A> row) {
    row.keyed = false;
    return row;
}

constexpr std::array kAdvanceFields = {
    placed(iconField<A>("ADVANCE_DEFAULT_ICON")),
    branchField(),
    prerequisitesField(),
    placed(intField("ADVANCE_AGE_INDEX", &A::ageIndex)),
    intField("POWER_POINTS", &A::powerPoints),
    modifierField<&A::pollutionSizeModifier>("ADVANCE_POLLUTION_SIZE_MODIFIER"),
    modifierField<&A::pollutionProductionModifier>("ADVANCE_POLLUTION_PRODUCTION_MODIFIER"),
    placed(intField<A>("ADVANCE_COST", &A::cost)),
};

static_assert(kAdvanceFields[kAdvanceIconRow].key.ends_with("_ICON"));
static_assert(kAdvanceFields[kAdvanceBranchRow].key.ends_with("_BRANCH"));
static_assert(kAdvanceFields[kAdvancePrerequisitesRow].type == FieldType::IdentifierList);
static_assert(kAdvanceFields[kAdvanceAgeIndexRow].key.ends_with("_AGE_INDEX"));
static_assert(kAdvanceFields[kAdvanceCostRow].key.ends_with("_COST"));

} // namespace

FieldTable<AdvanceRecord> advanceFields() {
    return kAdvanceFields;
}

} // namespace velmora
