#include "describers/TemplatePlan.h"

namespace redere6 {

namespace {

void AppendSentence(TemplatePlan& plan, std::string_view sentence) {
    std::size_t at = 0;
    while (at < sentence.size()) {
        const std::size_t open = sentence.find('{', at);
        if (open == std::string_view::npos) {
            plan.push_back({TemplateStep::Kind::Text, 0, sentence.substr(at)});
            return;
        }
        if (open > at) plan.push_back({TemplateStep::Kind::Text, 0, sentence.substr(at, open - at)});
        const std::size_t close = sentence.find('}', open);
        plan.push_back(
            {TemplateStep::Kind::Value, TemplateValueIndex(sentence.substr(open + 1, close - open - 1)), {}});
        at = close + 1;
    }
}

void AppendLine(TemplatePlan& plan, std::string_view sentence) {
    plan.push_back({TemplateStep::Kind::Line, 0, {}});
    AppendSentence(plan, sentence);
}

void AppendGroup(TemplatePlan& plan, std::string_view token) {
    if (token == "@Offset" || token == "@Offset2") {
        AppendLine(plan, "'Parameter 1 = 2 bytes.");
        AppendLine(plan, "'Parameter 1 is offset into memory.");
        AppendLine(plan, token == "@Offset" ? "'Offset = &h{P1}." : "'Offset  = &h{P1}.");
    } else if (token == "@PoolIndex" || token == "@PoolIndex2") {
        AppendLine(plan, "'Parameter 1 = 2 bytes.");
        AppendLine(plan, "'Parameter 1 is index into data pool.");
        AppendLine(plan, token == "@PoolIndex" ? "'Index = &h{P1}." : "'Index  = &h{P1}.");
    } else if (token == "@PoolSlot1") {
        AppendLine(plan, "'Data pool location = &h{pool}.");
        AppendLine(plan, "'Pointer value at index = &h{V1}.");
    } else if (token == "@PoolSlot2") {
        AppendLine(plan, "'Data pool location = &h{pool}.");
        AppendLine(plan, "'Pointer value at index = &h{V2}.");
    } else {  // @Unknown, the only other token Sentences::Check lets through
        plan.push_back({TemplateStep::Kind::BareLine, 0, "(unknown)"});
    }
}

}  // namespace

TemplatePlan PlanLines(std::string_view templates) {
    TemplatePlan plan;
    std::size_t start = 0;
    while (start <= templates.size()) {
        std::size_t end = templates.find('\n', start);
        if (end == std::string_view::npos) end = templates.size();
        const std::string_view sentence = templates.substr(start, end - start);
        if (!sentence.empty() && sentence.front() == '@')
            AppendGroup(plan, sentence);
        else if (sentence.empty())
            plan.push_back({TemplateStep::Kind::SkipLine, 0, {}});
        else
            AppendLine(plan, sentence);
        start = end + 1;
    }
    return plan;
}
TemplatePlan PlanSentence(std::string_view sentence) {
    TemplatePlan plan;
    AppendSentence(plan, sentence);
    return plan;
}

}  // namespace redere6
