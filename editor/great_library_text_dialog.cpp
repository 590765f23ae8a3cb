/*
 * Edits one library text of an icon entry and inserts link markup at the cursor. Choosing a kind
 * refills the record box and switches the start button off; choosing a record looks up its index
 * in the rule set's list and switches the button on. The text is read from the entry when the
 * window initialises, so the caller must have loaded it by then, and OK is what writes it back.
 */
#include "editor/great_library_text_dialog.h"

#include "platform/number_format.h"
#include "ui/data_exchange.h"
#include "ui/windows1252.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace velmora {
namespace {

struct LinkKind {
    const char* item;
    int number;
};

// The kind box's items, in its order, with the game's link kind numbers.
constexpr LinkKind kLinkKinds[] = {
    {"Advance", 4}, {"Government", 7}, {"Unit", 1},    {"Improvement", 2},
    {"Wonder", 3},  {"Terrain", 5},    {"Concept", 6}, {"Tile Improvement", 8},
};

// Takes the link kind number, not the row of the kind box: the box's first row, Advance, is number
// 4. A number outside 1 to 8 gives null.
RecordList* listOfKind(RuleSet& rules, int number) {
    switch (number) {
    case 1:
        return &rules.units;
    case 2:
        return &rules.improvements;
    case 3:
        return &rules.wonders;
    case 4:
        return &rules.advances;
    case 5:
        return &rules.terrain;
    case 6:
        return &rules.concepts;
    case 7:
        return &rules.governments;
    case 8:
        return &rules.tileImprovements;
    default:
        return nullptr;
    }
}

bool isTrailingSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

QString CGreatLibraryTextDialog::shownText(const std::string& bytes) {
    QString text = ui::decode1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

CGreatLibraryTextDialog::CGreatLibraryTextDialog(EditorSession& session, IconEntry& entry,
                                                 IconEntry::Slot slot, QWidget* parent)
    : TemplateDialog(kDialogId, parent), session_(&session), entry_(&entry), slot_(slot) {
    connect(&form(), &ui::TemplateWidget::selected, this, [this](int id) {
        if (id == kKind)
            fillRecords();
        else if (id == kItem)
            recordChosen();
    });
    connect(&form(), &ui::TemplateWidget::clicked, this, [this](int id) {
        if (id == kStart)
            insert(QStringLiteral("<l:%1,%2>").arg(linkKind_).arg(linkIndex_));
        else if (id == kEnd)
            insert(QStringLiteral("<e>"));
    });
}

void CGreatLibraryTextDialog::onInitDialog() {
    ui::TemplateWidget::FillGuard guard(form());
    form().comboBox(kKind)->setCurrentIndex(0);
    // Called directly, so the record box is filled for the first kind before the user selects
    // anything.
    fillRecords();
    shown_ = shownText(std::string(entry_->libraryText(slot_)));
    form().setControlText(kText, shown_);
    form().control(kText)->setFocus();
}

void CGreatLibraryTextDialog::fillRecords() {
    const QString kindText = form().comboBox(kKind)->currentText();
    linkKind_ = 0;
    list_ = nullptr;
    for (const LinkKind& kind : kLinkKinds) {
        if (kindText == QLatin1String(kind.item)) {
            linkKind_ = kind.number;
            list_ = listOfKind(session_->ruleSet, kind.number);
        }
    }
    QComboBox* items = form().comboBox(kItem);
    items->clear();
    if (list_) {
        QStringList names;
        names.reserve(list_->size());
        for (const auto& record : list_->records)
            names.append(ui::decode1252(record->displayName()));
        items->addItems(names);
        items->model()->sort(0); // the box shows them sorted; the index is the list's
    }
    // No record is chosen and the start button stays off until recordChosen runs, because
    // linkIndex_ still belongs to the earlier kind.
    items->setCurrentIndex(-1);
    form().enableControl(kStart, false);
}

void CGreatLibraryTextDialog::recordChosen() {
    form().enableControl(kStart, true);
    std::string chosen;
    const bool encodable = ui::encode1252(form().comboBox(kItem)->currentText(), chosen);
    // The box is sorted, so its row is not the list's index and the record is found by name: with
    // Writing and Alphabet in the list, Alphabet is row 0 but index 1. When names repeat, the
    // first in the list is taken. A name that is not found leaves the index at the list's size,
    // one past the last record.
    linkIndex_ = list_ ? list_->size() : 0;
    if (!list_ || !encodable)
        return;
    for (int i = 0; i < list_->size(); ++i) {
        if (list_->records[static_cast<std::size_t>(i)]->displayName() == chosen) {
            linkIndex_ = i;
            break;
        }
    }
}

void CGreatLibraryTextDialog::insert(const QString& markup) {
    auto* edit = form().textEdit(kText);
    edit->textCursor().insertText(markup);
    edit->setFocus();
}

void CGreatLibraryTextDialog::onOK() {
    const QString shown = form().controlText(kText);
    std::string bytes;
    // An untouched text must skip the conversion below, which would also turn a lone line feed
    // from the file into a carriage return and line feed.
    if (shown == shown_) {
        bytes = entry_->libraryText(slot_); // untouched: the file's bytes, line ends and all
    } else {
        QString text = shown;
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        if (!ui::encodeForFile(text, ui::TextRule::Free, bytes)) {
            session_->messages.show(
                ui::unwritableTextMessage(form().fieldLabel(kText), shown, ui::TextRule::Free));
            return;
        }
    }
    // Trimming comes before the comparison, so blank lines typed after the last word do not count
    // as a change. A text of blanks alone becomes empty and is forgotten below.
    while (!bytes.empty() && isTrailingSpace(bytes.back()))
        bytes.pop_back();
    if (bytes != entry_->libraryText(slot_))
        session_->changed = true;
    // An empty text is not written at all.
    if (bytes.empty())
        entry_->forgetLibraryText(slot_);
    else
        entry_->setLibraryText(slot_, std::move(bytes));
    done(1);
}

} // namespace velmora
