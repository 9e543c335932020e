#pragma once

// Small synthetic projects for the procedure-walk tests, and the lines and source texts that the
// walk gives for them.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/MemoryFileStore.h"
#include "tests/ExtractionRun.h"
#include "tests/support/TargetBuilder.h"

namespace walktargets {

using testsupport::BuiltTarget;
using testsupport::MethodSpec;
using testsupport::ObjectSpec;
using testsupport::TargetSpec;

inline constexpr std::uint8_t kExitProcHresult = 0x13;
inline constexpr std::uint8_t kEndProc = 0x14;
inline constexpr std::uint8_t kLitI2Byte = 0xF4;
inline const std::string kRule(58, '=');
inline const std::string kInconsistent = "*** INCONSISTANT PCODE OPCODES ***";
inline const std::string kNotAnalyzed = "**Data for this procedure will not be analyzed**";

// Headers and closings only, or with every instruction described too.
inline const redere6::RunOptions kHeadersOnly{};
inline const redere6::RunOptions kWalked{.ObjectDetailsOption = 1};

// Upper-case hexadecimal without leading zeros.
inline std::string HexOf(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(value));
    return text;
}

inline std::string DeclareLine(std::uint32_t entry) {
    char text[32];
    std::snprintf(text, sizeof text, "Declare(&h%08X)", entry);
    return text;
}

inline std::string OffsetLine(std::uint64_t offset) {
    return "  (Offset d/h: " + std::to_string(offset) + "/" + HexOf(offset) + ")";
}

// The file offset of a method's first P-code byte: its descriptor minus the length it gives.
inline std::uint32_t CodeStart(const BuiltTarget& t, std::size_t object, std::size_t method) {
    const std::uint32_t descriptor = t.layout.objects.at(object).procedureDescriptors.at(method);
    return descriptor - t.Word(descriptor + 8);
}

inline std::string ProcName(const BuiltTarget& t, std::size_t object, std::size_t method) {
    return "Proc_h" + HexOf(t.AddressOf(CodeStart(t, object, method)));
}

inline std::string Crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

inline MethodSpec Public(std::string name, std::vector<std::uint8_t> pcode = {kEndProc}) {
    return {std::move(name), std::move(pcode)};
}
inline MethodSpec Unnamed(std::vector<std::uint8_t> pcode = {kEndProc}) { return {std::nullopt, std::move(pcode)}; }

inline ObjectSpec Object(std::string name, std::uint32_t type, std::vector<MethodSpec> methods) {
    return {.name = std::move(name), .typeFlags = type, .methods = std::move(methods)};
}

// A P-code EXE of these objects; each form gets its GUI-table entry.
inline TargetSpec Project(std::vector<ObjectSpec> objects) {
    TargetSpec spec;
    spec.projectName = "WalkProject";
    spec.objects = std::move(objects);
    for (const ObjectSpec& object : spec.objects)
        if (object.typeFlags == testsupport::objecttype::Form) spec.guiForms.push_back({.name = object.name});
    return spec;
}

inline testrun::ExtractionResult Extracted(const BuiltTarget& t, const redere6::RunOptions& options) {
    return testrun::Extract(t.bytes, "target.exe", [&](redere6::Session& session, redere6::MemoryFileStore&) {
        session.Window().Options = options;
    });
}

// The Object Details lines between an object's Begin and End contained-procedures lines.
inline std::vector<std::string> ProcedureLines(const std::vector<std::string>& details, const std::string& object) {
    const auto begin = std::find(details.begin(), details.end(), "---Begin " + object + " contained procedures---");
    const auto end = std::find(begin, details.end(), "---End " + object + " contained procedures---");
    if (begin == details.end()) return {};
    return {begin + 1, end};
}

// True when the lines hold the run, one line after the other.
inline bool HasRun(const std::vector<std::string>& lines, const std::vector<std::string>& run) {
    return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
}

inline bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// What a source file holds before its Declare lines.
inline std::string ModuleHead(const std::string& name) { return Crlf({"Attribute VB_Name = \"" + name + "\"", " "}); }
// The head of a form whose stream holds no property: its icon is (None), an empty picture entry.
inline std::string FormHead(const std::string& name) {
    return Crlf({"VERSION 5.00", "Begin VB.Form " + name, "    Icon            =   \"" + name + ".frx\":0000", "End",
                 "Attribute VB_Name = \"" + name + "\"", " "});
}
// The head of a class: the header the IDE writes for a private class.
inline std::string ClassHead(const std::string& name) {
    return Crlf({"VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True", "  Persistable = 0  'NotPersistable",
                 "  DataBindingBehavior = 0  'vbNone", "  DataSourceBehavior  = 0  'vbNone",
                 "  MTSTransactionMode  = 0  'NotAnMTSObject", "END", "Attribute VB_Name = \"" + name + "\"",
                 "Attribute VB_GlobalNameSpace = False", "Attribute VB_Creatable = True",
                 "Attribute VB_PredeclaredId = False", "Attribute VB_Exposed = False", " "});
}
// A procedure of a source file: its header, its closing and the blank line after it.
inline std::string Procedure(const std::string& header, const std::string& closing = "End Sub") {
    return Crlf({header, closing, " "});
}

}  // namespace walktargets
