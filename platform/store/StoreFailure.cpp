#include "platform/store/StoreFailure.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace redere6 {

std::string SystemReason(int error) { return std::generic_category().message(error); }

StoreFailure SystemFailure(std::string verb, std::string path, int error) {
    return StoreFailure{std::move(verb), std::move(path), SystemReason(error), error};
}

std::string StoreFailureText(const StoreFailure& failure) {
    return "cannot " + failure.Verb + " " + failure.Path + ": " + failure.Reason;
}

bool UserMayNotWrite(const StoreFailure& failure) {
    return failure.Error == EACCES || failure.Error == EPERM || failure.Error == EROFS;
}

}  // namespace redere6
