/*
 * Turns an error number into the system's text, and a store failure into one sentence.
 */
#include "platform/StoreFailure.h"

#include <system_error>

namespace redere6 {

std::string SystemReason(int error) { return std::generic_category().message(error); }

std::string StoreFailureText(const StoreFailure& failure) {
    return "cannot " + failure.Verb + " " + failure.Path + ": " + failure.Reason;
}

}  // namespace redere6
