// Where the Error dialog's hot spot points when a step of the passes refuses the target: the
// place its own reads stopped.
#include <gtest/gtest.h>

#include "tests/WalkTargets.h"

using namespace testsupport;
using namespace walktargets;

namespace {

TEST(ErrorPlace, AnUnknownFormKindIsShownPastItsKindByte) {
    TargetSpec spec = Project({Object("frmMain", objecttype::Form, {Unnamed()})});
    spec.guiForms[0].kind = 99;
    const BuiltTarget t = BuildTarget(spec);
    const auto result = testrun::Extract(t.bytes);
    ASSERT_EQ(result.Status, 133);
    // The 1-based place after name length (2), name, terminator and kind byte at form data + 98.
    EXPECT_EQ(result.Window.ErrorFilePosition, t.layout.formData[0] + 98 + 2 + 7 + 1 + 1 + 1);
}

TEST(ErrorPlace, TooManyMethodsIsShownPastTheDataPoolField) {
    // Each object's Declare scan refuses it, after reading its ObjectInfo up to the data pool.
    const TargetSpec spec =
        Project({Object("frmMain", objecttype::Form, {Unnamed()}), Object("modMain", objecttype::Module, {Unnamed()}),
                 Object("clsMain", objecttype::Class, {Unnamed()})});
    for (std::size_t object = 0; object < spec.objects.size(); ++object) {
        SCOPED_TRACE(object);
        TargetSpec many = spec;
        many.objects[object].objectInfoMethodCount = 581;
        const BuiltTarget t = BuildTarget(many);
        const auto result = testrun::Extract(t.bytes);
        ASSERT_EQ(result.Status, 283);
        EXPECT_EQ(result.Window.ErrorFilePosition, t.layout.objects[object].objectInfo + 52 + 4 + 1);
    }
}

}  // namespace
