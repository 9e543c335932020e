/*
 * Builds menu control trees for form fixtures. Item wraps a name, its properties and its child
 * items into a Menu control. MenuTree nests items down to mnuFile > mnuOpenRecent > mnuMore >
 * mnuDeep. ShortcutMenus makes one flat top-level item per shortcut value, and MenuTreeTargetSpec
 * hands the tree to OneFormTarget with no other controls.
 */
#include "tests/support/MenuFixtures.h"

#include <string>

#include "tests/support/SimpleControlFixtures.h"

namespace testsupport {

using namespace prop;
using namespace menuitemid;

namespace {

ControlSpec Item(std::string name, std::vector<PropertyItem> properties, std::vector<ControlSpec> items = {}) {
    return {.name = std::move(name),
            .kind = controlkind::Menu,
            .properties = std::move(properties),
            .children = std::move(items)};
}

}  // namespace

std::vector<ControlSpec> MenuTree() {
    // Both members are named mnuRecent and are told apart by arrayIndex; only member 0 also writes
    // Index in its own property stream.
    ControlSpec recentFirst = Item("mnuRecent", {Word(Index, 0), Text(Caption, "First"), Flag(Checked)});
    recentFirst.arrayIndex = 0;
    ControlSpec recentSecond = Item("mnuRecent", {Text(Caption, "Second"), Flag(Enabled)});
    recentSecond.arrayIndex = 1;
    // The caption carries an access-key ampersand and embedded quotes, so readers must keep both
    // characters through any quoting.
    ControlSpec deep = Item("mnuDeep", {Flag(Visible), Text(Caption, "&Deep \"one\""), Word(Shortcut, 38)});
    return {
        Item("mnuFile", {Text(Caption, "&File")},
             {Item("mnuNew", {Text(Caption, "&New"), Word(Shortcut, 14)}),
              Item("mnuOpenRecent", {Text(Caption, "Open &Recent")},
                   {recentFirst, recentSecond, Item("mnuMore", {Text(Caption, "More")}, {deep})}),
              Item("mnuSep", {Text(Caption, "-"), Flag(Separator)}),
              Item("mnuExit", {Text(Caption, "E&xit"), Word(Shortcut, 78), WideText(Unnamed, "abc")})}),
        Item("mnuWindow", {Text(Caption, "&Window"), Word(Shortcut, 74), Flag(WindowList), Dword(HelpContextId, 7),
                           Byte(NegotiatePosition, 2)}),
    };
}

TargetSpec MenuTreeTargetSpec() { return OneFormTarget("MenuTree", {}, MenuTree()); }

std::vector<ControlSpec> ShortcutMenus(const std::vector<uint16_t>& values) {
    std::vector<ControlSpec> items;
    for (const uint16_t value : values)
        items.push_back(Item("mnuKey" + std::to_string(value), {Word(Shortcut, value)}));
    return items;
}

}  // namespace testsupport
