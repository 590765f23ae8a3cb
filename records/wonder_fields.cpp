// The fields of Wonder.txt, in the order written; the flag lines follow them.

#include "records/record_file_support.h"
#include "records/wonder.h"

#include <array>

namespace velmora {

namespace {

using W = WonderRecord;

std::string_view writtenMovieId(const W& wonder) {
    return wonder.movieEntry ? std::string_view(wonder.movieEntry->id)
                             : std::string_view(wonder.movieId);
}

constexpr FieldRow<W> movieField() {
    FieldRow<W> row;
    row.key = "WONDER_MOVIE";
    row.type = FieldType::Identifier;
    row.textMember = &W::movieId;
    row.identifier = writtenMovieId;
    row.unbind = [](W& wonder) { wonder.movieEntry = nullptr; };
    // The movie entry's contents go into the wonder's own entry, where it has one.
    row.copyValue = [](W& to, const W& from) {
        if (to.movieEntry && from.movieEntry && to.movieEntry != from.movieEntry)
            *to.movieEntry = *from.movieEntry;
        to.movieId = from.movieId;
    };
    row.refers = RefField::Movie;
    return row;
}

constexpr std::array kWonderFields = {
    intField("SHIELD_COST", &W::shieldCost),
    iconField<W>("WONDER_DEFAULT_ICON"),
    movieField(),
    describedBy(textField("WONDER_DESCRIPTION", &W::description)),
    enablingAdvanceField<W, AdvanceCopy::AsHeld>(),
    obsoleteAdvanceField<W, AdvanceCopy::AsHeld>(),
};

} // namespace

FieldTable<WonderRecord> wonderFields() {
    return kWonderFields;
}

} // namespace velmora
