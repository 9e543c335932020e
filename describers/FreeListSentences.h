#pragma once

#include "describers/OpcodeBlock.h"

// The free lists, one-byte and lead-byte alike: a count word and the 2-byte offsets of the
// Variants, strings or addresses that are freed, which are not read.
namespace redere6 {

inline constexpr Sentences kFreedVariants =
    "'Parameter list represents {items} variants.\n"
    "'Parameter list represents offsets into memory.\n"
    "'Variant offsets are represented by 2-byte pairs.\n"
    "'Data at offset locations represents pointers to VariantDescriptors of Variants to be freed.\n"
    "'Variants at these offsets will be freed from memory.\n"
    "'Variants are freed by storing zeros into offset locations.\n"
    "'Stack operations: None.";
inline constexpr Sentences kFreedStrings =
    "'Parameter list represents {items} strings.\n"
    "'Parameter list represents offsets into memory.\n"
    "'String offsets are represented by 2-byte pairs.\n"
    "'Data at offset locations represents pointers to strings to be freed.\n"
    "'Strings at these pointer locations will be freed from memory.\n"
    "'Strings are freed by storing zeros into offset locations.\n"
    "'Stack operations: None.";
inline constexpr Sentences kFreedAddresses =
    "'Parameter list represents {items} addresses.\n"
    "'Parameter list represents offsets into memory.\n"
    "'Address offsets are represented by 2-byte pairs.\n"
    "'Data at offset locations represents address's to be freed.\n"
    "'Addresses at these offsets will be freed from memory.\n"
    "'Addresses are freed by storing zeros into offset locations.\n"
    "'Stack operations: None.";

}  // namespace redere6
