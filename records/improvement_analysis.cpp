/*
 * Works out each city figure twice, without and with the improvement, and reports the difference.
 * The crime factors come first because they scale gold, production and food; gold must precede
 * science, which takes its share from the gold figure, and pollution precedes happiness, which it
 * lowers. Every result passes through a helper that turns an undefined number into 0 and holds the
 * rest within the range of its type.
 */
#include "records/improvement_analysis.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace velmora {
namespace {

using Wide = long double;

// The game computes its city figures in single precision; a figure beyond its range stays
// at the largest one, so that nothing later turns into infinity or no number at all.
Wide single(Wide value) {
    // Clamping would let a NaN through, so it is caught first; the clamp then keeps the cast to
    // float within range.
    if (std::isnan(value))
        return 0;
    return static_cast<float>(
        std::clamp(value, static_cast<Wide>(-FLT_MAX), static_cast<Wide>(FLT_MAX)));
}

int saturatedInt(Wide value) {
    if (std::isnan(value))
        return 0;
    // The range is checked before the cast, since converting an outside value to int is undefined.
    // 2.9 gives 2 and -2.9 gives -2.
    const Wide truncated = std::trunc(value);
    if (truncated >= static_cast<Wide>(INT_MAX))
        return INT_MAX;
    if (truncated <= static_cast<Wide>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(truncated);
}

// h: the improvement's happiness change under the government.
Wide happinessChange(const ImprovementRecord& improvement, const GovernmentRecord& government) {
    // The first switch for this government wins; without one the default amount applies.
    for (const HappySwitchEntry& entry : improvement.happySwitches)
        if (entry.government == &government)
            return entry.value;
    return improvement.happyIncrease;
}

} // namespace

int maxSciencePercent(const GovernmentRecord& government) {
    return saturatedInt(static_cast<Wide>(government.maxScienceRate) * 100 + 0.5L);
}

NetEffects computeNetEffects(const AnalysisInputs& city, const GovernmentRecord& government,
                             const ImprovementRecord& improvement) {
    // The float 0.01 lies slightly below the decimal one, and widening keeps that: at rate 100 the
    // gold share is about 2.2e-8, not 0.
    const Wide k = 0.01f;
    const Wide S = static_cast<float>(city.citySize);
    const Wide r = static_cast<float>(std::clamp(city.scienceRate, 0, 100));
    const Wide c = city.crimePercent;
    const Wide g = city.goldPerCitizen;
    const Wide s = city.sciencePerCitizen;
    const Wide p = city.productionPerCitizen;
    const Wide f = city.foodPerCitizen;

    const Wide K = government.knowledgeCoef;
    const Wide Pc = government.pollutionCoef;
    const Wide Pu = government.pollutionUnhappyCoef;
    const Wide Gc = government.goldCoef;
    const Wide Prc = government.productionCoef;

    const Wide U = improvement.upkeep;
    const Wide Gp = improvement.goldPercent;
    const Wide Kp = improvement.knowledgePercent;
    const Wide Pp = improvement.productionPercent;
    const Wide Fp = improvement.foodPercent;

    const Wide crimeWithout = 1 - c * k;
    // lowerCrime removes a fraction of the crime loss: 10 percent crime with lowerCrime 0.5 gives
    // a factor of 0.95 instead of 0.9.
    const Wide crimeWith = single(1 - (1 - Wide(improvement.lowerCrime)) * c * k);
    const Wide goldShare = single(1 - r * k);

    const Wide goldWithout = single(g * Gc * S * crimeWithout);
    // The percentage raises only the city's own gold per citizen; the improvement's flat amount is
    // added after it. Science below differs: there the percentage also raises the improvement's
    // sciencePerPop.
    const Wide goldWith =
        single(((1 + Gp * k) * g + Wide(improvement.goldPerCitizen)) * Gc * S * crimeWith);
    const Wide scienceWithout = single(K * (S * s + r * k * goldWithout));
    const Wide scienceWith =
        K * (S * (1 + Kp * k) * (Wide(improvement.sciencePerPop) + s) + r * k * goldWith);
    const Wide productionWithout = single(S * crimeWithout * p * Prc);
    const Wide productionWith = single((1 + Pp * k) * S * crimeWith * p * Prc);
    const Wide foodWithout = single(S * f * crimeWithout);
    const Wide foodWith = single((1 + Fp * k) * f * S * crimeWith);
    // Only citizens above 8 count, so a city of 5 gets no pollution from the bonus.
    const Wide pollution = Wide(improvement.pollutionBonus) * Pc * std::max(Wide(0), S - 8);

    NetEffects net;
    // Upkeep is charged in full, outside the gold share. With g 5, size 5, crime 10, Gc 1, rate 0,
    // goldPercent 50 and upkeep 3, this is 33.75 - 3 - 22.5 = 8.25, stored as 8.
    net.gold = saturatedInt((goldShare * goldWith - U) - goldShare * goldWithout);
    net.science = saturatedInt(scienceWith - scienceWithout);
    net.production = saturatedInt(productionWith - productionWithout);
    net.food = saturatedInt(foodWith - foodWithout);
    net.pollution = saturatedInt(pollution);
    // Uses the pollution before truncation, so a fraction that net.pollution drops still counts
    // here.
    net.happy = static_cast<float>(single(happinessChange(improvement, government) -
                                          Wide(improvement.lowerOvercrowding) - pollution * Pu));
    return net;
}

} // namespace velmora
