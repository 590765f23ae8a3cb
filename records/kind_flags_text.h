#pragma once
// The Flags dialog's text taken into an improvement, a wonder or a terrain, as
// records/unit_flags_text takes it into a unit.

#include "core/messages.h"
#include "records/improvement.h"
#include "records/terrain.h"
#include "records/wonder.h"

#include <string_view>

namespace velmora {

// Each replaces the record's flag entries by those of the text (one per line with a
// token: the first token the word, the others its parameters), derives the typed values
// with the kind's parseFlags and warns through warnUnrecognizedFlags. Returns what
// parseFlags returned.
int textToFlags(std::string_view text, ImprovementRecord& improvement, Messages& messages);
int textToFlags(std::string_view text, WonderRecord& wonder, Messages& messages);
int textToFlags(std::string_view text, TerrainRecord& terrain, Messages& messages);

} // namespace velmora
