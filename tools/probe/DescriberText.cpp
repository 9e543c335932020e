/*
 * Describes the bytes once at the default option 3 and offset 0, then joins the Object Details
 * lines and the source lines, each marked "datum", into one block.
 */
#include "tools/probe/DescriberText.h"

#include "tools/probe/DescribeCall.h"
#include "tools/probe/HexBytes.h"

namespace probe {

std::string DescriberBlock(std::span<const std::uint8_t> code) {
    const Described described = DescribeBytes(code);
    std::string block = "== " + HexText(code) + "\n";
    for (const std::string& line : described.Details) block += line + "\n";
    for (const std::string& line : described.Source) block += "datum " + line + "\n";
    return block;
}

}  // namespace probe
