#pragma once

// The procedures of standard modules that some P-code of the program calls for a value. A call
// that keeps a 4-byte, 2-byte or Currency result (ImpAdCallI4, ImpAdCallI2, ImpAdCallCy) through a
// module procedure's stub proves that the procedure returns one; ImpAdCallFPR4 proves nothing,
// since a Sub, a Function called as a statement and a Single, Double, Date or Variant return all
// use it.

#include <cstdint>
#include <set>
#include <vector>

#include "target/model/Offsets.h"
#include "target/model/ProjectModel.h"
#include "target/model/TargetView.h"

namespace redere6 {

class ValueCallIndex {
public:
    ValueCallIndex() = default;

    // One pass over the P-code of every method of every object of the model: each value call
    // whose data-pool slot leads to a module procedure's stub names that procedure's descriptor.
    // What lies outside the file, or is not a stub of that shape, names nothing. The pass decodes
    // at most `decodeAllowance` bytes and counts them down.
    static ValueCallIndex Build(const TargetView& file, const ProjectModel& model, std::uint64_t& decodeAllowance);

    // True when some value call names the procedure of this descriptor.
    bool CalledForValue(FileOffset descriptor) const;

private:
    explicit ValueCallIndex(const std::set<std::uint64_t>& called) : descriptors_(called.begin(), called.end()) {}

    std::vector<std::uint64_t> descriptors_;  // sorted, each once
};

}  // namespace redere6
