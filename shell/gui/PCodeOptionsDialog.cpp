/*
 * Lets the user pick PCode output options in a small dialog that writes straight into the
 * RunOptions it is given. Each radio button is wired through OnChosen, so checking it stores a
 * number in options_. The constructor builds three frames, then ShowOptions checks the buttons
 * matching the current options, which fires those writes again. After scaling, the IDC script
 * frame is hidden and disabled and the dialog shortened, leaving Object Details and Composite
 * Files. Choosing no PCode display in Object Details disables the two IDC script choices and falls
 * back to No IDC script.
 */
#include "shell/gui/PCodeOptionsDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "shell/gui/Controls.h"

namespace redere6 {

namespace {

// The dialog's client height once the script frame is hidden (2970 twips outer, less its caption).
constexpr double kShortClientHeight = 2970 - (4845 - 4470);

// Runs effect only when the button becomes checked; the button losing its check in the same group
// also emits toggled, with false, and is ignored. The connection's context is the button, so it
// ends with it.
void OnChosen(QRadioButton* button, std::function<void()> effect) {
    QObject::connect(button, &QRadioButton::toggled, button, [effect = std::move(effect)](bool checked) {
        if (checked) effect();
    });
}

}  // namespace

// The design size is 3855 x 4470 twips.
PCodeOptionsDialog::PCodeOptionsDialog(QWidget* parent, RunOptions& options, ScaleFactors factors)
    : ScaledDialog(parent, "frmKoruPCode", "PCode Options", 3855, 4470, factors), options_(options) {
    BuildObjectDetails();
    BuildCompositeFiles();
    BuildExternalScript();
    QPushButton* close = Builder().Button("cmdClose", this, "Close", {1350, 3960, 1095, 375});
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Runs after every handler is connected, so each setChecked here that changes a button writes
    // back through its handler.
    ShowOptions();
    ScaleAndCentre();
    fmeExternalScript_->setEnabled(false);
    fmeExternalScript_->hide();
    // kShortClientHeight is 2970 minus 375, that is 2595 twips.
    SetClientHeight(kShortClientHeight);
    // Close keeps its x but moves from its design top of 3960 to 2000 twips, scaled by the
    // vertical factor, so it fits the shortened client.
    close->move(close->x(), DesignLayout::ToPixels(2000, Factors().Y));
}

void PCodeOptionsDialog::BuildObjectDetails() {
    FormBuilder& b = Builder();
    Frame* frame = b.MakeFrame("fmeObjectDetails", this, "Object Details window options", {120, 0, 3600, 1000});
    optObjectOptionN_ = b.Option("optObjectOptionN", frame, "No PCode Display; GUI Data Only", {120, 240, 2835, 255});
    optObjectOptionP_ = b.Option("optObjectOptionP", frame, "Display PCode w/GUI Data", {120, 480, 2255, 255});
    optObjectOptionPD_ =
        b.Option("optObjectOptionPD", frame, "Display PCode and Description w/GUI Data", {120, 720, 3435, 255});
    optObjectOptionPDS_ =
        b.Option("optObjectOptionPDS", frame, "Display PCode, Description and Source Example", {120, 1320, 3135, 435});
    optObjectOptionPDS_->hide();
    // Checked before the handlers are connected, so this sets no option.
    optObjectOptionN_->setChecked(true);
    OnChosen(optObjectOptionN_, [this] { OnObjectOption(0); });
    OnChosen(optObjectOptionP_, [this] { OnObjectOption(1); });
    OnChosen(optObjectOptionPD_, [this] { OnObjectOption(2); });
    // Writes 3 straight into the options, bypassing OnObjectOption, so the IDC buttons' enabled
    // state is left as it was.
    OnChosen(optObjectOptionPDS_, [this] { options_.ObjectDetailsOption = 3; });
}

void PCodeOptionsDialog::BuildCompositeFiles() {
    FormBuilder& b = Builder();
    Frame* frame = b.MakeFrame("fmeCompositeFiles", this, "Composite Files window options", {120, 1080, 3600, 855});
    optCompositeOptionN_ =
        b.Option("optCompositeOptionN", frame, "No Datum Display; GIU Data Only", {120, 240, 2715, 255});
    optCompositeOptionD_ =
        b.Option("optCompositeOptionD", frame, "Display Label and Datum w/GUI Data", {120, 480, 3015, 255});
    optCompositeOptionP_ = b.Option("optCompositeOptionP", frame, "Display PCode only", {120, 960, 2415, 435},
                                    {.Base = TwipRect{120, 960, 2415, 255}});
    optCompositeOptionEx_ =
        b.Option("optCompositeOptionEx", frame, "Display Source Example Code", {120, 1320, 2775, 435});
    optCompositeOptionExP_ =
        b.Option("optCompositeOptionExP", frame, "Display Source Example Code and PCode", {120, 1680, 2775, 435});
    // Hidden buttons can still be checked by ShowOptions: CompositeOption 1, 2, 3 or any unknown
    // value lands on one of them.
    for (QRadioButton* hidden : {optCompositeOptionP_, optCompositeOptionEx_, optCompositeOptionExP_}) hidden->hide();
    optCompositeOptionN_->setChecked(true);
    OnChosen(optCompositeOptionN_, [this] { options_.CompositeOption = 0; });
    OnChosen(optCompositeOptionP_, [this] { options_.CompositeOption = 1; });
    OnChosen(optCompositeOptionEx_, [this] { options_.CompositeOption = 2; });
    OnChosen(optCompositeOptionExP_, [this] { options_.CompositeOption = 3; });
    // The second visible button stores 4, not 1; ShowOptions maps 4 back to it.
    OnChosen(optCompositeOptionD_, [this] { options_.CompositeOption = 4; });
}

void PCodeOptionsDialog::BuildExternalScript() {
    FormBuilder& b = Builder();
    Frame* frame = b.MakeFrame("fmeExternalScript", this, "External ScriptFile options", {120, 1920, 3615, 1935});
    fmeExternalScript_ = frame;
    QLabel* info = b.Label("lblScriptInfo", frame,
                           "Note: You must select either one of the two \"Display PCode\" options in the \"Object "
                           "Details\" window to enable these selections.",
                           {120, 240, 3375, 615});
    info->setWordWrap(true);
    Frame* idc = b.MakeFrame("fmeKoruIDC", frame, "IDA(tm) or IDAPRO(tm) IDC script", {120, 840, 3375, 1000});
    optIDCOptionN_ = b.Option("optIDCOptionN", idc, "No IDC script", {120, 240, 2655, 255});
    optIDCOptionD_ = b.Option("optIDCOptionD", idc, "IDC script; Opcode data only", {120, 480, 2895, 255});
    optIDCOptionDC_ = b.Option("optIDCOptionDC", idc, "IDC script; Opcode data w/description", {120, 720, 3135, 255});
    optIDCOptionN_->setChecked(true);
    OnChosen(optIDCOptionN_, [this] { options_.IDCOption = 0; });
    OnChosen(optIDCOptionD_, [this] { options_.IDCOption = 1; });
    OnChosen(optIDCOptionDC_, [this] { options_.IDCOption = 2; });
    // An empty frame that the Scale menu leaves where it is.
    auto* reserved = new Frame("Reserved", frame);
    reserved->setObjectName("fmeReserved");
    reserved->setGeometry(DesignLayout::ToPixels(TwipRect{120, 1920, 3375, 1000}, {}));
    reserved->hide();
}

void PCodeOptionsDialog::ShowOptions() {
    // A button selected here does what its click does; the first one is selected already.
    switch (options_.ObjectDetailsOption) {
        // optObjectOptionN_ is already checked, so this setChecked emits nothing and its handler
        // does not run; the disabling and the check of No IDC script are therefore done here by
        // hand.
        case 0:
            optObjectOptionN_->setChecked(true);
            EnableScriptOptions(false);
            optIDCOptionN_->setChecked(true);
            break;
        case 1: optObjectOptionP_->setChecked(true); break;
        case 2: optObjectOptionPD_->setChecked(true); break;
        // Any value other than 0, 1 or 2 checks the hidden PDS button, whose handler stores 3, so
        // a stored 7 becomes 3.
        default: optObjectOptionPDS_->setChecked(true); break;
    }
    switch (options_.CompositeOption) {
        case 0: optCompositeOptionN_->setChecked(true); break;
        case 1: optCompositeOptionP_->setChecked(true); break;
        case 2: optCompositeOptionEx_->setChecked(true); break;
        case 4: optCompositeOptionD_->setChecked(true); break;
        // CompositeOption 3 or any unknown value checks ExP, whose handler then stores 3.
        default: optCompositeOptionExP_->setChecked(true); break;
    }
    switch (options_.IDCOption) {
        case 0: optIDCOptionN_->setChecked(true); break;
        case 1: optIDCOptionD_->setChecked(true); break;
        // Any IDCOption other than 0 or 1 checks DC, which stores 2.
        default: optIDCOptionDC_->setChecked(true); break;
    }
}

// Stores the choice and enables D and DC for 1 or 2. For 0 it also checks No IDC script; if
// another IDC button was checked, that handler sets IDCOption to 0, so a stored 2 becomes 0.
void PCodeOptionsDialog::OnObjectOption(int value) {
    options_.ObjectDetailsOption = value;
    EnableScriptOptions(value != 0);
    if (value == 0) optIDCOptionN_->setChecked(true);
}

// No IDC script stays enabled, so one IDC choice always remains selectable.
void PCodeOptionsDialog::EnableScriptOptions(bool enabled) {
    optIDCOptionD_->setEnabled(enabled);
    optIDCOptionDC_->setEnabled(enabled);
}

}  // namespace redere6
