#pragma once
// A Great Library text, edited in memory, with the game's link markup: "<l:kind,index>"
// opens a link to a record of any kind and "<e>" closes it.

#include "editor/editor_session.h"
#include "ui/template_dialog.h"

namespace velmora {

class CGreatLibraryTextDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 144;
    static constexpr int kText = 1080;
    static constexpr int kStart = 1233;
    static constexpr int kEnd = 1234;
    static constexpr int kKind = 1235;
    static constexpr int kItem = 1236;

    CGreatLibraryTextDialog(EditorSession& session, IconEntry& entry, IconEntry::Slot slot,
                            QWidget* parent = nullptr);

    int linkKind() const { return linkKind_; }
    int linkIndex() const { return linkIndex_; }

    // The text of the slot as the editor shows it ("\r\n" as line breaks), and back.
    static QString shownText(const std::string& bytes);

protected:
    void onInitDialog() override;
    void onOK() override;

private:
    void fillRecords();
    void recordChosen();
    void insert(const QString& markup);

    EditorSession* session_;
    IconEntry* entry_;
    IconEntry::Slot slot_;
    RecordList* list_ = nullptr;
    int linkKind_ = 0;
    int linkIndex_ = 0;
    QString shown_; // the text as opened, to tell an untouched text from an edited one
};

} // namespace velmora
