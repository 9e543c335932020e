#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <filesystem>
#include <optional>

#include "formdata/PictureKinds.h"
#include "formdata/PictureProperties.h"
#include "formdata/PictureReader.h"
#include "shell/gui/Controls.h"
#include "shell/gui/PoolPicture.h"
#include "shell/model/WindowStates.h"
#include "target/model/Cursor.h"
#include "target/output/PictureExport.h"
#include "tests/corpus/CorpusPrograms.h"
#include "tests/corpus/FrxPictures.h"
#include "tests/gui/PictureFiles.h"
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
    // Exports a picture of `file` the way the form readers do, into the folder of the run just
    // ended, and brings the window to where the end of that run leaves it.
    std::string ExportAfterRun(const PictureBytes& file, const redere6::PictureValue& picture,
                               const redere6::PictureOwner& owner) {
        const std::filesystem::path out = std::filesystem::path(session->OutputFolder()).parent_path();
        redere6::OutputContext ctx(session->Window(), options, files);
        ctx.Paths.AppFolder = out.parent_path().parent_path().string();
        ctx.Paths.TargetBaseName = out.filename().string();
        ctx.FileNames = names;
        const redere6::ExportedPicture exported =
            redere6::ExportPicture(ctx, redere6::TargetView(file), picture, owner);
        names = ctx.FileNames;
        redere6::ShowLastPicture(session->Window());
        window->Refresh();
        return exported.FileName;
    }
    QScrollBar* Bar(const char* name) const { return Find<QScrollBar>(name); }
    QLabel* Picture(const char* name) const { return Find<QLabel>(name); }

    redere6::RunOptions options;
    redere6::SafeFileNames names;
};

// A picture whose bytes are the whole of `file`.
redere6::PictureValue Whole(const PictureBytes& file) {
    return {redere6::SniffPictureType(file), redere6::FileOffset(0), static_cast<std::uint32_t>(file.size())};
}

QImage MetafilePlaceholder() {
    QTemporaryDir folder;
    return redere6::LoadPoolPicture(folder.filePath("x.wmf")).toImage();
}

TEST_F(ImagePool, ExportedBitmapIconAndMetafileAreListedAndShown) {
    StartWindow();
    OpenTarget(WriteSampleTarget());
    Extract();
    const PictureBytes bitmap = FilledPicture("BMP", {30, 20}, Qt::red);
    const PictureBytes icon = FilledPicture("ICO", {32, 32}, Qt::blue);
    const PictureBytes metafile = PlaceableMetafile();
    const std::string bitmapFile = ExportAfterRun(bitmap, Whole(bitmap), {"frmMain", "frmMain", "PICTURE", -1});
    const std::string iconFile = ExportAfterRun(icon, Whole(icon), {"frmMain", "lblTitle", "MOUSEICON_ID", -1});
    const std::string metafileFile = ExportAfterRun(metafile, Whole(metafile), {"frmAbout", "frmAbout", "PICTURE", -1});

    EXPECT_EQ(ListLines("lstImageName"),
              (std::vector<QString>{"frmMain_frmMain[PICTURE(-1)].bmp", "frmMain_lblTitle[MOUSEICON_ID(-1)].ico",
                                    "frmAbout_frmAbout[PICTURE(-1)].wmf"}));
    // The last one exported is shown, with its names.
    EXPECT_TRUE(Bar("vscImagePool")->isVisible());
    EXPECT_EQ(BoxText("txtFormName"), "frmAbout");
    EXPECT_EQ(BoxText("txtImageProperty"), "PICTURE(-1)");
    EXPECT_EQ(Picture("picGraphicImage")->pixmap().toImage(), MetafilePlaceholder());

    Bar("vscImagePool")->setValue(1);
    EXPECT_EQ(BoxText("txtOwnerName"), "lblTitle");
    EXPECT_EQ(BoxText("txtImageProperty"), "MOUSEICON_ID(-1)");
    EXPECT_EQ(Picture("picGraphicImage")->pixmap().toImage().pixelColor(5, 5).rgb(), QColor(Qt::blue).rgb());

    Bar("vscImagePool")->setValue(0);
    const QImage thumbnail = Picture("picGraphicImage")->pixmap().toImage();
    EXPECT_EQ(thumbnail.size(), QSize(30, 20));
    EXPECT_EQ(thumbnail.pixelColor(29, 19).rgb(), QColor(Qt::red).rgb());
    QTest::mouseDClick(Picture("picGraphicImage"), Qt::LeftButton);
    const QImage full = Picture("picGraphicView")->pixmap().toImage();
    EXPECT_EQ(full.size(), QSize(30, 20));
    EXPECT_EQ(full.pixelColor(0, 0).rgb(), QColor(Qt::red).rgb());
}

TEST_F(ImagePool, ACorpusProgramsFormIconIsListedAndShown) {
    if (testcorpus::CorpusFolder().empty()) GTEST_SKIP() << "the shared corpus is absent";
    const std::string program = testcorpus::CorpusFolder() + "/badcodes-vb6/AddressOMatic/";
    const std::optional<std::string> exe = testcorpus::ReadFileBytes(program + "AddressOMatic.exe");
    if (!exe) GTEST_SKIP() << "AddressOMatic is not in the corpus";
    const std::vector<testcorpus::FrxPictureRef> refs = testcorpus::FrxPictureRefs(program + "AddrOMatic.frm");
    ASSERT_FALSE(refs.empty());
    const std::optional<testcorpus::FrxPicture> stored =
        testcorpus::FrxPictureAt(testcorpus::ReadFileBytes(refs[0].FrxPath).value_or(""), refs[0].Offset);
    ASSERT_TRUE(stored);
    const std::size_t at = exe->find(stored->Value);
    ASSERT_NE(at, std::string::npos);

    StartWindow();
    OpenTarget(program + "AddressOMatic.exe");
    Extract();
    const PictureBytes file(exe->begin(), exe->end());
    const redere6::TargetView view(file);
    redere6::Cursor cursor(view, redere6::FileOffset(at));
    redere6::PictureValue icon;
    ASSERT_EQ(redere6::ReadPictureValue(cursor, *redere6::FindPictureProperty(redere6::FormKind::Form, 35),
                                        redere6::RunErrorOf(193), icon),
              redere6::RunError::None);
    const std::string name = ExportAfterRun(file, icon, {refs[0].Owner, refs[0].Owner, "ICON", -1});

    EXPECT_EQ(ListLines("lstImageName"), (std::vector<QString>{QString::fromStdString(name)}));
    EXPECT_EQ(name, refs[0].Owner + "_" + refs[0].Owner + "[ICON(-1)].ico");
    EXPECT_EQ(Picture("picGraphicImage")->pixmap().size(), QSize(32, 32)) << "the icon's first image";
}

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
