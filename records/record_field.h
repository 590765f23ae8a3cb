#pragma once
// The fields of a record that name something, as the reference index, the problem list and
// the editor's pages name them; the kinds' field tables say which of their rows is which.

#include <cstdint>

namespace velmora {

// The field of a record that names something, in the order a record's fields are listed.
// The names are those the editor's pages use for their controls (see fieldName).
enum class RefField : std::uint8_t {
    None,
    Identifier,      // the record's identifier box
    Name,            // its display name (its string entry)
    Icon,            // its icon identifier
    Prerequisites,   // an advance's prerequisite list
    Enabling,        // ENABLING_ADVANCE
    Obsolete,        // OBSOLETE_ADVANCE
    TransformAdd,    // a terrain's TRANSFORM_ADD_ADVANCE
    TransformRemove, // TRANSFORM_REMOVE_ADVANCE
    Sprite,          // a unit's sprite
    Sound,           // one of a unit's nine sounds
    Flags,           // a flag line (special-action sounds and effects, governments)
    Movie,           // a wonder's movie
    Description,     // the string identifier of a unit's, improvement's or wonder's text
};

// "", "identifier", "name", "icon", "prerequisites", "enabling", "obsolete",
// "transformAdd", "transformRemove", "sprite", "sound", "flags", "movie", "description".
const char* fieldName(RefField field);
// The field as the editor's lists show it to a reader: the name in plain words
// ("transform add", "transform remove"; the others as fieldName gives them).
const char* fieldLabel(RefField field);

} // namespace velmora
