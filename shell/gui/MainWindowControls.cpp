/*
 * Creates the main window's controls through one FormBuilder, region by region: the Project Data
 * panel, the bottom row of progress and buttons, the Object and Externals pools, the Image Pool,
 * the right column, and the Help and Cohesive Files frames. A static table of panel rows drives
 * the eighteen Project Data labels and boxes. The same table supplies the member pointers that
 * PanelBoxFields returns, so box i and field i stay matched. BuildMainControls fills a
 * MainControls by value and returns it, with many controls still hidden. AlignProgressCounters
 * reads widget positions, so it only gives a useful result once the controls have been laid out.
 */
#include "shell/gui/MainWindowControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <algorithm>
#include <utility>

#include "shell/gui/Colours.h"
#include "shell/gui/Controls.h"
#include "shell/gui/Fonts.h"
#include "shell/gui/FormBuilder.h"

namespace redere6 {

namespace {

// One row of the Project Data panel: its label and its box.
struct PanelRow {
    const char* LabelName;
    const char* Caption;
    TwipRect LabelRect;
    // Empty in every row but Project Description's, whose Base rectangle is 252 twips tall against
    // its 255-twip label; passed as the label's Base option.
    std::optional<TwipRect> LabelBase;
    const char* BoxName;
    // The box's top in twips. It usually equals the label's top, but File Description's box sits
    // at 1185 under a label at 1176, and Project Description's sits at 4500 under 4488.
    double BoxTop;
    // Passed to TextBox as its locked flag; AppType's row is the only one with false.
    bool Locked;
    // The ProjectDataPanel string this box shows; PanelBoxFields copies these in row order.
    std::string ProjectDataPanel::*Field;
};

// Labels measure 1440 x 255 and boxes 1815 x 285 unless given. A label reaches its box, so that the
// longest text ("Project Description") keeps room where a screen's fonts draw it a little wider.
constexpr double kLabelLeft = 120, kLabelWidth = 1440, kLabelHeight = 255;
constexpr double kBoxLeft = 1560, kBoxWidth = 1815, kBoxHeight = 285;

// Every label shares left edge and width; for example LabelAt(930) gives {120, 930, 1440, 255},
// and LabelAt(675, 270) makes Comments 270 twips tall.
TwipRect LabelAt(double top, double height = kLabelHeight) { return {kLabelLeft, top, kLabelWidth, height}; }

// Built once, on the first call, as a function-local static. Row order is the order of
// MainControls::PanelBoxes and of PanelBoxFields, so adding or moving a row moves a box's index
// too. Tops mostly step by 255 twips: 1440, 1695, 1950 and so on.
const std::array<PanelRow, kPanelBoxCount>& PanelRows() {
    using P = ProjectDataPanel;
    static const std::array<PanelRow, kPanelBoxCount> rows{{
        {"lblComments", "Comments", LabelAt(675, 270), {}, "txtComments", 675, true, &P::Comments},
        {"lblCompanyName", "Company Name", LabelAt(930), {}, "txtCompanyName", 930, true, &P::CompanyName},
        {"lblFileDescription",
         "File Description",
         LabelAt(1176, 252),
         {},
         "txtFileDescription",
         1185,
         true,
         &P::FileDescription},
        {"lblCopyRight", "CopyRight", LabelAt(1440), {}, "txtCopyRight", 1440, true, &P::CopyRight},
        {"lblTradeMark", "TradeMark", LabelAt(1695), {}, "txtTradeMark", 1695, true, &P::TradeMark},
        {"lblProdName", "Product Name", LabelAt(1950), {}, "txtProdName", 1950, true, &P::ProdName},
        {"lblFileVersion", "File Version", LabelAt(2205), {}, "txtFileVersion", 2205, true, &P::FileVersion},
        {"lblProdVersion", "Product Version", LabelAt(2460), {}, "txtProdVersion", 2460, true, &P::ProdVersion},
        {"lblIntName", "Internal Name", LabelAt(2715), {}, "txtIntName", 2715, true, &P::IntName},
        {"lblOrgName", "Original Filename", LabelAt(2970), {}, "txtOrgName", 2970, true, &P::OrgName},
        {"lblAppTitle", "Application Title", LabelAt(3225), {}, "txtAppTitle", 3225, true, &P::AppTitle},
        {"lblHelpFile", "HelpFile Name", LabelAt(3480), {}, "txtHelpFile", 3480, true, &P::HelpFile},
        {"lblProjName", "Project Name", LabelAt(3735), {}, "txtProjName", 3735, true, &P::ProjName},
        {"lblDiscName", "Disc File Name", LabelAt(3990), {}, "txtDiscName", 3990, true, &P::DiscName},
        {"lblSUM", "StartUp Module", LabelAt(4245), {}, "txtSUM", 4245, true, &P::SUM},
        {"lblProjDesc", "Project Description", LabelAt(4488), LabelAt(4488, 252), "txtProjDesc", 4500, true,
         &P::ProjDesc},
        {"lblCodeType", "Compile Type", LabelAt(4755), {}, "txtCodeType", 4755, true, &P::CodeType},
        {"lblAppType", "AppType;LibName", LabelAt(5022), {}, "txtAppType", 5022, false, &P::AppType},
    }};
    return rows;
}

void BuildProjectData(MainControls& c, FormBuilder& b) {
    c.fmeProjectData = b.MakeFrame("fmeProjectData", c.Client, "Project Data", {120, 0, 3495, 5400});
    Frame* panel = c.fmeProjectData;
    b.Label("lblTargetName", panel, "Target File", {1200, 120, 855, 255});
    // The target's name box spans nearly the frame's width and starts out showing (NONE).
    c.txtFileName = b.TextBox("txtFileName", panel, "(NONE)", {120, 360, 3255, 285}, true);
    for (std::size_t i = 0; i < kPanelBoxCount; ++i) {
        const PanelRow& row = PanelRows()[i];
        b.Label(row.LabelName, panel, row.Caption, row.LabelRect, {.Base = row.LabelBase});
        // Box i goes to PanelBoxes[i]. Every box shares left 1560, width 1815 and height 285, so
        // its right edge lies at 3375, inside the frame's 3495 width; only its top comes from the
        // row.
        c.PanelBoxes[i] = b.TextBox(row.BoxName, panel, {}, {kBoxLeft, row.BoxTop, kBoxWidth, kBoxHeight}, row.Locked);
    }
    // Built with their design names and hidden at once; neither pointer is stored in MainControls.
    b.Label("lblOLEReg", panel, "OLESelfRegister", {360, 4920, 1350, 255}, {.Base = TwipRect{120, 5020, 1356, 255}})
        ->hide();
    b.TextBox("txtOLEReg", panel, {}, {1680, 4920, 1815, 285}, true, {.Base = TwipRect{1560, 5020, 1815, 285}})->hide();
}

// A bar: a picture box holding a label whose width shows the part done.
PictureBox* BuildBar(FormBuilder& b, QWidget* parent, const char* boxName, TwipRect boxRect, TwipRect boxBase,
                     const char* barName, double barDesignWidth, QLabel*& bar) {
    // The picture box is the track and a label inside it is the filled part; the label's pointer
    // goes out through bar and the box is returned. Both keep their font rule, and both start
    // hidden through the box.
    PictureBox* box = b.Picture(boxName, parent, boxRect, {.Base = boxBase, .Font = FontRule::Kept});
    SetBackground(box, kProgressTrack);
    box->setFrameShape(QFrame::Box);
    // The bar gets its design width (1000 or 1005 twips) here, while its Base width is only 12.
    bar = b.Label(barName, box, {}, {0, 0, barDesignWidth, 200},
                  {.Base = TwipRect{0, 0, 12, 200}, .Font = FontRule::Kept});
    SetBackground(bar, kProgressBar);
    // Width zero, so the bar shows nothing done until something resizes it; the 200-twip height
    // stays.
    bar->resize(0, bar->height());
    box->hide();
    return box;
}

// Lays out the strip below Project Data, tops 5040 to 5640 twips: the Progress caption, the pass
// line with its counter and bar, the library-wait text, the LinkBase box, the library file list,
// and Extract and Abort. Of these, only Progress, Extract and Abort stay visible.
void BuildBottomRow(MainControls& c, FormBuilder& b) {
    QWidget* form = c.Client;
    c.lblProgressText = b.Label("lblProgressText", form, "Progress", {1440, 5040, 735, 255});
    c.lblPass = b.Label("lblPass", form, "Pass #1 - Forms and Controls", {120, 5436, 2892, 204});
    c.lblPass->hide();
    // In the labels' font "(000/000)" needs more than 615 twips: the base rectangle reaches the Image Pool.
    c.lblControlPct =
        b.Label("lblControlPct", form, "(000/000)", {2850, 5400, 700, 255}, {.Base = TwipRect{2900, 5400, 700, 255}});
    c.lblControlPct->hide();
    c.picProgress = BuildBar(b, form, "picProgress", {120, 5640, 3480, 200}, {120, 5640, 3480, 200}, "lblProgress",
                             1000, c.lblProgress);
    // Two lines from the pass's label down to the bar's foot, left of Extract: a program's and a
    // control's names and the seconds take more than the pass's one line.
    c.lblLibraryWait = b.Label("lblLibraryWait", form, {}, {120, 5400, 3780, 480});
    // Wrapping lets the text break onto the second of its two lines within the 480-twip height.
    c.lblLibraryWait->setWordWrap(true);
    c.lblLibraryWait->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    c.lblLibraryWait->hide();
    // Its Base rectangle puts it at x 2736, well right of its 960 design position.
    c.txtLinkBase = b.TextBox("txtLinkBase", form, "LinkBase", {960, 5400, 1215, 285}, false,
                              {.Base = TwipRect{2736, 5364, 1215, 285}});
    c.txtLinkBase->setAlignment(Qt::AlignCenter);
    c.txtLinkBase->hide();
    // A plain QListWidget placed through the builder rather than made by one of its helpers.
    c.filLibraryFileList = b.Place(new QListWidget(form), "filLibraryFileList", {3240, 5520, 1215, 285},
                                   {.Base = TwipRect{3240, 5640, 1215, 264}});
    c.filLibraryFileList->hide();
    c.cmdExtract = b.Button("cmdExtract", form, "Extract", {3960, 5520, 855, 375});
    c.cmdAbort = b.Button("cmdAbort", form, "Abort", {5280, 5520, 855, 375});
    SetDefaultBackground(c.cmdAbort);
}

// The two pool frames stack at x 3600: Object Pool runs from 0 to 1935 twips and Externals Pool
// starts at 1920, so they share a 15-twip edge.
void BuildPools(MainControls& c, FormBuilder& b) {
    QWidget* form = c.Client;
    c.fmeObjectPool = b.MakeFrame("fmeObjectPool", form, "Object Pool", {3600, 0, 2895, 1935});
    c.lstObjectName = b.ListBox("lstObjectName", c.fmeObjectPool, {120, 240, 2655, 1575});
    c.fmeExternPool = b.MakeFrame("fmeExternPool", form, "Externals Pool", {3600, 1920, 2895, 1575});
    c.lstExternName =
        b.ListBox("lstExternName", c.fmeExternPool, {120, 240, 2655, 1035}, {.Base = TwipRect{120, 240, 2655, 1200}});
}

void BuildImagePool(MainControls& c, FormBuilder& b) {
    // The frame starts at 3480, right under the Externals Pool, which ends at 3495.
    c.fmeImagePool = b.MakeFrame("fmeImagePool", c.Client, "Image Pool", {3600, 3480, 2895, 1925});
    Frame* pool = c.fmeImagePool;
    // The names stand right of the thumbnail: label above box, three times.
    const auto name = [&](const char* labelName, const char* caption, const char* boxName, double top, bool locked) {
        b.BoxedLabel(labelName, pool, caption, {1475, top, 1380, 255}, {.Base = TwipRect{1560, top, 1215, 255}});
        QLineEdit* box = b.TextBox(boxName, pool, "(NONE)", {1475, top + 240, 1380, 285}, locked,
                                   {.Base = TwipRect{1560, top + 240, 1215, 285}});
        box->setAlignment(Qt::AlignCenter);
        return box;
    };
    c.txtFormName = name("lblFormName", "Form:", "txtFormName", 120, true);
    c.txtOwnerName = name("lblOwnerName", "Control:", "txtOwnerName", 600, true);
    // Only the Property(Index) box is left unlocked.
    c.txtImageProperty = name("lblImageProperty", "Property(Index):", "txtImageProperty", 1080, false);
    c.vscImagePool = b.ScrollBar("vscImagePool", pool, Qt::Vertical, {1200, 240, 255, 1380});
    // An empty range, so the scroll bar has no travel until a range is set on it.
    c.vscImagePool->setRange(0, 0);
    // The thumbnail spans 120 to 1144 twips across, left of the scroll bar at 1200 to 1455; the
    // names start at 1475.
    c.picGraphicImage = b.Picture("picGraphicImage", pool, {120, 240, 1024, 1425});
    c.picGraphicImage->setFrameShape(QFrame::Box);
}

// Fills the column at x about 6480. Object Details is visible; the Graphic View frame and the
// image name list are built over the same place and hidden. Then come the procedure bar with its
// caption and counter, and the two sliders, all hidden.
void BuildRightColumn(MainControls& c, FormBuilder& b) {
    QWidget* form = c.Client;
    c.fmeObjectDetails = b.MakeFrame("fmeObjectDetails", form, "ObjectDetails", {6468, 0, 2832, 5400});
    c.lstObjectDetails = b.ListBox("lstObjectDetails", c.fmeObjectDetails, {72, 180, 2712, 4935},
                                   {.Base = TwipRect{72, 180, 2712, 5040}});

    c.fmeGraphicView = b.MakeFrame("fmeGraphicView", form, "Graphic View", {6480, 30, 2796, 5388},
                                   {.Base = TwipRect{6480, 25, 2796, 5388}, .Font = FontRule::Kept});
    c.picPictureClip = b.Picture("picPictureClip", c.fmeGraphicView, {105, 240, 2565, 5040});
    c.picPictureClip->setFrameShape(QFrame::Box);
    // It takes the size of its picture; the Scale menu does not move it.
    c.picGraphicView = new PictureBox(c.picPictureClip);
    c.picGraphicView->setObjectName("picGraphicView");
    c.picGraphicView->setGeometry(DesignLayout::ToPixels(TwipRect{80, 105, 2385, 4830}, {}));
    c.fmeGraphicView->hide();

    c.lstImageName =
        b.ListBox("lstImageName", form, {6600, 252, 2640, 4905}, {.Base = TwipRect{6600, 252, 2640, 5016}});
    c.lstImageName->hide();

    // Its box rectangle at 6510, 5670 differs from its Base at 6480, 5640 by 30 twips each way.
    c.picProcedureProg = BuildBar(b, form, "picProcedureProg", {6510, 5670, 2775, 200}, {6480, 5640, 2775, 200},
                                  "lblProcedureProg", 1005, c.lblProcedureProg);
    c.lblProcedureProgressText =
        b.Label("lblProcedureProgressText", form, "Proc/Event  Progress", {6480, 5400, 1575, 255});
    c.lblProcedureProgressText->hide();
    c.lblProcPct =
        b.Label("lblProcPct", form, "(000/000)", {8200, 5400, 900, 255}, {.Base = TwipRect{8200, 5400, 700, 255}});
    c.lblProcPct->hide();

    // Each slider is a caption plus a horizontal scroll bar over 0 to 32767, moving 10 per arrow
    // and 100 per page; both start hidden.
    const auto slider = [&](const char* labelName, const char* caption, TwipRect labelRect, const char* barName,
                            TwipRect barRect, QLabel*& label, QScrollBar*& bar) {
        label = b.Label(labelName, form, caption, labelRect);
        bar = b.ScrollBar(barName, form, Qt::Horizontal, barRect);
        bar->setRange(0, 32767);
        bar->setSingleStep(10);
        bar->setPageStep(100);
        label->hide();
        bar->hide();
    };
    slider("lblUD", "U/D:", {6480, 5700, 372, 192}, "hscUpDown", {6875, 5700, 2400, 255}, c.lblUD, c.hscUpDown);
    // L/R stands above U/D: tops 5450 against 5700.
    slider("lblLR", "L/R:", {6480, 5475, 372, 192}, "hscLeftRight", {6875, 5450, 2400, 255}, c.lblLR, c.hscLeftRight);
}

void BuildHelp(MainControls& c, FormBuilder& b) {
    // The Help frame covers nearly the whole client, 9228 x 5928 from a top of -12, and starts
    // hidden.
    c.fmeHelp = b.MakeFrame("fmeHelp", c.Client, "Help FAQ", {108, -12, 9228, 5928});
    SetDefaultBackground(c.fmeHelp);
    // A read-only text whose vertical scroll bar always shows; it is placed with the HelpText font
    // rule and then given SansSerifFont at 9.75 points.
    c.txtHelp = b.Place(new QPlainTextEdit("Text1", c.fmeHelp), "txtHelp", {120, 228, 8940, 4935},
                        {.Base = {}, .Font = FontRule::HelpText});
    c.txtHelp->setReadOnly(true);
    c.txtHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    c.txtHelp->setFont(SansSerifFont(9.75));
    c.cmdCloseHelp = b.Button("cmdCloseHelp", c.fmeHelp, "Close", {3960, 5160, 1215, 375});
    c.fmeHelp->hide();
}

void BuildCohesiveFiles(MainControls& c, FormBuilder& b) {
    // Covers the client like Help: the file list on the left, and at x 3120 a stacked widget
    // holding one source page each. Save All is hidden; Close is not.
    c.fmeComposite = b.MakeFrame("fmeComposite", c.Client, "Cohesive Files", {120, 0, 9255, 5895});
    Frame* viewer = c.fmeComposite;
    SetDefaultBackground(viewer);
    SetWindowColours(b.BoxedLabel("lblFileList", viewer, "Cohesive File List", {120, 240, 1335, 255}));
    c.lstCompositeFileList = b.ListBox("lstCompositeFileList", viewer, {120, 480, 2895, 5295});
    SetWindowColours(b.BoxedLabel("lblRecoveredFiles", viewer, "Recovered File", {3120, 240, 1215, 255}));
    c.lstCompositeFiles = b.Place(new QStackedWidget(viewer), "lstCompositeFiles", {3120, 480, 6015, 4530},
                                  {.Base = TwipRect{3120, 480, 6015, 4905}, .Font = FontRule::SourceText});
    c.lstCompositeFiles->setFont(FixedSystemFont(kSourceFontPoints));
    c.cmdCompositeSaveAll = b.Button("cmdCompositeSaveAll", viewer, "Save All", {4200, 5520, 1455, 255});
    c.cmdCompositeSaveAll->hide();
    c.cmdCompositeClose = b.Button("cmdCompositeClose", viewer, "Close", {6840, 5520, 735, 255});
    viewer->hide();
}

}  // namespace

// Copies each row's Field into an array once, through a lambda run when the static is first
// reached; index i names the field that PanelBoxes[i] shows.
const std::array<std::string ProjectDataPanel::*, kPanelBoxCount>& PanelBoxFields() {
    static const auto fields = [] {
        std::array<std::string ProjectDataPanel::*, kPanelBoxCount> result{};
        for (std::size_t i = 0; i < kPanelBoxCount; ++i) result[i] = PanelRows()[i].Field;
        return result;
    }();
    return fields;
}

// For each counter and its label, a top margin of label y minus counter y pushes the counter's
// text down level with the label. For example, a counter at y 360 beside a label at y 362 gets a
// 2-pixel margin, and a counter already lower gets 0.
void AlignProgressCounters(const MainControls& c) {
    for (const auto& [counter, label] :
         {std::pair{c.lblControlPct, c.lblPass}, {c.lblProcPct, c.lblProcedureProgressText}})
        counter->setContentsMargins(0, std::max(0, label->y() - counter->y()), 0, 0);
}

// The builders run in a fixed order. Qt stacks a later sibling over an earlier one, so the Help
// and Cohesive Files frames, built last, lie above the rest of the client.
MainControls BuildMainControls(QWidget* client, DesignLayout& layout) {
    MainControls c;
    c.Client = client;
    FormBuilder b(layout);
    BuildProjectData(c, b);
    BuildBottomRow(c, b);
    BuildPools(c, b);
    BuildImagePool(c, b);
    BuildRightColumn(c, b);
    BuildHelp(c, b);
    BuildCohesiveFiles(c, b);
    // Labels on the window itself lie under the frames, as the design's light-weight labels do.
    for (QLabel* label :
         {c.lblProgressText, c.lblPass, c.lblControlPct, c.lblProcedureProgressText, c.lblProcPct, c.lblUD, c.lblLR})
        label->lower();
    return c;
}

}  // namespace redere6
