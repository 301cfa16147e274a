// The diagram page: the picture lies whole on its page, and its drawing ends inside it, so that
// neither the page's border nor a wider page cuts it.
#include <QImage>

#include "pages.h"
#include "window_fixture.h"

namespace vorn::ui::testing {

namespace {

// How many pixels that are not white lie within `band` pixels inside the edges of `area`.
int inkNearTheEdges(const QImage& image, const QRect& area, int band) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const bool nearEdge = x - area.left() < band || area.right() - x < band || y - area.top() < band ||
                                  area.bottom() - y < band;
            if (nearEdge && image.pixel(x, y) != qRgb(255, 255, 255)) ++ink;
        }
    return ink;
}

constexpr int kMargin = 6;  // pixels inside the picture's edges that stay white
const QSize kPictureSize(874, 385);

using DiagramPage = WindowTest;

TEST_F(DiagramPage, PictureFitsItsPageAtTheLaidOutSize) {
    QWidget& page = widget<QWidget>("tabDiagrama");
    const QRect picture = widget<QWidget>("Image1").geometry();
    EXPECT_EQ(page.size(), QSize(874, 639));
    EXPECT_EQ(picture.size(), kPictureSize);
    EXPECT_TRUE(page.rect().contains(picture));
    EXPECT_EQ(picture.center(), page.rect().center());
    const QImage shown = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(inkNearTheEdges(shown, picture, kMargin), 0);
    EXPECT_EQ(inkNearTheEdges(shown, page.rect(), kMargin), 0);
}

TEST(DiagramPageAlone, PictureEndsInsideItselfOnAWiderPage) {
    std::unique_ptr<QWidget> page(buildDiagramPage(nullptr));
    page->resize(1600, 1000);
    const QImage shown = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect picture = page->findChild<QWidget*>("Image1")->geometry();
    EXPECT_EQ(picture.size(), kPictureSize);
    // Everything beside the picture is white: a band as wide as the page's margin around it.
    const QRect around = picture.adjusted(-100, -100, 100, 100);
    EXPECT_EQ(inkNearTheEdges(shown, around, 100 + kMargin), 0);
}

}  // namespace

}  // namespace vorn::ui::testing
