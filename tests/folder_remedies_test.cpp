// A remedy is one the user can run, for the right person: a folder of another user's in the user's
// own app folder is given back with every folder of that tree that is not the user's, in one
// command; one in another user's or an install's app folder gets another app folder, never a chown
// that takes it over; on a file system that keeps no permissions, a mount with a umask, never a
// chmod. Whose each folder is comes from a look the test stands in for.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/UserRemedies.h"
#include "shell/model/FolderRemedies.h"

namespace {

using namespace redere6;

// Expected texts use UserName(kAlice) rather than a fixed name, so they hold whether or not the
// user database names this uid.
constexpr uid_t kAlice = 4242;  // another user, whom the user database may not name

// Stands in for the look at whose each folder is: a map from path to owner uid, where a path
// missing from the map is a folder the look fails at.
struct Owners {
    std::map<std::string, uid_t> Of;
    // The returned look captures this Owners by pointer, so it must not outlive the Owners it came
    // from; each test keeps its Owners alive for every call that uses the look.
    OwnerLook Look() const {
        return [this](const std::string& path) -> std::optional<uid_t> {
            const auto found = Of.find(path);
            // An unlisted path gives no owner; the library case at "/gone" expects an empty remedy
            // from that.
            if (found == Of.end()) return std::nullopt;
            return found->second;
        };
    }
};

// Builds a claim's safety notice word for word, e.g. Refused("owned by another user",
// "/u/app/Extract") gives "Output folder refused for safety (owned by another user):
// /u/app/Extract".
std::string Refused(const std::string& why, const std::string& folder) {
    return "Output folder refused for safety (" + why + "): " + folder;
}

// The remedy turns on whose app folder it is: outside the user's own it is another app folder,
// inside it a chown or a chmod.
TEST(FolderRemedies, AFolderOfAnotherUsersIsGivenBackOnlyInTheUsersOwnAppFolder) {
    const uid_t me = ThisUser();
    // Where UserName gives a "user ..." form rather than a name, the expected chown command
    // carries the bare uid instead.
    const std::string user = UserName(me).starts_with("user ") ? std::to_string(me) : UserName(me);
    const std::string alice = UserName(kAlice);
    // The wording shared by every remedy that names an app folder not the user's.
    const std::string another = ", and the app folder ";
    struct Case {
        const char* Name;
        AppFolderPlace Place;
        std::map<std::string, uid_t> Owners;
        std::string Refusal;  // a claim's safety notice, else the Extract folder is unwritable
        std::string Remedy;
    };
    // Cases run from app folders not the user's (another app folder, by whichever way it was
    // chosen), through folders in the user's own app folder (a chown for one folder or a whole
    // tree, a chmod go-w for the user's own), to file systems that keep no permissions (a mount
    // option) and a mount point, which gets no remedy.
    const Case cases[] = {
        {"a user's Extract/ in the user's build folder, met by another user (root)",
         {"/home/a/build", AppFolderSource::ProgramFolder},
         {{"/home/a", kAlice}, {"/home/a/build", kAlice}, {"/home/a/build/Extract", kAlice}},
         Refused("owned by another user", "/home/a/build/Extract"),
         "it belongs to " + alice + another +
             "/home/a/build is not yours: choose another app folder (pass "
             "--app-folder DIR)"},
        {"an install's Extract/, met by a user without HOME",
         {"/opt/r", AppFolderSource::ProgramFolderWithoutHome},
         {{"/opt", kAlice}, {"/opt/r", kAlice}, {"/opt/r/Extract", kAlice}},
         "",
         "it belongs to " + alice + another +
             "/opt/r is not yours: choose another app folder (set HOME, or pass "
             "--app-folder DIR)"},
        {"another user's output folder in a group-writable install named by the variable",
         {"/srv/r", AppFolderSource::Variable},
         {{"/srv", kAlice}, {"/srv/r", kAlice}, {"/srv/r/Extract", me}, {"/srv/r/Extract/T", kAlice}},
         Refused("owned by another user", "/srv/r/Extract/T"),
         "it belongs to " + alice + another +
             "/srv/r is not yours: choose another app folder (set REDERE6_APP_FOLDER to another, or pass "
             "--app-folder DIR)"},
        {"one folder of another's in the user's own app folder",
         {"/u/app", AppFolderSource::Option},
         {{"/u/app", me}, {"/u/app/Library", me}, {"/u/app/Extract", me}, {"/u/app/Extract/T", kAlice}},
         Refused("owned by another user", "/u/app/Extract/T"),
         GiveBackRemedy(kAlice, "it", "/u/app/Extract/T")},
        {"a tree of another's in the user's own app folder, given back at once",
         {"/u/app", AppFolderSource::Option},
         {{"/u/app", me}, {"/u/app/Library", kAlice}, {"/u/app/Extract", kAlice}, {"/u/app/Extract/T", kAlice}},
         Refused("writable by group or others", "/u/app/Extract/T"),
         "it belongs to " + alice + ", and so do more folders of your app folder: " + alice +
             " or an administrator must give them back (sudo chown -R " + user +
             " /u/app/Library /u/app/Extract /u/app/Extract/T), or choose another app folder"},
        {"a lock file of another's in the user's own output folder",
         {"/u/app", AppFolderSource::Option},
         {{"/u/app", me}, {"/u/app/Extract", me}, {"/u/app/Extract/T", me}, {"/u/app/Extract/T/.redere6-lock", kAlice}},
         Refused("its lock file is not this user's", "/u/app/Extract/T"),
         GiveBackRemedy(kAlice, "its lock file", "/u/app/Extract/T")},
        {"the user's own folder that others may write",
         {"/u/app", AppFolderSource::Option},
         {{"/u/app", me}, {"/u/app/Extract", me}},
         Refused("writable by group or others", "/u/app/Extract"),
         "make it writable by you alone (chmod go-w /u/app/Extract)"},
        {"exFAT, which keeps no permissions",
         {"/media/s/app", AppFolderSource::ProgramFolder},
         {{"/media/s/app", me}, {"/media/s/app/Extract", me}},
         Refused("writable by group or others; it lies on exFAT, which keeps no permissions", "/media/s/app/Extract"),
         "no chmod helps on exFAT, which keeps no permissions: mount it with a umask that keeps others from writing "
         "(umask=022), or choose another app folder (pass --app-folder DIR)"},
        {"a share that shows another owner",
         {"/net/app", AppFolderSource::ProgramFolderWithoutHome},
         {{"/net/app", me}},
         Refused("its lock file is not this user's; it lies on a network share, which keeps no permissions",
                 "/net/app/Extract/T"),
         "no chown helps on a network share, which keeps no permissions: mount it as yours with modes that keep "
         "others from writing (uid=" +
             std::to_string(me) +
             ",file_mode=0644,dir_mode=0755), or choose another app folder (set HOME, or pass --app-folder DIR)"},
        {"a mount point",
         {"/u/app", AppFolderSource::Option},
         {{"/u/app/Extract/T", kAlice}},
         Refused("a file system is mounted on it", "/u/app/Extract/T"),
         ""},
    };
    // Each case gets a fresh Owners copied from its own map, so no case's owners reach another.
    for (const Case& c : cases) {
        Owners owners{c.Owners};
        // An empty refusal stands for an unwritable Extract folder, checked at the place's folder
        // plus "/Extract", e.g. "/opt/r/Extract"; any other refusal is the notice text given to
        // SafetyRemedy.
        const std::string remedy =
            c.Refusal.empty() ? MakeWritableHint({UnwritableFolder::Kind::Extract, c.Place.Folder + "/Extract"},
                                                 c.Place, owners.Look())
                              : SafetyRemedy(c.Refusal, c.Place, owners.Look());
        EXPECT_EQ(remedy, c.Remedy) << c.Name;
        // Where the expected remedy names no chown, the actual one must carry no "chown -R"
        // either: a remedy that would take over another's tree fails here on its own, not only by
        // the text compare above.
        if (c.Remedy.find("chown") == std::string::npos) {
            EXPECT_EQ(remedy.find("chown -R"), std::string::npos) << c.Name;
        }
    }
}

// A run as root left the app folder itself in the user's home: it is given back with the rest.
TEST(FolderRemedies, AnAppFolderOfRootsInTheUsersOwnFolderIsTheUsersToHaveBack) {
    // Run as root, the root-owned folders below are the user's own, so there is nothing to give
    // back.
    const uid_t me = ThisUser();
    if (me == 0) GTEST_SKIP() << "root's app folder is root's own";
    const std::string user = UserName(me).starts_with("user ") ? std::to_string(me) : UserName(me);
    // The home folder is the user's; every folder from the app folder down is root's (uid 0).
    Owners owners{{{"/home/u", me},
                   {"/home/u/r", 0},
                   {"/home/u/r/Library", 0},
                   {"/home/u/r/Extract", 0},
                   {"/home/u/r/Extract/T", 0}}};
    const AppFolderPlace place{"/home/u/r", AppFolderSource::ProgramFolder};
    // The app folder is root's, yet it counts as the user's because the folder above it, /home/u,
    // is the user's; the check at the end flips that one owner.
    EXPECT_TRUE(IsUsersAppFolder(place.Folder, owners.Look()));
    // One chown -R names every root-owned folder from the app folder itself down; with root as
    // owner only an administrator is named, not "root or an administrator".
    EXPECT_EQ(MakeWritableHint({UnwritableFolder::Kind::Output, "/home/u/r/Extract/T"}, place, owners.Look()),
              "it belongs to root, and so do more folders of your app folder: an administrator must give them back "
              "(sudo chown -R " +
                  user +
                  " /home/u/r /home/u/r/Library /home/u/r/Extract /home/u/r/Extract/T), or choose another "
                  "app folder");
    owners.Of["/home/u"] = kAlice;
    EXPECT_FALSE(IsUsersAppFolder(place.Folder, owners.Look())) << "root's in another user's folder";
}

// Library refusals come as FolderRefusal values, not notice text, but meet the same rules as
// output folders: another app folder outside the user's own, chmod go-w for the user's own, a
// mount option on a file system that keeps no permissions.
TEST(FolderRemedies, ARefusedLibraryFolderGetsTheSameRulesAsTheOutputFolders) {
    const uid_t me = ThisUser();
    const std::string alice = UserName(kAlice);
    // /opt and /opt/r are another user's, so the install is not the user's app folder;
    // /u/app/Library is the user's.
    Owners owners{{{"/opt/r", kAlice}, {"/opt", kAlice}, {"/opt/r/Library", kAlice}, {"/u/app/Library", me}}};
    // An app folder found without HOME, so its remedies add "set HOME" to the choice of another
    // app folder.
    const AppFolderPlace install{"/opt/r", AppFolderSource::ProgramFolderWithoutHome};
    struct Case {
        const char* Name;
        FolderRefusal Refusal;
        AppFolderPlace Place;
        std::string Remedy;
    };
    // The exFAT case chose its app folder by the option, so its remedy asks for "another
    // --app-folder DIR", where the output folder case, chosen as the program folder, says "pass
    // --app-folder DIR".
    const Case cases[] = {
        {"another user's Library folder in an install",
         {Distrust::OtherOwner, "/opt/r/Library", false, StandingInPlace::Nothing, ""},
         install,
         "it belongs to " + alice +
             ", and the app folder /opt/r is not yours: choose another app folder (set HOME, or pass --app-folder "
             "DIR)"},
        {"a folder above it of another's",
         {Distrust::OtherOwner, "/opt", true, StandingInPlace::Nothing, ""},
         install,
         "choose another app folder (set HOME, or pass --app-folder DIR)"},
        {"the user's own that others may write",
         {Distrust::WritableByOthers, "/u/app/Library", false, StandingInPlace::Nothing, ""},
         {"/u/app", AppFolderSource::Option},
         "make it writable by you alone (chmod go-w /u/app/Library)"},
        {"on exFAT",
         {Distrust::WritableByOthers, "/u/app/Library", false, StandingInPlace::Nothing, "exFAT"},
         {"/u/app", AppFolderSource::Option},
         "no chmod helps on exFAT, which keeps no permissions: mount it with a umask that keeps others from writing "
         "(umask=022), or choose another app folder (pass another --app-folder DIR)"},
        {"a link in its place",
         {Distrust::None, "/u/app/Library", false, StandingInPlace::Link, ""},
         {"/u/app", AppFolderSource::Option},
         "move it away, then run again"},
        {"a folder the look fails at",
         {Distrust::WritableByOthers, "/gone", false, StandingInPlace::Nothing, ""},
         {"/u/app", AppFolderSource::Option},
         ""},
    };
    // Each case's refusal, place and owner look go to LibraryRefusalRemedy; a failure names its
    // case.
    for (const Case& c : cases) EXPECT_EQ(LibraryRefusalRemedy(c.Refusal, c.Place, owners.Look()), c.Remedy) << c.Name;
}

}  // namespace
