#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "describers/OpcodeBlock.h"

namespace redere6 {

// One step of writing a template's lines (see Sentences): start the next line with its four
// blanks, append a text or a value to it, leave a line number empty, or write a bare line.
struct TemplateStep {
    enum class Kind : std::uint8_t { Line, Text, Value, SkipLine, BareLine };
    Kind What = Kind::Text;
    // Value: the value's place in kTemplateValues.
    std::uint8_t Value = 0;
    // Text and BareLine: the text, a view of the template's own or of a line group's.
    std::string_view Text;
};

// A checked template read once into its steps, so that writing it never reads its text again.
using TemplatePlan = std::vector<TemplateStep>;

// The steps of description lines: each sentence a line, each line group token its lines.
TemplatePlan PlanLines(std::string_view templates);
// The steps of one sentence appended where the writer stands (a datum): texts and values only.
TemplatePlan PlanSentence(std::string_view sentence);
// The place of a value name in kTemplateValues; the names were checked when the template compiled.
constexpr std::uint8_t TemplateValueIndex(std::string_view name) {
    for (std::size_t k = 0; k < std::size(kTemplateValues); ++k)
        if (kTemplateValues[k] == name) return static_cast<std::uint8_t>(k);
    throw std::logic_error("template value without a writer");
}

}  // namespace redere6
