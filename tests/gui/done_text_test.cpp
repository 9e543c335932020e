// The Done dialog says where the files went: a run of a window started with --app-folder names the
// output folder from the root after the dialog's own text, and each file kept aside, with its folder,
// before it.
#include <QDir>
#include <QString>
#include <filesystem>
#include <fstream>

#include "shell/model/AppFolderChoice.h"
#include "shell/model/WindowArguments.h"
#include "tests/gui/WindowTest.h"

namespace guitest {
namespace {

namespace fs = std::filesystem;

using DoneText = WindowTest;

TEST_F(DoneText, NamesTheFolderFromTheRootAndTheKeptEditsFirst) {
    // Given as main() takes it, relative to the working folder.
    const fs::path app = fs::path(folder.path().toStdString()) / "app";
    const redere6::WindowArguments args =
        redere6::ParseWindowArguments({"--app-folder=" + fs::relative(app, fs::current_path()).string()});
    ASSERT_EQ(args.Error, "");
    const redere6::AppFolderChoice choice = redere6::ChooseAppFolder(redere6::ProcessAppFolderSources(args.AppFolder));
    ASSERT_EQ(choice.Error, "");
    window->StartUp(choice.Folder, choice.Notice);
    const std::string target = WriteSampleTarget();
    OpenTarget(target);
    Extract();
    const std::string output = fs::weakly_canonical(app).string() + "/Extract/sample/";
    ASSERT_EQ(dialogs.back().Name, "frmKoruDone");
    const QString firstDone = dialogs.back().Text;
    EXPECT_TRUE(firstDone.startsWith("Control Extraction completed.\n")) << firstDone.toStdString();

    {
        std::ofstream module(output + "modMain.bas", std::ios::app | std::ios::binary);
        module << "' fixed by hand\r\n";
    }
    OpenTarget(target);
    Extract();
    ASSERT_EQ(dialogs.back().Name, "frmKoruDone");
    const std::string text = dialogs.back().Text.toStdString();
    const std::string kept = output + "modMain.bas was edited since it was written: it is kept as modMain.bas.edited\n";
    // The dialog's own text ends with its last rule; the folder comes right after it.
    const std::string ownEnd = " " + std::string(33, '-') + "\n";
    const std::string where = ownEnd + "10 files written to " + output;
    EXPECT_NE(firstDone.toStdString().find(where), std::string::npos) << firstDone.toStdString();
    EXPECT_EQ(text, kept + firstDone.toStdString());
    EXPECT_TRUE(QDir(QString::fromStdString(output)).exists());
}

}  // namespace
}  // namespace guitest
