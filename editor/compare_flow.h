#pragma once
// The sheet's "Compare with..." button: the user picks the installation's own rule set, a
// pack or a scenario of a pack, from the lists the Scenario button shows; it is loaded on
// its own, beside the rule set being edited, and the differences are listed in the
// Compare window.

namespace velmora {

class CVelmoraSheet;
struct EditorSession;

// The pages' pending edits are settled first (nothing happens when an edit cannot be
// stored), so that the comparison sees what the pages show. The rule set being edited,
// its folders and the working directory stay as they are.
void runCompareFlow(CVelmoraSheet& sheet, EditorSession& session);

} // namespace velmora
