// The fields of terrain.txt, in the order written. The type word and TERRAIN_CAN_DIE are
// read among the flag lines; a transform is written only when its advance resolved.

#include "records/record_file_support.h"
#include "records/terrain.h"

#include <array>

namespace velmora {

namespace {

using T = TerrainRecord;

// The type word alone on the first line of the body, as the game lays it out. A word read
// from quotes may hold a blank or a brace: written bare, it would split and could close the
// body.
constexpr FieldRow<T> typeField() {
    FieldRow<T> row;
    row.key = "TERRAIN_TYPE";
    row.type = FieldType::Text;
    row.textMember = &T::terrainType;
    row.appendValue = [](std::string& out, const T& terrain, ValueForm) {
        out += terrain.terrainType;
    };
    row.writeLines = [](std::string& out, const FieldRow<T>&, const T& terrain) {
        if (terrain.terrainType == "{" || terrain.terrainType == "}")
            appendQuoted(out, terrain.terrainType);
        else if (!terrain.terrainType.empty())
            appendBare(out, terrain.terrainType);
        out += kLineEnd;
    };
    row.keyed = false;
    row.blankLineAfter = true;
    return row;
}

template <AdvanceRecord* T::*Advance> bool transformResolved(const T& terrain) {
    return terrain.*Advance != nullptr;
}

// TRANSFORM_ADD or TRANSFORM_REMOVE: the turns and the cost, on one line.
template <AdvanceRecord* T::*Advance, int T::*Turns, int T::*Cost>
constexpr FieldRow<T> transformField(std::string_view key) {
    FieldRow<T> row;
    row.key = key;
    row.type = FieldType::FlagWords;
    row.appendValue = [](std::string& out, const T& terrain, ValueForm) {
        if (terrain.*Advance == nullptr)
            return;
        appendInt(out, terrain.*Turns);
        out += ' ';
        appendInt(out, terrain.*Cost);
    };
    row.readValue = [](const TokenReader& reader, int& cursor, T& terrain) {
        return reader.nextIntSkipLines(cursor, terrain.*Turns) &&
                       reader.nextIntSkipLines(cursor, terrain.*Cost)
                   ? 1
                   : 0;
    };
    row.setValue = [](T& terrain, const TokenList& words) {
        int turns = 0;
        int cost = 0;
        if (words.count != 2 || !scanInt(words[0], turns) || !scanInt(words[1], cost))
            return false;
        terrain.*Turns = turns;
        terrain.*Cost = cost;
        return true;
    };
    row.copyValue = [](T& to, const T& from) {
        to.*Turns = from.*Turns;
        to.*Cost = from.*Cost;
    };
    row.writeLines = [](std::string& out, const FieldRow<T>& self, const T& terrain) {
        out += self.key;
        out += " \t ";
        appendInt(out, terrain.*Turns);
        out += " \t ";
        appendInt(out, terrain.*Cost);
        out += kLineEnd;
    };
    row.writtenWhen = transformResolved<Advance>;
    return row;
}

// The advance of a transform: written, and got, only as the advance it resolved to.
template <AdvanceRecord* T::*Advance, std::string T::*Id>
constexpr FieldRow<T> transformAdvanceField(std::string_view key, RefField refers) {
    FieldRow<T> row;
    row.key = key;
    row.type = FieldType::Identifier;
    row.textMember = Id;
    row.appendValue = [](std::string& out, const T& terrain, ValueForm form) {
        if (terrain.*Advance != nullptr)
            appendBare(out, (terrain.*Advance)->identifier(), form);
    };
    row.unbind = [](T& terrain) { terrain.*Advance = nullptr; };
    row.copyValue = [](T& to, const T& from) {
        to.*Advance = from.*Advance;
        to.*Id = from.*Id;
    };
    row.writtenWhen = transformResolved<Advance>;
    row.refers = refers;
    return row;
}

constexpr std::array kTerrainFields = {
    typeField(),
    iconField<T>("TERRAIN_DEFAULT_ICON"),
    transformField<&T::transformAddAdvance, &T::transformAddTurns, &T::transformAddCost>(
        "TRANSFORM_ADD"),
    transformAdvanceField<&T::transformAddAdvance, &T::transformAddAdvanceId>(
        "TRANSFORM_ADD_ADVANCE", RefField::TransformAdd),
    transformField<&T::transformRemoveAdvance, &T::transformRemoveTurns, &T::transformRemoveCost>(
        "TRANSFORM_REMOVE"),
    transformAdvanceField<&T::transformRemoveAdvance, &T::transformRemoveAdvanceId>(
        "TRANSFORM_REMOVE_ADVANCE", RefField::TransformRemove),
    [] {
        FieldRow<T> row = flagWordField<T, &T::canDie>(kTerrainCanDie);
        row.keyed = false;
        return row;
    }(),
};

} // namespace

FieldTable<TerrainRecord> terrainFields() {
    return kTerrainFields;
}

} // namespace velmora
