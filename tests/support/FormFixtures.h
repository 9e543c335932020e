#pragma once

// Targets whose form data exercise the form readers: one form of each kind carrying every
// form-level property of its kind, Labels carrying every Label property, every font and
// data-format layout and every picture kind; and hostile form data, each with the numbered
// error a run over it ends with.

#include <string>
#include <vector>

#include "tests/support/TargetDescription.h"

namespace testsupport {

// The five form kinds, each with every id of its kind, Labels and skipped controls inside, menus
// on the Form. The pictures spread over the forms cover all seven kinds, one picture a kind
// does not accept, an Exif JPEG and the MDIForm's default icon.
TargetSpec FormKindsTargetSpec();

// One form of a kind with every form-level id that kind reads.
FormSpec EveryIdForm();
FormSpec EveryIdMdiForm();
FormSpec EveryIdUserControl();
FormSpec EveryIdPropertyPage();
FormSpec EveryIdUserDocument();

// A Label carrying every Label id, a member of a control array.
ControlSpec EveryIdLabel();

struct HostileFormFixture {
    std::string name;
    int expectedError = 0;  // the numbered error the run ends with
    TargetSpec target;
};

// One fixture per numbered error of the form readers and the walk.
std::vector<HostileFormFixture> HostileFormFixtures();

}  // namespace testsupport
