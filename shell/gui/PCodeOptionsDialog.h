#pragma once

#include "shell/gui/ScaledDialog.h"
#include "target/model/RunOptions.h"

class QRadioButton;

namespace redere6 {

// frmKoruPCode, "PCode Options": the three numeric options. It shows the Object Details and
// Composite Files frames; the script frame stays hidden, so no visible button asks for a script.
class PCodeOptionsDialog final : public ScaledDialog {
public:
    PCodeOptionsDialog(QWidget* parent, RunOptions& options, ScaleFactors factors);

private:
    void ShowOptions();
    void OnObjectOption(int value);
    // Both option buttons that ask for a script follow the Object Details choice.
    void EnableScriptOptions(bool enabled);
    void BuildObjectDetails();
    void BuildCompositeFiles();
    void BuildExternalScript();

    RunOptions& options_;
    QRadioButton *optObjectOptionN_, *optObjectOptionP_, *optObjectOptionPD_, *optObjectOptionPDS_;
    QRadioButton *optCompositeOptionN_, *optCompositeOptionD_, *optCompositeOptionP_, *optCompositeOptionEx_,
        *optCompositeOptionExP_;
    QRadioButton *optIDCOptionN_, *optIDCOptionD_, *optIDCOptionDC_;
    QWidget* fmeExternalScript_ = nullptr;
};

}  // namespace redere6
