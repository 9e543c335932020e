#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/LibraryPrograms.h"

namespace redere6 {

// The interpreter a `#!` line names, as the system reads it from a program's first bytes: the
// first word after `#!` on the first line, ended by a blank, a tab or a NUL (a carriage return is
// part of it); nullopt when the program starts with no `#!` line or names nothing there.
std::optional<std::string> InterpreterNamed(std::string_view firstBytes);

// Why exec refused the library program at `path` with `error`, as the user is told it, from its
// first bytes and what fstat says of it (`info`): an interpreter of its `#!` line that is not there
// is named ("its first line names /usr/bin/pythn3, which is not there"), one whose name ends in a
// carriage return (a script of CR LF line ends) is told so with the command that gives it LF line
// ends; a program of the user's own without the owner's execute bit gets "make it executable
// (chmod u+x PATH)". Otherwise the system's reason, without a remedy.
ProgramTrouble NotStartedTrouble(int error, std::string_view firstBytes, const struct stat& info,
                                 const std::string& path);

// Why a program whose `#!` line asks env to find its interpreter (`#!/usr/bin/env pythn3`) ended
// without an answer, when no folder of `searchPath` (PATH's value, folders separated by `:`) holds
// that interpreter: "its first line names pythn3, which is not on PATH" (a path that is not there,
// "which is not there"; a name ending in a carriage return as NotStartedTrouble tells it). nullopt
// when it is found, cannot be looked for (a look that fails, options given to env) or the line
// names no env.
std::optional<ProgramTrouble> EnvInterpreterTrouble(std::string_view firstBytes, std::string_view searchPath,
                                                    const std::string& path);

// What makes the program at `path`, refused since group or others may write it, usable: "make it
// writable by you alone (chmod go-w PATH)" when it is the user's own; empty when it is root's, which
// the user may not chmod.
std::string WritableProgramRemedy(const struct stat& info, const std::string& path);

}  // namespace redere6
