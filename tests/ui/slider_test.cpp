// Sliders built from templates: their range and ticks, and one change for every move the
// user makes with the keyboard, the wheel or the mouse, none for a position the program sets.

#include "core/recording_messages.h"
#include "tests/ui/ui_test.h"
#include "ui/data_exchange.h"
#include "ui/template_widget.h"

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace velmora {
namespace {

// Shows a widget with one slider of range 1 to 5 and counts its changed signals, so the tests can
// tell moves of the user from positions set by code. Input goes in as Qt key, mouse and wheel
// events, and the value and the count are read afterwards. The count runs on through a test, so a
// test that checks several moves sets it back to zero before each.
class SliderTest : public ::testing::Test {
protected:
    SliderTest() {
        test::ensureApplication();
        widget = std::make_unique<ui::TemplateWidget>(dialog);
        widget->show();
        slider = widget->slider(10);
        QObject::connect(widget.get(), &ui::TemplateWidget::changed, [this](int id) {
            EXPECT_EQ(id, 10);
            ++changes;
        });
    }

    // Where the handle is drawn, as the style computes it.
    QPoint handleCentre() const {
        // QSlider fills such an option itself only in a protected method, so the fields are copied
        // by hand. Range, position and orientation decide where the style puts the handle; one
        // left out would give a point beside it, and a press there would page instead of drag.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.subControls = QStyle::SC_All;
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->sliderPosition();
        option.sliderValue = slider->value();
        option.singleStep = slider->singleStep();
        option.pageStep = slider->pageStep();
        option.tickPosition = slider->tickPosition();
        option.tickInterval = slider->tickInterval();
        return slider->style()
            ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
            .center();
    }

    // Qt counts 120 units of angle for one notch of a common wheel, positive when it is turned
    // away from the user. sendEvent delivers at once, so the slider has already moved when this
    // returns.
    void turnWheel(int notches) {
        const QPointF at = slider->rect().center();
        QWheelEvent wheel(at, slider->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
    }

    // Declared before the widget, which keeps a pointer to it: the template is ready when the
    // constructor body builds the widget and is destroyed only after it.
    const ui::DialogTemplate dialog =
        test::parsedTemplate("dialog 1 \"Ranks\" 160 40\n"
                             "slider 10 5 5 150 16 range=1..5 ticks=1\n");
    std::unique_ptr<ui::TemplateWidget> widget;
    QSlider* slider = nullptr;
    int changes = 0;
};

TEST_F(SliderTest, TakesItsRangeAndTicksFromTheTemplate) {
    EXPECT_EQ(slider->minimum(), 1);
    EXPECT_EQ(slider->maximum(), 5);
    EXPECT_EQ(slider->tickInterval(), 1);
    EXPECT_EQ(slider->tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(slider->orientation(), Qt::Horizontal);
    // Qt's own default page step is 10, which would jump from one end of this range to the other.
    EXPECT_EQ(slider->pageStep(), 1) << "a fifth of the range, at least one";
}

TEST_F(SliderTest, EveryUserMoveIsOneChangeAndAStepAgainstTheEndIsNone) {
    struct Move {
        const char* what;
        std::function<void()> make;
        int from, to;
    };
    // The last two numbers are the position before the move and the one expected after it. Every
    // start leaves room in the direction of the move, so each row must give exactly one change.
    const Move moves[] = {
        {"Right key", [this] { QTest::keyClick(slider, Qt::Key_Right); }, 1, 2},
        {"Left key", [this] { QTest::keyClick(slider, Qt::Key_Left); }, 3, 2},
        {"End key", [this] { QTest::keyClick(slider, Qt::Key_End); }, 2, 5},
        {"Page Down key", [this] { QTest::keyClick(slider, Qt::Key_PageDown); }, 3, 2},
        {"wheel up", [this] { turnWheel(1); }, 2, 3},
        {"wheel down", [this] { turnWheel(-1); }, 2, 1},
        {"click on the track",
         [this] {
             // Three pixels from the right edge is well clear of the handle at 1, so the click
             // takes one page step towards the mouse, from 1 to 2, and does not jump to 5.
             QTest::mouseClick(slider, Qt::LeftButton, {},
                               QPoint(slider->width() - 3, handleCentre().y()));
         },
         1, 2},
        {"drag to the right end",
         [this] {
             QPoint at = handleCentre();
             QTest::mousePress(slider, Qt::LeftButton, {}, at);
             // Eight steps of an eighth of the width carry the mouse to about the right edge. The
             // handle passes 2, 3 and 4 on its way to 5, and still only one change may be counted.
             for (int step = 0; step < 8; ++step) {
                 at.rx() += slider->width() / 8;
                 QTest::mouseMove(slider, at);
             }
             QTest::mouseRelease(slider, Qt::LeftButton, {}, at);
         },
         1, 5},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.what);
        // The start is set before the count is cleared, so only the move itself is counted.
        slider->setValue(move.from);
        changes = 0;
        move.make();
        EXPECT_EQ(slider->value(), move.to);
        EXPECT_EQ(changes, 1);
    }
    for (int end : {1, 5}) {
        slider->setValue(end);
        changes = 0;
        // Key and wheel both push outwards, below 1 or above 5, and neither may report a change.
        QTest::keyClick(slider, end == 1 ? Qt::Key_Left : Qt::Key_Right);
        turnWheel(end == 1 ? -1 : 1);
        EXPECT_EQ(slider->value(), end);
        EXPECT_EQ(changes, 0) << "nothing moved at " << end;
    }
}

TEST_F(SliderTest, ADragIsOneMoveAndADragBackToWhereItStartedIsNone) {
    slider->setValue(3);
    const QPoint start = handleCentre();
    QTest::mousePress(slider, Qt::LeftButton, {}, start);
    // A third of the width is more than one of the four steps between 1 and 5, so the handle
    // leaves 3 to the right and then to the left.
    QTest::mouseMove(slider, start + QPoint(slider->width() / 3, 0));
    QTest::mouseMove(slider, start - QPoint(slider->width() / 3, 0));
    ASSERT_NE(slider->value(), 3) << "the handle follows the mouse";
    EXPECT_EQ(changes, 0) << "not while the mouse is held";
    QTest::mouseMove(slider, start);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, start);
    // Released where it was pressed, the slider is back at 3. A change is judged by where the drag
    // ends, not by the positions it passed.
    EXPECT_EQ(slider->value(), 3);
    EXPECT_EQ(changes, 0);
}

TEST_F(SliderTest, PositionsTheProgramSetsAreNoChange) {
    slider->setValue(4);
    // The new range ends at 2, so Qt moves the slider from 4 to 2 by itself, and that must not
    // count either.
    slider->setRange(-2, 2); // a page giving another range clamps the position
    EXPECT_EQ(slider->value(), 2);
    RecordingMessages messages;
    int position = -1;
    {
        // False loads the control from the variable and true saves it back, so the slider goes to
        // -1 here, and the key below takes it to 0, which is what the save returns.
        ui::DataExchange load(*widget, false, messages);
        load.slider(10, position);
    }
    EXPECT_EQ(slider->value(), -1);
    EXPECT_EQ(changes, 0);
    QTest::keyClick(slider, Qt::Key_Right);
    ui::DataExchange save(*widget, true, messages);
    save.slider(10, position);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(changes, 1);
}

// The values 0 and 7 lie on either side of the range 1 to 5 and show as 1 and 5. Saving without a
// move must give 0 and 7 back, or merely looking at a record would alter it. After a key the step
// counts from the position shown: 0 becomes 2 and 7 becomes 4.
TEST_F(SliderTest, AValueBeyondTheRangeShowsAtItsEndAndIsKeptUntilTheUserMovesIt) {
    RecordingMessages messages;
    // Each call makes a new exchange, so nothing is carried from the load to the save in that
    // object.
    auto exchange = [&](bool saving, int& rank) {
        ui::DataExchange dx(*widget, saving, messages);
        dx.slider(10, rank);
    };
    for (int read : {0, 7}) {
        SCOPED_TRACE(read);
        int rank = read;
        exchange(false, rank);
        EXPECT_EQ(slider->value(), read < 1 ? 1 : 5);
        exchange(true, rank);
        EXPECT_EQ(rank, read) << "untouched";
        // The key points inwards, because a step against the end moves nothing and would leave the
        // old value in place.
        QTest::keyClick(slider, read < 1 ? Qt::Key_Right : Qt::Key_Left);
        exchange(true, rank);
        EXPECT_EQ(rank, read < 1 ? 2 : 4);
    }
}

} // namespace
} // namespace velmora
