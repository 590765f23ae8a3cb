#pragma once
// The nine pages of the Unit Flags sheet, in its tab order. Most are only their rows; the
// Transport page also shows the unit's load and unload sounds, and the General page the
// governments the unit is bound to.

#include "editor/unit_flag_page.h"

#include <array>
#include <string>
#include <vector>

namespace velmora {

struct GovernmentRecord;

class CUnitCombatPage : public UnitFlagPage {
public:
    explicit CUnitCombatPage(CUnitFlagSheet& sheet);
};

class CUnitCityPage : public UnitFlagPage {
public:
    explicit CUnitCityPage(CUnitFlagSheet& sheet);
};

class CUnitTransportPage : public UnitFlagPage {
public:
    static constexpr int kCapacity = 1337;
    static constexpr int kLoadId = 1342;
    static constexpr int kUnloadId = 1343;
    static constexpr int kLoadFile = 1344;
    static constexpr int kUnloadFile = 1347;
    static constexpr int kLoadNew = 1345;
    static constexpr int kUnloadNew = 1348;

    explicit CUnitTransportPage(CUnitFlagSheet& sheet);

    // The sheet was filled: the File boxes hold no edits.
    void forgetFileEdits();
    // The File boxes the user changed into their sound entries, load before unload, so
    // that where both show one entry an unchanged box never overwrites a changed one.
    void storeSoundFiles();

protected:
    void showOwn(ui::DataExchange& dx) override;
    void pullOwn(ui::DataExchange& dx) override;
    void updateOwnStates() override;
    void onOwnChange(int id) override;
    void onOwnClick(int id) override;

private:
    // The ID and File boxes of the load (0) or unload (1) sound.
    void showSound(ui::DataExchange& dx, std::size_t i);

    std::array<std::string, 2> files_;
    std::array<bool, 2> fileEdited_{};
};

class CUnitTerrorPage : public UnitFlagPage {
public:
    explicit CUnitTerrorPage(CUnitFlagSheet& sheet);
};

class CUnitReligiousPage : public UnitFlagPage {
public:
    explicit CUnitReligiousPage(CUnitFlagSheet& sheet);
};

class CUnitTradePage : public UnitFlagPage {
public:
    explicit CUnitTradePage(CUnitFlagSheet& sheet);
};

class CUnitSpacePage : public UnitFlagPage {
public:
    explicit CUnitSpacePage(CUnitFlagSheet& sheet);
};

class CUnitSpecialPage : public UnitFlagPage {
public:
    explicit CUnitSpecialPage(CUnitFlagSheet& sheet);
};

class CUnitGeneralPage : public UnitFlagPage {
public:
    static constexpr int kCanSee = 1357;
    static constexpr int kGovernments = 1456;

    explicit CUnitGeneralPage(CUnitFlagSheet& sheet);

    // The list of governments anew, in list order: the governments may have changed since.
    void fillGovernments();

protected:
    void showOwn(ui::DataExchange& dx) override;

private:
    void governmentsSelected();

    std::vector<GovernmentRecord*> listed_; // the government of each line
};

} // namespace velmora
