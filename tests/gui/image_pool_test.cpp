#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include "shell/gui/Controls.h"
#include "tests/gui/WindowTest.h"

namespace guitest {
namespace {

// The pictures of a finished run, as the picture exporters leave them: files in the run's
// folder, their names in the list, the scroll bar's maximum on the last one.
class ImagePool : public WindowTest {
protected:
    void FinishRunWithPictures(const std::vector<std::pair<std::string, QSize>>& pictures) {
        StartWindow();
        OpenTarget(WriteSampleTarget());
        Extract();
        redere6::WindowModel& w = session->Window();
        for (const auto& [name, size] : pictures) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            ASSERT_TRUE(image.save(QString::fromStdString(session->OutputFolder() + name), "PNG"));
            w.ImageNames.Add(name);
        }
        w.ImagePoolMaximum = static_cast<int>(pictures.size()) - 1;
        w.ImagePoolVisible = w.ImagePoolMaximum > 0;
        w.ImagePoolValue = w.ImagePoolMaximum;
        window->Refresh();
    }
    QScrollBar* Bar(const char* name) const { return Find<QScrollBar>(name); }
    QLabel* Picture(const char* name) const { return Find<QLabel>(name); }
};

TEST_F(ImagePool, TheScrollBarChoosesAPictureAndSplitsItsName) {
    FinishRunWithPictures(
        {{"Form1_Picture1[PICTURE(2)].png", {40, 30}}, {"frm_Main_Image1[PICTURE(-1)].png", {20, 50}}});

    EXPECT_TRUE(Bar("vscImagePool")->isVisible());
    EXPECT_EQ(Picture("picGraphicImage")->pixmap().size(), QSize(20, 50));
    Bar("vscImagePool")->setValue(0);
    EXPECT_EQ(BoxText("txtFormName"), "Form1");
    EXPECT_EQ(BoxText("txtOwnerName"), "Picture1");
    EXPECT_EQ(BoxText("txtImageProperty"), "PICTURE(2)");
    EXPECT_EQ(Picture("picGraphicImage")->pixmap().size(), QSize(40, 30));
    Bar("vscImagePool")->setValue(1);
    EXPECT_EQ(BoxText("txtFormName"), "frm");
    EXPECT_EQ(BoxText("txtOwnerName"), "Main_Image1");
    EXPECT_EQ(BoxText("txtImageProperty"), "PICTURE(-1)");
}

TEST_F(ImagePool, ADoubleClickShowsALargePictureAtFullSizeWithItsSliders) {
    FinishRunWithPictures({{"Form1_Picture1[PICTURE(-1)].png", {400, 600}}});
    EXPECT_FALSE(Bar("vscImagePool")->isVisible()) << "one picture needs no scroll bar";

    QTest::mouseDClick(Picture("picGraphicImage"), Qt::LeftButton);
    EXPECT_TRUE(Find<QGroupBox>("fmeGraphicView")->isVisible());
    EXPECT_FALSE(Find<QGroupBox>("fmeObjectDetails")->isVisible());
    auto* view = Picture("picGraphicView");
    auto* clip = Find<QWidget>("picPictureClip");
    EXPECT_EQ(view->size(), QSize(400, 600));
    EXPECT_TRUE(Bar("hscLeftRight")->isVisible());
    EXPECT_TRUE(Bar("hscUpDown")->isVisible());

    // At 0 the corner lies 100 twips inside the clip area, at the end the far edge 150 twips inside.
    EXPECT_EQ(view->pos(), QPoint(7, 7));
    Bar("hscLeftRight")->setValue(32767);
    Bar("hscUpDown")->setValue(32767);
    EXPECT_EQ(view->geometry().right() + 1, clip->width() - 10);
    EXPECT_EQ(view->geometry().bottom() + 1, clip->height() - 10);

    QTest::mouseClick(clip, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(Find<QGroupBox>("fmeGraphicView")->isVisible());
    EXPECT_TRUE(Find<QGroupBox>("fmeObjectDetails")->isVisible());
    EXPECT_FALSE(Bar("hscLeftRight")->isVisible());
}

TEST_F(ImagePool, ASmallPictureOpensWithoutSliders) {
    FinishRunWithPictures({{"Form1_Icon[ICON(-1)].png", {32, 32}}});
    QTest::mouseDClick(Picture("picGraphicImage"), Qt::LeftButton);

    EXPECT_TRUE(Find<QGroupBox>("fmeGraphicView")->isVisible());
    EXPECT_FALSE(Bar("hscLeftRight")->isVisible());
    EXPECT_FALSE(Bar("hscUpDown")->isVisible());
    QTest::mouseDClick(Picture("picGraphicView"), Qt::LeftButton);
    EXPECT_TRUE(Find<QGroupBox>("fmeObjectDetails")->isVisible());
}

TEST_F(ImagePool, ANewTargetEmptiesThePool) {
    FinishRunWithPictures(
        {{"Form1_Picture1[PICTURE(-1)].png", {40, 30}}, {"Form1_Picture2[PICTURE(-1)].png", {40, 30}}});
    OpenTarget(WriteSampleTarget());

    EXPECT_FALSE(Bar("vscImagePool")->isVisible());
    EXPECT_TRUE(Picture("picGraphicImage")->pixmap().isNull());
    for (const char* box : {"txtFormName", "txtOwnerName", "txtImageProperty"}) EXPECT_EQ(BoxText(box), "(NONE)");
}

}  // namespace
}  // namespace guitest
