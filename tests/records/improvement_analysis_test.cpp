// The Improvement Analysis without a window: the net effects of an improvement in a
// sample city, with the game's single-precision roundings, the rate within 0..100 and
// results that saturate rather than overflow, toward the side the exact figures put them.

#include "records/improvement_analysis.h"

#include <cfloat>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace velmora {
namespace {

// A plain government: every coefficient 1, no unhappiness from pollution.
void makePlain(GovernmentRecord& government) {
    // The figures are multiplied by these coefficients, so 1 leaves them as they are and a case
    // needs to set just the one it is about: a productionCoef of 2 turns a gain of 50 into 100.
    government.knowledgeCoef = 1;
    government.pollutionCoef = 1;
    government.pollutionUnhappyCoef = 0;
    government.goldCoef = 1;
    government.productionCoef = 1;
}

struct NetCase {
    std::string name;
    // Runs after makePlain and changes the sample city, the government and the improvement in
    // place, so whatever a case leaves alone keeps its starting value.
    std::function<void(AnalysisInputs&, GovernmentRecord&, ImprovementRecord&)> setUp;
    // The values stand in the order gold, science, food, production, pollution, happy. Empty
    // braces mean that nothing changes.
    NetEffects expected;
};

// gtest finds this by the namespace of its argument, so it has to stay in the same one as NetCase.
// The tests are named by number, which makes this the place where a failure shows the case's name.
void PrintTo(const NetCase& c, std::ostream* out) {
    *out << c.name;
}

// Two tables feed this one test: everyday figures in Analysis and figures near the float limit in
// ExtremeInputs.
class NetEffectsCases : public ::testing::TestWithParam<NetCase> {};

TEST_P(NetEffectsCases, GiveTheGameFigures) {
    AnalysisInputs city; // size 5, crime 10 %, gold 5, science 0, production 10, food 10
    GovernmentRecord government;
    makePlain(government);
    ImprovementRecord improvement;
    GetParam().setUp(city, government, improvement);
    // The result is the city with the improvement minus the city without it, so the size of the
    // city's own income does not appear in it.
    const NetEffects net = computeNetEffects(city, government, improvement);
    const NetEffects& want = GetParam().expected;
    EXPECT_EQ(net.gold, want.gold);
    EXPECT_EQ(net.science, want.science);
    EXPECT_EQ(net.food, want.food);
    EXPECT_EQ(net.production, want.production);
    EXPECT_EQ(net.pollution, want.pollution);
    // Happy is a float and is compared within a few units in the last place; the other five are
    // whole numbers and must match exactly.
    EXPECT_FLOAT_EQ(net.happy, want.happy);
}

using City = AnalysisInputs;
using Gov = GovernmentRecord;
using Imp = ImprovementRecord;

// Whole-number results are cut toward zero, not rounded: 11.25 gold gives 11, and the 2.5 gold
// gained by removing crime gives 2.
INSTANTIATE_TEST_SUITE_P(Analysis, NetEffectsCases,
                         ::testing::Values(NetCase{"initial inputs, no flags: nothing changes",
                                                   [](City&, Gov&, Imp&) {},
                                                   {}},
                                           NetCase{"upkeep is paid in gold",
                                                   [](City&, Gov&, Imp& i) { i.upkeep = 3; },
                                                   {-3, 0, 0, 0, 0, 0}},
                                           // 0.5 * 5 * 5 * 0.9 = 11.25.
                                           NetCase{"gold percent 50",
                                                   [](City&, Gov&, Imp& i) { i.goldPercent = 50; },
                                                   {11, 0, 0, 0, 0, 0}},
                                           // With the improvement the crime factor is 1 instead of
                                           // 0.9: gold 25 - 22.5, production and food 50 - 45.
                                           NetCase{"lower crime 1 removes the crime",
                                                   [](City&, Gov&, Imp& i) { i.lowerCrime = 1; },
                                                   {2, 0, 5, 5, 0, 0}},
                                           NetCase{"size 8 makes no pollution",
                                                   [](City& c, Gov& g, Imp& i) {
                                                       // Pollution counts the citizens above 8. At exactly
                                                       // 8 that is 0.5 * 1 * 0 = 0, so the unhappiness
                                                       // coefficient of 2 has nothing to multiply either.
                                                       c.citySize = 8;
                                                       i.pollutionBonus = 0.5f;
                                                       g.pollutionUnhappyCoef = 2;
                                                   },
                                                   {}},
                                           // 0.5 * 1 * (10 - 8) = 1, and Happy loses 1 * 2.
                                           NetCase{"size 10 with pollution bonus 0.5",
                                                   [](City& c, Gov& g, Imp& i) {
                                                       c.citySize = 10;
                                                       i.pollutionBonus = 0.5f;
                                                       g.pollutionUnhappyCoef = 2;
                                                   },
                                                   {0, 0, 0, 0, 1, -2}},
                                           NetCase{"happy increase and lower overcrowding",
                                                   [](City&, Gov&, Imp& i) {
                                                       // The overcrowding value is taken off the increase:
                                                       // 2 - 0.5 = 1.5. Happy keeps its fraction.
                                                       i.happyIncrease = 2;
                                                       i.lowerOvercrowding = 0.5f;
                                                   },
                                                   {0, 0, 0, 0, 0, 1.5f}},
                                           // The gold share is 0.6 and 40 % of the gold turns into
                                           // science: 0.6 * 11.25 and 0.4 * 11.25.
                                           NetCase{"rate 40 with gold percent 50",
                                                   [](City& c, Gov&, Imp& i) {
                                                       // The shares are 6.75 and 4.5, each cut on its own
                                                       // to 6 and 4, so together they come to 10 and not to
                                                       // the 11 of the case without a science rate.
                                                       c.scienceRate = 40;
                                                       i.goldPercent = 50;
                                                   },
                                                   {6, 4, 0, 0, 0, 0}},
                                           NetCase{"a rate above 100 counts as 100",
                                                   [](City& c, Gov&, Imp& i) {
                                                       // With the rate held at 100 the gold share is 0 and
                                                       // all of the 11.25 goes to science. An unlimited 150
                                                       // would give 16 science and a loss of gold.
                                                       c.scienceRate = 150;
                                                       i.goldPercent = 50;
                                                   },
                                                   {0, 11, 0, 0, 0, 0}},
                                           NetCase{"a negative rate counts as 0",
                                                   [](City& c, Gov&, Imp& i) {
                                                       // Held at 0, the rate leaves all the gold as gold.
                                                       // Taken as -20 it would make the gold share 1.2,
                                                       // which gives 13 gold and a loss of science.
                                                       c.scienceRate = -20;
                                                       i.goldPercent = 50;
                                                   },
                                                   {11, 0, 0, 0, 0, 0}},
                                           // 5 * 2 * 0.6 = 6 science with the knowledge
                                           // coefficient.
                                           NetCase{"science per pop under a knowledge coefficient",
                                                   [](City&, Gov& g, Imp& i) {
                                                       // The 10 % crime of the sample city is not taken off
                                                       // this science: 6 * 0.9 would be 5.4 and come out as
                                                       // 5.
                                                       g.knowledgeCoef = 0.6f;
                                                       i.sciencePerPop = 2;
                                                   },
                                                   {0, 6, 0, 0, 0, 0}},
                                           // The percent factor is the single-precision 0.01, a
                                           // little below 0.01: the food with the
                                           // improvement, 99.999998..., is 100 once rounded to
                                           // single precision. Unrounded it would truncate to 49.
                                           NetCase{"food percent 100 without crime",
                                                   [](City& c, Gov&, Imp& i) {
                                                       // Without crime the city makes 5 * 10 = 50 food, and
                                                       // 100 with the improvement, so the expected gain is
                                                       // 50.
                                                       c.crimePercent = 0;
                                                       i.foodPercent = 100;
                                                   },
                                                   {0, 0, 50, 0, 0, 0}},
                                           NetCase{"production percent 100 under a production "
                                                   "coefficient",
                                                   [](City& c, Gov& g, Imp& i) {
                                                       // The coefficient applies on both sides of the
                                                       // difference: 5 * 10 * 2 = 100 without the
                                                       // improvement and 200 with it.
                                                       c.crimePercent = 0;
                                                       g.productionCoef = 2;
                                                       i.productionPercent = 100;
                                                   },
                                                   {0, 0, 0, 100, 0, 0}},
                                           // Figures far beyond the int range, with the improvement
                                           // only.
                                           NetCase{"huge inputs saturate upwards",
                                                   [](City& c, Gov& g, Imp& i) {
                                                       // The largest city size makes the citizens above 8 a
                                                       // huge number too, so pollution grows along with the
                                                       // other figures.
                                                       c.citySize = INT_MAX;
                                                       c.crimePercent = 0;
                                                       g.pollutionUnhappyCoef = 1;
                                                       i.goldPerCitizen = FLT_MAX;
                                                       i.sciencePerPop = FLT_MAX;
                                                       i.foodPercent = INT_MAX;
                                                       i.productionPercent = INT_MAX;
                                                       i.pollutionBonus = FLT_MAX;
                                                       // The lowest increase pulls Happy the same way as
                                                       // the unhappiness from the huge pollution. With
                                                       // opposite signs the two would work against each
                                                       // other and the expected side would be less plain.
                                                       i.happyIncrease = INT_MIN;
                                                   },
                                                   {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX,
                                                    -FLT_MAX}},
                                           NetCase{"huge inputs saturate downwards",
                                                   [](City& c, Gov& g, Imp& i) {
                                                       c.citySize = INT_MAX;
                                                       c.crimePercent = 0;
                                                       g.pollutionUnhappyCoef = 1;
                                                       i.goldPerCitizen = -FLT_MAX;
                                                       i.sciencePerPop = -FLT_MAX;
                                                       i.foodPercent = INT_MIN;
                                                       i.productionPercent = INT_MIN;
                                                       // A negative bonus makes the pollution negative, and
                                                       // taking that off Happy raises it, which is why
                                                       // Happy ends at the top while the other figures end
                                                       // at the bottom.
                                                       i.pollutionBonus = -FLT_MAX;
                                                       // Upkeep is subtracted from gold, so the largest
                                                       // upkeep pushes in the same direction as the
                                                       // negative gold per citizen.
                                                       i.upkeep = INT_MAX;
                                                   },
                                                   {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN,
                                                    FLT_MAX}}),
                         [](const ::testing::TestParamInfo<NetCase>& info) {
                             // gtest allows letters, digits and underscores in these names, and
                             // the case names have blanks and signs. The number is the position in
                             // the table from 0, so a case put in the middle renumbers those after
                             // it.
                             return std::to_string(info.index);
                         });

// Per-pop figures near the top of the single-precision range: the game's figures with and
// without the improvement are both beyond it, and each result still lies on the side the
// improvement moves it (3e38 per citizen, size 5, crime 10 %: 1.35e39 gold without).
INSTANTIATE_TEST_SUITE_P(
    ExtremeInputs, NetEffectsCases,
    ::testing::Values(NetCase{"gold 3e38 per citizen without flags: no change",
                              [](City& c, Gov&, Imp&) { c.goldPerCitizen = 3e38f; },
                              {}},
                      NetCase{"gold 3e38 per citizen with gold percent 50",
                              [](City& c, Gov&, Imp& i) {
                                  // The gain is half of 1.35e39, or 6.75e38, far above INT_MAX. In
                                  // single precision both sides would be infinite, and infinity
                                  // minus infinity is not a number, so the side has to come from
                                  // the exact figures.
                                  c.goldPerCitizen = 3e38f;
                                  i.goldPercent = 50;
                              },
                              {INT_MAX, 0, 0, 0, 0, 0}},
                      NetCase{"gold -3e38 per citizen with gold percent 50",
                              [](City& c, Gov&, Imp& i) {
                                  // The same figures with the sign turned: 50 percent more of a
                                  // negative income is a loss of 6.75e38, hence INT_MIN.
                                  c.goldPerCitizen = -3e38f;
                                  i.goldPercent = 50;
                              },
                              {INT_MIN, 0, 0, 0, 0, 0}},
                      NetCase{"gold 3e38 per citizen, rate 40, gold percent 50: gold and science",
                              [](City& c, Gov&, Imp& i) {
                                  // The gain of 6.75e38 is split into 4.05e38 gold and 2.7e38
                                  // science. Each is still beyond the int range, so both saturate.
                                  c.goldPerCitizen = 3e38f;
                                  c.scienceRate = 40;
                                  i.goldPercent = 50;
                              },
                              {INT_MAX, INT_MAX, 0, 0, 0, 0}},
                      // Unrounded, the science with the improvement is half the one without.
                      NetCase{"science 3e38 per citizen with knowledge percent -50",
                              [](City& c, Gov&, Imp& i) {
                                  // Science falls from 1.5e39 to 7.5e38. Both are above the float
                                  // range, yet the result has to be a loss and not zero.
                                  c.sciencePerCitizen = 3e38f;
                                  i.knowledgePercent = -50;
                              },
                              {0, INT_MIN, 0, 0, 0, 0}},
                      NetCase{"production 3e38 per citizen with production percent 50",
                              [](City& c, Gov&, Imp& i) {
                                  // Production has the crime taken off as gold does, so the gain
                                  // is again half of 1.35e39.
                                  c.productionPerCitizen = 3e38f;
                                  i.productionPercent = 50;
                              },
                              {0, 0, 0, INT_MAX, 0, 0}},
                      NetCase{"food 3e38 per citizen with food percent -50",
                              [](City& c, Gov&, Imp& i) {
                                  // Food loses half of 1.35e39, which covers the downward side for
                                  // a figure that the crime reduces.
                                  c.foodPerCitizen = 3e38f;
                                  i.foodPercent = -50;
                              },
                              {0, 0, INT_MIN, 0, 0, 0}},
                      NetCase{"every figure 3e38 per citizen with lower crime 1",
                              [](City& c, Gov&, Imp& i) {
                                  // Removing the crime raises gold, production and food from
                                  // 1.35e39 to 1.5e39 each. Science stays at 0 because the crime
                                  // does not reduce the science per citizen, so there is nothing
                                  // to win back.
                                  c.goldPerCitizen = 3e38f;
                                  c.sciencePerCitizen = 3e38f;
                                  c.productionPerCitizen = 3e38f;
                                  c.foodPerCitizen = 3e38f;
                                  i.lowerCrime = 1;
                              },
                              {INT_MAX, 0, INT_MAX, INT_MAX, 0, 0}}),
    [](const ::testing::TestParamInfo<NetCase>& info) { return std::to_string(info.index); });

TEST(NetEffects, HappinessUsesTheSwitchOfTheAnalysisGovernmentElseTheDefault) {
    GovernmentRecord monarchy;
    GovernmentRecord republic;
    makePlain(monarchy);
    makePlain(republic);
    ImprovementRecord temple;
    temple.happyIncrease = 1;
    // A switch pairs a government with a value that replaces happyIncrease: Monarchy gets 3, not 1
    // + 3. The two governments hold equal coefficients, so what tells them apart is which object
    // is passed in.
    temple.happySwitches = {{&monarchy, 3}};
    // The sample city has 5 citizens, below the size at which pollution begins, so the switch
    // value reaches Happy unchanged.
    const AnalysisInputs city;
    EXPECT_FLOAT_EQ(computeNetEffects(city, monarchy, temple).happy, 3);
    EXPECT_FLOAT_EQ(computeNetEffects(city, republic, temple).happy, 1);
}

TEST(NetEffects, MaxScienceRateIsRoundedToPercentAndSaturates) {
    GovernmentRecord government;
    // 0.006 shows that the percentage is rounded and not cut: 0.6 becomes 1. The float limits
    // times 100 lie outside the int range and must end at the int limit of the same sign.
    const std::pair<float, int> cases[] = {{0.6f, 60},         {0.4f, 40}, {1.0f, 100},
                                           {0.006f, 1},        {0.0f, 0},  {FLT_MAX, INT_MAX},
                                           {-FLT_MAX, INT_MIN}};
    for (const auto& [rate, percent] : cases) {
        government.maxScienceRate = rate;
        EXPECT_EQ(maxSciencePercent(government), percent) << rate;
    }
}

} // namespace
} // namespace velmora
