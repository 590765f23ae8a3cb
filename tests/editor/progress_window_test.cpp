// The progress window of loading and writing: on screen before the first file is read,
// and no posted message handled while it is open.

#include "editor/progress_dialog.h"
#include "gui_test.h"
#include "ui/posted_message.h"
#include "ui/template_widget.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QWindow>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// The recorder keeps the codes of the messages delivered to it in order of arrival, so a message
// held back can be told from one lost or reordered. One test takes the window from open to close
// and reads its controls back, the other posts around an open window and pumps the event loop to
// see when delivery happens.
class Recorder : public QObject, public ui::PostedMessageTarget {
public:
    void onPostedMessage(int message, int) override { received.push_back(message); }
    std::vector<int> received;
};

TEST(ProgressWindow, IsOnScreenAtOnceAndShowsTheFileAndPosition) {
    test::ensureApplication();
    CProgressDialog progress;
    progress.open("Loading files...");
    ui::TemplateWidget* window = progress.window();
    ASSERT_NE(window, nullptr);
    // A widget has no window handle until its native window exists, so this must hold before
    // isExposed is asked.
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_TRUE(window->windowHandle()->isExposed());
    progress.setRange(0, 10);
    progress.setPosition(4);
    progress.setFileLabel("Advance.txt");
    EXPECT_EQ(window->controlText(CProgressDialog::kTitle), "Loading files...");
    EXPECT_EQ(window->controlText(CProgressDialog::kFile), "Advance.txt");
    EXPECT_EQ(window->progressBar(CProgressDialog::kBar)->value(), 4);
    progress.close();
    EXPECT_EQ(progress.window(), nullptr);
}

TEST(ProgressWindow, PostedMessagesWaitUntilItClosesAndKeepTheirOrder) {
    test::ensureApplication();
    Recorder recorder;
    // Still undelivered when the window opens, so messages already queued must wait too.
    ui::postMessage(&recorder, ui::kChildChanged);
    CProgressDialog progress;
    progress.open("Writing files...");
    ui::postMessage(&recorder, ui::kTextDialogFinished);
    QCoreApplication::processEvents();
    // A second pass also catches a message that the first merely put off.
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.received.empty());
    progress.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.received, (std::vector<int>{ui::kChildChanged, ui::kTextDialogFinished}));
}

} // namespace
} // namespace velmora
