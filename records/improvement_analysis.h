#pragma once
// The Improvement Analysis: what an improvement changes in a sample city under one
// government. The city is described by the page's inputs; the government gives its
// coefficients and the improvement its typed flag values as they stand in the record.

#include "records/government.h"
#include "records/improvement.h"

namespace velmora {

// The sample city.
struct AnalysisInputs {
    int citySize = 5;                // S
    int crimePercent = 10;           // c
    float goldPerCitizen = 5;        // g
    float sciencePerCitizen = 0;     // s
    float productionPerCitizen = 10; // p
    float foodPerCitizen = 10;       // f
    int scienceRate = 0;             // r, percent
};

// What the improvement adds to the city (negative: takes away).
struct NetEffects {
    int gold = 0;
    int science = 0;
    int food = 0;
    int production = 0;
    int pollution = 0;
    float happy = 0;
};

// The highest science rate the government allows, in percent: MAX_SCIENCE_RATE times 100,
// rounded half up, and kept within the int range.
int maxSciencePercent(const GovernmentRecord& government);

// The net effects of improvement in the city under government. The sums run in extended
// precision with the single-precision 0.01 as the percent factor, the city size and the
// rate taken to single precision, and rounded to single precision where the game's own
// figures are: the crime factor with the improvement, the gold share, every figure
// without the improvement and the gold, production and food figures with it. The rate is
// kept within 0..100; integer results are truncated toward zero and saturate at the int
// range (a result that is no number counts as 0), and Happy stays within the float range.
// A result computed from a figure the game would hold beyond the single-precision range
// is the exact one, saturated: it lies on the side the exact figures put it.
NetEffects computeNetEffects(const AnalysisInputs& city, const GovernmentRecord& government,
                             const ImprovementRecord& improvement);

} // namespace velmora
