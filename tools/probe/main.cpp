// redere6-probe: shows what the decoder and the describers make of instruction bytes.
//
//   redere6-probe decode HEX...            the decoder's line for each instruction
//   redere6-probe decode --file CASES.in   the same for each case of a case file
//   redere6-probe describe HEX...          what the describers write for each instruction
//   redere6-probe describe --file CASES.in
//   redere6-probe describe-range LEAD FIRST  every opcode of a describer's range under fixed
//                                           operand patterns
//
// HEX is one instruction's bytes ("FE 95 02 00 0A" as one argument, or "FE9502000A"); a case
// file holds one instruction a line, with an optional comment after '#'. LEAD is 00 (one-byte
// opcodes) or FB to FF, FIRST is 00, 40, 80 or C0. The output is the format of the golden files
// tests/data/decoder/*.out, tests/data/describer/*.out and tests/data/describer/range-*.out.

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/probe/DecoderLine.h"
#include "tools/probe/DescriberText.h"
#include "tools/probe/HexBytes.h"
#include "tools/probe/RangeListing.h"

namespace {

constexpr std::string_view kUsage =
    "usage: redere6-probe decode|describe HEX...\n"
    "       redere6-probe decode|describe --file CASES.in\n"
    "       redere6-probe describe-range LEAD FIRST   (LEAD 00 or FB-FF, FIRST 00, 40, 80 or C0)\n";

int Usage() {
    std::cerr << kUsage;
    return 2;
}

std::vector<std::vector<std::uint8_t>> CasesOf(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "--file") {
        std::ifstream in(args[1], std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + args[1]);
        std::stringstream text;
        text << in.rdbuf();
        return probe::ParseCaseFile(text.str());
    }
    std::vector<std::vector<std::uint8_t>> cases;
    for (const std::string& arg : args) {
        auto bytes = probe::ParseHex(arg);
        if (!bytes) throw std::invalid_argument("not hex bytes: " + arg);
        cases.push_back(std::move(*bytes));
    }
    return cases;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string_view command = argv[1];
    if (command == "describe-range") {
        const auto range = argc == 4 ? probe::ParseRangeStart(argv[2], argv[3]) : std::nullopt;
        if (!range) return Usage();
        std::cout << probe::RangeListing(*range);
        return 0;
    }
    if (command != "decode" && command != "describe") return Usage();
    try {
        for (const auto& code : CasesOf(std::vector<std::string>(argv + 2, argv + argc))) {
            if (command == "decode")
                std::cout << probe::DecoderLine(code) << '\n';
            else
                std::cout << probe::DescriberBlock(code);
        }
    } catch (const std::exception& e) {
        std::cerr << "redere6-probe: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
