/*
 * Turns template text into a flat list of TemplateSteps and hands them one at a time to a
 * TemplateStepTaker. ReadLineSteps splits the text at newlines, and an '@' line becomes a fixed
 * group of lines from ReadGroup. Each other sentence becomes a Line step holding the four blanks,
 * followed by the Text and Value steps that ReadSentence finds between braces. PlanLines and
 * PlanSentence gather these steps into a TemplatePlan through PlanCollector. JoinLineOpenings then
 * merges each Line step with the Text right after it, so a step's text can view the template, a
 * literal, or the openings deque, and each of these must outlive the plan.
 */
#include "describers/TemplatePlan.h"

namespace redere6 {

namespace {

// Text before each '{' becomes a Text step, and the name inside the braces becomes a Value step
// through TemplateValueIndex. For example, "'Offset = &h{P1}." gives Text "'Offset = &h", then the
// Value of P1, then Text ".".
void ReadSentence(std::string_view sentence, TemplateStepTaker& taker) {
    std::size_t at = 0;
    while (at < sentence.size()) {
        const std::size_t open = sentence.find('{', at);
        if (open == std::string_view::npos) {
            taker.Take({TemplateStep::Kind::Text, 0, sentence.substr(at)});
            return;
        }
        // No Text step is emitted for the empty stretch between two adjacent values, or before a
        // value that opens the sentence.
        if (open > at) taker.Take({TemplateStep::Kind::Text, 0, sentence.substr(at, open - at)});
        const std::size_t close = sentence.find('}', open);
        taker.Take({TemplateStep::Kind::Value, TemplateValueIndex(sentence.substr(open + 1, close - open - 1)), {}});
        // Scanning resumes after the '}'; a sentence ending in '}' leaves at equal to size, which
        // ends the loop with no trailing Text.
        at = close + 1;
    }
}

// Every sentence line opens with a Line step viewing kLineBlanks, so its text is written after
// four blanks.
void ReadLine(std::string_view sentence, TemplateStepTaker& taker) {
    taker.Take({TemplateStep::Kind::Line, 0, kLineBlanks});
    ReadSentence(sentence, taker);
}

// The "2" variants of a token write the same lines as the plain ones, except for an extra space
// before '=' on the last line.
void ReadGroup(std::string_view token, TemplateStepTaker& taker) {
    if (token == "@Offset" || token == "@Offset2") {
        ReadLine("'Parameter 1 = 2 bytes.", taker);
        ReadLine("'Parameter 1 is offset into memory.", taker);
        ReadLine(token == "@Offset" ? "'Offset = &h{P1}." : "'Offset  = &h{P1}.", taker);
    } else if (token == "@PoolIndex" || token == "@PoolIndex2") {
        ReadLine("'Parameter 1 = 2 bytes.", taker);
        ReadLine("'Parameter 1 is index into data pool.", taker);
        ReadLine(token == "@PoolIndex" ? "'Index = &h{P1}." : "'Index  = &h{P1}.", taker);
    } else if (token == "@PoolSlot1") {
        ReadLine("'Data pool location = &h{pool}.", taker);
        ReadLine("'Pointer value at index = &h{V1}.", taker);
    } else if (token == "@PoolSlot2") {
        ReadLine("'Data pool location = &h{pool}.", taker);
        ReadLine("'Pointer value at index = &h{V2}.", taker);
    } else {  // @Unknown, the only other token Sentences::Check lets through
        taker.Take({TemplateStep::Kind::BareLine, 0, "(unknown)"});
    }
}

// Appends each step it takes, so the plan keeps the order in which the steps were read.
class PlanCollector final : public TemplateStepTaker {
public:
    void Take(const TemplateStep& step) override { plan.push_back(step); }
    TemplatePlan plan;
};

}  // namespace

// The loop runs while start <= size, so the text after the last newline is always a line, even
// when it is empty. For example, "a\n" gives the steps for "a" and then a SkipLine, and an empty
// template gives a single SkipLine.
void ReadLineSteps(std::string_view templates, TemplateStepTaker& taker) {
    std::size_t start = 0;
    while (start <= templates.size()) {
        std::size_t end = templates.find('\n', start);
        if (end == std::string_view::npos) end = templates.size();
        const std::string_view sentence = templates.substr(start, end - start);
        // Only a line that starts with '@' is treated as a group token; a line with '@' elsewhere
        // is read as an ordinary sentence.
        if (!sentence.empty() && sentence.front() == '@')
            ReadGroup(sentence, taker);
        else if (sentence.empty())
            taker.Take({TemplateStep::Kind::SkipLine, 0, {}});
        else
            ReadLine(sentence, taker);
        start = end + 1;
    }
}

void ReadSentenceSteps(std::string_view sentence, TemplateStepTaker& taker) { ReadSentence(sentence, taker); }

TemplatePlan PlanLines(std::string_view templates) {
    PlanCollector collector;
    ReadLineSteps(templates, collector);
    return std::move(collector.plan);
}

TemplatePlan PlanSentence(std::string_view sentence) {
    PlanCollector collector;
    ReadSentence(sentence, collector);
    return std::move(collector.plan);
}

// A Line step followed by a Text step is copied into one new string, for example "    " plus
// "'Offset = &h" gives "    'Offset = &h". The Line step then views that string and the Text step
// is dropped by advancing k past it. A deque holds the strings because emplace_back does not move
// its existing elements, so views into earlier openings stay valid.
void JoinLineOpenings(TemplatePlan& plan, std::deque<std::string>& openings) {
    TemplatePlan joined;
    joined.reserve(plan.size());
    for (std::size_t k = 0; k < plan.size(); ++k) {
        joined.push_back(plan[k]);
        if (plan[k].What != TemplateStep::Kind::Line || k + 1 == plan.size() ||
            plan[k + 1].What != TemplateStep::Kind::Text)
            continue;
        std::string& opening = openings.emplace_back(plan[k].Text);
        opening += plan[++k].Text;
        joined.back().Text = opening;
    }
    // The joined plan replaces the input. Any Line step with no Text after it, such as one before
    // a Value or at the end, keeps its blanks alone.
    plan = std::move(joined);
}

}  // namespace redere6
