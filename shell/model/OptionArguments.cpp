/*
 * Walks the arguments once, left to right: Next splits each into a name and any value after "=",
 * and Value or NoValue, called after Next, uses that attached value or consumes the following
 * argument.
 */
#include "shell/model/OptionArguments.h"

namespace redere6 {

std::optional<int> ParseLibraryDeadline(const std::string& text) {
    // At most four digits, so stoi cannot overflow or throw; "0" or "9999" pass here and fail the
    // range check below.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int seconds = std::stoi(text);
    if (seconds < 1 || seconds > 3600) return std::nullopt;
    return seconds;
}

bool OptionArguments::Next() {
    if (at_ == args_.size()) return false;
    const std::string& arg = args_[at_++];
    const std::size_t equals = arg.find('=');
    if (arg.starts_with('-') && equals != std::string::npos) {
        name_ = arg.substr(0, equals);
        attached_ = arg.substr(equals + 1);
    } else {
        name_ = arg;
        attached_.reset();
    }
    return true;
}

std::optional<std::string> OptionArguments::Value(std::string& error) {
    if (attached_) return attached_;
    if (at_ == args_.size()) {
        error = name_ + " needs a value";
        return std::nullopt;
    }
    // The next argument is consumed as the value even when it starts with "-".
    return args_[at_++];
}

bool OptionArguments::NoValue(std::string& error) const {
    if (!attached_) return true;
    error = name_ + " takes no value";
    return false;
}

}  // namespace redere6
