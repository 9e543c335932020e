/*
 * Decodes target bytes through their code page into UTF-16 and wraps those code units in a
 * QString.
 */
#include "shell/gui/TargetText.h"

#include "platform/CodePage.h"

namespace redere6 {

QString FromTargetText(std::string_view bytes, int codePage) {
    const std::u16string text = FromCodePage(bytes, codePage);
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

}  // namespace redere6
