/*
 * Fills the binding tables of seven flag pages, whose constructors are nothing but rows. Each row
 * ties a control id of the page's template to one UnitFlags field, and the base class does the
 * showing, pulling and enabling from these rows. Ids repeat between templates: 1434 is
 * assistedDrops on template 154 but stealTechnology on 153, so an id means nothing without its
 * page.
 */
#include "editor/unit_flag_pages.h"

#include "records/unit_flag_values.h"

namespace velmora {

using F = UnitFlags;

CUnitCombatPage::CUnitCombatPage(CUnitFlagSheet& sheet) : UnitFlagPage(147, sheet) {
    flag(1315, &F::movementTypeLand);
    flag(1316, &F::movementTypeWater);
    flag(1317, &F::movementTypeAir);
    flag(1318, &F::movementTypeMountain);
    flag(1319, &F::movementTypeShallowWater);
    flag(1320, &F::movementTypeSpace);
    flag(1338, &F::defendAir);
    flag(1339, &F::defendSpace);
    flag(1340, &F::activeDefenseOnlyWhenCarryingEnablers);
    flag(1341, &F::enablesCarrierActiveDefense);
    flag(1304, &F::landAttack);
    flag(1305, &F::seaAttack);
    flag(1306, &F::airAttack);
    flag(1307, &F::mountainAttack);
    flag(1308, &F::spaceAttack);
    flag(1321, &F::shallowWaterAttack);
    flag(1309, &F::underwaterAttack);
    flag(1310, &F::noLandAttack);
    flag(1311, &F::noSeaAttack);
    flag(1312, &F::noAirAttack);
    flag(1313, &F::noMountainAttack);
    flag(1314, &F::noSpaceAttack);
    flag(1322, &F::noShallowWaterAttack);
    flag(1300, &F::canBombardLand);
    flag(1301, &F::canBombardWater);
    flag(1323, &F::canBombardAir);
    flag(1302, &F::canBombardMountain);
    flag(1303, &F::canBombardSpace);
    flag(1299, &F::canCounterBombard);
    // Bound without an enabling check box, so it can be edited whichever bombard flags are set.
    number(1066, &F::bombardRounds);
}

CUnitCityPage::CUnitCityPage(CUnitFlagSheet& sheet) : UnitFlagPage(149, sheet) {
    flag(1346, &F::seaCityCanBuild);
    flag(1347, &F::landCityCanBuild);
    flag(1348, &F::spaceCityCanBuild);
    flag(1375, &F::exertsMartialLaw);
    flag(1363, &F::cantCaptureCity);
    // The check box is bound to the switch that the flag vocabulary lists for canReform, while the
    // pair itself receives the sound and effect chosen in the dialog.
    action(1380, &F::canReform, "REFORM");
    flag(1384, &F::onlyBuildOne);
    flag(1355, &F::buildingRemovesAPop);
    fields().text(1440, &F::settleCityType);
    flag(1441, &F::settleLand);
    flag(1442, &F::settleMountains);
    flag(1443, &F::settleWater);
    flag(1444, &F::settleSpace);
    // With no enabling id given, enabledBy is 0 and the box never enters the list that
    // updateStates walks.
    decimal(1366, &F::defendAgainstSpies);
    flag(1349, &F::hasPopAndCanBuild);
    flag(1350, &F::cantBuild);
    action(1353, &F::revolution, "REVOLUTION");
    flag(1354, &F::needsNoSupport);
    decimal(1439, &F::cityGrowthModifier);
}

CUnitTerrorPage::CUnitTerrorPage(CUnitFlagSheet& sheet) : UnitFlagPage(152, sheet) {
    action(1391, &F::createParks, "CREATE_PARKS");
    action(1392, &F::bioTerror, "BIO_TERROR");
    // The last argument is the id of the check box that must be set: while 1392 is clear,
    // updateStates disables 1393.
    decimal(1393, &F::bioTerrorSuccessChance, 1392);
    action(1394, &F::nanoTerror, "NANO_TERROR");
    decimal(1395, &F::nanoTerrorSuccessChance, 1394);
    action(1396, &F::conductHits, "CONDUCT_HITS");
    action(1398, &F::plantNuke, "PLANT_NUKE");
    // One check box may govern several numbers: setting 1398 enables both 1397 and 1399, each
    // through its own pair in the enabling list.
    decimal(1397, &F::plantNukeSuccessChance, 1398);
    decimal(1399, &F::plantNukeKilledChance, 1398);
    action(1416, &F::slaveRaids, "SLAVE_RAID");
    decimal(1400, &F::slaveRaidsSuccessChance, 1416);
    decimal(1401, &F::slaveRaidsKilledChance, 1416);
    decimal(1402, &F::slaveRaidsThirdNumber, 1416);
    decimal(1403, &F::slaveRaidsFourthNumber, 1416);
    // This raid has its own switch and pair; the four numbers above follow 1416 and do not react
    // to 1418.
    action(1418, &F::settlerSlaveRaids, "SETTLER_RAID");
    flag(1417, &F::victoryEnslavement);
    action(1429, &F::slaveUprising, "UPRISING");
    flag(1431, &F::noSlaves);
    action(1430, &F::undergroundRailway, "UNDERGROUND_RAILWAY");
    decimal(1404, &F::undergroundRailwaySuccessChance, 1430);
    decimal(1405, &F::undergroundRailwayKilledChance, 1430);
    action(1420, &F::causeUnhappiness, "UNHAPPINESS");
    decimal(1406, &F::causeUnhappinessSuccessChance, 1420);
    // By name: the file's order of the two numbers is the flags' own business.
    decimal(1407, &F::causeUnhappinessTurns, 1420);
    decimal(1408, &F::causeUnhappinessAmount, 1420);
}

CUnitReligiousPage::CUnitReligiousPage(CUnitFlagSheet& sheet) : UnitFlagPage(155, sheet) {
    action(1421, &F::canSoothsay, "SOOTHSAY");
    action(1422, &F::indulgenceSales, "INDULGENCE");
    flag(1401, &F::isTelevangelist);
    action(1424, &F::convertCities, "CONVERT");
    // Both chances follow 1424; the two actions above it have no number boxes to enable.
    decimal(1425, &F::convertCitiesSuccessChance, 1424);
    decimal(1426, &F::convertCitiesKilledChance, 1424);
}

CUnitTradePage::CUnitTradePage(CUnitFlagSheet& sheet) : UnitFlagPage(153, sheet) {
    flag(1400, &F::isTrader);
    flag(1402, &F::advertises);
    action(1403, &F::createFranchise, "FRANCHISE");
    decimal(1404, &F::createFranchiseSuccessChance, 1403);
    action(1405, &F::injunctions, "INJUNCTIONS");
    flag(1406, &F::canSue);
    flag(1407, &F::canBeSued);
    action(1428, &F::establishEmbassy, "EMBASSY");
    flag(1433, &F::investigateCity);
    // 1433 is a plain flag, not an action, yet it can enable boxes, since updateStates only asks
    // whether the button is checked. Setting it opens no sound and effect dialog.
    decimal(1401, &F::investigateCitySuccessChance, 1433);
    decimal(1409, &F::investigateCitySecondNumber, 1433);
    decimal(1408, &F::investigateCityKilledChance, 1433);
    action(1434, &F::stealTechnology, "STEAL_TECH");
    decimal(1410, &F::stealTechnologySuccessChance, 1434);
    // The ids do not run in the order of the rows: 1412 holds the second number and 1411 the
    // killed chance. The rows that follow 1433 and 1435 have the same swap.
    decimal(1412, &F::stealTechnologySecondNumber, 1434);
    decimal(1411, &F::stealTechnologyKilledChance, 1434);
    action(1435, &F::inciteRevolution, "INCITE_REVOLUTION");
    decimal(1413, &F::inciteRevolutionSuccessChance, 1435);
    decimal(1415, &F::inciteRevolutionSecondNumber, 1435);
    decimal(1414, &F::inciteRevolutionKilledChance, 1435);
}

CUnitSpacePage::CUnitSpacePage(CUnitFlagSheet& sheet) : UnitFlagPage(151, sheet) {
    flag(1368, &F::isSpaceLauncher);
    flag(1369, &F::isSpaceLander);
    flag(1370, &F::attackFromSpaceship);
    action(1388, &F::nuclearAttack, "NUCLEAR_ATTACK");
    flag(1448, &F::wormholeProbe);
    flag(1427, &F::isCargoPod);
    // This row and the next are whole numbers bound through number(), which takes no enabling
    // check box, so they stay editable whatever flags are set.
    number(1446, &F::deathIncreasesGlobalWarming);
    number(1371, &F::launchDestroysOzone);
    flag(1390, &F::isStealthy);
    flag(1389, &F::canCloak);
}

// No row here is an action or names an enabling check box, so clicking a flag only runs the change
// handling.
CUnitSpecialPage::CUnitSpecialPage(CUnitFlagSheet& sheet) : UnitFlagPage(154, sheet) {
    flag(1374, &F::isSpecialForces);
    flag(1434, &F::assistedDrops);
    flag(1412, &F::paratrooper);
    flag(1411, &F::canBeachAssault);
    flag(1447, &F::paratrooperTransport);
    number(1415, &F::bonusFood);
    flag(1413, &F::canBeRustled);
    flag(1364, &F::hasNoZoc);
    flag(1365, &F::ignoreZoc);
    flag(1385, &F::singleUse);
    flag(1373, &F::cantPatrol);
    flag(1372, &F::cantEntrench);
    flag(1377, &F::canBeExpelled);
    flag(1378, &F::canExpel);
    flag(1379, &F::canExpelPop);
    flag(1362, &F::lossMoveToDmgNone);
    flag(1367, &F::noFuelThenCrash);
    flag(1376, &F::deathEffectsHappy);
    flag(1382, &F::canPillage);
    flag(1383, &F::canPirate);
}

} // namespace velmora
