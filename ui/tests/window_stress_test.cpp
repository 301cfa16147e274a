// A long session in the window: with every slot enabled, 10,000 slider steps taken as the user
// takes them, a hundred at a time on the sliders of one page, with a menu click to the next page
// between each hundred. No error box may open, and after the first thousand steps the window
// must neither gain objects nor grow in resident memory.
#include <QCheckBox>
#include <QFile>
#include <QMessageBox>
#include <QSlider>
#include <unistd.h>

#include <map>
#include <vector>

#include "window_fixture.h"

namespace vorn::ui::testing {

namespace {

constexpr int kSteps = 10000;
constexpr int kStepsPerPage = 100;
constexpr int kSettled = 1000;
// Qt's caches (glyphs, pixmaps) settle within the first thousand steps; a leak of a widget or a
// string per step would exceed this many times over.
constexpr long kResidentSlackKb = 1024;
// AddressSanitizer keeps freed memory in quarantine, so resident memory says nothing there (its
// leak checker does the job); the count of the window's objects still does.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentMemoryTells = false;
#else
constexpr bool kResidentMemoryTells = true;
#endif

long residentKb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

class WindowStress : public WindowTest {
protected:
    // The pages that hold sliders, by menu label, with the sliders of each in form order.
    struct PageSliders {
        const char* menuLabel;
        std::vector<QSlider*> sliders;
    };

    void enableEverySlot() {
        openPage("lblMnuConfigurar");
        QTest::mouseClick(&widget<QCheckBox>("chkReuso"), Qt::LeftButton);  // opens ".: Reuso"
        for (const auto& [label, stream] : {std::pair{"lblMnuEntrada", Stream::Entry},
                                            {"lblMnuSaida", Stream::Exit}, {"lblMnuReuso", Stream::Reuse}}) {
            openPage(label);
            for (const auto& s : slotsOf(stream))
                if (!form().slot(s.code).enabledBox.checked())
                    QTest::mouseClick(&widget<QCheckBox>(s.enabledBox), Qt::LeftButton);
        }
    }

    std::vector<PageSliders> pages() {
        std::vector<PageSliders> pages;
        for (const auto& [label, stream] : {std::pair{"lblMnuEntrada", Stream::Entry},
                                            {"lblMnuSaida", Stream::Exit}, {"lblMnuReuso", Stream::Reuse}}) {
            PageSliders page{label, {}};
            for (const auto& s : slotsOf(stream)) page.sliders.push_back(&widget<QSlider>(s.slider));
            page.sliders.push_back(&widget<QSlider>(flowRow(flowOf(stream)).slider));
            pages.push_back(page);
        }
        PageSliders settings{"lblMnuConfigurar", {}};
        for (const auto f : {Flow::Qd, Flow::Vd, Flow::Vf}) settings.sliders.push_back(&widget<QSlider>(flowRow(f).slider));
        pages.push_back(settings);
        return pages;
    }

    // One step, as an arrow key takes it; each slider turns back at the ends of its range.
    void step(QSlider& slider) {
        int& direction = directions_.try_emplace(&slider, 1).first->second;
        if ((direction > 0 && slider.value() >= slider.maximum()) || (direction < 0 && slider.value() <= slider.minimum()))
            direction = -direction;
        slider.triggerAction(direction > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
    }

    // Lets the window paint and delete what it has let go.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    qsizetype windowObjects() { return window().findChildren<QObject*>().size(); }

private:
    std::map<QSlider*, int> directions_;
};

TEST_F(WindowStress, TenThousandSliderStepsOpenNoErrorBoxAndLeaveTheMemoryFlat) {
    enableEverySlot();
    const auto sliderPages = pages();
    qsizetype settledObjects = 0;
    long settledKb = 0;
    for (int done = 0, block = 0; done < kSteps; ++block) {
        const PageSliders& page = sliderPages[static_cast<std::size_t>(block) % sliderPages.size()];
        openPage(page.menuLabel);
        for (int k = 0; k < kStepsPerPage; ++k, ++done) {
            step(*page.sliders[static_cast<std::size_t>(k) % page.sliders.size()]);
            ASSERT_EQ(window().actions().openErrorBox(), nullptr)
                << "step " << done << ": " << window().actions().openErrorBox()->text().toStdString();
        }
        settle();
        if (done == kSettled) {
            settledObjects = windowObjects();
            settledKb = residentKb();
        }
    }
    EXPECT_FALSE(form().state().busy);
    EXPECT_EQ(windowObjects(), settledObjects);
    if (kResidentMemoryTells) {
        EXPECT_LE(residentKb() - settledKb, kResidentSlackKb) << "resident " << residentKb() << " kB after the run";
    }
}

}  // namespace

}  // namespace vorn::ui::testing
