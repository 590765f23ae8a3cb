#pragma once
// The sheet's "Scenario" button: the user picks a pack, which is loaded into the running
// rule set, then one of its scenarios, which is loaded over it. What was loaded also
// becomes the description the Scenario Description dialog proposes.

namespace velmora {

class CVelmoraSheet;
struct EditorSession;

// Settles the pages' pending edits and closes their child windows first (nothing happens
// when an edit cannot be stored); afterwards every page shows the first record of its
// list, and dataRoot is back in the game's own data folder.
void runScenarioFlow(CVelmoraSheet& sheet, EditorSession& session);

} // namespace velmora
