#pragma once

#include <cstdint>
#include <deque>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "describers/OpcodeBlock.h"

namespace redere6 {

// One step of writing a template's lines (see Sentences): start the next line with its opening
// text, append a text or a value to it, leave a line number empty, or write a bare line.
struct TemplateStep {
    enum class Kind : std::uint8_t { Line, Text, Value, SkipLine, BareLine };
    Kind What = Kind::Text;
    // Value: the value's place in kTemplateValues.
    std::uint8_t Value = 0;
    // Line: the line's opening, its four blanks and what the plan joined to them. Text and
    // BareLine: the text, a view of the template's own, of a line group's or of the plan's.
    std::string_view Text;
};

// The opening of a line the steps start, before anything is joined to it.
inline constexpr std::string_view kLineBlanks = "    ";

// A checked template read once into its steps, so that writing it never reads its text again.
using TemplatePlan = std::vector<TemplateStep>;

// Takes the steps of a template one by one as they are read, for writing them at once.
class TemplateStepTaker {
public:
    virtual void Take(const TemplateStep& step) = 0;

protected:
    ~TemplateStepTaker() = default;
};

// The steps of description lines: each sentence a line, each line group token its lines.
void ReadLineSteps(std::string_view templates, TemplateStepTaker& taker);
// The steps of one sentence appended where the writer stands (a datum): texts and values only.
void ReadSentenceSteps(std::string_view sentence, TemplateStepTaker& taker);
TemplatePlan PlanLines(std::string_view templates);
TemplatePlan PlanSentence(std::string_view sentence);
// Joins the text that opens a line to the line's step, so that a line starts with one copy; the
// joined openings are kept in `openings`, which must live as long as the plan.
void JoinLineOpenings(TemplatePlan& plan, std::deque<std::string>& openings);

// The place of a value name in kTemplateValues; the names were checked when the template compiled.
constexpr std::uint8_t TemplateValueIndex(std::string_view name) {
    for (std::size_t k = 0; k < std::size(kTemplateValues); ++k)
        if (kTemplateValues[k] == name) return static_cast<std::uint8_t>(k);
    throw std::logic_error("template value without a writer");
}

}  // namespace redere6
