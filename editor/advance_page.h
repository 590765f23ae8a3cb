#pragma once
// The Advances page: one advance at a time with its branch, the eleven "allows" flags,
// the advances it requires and what it allows, of every kind.

#include "editor/kind_page.h"
#include "editor/tech_tree_window.h"

#include <array>

namespace velmora {

class CAdvancePage : public KindPage<AdvanceRecord> {
    Q_OBJECT
public:
    static constexpr int kDialogId = 106;
    static constexpr int kAgeIndex = 1006;
    static constexpr int kPowerPoints = 1007;
    static constexpr int kCost = 1008;
    static constexpr int kTotalCost = 1041;
    static constexpr int kBranch = 1100;
    static constexpr int kPollutionProduction = 1019;
    static constexpr int kPollutionSize = 1020;
    static constexpr int kRequiresName = 1034;
    static constexpr int kRequiresAdd = 1035;
    static constexpr int kRequiresDelete = 1036;
    static constexpr int kRequiresGo = 1168;
    static constexpr int kRequires = 1031;
    static constexpr int kAllows = 1032;
    static constexpr int kAllowsGo = 1167;
    static constexpr int kTechTree = 1500; // "Tree...": opens and closes the tech tree

    // The flag check boxes in the order the flags are written.
    struct FlagBox {
        const char* flag;
        int id;
    };
    static const std::array<FlagBox, 11> kFlagBoxes;

    explicit CAdvancePage(EditorSession& session);

    void addRequirement();
    void removeRequirement();
    void goToRequirement();
    void goToAllowed();

    CTechTreeWindow& techTree() { return tree_; }
    void onPostedMessage(int message, int parameter) override;
    int fieldControl(RefField field) const override;

protected:
    void showOwnFields() override;
    void storeOwnFields() override;
    void afterStore() override;
    void afterApply() override;
    void onControlClicked(int id) override;
    void onControlDoubleClicked(int id) override;

private:
    void bindFields();
    QListWidgetItem* allowsEntry(const RuleRecord& dependent);
    // Jumps to the record an Allows line was shown for, while it still exists.
    bool goToShownDependent(const QVariant& data);
    // The advance clicked in the tech tree, on this page in front.
    void showChosenAdvance();

    CTechTreeWindow tree_;
};

extern const PageKind kAdvancePageKind;

} // namespace velmora
