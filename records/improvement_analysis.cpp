#include "records/improvement_analysis.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace velmora {
namespace {

using Wide = long double;

// One figure of the computation twice: as the game computes it, rounded to single
// precision where the game rounds, and exactly. A figure the game would hold beyond the
// single-precision range marks every result computed from it: such a result is taken
// from the exact figures, so it saturates toward the side it truly lies on instead of
// being the difference of two figures cut to the same largest value (which is 0).
struct Figure {
    Wide game = 0;
    Wide exact = 0;
    bool beyond = false;

    Figure() = default;
    // Inputs and constants are the same either way.
    Figure(Wide value) : game(value), exact(value) {}
    Figure(Wide gameValue, Wide exactValue, bool out)
        : game(gameValue), exact(exactValue), beyond(out) {}
};

Figure operator+(const Figure& a, const Figure& b) {
    return {a.game + b.game, a.exact + b.exact, a.beyond || b.beyond};
}
Figure operator-(const Figure& a, const Figure& b) {
    return {a.game - b.game, a.exact - b.exact, a.beyond || b.beyond};
}
Figure operator*(const Figure& a, const Figure& b) {
    return {a.game * b.game, a.exact * b.exact, a.beyond || b.beyond};
}

// The game computes its city figures in single precision.
Figure single(const Figure& value) {
    const Wide limit = FLT_MAX;
    const bool out = std::isnan(value.game) || value.game > limit || value.game < -limit;
    return {out ? 0 : static_cast<float>(value.game), value.exact, value.beyond || out};
}

Wide result(const Figure& value) {
    return value.beyond ? value.exact : value.game;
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

float saturatedFloat(Wide value) {
    if (std::isnan(value))
        return 0;
    return static_cast<float>(
        std::clamp(value, static_cast<Wide>(-FLT_MAX), static_cast<Wide>(FLT_MAX)));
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
    const Figure k = Wide(0.01f);
    const Figure S = Wide(static_cast<float>(city.citySize));
    const Figure r = Wide(static_cast<float>(std::clamp(city.scienceRate, 0, 100)));
    const Figure c = Wide(city.crimePercent);
    const Figure g = Wide(city.goldPerCitizen);
    const Figure s = Wide(city.sciencePerCitizen);
    const Figure p = Wide(city.productionPerCitizen);
    const Figure f = Wide(city.foodPerCitizen);

    const Figure K = Wide(government.knowledgeCoef);
    const Figure Pc = Wide(government.pollutionCoef);
    const Figure Pu = Wide(government.pollutionUnhappyCoef);
    const Figure Gc = Wide(government.goldCoef);
    const Figure Prc = Wide(government.productionCoef);

    const Figure U = Wide(improvement.upkeep);
    const Figure Gp = Wide(improvement.goldPercent);
    const Figure Kp = Wide(improvement.knowledgePercent);
    const Figure Pp = Wide(improvement.productionPercent);
    const Figure Fp = Wide(improvement.foodPercent);
    const Figure one = 1;

    const Figure crimeWithout = one - c * k;
    const Figure crimeWith = single(one - (one - Wide(improvement.lowerCrime)) * c * k);
    const Figure goldShare = single(one - r * k);

    const Figure goldWithout = single(g * Gc * S * crimeWithout);
    const Figure goldWith =
        single(((one + Gp * k) * g + Wide(improvement.goldPerCitizen)) * Gc * S * crimeWith);
    const Figure scienceWithout = single(K * (S * s + r * k * goldWithout));
    const Figure scienceWith =
        K * (S * (one + Kp * k) * (Wide(improvement.sciencePerPop) + s) + r * k * goldWith);
    const Figure productionWithout = single(S * crimeWithout * p * Prc);
    const Figure productionWith = single((one + Pp * k) * S * crimeWith * p * Prc);
    const Figure foodWithout = single(S * f * crimeWithout);
    const Figure foodWith = single((one + Fp * k) * f * S * crimeWith);
    const Figure pollution = Wide(improvement.pollutionBonus) * Pc * std::max(Wide(0), S.game - 8);

    NetEffects net;
    net.gold = saturatedInt(result((goldShare * goldWith - U) - goldShare * goldWithout));
    net.science = saturatedInt(result(scienceWith - scienceWithout));
    net.production = saturatedInt(result(productionWith - productionWithout));
    net.food = saturatedInt(result(foodWith - foodWithout));
    net.pollution = saturatedInt(result(pollution));
    net.happy = saturatedFloat(result(Wide(happinessChange(improvement, government)) -
                                      Wide(improvement.lowerOvercrowding) - pollution * Pu));
    return net;
}

} // namespace velmora
