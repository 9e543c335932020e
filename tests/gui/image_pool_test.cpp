/*
 * Tests the image pool of a finished run: the list of exported picture names, the vscImagePool bar
 * that chooses one, the name boxes filled from its split name, the thumbnail in picGraphicImage
 * and the full-size view in fmeGraphicView with its sliders. Some tests extract built or corpus
 * targets whose forms hold pictures; others finish a sample run, then replace the pool with PNG
 * files they write, set the window model's pool fields by hand and refresh the window. Opening
 * another target empties the pool.
 */
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <optional>

#include "shell/gui/Controls.h"
#include "shell/gui/PoolPicture.h"
#include "shell/model/WindowStates.h"
#include "tests/corpus/CorpusPrograms.h"
#include "tests/corpus/FormComparison.h"
#include "tests/corpus/FormFile.h"
#include "tests/gui/WindowTest.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TargetBuilder.h"

namespace guitest {
namespace {

// The pictures of a finished run, as the picture exporters leave them: files in the run's
// folder, their names in the list, the scroll bar's maximum on the last one.
class ImagePool : public WindowTest {
protected:
    // Runs the sample target to the end, then writes each picture as a dark cyan PNG of the given
    // size into the run's output folder and lists its name, in the order given.
    void FinishRunWithPictures(const std::vector<std::pair<std::string, QSize>>& pictures) {
        StartWindow();
        OpenTarget(WriteSampleTarget());
        Extract();
        redere6::WindowModel& w = session->Window();
        w.ImageNames.Clear();  // these pictures stand in place of those the sample's forms hold
        for (const auto& [name, size] : pictures) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            ASSERT_TRUE(image.save(QString::fromStdString(session->OutputFolder() + name), "PNG"));
            w.ImageNames.Add(name);
        }
        // The bar counts from 0 to the last index and shows only for two or more pictures; with
        // two, maximum and value are both 1, so the second picture is shown, as after a run.
        w.ImagePoolMaximum = static_cast<int>(pictures.size()) - 1;
        w.ImagePoolVisible = w.ImagePoolMaximum > 0;
        w.ImagePoolValue = w.ImagePoolMaximum;
        // The window is refreshed so that it reads the pool fields just set.
        window->Refresh();
    }
    QScrollBar* Bar(const char* name) const { return Find<QScrollBar>(name); }
    QLabel* Picture(const char* name) const { return Find<QLabel>(name); }
};

// The picture LoadPoolPicture gives for a .wmf name in an empty temporary folder, where no such
// file exists; an exported metafile is expected to show as this same image.
QImage MetafilePlaceholder() {
    QTemporaryDir folder;
    return redere6::LoadPoolPicture(folder.filePath("x.wmf")).toImage();
}

// A target whose form data holds a bitmap Picture and an icon on frmMain and a metafile Picture
// on frmAbout, the pictures the form readers export as they read them.
std::string WritePicturesTarget(const QTemporaryDir& folder) {
    using namespace testsupport;
    // Builds a form spec whose form stream holds only the given properties.
    const auto form = [](std::string name, std::vector<PropertyItem> properties) {
        return FormSpec{.name = std::move(name), .stream = FormStreamSpec{.properties = std::move(properties)}};
    };
    TargetSpec spec;
    spec.exeName = "Pictures";
    spec.projectName = "PicturesProject";
    spec.guiForms = {form("frmMain", {prop::Picture(33, TinyBitmap()), prop::Picture(35, TinyIcon())}),
                     form("frmAbout", {prop::Picture(33, TinyMetafile())})};
    // Each GUI form also gets an object entry of the Form type; modMain, holding a method Main, is
    // the startup.
    for (const FormSpec& f : spec.guiForms) spec.objects.push_back({.name = f.name, .typeFlags = objecttype::Form});
    spec.objects.push_back({.name = "modMain", .typeFlags = objecttype::Module, .methods = {{"Main", {0x14}}}});
    spec.startup = StartupSpec::SubMain("modMain");
    const std::string path = folder.filePath("pictures.exe").toStdString();
    BuildTarget(spec).Save(path);
    return path;
}

// Decodes picture bytes in the format Qt detects from their content.
QImage ImageOf(const std::vector<std::uint8_t>& file) {
    return QImage::fromData(file.data(), static_cast<int>(file.size()));
}

TEST_F(ImagePool, ExportedBitmapIconAndMetafileAreListedAndShown) {
    StartWindow();
    OpenTarget(WritePicturesTarget(folder));
    Extract();

    // Each name joins form and owner with an underline and puts the property in brackets; here the
    // owner is the form itself, and the list keeps the order of export.
    EXPECT_EQ(ListLines("lstImageName"),
              (std::vector<QString>{"frmMain_frmMain[PICTURE(-1)].bmp", "frmMain_frmMain[ICON(-1)].ico",
                                    "frmAbout_frmAbout[PICTURE(-1)].wmf"}));
    // The last one exported is shown, with its names.
    EXPECT_TRUE(Bar("vscImagePool")->isVisible());
    EXPECT_EQ(BoxText("txtFormName"), "frmAbout");
    EXPECT_EQ(BoxText("txtImageProperty"), "PICTURE(-1)");
    EXPECT_EQ(Picture("picGraphicImage")->pixmap().toImage(), MetafilePlaceholder());

    Bar("vscImagePool")->setValue(1);
    EXPECT_EQ(BoxText("txtOwnerName"), "frmMain");
    EXPECT_EQ(BoxText("txtImageProperty"), "ICON(-1)");
    const QImage icon = ImageOf(testsupport::TinyIcon());
    const QImage shownIcon = Picture("picGraphicImage")->pixmap().toImage();
    EXPECT_EQ(shownIcon.size(), icon.size());
    EXPECT_EQ(shownIcon.pixelColor(5, 5).rgba(), icon.pixelColor(5, 5).rgba());

    // Index 0 is the bitmap: its 2 by 2 pixels, red at the top-left and white at the bottom-right,
    // show at that size both in the thumbnail and in the full-size view.
    Bar("vscImagePool")->setValue(0);
    const QImage thumbnail = Picture("picGraphicImage")->pixmap().toImage();
    EXPECT_EQ(thumbnail.size(), QSize(2, 2));
    EXPECT_EQ(thumbnail.pixelColor(0, 0).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(thumbnail.pixelColor(1, 1).rgb(), QColor(Qt::white).rgb());
    QTest::mouseDClick(Picture("picGraphicImage"), Qt::LeftButton);
    const QImage full = Picture("picGraphicView")->pixmap().toImage();
    EXPECT_EQ(full.size(), QSize(2, 2));
    EXPECT_EQ(full.pixelColor(0, 0).rgb(), QColor(Qt::red).rgb());
}

TEST_F(ImagePool, ACorpusProgramsFormIconIsListedAndShown) {
    // Skipped, rather than failed, where the shared corpus or this program is absent.
    if (testcorpus::CorpusFolder().empty()) GTEST_SKIP() << "the shared corpus is absent";
    const std::string program = testcorpus::CorpusFolder() + "/badcodes-vb6/AddressOMatic/";
    const std::optional<std::string> exe = testcorpus::ReadFileBytes(program + "AddressOMatic.exe");
    if (!exe) GTEST_SKIP() << "AddressOMatic is not in the corpus";
    const testcorpus::FormFile source =
        testcorpus::ParseFormFile(testcorpus::ReadFileBytes(program + "AddrOMatic.frm").value_or(""));
    // The source form's Icon property points into its .frx file; the bytes stored there must occur
    // in the built program, so that the run has them to export.
    const testcorpus::FormValue* icon = source.Root.Find("Icon");
    ASSERT_TRUE(icon != nullptr && icon->Type == testcorpus::FormValue::Kind::FrxReference);
    const std::string frx = testcorpus::ReadFileBytes(program + icon->Text).value_or("");
    const std::optional<std::string_view> stored = testcorpus::FrxPicture(frx, icon->FrxOffset);
    ASSERT_TRUE(stored && !stored->empty());
    ASSERT_NE(exe->find(*stored), std::string::npos) << "the program holds the form's icon";

    StartWindow();
    OpenTarget(program + "AddressOMatic.exe");
    Extract();

    // The run exported the form's icon as it read it; choosing it in the pool shows it.
    const std::vector<QString> listed = ListLines("lstImageName");
    // Found by name in the list, and its index set on the bar to choose it.
    const QString name = QString::fromStdString(source.Root.Name + "_" + source.Root.Name + "[ICON(-1)].ico");
    const auto listedAt = std::find(listed.begin(), listed.end(), name);
    ASSERT_NE(listedAt, listed.end());
    Bar("vscImagePool")->setValue(static_cast<int>(listedAt - listed.begin()));
    EXPECT_EQ(BoxText("txtImageProperty"), "ICON(-1)");
    EXPECT_EQ(Picture("picGraphicImage")->pixmap().size(), QSize(32, 32)) << "the icon's first image";
    const std::optional<std::string> exported = testcorpus::ReadFileBytes(session->OutputFolder() + name.toStdString());
    ASSERT_TRUE(exported);
    EXPECT_TRUE(*exported == *stored) << "the exported icon is the bytes the form holds";
}

TEST_F(ImagePool, TheScrollBarChoosesAPictureAndSplitsItsName) {
    FinishRunWithPictures(
        {{"Form1_Picture1[PICTURE(2)].png", {40, 30}}, {"frm_Main_Image1[PICTURE(-1)].png", {20, 50}}});

    // Each bar value shows its own picture at that picture's size and fills the three boxes from
    // its split name.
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
    // The full-size view takes the picture's own size, 400 by 600, and both sliders show for it.
    EXPECT_EQ(view->size(), QSize(400, 600));
    EXPECT_TRUE(Bar("hscLeftRight")->isVisible());
    EXPECT_TRUE(Bar("hscUpDown")->isVisible());

    // At 0 the corner lies 100 twips inside the clip area, at the end the far edge 150 twips inside.
    EXPECT_EQ(view->pos(), QPoint(7, 7));
    // setValue clamps to the bar's maximum, so 32767 moves each slider to its end whatever its
    // range.
    Bar("hscLeftRight")->setValue(32767);
    Bar("hscUpDown")->setValue(32767);
    // In pixels: the 150 twips at the end are 10, and the 100 twips at the start come to 7.
    EXPECT_EQ(view->geometry().right() + 1, clip->width() - 10);
    EXPECT_EQ(view->geometry().bottom() + 1, clip->height() - 10);

    // A click on the clip area closes the view, bringing back the object details and hiding the
    // sliders.
    QTest::mouseClick(clip, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(Find<QGroupBox>("fmeGraphicView")->isVisible());
    EXPECT_TRUE(Find<QGroupBox>("fmeObjectDetails")->isVisible());
    EXPECT_FALSE(Bar("hscLeftRight")->isVisible());
}

TEST_F(ImagePool, AClickOpensTheFullSizeViewAndAClickOnItsPictureCloses) {
    FinishRunWithPictures({{"Form1_Picture1[PICTURE(-1)].png", {400, 600}}});

    QTest::mouseClick(Picture("picGraphicImage"), Qt::LeftButton);
    EXPECT_TRUE(Find<QGroupBox>("fmeGraphicView")->isVisible());
    EXPECT_FALSE(Find<QGroupBox>("fmeObjectDetails")->isVisible());
    EXPECT_EQ(Picture("picGraphicView")->size(), QSize(400, 600));

    QTest::mouseClick(Picture("picGraphicView"), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(Find<QGroupBox>("fmeGraphicView")->isVisible());
    EXPECT_TRUE(Find<QGroupBox>("fmeObjectDetails")->isVisible());
}

// Counts the times a widget is shown.
class ShowCounter final : public QObject {
public:
    int Shown = 0;

protected:
    // Counts Show events and returns false, so the widget still gets every event.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++Shown;
        return false;
    }
};

TEST_F(ImagePool, ADoubleClickOpensOneFullSizeView) {
    FinishRunWithPictures({{"Form1_Picture1[PICTURE(-1)].png", {400, 600}}});
    auto* graphicView = Find<QGroupBox>("fmeGraphicView");
    ShowCounter counter;
    graphicView->installEventFilter(&counter);
    QLabel* thumbnail = Picture("picGraphicImage");

    // As the window system delivers it: press, release, press with the double-click, release.
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                       thumbnail->mapTo(window.get(), thumbnail->rect().center()));

    // Sent through the window handle, the clicks reach the thumbnail as real input does, so both
    // presses arrive; the view must be shown once, not again on the second press, with its picture
    // still at the start position.
    EXPECT_TRUE(graphicView->isVisible());
    EXPECT_FALSE(Find<QGroupBox>("fmeObjectDetails")->isVisible());
    EXPECT_EQ(counter.Shown, 1);
    EXPECT_EQ(Picture("picGraphicView")->pos(), QPoint(7, 7)) << "the picture at its start";
}

TEST_F(ImagePool, ASmallPictureOpensWithoutSliders) {
    // A 32 by 32 picture needs no sliders in the full-size view, and a double-click on the view
    // closes it.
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
    // Opening a target, even without extracting it, clears the bar, the picture and the three name
    // boxes.
    OpenTarget(WriteSampleTarget());

    EXPECT_FALSE(Bar("vscImagePool")->isVisible());
    EXPECT_TRUE(Picture("picGraphicImage")->pixmap().isNull());
    for (const char* box : {"txtFormName", "txtOwnerName", "txtImageProperty"}) EXPECT_EQ(BoxText(box), "(NONE)");
}

}  // namespace
}  // namespace guitest
